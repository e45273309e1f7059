/*
 * Tests the running-balance feature at three levels: buildBalanceTable and balanceDialogFor as
 * plain functions over column titles and rows of cells; DataEditor's balance dialog flow, driven
 * through an AppState and a ScriptedHostServices that records the messages shown to the user; and
 * StatementBalanceCheck, which tests a statement's printed balance column against its debits and
 * credits and marks the rows that break the chain. Editor tests fill state.extractedData and call
 * openEditor before opening the dialog or checking. Expected amounts use the "#.##0,00" pattern,
 * with a dot for grouping and a comma for decimals.
 */
#include "EditorTestSupport.h"

#include "editor/DataEditor.h"
#include "editor/EditorTables.h"
#include "editor/StatementBalanceCheck.h"
#include "host/ScriptedHostServices.h"

#include <QTest>

using namespace tf;
using namespace tftest;

namespace {

// "a|b;c|d" -> rows of cells.
QList<QStringList> cells(const QString &text)
{
    // Split keeps empty parts, so "a||5" gives three cells with an empty middle one, and an empty
    // text gives one row holding one empty cell.
    QList<QStringList> out;
    for (const QString &line : text.split(u';'))
        out.append(line.split(u'|'));
    return out;
}

// The Running Balance column of a built table, joined by " ".
QString balanceColumn(const BalanceTable &table)
{
    // Stays -1 when no column has the title, and row.value(-1) then yields an empty string for
    // every row; with several matches the last one wins because the loop never stops early.
    int at = -1;
    for (int i = 0; i < table.columns.size(); ++i) {
        if (table.columns.at(i).title == kRunningBalanceTitle)
            at = i;
    }
    QStringList out;
    for (const QStringList &row : table.rows)
        out.append(row.value(at));
    return out.join(u' ');
}

} // namespace

class TestRunningBalance : public QObject
{
    Q_OBJECT
private slots:
    void balances_data();
    void balances();
    void insertPositionAndColumns();
    void preselection_data();
    void preselection();
    void dialogMessagesAndKeptInitialBalance();
    void threeRowsGiveTenTableRows();
    void statementCheckMarksBreakingRows();
    void statementCheckRefusesWhatItCannotCheck();
    void statementCheckAnswersAsTheCommandLine_data();
    void statementCheckAnswersAsTheCommandLine();
};

void TestRunningBalance::balances_data()
{
    QTest::addColumn<QString>("rows");   // Desc|Credit|Debit
    QTest::addColumn<QString>("initial");
    // Indexes into the Desc|Credit|Debit columns; -1 leaves that side out, as in the debit-only
    // case.
    QTest::addColumn<int>("credit");
    QTest::addColumn<int>("debit");
    QTest::addColumn<QString>("expected");
    // Initial 1.000,00 reads as 1000, the credit adds 500 to give 1.500,00, and the bracketed
    // debit subtracts 200 to give 1.300,00.
    QTest::newRow("credit then bracketed debit") << "a|500,00|;b||(200.00)" << "1.000,00" << 1 << 2
                                                 << "1.500,00 1.300,00";
    // (1.000,00) reads as -1000, so a credit of 1 gives -999,00; the leading and trailing minus
    // forms below must read the same way.
    QTest::newRow("bracketed initial balance is negative") << "a|1|" << "(1.000,00)" << 1 << 2 << "-999,00";
    QTest::newRow("leading minus initial") << "a|1|" << "-1000" << 1 << 2 << "-999,00";
    QTest::newRow("trailing minus initial") << "a|1|" << "1000-" << 1 << 2 << "-999,00";
    QTest::newRow("empty initial starts at zero") << "a|1|" << "" << 1 << 2 << "1,00";
    // The credit -50.00 still adds 50 and the debit (50.00) still subtracts 50: the chosen column
    // sets the direction, not the sign in the cell.
    QTest::newRow("signs of column amounts ignored") << "a|-50.00|;b||(50.00)" << "0" << 1 << 2 << "50,00 0,00";
    QTest::newRow("both amounts on one row") << "a|100|30" << "0" << 1 << 2 << "70,00";
    // One column chosen as both sides adds its 100 and takes it away again, leaving the initial
    // 10.
    QTest::newRow("same column as debit and credit") << "a|100|" << "10" << 1 << 1 << "10,00 ";
    QTest::newRow("debit only") << "a||5;b||7" << "100" << -1 << 2 << "95,00 88,00";
    // 1234.5 shows as 1.234,50; subtracting 1234.504 leaves -0.004, which keeps its minus sign
    // when rounded to -0,00.
    QTest::newRow("grouping and tiny negatives") << "a|1234.5|;b||1234.504" << "0" << 1 << 2 << "1.234,50 -0,00";
    // n/a, € and a lone - all read as zero, so the initial 5 carries through unchanged.
    QTest::newRow("unreadable cells count as zero") << "a|n/a|;b|€|-" << "5" << 1 << 2 << "5,00 5,00";
}

