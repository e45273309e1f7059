#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace tf::cli {

// Whether two paths name the same existing file once links and relative
// parts are resolved: an output that names an input would destroy it.
bool sameExistingFile(const QString &a, const QString &b);

// Writes every byte to the device; false when any could not be written
// (a full disk, a closed pipe, /dev/full).
bool writeAllTo(QIODevice &device, const QByteArray &bytes);

// Cuts a text taken from the command line for a message: the first
// characters, then an ellipsis, so that a megabyte argument gives a short line.
QString shortened(const QString &text, qsizetype maxChars = 40);

} // namespace tf::cli
