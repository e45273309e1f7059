#include "shell/launch/SingleInstance.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QUuid>

#include <functional>

using namespace tf;

namespace {

QString uniqueName()
{
    return QStringLiteral("tallyfold-test-%1").arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
}

// Objects living on a thread of their own, so that a claim made on the test's
// thread (which blocks until it is answered) gets its answers.
class ServerThread
{
public:
    ServerThread()
    {
        m_thread.start();
        m_context.moveToThread(&m_thread);
    }
    ~ServerThread()
    {
        m_thread.quit();
        m_thread.wait();
    }
    // Runs the function on the thread and waits for it.
    void run(const std::function<void()> &function)
    {
        QMetaObject::invokeMethod(&m_context, function, Qt::BlockingQueuedConnection);
    }

private:
    QThread m_thread;
    QObject m_context;
};

// A running window's listener on a thread of its own; the requests it gets
// are collected on the test's thread.
class RunningWindow
{
public:
    explicit RunningWindow(const QString &name)
    {
        m_thread.run([this, name] {
            m_instance = new SingleInstance(name);
            m_role = m_instance->claim({});
            QObject::connect(m_instance, &SingleInstance::activationRequested, &m_receiver,
                             [this](const QStringList &paths) { m_requests.append(paths); });
        });
    }
    ~RunningWindow()
    {
        m_thread.run([this] { delete m_instance; });
    }
    SingleInstance::Role role() const { return m_role; }
    const QList<QStringList> &requests() const { return m_requests; }

private:
    ServerThread m_thread;
    QObject m_receiver; // on the test's thread: the requests arrive queued
    SingleInstance *m_instance = nullptr;
    SingleInstance::Role m_role = SingleInstance::Role::Alone;
    QList<QStringList> m_requests;
};

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void theNameIsPerUserAndCanBeSetForTests()
    {
        const QByteArray saved = qgetenv("TALLYFOLD_INSTANCE_SOCKET");
        qunsetenv("TALLYFOLD_INSTANCE_SOCKET");
        const QString name = SingleInstance::defaultServerName();
        QVERIFY(QFileInfo(name).fileName().startsWith(QLatin1String("tallyfold-")));
        QCOMPARE(SingleInstance::defaultServerName(), name); // stable from start to start
        qputenv("TALLYFOLD_INSTANCE_SOCKET", "tallyfold-test-override");
        QCOMPARE(SingleInstance::defaultServerName(), QStringLiteral("tallyfold-test-override"));
        if (saved.isNull())
            qunsetenv("TALLYFOLD_INSTANCE_SOCKET");
        else
            qputenv("TALLYFOLD_INSTANCE_SOCKET", saved);
    }

    void requestsRoundTrip_data()
    {
        QTest::addColumn<QStringList>("paths");
        QTest::newRow("none") << QStringList{};
        QTest::newRow("several") << QStringList{"/home/me/Jan.pdf", "/home/me/Feb.pdf"};
        QTest::newRow("any characters") << QStringList{QStringLiteral("C:\\Users\\José\\Kontoauszüge 2024\\März.pdf"),
                                                       QStringLiteral("/tmp/明細 \n new line.pdf")};
    }

    void requestsRoundTrip()
    {
        QFETCH(QStringList, paths);
        const QByteArray wire = SingleInstance::encodeRequest(paths);
        // Arriving in pieces: nothing until the last byte, then exactly the paths.
        QByteArray buffer;
        QStringList decoded;
        for (qsizetype i = 0; i < wire.size() - 1; ++i) {
            buffer.append(wire.at(i));
            QCOMPARE(SingleInstance::decodeRequest(buffer, &decoded), SingleInstance::Decode::Incomplete);
        }
        buffer.append(wire.back());
        QCOMPARE(SingleInstance::decodeRequest(buffer, &decoded), SingleInstance::Decode::Done);
        QCOMPARE(decoded, paths);
        QVERIFY(buffer.isEmpty());
    }

    void malformedRequests_data()
    {
        QTest::addColumn<QByteArray>("wire");
        QByteArray huge;
        QDataStream(&huge, QIODevice::WriteOnly) << quint32(64 * 1024 * 1024);
        QTest::newRow("announces too much") << huge;
        QByteArray wrongMagic = SingleInstance::encodeRequest({"/a.pdf"});
        wrongMagic[4] = char(wrongMagic[4] ^ 0x55);
        QTest::newRow("wrong magic") << wrongMagic;
        QByteArray garbage;
        QDataStream stream(&garbage, QIODevice::WriteOnly);
        stream << quint32(6) << QByteArray("abcdef").left(2);
        garbage.append("zzzz");
        QTest::newRow("garbage") << garbage;
    }

