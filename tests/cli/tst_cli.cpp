// End-to-end tests of tallyfold-cli: the real executable on statements built
// here, its output read back independently.

#include "CliTestSupport.h"
#include "pdf/PdfEngine.h"

#include <nlohmann/json.hpp>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

using namespace tf;
using namespace tf::clitest;
using OrderedJson = nlohmann::ordered_json;

namespace {

// Passwords for the encrypted copy of the statement; the password tests check that neither is ever
// echoed in output.
const QString kUserPassword = QStringLiteral("user-pw");
const QString kOwnerPassword = QStringLiteral("owner-pw");

// A missing or unreadable file gives an empty array, so a comparison with expected content fails
// instead of erroring.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestCli : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void csvOutput_data();
    void csvOutput();
    void jsonOutput();
    void outputFileMatchesStandardOutput_data();
    void outputFileMatchesStandardOutput();
    void failedRunLeavesOutputFileAlone_data();
    void failedRunLeavesOutputFileAlone();
    void mergeRowsFoldsContinuationLines_data();
    void mergeRowsFoldsContinuationLines();
    void rowToleranceDecidesClustering_data();
    void rowToleranceDecidesClustering();
    void overlapDecidesStraddlingWord_data();
    void overlapDecidesStraddlingWord();
    void pageWithoutTextWarnsOnce();
    void encryptedStatementOpensWithPassword_data();
    void encryptedStatementOpensWithPassword();
    void errors_data();
    void errors();
    void hostileTemplates_data();
    void hostileTemplates();
    void textCommandListsWordsOfPage();
    void xlsxWorkbooks();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QString write(const QString &name, const QByteArray &bytes) const;
    QStringList expand(QStringList args) const;

    // Holds every fixture written by this test case and is removed with the test object.
    // m_statement and m_template are set once in initTestCase and used by most tests.
    QTemporaryDir m_dir;
    QString m_statement;
    QString m_template;
};

QString TestCli::write(const QString &name, const QByteArray &bytes) const
{
    const QString file = path(name);
    if (!fixture::writeFile(file, bytes))
        qFatal("cannot write %s", qPrintable(file));
    return file;
}

// Replaces %name% arguments with the path of that file in the test folder.
QStringList TestCli::expand(QStringList args) const
{
    for (QString &a : args) {
        // Only arguments longer than two characters and wrapped in percent signs are replaced, so
        // "%" and "%%" pass through. "%encrypted.pdf%" becomes that file's path in the test
        // folder. Names never written, such as absent.pdf, still expand, which gives a path to a
        // missing file.
        if (a.size() > 2 && a.startsWith(u'%') && a.endsWith(u'%'))
            a = path(a.mid(1, a.size() - 2));
    }
    return args;
}

// Writes the shared fixtures once: the three-page statement and its template, an encrypted copy,
// the statement cut in half, a text file named .pdf, and several broken templates that errors_data
// refers to by name.
void TestCli::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY2(QFile::exists(QStringLiteral(TALLYFOLD_CLI_PATH)), TALLYFOLD_CLI_PATH);
    QList<fixture::FixturePage> pages;
    for (qsizetype p = 0; p < statementLines().size(); ++p)
        pages.append(statementPage(statementLines().at(p), int(p + 1)));
    const QByteArray pdf = fixture::buildPdf(pages);
    m_statement = write(QStringLiteral("statement.pdf"), pdf);
    m_template = write(QStringLiteral("zones.json"), statementTemplate());

    // The encrypted copy is made by an external step; an empty result means it failed, and the
    // password tests could not run.
    const QByteArray encrypted = fixture::encryptWithQpdf(pdf, kUserPassword, kOwnerPassword, m_dir.path());
    QVERIFY2(!encrypted.isEmpty(), "qpdf could not encrypt the statement");
    write(QStringLiteral("encrypted.pdf"), encrypted);
    // Keeping only the first half of the bytes gives a file that starts like a PDF but is
    // incomplete.
    write(QStringLiteral("truncated.pdf"), pdf.left(pdf.size() / 2));
    write(QStringLiteral("text.pdf"), "Date,Description,Amount\n01/03/2024,Rent,-950.00\n");
    write(QStringLiteral("notjson.json"), "Date: 40-140\nAmount: 400-560\n");
    // Valid zones wrapped in an object instead of a top-level array.
    write(QStringLiteral("object.json"), R"({"zones": [{"name": "A", "xPct": 0, "yPct": 0, "wPct": 1, "hPct": 1}]})");
    // A top-level array whose elements are a number, a string, a zone without bounds, a null and a
    // bare array, so not one is a usable zone.
    write(QStringLiteral("nozone.json"), R"([1, "x", {"name": "A"}, null, [0.1, 0.1, 0.5, 0.5]])");
    write(QStringLiteral("empty-array.json"), "[]");
    // NaN and Infinity are not standard JSON literals, so these two must be refused as invalid
    // JSON.
    write(QStringLiteral("nan.json"), R"([{"name": "A", "xPct": NaN, "yPct": 0, "wPct": 1, "hPct": 1}])");
    write(QStringLiteral("infinity.json"), R"([{"name": "A", "xPct": 0, "yPct": 0, "wPct": Infinity, "hPct": 1}])");
    // 100000 nested brackets inside an otherwise valid zone; errors expects a clean refusal that
    // mentions the template.
    write(QStringLiteral("deep.json"),
          "[{\"name\": \"A\", \"xPct\": 0, \"yPct\": 0, \"wPct\": 1, \"hPct\": 1, \"nested\": "
              + QByteArray(100000, '[') + QByteArray(100000, ']') + "}]");
}

