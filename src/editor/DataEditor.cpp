/*
 * Runs the data editor's state behind its window: three tab grids (extracted rows, running
 * balance, categorised table), two whole-table undo and redo stacks, the running-balance dialog,
 * and saving back into AppState. openEditor copies the state's extracted rows, builds the Extract
 * grid and restores the other two tabs from their cached snapshots. It then records each tab's
 * content so hasUnsavedEdits can compare against it. Every grid passes through setGrid, which
 * hooks each grid's edit signals to clear the redo stack. saveAllTabs turns the Extract grid back
 * into rows, caches the derived tabs, saves the state and closes. closeEditor drops every grid and
 * both stacks.
 */
#include "DataEditor.h"

#include "SmartCategorizer.h"
#include "StatementBalanceCheck.h"

#include "core/Amounts.h"
#include "core/AppState.h"
#include "core/Text.h"
#include "host/HostServices.h"
#include "ui/Localizer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>

#include <algorithm>
#include <numeric>

namespace tf {

namespace {

// True also for a row with no fields at all, since all_of over an empty range holds; saveAllTabs
// then drops such a row.
bool allBlank(const ExtractedRow &row)
{
    return std::all_of(row.fields().begin(), row.fields().end(),
                       [](const auto &field) { return isBlank(field.second); });
}

} // namespace

// Returns no value on success, and the reason as text when there is no clipboard.
std::optional<QString> writeTextToClipboard(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return QStringLiteral("The clipboard is not available.");
    clipboard->setText(text);
    return std::nullopt;
}

bool writeStyledToClipboard(const QString &html, const QString &plain)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    // The clipboard takes ownership of the mime data, so it is not deleted here; one item carries
    // both the HTML and the plain text.
    auto *mime = new QMimeData;
    mime->setHtml(html);
    mime->setText(plain);
    clipboard->setMimeData(mime);
    return true;
}

DataEditor::DataEditor(AppState &state, HostServices &host, QObject *parent)
    : QObject(parent)
    , m_state(state)
    , m_host(host)
    , m_writeClipboard(writeStyledToClipboard)
{
    // Both helpers get a reference to this editor and are owned by it, so they live exactly as
    // long as it does.
    m_categorizer = std::make_unique<SmartCategorizer>(*this, host);
    m_balanceCheck = std::make_unique<StatementBalanceCheck>(*this);
}

DataEditor::~DataEditor() = default;

QString DataEditor::tabKey(EditorTab tab)
{
    switch (tab) {
    case EditorTab::Extract:
        return QStringLiteral("extract");
    case EditorTab::Balance:
        return QStringLiteral("balance");
    case EditorTab::Category:
        return QStringLiteral("category");
    }
    // Reached only for a value outside the three enumerators, and gives an empty key.
    return QString();
}

void DataEditor::openEditor()
{
    // Nothing is built and nothing is emitted when there are no extracted rows, so the editor
    // stays closed.
    if (m_state.extractedData.isEmpty()) {
        m_host.showMessage(QStringLiteral("Extract data first."));
        return;
    }
    m_sourceRows = m_state.extractedData; // shared, and unaffected by later changes of the state
    // Stacks from an earlier session would refer to grids that no longer exist.
    m_bulkUndo.clear();
    m_bulkRedo.clear();
    m_open = true;
    m_activeTab = EditorTab::Extract;
    buildExtractGrid();
    restoreTab(EditorTab::Balance);
    restoreTab(EditorTab::Category);
    // This runs after all three grids are built, so that right after opening hasUnsavedEdits finds
    // nothing changed.
    rememberSavedTables();
    emit openChanged(true);
    emit activeTabChanged(m_activeTab);
}

void DataEditor::setGrid(EditorTab tab, std::unique_ptr<SheetModel> model, bool restored)
{
    // The old grid is held until the end of the function so that views still attached to it get
    // gridChanged before it is destroyed.
    std::unique_ptr<SheetModel> old = std::move(m_grids[size_t(tab)]);
    m_grids[size_t(tab)] = std::move(model);
    m_restored[size_t(tab)] = restored;
    if (SheetModel *grid = m_grids[size_t(tab)].get()) {
        // Any edit of a grid ends what redo could bring back.
        const auto dropRedo = [this] { m_bulkRedo.clear(); };
        // Cell edits clear redo on every tab. Row insertions, removals and replacements clear it
        // only on the Extract tab.
        connect(grid, &SheetModel::cellsChanged, this, dropRedo);
        if (tab == EditorTab::Extract) {
            connect(grid, &SheetModel::rowsInsertedByEdit, this, dropRedo);
            connect(grid, &SheetModel::rowsRemovedByEdit, this, dropRedo);
            connect(grid, &SheetModel::rowsReplacedByEdit, this, dropRedo);
        }
    }
    emit gridChanged(tab);
    // old is freed here, after the views let go of it.
}

