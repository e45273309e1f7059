#pragma once

#include "GridTypes.h"
#include "TextSearch.h"

#include <QTableView>
#include <QWidget>

#include <functional>
#include <optional>

QT_BEGIN_NAMESPACE
class QHBoxLayout;
class QLineEdit;
class QMenu;
class QSortFilterProxyModel;
class QToolButton;
QT_END_NAMESPACE

namespace tf {

class SheetModel;

// The table of a grid: keys as in a spreadsheet. Arrows and Tab move, Enter
// and F2 start editing (Enter again writes and moves down), typing replaces
// the cell, Delete clears the selected cells, Ctrl+C copies them, Ctrl+Minus
// deletes their rows and Ctrl+Plus inserts a row above.
class GridTableView : public QTableView
{
    Q_OBJECT
public:
    explicit GridTableView(QWidget *parent = nullptr);

signals:
    void copyRequested();
    void clearRequested();
    void deleteRowsRequested();
    void insertRowRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
};

// One toolbar entry of a grid: a button with an icon and a tooltip, or a divider.
struct GridToolbarItem
{
    QString iconName; // empty: a divider
    QString toolTip;
    QString objectName;
    std::function<void()> action;

    static GridToolbarItem divider() { return GridToolbarItem(); }
};

// The reusable spreadsheet grid: a toolbar, an optional search field that
// filters the rows shown (not the data), and the table over a SheetModel.
// The model holds the data and the edit history; this widget shows it and
// adds what needs a view: selection, copy, column widths from the header.
class SpreadsheetGrid : public QWidget
{
    Q_OBJECT
public:
    struct Options
    {
        bool search = false;
        QList<GridToolbarItem> toolbar;
        // Rows can be inserted, deleted and merged (context menu and keys).
        bool rowEditing = false;
    };

    SpreadsheetGrid(SheetModel *model, const Options &options, QWidget *parent = nullptr);
    ~SpreadsheetGrid() override;

    SheetModel *model() const { return m_model; }
    GridTableView *view() const { return m_view; }
    QWidget *toolbar() const { return m_toolbar; }
    QHBoxLayout *toolbarLayout() const { return m_toolbarLayout; }
    // Null when the grid has no search field.
    QLineEdit *searchField() const { return m_search; }
    QToolButton *toolbarButton(const QString &objectName) const;
    QSortFilterProxyModel *proxy() const { return m_proxy; }

    // Shows only the rows containing the text (any letter case unless the
    // options say otherwise); empty shows all.
    void setSearchText(const QString &text);
    void setSearchOptions(SearchOptions options);
    SearchOptions searchOptions() const { return m_searchOptions; }

    // The columns the selection spans, or the column picked by its header.
    QList<int> getSelectedColumns() const;
    // The selection rectangle in model rows and columns, or none.
    std::optional<CellRange> selectedCell() const;
    // Selects a rectangle of cells (model coordinates, corners in any order).
    void updateSelectionFromCoords(int column1, int row1, int column2, int row2);
    // The selected cells (the whole grid when none) as tab-separated lines.
    QString selectionAsText() const;
    // Puts selectionAsText on the clipboard.
    void copy();
    // Empties the selected editable cells as one edit step.
    void clearSelection();

    // --- rows (when the options allow row editing); each is one edit step
    // The model rows that hold a selected cell, or the current cell's row.
    QList<int> selectedRows() const;
    void insertRow(bool below);
    void deleteSelectedRows();
    // Merges the current row into the row above it.
    void mergeRowIntoAbove();
    bool rowEditing() const { return m_rowEditing; }
    // The context menu of the cells, opened (not run) at a point of the view's viewport.
    QMenu *openContextMenu(const QPoint &viewportPos);

    static QWidget *makeDivider(QWidget *parent);

private:
    void applyWidths();
    QModelIndex toView(int column, int row) const;
    void selectRow(int row);

    SheetModel *m_model;
    QWidget *m_toolbar = nullptr;
    QHBoxLayout *m_toolbarLayout = nullptr;
    QLineEdit *m_search = nullptr;
    GridTableView *m_view = nullptr;
    QSortFilterProxyModel *m_proxy = nullptr;
    int m_headerColumn = -1;
    bool m_rowEditing = false;
    SearchOptions m_searchOptions;
};

} // namespace tf
