// tallyfold-cli's balance check and its reading of scanned pages, run as the
// real executable.

#include "CliTestSupport.h"
#include "ScanFixture.h"
#include "pdf/OcrEngine.h"
#include "pdf/PdfEngine.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace tf;
using namespace tf::clitest;

namespace {

QList<BalanceLine> cleanLines()
{
    return {
        {"Opening balance", "", "1,000.00"},
        {"Coffee", "-3.50", "996.50"},
        {"Salary", "2,500.00", "3,496.50"},
        {"Rent", "-950.00", "2,546.50"},
    };
}

} // namespace

// QtTest runs these slots in declaration order. initTestCase runs first, and each *_data slot
// feeds one row at a time into the test of the same name.
class TestCliChecks : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void balanceCheck_data();
    void balanceCheck();
    void scannedStatementIsRead();
    void missingRecognitionLanguage_data();
    void missingRecognitionLanguage();
    void recognitionModuleIsLookedForBesideTheProgram();

private:
    // A failed write calls qFatal, which stops the whole test binary rather than failing one row.
    // The returned absolute path is what gets passed on the command line.
    QString write(const QString &name, const QByteArray &bytes) const
    {
        const QString file = m_dir.filePath(name);
        if (!fixture::writeFile(file, bytes))
            qFatal("cannot write %s", qPrintable(file));
        return file;
    }
    // Every fixture and output file lives here. QTemporaryDir deletes it when the test object is
    // destroyed.
    QTemporaryDir m_dir;
    // This is the path of the balance zone template, used by every test except
    // scannedStatementIsRead.
    QString m_template;
};

void TestCliChecks::initTestCase()
{
    // If the directory is not valid, filePath would give unusable paths for every later write.
    QVERIFY(m_dir.isValid());
    m_template = write(QStringLiteral("balance-zones.json"), balanceTemplate());
}

void TestCliChecks::balanceCheck_data()
{
    QTest::addColumn<QList<BalanceLine>>("lines");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("verdict");

    // The three names are the two amount zones followed by the balance zone. With only two names,
    // the run is rejected as a usage error.
    const QStringList check = {"--check-balance", "Amount,Amount,Balance"};
    // Coffee, Salary and Rent move money. The opening row has no amount, so the verdict counts 3
    // rows.
    QTest::newRow("holds") << cleanLines() << check << 0
                           << QStringList{"the chain holds", "3 rows moving money", "closing 2546.50"};

    QList<BalanceLine> misread = cleanLines();
    // This changes only Rent's printed balance. The expected value is 3,496.50 − 950.00 =
    // 2,546.50, but the row prints 2,564.50. Rows 2 and 3 still agree, giving "2 of 3 rows".
    misread[3].balance = "2,564.50";
    QTest::newRow("misread balance") << misread << check << 5
                                     << QStringList{"breaks at row 4", "expected 2546.50", "prints 2564.50",
                                                    "2 of 3 rows"};

    QList<BalanceLine> dropped = cleanLines();
    // This drops Coffee, so Salary becomes row 2. Its expected balance is 1,000.00 + 2,500.00 =
    // 3,500.00, but it still prints 3,496.50.
    dropped.removeAt(1);
    QTest::newRow("dropped row") << dropped << check << 5 << QStringList{"breaks at row 2", "expected 3500.00"};

    // An explicit opening balance of 900 replaces the printed one. The first row then fails at
    // once because it prints 1,000.00.
    QTest::newRow("opening balance given")
        << cleanLines() << (check + QStringList{"--opening-balance", "900"}) << 5
        << QStringList{"breaks at row 1", "expected 900.00", "prints 1000.00"};

    QList<BalanceLine> noBalances = cleanLines();
    for (BalanceLine &line : noBalances)
        line.balance.clear();
    QTest::newRow("no balance printed") << noBalances << check << 5
                                        << QStringList{"no row prints a balance in zone Balance"};

    // A usage error exits with 1. The final check of balanceCheck then expects no CSV file.
    QTest::newRow("two zone names") << cleanLines() << QStringList{"--check-balance", "Amount,Balance"} << 1
                                    << QStringList{"three zone names"};
}

