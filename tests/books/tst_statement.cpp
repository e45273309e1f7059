/*
 * Tests the path from a parsed table to a Statement. Column roles come from zones, from titles or
 * from explicit settings. readStatement then turns rows into transactions, balances and per-row
 * problems, statementSettingsFromTemplate reads settings from template JSON, and
 * checkStatementChain compares consecutive statements. readStatement takes the column titles,
 * rows, roles, settings and an optional period, and each test varies one of these.
 */
#include "books/ColumnRoles.h"
#include "books/Statement.h"
#include "books/StatementChain.h"

#include <QTest>

using namespace tf;

namespace {

// German column titles, used both as the table header and as titles for role detection.
const QStringList kColumns{"Datum", "Valuta", "Text", "Soll", "Haben", "Saldo"};

ColumnRoles germanRoles()
{
    ColumnRoles roles;
    roles.set("Datum", ColumnRole::Date);
    roles.set("Valuta", ColumnRole::ValueDate);
    roles.set("Text", ColumnRole::Description);
    roles.set("Soll", ColumnRole::Debit);
    roles.set("Haben", ColumnRole::Credit);
    roles.set("Saldo", ColumnRole::Balance);
    return roles;
}

// Builds a statement with only dates and balances, enough for the chain check.
Statement statementOf(QDate from, QDate to, std::optional<qint64> opening, std::optional<qint64> closing)
{
    Statement s;
    s.from = from;
    s.to = to;
    s.openingCents = opening;
    s.closingCents = closing;
    return s;
}

} // namespace

class TestStatement : public QObject
{
    Q_OBJECT

private slots:
    void rolesRoundTripThroughZones()
    {
        Zone zone = Zone::drawn(1, "Amount", 0.1, 0.1, 0.2, 0.5, 0);
        // A freshly drawn zone has no role.
        QVERIFY(!zoneRole(zone));
        setZoneRole(zone, ColumnRole::Amount);
        QCOMPARE(zoneRole(zone), std::optional<ColumnRole>(ColumnRole::Amount));
        // The new key goes after the keys the zone was drawn with.
        QCOMPARE(zone.keyOrder.back(), std::string("role"));
        QVERIFY(zone.toJson()["role"] == Json("amount"));
        const auto read = zoneFromJson(zone.toJson());
        QVERIFY(read.zone);
        QCOMPARE(zoneRole(*read.zone), std::optional<ColumnRole>(ColumnRole::Amount));
        setZoneRole(zone, ColumnRole::Balance);
        // find and rfind agree only if "role" appears once, so setting a role again replaces the
        // key rather than adding another.
        QCOMPARE(zone.toJson().dump().find("\"role\":\"balance\""), zone.toJson().dump().rfind("\"role\""));
        // Clearing the role removes the key altogether.
        setZoneRole(zone, std::nullopt);
        QVERIFY(!zone.hasKey("role"));
        QVERIFY(!zone.toJson().contains("role"));
    }

    void unknownRoleIsKeptButNotUsed()
    {
        // "fee" is not a known role key. zoneRole reports none, but the raw value survives toJson,
        // so saving does not lose it.
        const auto read = zoneFromJson(Json::parse(R"({"id":1,"name":"X","xPct":0,"yPct":0,"wPct":1,"hPct":1,"role":"fee"})"));
        QVERIFY(read.zone);
        QVERIFY(!zoneRole(*read.zone));
        QVERIFY(read.zone->toJson()["role"] == Json("fee"));
    }

    void eachRoleHasOneColumn()
    {
        ColumnRoles roles;
        roles.set("A", ColumnRole::Amount);
        roles.set("B", ColumnRole::Amount);
        // Giving a second column the same role moves the role: B now has Amount and A has nothing.
        QCOMPARE(roles.column(ColumnRole::Amount), QString("B"));
        QVERIFY(!roles.roleOf("A"));
        // Reassigning B to Date leaves no column with Amount.
        roles.set("B", ColumnRole::Date);
        QVERIFY(!roles.has(ColumnRole::Amount));
        QCOMPARE(roles.column(ColumnRole::Date), QString("B"));
        // roleKey and roleFromKey must round-trip every role.
        for (ColumnRole role : allColumnRoles())
            QCOMPARE(roleFromKey(roleKey(role)), std::optional<ColumnRole>(role));
    }

