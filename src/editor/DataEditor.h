#pragma once

#include "EditorTables.h"
#include "grid/SheetModel.h"
#include "grid/TextSearch.h"

#include "core/ExtractedRow.h"

#include <QObject>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace tf {

class AppState;
class HostServices;
class SmartCategorizer;
class StatementBalanceCheck;

enum class EditorTab { Extract, Balance, Category };

// One undo or redo step of a whole-table action: all rows of the tab's grid
// (sharing the rows that did not change) and, on the undo side, the grid's own
// history at that moment.
struct BulkSnapshot
{
    EditorTab tabId = EditorTab::Extract;
    QList<QStringList> data;
    QList<int> sourceIds;
    std::optional<QList<GridStep>> nativeHistory;
    std::optional<int> nativeIndex;
};

// The data editor without its window: the three tab grids, the editing tools,
// undo and redo across cell edits and whole-table actions, the running
// balance, and writing the result back to the application state.
//
// Every grid row keeps the index of the extracted row it came from (its
// source identity), so page-break marks and PAGE NUMBER stay with their row
// when rows are deleted or inserted.
class DataEditor : public QObject
{
    Q_OBJECT
public:
    // Puts one clipboard item with both forms; false when that failed.
    using ClipboardWriter = std::function<bool(const QString &html, const QString &plain)>;

    DataEditor(AppState &state, HostServices &host, QObject *parent = nullptr);
    ~DataEditor() override;

    void setClipboardWriter(ClipboardWriter writer) { m_writeClipboard = std::move(writer); }

    HostServices &host() const { return m_host; }
    const AppState &state() const { return m_state; }
    bool isOpen() const { return m_open; }
    EditorTab activeTab() const { return m_activeTab; }
    SheetModel *grid(EditorTab tab) const { return m_grids.at(size_t(tab)).get(); }
    SheetModel *activeGrid() const { return grid(m_activeTab); }
    const QList<BulkSnapshot> &bulkActionHistory() const { return m_bulkUndo; }
    const QList<BulkSnapshot> &bulkRedoHistory() const { return m_bulkRedo; }
    // The extracted rows the editor was opened on (source identities index them).
    const RowList &sourceRows() const { return m_sourceRows; }

    // --- the window
    void openEditor();
    void switchTab(EditorTab tab);
    // Save Changes: writes the rows and the derived tabs back, then closes.
    void saveAllTabs();
    // Close, Escape: closes at once when nothing is unsaved; otherwise asks
    // whether to save, discard or keep editing.
    void requestClose();
    // Closes and discards every unsaved edit, without asking.
    void closeEditor();
    // Whether a tab holds anything Save Changes has not written back: edited
    // cells, rows or columns, a new running balance or categorised table.
    bool hasUnsavedEdits() const;
    bool closeQuestionOpen() const { return m_closeQuestionOpen; }

    // --- tools (on the active tab's grid)
    void customUndo();
    void customRedo();
    void deleteIsolatedRows();
    void switchCommasAndDots(const QList<int> &columns);
    // Literal, case-insensitive, one history step; true when a cell matched.
    bool performSearchReplace(const QString &find, const QString &replacement);
    // Where a search goes on from: a cell and an offset in its text.
    struct SearchPosition
    {
        int row = 0;
        int column = 0;
        qsizetype offset = 0;
        friend bool operator==(const SearchPosition &, const SearchPosition &) = default;
    };
    // The matches in the active grid's cells, counted without overlap.
    int countMatches(const QString &find, SearchOptions options) const;
    // Replaces the first match at or after the position, row by row and
    // wrapping round; one history step. The position just after the
    // replacement, or none (with a message) when nothing matched.
    std::optional<SearchPosition> replaceNext(const QString &find, const QString &replacement, SearchOptions options,
                                              SearchPosition from);
    // Replaces every match as one history step; how many were replaced (none:
    // a message says so).
    int replaceAll(const QString &find, const QString &replacement, SearchOptions options);
    void addNewColumn();
    // The selection (or everything) of a grid as an HTML table and as text.
    struct StyledCopy
    {
        QString html;
        QString plain;
    };
    StyledCopy styledCopy(SheetModel *grid, const std::optional<CellRange> &selection,
                          bool gridPassedIn) const;
    // Copies with styles: grid null means the active tab's grid (the toolbar's
    // button, which then turns green); a grid passed in reports "Copied!".
    void copyGridWithStyles(const std::optional<CellRange> &selection, SheetModel *grid = nullptr);

    // --- running balance
    void openBalanceModal();
    void hideBalanceModal();
    const BalanceDialogState &balanceDialog() const { return m_balanceDialog; }
    // Builds the Balance tab; false (dialog left open) when it could not.
    bool confirmBalanceCalc(const BalanceChoice &choice);
    // Whether the tab's table was restored from the saved tab.
    bool isRestored(EditorTab tab) const { return m_restored.at(size_t(tab)); }

    // A derived tab's new table (balance or category), replacing the old one.
    void installTable(EditorTab tab, const QList<GridColumn> &columns, const QList<QStringList> &rows);

    // The smart categorizer and financial summary over this editor's grids.
    SmartCategorizer &categorizer() const { return *m_categorizer; }
    // The check of a table against the balance the statement prints.
    StatementBalanceCheck &balanceCheck() const { return *m_balanceCheck; }

    static QString tabKey(EditorTab tab); // "extract", "balance", "category"

signals:
    void openChanged(bool open);
    void activeTabChanged(EditorTab tab);
    // A tab's grid was created, replaced or destroyed; the old one is freed
    // after this returns.
    void gridChanged(EditorTab tab);
    void balanceDialogChanged();
    // The toolbar's styled copy succeeded (its icon turns green for a moment).
    void styledCopyDone();

private:
    void setGrid(EditorTab tab, std::unique_ptr<SheetModel> model, bool restored);
    void buildExtractGrid();
    void restoreTab(EditorTab tab);
    void pushBulkSnapshot(SheetModel *grid);
    void rememberSavedTables();
    CellDecoration pageBreakDecoration(int row) const;
    bool isPageBreakSource(int sourceId) const;

    AppState &m_state;
    HostServices &m_host;
    ClipboardWriter m_writeClipboard;
    bool m_open = false;
    EditorTab m_activeTab = EditorTab::Extract;
    std::array<std::unique_ptr<SheetModel>, 3> m_grids;
    std::array<bool, 3> m_restored{};
    RowList m_sourceRows;
    QList<BulkSnapshot> m_bulkUndo;
    QList<BulkSnapshot> m_bulkRedo;
    BalanceDialogState m_balanceDialog;
    // Each tab as Save Changes last left it (nothing: no table on that tab).
    struct SavedTable
    {
        QStringList headers;
        QList<QStringList> data;
        QList<int> sourceIds;
        bool operator==(const SavedTable &) const = default;
    };
    static std::optional<SavedTable> tableOf(const SheetModel *grid);
    std::array<std::optional<SavedTable>, 3> m_savedTables;
    bool m_closeQuestionOpen = false;
    QString m_initialBalanceText;
    std::unique_ptr<SmartCategorizer> m_categorizer;
    std::unique_ptr<StatementBalanceCheck> m_balanceCheck;
};

// Writes both forms to the system clipboard as one item.
bool writeStyledToClipboard(const QString &html, const QString &plain);
// Writes plain text to the system clipboard; the reason when it cannot.
std::optional<QString> writeTextToClipboard(const QString &text);

} // namespace tf
