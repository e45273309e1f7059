/*
 * Tests the statement balance check: amounts are read out of table cells, each movement is added
 * to a running balance kept in whole cents, and the result is compared with the balances printed
 * further down. Each test builds a table of Date, Description, Debit, Credit and Balance strings,
 * calls checkBalances with column indexes and an optional opening balance in cents, and inspects
 * the verdict, the first break and the counters. Further tests pin the bounds of the cent helpers,
 * the forms the opening-balance reader accepts and the choice of a balance column from its title.
 */
#include "core/BalanceCheck.h"

#include <QTest>

#include <limits>

using namespace tf;

// Registered so that data columns can hold an optional opening balance in cents.
Q_DECLARE_METATYPE(std::optional<qint64>)

namespace {

// Rows of Date, Description, Debit, Credit, Balance.
using Table = QList<QStringList>;
// Column indexes for debit, credit and balance in each row; date and description are not read by
// the check.
const BalanceCheckColumns kColumns{2, 3, 4};

// Opening 1,000.00, then - 45.20 = 954.80, + 2,500.00 = 3,454.80, - 1,200.00 = 2,254.80, - 3.10 =
// 2,251.70: every printed balance follows from the one above.
Table cleanStatement()
{
    return {
        {"01/03", "Balance brought forward", "", "", "1,000.00"},
        {"02/03", "Grocery store", "45.20", "", "954.80"},
        {"03/03", "Salary", "", "2,500.00", "3,454.80"},
        {"04/03", "Rent", "1,200.00", "", "2,254.80"},
        {"05/03", "Coffee", "3.10", "", "2,251.70"},
    };
}

} // namespace

class TestBalanceCheck : public QObject
{
    Q_OBJECT
private slots:
    void amountsInCell_data();
    void amountsInCell();
    void verdicts_data();
    void verdicts();
    void cleanStatementFigures();
    void misreadDigitIsOneBreak();
    void openingBalanceGiven();
    void signedAmountColumn();
    void noBalancePrinted();
    void amountsBeyondExactCents_data();
    void amountsBeyondExactCents();
    void centArithmeticNeverOverflows();
    void openingBalanceReader_data();
    void openingBalanceReader();
    void balanceColumnPreselected_data();
    void balanceColumnPreselected();
};

void TestBalanceCheck::amountsInCell_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<double>>("amounts");
    QTest::newRow("empty") << "" << QList<double>{};
    QTest::newRow("words only") << "n/a" << QList<double>{};
    QTest::newRow("one amount") << "1,234.56" << QList<double>{1234.56};
    // Here the blank joins digit groups and the comma is the decimal mark, giving 1234.56, unlike
    // the next row where a blank separates two amounts.
    QTest::newRow("blank groups are one amount") << "1 234,56" << QList<double>{1234.56};
    QTest::newRow("two folded rows") << "12.50 7.00" << QList<double>{12.5, 7.0};
    QTest::newRow("two grouped amounts") << "1,234.56 2,000.00" << QList<double>{1234.56, 2000.0};
    // A trailing DR makes the amount negative, CR keeps it positive, and brackets negate as well.
    QTest::newRow("overdrawn balance") << "250.00 DR" << QList<double>{-250.0};
    QTest::newRow("credit marker") << "250.00 CR" << QList<double>{250.0};
    QTest::newRow("brackets") << "(45.00)" << QList<double>{-45.0};
    QTest::newRow("two with markers") << "10.00 DR 5.00 CR" << QList<double>{-10.0, 5.0};
}

void TestBalanceCheck::amountsInCell()
{
    QFETCH(QString, text);
    QFETCH(QList<double>, amounts);
    const QList<double> found = tf::amountsInCell(text);
    QCOMPARE(found.size(), amounts.size());
    // Amounts are compared as cents so that double rounding in the parse cannot fail an equal
    // figure.
    for (int i = 0; i < found.size(); ++i)
        QCOMPARE(toCents(found.at(i)), toCents(amounts.at(i)));
}