void TestRunningBalance::balances()
{
    QFETCH(QString, rows);
    QFETCH(QString, initial);
    QFETCH(int, credit);
    QFETCH(int, debit);
    QFETCH(QString, expected);
    const BalanceTable table =
        buildBalanceTable({"Desc", "Credit", "Debit"}, cells(rows), BalanceChoice{debit, credit, 2, initial});
    // Both sides are trimmed, so blank entries at the ends of the joined column, like the space
    // after "10,00" in one expected text, do not decide the result.
    QCOMPARE(balanceColumn(table).trimmed(), expected.trimmed());
}

void TestRunningBalance::insertPositionAndColumns()
{
    const QStringList titles{"Date", "Amount", "PAGE NUMBER"};
    // balanceDialogFor works from titles alone, so insertion choices and preselection can be
    // tested without an editor.
    const BalanceDialogState dialog = balanceDialogFor(titles);
    // The last data column is Amount: the balance goes just before PAGE NUMBER.
    QCOMPARE(dialog.insertColumns, (QList<int>{0, 1}));
    QCOMPARE(dialog.insertAfter, 1);
    const BalanceTable table =
        buildBalanceTable(titles, cells("01/02|10|PAGE 1"), BalanceChoice{-1, 1, dialog.insertAfter, ""});
    QStringList shown;
    QList<int> widths;
    for (const GridColumn &column : table.columns) {
        shown.append(column.title);
        widths.append(column.width);
    }
    QCOMPARE(shown, (QStringList{"Date", "Amount", "Running Balance", "PAGE NUMBER"}));
    // The data columns have width 200, the inserted balance 140 and PAGE NUMBER 120.
    QCOMPARE(widths, (QList<int>{200, 200, 140, 120}));
    QCOMPARE(table.columns.at(2).kind, ColumnKind::Numeric);
    QCOMPARE(table.columns.at(2).displayPattern, QStringLiteral("#.##0,00"));
    QCOMPARE(table.rows.at(0), (QStringList{"01/02", "10", "10,00", "PAGE 1"}));

    // Without a data column the balance goes last; short rows are filled out.
    const BalanceTable noData = buildBalanceTable({"PAGE NUMBER"}, {QStringList{}}, BalanceChoice{-1, 0, -1, "3"});
    QCOMPARE(noData.rows.at(0), (QStringList{"", "3,00"}));
}

void TestRunningBalance::preselection_data()
{
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<int>("debit");
    QTest::addColumn<int>("credit");
    QTest::newRow("english") << QStringList{"Date", "Withdrawals", "Deposits"} << 1 << 2;
    QTest::newRow("spanish with accents") << QStringList{"Fecha", "Débito", "Crédito"} << 1 << 2;
    QTest::newRow("cargo and abono") << QStringList{"CARGO", "Abono"} << 0 << 1;
    // One title can match both sides, so debit and credit both point at column 0.
    QTest::newRow("one column matching both") << QStringList{"Debit/Credit", "Other"} << 0 << 0;
    // Only the first matching title takes the debit side, and "Debit 2" is not taken as the
    // credit.
    QTest::newRow("first match wins") << QStringList{"Debit", "Debit 2"} << 0 << -1;
    QTest::newRow("no match") << QStringList{"Date", "Amount"} << -1 << -1;
}