// Each row gives extra options, the pages whose rows should come out, and whether the PAGE NUMBER
// column is present. The defaults match --pages all with --page-breaks column, and every --jobs
// and --reader variant must give the same rows.
void TestCli::csvOutput_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QList<int>>("pages");
    QTest::addColumn<bool>("pageColumn");

    QTest::newRow("defaults") << QStringList() << QList<int>{1, 2, 3} << true;
    QTest::newRow("--pages all, column") << QStringList{"--pages", "all", "--page-breaks", "column"}
                                         << QList<int>{1, 2, 3} << true;
    QTest::newRow("--page-breaks none") << QStringList{"--page-breaks", "none"} << QList<int>{1, 2, 3} << false;
    QTest::newRow("--pages 2") << QStringList{"--pages", "2"} << QList<int>{2} << true;
    QTest::newRow("--pages=2-3") << QStringList{"--pages=2-3"} << QList<int>{2, 3} << true;
    QTest::newRow("--pages 1-2, none, csv") << QStringList{"--pages", "1-2", "--page-breaks=none", "--format", "csv"}
                                            << QList<int>{1, 2} << false;
    QTest::newRow("--jobs 1") << QStringList{"--jobs", "1"} << QList<int>{1, 2, 3} << true;
    QTest::newRow("--jobs=4") << QStringList{"--jobs=4"} << QList<int>{1, 2, 3} << true;
    QTest::newRow("--reader qt") << QStringList{"--reader", "qt"} << QList<int>{1, 2, 3} << true;
    QTest::newRow("--reader qt, --jobs 2") << QStringList{"--reader=qt", "--jobs", "2"} << QList<int>{1, 2, 3} << true;
    // The core reader row is added only where that reader is available.
    if (textReaderAvailable(TextReader::Core))
        QTest::newRow("--reader core, --jobs 3") << QStringList{"--reader", "core", "--jobs", "3"} << QList<int>{1, 2, 3}
                                                << true;
}

void TestCli::csvOutput()
{
    QFETCH(QStringList, options);
    QFETCH(QList<int>, pages);
    QFETCH(bool, pageColumn);

    const CliRun run = runCli(QStringList{"extract", "--template", m_template} + options + QStringList{m_statement});
    QVERIFY2(run.exitStatus == QProcess::NormalExit && run.exitCode == 0, qPrintable(run.describe()));
    // A successful run must write nothing to standard error.
    QVERIFY2(run.err.isEmpty(), run.err.constData());

    QStringList header;
    QList<QStringList> rows;
    QString problem;
    QVERIFY2(parseOutputCsv(run.out, &header, &rows, &problem), qPrintable(problem));
    QStringList expectedHeader = {"Date", "Description", "Amount"};
    if (pageColumn)
        expectedHeader.append(QStringLiteral("PAGE NUMBER"));
    QCOMPARE(header, expectedHeader);
    // The raw header line is compared as well: header names are written unquoted and joined by
    // commas, unlike the quoted data fields.
    QCOMPARE(run.out.left(run.out.indexOf('\n') + 1), expectedHeader.join(u',').toUtf8() + '\n');
    QCOMPARE(rows, expectedRows(pages, pageColumn));
}

void TestCli::jsonOutput()
{
    const CliRun run = runCli({"extract", "--template", m_template, "--format", "json", "--pages", "1-2", m_statement});
    QVERIFY2(run.exitStatus == QProcess::NormalExit && run.exitCode == 0, qPrintable(run.describe()));

    // ordered_json keeps keys in the order written, so the position of PAGE NUMBER can be checked.
    // Parsing with exceptions off returns a discarded value on bad input instead of throwing.
    const OrderedJson parsed = OrderedJson::parse(run.out.toStdString(), nullptr, false);
    QVERIFY2(!parsed.is_discarded(), run.out.left(500).constData());
    QVERIFY(parsed.is_array());
    const QList<QStringList> expected = expectedRows({1, 2}, true);
    QCOMPARE(qsizetype(parsed.size()), expected.size());
    for (qsizetype r = 0; r < expected.size(); ++r) {
        const OrderedJson &row = parsed.at(size_t(r));
        QVERIFY(row.is_object());
        QMap<QString, QString> fields;
        QStringList keys;
        for (auto it = row.begin(); it != row.end(); ++it) {
            QVERIFY(it.value().is_string());
            keys.append(QString::fromStdString(it.key()));
            fields.insert(keys.last(), QString::fromStdString(it.value().get<std::string>()));
        }
        // QMap merges equal keys, so a size below the key count would reveal a duplicate key in
        // the row.
        QCOMPARE(fields.size(), keys.size());
        QMap<QString, QString> expectedFields = {{"Date", expected.at(r).at(0)},
                                                 {"Description", expected.at(r).at(1)},
                                                 {"Amount", expected.at(r).at(2)}};
        // The page mark is the row's last field, and only on a page's last row.
        if (!expected.at(r).at(3).isEmpty()) {
            expectedFields.insert(QStringLiteral("PAGE NUMBER"), expected.at(r).at(3));
            QCOMPARE(keys.last(), QStringLiteral("PAGE NUMBER"));
        }
        QCOMPARE(fields, expectedFields);
    }
}

