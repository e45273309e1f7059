#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace tf {

// A file-type filter of the Open and Save dialogs: a display name and the
// extensions it covers, written without the dot ("csv").
struct FileFilter
{
    QString name;
    QStringList extensions;

    friend bool operator==(const FileFilter &, const FileFilter &) = default;
};

// A file chosen in the Open dialog.
struct PickedFile
{
    QString name;     // file name without folder
    QString type;     // MIME type derived from the extension
    QByteArray bytes; // the whole file

    friend bool operator==(const PickedFile &, const PickedFile &) = default;
};

// The name filter QFileDialog understands: "CSV (*.csv)". Extensions given
// with a leading "." or "*." are taken as meant; no extension matches any file.
QString nameFilterString(const FileFilter &filter);
QStringList nameFilterStrings(const QList<FileFilter> &filters);

// The first extension of the first filter, without the dot; the Save dialog
// adds it to a name typed without one. Empty when there is none.
QString defaultSuffix(const QList<FileFilter> &filters);

// "application/pdf" for .pdf, "application/json" for .json (any letter case),
// "application/octet-stream" otherwise.
QString mimeTypeForFileName(const QString &fileName);

// A proposed save name usable as a file name on every platform: folder
// separators, characters Windows refuses and control characters become "_",
// trailing dots and spaces go. Never empty.
QString safeProposedFileName(const QString &name);

} // namespace tf