    void malformedRequests()
    {
        QFETCH(QByteArray, wire);
        QStringList paths;
        QCOMPARE(SingleInstance::decodeRequest(wire, &paths), SingleInstance::Decode::Malformed);
    }

    // A later start hands its files to the running window and is told so.
    void aLaterStartHandsOver()
    {
        const QString name = uniqueName();
        RunningWindow window(name);
        QCOMPARE(window.role(), SingleInstance::Role::Primary);

        SingleInstance later(name);
        const QStringList paths{QStringLiteral("/home/me/Jan.pdf"), QStringLiteral("/home/me/Feb.pdf")};
        QCOMPARE(later.claim(paths), SingleInstance::Role::HandedOver);
        QVERIFY(!later.isListening());
        QTRY_COMPARE(window.requests().size(), 1);
        QCOMPARE(window.requests().first(), paths);

        SingleInstance third(name);
        QCOMPARE(third.claim({}), SingleInstance::Role::HandedOver);
        QTRY_COMPARE(window.requests().size(), 2);
        QCOMPARE(window.requests().last(), QStringList{});
    }

    // A window that holds the lock but never answers: the later start gives
    // up after its timeouts and runs on its own instead of hanging.
    void aWindowThatDoesNotAnswer()
    {
        const QString name = uniqueName();
        SingleInstance window(name); // its event loop never runs during the claim below
        QCOMPARE(window.claim({}), SingleInstance::Role::Primary);

        SingleInstance later(name);
        later.setTimeouts({std::chrono::milliseconds(300), std::chrono::milliseconds(300)});
        QElapsedTimer timer;
        timer.start();
        QTest::ignoreMessage(QtWarningMsg, "the running window did not answer - running alone");
        QCOMPARE(later.claim({QStringLiteral("/a.pdf")}), SingleInstance::Role::Alone);
        QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
    }

    // Something that is not a Tallyfold window listening on the name is
    // handed nothing.
    void aStrangerOnTheName()
    {
        const QString name = uniqueName();
        SingleInstance window(name);
        QCOMPARE(window.claim({}), SingleInstance::Role::Primary);
        // The lock stays taken; another program answers on the name.
        QLocalServer::removeServer(name);
        ServerThread thread;
        QLocalServer *stranger = nullptr;
        thread.run([&stranger, name] {
            stranger = new QLocalServer;
            QVERIFY(stranger->listen(name));
            QObject::connect(stranger, &QLocalServer::newConnection, stranger, [stranger] {
                stranger->nextPendingConnection()->write(QByteArray(16, 'x'));
            });
        });

        SingleInstance later(name);
        later.setTimeouts({std::chrono::milliseconds(2000), std::chrono::milliseconds(2000)});
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^unexpected answer on")));
        QTest::ignoreMessage(QtWarningMsg, "the running window did not answer - running alone");
        QCOMPARE(later.claim({QStringLiteral("/a.pdf")}), SingleInstance::Role::Alone);
        thread.run([stranger] { delete stranger; });
    }

    // A window that crashed left its lock and its socket behind: the next
    // start takes both over instead of calling a window that is gone.
    void leftoversOfACrashAreTakenOver()
    {
        const QString name = uniqueName();
        QFile lock(QDir(QDir::tempPath()).filePath(name + QStringLiteral(".lock")));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write("999999999\ntallyfold\n\n"); // a process id no system hands out
        lock.close();
#ifndef Q_OS_WIN
        QFile leftover(QDir(QDir::tempPath()).filePath(name)); // the socket file, nobody behind it
        QVERIFY(leftover.open(QIODevice::WriteOnly));
        leftover.close();
#endif

        SingleInstance next(name);
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(next.claim({}), SingleInstance::Role::Primary);
        QVERIFY2(timer.elapsed() < 2000, "no waiting for a window that is gone");
        QVERIFY(next.isListening());
        QLocalSocket probe;
        probe.connectToServer(name);
        QVERIFY(probe.waitForConnected(5000));
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_single_instance.moc"