void TestCli::outputFileMatchesStandardOutput_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("csv") << QStringLiteral("csv");
    QTest::newRow("json") << QStringLiteral("json");
}

void TestCli::outputFileMatchesStandardOutput()
{
    QFETCH(QString, format);
    const QString target = path(QStringLiteral("out-%1.%1").arg(format));
    // The target is removed first so a file left by an earlier run cannot make the comparison
    // pass.
    QFile::remove(target);
    const QStringList common = {"extract", "--template", m_template, "--format", format, m_statement};

    const CliRun toStdout = runCli(common);
    QVERIFY2(toStdout.exitCode == 0, qPrintable(toStdout.describe()));
    const CliRun toFile = runCli(common + QStringList{"--output", target});
    QVERIFY2(toFile.exitStatus == QProcess::NormalExit && toFile.exitCode == 0, qPrintable(toFile.describe()));
    // With --output, nothing goes to standard output.
    QVERIFY(toFile.out.isEmpty());
    // This guards against both runs producing nothing, in which case the files would compare
    // equal.
    QVERIFY(toStdout.out.size() > 100);
    QCOMPARE(readAll(target), toStdout.out);

    // An existing file is replaced, not appended to.
    const CliRun again = runCli(common + QStringList{"--output=" + target});
    QCOMPARE(again.exitCode, 0);
    QCOMPARE(readAll(target), toStdout.out);
}

// Exit codes by kind of failure, as the rows show: 3 for a password problem, 2 for an input the
// program cannot use, 1 for a bad option value.
void TestCli::failedRunLeavesOutputFileAlone_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");

    QTest::newRow("no password") << QStringList{"%encrypted.pdf%"} << 3;
    QTest::newRow("wrong password") << QStringList{"--password", "not-the-password", "%encrypted.pdf%"} << 3;
    QTest::newRow("missing input") << QStringList{"%absent.pdf%"} << 2;
    QTest::newRow("not a PDF") << QStringList{"%text.pdf%"} << 2;
    QTest::newRow("page outside") << QStringList{"--pages", "9", "%statement.pdf%"} << 2;
    QTest::newRow("bad option value") << QStringList{"--overlap", "150", "%statement.pdf%"} << 1;
}

// Each failing command runs twice, once against a file that exists and once against a path that
// does not.
void TestCli::failedRunLeavesOutputFileAlone()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);

    QTemporaryDir outDir;
    QVERIFY(outDir.isValid());
    const QString existing = outDir.filePath(QStringLiteral("existing.csv"));
    const QByteArray previous = "Date,Description\n\"kept\",\"from the last run\"\n";
    QVERIFY(fixture::writeFile(existing, previous));
    // After the runs, fresh.csv must not exist at all, not even as an empty file.
    const QString fresh = outDir.filePath(QStringLiteral("fresh.csv"));

    for (const QString &target : {existing, fresh}) {
        const CliRun run = runCli(QStringList{"extract", "--template", m_template, "--output", target} + expand(args));
        QVERIFY2(run.exitStatus == QProcess::NormalExit && run.exitCode == exitCode, qPrintable(run.describe()));
        QVERIFY(run.out.isEmpty());
    }
    QCOMPARE(readAll(existing), previous);
    QVERIFY(!QFile::exists(fresh));
    // No temporary file is left behind either.
    QCOMPARE(QDir(outDir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"existing.csv"});
}

// With --merge-rows, a line without a date is joined to the description of the dated row above it
// with a single space, and the page mark moves to the merged row. Without it, every printed line
// stays its own row.
void TestCli::mergeRowsFoldsContinuationLines_data()
{
    QTest::addColumn<bool>("merge");
    QTest::addColumn<QList<QStringList>>("rows");

    QTest::newRow("separate") << false
                              << QList<QStringList>{{"01/04/2024", "Card payment", "-20.00", ""},
                                                    {"", "SUPERMARKET LONDON", "", ""},
                                                    {"02/04/2024", "Fee", "-1.00", ""},
                                                    {"", "monthly", "", ""},
                                                    {"", "account", "", "PAGE 1"}};
    QTest::newRow("merged") << true
                            << QList<QStringList>{{"01/04/2024", "Card payment SUPERMARKET LONDON", "-20.00", ""},
                                                  {"02/04/2024", "Fee monthly account", "-1.00", "PAGE 1"}};
}

// --merge-rows is placed right after the command word, before --template.
void TestCli::mergeRowsFoldsContinuationLines()
{
    QFETCH(bool, merge);
    QFETCH(QList<QStringList>, rows);
    const QString pdf = write(QStringLiteral("continued.pdf"),
                              fixture::buildPdf({statementPage({{"01/04/2024", "Card payment", "-20.00"},
                                                                {"", "SUPERMARKET LONDON", ""},
                                                                {"02/04/2024", "Fee", "-1.00"},
                                                                {"", "monthly", ""},
                                                                {"", "account", ""}},
                                                               1)}));
    QStringList args = {"extract", "--template", m_template, pdf};
    if (merge)
        args.insert(1, QStringLiteral("--merge-rows"));
    const CliRun run = runCli(args);
    QVERIFY2(run.exitCode == 0, qPrintable(run.describe()));
    QStringList header;
    QList<QStringList> parsed;
    QString problem;
    QVERIFY2(parseOutputCsv(run.out, &header, &parsed, &problem), qPrintable(problem));
    QCOMPARE(parsed, rows);
}

