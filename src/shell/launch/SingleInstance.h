#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QStringList>

#include <chrono>
#include <memory>

namespace tf {

// Keeps one running window per user. The first start takes a lock file and
// listens on a local socket (a Unix socket, a named pipe on Windows); a later
// start finds the lock taken, connects, hands over the files named on its
// command line and exits, and the running window raises itself and adds them.
//
// The lock decides who runs the window, so two starts at the same moment
// cannot both win. A lock left by a window that crashed names a process that
// is gone; it is taken over, and the socket left beside it is replaced.
// Only the same user can connect.
//
// The conversation: the window greets every caller with a magic number, the
// protocol version and its process id (on Windows the caller lets that process
// take the foreground); the caller sends the paths; the window acknowledges
// them, then acts on them.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    enum class Role {
        Primary,    // this process shows the window and listens for later starts
        HandedOver, // a running window took the request: this process exits
        Alone,      // no window answered and none could listen: run without
    };

    struct Timeouts
    {
        // How long a later start tries to reach the running window, and how
        // long the window may take to answer once connected.
        std::chrono::milliseconds reach{10000};
        std::chrono::milliseconds answer{10000};
    };

    // The per-user name, or the value of TALLYFOLD_INSTANCE_SOCKET when that is
    // set (tests give every run its own, apart from a user's real window).
    static QString defaultServerName();

    explicit SingleInstance(const QString &serverName = defaultServerName(), QObject *parent = nullptr);
    ~SingleInstance() override;

    QString serverName() const { return m_serverName; }
    // Where the socket is, as QLocalServer reports it (a path or a pipe name).
    QString serverPath() const { return m_server.fullServerName(); }
    void setTimeouts(Timeouts timeouts) { m_timeouts = timeouts; }

    // Hands the paths (absolute) to a running window, or else becomes the one
    // that runs it. Blocks for at most the timeouts; call it before the event
    // loop starts.
    Role claim(const QStringList &paths);
    bool isListening() const { return m_server.isListening(); }

    // The wire format, public for tests. decodeRequest takes a complete
    // request off the front of the buffer.
    enum class Decode { Incomplete, Done, Malformed };
    static QByteArray encodeRequest(const QStringList &paths);
    static Decode decodeRequest(QByteArray &buffer, QStringList *paths);

signals:
    // A later start asked for the window, with the files it was given (none:
    // then the window is only raised).
    void activationRequested(const QStringList &paths);

private:
    bool handOver(const QStringList &paths);
    bool listen();
    void serve();

    QString m_serverName;
    Timeouts m_timeouts;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer m_server;
};

} // namespace tf
