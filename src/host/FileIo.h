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
// over it at the end, so a failed write leaves an existing file as it was.
// Returns a readable error, or nothing on success.
std::optional<QString> writeFileAtomically(const QString &path, const QByteArray &bytes);

} // namespace tf
