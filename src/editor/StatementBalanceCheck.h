#pragma once

#include "DataEditor.h"

#include "core/BalanceCheck.h"

#include <QObject>
#include <QSet>
#include <QStringList>

#include <optional>

namespace tf {

// "Check against statement balance" in the data editor: proves the table
// against the balance column the statement prints and marks the rows where
// the chain breaks. It checks the Balance tab's table when there is one, else
// the extracted table. No widgets here.
class StatementBalanceCheck : public QObject
{
    Q_OBJECT
public:
    // The colour of a row whose printed balance disagrees with the chain.
    static inline const QColor kBreakColor{0xfe, 0xe2, 0xe2};

    struct Setup
    {
        EditorTab tab = EditorTab::Extract; // the table checked
        QStringList columnLabels;
        BalanceCheckColumns columns; // preselected; -1 where nothing fits
    };

    explicit StatementBalanceCheck(DataEditor &editor, QObject *parent = nullptr);

    // The dialog that asks for the columns and shows the verdict.
    void openDialog();
    void closeDialog();
    bool isDialogOpen() const { return m_dialogOpen; }

    // The table to check and the columns preselected by their titles.
    Setup setup() const;
    // Checks the table; an opening balance that is not empty is where the
    // chain starts. Breaking rows are marked in the table checked. Returns
    // false, with nothing checked, when a column is missing or the opening
    // balance is no amount.
    bool check(const BalanceCheckColumns &columns, const QString &openingBalance);
    void clear();

    const std::optional<BalanceCheckResult> &result() const { return m_result; }
    EditorTab checkedTab() const { return m_tab; }
    // Grid rows (0-based) whose printed balance breaks the chain.
    const QSet<int> &breakRows() const { return m_breakRows; }
    // The verdict in words for the user, in the current language.
    QString verdict() const;
    // Why the last check could not run, for the user.
    QString problem() const { return m_problem; }

signals:
    void resultChanged();
    void dialogOpenChanged(bool open);

private:
    void markRows(SheetModel *grid);

    DataEditor &m_editor;
    EditorTab m_tab = EditorTab::Extract;
    std::optional<BalanceCheckResult> m_result;
    QSet<int> m_breakRows;
    QString m_problem;
    bool m_dialogOpen = false;
};

} // namespace tf
