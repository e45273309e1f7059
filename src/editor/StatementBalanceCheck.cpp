/*
 * Runs the statement balance check for the data editor and keeps its outcome. setup() picks the
 * table (the Balance tab when it has a grid, else the extracted table) and preselects the columns
 * from its titles; check() tests the chosen columns and opening balance, runs checkBalances over
 * the grid's data and marks the breaking rows; verdict() turns the stored problem or result into
 * one sentence. The checked tab, the result and the break rows are shared state that clear()
 * drops, repainting the grid without marks. An edit that inserts, removes or replaces rows, or a
 * rebuilt grid of the checked tab, clears them.
 */
#include "StatementBalanceCheck.h"

#include "EditorTables.h"

#include "core/Amounts.h"
#include "ui/Localizer.h"

namespace tf {

namespace {

// Cents become an amount with exactly two decimals for the messages, e.g. 12345 cents is formatted
// as the amount 123.45.
QString money(qint64 cents)
{
    return formatAmount(double(cents) / 100.0, 2, 2);
}

} // namespace

StatementBalanceCheck::StatementBalanceCheck(DataEditor &editor, QObject *parent)
    : QObject(parent)
    , m_editor(editor)
{
    // A new table (reopened editor, recreated balance sheet) drops the marks.
    connect(&m_editor, &DataEditor::gridChanged, this, [this](EditorTab tab) {
        // Only a rebuilt grid of the tab that was checked, and only while a result is held, drops
        // the marks; other tabs never carry them.
        if (m_result && tab == m_tab)
            clear();
    });
    // Closing the editor only hides the dialog; the result and the marks stay until the next check
    // or clear.
    connect(&m_editor, &DataEditor::openChanged, this, [this](bool open) {
        if (!open)
            closeDialog();
    });
}

void StatementBalanceCheck::openDialog()
{
    // Opening twice emits nothing; the old problem is dropped so a reopened dialog starts without
    // a stale error.
    if (m_dialogOpen)
        return;
    m_problem.clear();
    m_dialogOpen = true;
    emit dialogOpenChanged(true);
}

void StatementBalanceCheck::closeDialog()
{
    if (!m_dialogOpen)
        return;
    m_dialogOpen = false;
    emit dialogOpenChanged(false);
}

StatementBalanceCheck::Setup StatementBalanceCheck::setup() const
{
    Setup setup;
    // The Balance tab wins whenever it has a grid, so check() and the dialog always look at the
    // same table.
    setup.tab = m_editor.grid(EditorTab::Balance) ? EditorTab::Balance : EditorTab::Extract;
    const SheetModel *grid = m_editor.grid(setup.tab);
    // With no grid the setup has no labels, and check() then refuses every choice of columns.
    if (!grid)
        return setup;
    const QStringList titles = grid->getHeaders();
    // Debit and credit as the running balance preselects them.
    const BalanceDialogState preselected = balanceDialogFor(titles);
    setup.columnLabels = preselected.columnLabels;
    setup.columns.debit = preselected.debit;
    setup.columns.credit = preselected.credit;
    // The balance column is picked by its own rule, apart from the debit and credit preselection.
    setup.columns.balance = statementBalanceColumn(titles);
    return setup;
}

bool StatementBalanceCheck::check(const BalanceCheckColumns &columns, const QString &openingBalance)
{
    // Setup is computed again so the column indices are tested against the table as it is now, not
    // as it was when the dialog opened.
    const Setup current = setup();
    SheetModel *grid = m_editor.grid(current.tab);
    const int count = int(current.columnLabels.size());
    const auto inRange = [count](int column) { return column >= 0 && column < count; };
    m_problem.clear();
    // The balance column and at least one side must exist, e.g. with 5 columns, balance 4, debit
    // -1 and credit 7 both sides are out of range and nothing runs. The earlier result is not
    // dropped here; verdict() shows the problem first.
    if (!grid || !inRange(columns.balance) || (!inRange(columns.debit) && !inRange(columns.credit))) {
        m_problem = trKey("chk_need_columns",
                          QStringLiteral("Choose the balance column and at least one of debit and credit."));
        emit resultChanged();
        return false;
    }
    std::optional<qint64> opening;
    // A blank opening balance leaves opening empty, and checkBalances starts the chain by itself.
    if (!openingBalance.trimmed().isEmpty()) {
        // Read as the command line reads --opening-balance.
        const OpeningBalanceRead read = readOpeningBalance(openingBalance);
        if (read.problem != OpeningBalanceRead::Problem::None) {
            // Too large gets its own message naming the largest exact amount; any other problem
            // means the text is no amount.
            m_problem = read.problem == OpeningBalanceRead::Problem::TooLarge
                ? trKey("chk_opening_too_large",
                        QStringLiteral("The opening balance is beyond the amounts read to the exact cent (at most %1)."))
                      .arg(money(kMaxExactCents))
                : trKey("chk_bad_opening", QStringLiteral("The opening balance is not an amount."));
            emit resultChanged();
            return false;
        }
        opening = read.cents;
    }
    // A side not chosen moves nothing; the same column for both holds
    // signed amounts.
    BalanceCheckColumns used = columns;
    // An out-of-range side is passed as -1, so checkBalances treats it as not chosen.
    if (!inRange(used.debit))
        used.debit = -1;
    if (!inRange(used.credit))
        used.credit = -1;

    // Must run before m_tab changes: clear() unmarks the grid of the previously checked tab, which
    // may differ from the one checked now.
    clear();
    m_tab = current.tab;
    m_result = checkBalances(grid->getData(), used, opening);
    for (const BalanceBreak &broken : std::as_const(m_result->breaks))
        m_breakRows.insert(broken.row);
    // Paints the new marks and connects the edit signals that clear them.
    markRows(grid);
    emit resultChanged();
    return true;
}

void StatementBalanceCheck::clear()
{
    // resultChanged is emitted only when something was actually dropped; repainting with an empty
    // set costs nothing when the grid already has none.
    const bool had = m_result.has_value() || !m_breakRows.isEmpty();
    m_result.reset();
    m_breakRows.clear();
    if (SheetModel *grid = m_editor.grid(m_tab))
        markRows(grid);
    if (had)
        emit resultChanged();
}

void StatementBalanceCheck::markRows(SheetModel *grid)
{
    // UniqueConnection keeps repeated checks on the same grid from connecting clear() again and
    // again.
    grid->setRowHighlights(m_breakRows, kBreakColor);
    // Rows moved by an edit would leave the marks on the wrong rows.
    connect(grid, &SheetModel::rowsInsertedByEdit, this, &StatementBalanceCheck::clear, Qt::UniqueConnection);
    connect(grid, &SheetModel::rowsRemovedByEdit, this, &StatementBalanceCheck::clear, Qt::UniqueConnection);
    connect(grid, &SheetModel::rowsReplacedByEdit, this, &StatementBalanceCheck::clear, Qt::UniqueConnection);
}

QString StatementBalanceCheck::verdict() const
{
    // A problem from the last check takes precedence over any earlier result.
    if (!m_problem.isEmpty())
        return m_problem;
    if (!m_result)
        return {};
    const BalanceCheckResult &result = *m_result;
    // An unreadable amount stopped the check; rows are shown 1-based and the cell text is cut to
    // 80 characters.
    if (const auto &unreadable = result.unreadable) {
        if (unreadable->runningTotal) {
            return trKey("chk_running_too_large",
                         QStringLiteral("At row %1 the running balance passes the largest amount read to the exact "
                                        "cent (%2); nothing more could be checked."))
                .arg(unreadable->row + 1)
                .arg(money(kMaxExactCents));
        }
        return trKey("chk_amount_too_large",
                     QStringLiteral("Row %1 holds %2, beyond the amounts read to the exact cent (at most %3); "
                                    "nothing more could be checked."))
            .arg(unreadable->row + 1)
            .arg(unreadable->text.simplified().left(80), money(kMaxExactCents));
    }
    // No balance was found, or the chain never started, so there is no verdict about the rows.
    if (!result.started || (result.startRow < 0 && result.balanceRowsChecked == 0))
        return trKey("chk_no_balance", QStringLiteral("No row prints a balance in the chosen column; nothing could be checked."));
    // A single printed balance is only the start of the chain; with nothing after it no row was
    // compared.
    if (result.balanceRowsChecked == 0)
        return trKey("chk_one_balance", QStringLiteral("Only row %1 prints a balance in the chosen column; with "
                                                       "nothing to compare it with, nothing was proved."))
            .arg(result.startRow + 1);
    QString text;
    // Reports the first break and how far the chain held before it, then the number of breaking
    // rows.
    if (const auto broken = result.firstBreak()) {
        text = trKey("chk_breaks", QStringLiteral("The balance breaks at row %1: expected %2, the statement prints %3. "
                                                  "Rows reconciled before it: %4 of %5. Rows that break: %6."))
                   .arg(broken->row + 1)
                   .arg(money(broken->expectedCents), money(broken->foundCents))
                   .arg(result.movementRowsReconciled)
                   .arg(result.movementRows)
                   .arg(result.breaks.size());
    } else {
        text = trKey("chk_holds", QStringLiteral("The balance holds: every row reconciles with the statement (rows moving money: %1)."))
                   .arg(result.movementRows);
    }
    // Opening and closing balances are added only when the check produced them.
    if (result.openingCents)
        text += u' ' + trKey("chk_opening", QStringLiteral("Opening balance: %1.")).arg(money(*result.openingCents));
    if (result.closingCents)
        text += u' ' + trKey("chk_closing", QStringLiteral("Closing balance: %1.")).arg(money(*result.closingCents));
    return text;
}

} // namespace tf
