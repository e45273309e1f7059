// tallyfold-cli on hostile input, run as the real executable: amounts beyond
// exact cents, balance checks that compare nothing or name no zone, opening
// balances that are no amount, characters XML forbids, cells longer than a
// spreadsheet cell, templates with clashing, huge or many zone names and
// template files far too large. Each input is made here as a small file; the
// exit code and the message are checked, and the largest memory any run
// needed is held under a bound.

#include "CliTestSupport.h"
#include "WorkbookReadBack.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

using namespace tf;
using namespace tf::clitest;

namespace {

// The most memory (resident, MB) one run of the program may take on these
// inputs; before the limits, 1 MB zone names took 1.4 GB.
constexpr long kMemoryBoundMb = 700;

// The largest resident size of any child this test has waited for, in MB;
// -1 where the system does not tell.
long largestChildMb()
{
#ifdef Q_OS_UNIX
    rusage usage{};
    if (getrusage(RUSAGE_CHILDREN, &usage) == 0)
        return usage.ru_maxrss / 1024;
#endif
    return -1;
}

QList<BalanceLine> cleanLines()
{
    return {
        {"Opening balance", "", "1,000.00"},
        {"Coffee", "-3.50", "996.50"},
        {"Salary", "2,500.00", "3,496.50"},
    };
}

QByteArray zoneRecord(const QByteArray &name, double x0, double x1)
{
    // The zones of balanceTemplate(), with any name.
    return R"({"name": ")" + name + R"(", "xPct": )" + QByteArray::number(x0 / 612, 'g', 17)
        + R"(, "yPct": 0.09722222222222222, "wPct": )" + QByteArray::number((x1 - x0) / 612, 'g', 17)
        + R"(, "hPct": 0.8017676767676768})";
}

QByteArray templateOf(const QList<QByteArray> &records)
{
    QByteArray text = "[";
    for (const QByteArray &record : records)
        text += (text.size() > 1 ? "," : "") + record;
    return text + "]";
}

} // namespace

class TestCliHostile : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void hostileInputs_data();
    void hostileInputs();
    void workbookIsValidXml();
    void overlongCellInAWorkbookOfSeveralInputs();

private:
    QString write(const QString &name, const QByteArray &bytes) const { return writeFixture(m_dir.path(), name, bytes); }
    QTemporaryDir m_dir;
};

