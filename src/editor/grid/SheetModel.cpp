/*
 * Holds a grid's cells as rows of strings, each row with a source id, and serves them as a Qt
 * table model with its own undo history. Every edit follows one order: build a GridStep from the
 * current contents, apply it with applyStep(step, true), then push a GridCommand whose first redo
 * is skipped; undo and redo replay the same step backwards or forwards. Edits that move rows also
 * emit a signal naming them so holders of row-bound state can drop it. m_silent lets the history
 * be cleared or rebuilt without touching the cells. Rows may be shorter than the column count, so
 * reads use value() and getData pads them.
 */
#include "SheetModel.h"

#include "core/Amounts.h"
#include "core/Text.h"

#include <QRegularExpression>

#include <algorithm>

namespace tf {

// Bijective base 26, e.g. column 27 gives n = 28: (27 % 26) = 1 is B, then n = 1 gives A, so "AB";
// column 25 gives "Z".
QString spreadsheetLetter(int column)
{
    QString letters;
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}

namespace {

// One step of a grid's history. The step is applied before it is pushed, so
// the first redo (which QUndoStack runs on push) is skipped.
class GridCommand : public QUndoCommand
{
public:
    GridCommand(SheetModel *model, GridStep step)
        : m_model(model)
        , m_step(std::move(step))
    {
    }
    void redo() override
    {
        // The flag is per command and is spent on the push, so every later redo applies the step.
        if (m_skipRedo) {
            m_skipRedo = false;
            return;
        }
        m_model->applyStep(m_step, true);
    }
    void undo() override { m_model->applyStep(m_step, false); }
    const GridStep &step() const { return m_step; }

private:
    SheetModel *m_model;
    GridStep m_step;
    bool m_skipRedo = true;
};

// A number as typed in a program ("1234.5") or as written in the amount
// pattern ("1.234,50", "12,5").
bool readsAsNumber(const QString &text)
{
    // Dotted groups need exactly three digits, e.g. "1.234,50" and "12,5" match the first pattern,
    // "1234,5" only the second; "1234.5" is left to isPlainNumber.
    static const QRegularExpression patterned(QStringLiteral("^[+-]?[0-9]{1,3}(\\.[0-9]{3})*(,[0-9]+)?$|^[+-]?[0-9]+,[0-9]+$"));
    const QString trimmed = trimBlank(text);
    return isPlainNumber(trimmed) || patterned.match(trimmed).hasMatch();
}

double numberOf(const QString &text)
{
    const QString trimmed = trimBlank(text);
    if (isPlainNumber(trimmed))
        return trimmed.toDouble();
    return parseAmount(trimmed);
}

} // namespace

SheetModel::SheetModel(const QList<GridColumn> &columns, const QList<QStringList> &rows,
                       const QList<int> &sourceIds, QObject *parent)
    : QAbstractTableModel(parent)
    , m_columns(columns)
    , m_rows(rows)
    , m_sourceIds(sourceIds)
{
    // Ids are padded with -1 or cut so there is exactly one per row.
    m_sourceIds.resize(m_rows.size(), -1);
    fillToMinimum();
}

SheetModel::~SheetModel()
{
    // The commands refer back to this model; drop them first without applying.
    m_silent = true;
    m_undo.clear();
}

int SheetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int SheetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QString SheetModel::getValueFromCoords(int column, int row) const
{
    if (row < 0 || row >= m_rows.size())
        return QString();
    // A row shorter than the column yields an empty string.
    return m_rows.at(row).value(column);
}

void SheetModel::setRowHighlights(const QSet<int> &rows, const QColor &color)
{
    // An unchanged set and colour repaint nothing; otherwise the whole grid's background is
    // refreshed, since old and new marks may be anywhere.
    if (rows == m_highlightRows && color == m_highlightColor)
        return;
    m_highlightRows = rows;
    m_highlightColor = color;
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
}

QString SheetModel::displayText(int column, int row) const
{
    const QString text = getValueFromCoords(column, row);
    // Only readable numbers in numeric columns are reformatted with two decimals; anything else,
    // and the edit role, show the stored text unchanged.
    if (column < 0 || column >= m_columns.size() || m_columns.at(column).kind != ColumnKind::Numeric
        || !readsAsNumber(text))
        return text;
    return formatAmount(numberOf(text), 2, 2);
}

QVariant SheetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_columns.size())
        return QVariant();
    const int column = index.column();
    const int row = index.row();
    switch (role) {
    case Qt::DisplayRole:
        return displayText(column, row);
    case Qt::EditRole:
        return getValueFromCoords(column, row);
    case Qt::TextAlignmentRole:
        if (m_columns.at(column).kind == ColumnKind::Numeric)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        // Row highlights take precedence over the paint hook's background.
        if (m_highlightRows.contains(row))
            return m_highlightColor;
        if (m_paintHook) {
            const QColor background = m_paintHook(column, row).background;
            if (background.isValid())
                return background;
        }
        return QVariant();
    case BottomBorderRole:
        if (m_paintHook) {
            const QColor border = m_paintHook(column, row).bottomBorder;
            if (border.isValid())
                return border;
        }
        return QVariant();
    default:
        return QVariant();
    }
}

