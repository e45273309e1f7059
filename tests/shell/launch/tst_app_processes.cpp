// Starts the built application as real processes (on the offscreen platform)
// and checks what a user sees from the outside: answers on the command line,
// one window per user, files handed from a later start to the running window,
// and recovery after a crash.
//
// Every run uses a socket name of its own (TALLYFOLD_INSTANCE_SOCKET) and a
// configuration folder of its own, so runs neither meet each other nor a
// window the user has open. The windows report what they did through their
// debug log (QT_LOGGING_RULES), which the test reads.

#include "PdfFixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <memory>

namespace {

constexpr int kStartTimeoutMs = 60000;

QString appPath()
{
    return QStringLiteral(TALLYFOLD_APP_PATH);
}

// One started program and everything it has written so far.
class Run
{
public:
    Run(const QStringList &arguments, const QProcessEnvironment &environment, const QString &workingDir)
    {
        m_process.setProcessEnvironment(environment);
        m_process.setWorkingDirectory(workingDir);
        QObject::connect(&m_process, &QProcess::readyReadStandardError, &m_process,
                         [this] { m_err += m_process.readAllStandardError(); });
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput, &m_process,
                         [this] { m_out += m_process.readAllStandardOutput(); });
        m_process.start(appPath(), arguments);
        m_process.waitForStarted(kStartTimeoutMs);
    }
    ~Run()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }
    QProcess &process() { return m_process; }
    bool running() const { return m_process.state() == QProcess::Running; }
    QString err()
    {
        m_err += m_process.readAllStandardError();
        return QString::fromUtf8(m_err);
    }
    QString out()
    {
        m_out += m_process.readAllStandardOutput();
        return QString::fromUtf8(m_out);
    }
    // Waits (running the event loop) until the program has written the text
    // to its log.
    bool waitForLog(const QString &text, int timeoutMs = kStartTimeoutMs)
    {
        QElapsedTimer timer;
        timer.start();
        while (!err().contains(text)) {
            if (timer.elapsed() > timeoutMs || m_process.state() == QProcess::NotRunning)
                return err().contains(text);
            QTest::qWait(20);
        }
        return true;
    }
    bool finishes(int timeoutMs = kStartTimeoutMs)
    {
        const bool done = m_process.state() == QProcess::NotRunning || m_process.waitForFinished(timeoutMs);
        err();
        out();
        return done;
    }
    int exitCode() const { return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1; }
    // The process dies at once, as in a crash: nothing is cleaned up.
    void crash()
    {
        m_process.kill();
        m_process.waitForFinished(10000);
    }

private:
    QProcess m_process;
    QByteArray m_out;
    QByteArray m_err;
};

} // namespace