void TestCliHostile::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestCliHostile::hostileInputs_data()
{
    QTest::addColumn<QList<BalanceLine>>("lines");
    QTest::addColumn<QByteArray>("zones"); // the template's text
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("messages");

    const QByteArray zones = balanceTemplate();
    const QStringList check = {"--check-balance", "Amount,Amount,Balance"};

    // 5: amounts beyond exact cents are unreadable, never a chain that holds.
    QTest::newRow("20-digit balances")
        << QList<BalanceLine>{{"Opening balance", "", "12345678901234567890.00"},
                              {"Coffee", "-3.50", "12345678901234567886.50"}}
        << zones << check << 5
        << QStringList{"row 1 holds 12345678901234567890.00, beyond the amounts read to the exact cent "
                       "(at most 9999999999999.99)"};
    QTest::newRow("running total past the exact cents")
        << QList<BalanceLine>{{"Opening balance", "", "9,000,000,000,000.00"},
                              {"Deposit", "9,000,000,000,000.00", ""},
                              {"Deposit", "9,000,000,000,000.00", "27,000,000,000,000.00"}}
        << zones << check << 5 << QStringList{"at row 2 the running balance passes the largest amount"};

    // 6: a verdict only when a balance was compared; zones must exist.
    QTest::newRow("a single printed balance")
        << QList<BalanceLine>{{"Opening balance", "", "1,000.00"}, {"Coffee", "-3.50", ""}} << zones << check << 5
        << QStringList{"only row 1 prints a balance in zone Balance; with nothing to compare it with, nothing was proved"};
    QTest::newRow("PAGE NUMBER is no zone")
        << cleanLines() << zones << QStringList{"--check-balance", "Amount,Amount,PAGE NUMBER"} << 1
        << QStringList{"--check-balance: the template has no zone named PAGE NUMBER (its zones: Description, Amount, Balance)"};
    QTest::newRow("a zone the template lacks")
        << cleanLines() << zones << QStringList{"--check-balance", "Debit,Credit,Balance"} << 1
        << QStringList{"no zone named Debit (its zones: Description, Amount, Balance)"};

    // 7: only a well-formed amount, read as the balance column reads it.
    for (const QString &bad : {QStringLiteral("1e3"), QStringLiteral("12abc34"), QStringLiteral("0x10"),
                               QStringLiteral("1e400"), QStringLiteral("\u0661\u0660\u0660")}) {
        QTest::addRow("opening balance %s", qPrintable(bad))
            << cleanLines() << zones << (check + QStringList{"--opening-balance", bad}) << 1
            << QStringList{"--opening-balance takes one amount such as 1234.56, -12.50 or 100.00 DR, not " + bad};
    }
    QTest::newRow("opening balance beyond exact cents")
        << cleanLines() << zones << (check + QStringList{"--opening-balance", "99999999999999999.00"}) << 1
        << QStringList{"beyond the amounts read to the exact cent"};
    QTest::newRow("opening balance 100.00 DR is overdrawn")
        << QList<BalanceLine>{{"Coffee", "-3.50", "103.50 DR"}, {"Refund", "3.50", "100.00 DR"}} << zones
        << (check + QStringList{"--opening-balance", "100.00 DR"}) << 0
        << QStringList{"the chain holds", "opening -100.00, closing -100.00"};

    // 9: names made distinct, with a warning.
    QTest::newRow("three Amount zones")
        << cleanLines()
        << templateOf({zoneRecord("Description", 30, 300), zoneRecord("Amount", 300, 420), zoneRecord("Amount", 420, 490),
                       zoneRecord("Amount", 490, 560)})
        << QStringList{} << 0
        << QStringList{"element 3: the name Amount is taken by an earlier zone; it is now Amount (2)",
                       "element 4: the name Amount is taken by an earlier zone; it is now Amount (3)",
                       "Description,Amount,Amount (2),Amount (3),PAGE NUMBER\n"};
    QTest::newRow("a zone named PAGE NUMBER")
        << cleanLines()
        << templateOf({zoneRecord("Description", 30, 300), zoneRecord("PAGE NUMBER", 420, 560)}) << QStringList{} << 0
        << QStringList{"element 2: the name PAGE NUMBER is the page-break column's; it is now PAGE NUMBER (2)",
                       "Description,PAGE NUMBER (2),PAGE NUMBER\n", "\"Opening balance\",\"1,000.00\",\"\""};

    // 12: refused at once, by size.
    QTest::newRow("5 MB of junk") << cleanLines() << QByteArray(5 * 1024 * 1024, 'x') << QStringList{} << 2
                                  << QStringList{"the file holds more than 4194304 bytes (4 MB), the most a template may hold"};
    // As many zones as fit in the size limit: every look-up on them is hashed.
    QList<QByteArray> records;
    for (int i = 0; i < 25000; ++i)
        records.append(zoneRecord("Z" + QByteArray::number(i), 30 + (i % 500), 300 + (i % 250)));
    QTest::newRow("25,000 zones") << cleanLines() << templateOf(records) << QStringList{} << 0
                                  << QStringList{"Z0", "Z24999"};

    // 13: names of a megabyte are cut.
    const QByteArray megabyte(1024 * 1024, 'N');
    QTest::newRow("zone names of 1 MB")
        << cleanLines()
        << templateOf({zoneRecord("D" + megabyte, 30, 300), zoneRecord("A" + megabyte, 300, 420),
                       zoneRecord("B" + megabyte, 420, 560)})
        << QStringList{"--format", "json"} << 0
        << QStringList{"element 1: a name of 1048577 characters was cut to 256",
                       "element 3: a name of 1048577 characters was cut to 256",
                       "\"B" + QString(255, u'N') + "\": \"3,496.50\""};
}

void TestCliHostile::hostileInputs()
{
    QFETCH(QList<BalanceLine>, lines);
    QFETCH(QByteArray, zones);
    QFETCH(QStringList, options);
    QFETCH(int, exitCode);
    QFETCH(QStringList, messages);
    const QString pdf = write(QStringLiteral("statement.pdf"), balanceStatement(lines));
    const QString zonesFile = write(QStringLiteral("zones.json"), zones);
    const CliRun run = runCli(QStringList{"extract", "--template", zonesFile} + options + QStringList{pdf});
    QVERIFY2(run.exitStatus == QProcess::NormalExit && run.exitCode == exitCode, qPrintable(run.describe()));
    const QString said = QString::fromUtf8(run.err) + QString::fromUtf8(run.out);
    for (const QString &message : messages)
        QVERIFY2(said.contains(message), qPrintable(run.describe().left(4000)));
    QVERIFY2(run.err.size() < 20000, "messages quote hostile input at length");
    if (exitCode == 1 || exitCode == 2)
        QVERIFY(run.out.isEmpty());

    const long largest = largestChildMb();
    if (largest >= 0)
        QVERIFY2(largest < kMemoryBoundMb, qPrintable(QStringLiteral("a run took %1 MB").arg(largest)));
}

