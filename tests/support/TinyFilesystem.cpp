/*
 * Mounts a 64 kB tmpfs on a per-process temporary folder when the process runs as root on Unix,
 * and records in m_whyNot the first reason it could not. Tests write into the folder through
 * filePath. leaveFree fills the file system so that only a chosen amount of space stays free. The
 * destructor unmounts the tmpfs and removes the folder.
 */
#include "TinyFilesystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStorageInfo>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace tf::fixture {

namespace {

bool runQuietly(const QString &program, const QStringList &arguments, QString *output)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    // Success needs the program to finish within 30 s, exit normally and return code 0; merged
    // channels put its error text into output.
    const bool ok = p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (output)
        *output = QString::fromLocal8Bit(p.readAll()).trimmed();
    return ok;
}

} // namespace

TinyFilesystem::TinyFilesystem()
{
#ifdef Q_OS_UNIX
    if (geteuid() != 0) {
        m_whyNot = QStringLiteral("mounting a tmpfs needs root");
        return;
    }
    const QString mount = QStandardPaths::findExecutable(QStringLiteral("mount"));
    if (mount.isEmpty()) {
        m_whyNot = QStringLiteral("no mount program");
        return;
    }
    // The process id keeps concurrent test runs from sharing one mount point.
    m_path = QDir::temp().filePath(QStringLiteral("tallyfold-tinyfs-%1").arg(QCoreApplication::applicationPid()));
    QDir().mkpath(m_path);
    QString output;
    m_mounted = runQuietly(mount, {"-t", "tmpfs", "-o", "size=64k", "tmpfs", m_path}, &output);
    if (!m_mounted)
        m_whyNot = QStringLiteral("mount failed: %1").arg(output);
#else
    m_whyNot = QStringLiteral("tmpfs exists only on Unix");
#endif
}

TinyFilesystem::~TinyFilesystem()
{
    if (m_mounted)
        runQuietly(QStandardPaths::findExecutable(QStringLiteral("umount")), {m_path}, nullptr);
    if (!m_path.isEmpty())
        QDir().rmdir(m_path);
}

QString TinyFilesystem::filePath(const QString &name) const
{
    return QDir(m_path).filePath(name);
}

qint64 TinyFilesystem::leaveFree(qint64 bytes)
{
    const QString filler = filePath(QStringLiteral("filler"));
    QFile file(filler);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return -1;
    const QByteArray block(4096, 'x');
    // Unbuffered, each 4 kB block reaches the file system at once, so the loop ends at the first
    // short or failed write, once the disk is full.
    while (file.write(block) == block.size()) {
    }
    file.close();
    const qint64 full = QFileInfo(filler).size();
    // A filler of 61440 bytes with bytes = 8192 is cut to 53248; a request larger than the filler
    // empties it.
    QFile::resize(filler, std::max<qint64>(0, full - bytes));
    return QStorageInfo(m_path).bytesAvailable();
}

} // namespace tf::fixture