bool SheetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Writes go through setValueFromCoords so they become undo steps; an out-of-range row is
    // dropped there yet still returns true.
    if (!index.isValid() || role != Qt::EditRole || index.column() >= m_columns.size()
        || m_columns.at(index.column()).readOnly)
        return false;
    setValueFromCoords(index.column(), index.row(), value.toString());
    return true;
}

Qt::ItemFlags SheetModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() < m_columns.size() && !m_columns.at(index.column()).readOnly)
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant SheetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return QVariant();
    // Row headers count from 1.
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section < 0 || section >= m_columns.size())
        return QVariant();
    const QString &title = m_columns.at(section).title;
    return title.isEmpty() ? spreadsheetLetter(section) : title;
}

QStringList SheetModel::getHeaders() const
{
    QStringList headers;
    headers.reserve(m_columns.size());
    for (int c = 0; c < m_columns.size(); ++c)
        headers.append(m_columns.at(c).title.isEmpty() ? spreadsheetLetter(c) : m_columns.at(c).title);
    return headers;
}

QList<int> SheetModel::getWidth() const
{
    QList<int> widths;
    widths.reserve(m_columns.size());
    for (const GridColumn &column : m_columns)
        widths.append(column.width);
    return widths;
}

void SheetModel::setColumnWidth(int column, int width)
{
    if (column >= 0 && column < m_columns.size() && width > 0)
        m_columns[column].width = width;
}

QList<QStringList> SheetModel::getData() const
{
    const qsizetype width = m_columns.size();
    // Rows are resized to exactly the column count, padding short rows and cutting long ones.
    QList<QStringList> rows = m_rows; // shares every row
    for (QStringList &row : rows) {
        if (row.size() != width)
            row.resize(width);
    }
    return rows;
}

void SheetModel::setData(const QList<QStringList> &rows, const QList<int> &sourceIds)
{
    beginResetModel();
    m_rows = rows;
    m_sourceIds = sourceIds;
    m_sourceIds.resize(m_rows.size(), -1);
    fillToMinimum();
    endResetModel();
    // The old steps no longer fit the new data, so the history is dropped.
    clearHistory();
}

void SheetModel::fillToMinimum()
{
    // The grid never has fewer than kMinimumRows rows; blank ones get id -1.
    while (m_rows.size() < kMinimumRows) {
        m_rows.append(QStringList());
        m_sourceIds.append(-1);
    }
}

void SheetModel::writeCell(int column, int row, const QString &text)
{
    QStringList &cells = m_rows[row];
    // A short row grows just enough to hold the column written.
    if (cells.size() <= column)
        cells.resize(column + 1);
    cells[column] = text;
}

QList<CellWrite> SheetModel::writesFor(const QList<CellEdit> &edits) const
{
    QList<CellWrite> writes;
    writes.reserve(edits.size());
    for (const CellEdit &edit : edits) {
        // Edits out of range are dropped and those that change nothing are skipped, so a no-op
        // edit pushes no step and emits nothing.
        if (edit.row < 0 || edit.row >= m_rows.size() || edit.column < 0 || edit.column >= m_columns.size())
            continue;
        const QString before = getValueFromCoords(edit.column, edit.row);
        if (before != edit.text)
            writes.append(CellWrite{edit.column, edit.row, before, edit.text});
    }
    return writes;
}

void SheetModel::setValueFromCoords(int column, int row, const QString &text)
{
    setValue({CellEdit{column, row, text}});
}

void SheetModel::setValue(const QList<CellEdit> &edits)
{
    QList<CellWrite> writes = writesFor(edits);
    if (writes.isEmpty())
        return;
    GridStep step;
    step.writes = std::move(writes);
    // All edits form one step, so one undo reverts them all.
    applyStep(step, true);
    push(std::move(step));
    emit cellsChanged();
}

void SheetModel::setValuesStepwise(const QList<CellEdit> &edits)
{
    QList<CellWrite> writes = writesFor(edits);
    if (writes.isEmpty())
        return;
    // Applied together for one repaint, but pushed one step per cell, so each undo reverts a
    // single cell.
    applyWrites(writes, true);
    for (const CellWrite &write : writes) {
        GridStep step;
        step.writes = {write};
        push(std::move(step));
    }
    emit cellsChanged();
}