void TestCli::rowToleranceDecidesClustering_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QList<QStringList>>("rows");

    // Two lines 12 units apart: the amount is printed a little below the rest.
    const QList<QStringList> oneRow = {{"03/04/2024", "Split line", "5.00", "PAGE 1"}};
    // The fixture prints the date and text at baseline 700 and the amount at 688. A tolerance of
    // 11.9 or less keeps them apart, 12.5 or more joins them, and the default behaves like a value
    // below 12.
    const QList<QStringList> twoRows = {{"03/04/2024", "Split line", "", ""}, {"", "", "5.00", "PAGE 1"}};
    QTest::newRow("default") << QStringList() << twoRows;
    QTest::newRow("10") << QStringList{"--row-tolerance", "10"} << twoRows;
    QTest::newRow("11.9") << QStringList{"--row-tolerance=11.9"} << twoRows;
    QTest::newRow("12.5") << QStringList{"--row-tolerance", "12.5"} << oneRow;
    QTest::newRow("15") << QStringList{"--row-tolerance", "15"} << oneRow;
}

void TestCli::rowToleranceDecidesClustering()
{
    QFETCH(QStringList, options);
    QFETCH(QList<QStringList>, rows);
    const QString pdf = write(QStringLiteral("split.pdf"),
                              fixture::buildPdf({statementPage({{"03/04/2024", "Split line", ""}, {"", "", "5.00"}},
                                                               1, {700, 688})}));
    const CliRun run = runCli(QStringList{"extract", "--template", m_template} + options + QStringList{pdf});
    QVERIFY2(run.exitCode == 0, qPrintable(run.describe()));
    QStringList header;
    QList<QStringList> parsed;
    QString problem;
    QVERIFY2(parseOutputCsv(run.out, &header, &parsed, &problem), qPrintable(problem));
    QCOMPARE(parsed, rows);
}

void TestCli::overlapDecidesStraddlingWord_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("taken");

    // "ABCDEFGH" at x = 110 is 55.6 units wide; the zone ends at 140, so
    // 54% of the word lies inside it.
    QTest::newRow("default 65%") << QStringList() << false;
    QTest::newRow("60%") << QStringList{"--overlap", "60"} << false;
    QTest::newRow("50%") << QStringList{"--overlap", "50"} << true;
}

void TestCli::overlapDecidesStraddlingWord()
{
    QFETCH(QStringList, options);
    QFETCH(bool, taken);
    fixture::FixturePage page;
    // "Inside" at x 50 lies wholly in the 40–140 zone; the second word straddles its right edge.
    // Both baselines, 700 and 660, fall inside the default vertical band.
    page.texts = {{50, 700, 10, QStringLiteral("Inside")}, {110, 660, 10, QStringLiteral("ABCDEFGH")}};
    const QString pdf = write(QStringLiteral("straddle.pdf"), fixture::buildPdf({page}));
    const QString zones = write(QStringLiteral("one-zone.json"), "[" + zoneJson(QStringLiteral("Code"), 40, 140) + "]");

    // --page-breaks none drops the PAGE NUMBER column, so the output can be compared byte for
    // byte: an unquoted header, then quoted data rows.
    const CliRun run = runCli(QStringList{"extract", "--template", zones, "--page-breaks", "none"} + options
                              + QStringList{pdf});
    QVERIFY2(run.exitCode == 0, qPrintable(run.describe()));
    const QByteArray expected = taken ? "Code\n\"Inside\"\n\"ABCDEFGH\"\n" : "Code\n\"Inside\"\n";
    QCOMPARE(run.out, expected);
}

void TestCli::pageWithoutTextWarnsOnce()
{
    fixture::FixturePage blank; // nothing on it: named once, as blank, and never read from its image
    const QString pdf = write(QStringLiteral("with-blank.pdf"),
                              fixture::buildPdf({statementPage(statementLines().at(0), 1), blank,
                                                 statementPage(statementLines().at(2), 3)}));
    const CliRun run = runCli({"extract", "--template", m_template, pdf});
    QVERIFY2(run.exitStatus == QProcess::NormalExit && run.exitCode == 0, qPrintable(run.describe()));

    // Standard error must hold exactly one non-empty line, and it must name page 2 and the word
    // blank.
    const QStringList messages = QString::fromUtf8(run.err).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().contains(QStringLiteral("page 2"), Qt::CaseInsensitive), qPrintable(messages.first()));
    QVERIFY2(messages.first().contains(QStringLiteral("blank")), qPrintable(messages.first()));

    QStringList header;
    QList<QStringList> rows;
    QString problem;
    QVERIFY2(parseOutputCsv(run.out, &header, &rows, &problem), qPrintable(problem));
    // Pages 1 and 3 keep their own page marks, so the last row reads PAGE 3, not PAGE 2.
    QList<QStringList> expected = expectedRows({1}, true) + expectedRows({3}, true);
    QCOMPARE(rows, expected);
}