void TestCliChecks::balanceCheck()
{
    QFETCH(QList<BalanceLine>, lines);
    QFETCH(QStringList, options);
    QFETCH(int, exitCode);
    QFETCH(QStringList, verdict);
    const QString pdf = write(QStringLiteral("balance.pdf"), balanceStatement(lines));
    const QString output = m_dir.filePath(QStringLiteral("balance.csv"));
    // Rows share one output path, so the file is removed first. The existence check then reflects
    // only this run.
    QFile::remove(output);
    const CliRun run = runCli(QStringList{"extract", "--template", m_template, "--output", output} + options
                              + QStringList{pdf});
    // On failure, describe() prints the command and its output.
    QVERIFY2(run.exitStatus == QProcess::NormalExit && run.exitCode == exitCode, qPrintable(run.describe()));
    const QString err = QString::fromUtf8(run.err);
    for (const QString &part : verdict)
        QVERIFY2(err.contains(part), qPrintable(err));
    // A broken chain still writes the table: it is what the user checks.
    QCOMPARE(QFile::exists(output), exitCode != 1);
}

void TestCliChecks::scannedStatementIsRead()
{
    // The engine is created inside the test process only to detect whether recognition can run at
    // all. If it cannot, the test is skipped instead of failing.
    if (!createTesseractEngine())
        QSKIP("Tesseract or its English data is not installed");
    QFile font(fixture::helveticaCompatibleFontPath());
    if (!font.open(QIODevice::ReadOnly))
        QSKIP("Liberation Sans is not installed (fonts-liberation2)");
    fixture::PdfOptions embedded;
    // The font is embedded so that the rendered page shows real glyphs for recognition to read.
    embedded.embeddedTrueType = font.readAll();
    fixture::FixturePage page = statementPage(statementLines().at(0), 1);
    for (fixture::PlacedText &text : page.texts)
        text.size = 11; // a size a 300 dpi scan reads without doubt
    const QByteArray digitalBytes = fixture::buildPdf({page}, embedded);
    // The digital PDF is opened only to rasterize it. A null document fails the test before any
    // scan is made.
    const auto digital = createPopplerEngine()->open(digitalBytes, std::nullopt).document;
    QVERIFY(digital);
    const QString digitalPdf = write(QStringLiteral("digital.pdf"), digitalBytes);
    // Page 1 is rendered at 300 dpi into a PDF that holds only the image.
    const QString scan = write(QStringLiteral("scan.pdf"), fixture::scannedPagePdf(*digital, 1, 300));
    const QString zones = write(QStringLiteral("zones.json"), statementTemplate());

    const CliRun fromText = runCli({"extract", "--template", zones, digitalPdf});
    QVERIFY2(fromText.exitCode == 0, qPrintable(fromText.describe()));
    const CliRun fromScan = runCli({"extract", "--template", zones, scan});
    QVERIFY2(fromScan.exitCode == 0, qPrintable(fromScan.describe()));
    QVERIFY2(QString::fromUtf8(fromScan.err).contains(QStringLiteral("page(s) 1 read from their image")),
             qPrintable(fromScan.describe()));
    // Reading the image must give exactly the same CSV as reading the text layer.
    QCOMPARE(QString::fromUtf8(fromScan.out), QString::fromUtf8(fromText.out));

    // With recognition off, the image-only page yields no text. The run still succeeds and writes
    // a CSV with a header and zero rows.
    const CliRun never = runCli({"extract", "--ocr", "never", "--template", zones, scan});
    QVERIFY2(never.exitCode == 0, qPrintable(never.describe()));
    QVERIFY2(QString::fromUtf8(never.err).contains(QStringLiteral("no text layer")), qPrintable(never.describe()));
    QStringList header;
    QList<QStringList> rows;
    QString problem;
    QVERIFY2(parseOutputCsv(never.out, &header, &rows, &problem), qPrintable(problem));
    QVERIFY(rows.isEmpty());
}

void TestCliChecks::missingRecognitionLanguage_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    // A language asked for by name must be installed in every mode that
    // reads with it: the run is refused, naming what is installed, instead
    // of reading with the others alone.
    const QString installed = QStringLiteral("(installed: %1)").arg(installedOcrLanguages().join(u' '));
    // The expected message ends with the list of languages actually installed on this machine, so
    // the test does not depend on which ones are present.
    QTest::newRow("auto, one language") << QStringList{"--ocr-lang", "xxnotalanguage"} << 1
                                        << QStringLiteral("--ocr-lang xxnotalanguage: xxnotalanguage is not installed ")
            + installed;
    QTest::newRow("auto, one of two missing")
        << QStringList{"--ocr", "auto", "--ocr-lang", "eng+xxnotalanguage"} << 1
        << QStringLiteral("--ocr-lang eng+xxnotalanguage: xxnotalanguage is not installed ") + installed;
    QTest::newRow("always") << QStringList{"--ocr", "always", "--ocr-lang", "xxnotalanguage"} << 1
                            << QStringLiteral("--ocr-lang xxnotalanguage: xxnotalanguage is not installed");
    QTest::newRow("always, one of two missing")
        << QStringList{"--ocr", "always", "--ocr-lang", "eng+xxnotalanguage"} << 1
        << QStringLiteral("xxnotalanguage is not installed ") + installed;
    // osd is named as orientation data, not as a language.
    QTest::newRow("orientation data") << QStringList{"--ocr", "always", "--ocr-lang", "osd"} << 1
                                      << QStringLiteral("osd (orientation data, not a language) is not installed");
    // Never reads with them.
    QTest::newRow("never") << QStringList{"--ocr", "never", "--ocr-lang", "xxnotalanguage"} << 0 << QString();
}