    void rolesFromTitles_data()
    {
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("expected"); // role key per title, "-" for none
        QTest::newRow("english") << QStringList{"Date", "Description", "Withdrawals", "Deposits", "Balance"}
                                 << QStringList{"date", "description", "debit", "credit", "balance"};
        QTest::newRow("german") << kColumns << QStringList{"date", "valueDate", "description", "debit", "credit", "balance"};
        // "Running balance" is expected to get no role, while "Amount" becomes the signed amount
        // column.
        QTest::newRow("signed amount, running balance left alone")
            << QStringList{"Posted", "Details", "Amount", "Running balance"}
            << QStringList{"date", "description", "amount", "-"};
    }
    void rolesFromTitles()
    {
        QFETCH(QStringList, titles);
        QFETCH(QStringList, expected);
        const ColumnRoles roles = withRolesFromTitles({}, titles);
        for (int i = 0; i < titles.size(); ++i) {
            const auto role = roles.roleOf(titles.at(i));
            QCOMPARE(role ? roleKey(*role) : QString("-"), expected.at(i));
        }
    }

    void titlesDoNotOverrideRolesGiven()
    {
        ColumnRoles given;
        given.set("Balance", ColumnRole::Amount);
        // The explicit Balance-to-Amount mapping is kept, and the Balance role goes to the Saldo
        // column instead.
        const ColumnRoles roles = withRolesFromTitles(given, {"Date", "Balance", "Saldo"});
        QCOMPARE(roles.column(ColumnRole::Amount), QString("Balance"));
        QCOMPARE(roles.column(ColumnRole::Balance), QString("Saldo"));
    }

    void readsDebitCreditStatement()
    {
        // The first and last rows carry only balances. The third row continues the text of the row
        // above and has no date.
        const QList<QStringList> rows = {
            {"", "", "Alter Saldo", "", "", "1.000,00"},
            {"28.12.", "29.12.", "Miete  Dezember", "800,00", "", "200,00"},
            {"", "", "Verwendungszweck Fortsetzung", "", "", ""},
            {"02.01.", "02.01.", "Gehalt", "", "2.500,00", "2.700,00"},
            {"03.01.", "", "Karte", "(12,50)", "", "2.687,50"},
            {"", "", "Neuer Saldo", "", "", "2.687,50"},
        };
        // The period gives from and to, and also supplies the year for the yearless DD.MM. dates:
        // 28.12. falls in 2023 and 02.01. in 2024 within 15.12.2023 to 14.01.2024.
        const auto period = findStatementPeriod("Zeitraum 15.12.2023 - 14.01.2024");
        const StatementRead read = readStatement(kColumns, rows, germanRoles(), {}, period);
        QVERIFY2(read.ok(), qPrintable(read.error));
        const Statement &s = read.statement;
        QCOMPARE(s.dateFormat, QString("DD.MM."));
        QVERIFY(s.problems.isEmpty());
        QCOMPARE(s.transactions.size(), 3);
        QCOMPARE(s.transactions.at(0).date, QDate(2023, 12, 28));
        QCOMPARE(s.transactions.at(0).valueDate, std::optional<QDate>(QDate(2023, 12, 29)));
        // 800,00 in the debit column becomes -80000 cents.
        QCOMPARE(s.transactions.at(0).cents, qint64(-80000));
        // The double space is collapsed, and the continuation row's text does not appear in the
        // description.
        QCOMPARE(s.transactions.at(0).description, QString("Miete Dezember"));
        QCOMPARE(s.transactions.at(1).date, QDate(2024, 1, 2));
        QCOMPARE(s.transactions.at(1).cents, qint64(250000));
        // A debit column says the money went out, whatever sign it prints.
        QCOMPARE(s.transactions.at(2).cents, qint64(-1250));
        // row is the index in rows: the Karte row is at index 4, after the balance row and the
        // continuation row.
        QCOMPARE(s.transactions.at(2).row, 4);
        QCOMPARE(s.openingCents, std::optional<qint64>(100000));
        // Opening and closing come from the balance rows: 1.000,00 is 100000 cents and 2.687,50 is
        // 268750 cents.
        QCOMPARE(s.closingCents, std::optional<qint64>(268750));
        QCOMPARE(s.from, QDate(2023, 12, 15));
        QCOMPARE(s.to, QDate(2024, 1, 14));
    }