void TestRunningBalance::preselection()
{
    QFETCH(QStringList, titles);
    QFETCH(int, debit);
    QFETCH(int, credit);
    const BalanceDialogState dialog = balanceDialogFor(titles);
    QCOMPARE(dialog.debit, debit);
    QCOMPARE(dialog.credit, credit);
    // The dialog offers the titles, in order, as its column labels.
    QCOMPARE(dialog.columnLabels, titles);
}

void TestRunningBalance::dialogMessagesAndKeptInitialBalance()
{
    // The state starts with no extracted rows, so both opening the dialog and confirming a
    // calculation are refused, each with its own message.
    AppState state;
    ScriptedHostServices host;
    DataEditor editor(state, host);
    editor.openBalanceModal();
    QCOMPARE(host.messages(), QStringList{"No extracted data found."});
    QVERIFY(!editor.confirmBalanceCalc(BalanceChoice{-1, 0, 0, ""}));
    QCOMPARE(host.messages().last(), QStringLiteral("Source data missing."));

    // Cells are written as Title=value, giving the columns Date, Debit and Credit; openEditor then
    // loads them before the dialog opens.
    state.extractedData = rows({"Date=a|Debit=1|Credit=2"});
    editor.openEditor();
    editor.openBalanceModal();
    QVERIFY(editor.balanceDialog().open);
    QCOMPARE(editor.balanceDialog().debit, 1);
    QCOMPARE(editor.balanceDialog().credit, 2);
    // With both sides -1 nothing is built: the message is shown, the dialog stays open and no
    // Balance grid exists.
    QVERIFY(!editor.confirmBalanceCalc(BalanceChoice{-1, -1, 2, "1.000"}));
    QCOMPARE(host.messages().last(), QStringLiteral("Select at least one column (Debit or Credit)."));
    QVERIFY(editor.balanceDialog().open);
    QVERIFY(!editor.grid(EditorTab::Balance));

    // Debit 1 and credit 2, with the balance inserted after column 2, so it becomes the fourth
    // cell of the row.
    QVERIFY(editor.confirmBalanceCalc(BalanceChoice{1, 2, 2, "1.000"}));
    // "1.000" reads as one (a lone dot is a decimal mark): 1 + 2 - 1.
    QCOMPARE(editor.grid(EditorTab::Balance)->getData().at(0), (QStringList{"a", "1", "2", "2,00"}));
    editor.openBalanceModal(); // Recreate: the initial balance keeps its text
    QCOMPARE(editor.balanceDialog().initialBalance, QStringLiteral("1.000"));
}

void TestRunningBalance::threeRowsGiveTenTableRows()
{
    AppState state;
    ScriptedHostServices host;
    DataEditor editor(state, host);
    state.extractedData = rows({"D=a|Credit=1", "D=b|Credit=2", "D=c|Credit=3"});
    editor.openEditor();
    // Credit is column 1 and the balance is inserted after it, at index 2.
    QVERIFY(editor.confirmBalanceCalc(BalanceChoice{-1, 1, 1, ""}));
    const QList<QStringList> data = editor.grid(EditorTab::Balance)->getData();
    // Credits 1, 2 and 3 give running balances 1, 3 and 6; the grid pads to ten rows whose empty
    // cells add nothing, so 6,00 carries down to row 9.
    QCOMPARE(data.size(), 10);
    QCOMPARE(data.at(2).at(2), QStringLiteral("6,00"));
    QCOMPARE(data.at(9).at(2), QStringLiteral("6,00"));
}

