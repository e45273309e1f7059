/*
 * Builds the reusable grid widget: a toolbar of buttons and dividers, an optional search field,
 * and a GridTableView that shows a SearchFilterProxy stacked on the SheetModel. The view turns
 * spreadsheet keys into signals, and the grid connects them to its own copy, clear, row deletion
 * and row insertion. The proxy hides rows that do not match the search, so every view index must
 * be mapped to model coordinates (mapToSource, toView) before the model is read or written. Column
 * widths flow both ways: header resizes write into the model, and model resets or column changes
 * push the widths back into the header.
 */
#include "SpreadsheetGrid.h"

#include "SheetModel.h"
#include "ui/Localizer.h"

#include "ui/FieldButtons.h"
#include "ui/Icons.h"
#include "ui/TableKeys.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QSortFilterProxyModel>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tf {

namespace {

// Fixed height of every row in pixels; the vertical header is set to Fixed, so users cannot resize
// rows.
constexpr int kRowHeight = 26;

// Paints the bottom border the model asks for (page breaks drawn as a line).
class CellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The base paint comes first so the border line is drawn over the cell's background and
        // selection, not hidden by them.
        QStyledItemDelegate::paint(painter, option, index);
        const QVariant border = index.data(SheetModel::BottomBorderRole);
        // An invalid variant means the model gave this cell no border, so nothing extra is drawn.
        if (border.isValid()) {
            // save/restore keeps the pen from leaking into the next cell painted with the same
            // painter.
            painter->save();
            painter->setPen(QPen(border.value<QColor>(), 1));
            painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
            painter->restore();
        }
    }
};

// Shows the rows where some cell matches the search, with its options.
class SearchFilterProxy : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void setSearch(const QString &text, SearchOptions options)
    {
        // An unchanged text and options pair returns early, so the TextSearch is not rebuilt and
        // the rows are not filtered again.
        if (text == m_text && options == m_options)
            return;
        m_text = text;
        m_options = options;
        // The matcher is built once here, so filterAcceptsRow only runs matches against it.
        m_search = TextSearch(text, options);
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override
    {
        // An empty search accepts every row, filler rows included, so clearing the field shows the
        // whole grid again.
        if (m_text.isEmpty())
            return true;
        const QAbstractItemModel *source = sourceModel();
        for (int column = 0; column < source->columnCount(sourceParent); ++column) {
            // A hit in any column keeps the whole row; the EditRole value is tested, not the
            // displayText form.
            if (m_search.matches(source->index(sourceRow, column, sourceParent).data(Qt::EditRole).toString()))
                return true;
        }
        return false;
    }

private:
    QString m_text;
    SearchOptions m_options;
    // Starts with an empty text and default options, which together with m_text being empty means
    // no filtering until setSearch is called.
    TextSearch m_search{QString(), SearchOptions()};
};

} // namespace

GridTableView::GridTableView(QWidget *parent)
    : QTableView(parent)
{
    // AnyKeyPressed lets typing open the editor on the current cell.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setWordWrap(false);
    setItemDelegate(new CellDelegate(this));
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    horizontalHeader()->setHighlightSections(true);
    horizontalHeader()->setSectionsClickable(true);
}

void GridTableView::keyPressEvent(QKeyEvent *event)
{
    // The Copy check comes before the editing-state check, so copyRequested is emitted in whatever
    // state the view is in.
    if (event->matches(QKeySequence::Copy)) {
        emit copyRequested();
        event->accept();
        return;
    }
    // The row shortcuts, Enter and Delete are handled only outside editing; while editing, keys
    // take the base class path.
    if (state() != QAbstractItemView::EditingState) {
        const QModelIndex current = currentIndex();
        // Ctrl+Plus arrives as Plus with Shift on most layouts, or as Equal.
        const bool ctrl = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
        if (ctrl && event->key() == Qt::Key_Minus) {
            emit deleteRowsRequested();
            event->accept();
            return;
        }
        if (ctrl && (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Equal)) {
            emit insertRowRequested();
            event->accept();
            return;
        }
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // On an invalid or non-editable cell, Enter falls through to QTableView's own
            // handling.
            if (current.isValid() && (current.flags() & Qt::ItemIsEditable)) {
                edit(current);
                event->accept();
                return;
            }
            break;
        case Qt::Key_Delete:
        case Qt::Key_Backspace:
            // Only a bare Delete or Backspace clears cells; with any modifier the key goes to the
            // base class.
            if (event->modifiers() == Qt::NoModifier) {
                emit clearRequested();
                event->accept();
                return;
            }
            break;
        default:
            break;
        }
    }
    QTableView::keyPressEvent(event);
}