class TestAppProcesses : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_socket;

    QProcessEnvironment environment(const QString &socket) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("TALLYFOLD_INSTANCE_SOCKET"), socket);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("tallyfold.launch.*.debug=true"));
        return env;
    }
    std::unique_ptr<Run> start(const QStringList &arguments, const QString &workingDir = {})
    {
        return std::make_unique<Run>(arguments, environment(m_socket),
                                     workingDir.isEmpty() ? m_dir.path() : workingDir);
    }
    std::unique_ptr<Run> startWindow(const QStringList &arguments = {})
    {
        auto run = start(arguments);
        if (!run->waitForLog(QStringLiteral("listening on")))
            qWarning().noquote() << "the window did not start listening:" << run->err();
        return run;
    }
    QString writePdf(const QString &relativePath, const QString &word)
    {
        const QString path = m_dir.filePath(relativePath);
        QDir().mkpath(QFileInfo(path).path());
        tf::fixture::FixturePage page;
        page.texts = {{72, 700, 12, word}};
        if (!tf::fixture::writeFile(path, tf::fixture::buildPdf({page})))
            qWarning() << "cannot write" << path;
        return path;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY2(QFileInfo::exists(appPath()), qPrintable(appPath()));
    }

    void init()
    {
        // A fresh name for every test, also apart from other runs of this test.
        m_socket = QStringLiteral("tallyfold-test-%1").arg(QUuid::createUuid().toString(QUuid::Id128).left(16));
    }

    // The windows of a test were ended the hard way; their leftovers go.
    void cleanup()
    {
        QLocalServer::removeServer(m_socket);
        QFile::remove(QDir(QDir::tempPath()).filePath(m_socket + QStringLiteral(".lock")));
    }

    // --help and --version answer on standard output, without a display.
    void answersOnTheCommandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::newRow("--version") << QStringList{"--version"} << 0
                                   << QStringLiteral("tallyfold " TALLYFOLD_VERSION "\n") << QString();
        QTest::newRow("-v") << QStringList{"-v"} << 0 << QStringLiteral("tallyfold " TALLYFOLD_VERSION "\n")
                            << QString();
        QTest::newRow("--help") << QStringList{"--help"} << 0 << QStringLiteral("[FILE.pdf ...]") << QString();
        QTest::newRow("unknown option") << QStringList{"--frobnicate"} << 1 << QString()
                                        << QStringLiteral("Unknown option 'frobnicate'");
    }

    void answersOnTheCommandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QProcessEnvironment env = environment(m_socket);
        if (exitCode == 0) {
            // No display of any kind: a window could not even be created.
            for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
                env.remove(QString::fromLatin1(name));
        }
        Run run(arguments, env, m_dir.path());
        QVERIFY(run.finishes());
        QCOMPARE(run.exitCode(), exitCode);
        if (QTest::currentDataTag() == QLatin1String("--help"))
            QVERIFY2(run.out().startsWith(QLatin1String("Usage: ")) && run.out().contains(out), qPrintable(run.out()));
        else
            QCOMPARE(run.out(), out);
        if (!err.isEmpty())
            QVERIFY2(run.err().contains(err), qPrintable(run.err()));
        QVERIFY(!QFileInfo::exists(QDir(QDir::tempPath()).filePath(m_socket + QStringLiteral(".lock"))));
    }

    // The command line tool tells the same version.
    void theCliTellsTheSameVersion()
    {
        QProcess cli;
        cli.start(QStringLiteral(TALLYFOLD_CLI_PATH), {QStringLiteral("--version")});
        QVERIFY(cli.waitForFinished(kStartTimeoutMs));
        QCOMPARE(cli.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(cli.readAllStandardOutput()), QStringLiteral("tallyfold-cli " TALLYFOLD_VERSION "\n"));
    }

    // A second start hands its files (relative to its own working folder) to
    // the running window and exits; the window adds them after its own and
    // shows the first; a third start without files only raises the window.
    void aSecondStartHandsItsFilesOver()
    {
        const QString first = writePdf(QStringLiteral("first.pdf"), QStringLiteral("First"));
        writePdf(QStringLiteral("elsewhere/second.pdf"), QStringLiteral("Second"));
        writePdf(QStringLiteral("elsewhere/third.pdf"), QStringLiteral("Third"));

        auto window = startWindow({first});
        QVERIFY(window->running());
        QVERIFY2(window->waitForLog(QStringLiteral("documents: first | active: first")), qPrintable(window->err()));

        auto second = start({QStringLiteral("second.pdf"), QStringLiteral("notes.txt"), QStringLiteral("third.pdf")},
                            m_dir.filePath(QStringLiteral("elsewhere")));
        QVERIFY(second->finishes());
        QCOMPARE(second->exitCode(), 0);
        QVERIFY2(second->err().contains(QLatin1String("handed over to the running window")), qPrintable(second->err()));

        const QString absoluteSecond = QDir::cleanPath(m_dir.filePath(QStringLiteral("elsewhere/second.pdf")));
        QVERIFY2(window->waitForLog(absoluteSecond), qPrintable(window->err()));
        QVERIFY2(window->waitForLog(QStringLiteral("documents: first, second, third | active: second")),
                 qPrintable(window->err()));
        QVERIFY(window->err().contains(QLatin1String("window raised")));

        const int raisedBefore = window->err().count(QLatin1String("window raised"));
        auto third = start({});
        QVERIFY(third->finishes());
        QCOMPARE(third->exitCode(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(window->err().count(QLatin1String("window raised")), raisedBefore + 1,
                                  kStartTimeoutMs);
        QVERIFY(window->running());
    }

    // After a crash the lock and the socket are left behind; the next start
    // still becomes the window, and later starts reach it.
    void aStartAfterACrash()
    {
        auto crashed = startWindow();
        QVERIFY(crashed->running());
        crashed->crash();
        QVERIFY(QFileInfo::exists(QDir(QDir::tempPath()).filePath(m_socket + QStringLiteral(".lock"))));
#ifndef Q_OS_WIN
        QVERIFY(QFileInfo::exists(QDir(QDir::tempPath()).filePath(m_socket))); // the socket, nobody behind it
#endif

        auto window = startWindow();
        QVERIFY2(window->running() && window->err().contains(QLatin1String("listening on")), qPrintable(window->err()));
        auto later = start({writePdf(QStringLiteral("after-crash.pdf"), QStringLiteral("After"))});
        QVERIFY(later->finishes());
        QCOMPARE(later->exitCode(), 0);
        QVERIFY2(window->waitForLog(QStringLiteral("documents: after-crash")), qPrintable(window->err()));
    }

    // Two starts at the same moment: one window, the other start hands over.
    void twoStartsAtOnce()
    {
        auto a = start({});
        auto b = start({});
        QElapsedTimer timer;
        timer.start();
        while (a->running() && b->running() && timer.elapsed() < kStartTimeoutMs)
            QTest::qWait(20);
        Run &ended = a->running() ? *b : *a;
        Run &window = a->running() ? *a : *b;
        QVERIFY(ended.finishes());
        QCOMPARE(ended.exitCode(), 0);
        QVERIFY2(ended.err().contains(QLatin1String("handed over to the running window")), qPrintable(ended.err()));
        QVERIFY(window.running());
        QVERIFY(window.waitForLog(QStringLiteral("window raised")));
    }
};

QTEST_GUILESS_MAIN(TestAppProcesses)
#include "tst_app_processes.moc"
