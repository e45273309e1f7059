#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace tf {

// The bytes of a file, or a readable reason why they could not be read.
struct FileRead
{
    QByteArray bytes;
    QString error; // empty on success
    bool ok() const { return error.isEmpty(); }
};

FileRead readFileBytes(const QString &path);

// Replaces the whole file by the bytes through a temporary file that is renamed
// over it only once every byte is known to be written, so a failed write (a
// full disk included) leaves an existing file as it was. A path naming a
// device, pipe or socket is written straight through instead: such a file is
// never replaced by a regular one. Returns why it failed, without the path
// (for callers that word their own message), or nothing on success.
std::optional<QString> replaceFileContents(const QString &path, const QByteArray &bytes);

// replaceFileContents with a readable error that names the file.
std::optional<QString> writeFileAtomically(const QString &path, const QByteArray &bytes);

} // namespace tf
