/*
 * Small helpers for producing output: a same-file check against inputs, a write that reports short
 * writes and a cut-down quote of command-line text.
 */
#include "OutputTarget.h"

#include <QFileDevice>
#include <QFileInfo>

namespace tf::cli {

bool sameExistingFile(const QString &a, const QString &b)
{
    const QString first = QFileInfo(a).canonicalFilePath();
    // canonicalFilePath is empty for a missing file, so a path that does not exist never matches,
    // even itself.
    return !first.isEmpty() && first == QFileInfo(b).canonicalFilePath();
}

bool writeAllTo(QIODevice &device, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const qint64 written = device.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0)
            return false;
        done += qsizetype(written);
    }
    // For files, buffered bytes are flushed here so that a full disk is reported.
    if (auto *file = qobject_cast<QFileDevice *>(&device))
        return file->flush() && file->error() == QFileDevice::NoError;
    return true;
}

QString shortened(const QString &text, qsizetype maxChars)
{
    if (text.size() <= maxChars)
        return text;
    return text.left(maxChars) + QStringLiteral("…");
}

} // namespace tf::cli