void TestBalanceCheck::verdicts_data()
{
    QTest::addColumn<Table>("rows");
    QTest::addColumn<bool>("holds");
    QTest::addColumn<int>("firstBreakRow");

    // firstBreakRow is -1 whenever no break is expected.
    QTest::newRow("clean") << cleanStatement() << true << -1;

    Table dropped = cleanStatement();
    dropped.removeAt(3); // the rent row was lost: the coffee row's balance is 1,200 short
    QTest::newRow("dropped row") << dropped << false << 3;

    Table misread = cleanStatement();
    misread[2][3] = "2,800.00"; // 5 read as 8
    QTest::newRow("misread credit") << misread << false << 2;

    Table merged = cleanStatement();
    // The merged cells still hold because both amounts in each are read: 1,200.00 and 3.10 against
    // 2,254.80 and 2,251.70.
    merged[3] = {"04/03", "Rent Coffee", "1,200.00 3.10", "", "2,254.80 2,251.70"};
    merged.removeAt(4);
    QTest::newRow("merged row") << merged << true << -1;

    Table wrapped = cleanStatement();
    // A continuation row with only description text carries no amounts and must not break the
    // chain.
    wrapped.insert(2, {"", "store no. 1234 Main Street", "", "", ""});
    QTest::newRow("wrapped description") << wrapped << true << -1;

    Table sparse = cleanStatement();
    // With blank balances on rows 1 and 2 the movements accumulate until row 3: 1,000.00 - 45.20 +
    // 2,500.00 - 1,200.00 = 2,254.80, which matches.
    sparse[1][4] = "";
    sparse[2][4] = "";
    QTest::newRow("balances on some rows") << sparse << true << -1;

    Table sparseDropped = sparse;
    // Dropping the grocery row leaves 1,000.00 + 2,500.00 - 1,200.00 = 2,300.00 against a printed
    // 2,254.80, so the break shows at row 2, the next printed balance, not where the row went
    // missing.
    sparseDropped.removeAt(1);
    QTest::newRow("dropped row between printed balances") << sparseDropped << false << 2;

    Table header = cleanStatement();
    // The heading cells hold no amounts, so the chain starts at the first printed balance below
    // them.
    header.prepend({"Date", "Description", "Debit", "Credit", "Balance"});
    QTest::newRow("heading row before the chain") << header << true << -1;

    // With only the opening printed there is nothing to check it against: no break is found, yet
    // holds() is false.
    QTest::newRow("one printed balance proves nothing")
        << Table{{"", "Opening", "", "", "1,000.00"}, {"", "Coffee", "3.50", "", ""}} << false << -1;

    Table cents = {{"", "Opening", "", "", "0.00"}};
    for (int i = 0; i < 1000; ++i)
        cents.append({"", "tick", "", "0.10", ""});
    cents.append({"", "close", "", "", "100.00"});
    // A thousand credits of 10 cents reach exactly 100.00 because the sum is kept in whole cents;
    // adding 0.1 as doubles a thousand times does not give exactly 100.
    QTest::newRow("a thousand dimes add up to the cent") << cents << true << -1;
}

void TestBalanceCheck::verdicts()
{
    QFETCH(Table, rows);
    QFETCH(bool, holds);
    QFETCH(int, firstBreakRow);
    const BalanceCheckResult result = checkBalances(rows, kColumns);
    QCOMPARE(result.holds(), holds);
    // firstBreak() is tested before it is dereferenced; a result without a break maps to -1 to
    // match the data column.
    QCOMPARE(result.firstBreak() ? result.firstBreak()->row : -1, firstBreakRow);
}

void TestBalanceCheck::cleanStatementFigures()
{
    const BalanceCheckResult result = checkBalances(cleanStatement(), kColumns);
    // startRow is the first row with a printed balance; the four rows below it each carry both a
    // movement and a balance.
    QCOMPARE(result.startRow, 0);
    QCOMPARE(result.balanceRowsChecked, 4);
    QCOMPARE(result.balanceRowsMatching, 4);
    QCOMPARE(result.movementRows, 4);
    QCOMPARE(result.movementRowsReconciled, 4);
    QCOMPARE(result.openingCents, std::optional<qint64>(100000));
    // 225170 cents is the last printed balance, 2,251.70.
    QCOMPARE(result.closingCents, std::optional<qint64>(225170));
}

void TestBalanceCheck::misreadDigitIsOneBreak()
{
    Table rows = cleanStatement();
    rows[2][3] = "2,800.00";
    const BalanceCheckResult result = checkBalances(rows, kColumns);
    QCOMPARE(result.breaks.size(), 1);
    // The check expects 954.80 + 2,800.00 = 3,754.80 but finds the printed 3,454.80.
    QCOMPARE(result.breaks.first().expectedCents, qint64(375480));
    QCOMPARE(result.breaks.first().foundCents, qint64(345480));
    // The chain goes on from the printed figure: later rows still agree.
    QCOMPARE(result.balanceRowsMatching, 3);
    // Three of the four printed balances still match, yet only one movement row counts as
    // reconciled.
    QCOMPARE(result.movementRowsReconciled, 1);
}

void TestBalanceCheck::openingBalanceGiven()
{
    // mid(1) drops the printed opening row, so the opening must come in as the third argument, in
    // cents.
    Table rows = cleanStatement().mid(1);
    QVERIFY(checkBalances(rows, kColumns, 100000).holds());
    const BalanceCheckResult wrong = checkBalances(rows, kColumns, 90000);
    QCOMPARE(wrong.firstBreak()->row, 0);
    // From a given 900.00 the first row expects 900.00 - 45.20 = 854.80; startRow stays -1 because
    // the chain began from the argument, not from a printed row.
    QCOMPARE(wrong.firstBreak()->expectedCents, qint64(85480));
    QCOMPARE(wrong.startRow, -1);
}