void TestRunningBalance::statementCheckMarksBreakingRows()
{
    AppState state;
    ScriptedHostServices host;
    DataEditor editor(state, host);
    // Row 3 was misread: 97.50 - 50.00 is 47.50, the table says 47.05.
    state.extractedData = rows({"Date=01|Text=Opening|Debit=|Credit=|Balance=100.00",
                                "Date=02|Text=Coffee|Debit=2.50|Credit=|Balance=97.50",
                                "Date=03|Text=Rent|Debit=50.00|Credit=|Balance=47.05",
                                "Date=04|Text=Pay|Debit=|Credit=10.00|Balance=57.05"});
    editor.openEditor();
    StatementBalanceCheck &check = editor.balanceCheck();
    StatementBalanceCheck::Setup setup = check.setup();
    QCOMPARE(setup.tab, EditorTab::Extract); // no balance sheet yet
    // Debit, Credit and Balance are found by their titles, at indexes 2, 3 and 4.
    QCOMPARE(setup.columns.debit, 2);
    QCOMPARE(setup.columns.credit, 3);
    QCOMPARE(setup.columns.balance, 4);

    QVERIFY(check.check(setup.columns, QString()));
    QVERIFY(check.result() && !check.result()->holds());
    // Each row is checked against the balance printed on the row before it: row index 2 expects
    // 97.50 - 50.00 = 47.50 and breaks, while index 3 expects 47.05 + 10.00 = 57.05 and holds, so
    // only index 2 is marked.
    QCOMPARE(check.breakRows(), QSet<int>{2});
    // Amounts are compared as whole cents, so 47.50 becomes 4750 and 47.05 becomes 4705.
    QCOMPARE(check.result()->firstBreak()->expectedCents, 4750);
    QCOMPARE(check.result()->firstBreak()->foundCents, 4705);
    SheetModel *extract = editor.grid(EditorTab::Extract);
    QCOMPARE(extract->index(2, 0).data(Qt::BackgroundRole).value<QColor>(), StatementBalanceCheck::kBreakColor);
    QVERIFY(!extract->index(1, 0).data(Qt::BackgroundRole).isValid());
    // The verdict counts rows from 1, so index 2 is "row 3", and it shows amounts in the
    // comma-decimal pattern.
    QVERIFY2(check.verdict().contains(QStringLiteral("row 3")) && check.verdict().contains(QStringLiteral("47,50")),
             qPrintable(check.verdict()));

    // Fixing the misread cell and checking again: the chain holds, the mark goes.
    extract->setValueFromCoords(4, 2, QStringLiteral("47.50"));
    // The next row has to follow the correction: with 47.50 above it, 47.50 + 10.00 = 57.50, or
    // the break would move down one row.
    extract->setValueFromCoords(4, 3, QStringLiteral("57.50"));
    QVERIFY(check.check(setup.columns, QString()));
    QVERIFY(check.result()->holds());
    QVERIFY(check.breakRows().isEmpty());
    QVERIFY(!extract->index(2, 0).data(Qt::BackgroundRole).isValid());

    // With a balance sheet the check runs there; its computed column is never
    // taken for the statement's balance.
    extract->setValueFromCoords(4, 2, QStringLiteral("47.05"));
    extract->setValueFromCoords(4, 3, QStringLiteral("57.05"));
    // Debit 2 and credit 3, with the running balance inserted after column 4, so it lands at index
    // 5 and the printed Balance stays at index 4.
    QVERIFY(editor.confirmBalanceCalc(BalanceChoice{2, 3, 4, "100"}));
    setup = check.setup();
    QCOMPARE(setup.tab, EditorTab::Balance);
    QCOMPARE(setup.columns.balance, 4);
    QVERIFY(check.check(setup.columns, QStringLiteral("100.00")));
    QCOMPARE(check.checkedTab(), EditorTab::Balance);
    QCOMPARE(check.breakRows(), QSet<int>{2});
    SheetModel *sheet = editor.grid(EditorTab::Balance);
    // On the Balance sheet the break colour is checked in column 1 of the same row index.
    QCOMPARE(sheet->index(2, 1).data(Qt::BackgroundRole).value<QColor>(), StatementBalanceCheck::kBreakColor);

    // Rows moved by an edit take the marks away rather than leave them on
    // the wrong rows.
    sheet->removeRowsAt(0, 1);
    QVERIFY(check.breakRows().isEmpty());
    QVERIFY(!sheet->index(1, 1).data(Qt::BackgroundRole).isValid());
}