// The password comes from --password, from --password=, or from TALLYFOLD_PDF_PASSWORD. When both
// are given, the option wins over the environment. runProgram clears the variable, so only these
// rows set it.
void TestCli::encryptedStatementOpensWithPassword_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("environment");

    QTest::newRow("user password") << QStringList{"--password", kUserPassword} << QStringList();
    QTest::newRow("owner password") << QStringList{"--password=" + kOwnerPassword} << QStringList();
    QTest::newRow("user password, four readers") << QStringList{"--password", kUserPassword, "--jobs", "4"}
                                                 << QStringList();
    QTest::newRow("owner password, Qt reader, two readers")
        << QStringList{"--password", kOwnerPassword, "--reader", "qt", "--jobs", "2"} << QStringList();
    QTest::newRow("from the environment") << QStringList() << QStringList{"TALLYFOLD_PDF_PASSWORD=" + kUserPassword};
    QTest::newRow("option over environment") << QStringList{"--password", kUserPassword}
                                             << QStringList{"TALLYFOLD_PDF_PASSWORD=wrong-one"};
}

void TestCli::encryptedStatementOpensWithPassword()
{
    QFETCH(QStringList, options);
    QFETCH(QStringList, environment);
    const CliRun run = runCli(QStringList{"extract", "--template", m_template} + options
                                  + QStringList{path(QStringLiteral("encrypted.pdf"))},
                              environment);
    QVERIFY2(run.exitStatus == QProcess::NormalExit && run.exitCode == 0, qPrintable(run.describe()));
    QStringList header;
    QList<QStringList> rows;
    QString problem;
    QVERIFY2(parseOutputCsv(run.out, &header, &rows, &problem), qPrintable(problem));
    QCOMPARE(rows, expectedRows({1, 2, 3}, true));
    // Neither password may appear in either stream, whichever one was used.
    for (const QString &secret : {kUserPassword, kOwnerPassword}) {
        QVERIFY(!run.out.contains(secret.toUtf8()));
        QVERIFY(!run.err.contains(secret.toUtf8()));
    }
}

