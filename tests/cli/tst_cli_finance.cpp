// tallyfold-cli's finance files (OFX, QIF, camt.053) and its workbook of
// values, run as the real executable and read back by the readers finance
// apps use.

#include "CliTestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

using namespace tf;
using namespace tf::clitest;

namespace {

// One table row as drawn on the page; an empty field is not drawn at all.
struct Line
{
    QString date;
    QString description;
    QString amount;
    QString balance;
};

// The amounts use a thousands dot, a decimal comma and a trailing minus for debits. The balances
// follow from them: 1.000,00 − 3,50 = 996,50, plus 2.500,00 = 3.496,50, minus 950,00 = 2.546,50.
// The dates carry no year, so the year must come from the period line or from --year.
QList<Line> marchLines()
{
    return {
        {"", "Opening balance", "", "1.000,00"},
        {"01.03.", "Coffee & cake", "3,50-", "996,50"},
        {"05.03.", "Salary ACME", "2.500,00", "3.496,50"},
        {"28.03.", "Rent March", "950,00-", "2.546,50"},
    };
}

// A statement page: its period above the table, the columns Date,
// Description, Amount and Balance.
QByteArray statementPdf(const QString &period, const QList<Line> &lines)
{
    // The page is built in two parts: the period line at 770 above the headers at 740, then the
    // rows below.
    fixture::FixturePage page;
    page.texts.append({40, 770, 10, period});
    page.texts.append({40, 740, 10, QStringLiteral("Date")});
    page.texts.append({120, 740, 10, QStringLiteral("Description")});
    page.texts.append({330, 740, 10, QStringLiteral("Amount")});
    page.texts.append({450, 740, 10, QStringLiteral("Balance")});
    // The baseline drops by kLineStep for every row, even when cells are empty, so each row keeps
    // its own vertical slot.
    double baseline = kFirstBaseline;
    for (const Line &line : lines) {
        for (const auto &[x, text] : {std::pair{40.0, line.date}, std::pair{120.0, line.description},
                                      std::pair{330.0, line.amount}, std::pair{450.0, line.balance}}) {
            // Empty cells are not drawn, which leaves the opening-balance row without a date or an
            // amount.
            if (!text.isEmpty())
                page.texts.append({x, baseline, 10, text});
        }
        baseline -= kLineStep;
    }
    return fixture::buildPdf({page});
}

// Drops the last character of the zone JSON and appends a role key and a closing brace, so the
// zone must end in '}'. For example, {...} becomes {..., "role": "date"}.
QByteArray withRole(QByteArray zone, const char *role)
{
    zone.chop(1);
    return zone + R"(, "role": ")" + role + "\"}";
}

// Zones named so that no title says what they hold: the roles do.
QByteArray rolesTemplate()
{
    // The zone spans 30–110, 110–300, 300–420 and 420–560 cover the drawn columns at x 40, 120,
    // 330 and 450.
    return "[" + withRole(zoneJson("Booked", 30, 110), "date") + ","
        + withRole(zoneJson("Text", 110, 300), "description") + ","
        + withRole(zoneJson("Sum", 300, 420), "amount") + "," + withRole(zoneJson("Running", 420, 560), "balance")
        + "]";
}

// Runs the Python reader for the given kind and parses its stdout as JSON. On a non-zero exit it
// logs both streams and returns an empty object, so the comparisons that follow fail.
QJsonObject readBack(const char *kind, const QString &path)
{
    const CliRun r = runProgram("/usr/bin/python3", {QStringLiteral(TALLYFOLD_BOOKS_READERS "/read_finance.py"), kind, path});
    if (r.exitCode != 0)
        qWarning().noquote() << r.out << r.err;
    return r.exitCode == 0 ? QJsonDocument::fromJson(r.out).object() : QJsonObject();
}

} // namespace