void TestCliChecks::missingRecognitionLanguage()
{
    QFETCH(QStringList, options);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    // This PDF has a text layer, so a run that succeeds needs no recognition.
    const QString pdf = write(QStringLiteral("languages.pdf"), balanceStatement(cleanLines()));
    const CliRun run = runCli(QStringList{"extract", "--template", m_template} + options + QStringList{pdf});
    QVERIFY2(run.exitStatus == QProcess::NormalExit && run.exitCode == exitCode, qPrintable(run.describe()));
    QVERIFY2(QString::fromUtf8(run.err).contains(message), qPrintable(run.describe()));
    // A successful run must read all four rows, ending with Rent. A refused run must write nothing
    // to stdout.
    if (exitCode == 0) {
        // The text layer is read as ever.
        QStringList header;
        QList<QStringList> rows;
        QString problem;
        QVERIFY2(parseOutputCsv(run.out, &header, &rows, &problem), qPrintable(problem));
        QCOMPARE(rows.size(), cleanLines().size());
        QCOMPARE(rows.last().first(), QStringLiteral("Rent"));
    } else {
        QVERIFY(run.out.isEmpty());
    }
}

void TestCliChecks::recognitionModuleIsLookedForBesideTheProgram()
{
    // A copy of the program outside the build tree has no recognition module
    // beside it, and must not load the build's: recognition is missing, and
    // says so, while the text layer reads as ever.
    const QString elsewhere = m_dir.filePath(QStringLiteral("elsewhere"));
    QVERIFY(QDir().mkpath(elsewhere));
    const QString copy = elsewhere + QStringLiteral("/tallyfold-cli");
    // TALLYFOLD_CLI_PATH is a build-time macro that gives the built executable.
    QVERIFY(QFile::copy(QStringLiteral(TALLYFOLD_CLI_PATH), copy));
    const QString pdf = write(QStringLiteral("module.pdf"), balanceStatement(cleanLines()));

    // When recognition is forced and the module is absent, the program must exit with 1. Its
    // message must name both the language and the module file.
    const CliRun always = runProgram(copy, {"extract", "--ocr", "always", "--template", m_template, pdf});
    QVERIFY2(always.exitStatus == QProcess::NormalExit && always.exitCode == 1, qPrintable(always.describe()));
    QVERIFY2(QString::fromUtf8(always.err).contains(QStringLiteral("--ocr always: text recognition for eng is not installed")),
             qPrintable(always.describe()));
    QVERIFY2(QString::fromUtf8(always.err).contains(QStringLiteral("libtallyfold-tesseract")), qPrintable(always.describe()));

    // Without --ocr, the missing module does not stop the run. The text layer still yields every
    // row.
    const CliRun byDefault = runProgram(copy, {"extract", "--template", m_template, pdf});
    QVERIFY2(byDefault.exitStatus == QProcess::NormalExit && byDefault.exitCode == 0, qPrintable(byDefault.describe()));
    QStringList header;
    QList<QStringList> rows;
    QString problem;
    QVERIFY2(parseOutputCsv(byDefault.out, &header, &rows, &problem), qPrintable(problem));
    QCOMPARE(rows.size(), cleanLines().size());

    // The program in the build tree finds the module the build made.
    if (!createTesseractEngine())
        QSKIP("Tesseract or its English data is not installed");
    // With --pages 1, recognition is limited to the first page.
    const CliRun built = runCli({"extract", "--ocr", "always", "--pages", "1", "--template", m_template, pdf});
    QVERIFY2(built.exitStatus == QProcess::NormalExit && built.exitCode == 0, qPrintable(built.describe()));
}

QTEST_MAIN(TestCliChecks)
#include "tst_cli_checks.moc"