// A row passes if the exit code is any of those listed and standard error contains the message,
// compared ignoring case. By the rows, code 1 means a usage error, 2 an input, template or page
// range that cannot be used, 3 a password problem, and 4 an output that cannot be written.
void TestCli::errors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QList<int>>("exitCodes"); // any of these
    QTest::addColumn<QString>("message");      // what stderr must say

    const QStringList extract = {"extract", "--template", "%zones.json%"};
    QTest::newRow("encrypted, no password") << extract + QStringList{"%encrypted.pdf%"} << QList<int>{3}
                                            << "needs a password";
    QTest::newRow("encrypted, wrong password")
        << extract + QStringList{"--password", "Tr0ub4dor&3", "%encrypted.pdf%"} << QList<int>{3} << "password is wrong";
    QTest::newRow("text, wrong password") << QStringList{"text", "%encrypted.pdf%", "--password", "Tr0ub4dor&3"}
                                          << QList<int>{3} << "password is wrong";
    QTest::newRow("missing input") << extract + QStringList{"%absent.pdf%"} << QList<int>{2} << "no such file";
    QTest::newRow("text file named .pdf") << extract + QStringList{"%text.pdf%"} << QList<int>{2} << "not a PDF";
    // A truncated PDF may still be read or may be refused, so both codes are allowed; the empty
    // message matches any error text.
    QTest::newRow("truncated PDF") << extract + QStringList{"%truncated.pdf%"} << QList<int>{0, 2} << "";
    QTest::newRow("template missing") << QStringList{"extract", "--template", "%absent.json%", "%statement.pdf%"}
                                      << QList<int>{2} << "no such file";
    QTest::newRow("template not JSON") << QStringList{"extract", "--template", "%notjson.json%", "%statement.pdf%"}
                                       << QList<int>{2} << "not valid JSON";
    QTest::newRow("template an object") << QStringList{"extract", "--template", "%object.json%", "%statement.pdf%"}
                                        << QList<int>{2} << "not a JSON array";
    QTest::newRow("template without usable zone")
        << QStringList{"extract", "--template", "%nozone.json%", "%statement.pdf%"} << QList<int>{2}
        << "no usable zone";
    QTest::newRow("template an empty array")
        << QStringList{"extract", "--template", "%empty-array.json%", "%statement.pdf%"} << QList<int>{2} << "empty";
    QTest::newRow("template with NaN") << QStringList{"extract", "--template", "%nan.json%", "%statement.pdf%"}
                                       << QList<int>{2} << "not valid JSON";
    QTest::newRow("template with Infinity")
        << QStringList{"extract", "--template", "%infinity.json%", "%statement.pdf%"} << QList<int>{2}
        << "not valid JSON";
    QTest::newRow("template nested 100000 deep")
        << QStringList{"extract", "--template", "%deep.json%", "%statement.pdf%"} << QList<int>{2} << "template";
    // A page beyond the document exits with 2, because it needs the document to judge, while a
    // reversed or unreadable range exits with 1 as a usage error.
    QTest::newRow("--pages 9 of 3") << extract + QStringList{"--pages", "9", "%statement.pdf%"} << QList<int>{2}
                                    << "outside the document";
    QTest::newRow("--pages 2-9 of 3") << extract + QStringList{"--pages", "2-9", "%statement.pdf%"} << QList<int>{2}
                                      << "outside the document";
    QTest::newRow("--pages 0") << extract + QStringList{"--pages", "0", "%statement.pdf%"} << QList<int>{2}
                               << "outside the document";
    QTest::newRow("--pages 3-1") << extract + QStringList{"--pages", "3-1", "%statement.pdf%"} << QList<int>{1}
                                 << "reversed";
    QTest::newRow("--pages x") << extract + QStringList{"--pages", "x", "%statement.pdf%"} << QList<int>{1}
                               << "pages";
    QTest::newRow("unknown option") << extract + QStringList{"--colour", "red", "%statement.pdf%"} << QList<int>{1}
                                    << "unknown option --colour";
    QTest::newRow("unknown command") << QStringList{"convert", "%statement.pdf%"} << QList<int>{1}
                                     << "unknown command";
    QTest::newRow("no template") << QStringList{"extract", "%statement.pdf%"} << QList<int>{1} << "--template";
    // Several inputs without --output are refused; xlsxWorkbooks shows that several inputs go into
    // one workbook file.
    QTest::newRow("two inputs") << extract + QStringList{"%statement.pdf%", "%statement.pdf%"} << QList<int>{1}
                                << "needs --output";
    QTest::newRow("option without value") << extract + QStringList{"%statement.pdf%", "--pages"} << QList<int>{1}
                                          << "needs a value";
    QTest::newRow("bad format") << extract + QStringList{"--format", "xls", "%statement.pdf%"} << QList<int>{1}
                                << "--format";
    QTest::newRow("row tolerance not a number")
        << extract + QStringList{"--row-tolerance", "wide", "%statement.pdf%"} << QList<int>{1} << "--row-tolerance";
    QTest::newRow("overlap above 100") << extract + QStringList{"--overlap", "101", "%statement.pdf%"}
                                       << QList<int>{1} << "--overlap";
    QTest::newRow("--jobs 0") << extract + QStringList{"--jobs", "0", "%statement.pdf%"} << QList<int>{1}
                              << "--jobs must be a whole number from 1 to 4";
    QTest::newRow("--jobs 2.5") << extract + QStringList{"--jobs", "2.5", "%statement.pdf%"} << QList<int>{1}
                                << "--jobs";
    QTest::newRow("--jobs 5") << extract + QStringList{"--jobs", "5", "%statement.pdf%"} << QList<int>{1} << "--jobs";
    QTest::newRow("--reader unknown") << extract + QStringList{"--reader", "poppler", "%statement.pdf%"}
                                      << QList<int>{1} << "--reader must be qt or core";
    QTest::newRow("output folder missing")
        << extract + QStringList{"--output", "%no-such-folder/out.csv%", "%statement.pdf%"} << QList<int>{4}
        << "cannot be written";
    QTest::newRow("text, page outside") << QStringList{"text", "%statement.pdf%", "--page", "4"} << QList<int>{2}
                                        << "outside the document";
    QTest::newRow("text, page range") << QStringList{"text", "%statement.pdf%", "--page", "1-2"} << QList<int>{1}
                                      << "one page";
}

void TestCli::errors()
{
    QFETCH(QStringList, args);
    QFETCH(QList<int>, exitCodes);
    QFETCH(QString, message);

    const CliRun run = runCli(expand(args));
    QVERIFY2(run.started, "tallyfold-cli did not start");
    QVERIFY2(run.exitStatus == QProcess::NormalExit, qPrintable(run.describe()));
    QVERIFY2(exitCodes.contains(run.exitCode), qPrintable(run.describe()));
    // Output and message are checked only for a failing run, which the truncated-PDF row may not
    // be. A failure must leave standard output empty and start its message with the program name.
    if (run.exitCode != 0) {
        QVERIFY2(run.out.isEmpty(), run.out.left(300).constData());
        const QString err = QString::fromUtf8(run.err);
        QVERIFY2(err.startsWith(QStringLiteral("tallyfold-cli: ")), qPrintable(err));
        QVERIFY2(err.contains(message, Qt::CaseInsensitive), qPrintable(err));
    }
    // A password given on the command line is never echoed.
    const qsizetype at = args.indexOf(QStringLiteral("--password"));
    // Each row that uses --password has a value after it, so at + 1 is the password given.
    if (at >= 0) {
        const QByteArray secret = args.at(at + 1).toUtf8();
        QVERIFY(!run.out.contains(secret));
        QVERIFY(!run.err.contains(secret));
    }
}