// 8: U+FFFE in a zone name and U+FFFF in an input's file name: the workbook
// is still one a spreadsheet reads.
void TestCliHostile::workbookIsValidXml()
{
    if (!fixture::workbookReaderAvailable())
        QSKIP("python3-openpyxl is not installed");
    const QString pdf = write(QStringLiteral("March") + QChar(0xffff) + QStringLiteral(".pdf"),
                              balanceStatement(cleanLines()));
    const QString zones = write(QStringLiteral("odd-zones.json"),
                                templateOf({zoneRecord("Description", 30, 300),
                                            zoneRecord(QStringLiteral("Amount\uFFFE").toUtf8(), 300, 420)}));
    const QString book = m_dir.filePath(QStringLiteral("odd.xlsx"));
    const CliRun run = runCli({"extract", "--template", zones, "--output", book, pdf});
    QVERIFY2(run.exitCode == 0, qPrintable(run.describe()));

    QString problem;
    const QJsonArray sheets = fixture::readWorkbookBack(book, &problem);
    QVERIFY2(sheets.size() == 1, qPrintable(problem));
    QCOMPARE(sheets.first().toObject().value("name").toString(), QStringLiteral("March"));
    QCOMPARE(sheets.first().toObject().value("rows").toArray().first().toArray(),
             (QJsonArray{QStringLiteral("Description"), QStringLiteral("Amount\uFFFD"), QStringLiteral("PAGE NUMBER")}));
}

// 10: one cell of 40,999 characters: cut with a warning that names it, and
// every input still written.
void TestCliHostile::overlongCellInAWorkbookOfSeveralInputs()
{
    fixture::FixturePage page;
    // A thousand lines in the Description zone; with a row tolerance this
    // large they are one row, so their text is one cell.
    for (int i = 0; i < 1000; ++i)
        page.texts.append({40, kFirstBaseline - i * 0.6, 10, QString(40, QChar(u'a' + i % 26))});
    const QString longPdf = write(QStringLiteral("long.pdf"), fixture::buildPdf({page}));
    const QString normalPdf = write(QStringLiteral("normal.pdf"), balanceStatement(cleanLines()));
    const QString zones = write(QStringLiteral("zones.json"), balanceTemplate());
    const QString book = m_dir.filePath(QStringLiteral("long.xlsx"));
    const CliRun run = runCli({"extract", "--template", zones, "--row-tolerance", "1000000", "--output", book,
                               longPdf, normalPdf});
    QVERIFY2(run.exitCode == 0, qPrintable(run.describe()));
    // Poppler may join a few of the crowded lines; the cell is far over the limit either way.
    static const QRegularExpression warning(
        QStringLiteral("warning: sheet \"long\", row 2, column 1 \\(Description\\): a cell of (\\d+) characters was "
                       "cut to 32767, the most a spreadsheet cell holds"));
    const QRegularExpressionMatch said = warning.match(QString::fromUtf8(run.err));
    QVERIFY2(said.hasMatch() && said.captured(1).toInt() > 40000, qPrintable(run.describe()));
    if (!fixture::workbookReaderAvailable())
        QSKIP("python3-openpyxl is not installed");
    QString problem;
    const QJsonArray sheets = fixture::readWorkbookBack(book, &problem);
    QVERIFY2(sheets.size() == 2, qPrintable(problem));
    const QJsonArray longRows = sheets.at(0).toObject().value("rows").toArray();
    QCOMPARE(longRows.at(1).toArray().at(0).toString().size(), 32767);
    QCOMPARE(sheets.at(1).toObject().value("name").toString(), QStringLiteral("normal"));
    // The heading and the one row the row tolerance makes of the page.
    const QJsonArray normalRows = sheets.at(1).toObject().value("rows").toArray();
    QCOMPARE(normalRows.size(), 2);
    QVERIFY(normalRows.at(1).toArray().at(2).toString().contains(QStringLiteral("3,496.50")));
}

QTEST_GUILESS_MAIN(TestCliHostile)
#include "tst_cli_hostile.moc"
