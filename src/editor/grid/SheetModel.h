#pragma once

#include "GridTypes.h"

#include <QAbstractTableModel>
#include <QSet>
#include <QUndoStack>

#include <functional>
#include <optional>

namespace tf {

// The data of one spreadsheet grid: columns, rows of cell texts and the
// grid's own edit history. No widgets: the editor's controller works on this
// and SpreadsheetGrid shows it.
//
// Rows are QStringLists in a QList, so a copy of all rows (getData, a
// whole-table snapshot) shares every row that has not changed since. Each row
// also carries a hidden source identity (the index of the record it was made
// from, or -1), which follows the row through insertions and deletions.
//
// There are always at least kMinimumRows rows: blank filler rows are added at
// the bottom and are rows like any other.
class SheetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int kMinimumRows = 10;
    // Data role of a cell's bottom border colour (QColor), from the paint hook.
    static constexpr int BottomBorderRole = Qt::UserRole + 1;
    using PaintHook = std::function<CellDecoration(int column, int row)>;

    SheetModel(const QList<GridColumn> &columns, const QList<QStringList> &rows,
               const QList<int> &sourceIds = {}, QObject *parent = nullptr);
    ~SheetModel() override;

    // --- QAbstractTableModel
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // An edit in a cell: one step of the history (nothing when unchanged).
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // --- columns
    const QList<GridColumn> &columns() const { return m_columns; }
    // Titles as shown: an untitled column reads as its spreadsheet letter.
    QStringList getHeaders() const;
    QList<int> getWidth() const;
    void setColumnWidth(int column, int width);
    // Appends an untitled text column; one step of the history.
    void insertColumn();

    // --- rows
    // All rows, each with exactly one text per column, filler rows included.
    QList<QStringList> getData() const;
    QList<int> sourceIds() const { return m_sourceIds; }
    int sourceId(int row) const { return m_sourceIds.value(row, -1); }
    // Replaces all rows (identities -1 when not given) and empties the history.
    void setData(const QList<QStringList> &rows, const QList<int> &sourceIds = {});
    // Blank rows before row (or after the last); one step of the history.
    void insertRowsAt(int row, int count);
    // Removes rows; one step of the history.
    void removeRowsAt(int row, int count);
    // Removes the listed rows, in any order and with gaps; one step of the
    // history. Rows outside the grid are ignored.
    void removeRowList(const QList<int> &rows);
    // Folds a row into the one above: where both hold text they are joined
    // with a space, an empty cell above takes the text below. The row keeps
    // the identity of the row above unless only the row below carries a page
    // mark (see setPageMarkTest). One step; false when there is no row above.
    bool mergeRowIntoAbove(int row);
    // Tells which source identities end a page, so that a merge keeps the mark.
    void setPageMarkTest(std::function<bool(int sourceId)> test) { m_pageMarkTest = std::move(test); }

    // --- cells
    QString getValueFromCoords(int column, int row) const;
    // One write, one step of the history (nothing when the text is the same).
    void setValueFromCoords(int column, int row, const QString &text);
    // All writes form one step.
    void setValue(const QList<CellEdit> &edits);
    // Each write is its own step, as if written one after the other.
    void setValuesStepwise(const QList<CellEdit> &edits);

    // --- the grid's own history
    QUndoStack *undoStack() { return &m_undo; }
    // The steps and the position of the last applied one (-1 when none).
    QList<GridStep> history() const;
    int historyIndex() const { return m_undo.index() - 1; }
    // Puts a copy of a history back without touching the rows: they must be
    // in the state that position describes.
    void setHistory(const QList<GridStep> &steps, int index);
    void clearHistory();
    bool undo();
    bool redo();

    // --- look
    void setPaintHook(PaintHook hook) { m_paintHook = std::move(hook); }
    // Rows shown on a background of their own (over the paint hook's), such
    // as the rows a check found wrong; an empty set clears them.
    void setRowHighlights(const QSet<int> &rows, const QColor &color);
    const QSet<int> &rowHighlights() const { return m_highlightRows; }
    // Text shown for a cell: numeric columns show numbers in the amount pattern.
    QString displayText(int column, int row) const;

    // Applies a step forwards or backwards; the history calls this.
    void applyStep(const GridStep &step, bool forward);

signals:
    // After cells were written by an edit or a program write (not by undo,
    // redo or setData).
    void cellsChanged();
    void rowsInsertedByEdit(int row, int count);
    void rowsRemovedByEdit(int row, int count);
    // Rows from row on were replaced by other rows (a removal with gaps, a merge).
    void rowsReplacedByEdit(int row, int removed, int inserted);
    void columnsChanged();

private:
    void push(GridStep step);
    QList<CellWrite> writesFor(const QList<CellEdit> &edits) const;
    void applyWrites(const QList<CellWrite> &writes, bool forward);
    void fillToMinimum();
    void writeCell(int column, int row, const QString &text);
    void replaceRows(int row, int count, const QList<QStringList> &rows, const QList<int> &sourceIds);

    QList<GridColumn> m_columns;
    QList<QStringList> m_rows;
    QList<int> m_sourceIds;
    QUndoStack m_undo;
    PaintHook m_paintHook;
    std::function<bool(int)> m_pageMarkTest;
    QSet<int> m_highlightRows;
    QColor m_highlightColor;
    bool m_silent = false; // history moves that must not touch the rows
};

} // namespace tf