void DataEditor::installTable(EditorTab tab, const QList<GridColumn> &columns, const QList<QStringList> &rows)
{
    // The Extract grid is built only from the source rows, so this call cannot replace it; on a
    // closed editor it does nothing.
    if (!m_open || tab == EditorTab::Extract)
        return;
    // A table installed here is marked as not restored, which isRestored reports for that tab.
    setGrid(tab, std::make_unique<SheetModel>(columns, rows), false);
}

void DataEditor::buildExtractGrid()
{
    const QStringList titles = extractGridColumns(m_sourceRows, m_state.pageZones(), m_state.prefs);
    QList<GridColumn> columns;
    columns.reserve(titles.size());
    for (const QString &title : titles) {
        // The page-number column is narrower than the others (120 against 200).
        columns.append(title == kPageNumberKey ? GridColumn::text(title, 120, true) : GridColumn::text(title, 200));
    }
    // Each row starts with its own index as its source identity, e.g. three rows get ids 0, 1 and
    // 2, which index m_sourceRows.
    QList<int> ids(m_sourceRows.size());
    std::iota(ids.begin(), ids.end(), 0);
    auto model = std::make_unique<SheetModel>(columns, extractGridRows(m_sourceRows, titles), ids);
    // The hook ignores the column and decorates the whole row; it reads the preferences at paint
    // time, so a change of preference shows on the next repaint.
    model->setPaintHook([this](int, int row) { return pageBreakDecoration(row); });
    model->setPageMarkTest([this](int sourceId) { return isPageBreakSource(sourceId); });
    setGrid(EditorTab::Extract, std::move(model), false);
}

bool DataEditor::isPageBreakSource(int sourceId) const
{
    // Identities outside the source rows, such as negative ids or ids past the end, are never page
    // breaks.
    return sourceId >= 0 && sourceId < m_sourceRows.size() && m_sourceRows.at(sourceId).isPageBreak();
}

CellDecoration DataEditor::pageBreakDecoration(int row) const
{
    CellDecoration decoration;
    const ExtractionPrefs &prefs = m_state.prefs;
    const SheetModel *extract = grid(EditorTab::Extract);
    // Gives an empty decoration unless there is an Extract grid, page breaks are shown, and the
    // row came from a page-break source row.
    if (!extract || !prefs.showPageBreaks() || !isPageBreakSource(extract->sourceId(row)))
        return decoration;
    const QString style = prefs.pageBreakStyle();
    const QString color = prefs.pageBreakColor();
    // Only "line" and "color" styles decorate a cell; any other style, such as the page-number
    // column, leaves the cell plain. An empty colour preference falls back to a fixed default.
    if (style == QLatin1String("line"))
        decoration.bottomBorder = QColor(color.isEmpty() ? QStringLiteral("#475569") : color);
    else if (style == QLatin1String("color"))
        decoration.background = QColor(color.isEmpty() ? QStringLiteral("#eff6ff") : color);
    return decoration;
}

void DataEditor::restoreTab(EditorTab tab)
{
    const std::optional<TabSnapshot> &cached =
        tab == EditorTab::Balance ? m_state.cachedBalanceData : m_state.cachedCategoryData;
    // No cached snapshot leaves the tab without a grid, and any earlier grid is replaced.
    if (!cached) {
        setGrid(tab, nullptr, false);
        return;
    }
    // The saved balance comes back read-only; the categorised table stays editable.
    const bool balance = tab == EditorTab::Balance;
    // Only these titles become numeric columns; every other saved column comes back as text.
    const QStringList numeric = balance ? QStringList{kRunningBalanceTitle}
                                        : QStringList{kCategoryAmountTitle, kRunningBalanceTitle};
    auto model = std::make_unique<SheetModel>(
        restoredColumns(cached->titles, cached->widths, numeric, balance), cached->cells);
    setGrid(tab, std::move(model), true);
}

void DataEditor::switchTab(EditorTab tab)
{
    m_activeTab = tab;
    emit activeTabChanged(tab);
}