void TestCli::hostileTemplates_data()
{
    // Most odd zones sit at xPct 0.95 or more, right of every printed word (the amounts end at
    // 540/612, about 0.88), so they should pick up no text.
    QTest::addColumn<QByteArray>("zones"); // elements to put next to a valid Description zone

    QTest::newRow("1e308 everywhere")
        << QByteArray(R"({"name": "Huge", "xPct": 1e308, "yPct": 1e308, "wPct": 1e308, "hPct": 1e308})");
    QTest::newRow("edges beyond the page")
        << QByteArray(R"({"name": "Wide", "xPct": 0.95, "yPct": -1e308, "wPct": 1.7e308, "hPct": 1.7e308})");
    QTest::newRow("edges overflow to infinity")
        << QByteArray(R"({"name": "Inf", "xPct": 1.7e308, "yPct": -1.7e308, "wPct": 1.7e308, "hPct": -1.7e308})");
    QTest::newRow("-5 everywhere") << QByteArray(R"({"name": "Neg", "xPct": -5, "yPct": -5, "wPct": -5, "hPct": -5})");
    QTest::newRow("numbers as strings")
        << QByteArray(R"({"name": "Str", "xPct": "0.5", "yPct": "0.5", "wPct": "0.1", "hPct": "0.1"})");
    QTest::newRow("null and true")
        << QByteArray(R"({"name": "N", "xPct": null, "yPct": 0, "wPct": 1, "hPct": 1}, {"name": "T", "xPct": true, "yPct": 0, "wPct": 1, "hPct": 1})");
    QTest::newRow("empty and blank names")
        << QByteArray(R"({"name": "", "xPct": 0.95, "yPct": 0, "wPct": 0.04, "hPct": 1}, {"name": "   ", "xPct": 0.96, "yPct": 0, "wPct": 0.03, "hPct": 1})");
    QTest::newRow("names of other types")
        << QByteArray(R"({"name": null, "xPct": 0.95, "yPct": 0, "wPct": 0.01, "hPct": 1}, {"name": {"a": [1, {"b": null}]}, "xPct": 0.97, "yPct": 0, "wPct": 0.01, "hPct": 1}, {"name": 7, "xPct": 0.98, "yPct": 0, "wPct": 0.01, "hPct": 1})");
    QTest::newRow("negative width")
        << QByteArray(R"({"name": "Back", "xPct": 0.99, "yPct": 0.9, "wPct": -0.05, "hPct": -0.5})");
    QTest::newRow("huge colorIdx")
        << QByteArray(R"({"name": "C1", "xPct": 0.95, "yPct": 0, "wPct": 0.01, "hPct": 1, "colorIdx": 1e300}, {"name": "C2", "xPct": 0.97, "yPct": 0, "wPct": 0.01, "hPct": 1, "colorIdx": -9223372036854775808}, {"name": "C3", "xPct": 0.98, "yPct": 0, "wPct": 0.01, "hPct": 1, "colorIdx": 18446744073709551615})");
    QTest::newRow("nested extra keys")
        << QByteArray(R"({"name": "X", "xPct": 0.95, "yPct": 0, "wPct": 0.01, "hPct": 1, "isStrict": "yes", "id": "abc", "meta": {"a": {"b": {"c": [[[{"d": [1, 2, {"e": null}]}]]]}}}, "": 1})");
    QTest::newRow("strict zone with extreme bounds")
        << QByteArray(R"({"name": "S", "xPct": -1e308, "yPct": 0.99, "wPct": 1e308, "hPct": 0, "isStrict": true})");
    // 5000 zones, each 0.00001 wide, packed side by side from 0.95 up to 0.95 + 4999 × 0.00001 =
    // 0.99999, each with its own colorIdx.
    QByteArray many;
    for (int i = 0; i < 5000; ++i) {
        if (i > 0)
            many += ", ";
        many += QStringLiteral(R"({"name": "Z%1", "xPct": %2, "yPct": 0, "wPct": 0.00001, "hPct": 1, "colorIdx": %3})")
                    .arg(i)
                    .arg(0.95 + i * 0.00001, 0, 'g', 12)
                    .arg(i)
                    .toUtf8();
    }
    QTest::newRow("5000 zones") << many;
}

void TestCli::hostileTemplates()
{
    QFETCH(QByteArray, zones);
    // The odd zones come first, then a valid Description zone from 140 to 400, where the
    // descriptions are printed.
    const QString templatePath = write(QStringLiteral("hostile.json"),
                                       "[" + zones + ", " + zoneJson(QStringLiteral("Description"), 140, 400) + "]");
    const CliRun run = runCli({"extract", "--template", templatePath, "--format", "json", m_statement});
    QVERIFY2(run.started, "tallyfold-cli did not start");
    QVERIFY2(run.exitStatus == QProcess::NormalExit, qPrintable(run.describe()));
    QVERIFY2(run.exitCode == 0, qPrintable(run.describe()));

    // Whatever became of the odd zones, the valid one still reads its column.
    const OrderedJson parsed = OrderedJson::parse(run.out.toStdString(), nullptr, false);
    QVERIFY2(parsed.is_array(), run.out.left(300).constData());
    QStringList descriptions;
    // Rows without a Description key, such as those holding only other zones' text, are skipped.
    // The descriptions collected must equal every description on pages 1 to 3, in order.
    for (const OrderedJson &row : parsed) {
        if (row.contains("Description"))
            descriptions.append(QString::fromStdString(row["Description"].get<std::string>()));
    }
    QStringList expected;
    for (const QStringList &row : expectedRows({1, 2, 3}, false))
        expected.append(row.at(1));
    QCOMPARE(descriptions, expected);
}

