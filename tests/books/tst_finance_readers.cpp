/*
 * Writes statements to OFX, QIF and camt.053 files with the books library, then runs outside
 * readers on them and checks what those readers report back. The readers are a Python helper, a
 * Perl helper and ofxdump. Every test builds on the same March statement, and small helpers supply
 * settings, write bytes into a temporary directory and run a process while capturing its exit code
 * and output. readBack parses the Python helper's stdout as JSON and returns an empty object on
 * failure, so the comparisons that follow fail instead of crashing. Transaction ids are compared
 * with transactionIds to show that they come from the transaction's content, not from the file or
 * the run.
 */
#include "books/FinanceFiles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace tf;

namespace {

// Builds a Transaction in one call. Balance and reference default to empty, so rows that pass
// neither leave them unset.
Transaction tx(int row, QDate date, qint64 cents, const QString &description, std::optional<qint64> balance = {},
               const QString &reference = {})
{
    Transaction t;
    t.row = row;
    t.date = date;
    t.cents = cents;
    t.description = description;
    t.balanceCents = balance;
    t.reference = reference;
    return t;
}

// A March statement with what trips writers up: markup characters, accents,
// two identical card payments on one day, a value date, a reference.
Statement march()
{
    Statement s;
    s.from = QDate(2024, 3, 1);
    s.to = QDate(2024, 3, 31);
    // Cents throughout: opening 100000 is 1000.00. The running balances below add up to the
    // closing figure: 100000 + 250000 = 350000, then - 1250 = 348750, - 1250 = 347500, - 450 =
    // 347050, which is 3470.50.
    s.openingCents = 100000;
    s.closingCents = 347050;
    s.transactions = {
        tx(0, QDate(2024, 3, 1), 250000, QString("Gehalt M\u00fcller & S\u00f6hne <GmbH>"), 350000, "REF-1"),
        tx(1, QDate(2024, 3, 4), -1250, "Bakery", 348750),
        tx(2, QDate(2024, 3, 4), -1250, "Bakery", 347500),
        tx(3, QDate(2024, 3, 30), -450, QString("Fee"), 347050),
    };
    // Only row 1 gets a value date, so the camt test expects 2024-03-05 there and expects row 2's
    // value date to read as its booking date.
    s.transactions[1].valueDate = QDate(2024, 3, 5);
    return s;
}

// Defaults to a checking account in EUR, so tests change only the fields they exercise.
StatementSettings settings(AccountType type = AccountType::Checking)
{
    StatementSettings s;
    s.account = "DE44500105175407324931";
    s.accountType = type;
    s.currency = "EUR";
    return s;
}

// exitCode stays -1 when the process cannot start or does not exit normally, so callers that check
// for 0 see a failure.
struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Readers must be there: the install script provides them, so a missing one fails.
Run run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    Run r;
    // If the process has not started within 20 s, err carries the reason and exitCode stays -1.
    if (!process.waitForStarted(20000)) {
        r.err = (program + " cannot be started: " + process.errorString()).toUtf8();
        return r;
    }
    process.waitForFinished(60000);
    // A crashed process counts as -1 whatever exit code it reports, so a crash cannot pass as
    // success.
    r.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    r.out = process.readAllStandardOutput();
    r.err = process.readAllStandardError();
    return r;
}

QString readers(const char *file)
{
    // TALLYFOLD_BOOKS_READERS is a string-literal macro naming the readers directory, joined to
    // the file name with a slash.
    return QStringLiteral(TALLYFOLD_BOOKS_READERS "/") + QLatin1String(file);
}

QJsonObject readBack(const char *kind, const QString &path)
{
    const Run r = run("/usr/bin/python3", {readers("read_finance.py"), kind, path});
    // Output and errors are logged before the empty object is returned, so a failing comparison
    // later still shows why the reader failed.
    if (r.exitCode != 0)
        qWarning().noquote() << r.out << r.err;
    return r.exitCode == 0 ? QJsonDocument::fromJson(r.out).object() : QJsonObject();
}

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    // Returns an empty path if the file cannot be opened or the write is short, and the reader
    // then gets an empty path.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

} // namespace