void DataEditor::saveAllTabs()
{
    SheetModel *extract = grid(EditorTab::Extract);
    // Does nothing on a closed editor or without an Extract grid, and then the editor stays open.
    if (!m_open || !extract)
        return;
    const QStringList titles = extract->getHeaders();
    const QList<QStringList> rows = extract->getData();
    const bool hasPageColumn = titles.contains(kPageNumberKey);

    RowList saved;
    saved.reserve(rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        ExtractedRow row;
        for (int c = 0; c < titles.size(); ++c) {
            const QString &title = titles.at(c);
            // Blank titles and placeholder "_empty_" columns are not written into the saved rows.
            if (isBlank(title) || title.startsWith(QLatin1String("_empty_")))
                continue;
            const QString &text = rows.at(r).at(c);
            // Running-balance cells are normalized on the way out; every other cell is stored as
            // displayed.
            row.set(title, title == kRunningBalanceTitle ? normalizedBalanceCell(text) : text);
        }
        // The mark travels with the row it was extracted with, wherever that row now is.
        const int source = extract->sourceId(r);
        // The mark is copied from the source row only when no page-number column is shown, because
        // a shown column already supplies the value.
        if (!hasPageColumn && isPageBreakSource(source))
            row.set(kPageNumberKey, m_sourceRows.at(source).value(kPageNumberKey));
        // All-blank rows are dropped, so a row the user cleared disappears on save.
        if (!allBlank(row))
            saved.append(row);
    }

    // Rows corrected here are the user's work: extracting again asks first.
    if (tableOf(extract) != m_savedTables[size_t(EditorTab::Extract)])
        m_state.extractedRowsEdited = true;
    m_state.extractedData = saved;
    const auto snapshot = [](const SheetModel *grid) {
        return TabSnapshot{grid->getData(), grid->getHeaders(), grid->getWidth()};
    };
    // A derived tab with no grid leaves its cached snapshot as it was; nothing clears it here.
    if (const SheetModel *balance = grid(EditorTab::Balance))
        m_state.cachedBalanceData = snapshot(balance);
    if (const SheetModel *category = grid(EditorTab::Category))
        m_state.cachedCategoryData = snapshot(category);
    // Zones keep their names: a column title is a row key, not a zone's name,
    // and pairing them by position renames the wrong zones.
    m_state.saveCurrentDocState();
    emit m_state.zoneListChanged();
    m_state.saveState();
    m_state.updateDataPreview();
    // Closing comes last, because it destroys the grids that were just read.
    closeEditor();
}

std::optional<DataEditor::SavedTable> DataEditor::tableOf(const SheetModel *grid)
{
    // No grid gives no table, and two absent tables compare equal, so a tab that stays empty never
    // counts as edited.
    if (!grid)
        return std::nullopt;
    return SavedTable{grid->getHeaders(), grid->getData(), grid->sourceIds()};
}

void DataEditor::rememberSavedTables()
{
    for (EditorTab tab : {EditorTab::Extract, EditorTab::Balance, EditorTab::Category})
        m_savedTables[size_t(tab)] = tableOf(grid(tab));
}

bool DataEditor::hasUnsavedEdits() const
{
    if (!m_open)
        return false;
    // Compared by content: an edit undone again leaves nothing to lose.
    for (EditorTab tab : {EditorTab::Extract, EditorTab::Balance, EditorTab::Category}) {
        if (tableOf(grid(tab)) != m_savedTables[size_t(tab)])
            return true;
    }
    return false;
}

void DataEditor::requestClose()
{
    // The flag stops a second question from stacking while the first is still waiting for an
    // answer.
    if (!m_open || m_closeQuestionOpen)
        return;
    if (!hasUnsavedEdits()) {
        closeEditor();
        return;
    }
    enum Choice { Save, Discard, KeepEditing };
    m_closeQuestionOpen = true;
    m_host.askChoice(trKey("ed_unsaved_question", QStringLiteral("Save the changes you made in the editor before closing it?")),
                     {trKey("ed_unsaved_save", QStringLiteral("Save changes")),
                      trKey("ed_unsaved_discard", QStringLiteral("Discard")),
                      trKey("ed_unsaved_keep", QStringLiteral("Keep editing"))},
                     KeepEditing, [guard = QPointer<DataEditor>(this)](int chosen) {
                         // The answer may arrive after the editor is destroyed, in which case the
                         // guarded pointer is null, or after it was closed some other way; both
                         // cases are ignored.
                         if (!guard)
                             return;
                         guard->m_closeQuestionOpen = false;
                         if (!guard->m_open)
                             return;
                         if (chosen == Save)
                             guard->saveAllTabs();
                         else if (chosen == Discard)
                             guard->closeEditor();
                     });
}

