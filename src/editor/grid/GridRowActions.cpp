// The grid's row operations and its context menu: what a spreadsheet user
// reaches for with the right mouse button.

#include "SpreadsheetGrid.h"

#include "SheetModel.h"

#include "ui/Localizer.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QMenu>
#include <QSortFilterProxyModel>

#include <algorithm>

namespace tf {

// Each selected cell is mapped through the proxy to its model row, so sorting or filtering in the
// view does not change the result; with no selection the current cell's row is used. The rows come
// back ascending without duplicates, e.g. cells in rows 4, 2, 4 give 2, 4.
QList<int> SpreadsheetGrid::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &index : m_view->selectionModel()->selectedIndexes())
        rows.append(m_proxy->mapToSource(index).row());
    if (rows.isEmpty()) {
        const QModelIndex current = m_proxy->mapToSource(m_view->currentIndex());
        if (current.isValid())
            rows.append(current.row());
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void SpreadsheetGrid::selectRow(int row)
{
    // The row is clamped into the model, so selecting after deleting the last rows lands on the
    // new last row; the current column is kept, or column 0 when there is no current cell.
    row = std::clamp(row, 0, m_model->rowCount() - 1);
    const int column = std::max(0, m_proxy->mapToSource(m_view->currentIndex()).column());
    const QModelIndex index = toView(column, row);
    if (!index.isValid())
        return;
    m_view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    m_view->scrollTo(index);
}

void SpreadsheetGrid::insertRow(bool below)
{
    if (!m_rowEditing)
        return;
    const QList<int> rows = selectedRows();
    // Above the first selected row, below the last; at the end with no selection.
    const int at = rows.isEmpty() ? m_model->rowCount() : (below ? rows.last() + 1 : rows.first());
    m_model->insertRowsAt(at, 1);
    selectRow(at);
}

void SpreadsheetGrid::deleteSelectedRows()
{
    const QList<int> rows = selectedRows();
    if (!m_rowEditing || rows.isEmpty())
        return;
    // All selected rows go in one undo step; the cursor then lands where the first removed row
    // was, which is now the next surviving row.
    m_model->removeRowList(rows);
    selectRow(rows.first());
}

void SpreadsheetGrid::mergeRowIntoAbove()
{
    const QList<int> rows = selectedRows();
    if (!m_rowEditing || rows.isEmpty())
        return;
    const int row = rows.first();
    // The model refuses row 0; on success the merged row sits at row - 1.
    if (m_model->mergeRowIntoAbove(row))
        selectRow(row - 1);
}

QMenu *SpreadsheetGrid::openContextMenu(const QPoint &viewportPos)
{
    // The clicked cell joins the selection unless it is part of it already,
    // as in a spreadsheet.
    const QModelIndex clicked = m_view->indexAt(viewportPos);
    // A right click outside the selection replaces it, so the menu acts on the clicked cell.
    if (clicked.isValid() && !m_view->selectionModel()->isSelected(clicked))
        m_view->selectionModel()->setCurrentIndex(clicked, QItemSelectionModel::ClearAndSelect);

    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("grid-context-menu"));
    menu->setAccessibleName(trKey("gr_menu", QStringLiteral("Cell actions")));
    // The menu deletes itself when closed, so the returned pointer is valid only while it is
    // shown.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Each action's slot is connected with the menu as context, so the connections end with the
    // menu.
    const auto add = [menu](const char *key, const QString &english, const QString &name, const QKeySequence &keys,
                            auto slot) {
        QAction *action = menu->addAction(trKey(key, english));
        action->setObjectName(name);
        if (!keys.isEmpty()) {
            action->setShortcut(keys);
            action->setShortcutVisibleInContextMenu(true);
        }
        QObject::connect(action, &QAction::triggered, menu, slot);
        return action;
    };
    add("gr_copy", QStringLiteral("Copy"), QStringLiteral("grid-copy"), QKeySequence::Copy, [this] { copy(); });
    add("gr_clear", QStringLiteral("Clear Cells"), QStringLiteral("grid-clear"), QKeySequence(Qt::Key_Delete),
        [this] { clearSelection(); });
    // Row items appear only when row editing is on, matching the early returns in the row
    // operations.
    if (m_rowEditing) {
        const QList<int> rows = selectedRows();
        menu->addSeparator();
        add("gr_insert_above", QStringLiteral("Insert Row Above"), QStringLiteral("grid-insert-above"),
            QKeySequence(Qt::CTRL | Qt::Key_Plus), [this] { insertRow(false); });
        add("gr_insert_below", QStringLiteral("Insert Row Below"), QStringLiteral("grid-insert-below"), {},
            [this] { insertRow(true); });
        add("gr_delete_rows", QStringLiteral("Delete Rows"), QStringLiteral("grid-delete-rows"),
            QKeySequence(Qt::CTRL | Qt::Key_Minus), [this] { deleteSelectedRows(); })
            ->setEnabled(!rows.isEmpty());
        add("gr_merge_above", QStringLiteral("Merge into Row Above"), QStringLiteral("grid-merge-above"), {},
            [this] { mergeRowIntoAbove(); })
            ->setEnabled(!rows.isEmpty() && rows.first() > 0);
    }
    menu->popup(m_view->viewport()->mapToGlobal(viewportPos));
    return menu;
}

} // namespace tf