void TestRunningBalance::statementCheckRefusesWhatItCannotCheck()
{
    AppState state;
    ScriptedHostServices host;
    DataEditor editor(state, host);
    // There is no Credit column, so setup reports the credit side as -1.
    state.extractedData = rows({"Date=01|Debit=2.50|Balance=97.50", "Date=02|Debit=1.00|Balance=96.50"});
    editor.openEditor();
    StatementBalanceCheck &check = editor.balanceCheck();
    const BalanceCheckColumns columns = check.setup().columns;
    QCOMPARE(columns.credit, -1);

    // Without a balance column there is nothing to check: the call fails, problem() gives a reason
    // and no result is kept.
    QVERIFY(!check.check(BalanceCheckColumns{columns.debit, -1, -1}, QString()));
    QVERIFY(!check.problem().isEmpty());
    QVERIFY(!check.result());
    // An opening text that does not read as an amount is also refused before any checking.
    QVERIFY(!check.check(columns, QStringLiteral("not money")));
    QVERIFY(!check.problem().isEmpty());

    // One side alone is enough: the debits carry the chain.
    QVERIFY(check.check(columns, QString()));
    QVERIFY(check.problem().isEmpty());
    QVERIFY(check.result()->holds());
}

void TestRunningBalance::statementCheckAnswersAsTheCommandLine_data()
{
    QTest::addColumn<QStringList>("table");
    QTest::addColumn<QString>("opening");
    QTest::addColumn<bool>("checked"); // false: refused before checking
    QTest::addColumn<bool>("holds");
    QTest::addColumn<QString>("verdict");

    // The second row prints no balance, so only row 1's 100.00 is printed and no step of the chain
    // can be tested; the check runs but does not hold.
    const QStringList one{"Date=01|Debit=|Credit=|Balance=100.00", "Date=02|Debit=2.50|Credit=|Balance="};
    QTest::newRow("a lone printed balance proves nothing")
        << one << QString() << true << false << "Only row 1 prints a balance";
    // DR marks a negative amount in both places: an opening of -100,00 minus the 2.50 debit is
    // -102.50, which the row prints as 102.50 DR.
    QTest::newRow("an opening balance read as the column reads it")
        << QStringList{"Date=01|Debit=2.50|Credit=|Balance=102.50 DR"} << "100.00 DR" << true << true
        << "Opening balance: -100,00.";
    // An opening in exponent form, or written in non-ASCII digits, is refused rather than read.
    QTest::newRow("an exponent is no amount") << one << "1e3" << false << false << "not an amount";
    QTest::newRow("nor are Arabic-Indic digits")
        << one << QStringLiteral("\u0661\u0660\u0660") << false << false << "not an amount";
    // An opening balance too large to hold its cents exactly is refused before checking.
    QTest::newRow("an opening balance beyond exact cents")
        << one << "99999999999999999.00" << false << false << "beyond the amounts read to the exact cent";
    // The same size inside the Balance column lets the check run, but it does not hold and the
    // verdict names the row.
    QTest::newRow("a balance beyond exact cents")
        << QStringList{"Date=01|Debit=|Credit=|Balance=12345678901234567890.00",
                       "Date=02|Debit=1.00|Credit=|Balance=12345678901234567889.00"}
        << QString() << true << false << "Row 1 holds 12345678901234567890.00, beyond";
}

void TestRunningBalance::statementCheckAnswersAsTheCommandLine()
{
    QFETCH(QStringList, table);
    QFETCH(QString, opening);
    QFETCH(bool, checked);
    QFETCH(bool, holds);
    QFETCH(QString, verdict);
    AppState state;
    ScriptedHostServices host;
    DataEditor editor(state, host);
    state.extractedData = rows(table);
    editor.openEditor();
    StatementBalanceCheck &check = editor.balanceCheck();
    const BalanceCheckColumns columns = check.setup().columns;
    QCOMPARE(check.check(columns, opening), checked);
    // A refused check keeps no result, which counts as not holding.
    QCOMPARE(check.result().has_value() && check.result()->holds(), holds);
    QVERIFY2(check.verdict().contains(verdict), qPrintable(check.verdict()));
}

QTEST_GUILESS_MAIN(TestRunningBalance)
#include "tst_running_balance.moc"