void TestCli::textCommandListsWordsOfPage()
{
    // The text command writes one JSON object per line for each word on the requested page.
    const CliRun run = runCli({"text", m_statement, "--page", "2"});
    QVERIFY2(run.exitStatus == QProcess::NormalExit && run.exitCode == 0, qPrintable(run.describe()));
    QVERIFY(run.out.endsWith('\n'));

    QStringList words;
    for (const QByteArray &line : run.out.split('\n')) {
        if (line.isEmpty())
            continue;
        const OrderedJson item = OrderedJson::parse(line.toStdString(), nullptr, false);
        QVERIFY2(item.is_object(), line.constData());
        QStringList keys;
        for (auto it = item.begin(); it != item.end(); ++it)
            keys.append(QString::fromStdString(it.key()));
        // Keys must appear in exactly this order.
        QCOMPARE(keys, QStringList({"str", "x", "y", "w", "h", "rawY"}));
        for (const char *key : {"x", "y", "w", "h"}) {
            QVERIFY(item[key].is_number());
            const double v = item[key].get<double>();
            // Positions and sizes are fractions of the page, so they lie from 0 to 1, while rawY
            // is in page units, strictly between 0 and the 792-unit page height.
            QVERIFY2(v >= 0 && v <= 1, line.constData());
        }
        QVERIFY(item["rawY"].get<double>() > 0 && item["rawY"].get<double>() < 792);
        words.append(QString::fromStdString(item["str"].get<std::string>()));
    }

    // Exactly the words printed on page 2, in any order.
    const fixture::FixturePage page = statementPage(statementLines().at(1), 2);
    QStringList expected;
    for (const fixture::PlacedText &t : page.texts)
        expected += t.text.split(u' ', Qt::SkipEmptyParts);
    words.sort();
    expected.sort();
    QCOMPARE(words, expected);
}

// One workbook of several inputs: a sheet per readable input, named as the
// batch viewer names them; damaged and locked inputs named on standard error
// and left out; the exit code tells of the first failure. The files go to
// TALLYFOLD_EXPORT_OUT for the independent reader when it is set.
void TestCli::xlsxWorkbooks()
{
    // Without the variable, the workbooks go to a folder inside the temporary test directory.
    QString out = qEnvironmentVariable("TALLYFOLD_EXPORT_OUT");
    if (out.isEmpty())
        out = path(QStringLiteral("xlsx"));
    QVERIFY(QDir().mkpath(out));
    // The old workbook is removed so the existence check below proves this run wrote it.
    QFile::remove(out + QStringLiteral("/book.xlsx"));
    // A copy under a name with a space and brackets; the expected sheet name for it is Statement
    // March.
    const QString march = path(QStringLiteral("Statement [March].pdf"));
    QFile::remove(march);
    QVERIFY(QFile::copy(m_statement, march));

    // Inputs in order: good, truncated, encrypted without a password, the same good file again,
    // and the renamed copy. The second use of one file is expected as sheet statement (1).
    const CliRun several = runCli({"extract", "--template", m_template, "--output", out + "/book.xlsx", m_statement,
                                   path("truncated.pdf"), path("encrypted.pdf"), m_statement, march});
    QCOMPARE(several.exitCode, 2); // the truncated file came first
    const QString err = QString::fromUtf8(several.err);
    QVERIFY2(err.contains(QStringLiteral("truncated.pdf")) && err.contains(QStringLiteral("encrypted.pdf")),
             qPrintable(err));
    // The workbook is written despite the two failed inputs.
    QVERIFY(QFile::exists(out + QStringLiteral("/book.xlsx")));

    // --format xlsx with a single input also makes a workbook; with --page-breaks none its sheet
    // has no PAGE NUMBER column.
    const CliRun one = runCli({"extract", "--template", m_template, "--format", "xlsx", "--output",
                               out + "/one.xlsx", "--page-breaks", "none", m_statement});
    QVERIFY2(one.exitCode == 0, qPrintable(one.describe()));

    const CliRun mixed = runCli({"extract", "--template", m_template, "--format", "csv", m_statement, march});
    QCOMPARE(mixed.exitCode, 1); // several inputs make a workbook only

    // Describes one expected sheet: its name, then a header row and the rows of pages 1 to 3.
    auto sheet = [](const QString &name, bool pageColumn) {
        QStringList header{"Date", "Description", "Amount"};
        if (pageColumn)
            header.append(QStringLiteral("PAGE NUMBER"));
        QJsonArray rows{QJsonArray::fromStringList(header)};
        for (const QStringList &row : expectedRows({1, 2, 3}, pageColumn))
            rows.append(QJsonArray::fromStringList(row));
        return QJsonObject{{"name", name}, {"rows", rows}};
    };
    const QJsonArray cases{
        QJsonObject{{"file", "book.xlsx"},
                    {"kind", "xlsx"},
                    {"sheets", QJsonArray{sheet("statement", true), sheet("statement (1)", true),
                                          sheet("Statement March", true)}}},
        QJsonObject{{"file", "one.xlsx"}, {"kind", "xlsx"}, {"sheets", QJsonArray{sheet("statement", false)}}}};
    // Only exit codes and messages are checked here; the sheet contents are written to
    // expected.json for comparison, not read from the workbooks.
    QFile description(out + QStringLiteral("/expected.json"));
    QVERIFY(description.open(QIODevice::WriteOnly));
    description.write(QJsonDocument(cases).toJson());
}

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