void DataEditor::closeEditor()
{
    // openChanged is emitted only when the editor really was open, so closing twice signals once.
    const bool wasOpen = m_open;
    m_open = false;
    for (EditorTab tab : {EditorTab::Extract, EditorTab::Balance, EditorTab::Category}) {
        if (grid(tab))
            setGrid(tab, nullptr, false);
    }
    m_bulkUndo.clear();
    m_bulkRedo.clear();
    m_sourceRows.clear();
    // An open balance dialog is hidden so it does not stay up over a closed editor.
    if (m_balanceDialog.open)
        hideBalanceModal();
    if (wasOpen)
        emit openChanged(false);
}

// --- undo and redo across cell edits and whole-table actions

void DataEditor::customUndo()
{
    SheetModel *active = activeGrid();
    if (!m_open || !active)
        return;
    // The grid's own cell history is undone first. A whole-table step is undone only after that
    // history is used up, and only when the step belongs to the active tab.
    if (active->historyIndex() >= 0) {
        active->undo();
        return;
    }
    if (m_bulkUndo.isEmpty() || m_bulkUndo.last().tabId != m_activeTab)
        return;
    const BulkSnapshot entry = m_bulkUndo.takeLast();
    // The redo entry holds the current rows without any native history, because redo only needs to
    // restore the rows.
    m_bulkRedo.append(BulkSnapshot{m_activeTab, active->getData(), active->sourceIds(), std::nullopt, std::nullopt});
    active->setData(entry.data, entry.sourceIds);
    // Restores the grid's own history as it was before the bulk action, so cell edits made before
    // it can be undone again.
    if (entry.nativeHistory)
        active->setHistory(*entry.nativeHistory, entry.nativeIndex.value_or(-1));
}

void DataEditor::customRedo()
{
    SheetModel *active = activeGrid();
    if (!m_open || !active)
        return;
    // Cell redo comes first; a whole-table redo applies only when the grid has nothing of its own
    // to redo.
    if (active->redo())
        return;
    if (m_bulkRedo.isEmpty() || m_bulkRedo.last().tabId != m_activeTab)
        return;
    const BulkSnapshot entry = m_bulkRedo.takeLast();
    // Snapshots the current state, history included, onto the undo stack, so this redo can itself
    // be undone.
    pushBulkSnapshot(active);
    active->setData(entry.data, entry.sourceIds);
}

void DataEditor::pushBulkSnapshot(SheetModel *grid)
{
    // The step is always filed under the active tab, so callers must pass the active tab's grid.
    m_bulkUndo.append(BulkSnapshot{m_activeTab, grid->getData(), grid->sourceIds(), grid->history(),
                                   grid->historyIndex()});
}

// --- running balance

void DataEditor::openBalanceModal()
{
    const SheetModel *extract = grid(EditorTab::Extract);
    if (!m_open || !extract) {
        m_host.showMessage(QStringLiteral("No extracted data found."));
        return;
    }
    // The dialog is rebuilt from the current headers on each opening, while the initial balance
    // the user last typed is kept.
    m_balanceDialog = balanceDialogFor(extract->getHeaders());
    m_balanceDialog.initialBalance = m_initialBalanceText;
    m_balanceDialog.open = true;
    emit balanceDialogChanged();
}

void DataEditor::hideBalanceModal()
{
    m_balanceDialog.open = false;
    emit balanceDialogChanged();
}

bool DataEditor::confirmBalanceCalc(const BalanceChoice &choice)
{
    const SheetModel *extract = grid(EditorTab::Extract);
    if (!m_open || !extract) {
        m_host.showMessage(QStringLiteral("Source data missing."));
        return false;
    }
    // The typed balance is kept before validation, so it survives even when the check below fails.
    m_initialBalanceText = choice.initialBalance;
    m_balanceDialog.initialBalance = choice.initialBalance;
    // A negative index means no column was chosen; the dialog stays open when this returns false.
    if (choice.credit < 0 && choice.debit < 0) {
        m_host.showMessage(QStringLiteral("Select at least one column (Debit or Credit)."));
        return false;
    }
    BalanceTable table = buildBalanceTable(extract->getHeaders(), extract->getData(), choice);
    // A freshly computed balance is not marked as restored, so isRestored(Balance) becomes false.
    setGrid(EditorTab::Balance, std::make_unique<SheetModel>(table.columns, table.rows), false);
    hideBalanceModal();
    switchTab(EditorTab::Balance);
    return true;
}

} // namespace tf
