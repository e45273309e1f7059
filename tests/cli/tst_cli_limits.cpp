// tallyfold-cli on pages made to exhaust text recognition: the exit code, what
// standard error names, and the peak memory of the run, measured on the real
// executable.

#include "CliTestSupport.h"
#include "HostileImages.h"

#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tf;
using namespace tf::clitest;
using namespace tf::fixture;

namespace {

// AddressSanitizer's shadow memory, red zones and quarantine make a sanitized
// run's resident memory several times larger; the bounds scale with it and
// still catch the gigabytes an unbounded page takes.
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 kSanitizerFactor = 3;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr qint64 kSanitizerFactor = 3;
#else
constexpr qint64 kSanitizerFactor = 1;
#endif
#else
constexpr qint64 kSanitizerFactor = 1;
#endif

struct MeasuredRun
{
    bool exited = false;
    int exitCode = -1;
    QByteArray err;
    qint64 peakMegabytes = 0;
};

// Runs the program as a child of its own, so that its peak resident memory
// can be read when it ends (wait4 gives it for that child alone).
MeasuredRun runMeasured(const QStringList &arguments, const QString &errorFile)
{
    QList<QByteArray> words{QByteArray(TALLYFOLD_CLI_PATH)};
    for (const QString &argument : arguments)
        words.append(argument.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const QByteArray errorPath = errorFile.toLocal8Bit();
    MeasuredRun run;
    const pid_t child = fork();
    if (child == 0) {
        const int err = open(errorPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int out = open("/dev/null", O_WRONLY);
        if (err < 0 || out < 0)
            _exit(126);
        dup2(err, 2);
        dup2(out, 1);
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (child < 0)
        return run;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child)
        return run;
    run.exited = WIFEXITED(status);
    run.exitCode = run.exited ? WEXITSTATUS(status) : -1;
    run.peakMegabytes = usage.ru_maxrss / 1024; // kilobytes on Linux
    QFile errors(errorFile);
    if (errors.open(QIODevice::ReadOnly))
        run.err = errors.readAll();
    return run;
}

} // namespace

class TestCliLimits : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void hostilePages_data();
    void hostilePages();

private:
    QTemporaryDir m_dir;
    QString m_template;
};

void TestCliLimits::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_template = m_dir.filePath(QStringLiteral("zones.json"));
    QVERIFY(writeFile(m_template, statementTemplate()));
}

void TestCliLimits::hostilePages_data()
{
    QTest::addColumn<QByteArray>("pdf");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("messages"); // each on standard error
    QTest::addColumn<int>("peakMegabytes");    // at most; each of these took gigabytes once

    const QByteArray gray8 = "/BitsPerComponent 8 /ColorSpace /DeviceGray";
    QTest::newRow("scan declared 60000 x 60000")
        << rawPagesPdf({scanPage(QSizeF(14400, 14400), 60000, 60000)}) << QStringList()
        << QStringList{"warning: Page 1 holds an image of 60000 x 60000 pixels", "was skipped"} << 300;
    QTest::newRow("jbig2 page claiming 100000 x 100000")
        << rawPagesPdf({scanPage(QSizeF(612, 792), 100, 100,
                                 "/BitsPerComponent 1 /ColorSpace /DeviceGray /Filter /JBIG2Decode",
                                 jbig2PageInformation(100000, 100000))})
        << QStringList() << QStringList{"warning: Page 1 holds an image of 100 x 100 pixels (10000000000", "skipped"}
        << 300;

    RawPage large;
    large.size = QSizeF(5000, 5000);
    large.content = "0 0 m 4000 4000 l S BT /F1 48 Tf 100 2500 Td (One line on a large page) Tj ET";
    QTest::newRow("5000 x 5000 points") << rawPagesPdf({large}) << QStringList{"--ocr", "always"}
                                        << QStringList{"page(s) 1 read from their image"} << 800;

    RawPage wide;
    wide.content = placeImage(0, QRectF(0, 0, 612, 792));
    wide.images.append({"/Width 100000 /Height 1 " + gray8, {}});
    QTest::newRow("empty image 100000 wide") << rawPagesPdf({wide}) << QStringList() << QStringList() << 800;

    // Drawing and reading count against the page time limit: each page is
    // named and skipped, and the run goes on to the next.
    QTest::newRow("noise pages, 1 s each")
        << rawPagesPdf({noisePage(1), noisePage(2), noisePage(3)}) << QStringList{"--page-timeout", "1"}
        << QStringList{"warning: Page 1 took longer than 1 s to draw and read by text recognition",
                       "warning: Page 2 took longer than 1 s", "warning: Page 3 took longer than 1 s"}
        << 800;

    RawPage logo;
    logo.content = placeImage(0, QRectF(40, 740, 60, 30));
    logo.images.append({"/Width 40 /Height 20 " + gray8, QByteArray(800, char(0x80))});
    for (const char *mode : {"auto", "always"}) {
        QTest::addRow("blank page and a logo, --ocr %s", mode)
            << rawPagesPdf({RawPage{}, logo}) << QStringList{"--ocr", mode}
            << QStringList{"note: ", "pages 1, 2 are blank (nothing on them to read); not sent to text recognition"}
            << 300;
    }
}

void TestCliLimits::hostilePages()
{
    QFETCH(QByteArray, pdf);
    QFETCH(QStringList, options);
    QFETCH(QStringList, messages);
    QFETCH(int, peakMegabytes);
    const QString input = m_dir.filePath(QStringLiteral("hostile.pdf"));
    QVERIFY(writeFile(input, pdf));
    const MeasuredRun run = runMeasured(QStringList{"extract", "--template", m_template} + options + QStringList{input},
                                        m_dir.filePath(QStringLiteral("err.txt")));
    const QString err = QString::fromUtf8(run.err);
    qInfo("peak resident memory: %lld MB", run.peakMegabytes);
    QVERIFY2(run.exited && run.exitCode == 0, qPrintable(QStringLiteral("exit %1: %2").arg(run.exitCode).arg(err)));
    for (const QString &message : messages)
        QVERIFY2(err.contains(message), qPrintable(err));
    // A blank page is not one without a text layer to read from its image.
    if (messages.join(u' ').contains(QStringLiteral("blank")))
        QVERIFY2(!err.contains(QStringLiteral("has no text layer")), qPrintable(err));
    QVERIFY2(run.peakMegabytes > 0 && run.peakMegabytes <= peakMegabytes * kSanitizerFactor,
             qPrintable(QStringLiteral("peak %1 MB").arg(run.peakMegabytes)));
}

QTEST_MAIN(TestCliLimits)
#include "tst_cli_limits.moc"
