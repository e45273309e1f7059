#include "FileIo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace tf {

namespace {

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

FileRead readFileBytes(const QString &path)
{
    FileRead result;
    if (QFileInfo(path).isDir()) {
        result.error = QStringLiteral("Could not read %1: it is a folder").arg(shown(path));
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("Could not read %1: %2").arg(shown(path), file.errorString());
        return result;
    }
    result.bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.bytes.clear();
        result.error = QStringLiteral("Could not read %1: %2").arg(shown(path), file.errorString());
    }
    return result;
}

namespace {

// Writes everything or says why not. The devices are unbuffered, so a full
// disk shows in the result of the write itself rather than in a later flush.
std::optional<QString> writeAll(QFileDevice &file, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0)
            return file.errorString();
        done += qsizetype(written);
    }
    if (!file.flush() || file.error() != QFileDevice::NoError)
        return file.errorString();
    return std::nullopt;
}

std::optional<QString> writeThrough(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    if (auto failed = writeAll(file, bytes))
        return failed;
    file.close();
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    return std::nullopt;
}

} // namespace

std::optional<QString> replaceFileContents(const QString &path, const QByteArray &bytes)
{
    if (path.isEmpty())
        return QStringLiteral("no file name was given");
    const QFileInfo info(path);
    if (info.isDir())
        return QStringLiteral("it is a folder");
    if (info.exists() && !info.isFile())
        return writeThrough(path, bytes);
    if (!info.dir().exists())
        return QStringLiteral("the folder %1 does not exist").arg(shown(info.absolutePath()));

    QSaveFile file(path);
    // Never fall back to writing in place: that would damage the old file on failure.
    file.setDirectWriteFallback(false);
    // Buffered writes into QSaveFile report success even when the disk is
    // full; the failure then surfaces only in the flush inside commit(),
    // which renames the cut-short file over the old one all the same.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    if (auto failed = writeAll(file, bytes)) {
        file.cancelWriting();
        return failed;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

std::optional<QString> writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    if (path.isEmpty())
        return QStringLiteral("Could not write the file: no file name was given");
    if (auto reason = replaceFileContents(path, bytes))
        return QStringLiteral("Could not write %1: %2").arg(shown(path), *reason);
    return std::nullopt;
}

} // namespace tf