void SheetModel::insertColumn()
{
    GridStep step;
    step.kind = GridStep::Kind::InsertColumn;
    // The new column is untitled text at the end, so its header shows its letter.
    step.column = GridColumn::text(QString());
    applyStep(step, true);
    push(std::move(step));
}

void SheetModel::insertRowsAt(int row, int count)
{
    if (count <= 0)
        return;
    GridStep step;
    step.kind = GridStep::Kind::InsertRows;
    // A row past the end appends; the signal is sent after the push so listeners see a finished
    // edit.
    step.row = std::clamp(row, 0, int(m_rows.size()));
    step.rows = QList<QStringList>(count);
    step.sourceIds = QList<int>(count, -1);
    applyStep(step, true);
    const int at = step.row;
    push(std::move(step));
    emit rowsInsertedByEdit(at, count);
}

void SheetModel::removeRowsAt(int row, int count)
{
    if (row < 0 || row >= m_rows.size())
        return;
    // The count is cut to the rows left, e.g. 10 rows, row 8, count 5 removes 2.
    count = std::min(count, int(m_rows.size()) - row);
    if (count <= 0)
        return;
    GridStep step;
    step.kind = GridStep::Kind::RemoveRows;
    step.row = row;
    step.rows = m_rows.mid(row, count);
    step.sourceIds = m_sourceIds.mid(row, count);
    applyStep(step, true);
    push(std::move(step));
    emit rowsRemovedByEdit(row, count);
}

void SheetModel::removeRowList(const QList<int> &rows)
{
    QList<int> sorted;
    for (int row : rows) {
        if (row >= 0 && row < m_rows.size())
            sorted.append(row);
    }
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    if (sorted.isEmpty())
        return;
    const int first = sorted.first();
    const int last = sorted.last();
    // A run without gaps, e.g. 3, 4, 5, becomes a plain RemoveRows of three rows.
    if (last - first + 1 == sorted.size()) {
        removeRowsAt(first, int(sorted.size()));
        return;
    }
    // Rows with gaps: the span from the first to the last removed row is
    // replaced by the rows kept inside it, so undo puts every row back in place.
    GridStep step;
    step.kind = GridStep::Kind::ReplaceRows;
    step.row = first;
    step.rows = m_rows.mid(first, last - first + 1);
    step.sourceIds = m_sourceIds.mid(first, last - first + 1);
    for (int row = first; row <= last; ++row) {
        // E.g. removing rows 2 and 5 replaces the 4 rows from 2 to 5 with rows 3 and 4, and emits
        // (2, 4, 2).
        if (!std::binary_search(sorted.begin(), sorted.end(), row)) {
            step.newRows.append(m_rows.at(row));
            step.newSourceIds.append(m_sourceIds.at(row));
        }
    }
    const int removed = int(step.rows.size());
    const int kept = int(step.newRows.size());
    applyStep(step, true);
    push(std::move(step));
    emit rowsReplacedByEdit(first, removed, kept);
}

bool SheetModel::mergeRowIntoAbove(int row)
{
    if (row < 1 || row >= m_rows.size())
        return false;
    const QStringList &upper = m_rows.at(row - 1);
    const QStringList &lower = m_rows.at(row);
    QStringList merged;
    merged.reserve(m_columns.size());
    for (int c = 0; c < m_columns.size(); ++c) {
        const QString above = upper.value(c);
        const QString below = lower.value(c);
        // A blank side takes the other side's text; two filled cells are joined with a space, e.g.
        // "Rent" and "March" give "Rent March".
        if (isBlank(below))
            merged.append(above);
        else if (isBlank(above))
            merged.append(below);
        else
            merged.append(above + u' ' + below);
    }
    // The merged row is the last of the two on its page: when only the lower
    // row ends a page, the merged row must end it too.
    const int upperId = m_sourceIds.at(row - 1);
    const int lowerId = m_sourceIds.at(row);
    const bool lowerEndsPage = m_pageMarkTest && lowerId >= 0 && m_pageMarkTest(lowerId);
    const bool upperEndsPage = m_pageMarkTest && upperId >= 0 && m_pageMarkTest(upperId);
    // E.g. upper id 7 not ending a page and lower id 8 ending one keep 8; a row without id (-1)
    // above also keeps the lower id.
    const int keptId = (upperId < 0 || (lowerEndsPage && !upperEndsPage)) ? lowerId : upperId;

    GridStep step;
    step.kind = GridStep::Kind::ReplaceRows;
    step.row = row - 1;
    step.rows = m_rows.mid(row - 1, 2);
    step.sourceIds = m_sourceIds.mid(row - 1, 2);
    step.newRows = {merged};
    step.newSourceIds = {keptId};
    applyStep(step, true);
    push(std::move(step));
    emit rowsReplacedByEdit(row - 1, 2, 1);
    return true;
}