void TestBalanceCheck::signedAmountColumn()
{
    const Table rows = {
        {"", "Opening", "", "", "100.00"},
        {"", "Card", "", "-30.00", "70.00"},
        {"", "Refund", "", "5.00", "75.00"},
    };
    // With debit and credit both at index 3 the column is read as one signed movement: 100.00 -
    // 30.00 = 70.00, then + 5.00 = 75.00.
    QVERIFY(checkBalances(rows, BalanceCheckColumns{3, 3, 4}).holds());
    // Read as separate debit and credit columns, the same figures break.
    QVERIFY(!checkBalances(rows, BalanceCheckColumns{2, 3, 4}).holds());
}

void TestBalanceCheck::noBalancePrinted()
{
    Table rows = cleanStatement();
    for (QStringList &row : rows)
        row[4].clear();
    const BalanceCheckResult result = checkBalances(rows, kColumns);
    // started stays false when no row prints a balance, and nothing is checked.
    QVERIFY(!result.started);
    QVERIFY(!result.holds());
    QCOMPARE(result.balanceRowsChecked, 0);
}

void TestBalanceCheck::amountsBeyondExactCents_data()
{
    QTest::addColumn<Table>("rows");
    QTest::addColumn<std::optional<qint64>>("opening");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text"); // empty for a running total that overflowed

    // A 20-digit balance used to give a "holding" chain and an opening figure
    // printed nowhere in the statement.
    const QString twenty = QStringLiteral("12345678901234567890.00");
    // A 20-digit balance cannot be held in exact cents, so row 0 is reported as unreadable with
    // its cell text, and the chain does not hold.
    QTest::newRow("20-digit opening balance")
        << Table{{"", "Opening", "", "", twenty}, {"", "Coffee", "3.50", "", twenty}} << std::optional<qint64>() << 0
        << twenty;
    QTest::newRow("20-digit debit")
        << Table{{"", "Opening", "", "", "1.00"}, {"", "Coffee", twenty, "", "1.00"}} << std::optional<qint64>() << 1
        << twenty;
    // exactCents maps 9,999,999,999,999.99 to kMaxExactCents, so ten trillion is one cent beyond
    // the bound.
    QTest::newRow("just beyond exact cents")
        << Table{{"", "Opening", "", "", "10,000,000,000,000.00"}} << std::optional<qint64>() << 0
        << QStringLiteral("10,000,000,000,000.00");
    // Each figure fits; their sum does not.
    Table climbing = {{"", "Opening", "", "", "9,000,000,000,000.00"}};
    for (int i = 0; i < 4; ++i)
        climbing.append({"", "Deposit", "", "9,000,000,000,000.00", ""});
    // The first deposit brings the total to 18 trillion, over the bound, so row 1 is reported with
    // empty text as a running-total failure.
    QTest::newRow("running total passes the bound") << climbing << std::optional<qint64>() << 1 << QString();
    // Starting exactly at the bound, one more cent is already too much, so row 0 fails on the
    // running total.
    QTest::newRow("opening given at the bound, then a deposit")
        << Table{{"", "Deposit", "", "0.01", ""}} << std::optional<qint64>(kMaxExactCents) << 0 << QString();
}

void TestBalanceCheck::amountsBeyondExactCents()
{
    QFETCH(Table, rows);
    QFETCH(std::optional<qint64>, opening);
    QFETCH(int, row);
    QFETCH(QString, text);
    const BalanceCheckResult result = checkBalances(rows, kColumns, opening);
    QVERIFY(!result.holds());
    QVERIFY(result.unreadable);
    QCOMPARE(result.unreadable->row, row);
    QCOMPARE(result.unreadable->text, text);
    // Empty text marks a running total that left the bound; a cell figure that could not be held
    // keeps its text.
    QCOMPARE(result.unreadable->runningTotal, text.isEmpty());
}