void GridTableView::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // As in a spreadsheet: Enter writes the cell and moves down, Tab and
    // Shift+Tab move right or left; the next cell is selected, not opened.
    int rowStep = 0;
    int columnStep = 0;
    // SubmitModelCache is the hint sent when Enter commits; any hint other than the three listed
    // keeps the base behaviour unchanged.
    switch (hint) {
    case QAbstractItemDelegate::SubmitModelCache:
        rowStep = 1;
        break;
    case QAbstractItemDelegate::EditNextItem:
        columnStep = 1;
        break;
    case QAbstractItemDelegate::EditPreviousItem:
        columnStep = -1;
        break;
    default:
        QTableView::closeEditor(editor, hint);
        return;
    }
    // Closing with NoHint stops the base class from moving on or opening the next editor, so the
    // step below is the only movement.
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    const QModelIndex current = currentIndex();
    // The sibling is taken in proxy coordinates, so Enter moves to the next visible row. Past the
    // last row or column the sibling is invalid and the current cell stays put.
    const QModelIndex next = current.sibling(current.row() + rowStep, current.column() + columnStep);
    if (next.isValid())
        setCurrentIndex(next);
}

SpreadsheetGrid::SpreadsheetGrid(SheetModel *model, const Options &options, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_rowEditing(options.rowEditing)
{
    setObjectName(QStringLiteral("spreadsheet-grid"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_toolbar = new QWidget(this);
    m_toolbar->setObjectName(QStringLiteral("grid-toolbar"));
    m_toolbarLayout = new QHBoxLayout(m_toolbar);
    m_toolbarLayout->setContentsMargins(8, 6, 8, 6);
    m_toolbarLayout->setSpacing(4);
    // An entry with an empty iconName becomes a divider instead of a button.
    for (const GridToolbarItem &item : options.toolbar) {
        if (item.iconName.isEmpty()) {
            m_toolbarLayout->addWidget(makeDivider(m_toolbar));
            continue;
        }
        auto *button = new QToolButton(m_toolbar);
        button->setObjectName(item.objectName);
        button->setIcon(icons::icon(item.iconName));
        button->setIconSize(QSize(16, 16));
        button->setToolTip(item.toolTip);
        // When there is no tooltip, the objectName becomes the accessible name.
        button->setAccessibleName(item.toolTip.isEmpty() ? item.objectName : item.toolTip);
        button->setAutoRaise(true);
        button->setCursor(Qt::PointingHandCursor);
        if (item.action)
            connect(button, &QToolButton::clicked, this, item.action);
        m_toolbarLayout->addWidget(button);
    }
    if (options.search) {
        m_search = new QLineEdit(m_toolbar);
        m_search->setObjectName(QStringLiteral("grid-search"));
        m_search->setAccessibleName(QStringLiteral("Search"));
        Localizer::instance().bindAccessibleName(m_search, "ed_search");
        m_search->setClearButtonEnabled(true);
        m_search->addAction(icons::icon(QStringLiteral("search")), QLineEdit::LeadingPosition);
        m_search->setMinimumWidth(160);
        nameFieldButtons(m_search);
        // Typing in the field drives setSearchText; programmatic calls also pass through here (see
        // setSearchText).
        connect(m_search, &QLineEdit::textChanged, this, &SpreadsheetGrid::setSearchText);
        m_toolbarLayout->addWidget(m_search);
    }
    m_toolbarLayout->addStretch(1);
    // The toolbar is hidden when it has neither buttons nor a search field.
    m_toolbar->setVisible(!options.toolbar.isEmpty() || options.search);
    column->addWidget(m_toolbar);

    // The view is given the proxy, not the model, so indexes coming from the view are proxy
    // indexes.
    m_proxy = new SearchFilterProxy(this);
    m_proxy->setSourceModel(model);

    m_view = new GridTableView(this);
    m_view->setObjectName(QStringLiteral("grid-table"));
    m_view->setAccessibleName(QStringLiteral("Spreadsheet"));
    Localizer::instance().bindAccessibleName(m_view, "ed_sheet");
    m_view->setModel(m_proxy);
    letTabLeaveTable(m_view);
    column->addWidget(m_view, 1);

    connect(m_view, &GridTableView::copyRequested, this, &SpreadsheetGrid::copy);
    connect(m_view, &GridTableView::clearRequested, this, &SpreadsheetGrid::clearSelection);
    connect(m_view, &GridTableView::deleteRowsRequested, this, &SpreadsheetGrid::deleteSelectedRows);
    connect(m_view, &GridTableView::insertRowRequested, this, [this] { insertRow(false); });
    connect(m_view, &QWidget::customContextMenuRequested, this, &SpreadsheetGrid::openContextMenu);
    // Remembers the last clicked header section. A press on a cell resets it to -1, so
    // getSelectedColumns falls back to it only after a header click.
    connect(m_view->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { m_headerColumn = section; });
    connect(m_view, &QTableView::pressed, this, [this] { m_headerColumn = -1; });
    // A user resize writes the new width into the model.
    connect(m_view->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int section, int, int size) { m_model->setColumnWidth(section, size); });
    // After a reset or a column change, the model's widths are pushed back into the header.
    connect(model, &QAbstractItemModel::modelReset, this, &SpreadsheetGrid::applyWidths);
    connect(model, &SheetModel::columnsChanged, this, &SpreadsheetGrid::applyWidths);
    applyWidths();
}

SpreadsheetGrid::~SpreadsheetGrid() = default;

QWidget *SpreadsheetGrid::makeDivider(QWidget *parent)
{
    auto *divider = new QWidget(parent);
    divider->setObjectName(QStringLiteral("grid-divider"));
    divider->setFixedSize(1, 18);
    divider->setAttribute(Qt::WA_StyledBackground);
    divider->setStyleSheet(QStringLiteral("background: #e2e8f0;"));
    return divider;
}

QToolButton *SpreadsheetGrid::toolbarButton(const QString &objectName) const
{
    return m_toolbar->findChild<QToolButton *>(objectName);
}

void SpreadsheetGrid::applyWidths()
{
    const QList<int> widths = m_model->getWidth();
    QHeaderView *header = m_view->horizontalHeader();
    // Blocking the header's signals stops each resizeSection from firing sectionResized, which
    // would write every width back into the model. Sections beyond the model's width list keep
    // their current size.
    const QSignalBlocker blocker(header);
    for (int c = 0; c < widths.size(); ++c)
        header->resizeSection(c, widths.at(c));
}

void SpreadsheetGrid::setSearchText(const QString &text)
{
    // A programmatic call puts the text into the field, whose textChanged re-enters this method.
    // On that second call the texts are equal and the filter is applied. With no field, the filter
    // is applied directly.
    if (m_search && m_search->text() != text) {
        m_search->setText(text); // comes back here through textChanged
        return;
    }
    static_cast<SearchFilterProxy *>(m_proxy)->setSearch(text, m_searchOptions);
}

void SpreadsheetGrid::setSearchOptions(SearchOptions options)
{
    m_searchOptions = options;
    // Reapplies the field's current text with the new options; with no field the text passed is
    // empty.
    static_cast<SearchFilterProxy *>(m_proxy)->setSearch(m_search ? m_search->text() : QString(), options);
}

QModelIndex SpreadsheetGrid::toView(int column, int row) const
{
    // Invalid when the row is filtered out or the coordinates are outside the model.
    return m_proxy->mapFromSource(m_model->index(row, column));
}

QList<int> SpreadsheetGrid::getSelectedColumns() const
{
    QList<int> columns;
    const QItemSelection selection = m_view->selectionModel()->selection();
    for (const QItemSelectionRange &range : selection) {
        // Column numbers are taken from the view as they are, since the proxy filters only rows.
        for (int c = range.left(); c <= range.right(); ++c) {
            if (!columns.contains(c))
                columns.append(c);
        }
    }
    // The header column is used only when nothing is selected. It is bounds-checked because the
    // column count may have changed since the click.
    if (columns.isEmpty() && m_headerColumn >= 0 && m_headerColumn < m_model->columnCount())
        columns.append(m_headerColumn);
    std::sort(columns.begin(), columns.end());
    return columns;
}

std::optional<CellRange> SpreadsheetGrid::selectedCell() const
{
    const QItemSelection selection = m_view->selectionModel()->selection();
    if (selection.isEmpty())
        return std::nullopt;
    // Sentinels chosen so the first range always replaces them.
    CellRange range{INT_MAX, INT_MAX, -1, -1};
    for (const QItemSelectionRange &part : selection) {
        // Only the top and bottom of each range are mapped. With a filter active, the rectangle
        // can span hidden rows: view rows 2 to 3 mapping to model rows 5 and 9 give rows 5 through
        // 9.
        const int top = m_proxy->mapToSource(m_proxy->index(part.top(), part.left())).row();
        const int bottom = m_proxy->mapToSource(m_proxy->index(part.bottom(), part.left())).row();
        range.firstColumn = std::min(range.firstColumn, part.left());
        range.lastColumn = std::max(range.lastColumn, part.right());
        range.firstRow = std::min({range.firstRow, top, bottom});
        range.lastRow = std::max({range.lastRow, top, bottom});
    }
    // mapToSource yields row -1 for invalid indexes; if no range maps to a model row, there is no
    // selection to report.
    if (range.lastRow < 0)
        return std::nullopt;
    return range;
}

void SpreadsheetGrid::updateSelectionFromCoords(int column1, int row1, int column2, int row2)
{
    const QModelIndex first = toView(std::min(column1, column2), std::min(row1, row2));
    const QModelIndex last = toView(std::max(column1, column2), std::max(row1, row2));
    // Nothing changes when either corner is hidden by the search or lies outside the grid.
    if (!first.isValid() || !last.isValid())
        return;
    m_view->selectionModel()->select(QItemSelection(first, last), QItemSelectionModel::ClearAndSelect);
    // NoUpdate moves the current index to the top-left corner without altering the selection just
    // made.
    m_view->selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
}

QString SpreadsheetGrid::selectionAsText() const
{
    // With no selection the whole grid is taken, filler rows included.
    const CellRange range = selectedCell().value_or(
        CellRange{0, 0, m_model->columnCount() - 1, m_model->rowCount() - 1});
    QString text;
    for (int row = range.firstRow; row <= range.lastRow; ++row) {
        QStringList cells;
        for (int column = range.firstColumn; column <= range.lastColumn; ++column)
            cells.append(m_model->getValueFromCoords(column, row));
        text += cells.join(u'\t');
        // Every row ends with a newline, the last one too.
        text += u'\n';
    }
    return text;
}

void SpreadsheetGrid::copy()
{
    QApplication::clipboard()->setText(selectionAsText());
}

void SpreadsheetGrid::clearSelection()
{
    QList<CellEdit> edits;
    for (const QModelIndex &index : m_view->selectionModel()->selectedIndexes()) {
        const QModelIndex source = m_proxy->mapToSource(index);
        // Selected proxy indexes are mapped to the model, and cells that are not editable are left
        // untouched.
        if (source.flags() & Qt::ItemIsEditable)
            edits.append(CellEdit{source.column(), source.row(), QString()});
    }
    // All the clears go in one setValue call, so they form a single history step.
    m_model->setValue(edits);
}

} // namespace tf