class TestFinanceReaders : public QObject
{
    Q_OBJECT

private slots:
    void ofxReadByOfxparse()
    {
        QTemporaryDir dir;
        const QString path = writeFile(dir, "march.ofx", ofxDocument({march()}, settings()));
        const QJsonObject read = readBack("ofx", path);
        const QJsonArray accounts = read.value("accounts").toArray();
        QCOMPARE(accounts.size(), 1);
        const QJsonObject account = accounts.first().toObject();
        QCOMPARE(account.value("account").toString(), QString("DE44500105175407324931"));
        // A checking account is expected to read back with the type "bank".
        QCOMPARE(account.value("type").toString(), QString("bank"));
        QCOMPARE(account.value("currency").toString(), QString("EUR"));
        QCOMPARE(account.value("start").toString(), QString("2024-03-01"));
        QCOMPARE(account.value("end").toString(), QString("2024-03-31"));
        // The balance read back is the closing figure, 347050 cents as 3470.50.
        QCOMPARE(account.value("balance").toString(), QString("3470.50"));
        const QJsonArray ts = account.value("transactions").toArray();
        QCOMPARE(ts.size(), 4);
        // Ids are computed the same way the writer computes them, so each id read back can be
        // matched position by position.
        const QStringList ids = transactionIds(settings().account, march().transactions);
        const QStringList amounts{"2500.00", "-12.50", "-12.50", "-4.50"};
        const QStringList dates{"2024-03-01", "2024-03-04", "2024-03-04", "2024-03-30"};
        for (int i = 0; i < 4; ++i) {
            const QJsonObject t = ts.at(i).toObject();
            QCOMPARE(t.value("id").toString(), ids.at(i));
            QCOMPARE(t.value("amount").toString(), amounts.at(i));
            QCOMPARE(t.value("date").toString(), dates.at(i));
            QCOMPARE(t.value("type").toString(), QString(i == 0 ? "credit" : "debit"));
        }
        // Names are cut to the 32 characters OFX 1.0.2 allows; the memo keeps it all.
        QCOMPARE(ts.at(0).toObject().value("memo").toString(), QString("Gehalt M\u00fcller & S\u00f6hne <GmbH>"));
        // trimmed() drops a blank left at the cut if character 32 falls right after a space.
        QCOMPARE(ts.at(0).toObject().value("payee").toString(), QString("Gehalt M\u00fcller & S\u00f6hne <GmbH>").left(32).trimmed());
        QCOMPARE(ts.at(1).toObject().value("payee").toString(), QString("Bakery"));
        // The two identical bakery payments must still get different ids.
        QVERIFY(ids.at(1) != ids.at(2));
    }

    void ofxReadByLibofx()
    {
        QTemporaryDir dir;
        const QString path = writeFile(dir, "march.ofx", ofxDocument({march()}, settings()));
        const Run r = run("ofxdump", {path});
        QVERIFY2(r.exitCode == 0, r.err.constData());
        const QString out = QString::fromUtf8(r.out);
        // stderr is also searched for ERROR, so a zero exit alone does not pass.
        QVERIFY2(!r.err.contains("ERROR"), r.err.constData());
        for (const QString &id : transactionIds(settings().account, march().transactions))
            QVERIFY2(out.contains("Financial institution's ID for this transaction: " + id), qPrintable(out));
        // Both identical payments must appear, not be merged into one.
        QCOMPARE(out.count("Total money amount: -12.50"), 2);
        QVERIFY(out.contains("Total money amount: 2500.00"));
        QVERIFY2(out.contains("Account #: DE44500105175407324931"), qPrintable(out));
        QVERIFY(out.contains("Account type: CHECKING"));
        // ofxdump prints dates with weekday names. 2024-03-01 is a Friday and 2024-03-31 is a
        // Sunday.
        QVERIFY(out.contains("Start date of this statement: Fri Mar  1"));
        QVERIFY(out.contains("End date of this statement: Sun Mar 31"));
        QVERIFY(out.contains("Currency: EUR"));
        QVERIFY(out.contains("Ledger balance: 3470.50"));
        // The replace turns the escaped "&amp;" back into "&", so the searched text is the plain
        // name and the escaped markup must come out decoded.
        QVERIFY(out.contains(QString("M\u00fcller &amp; S\u00f6hne").replace("&amp;", "&")));
    }

