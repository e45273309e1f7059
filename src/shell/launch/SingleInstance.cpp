#include "SingleInstance.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QPointer>
#include <QThread>
#include <QTimer>

#ifdef Q_OS_WIN
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

Q_LOGGING_CATEGORY(lcInstance, "tallyfold.launch.instance", QtInfoMsg)

namespace tf {

namespace {

constexpr quint32 kMagic = 0x544c4644; // "TLFD"
constexpr quint32 kProtocol = 1;
constexpr quint8 kAcknowledged = 1;
constexpr auto kStreamVersion = QDataStream::Qt_6_4;
// A request larger than this is not a list of file names.
constexpr qsizetype kMaxRequestBytes = 4 * 1024 * 1024;
// A caller that says nothing for this long is dropped.
constexpr int kCallerTimeoutMs = 10000;

QString userKey()
{
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("USERNAME");
    const QByteArray key = (user + QLatin1Char('\n') + QDir::homePath()).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(16));
}

QString lockPath(const QString &serverName)
{
    const QString base = QDir::isAbsolutePath(serverName) ? serverName
                                                         : QDir(QDir::tempPath()).filePath(serverName);
    return base + QStringLiteral(".lock");
}

qint64 remainingMs(const QDeadlineTimer &deadline)
{
    return qMax<qint64>(1, deadline.remainingTime());
}

} // namespace

QString SingleInstance::defaultServerName()
{
    const QString forTests = qEnvironmentVariable("TALLYFOLD_INSTANCE_SOCKET");
    if (!forTests.isEmpty())
        return forTests;
    const QString name = QStringLiteral("tallyfold-") + userKey();
#ifndef Q_OS_WIN
    // The user's runtime folder is private to the user (mode 0700), unlike
    // the shared temporary folder that a bare name would use. Windows pipes
    // are not files: there the bare name stays.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return QDir(runtime).filePath(name);
#endif
    return name;
}

SingleInstance::SingleInstance(const QString &serverName, QObject *parent)
    : QObject(parent)
    , m_serverName(serverName)
{
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::serve);
}

SingleInstance::~SingleInstance()
{
    m_server.close();
}

SingleInstance::Role SingleInstance::claim(const QStringList &paths)
{
    m_lock = std::make_unique<QLockFile>(lockPath(m_serverName));
    // Never stale by age: only when the process that holds it is gone.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) {
        if (listen())
            return Role::Primary;
        return Role::Alone;
    }
    if (m_lock->error() != QLockFile::LockFailedError) {
        qCWarning(lcInstance) << "cannot use the lock file" << lockPath(m_serverName) << "- running alone";
        return Role::Alone;
    }
    if (handOver(paths))
        return Role::HandedOver;
    qCWarning(lcInstance) << "the running window did not answer - running alone";
    return Role::Alone;
}

bool SingleInstance::handOver(const QStringList &paths)
{
    // The window holding the lock may have started a moment ago and not be
    // listening yet: keep trying to reach it for a while.
    QDeadlineTimer reach(m_timeouts.reach);
    QLocalSocket socket;
    for (;;) {
        socket.connectToServer(m_serverName);
        if (socket.waitForConnected(int(remainingMs(reach))))
            break;
        socket.abort();
        if (reach.hasExpired())
            return false;
        QThread::msleep(25);
    }

    QDeadlineTimer answer(m_timeouts.answer);
    QDataStream in(&socket);
    in.setVersion(kStreamVersion);
    quint32 magic = 0;
    quint32 protocol = 0;
    qint64 pid = 0;
    for (;;) {
        in.startTransaction();
        in >> magic >> protocol >> pid;
        if (in.commitTransaction())
            break;
        if (!socket.waitForReadyRead(int(remainingMs(answer))))
            return false;
    }
    if (magic != kMagic || protocol != kProtocol) {
        qCWarning(lcInstance) << "unexpected answer on" << m_serverName;
        return false;
    }
#ifdef Q_OS_WIN
    // Windows gives the foreground only to the process the user started; let
    // the running window take it over from this one.
    AllowSetForegroundWindow(DWORD(pid));
#endif

    socket.write(encodeRequest(paths));
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(int(remainingMs(answer))))
            return false;
    }
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(int(remainingMs(answer))))
            return false;
    }
    char reply = 0;
    socket.getChar(&reply);
    if (quint8(reply) != kAcknowledged)
        return false;
    qCDebug(lcInstance) << "handed over to the running window:" << paths;
    socket.disconnectFromServer();
    return true;
}

bool SingleInstance::listen()
{
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    // The lock is ours, so a socket still there was left by a crash.
    QLocalServer::removeServer(m_serverName);
    if (!m_server.listen(m_serverName)) {
        qCWarning(lcInstance) << "cannot listen on" << m_serverName << "-" << m_server.errorString();
        return false;
    }
    qCDebug(lcInstance) << "listening on" << m_server.fullServerName();
    return true;
}

void SingleInstance::serve()
{
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(kCallerTimeoutMs, socket, [socket] { socket->abort(); });

        QByteArray greeting;
        QDataStream out(&greeting, QIODevice::WriteOnly);
        out.setVersion(kStreamVersion);
        out << kMagic << kProtocol << qint64(QCoreApplication::applicationPid());
        socket->write(greeting);

        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer] {
            buffer->append(socket->readAll());
            QStringList paths;
            switch (decodeRequest(*buffer, &paths)) {
            case Decode::Incomplete:
                return;
            case Decode::Malformed:
                qCWarning(lcInstance) << "dropped a malformed request";
                socket->abort();
                return;
            case Decode::Done:
                break;
            }
            // Acknowledge first: the caller may exit as soon as it knows the
            // request arrived, while the window goes on reading the files.
            socket->putChar(char(kAcknowledged));
            socket->flush();
            socket->disconnectFromServer();
            qCDebug(lcInstance) << "request from another start:" << paths;
            emit activationRequested(paths);
        });
    }
}

QByteArray SingleInstance::encodeRequest(const QStringList &paths)
{
    QByteArray body;
    QDataStream stream(&body, QIODevice::WriteOnly);
    stream.setVersion(kStreamVersion);
    stream << kMagic << paths;
    QByteArray framed;
    QDataStream frame(&framed, QIODevice::WriteOnly);
    frame.setVersion(kStreamVersion);
    frame << quint32(body.size());
    framed.append(body);
    return framed;
}

SingleInstance::Decode SingleInstance::decodeRequest(QByteArray &buffer, QStringList *paths)
{
    if (buffer.size() < qsizetype(sizeof(quint32)))
        return Decode::Incomplete;
    quint32 length = 0;
    {
        QDataStream header(buffer);
        header.setVersion(kStreamVersion);
        header >> length;
    }
    if (length > quint32(kMaxRequestBytes))
        return Decode::Malformed;
    const qsizetype total = qsizetype(sizeof(quint32)) + qsizetype(length);
    if (buffer.size() < total)
        return Decode::Incomplete;

    const QByteArray body = buffer.mid(sizeof(quint32), length);
    buffer.remove(0, total);
    QDataStream stream(body);
    stream.setVersion(kStreamVersion);
    quint32 magic = 0;
    QStringList list;
    stream >> magic >> list;
    if (stream.status() != QDataStream::Ok || magic != kMagic || !stream.atEnd())
        return Decode::Malformed;
    if (paths)
        *paths = list;
    return Decode::Done;
}

} // namespace tf