void SheetModel::replaceRows(int row, int count, const QList<QStringList> &rows, const QList<int> &sourceIds)
{
    if (count > 0) {
        // Removal first, then insertion at the same row, then blank rows are added if the grid
        // fell below kMinimumRows.
        beginRemoveRows(QModelIndex(), row, row + count - 1);
        m_rows.remove(row, count);
        m_sourceIds.remove(row, count);
        endRemoveRows();
    }
    if (!rows.isEmpty()) {
        beginInsertRows(QModelIndex(), row, row + int(rows.size()) - 1);
        for (int i = 0; i < rows.size(); ++i) {
            m_rows.insert(row + i, rows.at(i));
            m_sourceIds.insert(row + i, sourceIds.value(i, -1));
        }
        endInsertRows();
    }
    if (m_rows.size() < kMinimumRows) {
        beginInsertRows(QModelIndex(), int(m_rows.size()), kMinimumRows - 1);
        fillToMinimum();
        endInsertRows();
    }
}

void SheetModel::push(GridStep step)
{
    m_undo.push(new GridCommand(this, std::move(step)));
}

void SheetModel::applyWrites(const QList<CellWrite> &writes, bool forward)
{
    // One dataChanged covers the bounding rectangle of all writes; writes to rows that no longer
    // exist are skipped.
    int top = INT_MAX, bottom = -1, left = INT_MAX, right = -1;
    for (const CellWrite &write : writes) {
        if (write.row >= m_rows.size())
            continue;
        writeCell(write.column, write.row, forward ? write.after : write.before);
        top = std::min(top, write.row);
        bottom = std::max(bottom, write.row);
        left = std::min(left, write.column);
        right = std::max(right, write.column);
    }
    if (bottom >= 0)
        emit dataChanged(index(top, left), index(bottom, right));
}

void SheetModel::applyStep(const GridStep &step, bool forward)
{
    if (m_silent)
        return;
    switch (step.kind) {
    case GridStep::Kind::Cells:
        applyWrites(step.writes, forward);
        break;
    case GridStep::Kind::InsertColumn: {
        // Undo removes the last column, which holds only while steps are undone in stack order;
        // rows are cut to the new width.
        const int column = int(m_columns.size()) - (forward ? 0 : 1);
        if (forward) {
            beginInsertColumns(QModelIndex(), column, column);
            m_columns.append(step.column);
            endInsertColumns();
        } else if (column >= 0) {
            beginRemoveColumns(QModelIndex(), column, column);
            m_columns.removeLast();
            for (QStringList &row : m_rows) {
                if (row.size() > m_columns.size())
                    row.resize(m_columns.size());
            }
            endRemoveColumns();
        }
        emit columnsChanged();
        break;
    }
    case GridStep::Kind::InsertRows:
    case GridStep::Kind::RemoveRows: {
        // True for InsertRows forward and RemoveRows backward, so both steps share one code path.
        const bool insert = (step.kind == GridStep::Kind::InsertRows) == forward;
        if (insert)
            replaceRows(step.row, 0, step.rows, step.sourceIds);
        else
            replaceRows(step.row, int(step.rows.size()), {}, {});
        break;
    }
    case GridStep::Kind::ReplaceRows:
        // Backward removes the rows put in and restores the rows that were there before.
        if (forward)
            replaceRows(step.row, int(step.rows.size()), step.newRows, step.newSourceIds);
        else
            replaceRows(step.row, int(step.newRows.size()), step.rows, step.sourceIds);
        break;
    }
}

QList<GridStep> SheetModel::history() const
{
    QList<GridStep> steps;
    steps.reserve(m_undo.count());
    for (int i = 0; i < m_undo.count(); ++i)
        steps.append(static_cast<const GridCommand *>(m_undo.command(i))->step());
    return steps;
}

void SheetModel::setHistory(const QList<GridStep> &steps, int index)
{
    m_silent = true;
    m_undo.clear();
    for (const GridStep &step : steps)
        m_undo.push(new GridCommand(this, step));
    // index counts steps done from 0, so the stack index is index + 1, e.g. index 2 of 5 steps
    // leaves 3 done and -1 leaves none. m_silent keeps setIndex from changing the cells, so the
    // model must already match that point.
    m_undo.setIndex(std::clamp(index + 1, 0, int(steps.size())));
    m_silent = false;
}

void SheetModel::clearHistory()
{
    m_silent = true;
    // Silent, so dropping the steps leaves the cells as they are.
    m_undo.clear();
    m_silent = false;
}

bool SheetModel::undo()
{
    // False when there is nothing to undo, so the caller can fall back to another action.
    if (!m_undo.canUndo())
        return false;
    m_undo.undo();
    return true;
}

bool SheetModel::redo()
{
    if (!m_undo.canRedo())
        return false;
    m_undo.redo();
    return true;
}

} // namespace tf