    void cardStatementAndSeveralStatements()
    {
        // April is March shifted by one month, so the row dated 2024-03-30 becomes 2024-04-30,
        // which is checked below.
        Statement april = march();
        april.from = QDate(2024, 4, 1);
        april.to = QDate(2024, 4, 30);
        for (Transaction &t : april.transactions)
            t.date = t.date.addMonths(1);
        QTemporaryDir dir;
        StatementSettings card = settings(AccountType::CreditCard);
        card.account = "FR7630006000011234567890189"; // longer than OFX 1.0.2's 22 characters
        const QString path = writeFile(dir, "card.ofx", ofxDocument({march(), april}, card));
        const QJsonArray accounts = readBack("ofx", path).value("accounts").toArray();
        QCOMPARE(accounts.size(), 2);
        // The long account number is expected back in full, not cut to 22 characters.
        QCOMPARE(accounts.at(0).toObject().value("account").toString(), card.account);
        QCOMPARE(accounts.at(0).toObject().value("type").toString(), QString("creditcard"));
        QCOMPARE(accounts.at(1).toObject().value("start").toString(), QString("2024-04-01"));
        QCOMPARE(accounts.at(1).toObject().value("transactions").toArray().at(3).toObject().value("date").toString(),
                 QString("2024-04-30"));
        const Run r = run("ofxdump", {path});
        QCOMPARE(r.exitCode, 0);
        // Both statements in the one file must show as credit-card accounts.
        QCOMPARE(QString::fromUtf8(r.out).count("Account type: CREDITCARD"), 2);
    }

    // Ids depend on what the transaction is, not on the run or the file.
    void idsStableAcrossRunsAndOverlaps()
    {
        const Statement whole = march();
        QCOMPARE(transactionIds("A", whole.transactions), transactionIds("A", whole.transactions));
        // A second statement starting on the 4th: the shared rows keep their ids.
        const QList<Transaction> overlap = whole.transactions.mid(1);
        // Reading the list from index 1 does not change the ids, so an id does not depend on the
        // row's position in the list.
        QCOMPARE(transactionIds("A", overlap), transactionIds("A", whole.transactions).mid(1));
        // Another account, day, amount or description is another transaction.
        const QString base = transactionId("A", whole.transactions.at(1), 0);
        Transaction other = whole.transactions.at(1);
        QVERIFY(transactionId("B", other, 0) != base);
        // One cent more in the debit is enough to change the id.
        other.cents = -1251;
        QVERIFY(transactionId("A", other, 0) != base);
        other = whole.transactions.at(1);
        other.date = other.date.addDays(1);
        QVERIFY(transactionId("A", other, 0) != base);
        other = whole.transactions.at(1);
        other.description = "Butcher";
        QVERIFY(transactionId("A", other, 0) != base);
        // Blanks and case as the page prints them do not matter.
        other.description = "  BAKERY ";
        QCOMPARE(transactionId("A", other, 0), base);
        // Ids are 32 characters long.
        QCOMPARE(transactionId("A", other, 0).size(), 32);

        // Read back from two files by the app's reader.
        Statement second;
        second.from = QDate(2024, 3, 4);
        second.to = QDate(2024, 4, 3);
        // The second statement reuses rows 1 to 3 with their March dates, as an overlapping
        // statement would.
        second.transactions = overlap;
        QTemporaryDir dir;
        // Writes s into its own file, reads it back with the OFX reader and collects the ids of
        // the first account's transactions in file order.
        const auto idsIn = [&](const QString &name, const Statement &s) {
            QStringList ids;
            const QJsonObject read = readBack("ofx", writeFile(dir, name, ofxDocument({s}, settings())));
            for (const QJsonValue &t : read.value("accounts").toArray().at(0).toObject().value("transactions").toArray())
                ids.append(t.toObject().value("id").toString());
            return ids;
        };
        const QStringList first = idsIn("a.ofx", whole);
        QCOMPARE(first.size(), 4);
        QCOMPARE(idsIn("again.ofx", whole), first);
        // The overlapping file must yield exactly the first file's last three ids.
        QCOMPARE(idsIn("b.ofx", second), first.mid(1));
    }

    void qifReadByFinanceQif()
    {
        QTemporaryDir dir;
        StatementSettings s = settings();
        const QString path = writeFile(dir, "march.qif", qifDocument({march()}, s, "DD/MM/YYYY"));
        const Run r = run("/usr/bin/perl", {readers("read_qif.pl"), path});
        QVERIFY2(r.exitCode == 0, r.err.constData());
        // read_qif.pl prints one JSON object per line, and four lines are expected for the four
        // transactions.
        const QList<QByteArray> lines = r.out.trimmed().split('\n');
        QCOMPARE(lines.size(), 4);
        const QJsonObject first = QJsonDocument::fromJson(lines.at(0)).object();
        // A checking account is expected under the QIF header Type:Bank.
        QCOMPARE(first.value("header").toString(), QString("Type:Bank"));
        QCOMPARE(first.value("date").toString(), QString("01/03/2024"));
        QCOMPARE(first.value("transaction").toString(), QString("2500.00"));
        QCOMPARE(first.value("payee").toString(), QString("Gehalt M\u00fcller & S\u00f6hne <GmbH>"));
        // The transaction reference comes back as the QIF number field.
        QCOMPARE(first.value("number").toString(), QString("REF-1"));
        const QJsonObject last = QJsonDocument::fromJson(lines.at(3)).object();
        QCOMPARE(last.value("date").toString(), QString("30/03/2024"));
        QCOMPARE(last.value("transaction").toString(), QString("-4.50"));

        // The credit-card file uses month-first dates with a two-digit year, so 2024-03-01 must
        // print as 03/01/24 under Type:CCard.
        const QString card = writeFile(dir, "card.qif", qifDocument({march()}, settings(AccountType::CreditCard), "MM/DD/YY"));
        const Run c = run("/usr/bin/perl", {readers("read_qif.pl"), card});
        QVERIFY2(c.exitCode == 0, c.err.constData());
        const QJsonObject cardFirst = QJsonDocument::fromJson(c.out.split('\n').first()).object();
        QCOMPARE(cardFirst.value("header").toString(), QString("Type:CCard"));
        QCOMPARE(cardFirst.value("date").toString(), QString("03/01/24"));
    }