    void namesRowsThatCannotBeRead()
    {
        const QStringList columns{"Date", "Description", "Amount"};
        ColumnRoles roles;
        roles.set("Date", ColumnRole::Date);
        roles.set("Description", ColumnRole::Description);
        roles.set("Amount", ColumnRole::Amount);
        // Rows 1 to 3 each fail differently: a letter O in the amount, an empty date, and 31
        // April, which does not exist.
        const QList<QStringList> rows = {
            {"01/03/2024", "Coffee", "-3.50"},
            {"02/03/2024", "Misread", "12,5O"},
            {"", "No date", "10.00"},
            {"31/04/2024", "No such day", "1.00"},
            {"05/03/2024", "Fine", "+ 20.00"},
        };
        StatementSettings settings;
        settings.dateFormat = "DD/MM/YYYY";
        const StatementRead read = readStatement(columns, rows, roles, settings, std::nullopt);
        QVERIFY(read.ok());
        const Statement &s = read.statement;
        QCOMPARE(s.transactions.size(), 2);
        QCOMPARE(s.transactions.at(1).cents, qint64(2000));
        QCOMPARE(s.problems.size(), 3);
        // Problem rows use list indices, while rowProblemText prints them counting from 1, so
        // index 1 becomes "row 2".
        QCOMPARE(s.problems.at(0).row, 1);
        QCOMPARE(s.problems.at(0).field, RowProblem::Field::Amount);
        QCOMPARE(s.problems.at(0).text, QString("12,5O"));
        QCOMPARE(s.problems.at(1).row, 2);
        QCOMPARE(s.problems.at(1).field, RowProblem::Field::Date);
        QCOMPARE(s.problems.at(2).row, 3);
        QCOMPARE(rowProblemText(s.problems.at(0)), QString("row 2: amount '12,5O' in column Amount (not an amount)"));
        // With no balance column, no opening or closing balance is read.
        QVERIFY(!s.openingCents && !s.closingCents);
    }

    void signedAmountsInvertedForCards()
    {
        const QStringList columns{"Date", "Amount"};
        ColumnRoles roles;
        roles.set("Date", ColumnRole::Date);
        roles.set("Amount", ColumnRole::Amount);
        StatementSettings settings;
        // invertSign flips every amount: 45.00 becomes -4500 and "10.00 CR" becomes +1000. The
        // year 2024 completes "Mar 05".
        settings.invertSign = true;
        settings.year = 2024;
        const StatementRead read = readStatement(columns, {{"Mar 05", "45.00"}, {"Mar 06", "10.00 CR"}}, roles, settings,
                                                 std::nullopt);
        QVERIFY2(read.ok(), qPrintable(read.error));
        QCOMPARE(read.statement.transactions.at(0).cents, qint64(-4500));
        QCOMPARE(read.statement.transactions.at(1).cents, qint64(1000));
        QCOMPARE(read.statement.transactions.at(0).date, QDate(2024, 3, 5));
    }

    void dateFormatChoice()
    {
        const QStringList columns{"Date", "Amount"};
        ColumnRoles roles;
        roles.set("Date", ColumnRole::Date);
        roles.set("Amount", ColumnRole::Amount);
        const QList<QStringList> rows{{"03/04/2024", "1.00"}, {"05/04/2024", "2.00"}};
        // With no format set, 03/04 and 05/04 fit both day-first and month-first orders, so the
        // read fails and lists both candidates.
        const StatementRead ambiguous = readStatement(columns, rows, roles, {}, std::nullopt);
        QVERIFY(!ambiguous.ok());
        QCOMPARE(ambiguous.formatCandidates, (QStringList{"DD/MM/YYYY", "MM/DD/YYYY"}));
        StatementSettings settings;
        settings.dateFormat = "MM/DD/YYYY";
        const StatementRead chosen = readStatement(columns, rows, roles, settings, std::nullopt);
        QVERIFY(chosen.ok());
        // Month-first order gives 4 March.
        QCOMPARE(chosen.statement.transactions.at(0).date, QDate(2024, 3, 4));
    }

    void yearlessDatesWithoutYearAreNamed()
    {
        const QStringList columns{"Date", "Amount"};
        ColumnRoles roles;
        roles.set("Date", ColumnRole::Date);
        roles.set("Amount", ColumnRole::Amount);
        // Neither a period nor a year is given, so the yearless date cannot be completed. The row
        // becomes a problem rather than a transaction.
        const StatementRead read = readStatement(columns, {{"01.03.", "1,00"}}, roles, {}, std::nullopt);
        QVERIFY(read.ok());
        QVERIFY(read.statement.transactions.isEmpty());
        QCOMPARE(read.statement.problems.size(), 1);
        QVERIFY(read.statement.problems.first().why.contains("no year"));
    }