class TestCliFinance : public QObject
{
    Q_OBJECT
private slots:
    // Writes the roles template and the March statement, which the tests share.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_template = write("roles.json", rolesTemplate());
        m_march = write("march.pdf", statementPdf("Period 01.03.2024 - 31.03.2024", marchLines()));
    }

    // OFX output must take the account, the upper-cased currency and the period dates from the
    // options and the period line. The balance must be the last one printed.
    void ofxByRolesAndPeriod()
    {
        const QString output = m_dir.filePath("march.ofx");
        const CliRun run = runCli({"extract", "--template", m_template, "--format", "ofx", "--account", "12345",
                                   "--currency", "chf", "--output", output, m_march});
        QVERIFY2(run.exitStatus == QProcess::NormalExit && run.exitCode == 0, qPrintable(run.describe()));
        const QJsonArray accounts = readBack("ofx", output).value("accounts").toArray();
        QCOMPARE(accounts.size(), 1);
        const QJsonObject account = accounts.first().toObject();
        QCOMPARE(account.value("account").toString(), QString("12345"));
        QCOMPARE(account.value("currency").toString(), QString("CHF"));
        QCOMPARE(account.value("start").toString(), QString("2024-03-01"));
        QCOMPARE(account.value("end").toString(), QString("2024-03-31"));
        QCOMPARE(account.value("balance").toString(), QString("2546.50"));
        const QJsonArray ts = account.value("transactions").toArray();
        // Three transactions: the opening-balance row has no amount and is not a transaction.
        QCOMPARE(ts.size(), 3);
        QCOMPARE(ts.at(0).toObject().value("date").toString(), QString("2024-03-01"));
        QCOMPARE(ts.at(0).toObject().value("amount").toString(), QString("-3.50"));
        QCOMPARE(ts.at(0).toObject().value("memo").toString(), QString("Coffee & cake"));
        QCOMPARE(ts.at(1).toObject().value("amount").toString(), QString("2500.00"));
        QCOMPARE(ts.at(2).toObject().value("date").toString(), QString("2024-03-28"));

        // The same statement again gives the same ids.
        const QString again = m_dir.filePath("again.ofx");
        // The second run leaves out --currency, yet the transaction ids must match the first
        // run's.
        QCOMPARE(runCli({"extract", "--template", m_template, "--format", "ofx", "--account", "12345",
                         "--output", again, m_march}).exitCode, 0);
        const QJsonArray againTs = readBack("ofx", again).value("accounts").toArray().first().toObject().value("transactions").toArray();
        for (int i = 0; i < 3; ++i)
            QCOMPARE(againTs.at(i).toObject().value("id").toString(), ts.at(i).toObject().value("id").toString());
    }

    // A misread amount must be named and its row left out, while the other rows are still written.
    void unreadableRowsAreNamed()
    {
        QList<Line> lines = marchLines();
        // The amount uses the letter O instead of zeros, so it cannot be parsed.
        lines[2].amount = "2.5OO,00";
        const QString pdf = write("misread.pdf", statementPdf("Period 01.03.2024 - 31.03.2024", lines));
        const QString output = m_dir.filePath("misread.qif");
        const CliRun run = runCli({"extract", "--template", m_template, "--format", "qif", "--output", output, pdf});
        // Code 8 is the code these tests expect when rows are left out. The message counts the
        // opening balance as row 1, so salary is row 3.
        QVERIFY2(run.exitCode == 8, qPrintable(run.describe()));
        const QString err = QString::fromUtf8(run.err);
        QVERIFY2(err.contains("row 3: amount '2.5OO,00' in column Sum (not an amount); left out"), qPrintable(err));
        QFile file(output);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray qif = file.readAll();
        // Two QIF records, for the coffee and the rent, each ending in "^".
        QCOMPARE(qif.count("^\n"), 2);
        QVERIFY(qif.contains("D01.03.2024\nT-3.50\n"));
        QVERIFY(!qif.contains("2500"));
    }

    void ambiguousDatesNeedAFormat()
    {
        // Both days are 12 or less, so each date fits both DD/MM and MM/DD.
        const QList<Line> lines = {{"03/04/2024", "A", "1.00", ""}, {"05/04/2024", "B", "2.00", ""}};
        const QString pdf = write("slashes.pdf", statementPdf("Statement", lines));
        const QString output = m_dir.filePath("slashes.xml");
        const CliRun run = runCli({"extract", "--template", m_template, "--format", "camt053", "--output", output, pdf});
        // Without a date format the program exits 2, lists the candidate formats and writes no
        // file.
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains("DD/MM/YYYY, MM/DD/YYYY") && run.err.contains("--date-format"), run.err.constData());
        QVERIFY(!QFile::exists(output));

        const CliRun chosen = runCli({"extract", "--template", m_template, "--format", "camt053", "--date-format",
                                      "MM/DD/YYYY", "--account", "DE44500105175407324931", "--output", output, pdf});
        QVERIFY2(chosen.exitCode == 0, qPrintable(chosen.describe()));
        const QJsonObject read = readBack("camt", output);
        QVERIFY(read.value("problems").toArray().isEmpty());
        const QJsonArray entries = read.value("statements").toArray().first().toObject().value("entries").toArray();
        QCOMPARE(entries.size(), 2);
        // With MM/DD/YYYY, "03/04/2024" is read as 4 March.
        QCOMPARE(entries.at(0).toObject().value("booked").toString(), QString("2024-03-04"));
        QCOMPARE(entries.at(1).toObject().value("amount").toString(), QString("2.00"));
    }

    void yearlessDatesTakeTheYearGiven()
    {
        const QString pdf = write("noperiod.pdf", statementPdf("Statement", marchLines()));
        const QString output = m_dir.filePath("noperiod.ofx");
        // The period line has no year and neither do the row dates, so nothing is written and the
        // exit code is 8.
        const CliRun none = runCli({"extract", "--template", m_template, "--format", "ofx", "--output", output, pdf});
        QCOMPARE(none.exitCode, 8);
        QVERIFY2(none.err.contains("no year"), none.err.constData());
        QVERIFY2(none.err.contains("nothing was written"), none.err.constData());
        QVERIFY(!QFile::exists(output));
        const CliRun given = runCli({"extract", "--template", m_template, "--format", "ofx", "--year", "2023",
                                     "--output", output, pdf});
        QVERIFY2(given.exitCode == 0, qPrintable(given.describe()));
        const QJsonArray ts = readBack("ofx", output).value("accounts").toArray().first().toObject().value("transactions").toArray();
        // With --year 2023, "28.03." is read as 28 March 2023.
        QCOMPARE(ts.at(2).toObject().value("date").toString(), QString("2023-03-28"));
    }

    // One statement per input; the second does not open where the first closed.
    void severalStatementsAndTheirChain()
    {
        // April opens at 2.600,00, 53.50 above March's closing balance.
        QList<Line> april = {{"", "Opening balance", "", "2.600,00"}, {"02.04.", "Books", "10,00-", "2.590,00"}};
        const QString second = write("april.pdf", statementPdf("Period 01.04.2024 - 30.04.2024", april));
        const QString output = m_dir.filePath("two.ofx");
        const CliRun run = runCli({"extract", "--template", m_template, "--format", "ofx", "--account-type",
                                   "creditcard", "--output", output, m_march, second});
        QVERIFY2(run.exitCode == 0, qPrintable(run.describe()));
        // The gap is only a warning: the exit code stays 0, and each input becomes its own
        // account.
        QVERIFY2(run.err.contains("april.pdf opens at 2600.00, but march.pdf closed at 2546.50"), run.err.constData());
        const QJsonArray accounts = readBack("ofx", output).value("accounts").toArray();
        QCOMPARE(accounts.size(), 2);
        // --account-type applies to the second account as well.
        QCOMPARE(accounts.at(1).toObject().value("type").toString(), QString("creditcard"));
        QCOMPARE(accounts.at(1).toObject().value("start").toString(), QString("2024-04-01"));
    }

    // Each row is an invalid value, or a combination of options that does not fit, together with
    // the text the error must contain. A two-digit year is refused, and so is --xlsx-values with
    // CSV.
    void wrongOptions_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("message");
        QTest::newRow("account type") << QStringList{"--format", "ofx", "--account-type", "loan"} << "--account-type";
        QTest::newRow("currency") << QStringList{"--format", "ofx", "--currency", "euro"} << "--currency";
        QTest::newRow("year") << QStringList{"--format", "qif", "--year", "24"} << "--year";
        QTest::newRow("date format") << QStringList{"--format", "qif", "--date-format", "QQ"} << "--date-format";
        QTest::newRow("values without workbook") << QStringList{"--format", "csv", "--xlsx-values"} << "--xlsx-values";
        QTest::newRow("unknown format") << QStringList{"--format", "qfx"} << "ofx, qif or camt053";
    }
    // Every bad option is refused with code 1 before any output is written.
    void wrongOptions()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, message);
        const CliRun run = runCli(QStringList{"extract", "--template", m_template} + options + QStringList{m_march});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(QString::fromUtf8(run.err).contains(message), run.err.constData());
    }

    // With --xlsx-values, the workbook stores dates as dates and amounts and balances as numbers.
    void workbookOfValues()
    {
        const QString output = m_dir.filePath("values.xlsx");
        const CliRun run = runCli({"extract", "--template", m_template, "--xlsx-values", "--output", output, m_march});
        QVERIFY2(run.exitCode == 0, qPrintable(run.describe()));
        const QJsonArray rows = readBack("xlsx", output).value("sheets").toArray().first().toObject().value("rows").toArray();
        // Five rows: the header plus the four lines; row 1 is the opening balance and row 2 the
        // coffee.
        QCOMPARE(rows.size(), 5);
        const QJsonArray coffee = rows.at(2).toArray();
        QCOMPARE(coffee.at(0).toObject().value("type").toString(), QString("datetime"));
        QCOMPARE(coffee.at(0).toObject().value("value").toString(), QString("2024-03-01"));
        QCOMPARE(coffee.at(0).toObject().value("format").toString(), QString("dd.mm.yyyy"));
        QCOMPARE(coffee.at(1).toObject().value("type").toString(), QString("str"));
        QCOMPARE(coffee.at(2).toObject().value("type").toString(), QString("float"));
        // "3,50-" becomes -3.5 and "996,50" becomes 996.5.
        QCOMPARE(coffee.at(2).toObject().value("value").toDouble(), -3.5);
        QCOMPARE(coffee.at(3).toObject().value("value").toDouble(), 996.5);
        // A row without a date keeps its empty cell; the opening balance is a number.
        const QJsonArray opening = rows.at(1).toArray();
        QCOMPARE(opening.at(3).toObject().value("value").toDouble(), 1000.0);

        // Without the option every cell stays text.
        const QString text = m_dir.filePath("text.xlsx");
        QCOMPARE(runCli({"extract", "--template", m_template, "--output", text, m_march}).exitCode, 0);
        const QJsonArray textRows = readBack("xlsx", text).value("sheets").toArray().first().toObject().value("rows").toArray();
        // The amount cell keeps its printed form, trailing minus and all.
        QCOMPARE(textRows.at(2).toArray().at(2).toObject().value("value").toString(), QString("3,50-"));
    }

private:
    // Writes the fixture into this test's temporary directory through writeFixture and returns its
    // path.
    QString write(const QString &name, const QByteArray &bytes) const { return writeFixture(m_dir.path(), name, bytes); }
    QTemporaryDir m_dir;
    QString m_template;
    QString m_march;
};

// Runs the tests with a QCoreApplication; the moc include is needed for the Q_OBJECT class defined
// in this file.
QTEST_GUILESS_MAIN(TestCliFinance)
#include "tst_cli_finance.moc"