    void camtStructureAndContent()
    {
        // The second statement has no balances, and each description gets 150 extra characters.
        // This checks that the writer copes with missing balances and long text.
        Statement noBalances = march();
        noBalances.openingCents.reset();
        noBalances.closingCents.reset();
        for (Transaction &t : noBalances.transactions)
            t.description += QString(150, u'x');
        QTemporaryDir dir;
        StatementSettings other = settings();
        // An account that is not an IBAN, with a space in it. It reads back as "12345678", without
        // the space.
        other.account = "12345 678";
        const QString path = writeFile(dir, "march.xml", camt053Document({march(), noBalances}, other));
        const QJsonObject read = readBack("camt", path);
        // The reader's problem list must be empty. On failure the list is printed as JSON.
        QVERIFY2(read.value("problems").toArray().isEmpty(), QJsonDocument(read.value("problems").toArray()).toJson().constData());
        const QJsonArray statements = read.value("statements").toArray();
        QCOMPARE(statements.size(), 2);
        const QJsonObject s = statements.first().toObject();
        QCOMPARE(s.value("account").toString(), QString("12345678"));
        QCOMPARE(s.value("currency").toString(), QString("EUR"));
        QCOMPARE(s.value("from").toString(), QString("2024-03-01"));
        QCOMPARE(s.value("to").toString(), QString("2024-03-31"));
        // OPBD and CLBD hold the opening and closing balances: 100000 cents read as 1000.00, and
        // 347050 cents as 3470.50.
        QCOMPARE(s.value("balances").toObject().value("OPBD").toString(), QString("1000.00"));
        QCOMPARE(s.value("balances").toObject().value("CLBD").toString(), QString("3470.50"));
        const QJsonArray entries = s.value("entries").toArray();
        QCOMPARE(entries.size(), 4);
        QCOMPARE(entries.at(1).toObject().value("amount").toString(), QString("-12.50"));
        QCOMPARE(entries.at(1).toObject().value("booked").toString(), QString("2024-03-04"));
        QCOMPARE(entries.at(1).toObject().value("value").toString(), QString("2024-03-05"));
        QCOMPARE(entries.at(2).toObject().value("value").toString(), QString("2024-03-04"));
        QCOMPARE(entries.at(0).toObject().value("details").toString(), QString("Gehalt M\u00fcller & S\u00f6hne <GmbH>"));
        // The entry reference is the transaction id built from the account as given, space
        // included.
        QCOMPARE(entries.at(0).toObject().value("ref").toString(),
                 transactionIds(other.account, march().transactions).first());
        // The statement without balances must have no closing balance entry.
        QVERIFY(!statements.at(1).toObject().value("balances").toObject().contains("CLBD"));

        // An IBAN goes in its own element.
        const QString iban = writeFile(dir, "iban.xml", camt053Document({march()}, settings()));
        const QJsonObject ibanRead = readBack("camt", iban);
        QVERIFY(ibanRead.value("problems").toArray().isEmpty());
        QVERIFY(QFile(iban).open(QIODevice::ReadOnly));
        QFile ibanFile(iban);
        QVERIFY(ibanFile.open(QIODevice::ReadOnly));
        // Checks the raw file text, not the reader's output, for the IBAN element.
        QVERIFY(ibanFile.readAll().contains("<IBAN>DE44500105175407324931</IBAN>"));
    }
};

// Runs the test class without a GUI application.
QTEST_GUILESS_MAIN(TestFinanceReaders)
#include "tst_finance_readers.moc"
