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

std::optional<QString> writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    const auto failure = [&path](const QString &reason) {
        return QStringLiteral("Could not write %1: %2").arg(shown(path), reason);
    };
    if (path.isEmpty())
        return QStringLiteral("Could not write the file: no file name was given");
    const QFileInfo info(path);
    if (info.isDir())
        return failure(QStringLiteral("it is a folder"));
    if (!info.dir().exists())
        return failure(QStringLiteral("the folder %1 does not exist").arg(shown(info.absolutePath())));

    QSaveFile file(path);
    // Never fall back to writing in place: that would damage the old file on failure.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return failure(file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return failure(reason);
    }
    if (!file.commit())
        return failure(file.errorString());
    return std::nullopt;
}

} // namespace tf
