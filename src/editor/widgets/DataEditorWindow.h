#pragma once

#include "editor/DataEditor.h"

#include "ui/ModalOverlay.h"

#include <array>

QT_BEGIN_NAMESPACE
class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;
QT_END_NAMESPACE

namespace tf {

class BalanceCheckDialog;
class BalanceDialog;
class CategorizerDialog;
class FinancialSummaryDialog;
class BatchView;
class BatchViewer;
class EditorExport;
class SearchReplaceBox;
class SpreadsheetGrid;
class TabView;

namespace dialogparts {
class IconBadge;
}

// The data editor's window, drawn over the main window: a header with the
// tab's icon, the title and the tab's label, Close and Save Changes; one view
// per tab; the tab bar at the bottom. It shows the DataEditor's state and
// forwards every action to it. Escape and Close discard, like the editor.
class DataEditorWindow : public ModalOverlay
{
    Q_OBJECT
public:
    DataEditorWindow(DataEditor &editor, QWidget *host);
    ~DataEditorWindow() override;

    QPushButton *closeButton() const { return m_closeButton; }
    QPushButton *saveButton() const { return m_saveButton; }
    QPushButton *tabButton(EditorTab tab) const { return m_tabButtons.at(size_t(tab)); }
    QLabel *tabLabel() const { return m_tabLabel; }
    SpreadsheetGrid *grid(EditorTab tab) const;
    // The extract toolbar's search-and-replace box (null while there is no grid).
    SearchReplaceBox *searchReplaceBox() const { return m_searchReplace; }
    QToolButton *toolButton(const QString &objectName) const;
    TabView *tabView(EditorTab tab) const { return m_tabViews.at(size_t(tab)); }
    BalanceDialog *balanceDialog() const { return m_balanceDialog; }
    BalanceCheckDialog *balanceCheckDialog() const { return m_balanceCheckDialog; }
    CategorizerDialog *categorizerDialog() const { return m_categorizerDialog; }
    FinancialSummaryDialog *summaryDialog() const { return m_summaryDialog; }
    EditorExport *exportActions() const { return m_export; }

    // The batch viewer takes over this window while it is open: its view
    // covers the tabs, and Close ends it.
    void attachBatchViewer(BatchViewer &viewer);
    BatchView *batchView() const { return m_batchView; }
    bool inBatchMode() const { return m_inBatchMode; }

private:
    QWidget *buildHeader();
    QWidget *buildTabBar();
    void showOpen(bool open);
    void showTab(EditorTab tab);
    void rebuildGrid(EditorTab tab);
    SpreadsheetGrid *buildExtractGrid(SheetModel *model);
    SpreadsheetGrid *buildTableGrid(EditorTab tab, SheetModel *model);
    void runSearchReplace();
    void runReplaceNext();
    void updateMatchCount();
    void installSearchKeys();
    void flashCopyButton();
    void relabelTab();
    void showBatchMode(bool open);
    void closeRequested();

    DataEditor &m_editor;
    std::array<dialogparts::IconBadge *, 3> m_badges{};
    dialogparts::IconBadge *m_batchBadge = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_tabLabel = nullptr;
    QWidget *m_tabBar = nullptr;
    QPushButton *m_closeButton = nullptr;
    QPushButton *m_saveButton = nullptr;
    QStackedWidget *m_views = nullptr;
    std::array<TabView *, 3> m_tabViews{};
    std::array<QPushButton *, 3> m_tabButtons{};
    SearchReplaceBox *m_searchReplace = nullptr;
    // Where Replace goes on from, while the current cell stays where it left it.
    std::optional<DataEditor::SearchPosition> m_replaceCursor;
    BalanceDialog *m_balanceDialog = nullptr;
    BalanceCheckDialog *m_balanceCheckDialog = nullptr;
    CategorizerDialog *m_categorizerDialog = nullptr;
    FinancialSummaryDialog *m_summaryDialog = nullptr;
    EditorExport *m_export = nullptr;
    BatchViewer *m_batchViewer = nullptr;
    BatchView *m_batchView = nullptr;
    bool m_inBatchMode = false;
};

} // namespace tf