void TestBalanceCheck::centArithmeticNeverOverflows()
{
    const qint64 most = std::numeric_limits<qint64>::max();
    const qint64 least = std::numeric_limits<qint64>::min();
    // addCents returns an empty optional whenever the sum would pass plus or minus kMaxExactCents,
    // including sums that would overflow qint64 itself, while max + min = -1 lies inside the bound
    // and is returned.
    QCOMPARE(addCents(kMaxExactCents, 0), std::optional<qint64>(kMaxExactCents));
    QVERIFY(!addCents(kMaxExactCents, 1));
    QVERIFY(!addCents(-kMaxExactCents, -1));
    QVERIFY(!addCents(most, most));
    QVERIFY(!addCents(least, least));
    QCOMPARE(addCents(most, least), std::optional<qint64>(-1));
    // exactCents accepts up to 9,999,999,999,999.99 and refuses larger or infinite doubles.
    QCOMPARE(exactCents(9999999999999.99), std::optional<qint64>(kMaxExactCents));
    QVERIFY(!exactCents(1e19));
    QVERIFY(!exactCents(std::numeric_limits<double>::infinity()));
    QCOMPARE(exactCents(-0.005), std::optional<qint64>(-1)); // half away from zero
    // plainCents formats any qint64, even the minimum whose magnitude no positive qint64 can hold,
    // as a decimal with two cent digits.
    QCOMPARE(plainCents(least), QStringLiteral("-92233720368547758.08"));
    QCOMPARE(plainCents(-5), QStringLiteral("-0.05"));
}

void TestBalanceCheck::openingBalanceReader_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<qint64>>("cents");
    QTest::addColumn<int>("problem");
    using P = OpeningBalanceRead::Problem;
    const auto none = std::optional<qint64>();
    QTest::newRow("plain") << "1234.56" << std::optional<qint64>(123456) << int(P::None);
    QTest::newRow("grouped") << "1,234.56" << std::optional<qint64>(123456) << int(P::None);
    // Both grouping styles are read: a comma or a dot may be the thousands mark, with the other as
    // the decimal mark.
    QTest::newRow("decimal comma") << "1.234,56" << std::optional<qint64>(123456) << int(P::None);
    QTest::newRow("minus") << "-12.50" << std::optional<qint64>(-1250) << int(P::None);
    QTest::newRow("brackets") << "(45.00)" << std::optional<qint64>(-4500) << int(P::None);
    QTest::newRow("currency") << "$ 100" << std::optional<qint64>(10000) << int(P::None);
    // As the balance column reads it: an overdrawn balance.
    QTest::newRow("DR marker") << "100.00 DR" << std::optional<qint64>(-10000) << int(P::None);
    QTest::newRow("CR marker") << "100.00 CR" << std::optional<qint64>(10000) << int(P::None);
    // Exponent notation, hexadecimal and non-ASCII digits are each refused as not an amount.
    QTest::newRow("exponent") << "1e3" << none << int(P::NotAnAmount);
    QTest::newRow("letters inside") << "12abc34" << none << int(P::NotAnAmount);
    QTest::newRow("hexadecimal") << "0x10" << none << int(P::NotAnAmount);
    QTest::newRow("huge exponent") << "1e400" << none << int(P::NotAnAmount);
    QTest::newRow("Arabic-Indic digits") << QStringLiteral("١٠٠") << none << int(P::NotAnAmount);
    // A cell holding two amounts cannot be one opening balance and is refused.
    QTest::newRow("two amounts") << "12.50 7.00" << none << int(P::NotAnAmount);
    QTest::newRow("lone bracket") << "(45.00" << none << int(P::NotAnAmount);
    QTest::newRow("words") << "n/a" << none << int(P::NotAnAmount);
    // Digits past the exact-cents bound are reported as TooLarge rather than NotAnAmount.
    QTest::newRow("20 digits") << "12345678901234567890" << none << int(P::TooLarge);
}

void TestBalanceCheck::openingBalanceReader()
{
    QFETCH(QString, text);
    QFETCH(std::optional<qint64>, cents);
    QFETCH(int, problem);
    const OpeningBalanceRead read = readOpeningBalance(text);
    QCOMPARE(int(read.problem), problem);
    QCOMPARE(read.cents, cents);
}

void TestBalanceCheck::balanceColumnPreselected_data()
{
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<int>("column");
    // statementBalanceColumn returns the index of the title naming the balance, in English,
    // Spanish or French and in any letter case, or -1.
    QTest::newRow("english") << QStringList{"Date", "Debit", "Credit", "Balance"} << 3;
    QTest::newRow("spanish") << QStringList{"Fecha", "Cargo", "Abono", "Saldo"} << 3;
    QTest::newRow("french capitals") << QStringList{"DATE", "SOLDE", "X"} << 1;
    // A title for a running balance is passed over in favour of the plain Balance at index 1.
    QTest::newRow("computed balance skipped") << QStringList{"Running Balance", "Balance"} << 1;
    QTest::newRow("none") << QStringList{"Date", "Amount"} << -1;
}

void TestBalanceCheck::balanceColumnPreselected()
{
    QFETCH(QStringList, titles);
    QFETCH(int, column);
    QCOMPARE(statementBalanceColumn(titles), column);
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestBalanceCheck)
#include "tst_balance_check.moc"