    void needsDateAndMoneyColumns()
    {
        ColumnRoles onlyDate;
        onlyDate.set("Date", ColumnRole::Date);
        // A date column alone, or an amount column alone, is not enough, even with no rows.
        QVERIFY(!readStatement({"Date"}, {}, onlyDate, {}, std::nullopt).ok());
        ColumnRoles onlyAmount;
        onlyAmount.set("Amount", ColumnRole::Amount);
        QVERIFY(!readStatement({"Amount"}, {}, onlyAmount, {}, std::nullopt).ok());
    }

    void settingsFromTemplateRoot()
    {
        // The account is trimmed, and the unknown key "later" raises no problem.
        const Json root = Json::parse(R"({"version":2,"zones":[],"statement":{"account":" DE44 5001 ","accountType":"creditcard",
            "currency":"EUR","dateFormat":"DD.MM.","invertSign":true,"later":1}})");
        const StatementSettingsRead read = statementSettingsFromTemplate(root);
        QVERIFY(read.problems.isEmpty());
        QCOMPARE(read.settings.account, QString("DE44 5001"));
        QCOMPARE(read.settings.accountType, AccountType::CreditCard);
        QCOMPARE(read.settings.currency, QString("EUR"));
        QCOMPARE(read.settings.dateFormat, QString("DD.MM."));
        QVERIFY(read.settings.invertSign);

        // A root that is not an object yields no problems.
        QVERIFY(statementSettingsFromTemplate(Json::array()).problems.isEmpty());
        const StatementSettingsRead bad = statementSettingsFromTemplate(
            Json::parse(R"({"statement":{"accountType":"loan","invertSign":"yes","dateFormat":"QQ","account":5}})"));
        QCOMPARE(bad.problems.size(), 4);
        QCOMPARE(bad.settings.accountType, AccountType::Checking);
        QVERIFY(!bad.settings.invertSign);
        QVERIFY(bad.settings.dateFormat.isEmpty());
    }

    void chainOfStatements()
    {
        // The statements are listed out of date order. Findings refer to them by index in this
        // list.
        const QList<Statement> statements = {
            statementOf(QDate(2024, 3, 1), QDate(2024, 3, 31), 20000, 30000),
            statementOf(QDate(2024, 1, 1), QDate(2024, 1, 31), 0, 10000),
            statementOf(QDate(2024, 4, 1), QDate(2024, 4, 30), 30000, 35000),
            statementOf(QDate(2024, 4, 20), QDate(2024, 5, 31), 35000, 1000),
        };
        // Sorted by date: January ends 31 Jan and March starts 1 Mar, a gap of 1 to 29 Feb.
        // January closes at 10000 but March opens at 20000, a mismatch. April runs to the 30th
        // while the next starts on the 20th, an overlap. April closes at 35000 and the next opens
        // at 35000, so that pair raises no mismatch.
        const QList<ChainFinding> findings = checkStatementChain(statements);
        QCOMPARE(findings.size(), 3);
        QCOMPARE(findings.at(0).kind, ChainFinding::Kind::Gap);
        QCOMPARE(findings.at(0).previous, 1);
        QCOMPARE(findings.at(0).next, 0);
        QCOMPARE(findings.at(0).from, QDate(2024, 2, 1));
        QCOMPARE(findings.at(0).to, QDate(2024, 2, 29));
        QCOMPARE(findings.at(1).kind, ChainFinding::Kind::BalanceMismatch);
        QCOMPARE(findings.at(1).expectedCents, qint64(10000));
        QCOMPARE(findings.at(1).foundCents, qint64(20000));
        QCOMPARE(findings.at(2).kind, ChainFinding::Kind::Overlap);
        QCOMPARE(findings.at(2).from, QDate(2024, 4, 20));
        QCOMPARE(findings.at(2).to, QDate(2024, 4, 30));
        // Names are taken by list index, and cents are shown as 200.00 and 100.00.
        QCOMPARE(chainFindingText(findings.at(1), {"march", "january", "april", "may"}),
                 QString("march opens at 200.00, but january closed at 100.00"));
        // A single statement has nothing to compare with, so it gives no findings.
        QVERIFY(checkStatementChain({statements.at(1)}).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestStatement)
#include "tst_statement.moc"
