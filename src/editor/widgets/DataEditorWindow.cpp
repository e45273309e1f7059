/*
 * Shows the data editor as a centred overlay: a header, one stacked view per editor tab and a tab
 * bar. A batch view can be added to the same stack. The window mostly mirrors a DataEditor: its
 * signals open and close the overlay, switch tabs and rebuild a tab's grid, and the window's
 * buttons call back into it. It builds the extract grid with the search-and-replace box and export
 * menu, and the balance and category grids with their copy and download tools. m_searchReplace and
 * m_replaceCursor belong to the current extract grid and are reset whenever that grid is rebuilt.
 */
#include "DataEditorWindow.h"

#include "BalanceCheckDialog.h"
#include "editor/StatementBalanceCheck.h"
#include "BalanceDialog.h"
#include "BatchView.h"
#include "CategorizerDialog.h"
#include "FinancialSummaryDialog.h"
#include "ExportMenu.h"
#include "SearchReplaceBox.h"
#include "TabView.h"

#include "editor/BatchViewer.h"
#include "editor/EditorExport.h"
#include "editor/NativeExport.h"
#include "editor/SmartCategorizer.h"
#include "editor/grid/SpreadsheetGrid.h"
#include "host/HostServices.h"

#include "ui/DialogParts.h"
#include "ui/Icons.h"
#include "ui/Localizer.h"
#include "ui/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tf {

namespace {

// Header badge colours per tab (emerald, blue, purple in tab order) and indigo for batch mode;
// emerald also marks a finished styled copy.
const QColor kEmerald{0x10, 0xb9, 0x81};
const QColor kBlue{0x3b, 0x82, 0xf6};
const QColor kPurple{0x8b, 0x5c, 0xf6};
const QColor kIndigo{0x4f, 0x46, 0xe5};
// How long the copy button keeps its emerald icon after a styled copy.
constexpr int kCopyFeedbackMs = 1000;

// The window's content asks for all the room the overlay can give.
class FillingWidget : public QWidget
{
public:
    using QWidget::QWidget;
    QSize sizeHint() const override { return QSize(1600, 2400); }
    // Wrapped labels inside must not make the height follow the width.
    bool hasHeightForWidth() const override { return false; }
};

} // namespace

// A backdrop click does not dismiss. Each tab view is stored at its EditorTab index; only Balance
// and Category get an empty state with a create button. The window ends on the extract tab.
DataEditorWindow::DataEditorWindow(DataEditor &editor, QWidget *host)
    : ModalOverlay(host, Placement::Center)
    , m_editor(editor)
{
    setObjectName(QStringLiteral("editor-modal"));
    setCardWidth(1600);
    setDismissOnBackdrop(false);

    auto *outer = new QVBoxLayout(card());
    outer->setContentsMargins(0, 0, 0, 0);
    auto *content = new FillingWidget(card());
    content->setObjectName(QStringLiteral("editor-content"));
    outer->addWidget(content);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader());

    m_views = new QStackedWidget(content);
    m_tabViews[size_t(EditorTab::Extract)] = new TabView(m_views);
    m_tabViews[size_t(EditorTab::Balance)] = new TabView(
        TabView::EmptyState{QStringLiteral("calculator"), kBlue, "ed_bal_title", QStringLiteral("Running Balance"),
                            "ed_bal_desc",
                            QStringLiteral("Calculate a running total based on credit/debit columns."),
                            "ed_bal_create", QStringLiteral("Create Balance Sheet")},
        m_views);
    m_tabViews[size_t(EditorTab::Category)] = new TabView(
        TabView::EmptyState{QStringLiteral("tags"), kPurple, "ed_cat_title", QStringLiteral("Smart Categorization"),
                            "ed_cat_desc", QStringLiteral("Auto-tag transactions using rules and keywords."),
                            "ed_cat_start", QStringLiteral("Start Categorizing")},
        m_views);
    // Added in array order, so the stack holds the tab views in EditorTab order ahead of any batch
    // view.
    for (TabView *view : m_tabViews)
        m_views->addWidget(view);
    column->addWidget(m_views, 1);
    m_tabBar = buildTabBar();
    column->addWidget(m_tabBar);

    TabView *balance = tabView(EditorTab::Balance);
    connect(balance->createButton(), &QPushButton::clicked, &m_editor, &DataEditor::openBalanceModal);
    connect(balance->recreateButton(), &QPushButton::clicked, &m_editor, &DataEditor::openBalanceModal);
    // Connects every button that addAction returns to the statement balance check.
    for (QPushButton *button : balance->addAction(QStringLiteral("balance-check"), QStringLiteral("check"), "chk_action",
                                                  QStringLiteral("Check against statement balance")))
        connect(button, &QPushButton::clicked, &m_editor.balanceCheck(), &StatementBalanceCheck::openDialog);
    TabView *category = tabView(EditorTab::Category);
    SmartCategorizer *categorizer = &m_editor.categorizer();
    connect(category->createButton(), &QPushButton::clicked, categorizer, &SmartCategorizer::openSmartCategorizer);
    connect(category->recreateButton(), &QPushButton::clicked, categorizer, &SmartCategorizer::openSmartCategorizer);

    // The dialogs are parented to the host, not to this window.
    m_balanceDialog = new BalanceDialog(m_editor, host);
    m_balanceCheckDialog = new BalanceCheckDialog(m_editor.balanceCheck(), host);
    m_categorizerDialog = new CategorizerDialog(*categorizer, host);
    m_summaryDialog = new FinancialSummaryDialog(*categorizer, host);
    // The summary's CSV button saves through the same path as every other table.
    connect(categorizer, &SmartCategorizer::csvExportRequested, this, [this](const TableExport &table) {
        handleNativeExport(m_editor.host(), GridTable{table.headers, table.rows, {}}, table.suggestedName);
    });
    m_export = new EditorExport(m_editor, this);
    // Select All from the export menu selects from the first to the last cell in whichever tab
    // currently shows that model.
    m_export->setSelectAll([this](SheetModel *model) {
        for (TabView *view : m_tabViews) {
            if (SpreadsheetGrid *shown = view->grid(); shown && shown->model() == model)
                shown->updateSelectionFromCoords(0, 0, model->columnCount() - 1, model->rowCount() - 1);
        }
    });

    // Dismissing goes through closeRequested, like the Close button; the overlay itself closes
    // when the editor reports it is no longer open.
    connect(this, &ModalOverlay::dismissed, this, &DataEditorWindow::closeRequested);
    connect(&m_editor, &DataEditor::openChanged, this, &DataEditorWindow::showOpen);
    connect(&m_editor, &DataEditor::activeTabChanged, this, &DataEditorWindow::showTab);
    // The count is of the tab's grid: the extract tab's box counts anew on return.
    connect(&m_editor, &DataEditor::activeTabChanged, this, &DataEditorWindow::updateMatchCount);
    connect(&m_editor, &DataEditor::gridChanged, this, &DataEditorWindow::rebuildGrid);
    connect(&m_editor, &DataEditor::styledCopyDone, this, &DataEditorWindow::flashCopyButton);
    Localizer::instance().bind(this, [this] { relabelTab(); });
    installSearchKeys();
    showTab(EditorTab::Extract);
}

void DataEditorWindow::installSearchKeys()
{
    // Ctrl+F and Ctrl+H as in spreadsheets: they reach the extract tab's box
    // from anywhere in the editor's window.
    const auto bindKey = [this](const QKeySequence &keys, auto act) {
        // WidgetWithChildrenShortcut on the card means the keys only act while the focus is inside
        // the editor's card. They do nothing in batch mode or without an extract grid.
        auto *shortcut = new QShortcut(keys, card());
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, act] {
            if (m_inBatchMode || !m_searchReplace)
                return;
            m_editor.switchTab(EditorTab::Extract);
            act(m_searchReplace);
        });
    };
    bindKey(QKeySequence::Find, [](SearchReplaceBox *box) { box->focusSearch(); });
    bindKey(QKeySequence(Qt::CTRL | Qt::Key_H), [](SearchReplaceBox *box) { box->focusReplace(); });
}

DataEditorWindow::~DataEditorWindow() = default;

QWidget *DataEditorWindow::buildHeader()
{
    auto *header = new QWidget(card());
    header->setObjectName(QStringLiteral("editor-header"));
    header->setAttribute(Qt::WA_StyledBackground);
    header->setStyleSheet(QStringLiteral("#editor-header { border-bottom: 1px solid #e2e8f0; }"));
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(20, 12, 16, 12);
    row->setSpacing(12);

    // One icon and colour per tab, indexed like EditorTab; showTab shows only the active tab's
    // badge.
    const std::array<std::pair<QString, QColor>, 3> looks{std::pair{QStringLiteral("database"), kEmerald},
                                                          std::pair{QStringLiteral("calculator"), kBlue},
                                                          std::pair{QStringLiteral("tags"), kPurple}};
    for (size_t i = 0; i < looks.size(); ++i) {
        QColor tint = looks[i].second;
        tint.setAlpha(30);
        m_badges[i] = new dialogparts::IconBadge(looks[i].first, looks[i].second, tint, 38, header);
        row->addWidget(m_badges[i]);
    }
    QColor indigoTint = kIndigo;
    indigoTint.setAlpha(30);
    // Hidden until showBatchMode opens batch mode.
    m_batchBadge = new dialogparts::IconBadge(QStringLiteral("layers"), kIndigo, indigoTint, 38, header);
    m_batchBadge->hide();
    row->addWidget(m_batchBadge);

    m_title = dialogparts::makeLabel(QStringLiteral("editor-title"), QStringLiteral("Data Editor"), header);
    QLabel *title = m_title;
    title->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 700; color: #0f172a;"));
    m_tabLabel = dialogparts::makeLabel(QStringLiteral("editor-tab-label"), QString(), header);
    m_tabLabel->setStyleSheet(QStringLiteral("font-size: 12px; color: #64748b;"));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(title);
    texts->addWidget(m_tabLabel);
    row->addLayout(texts, 1);

    m_closeButton = new QPushButton(QStringLiteral("Close"), header);
    m_closeButton->setObjectName(QStringLiteral("editor-close"));
    m_closeButton->setCursor(Qt::PointingHandCursor);
    Localizer::instance().bindText(m_closeButton, "ed_close");
    m_saveButton = dialogparts::primaryButton(QStringLiteral("Save Changes"), header);
    m_saveButton->setObjectName(QStringLiteral("editor-save"));
    m_saveButton->setIcon(icons::icon(QStringLiteral("save"), Qt::white));
    Localizer::instance().bindText(m_saveButton, "ed_save");
    row->addWidget(m_closeButton);
    row->addWidget(m_saveButton);
    // Close goes through the same path as dismissal; Save asks the editor to save every tab.
    connect(m_closeButton, &QPushButton::clicked, this, &DataEditorWindow::closeRequested);
    connect(m_saveButton, &QPushButton::clicked, &m_editor, &DataEditor::saveAllTabs);
    return header;
}

QWidget *DataEditorWindow::buildTabBar()
{
    auto *bar = new QWidget(card());
    bar->setObjectName(QStringLiteral("editor-tabs"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral(
        "#editor-tabs { background: #f1f5f9; border-top: 1px solid #e2e8f0; border-bottom-left-radius: 14px;"
        " border-bottom-right-radius: 14px; }"
        "#editor-tabs QPushButton { border: none; border-top: 2px solid transparent; background: transparent;"
        " color: #64748b; padding: 8px 18px; font-weight: 600; }"
        "#editor-tabs QPushButton:checked { background: #ffffff; color: #0f172a; border-top-color: #2563eb; }"
        "#editor-tabs QPushButton:focus { color: #2563eb; }"));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(2);
    const std::array<std::pair<const char *, QString>, 3> tabs{
        std::pair{"ed_tab_1", QStringLiteral("1. Extract Data")}, std::pair{"ed_tab_2", QStringLiteral("2. Balance")},
        std::pair{"ed_tab_3", QStringLiteral("3. Categorization")}};
    // A click only asks the editor to switch. The checked state then comes from showTab through
    // activeTabChanged, which also undoes the toggle the click made on its own.
    for (size_t i = 0; i < tabs.size(); ++i) {
        auto *button = new QPushButton(tabs[i].second, bar);
        button->setObjectName(QStringLiteral("editor-tab-%1").arg(DataEditor::tabKey(EditorTab(i))));
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        Localizer::instance().bindText(button, tabs[i].first);
        connect(button, &QPushButton::clicked, this, [this, i] { m_editor.switchTab(EditorTab(i)); });
        m_tabButtons[i] = button;
        row->addWidget(button);
    }
    row->addStretch(1);
    return bar;
}

// Null when the tab has no grid; callers check for it.
SpreadsheetGrid *DataEditorWindow::grid(EditorTab tab) const
{
    return tabView(tab)->grid();
}

// Searches the whole card for the first tool button with that object name, or returns null.
QToolButton *DataEditorWindow::toolButton(const QString &objectName) const
{
    return card()->findChild<QToolButton *>(objectName);
}

void DataEditorWindow::showOpen(bool open)
{
    // When the extract grid exists, its view gets the focus once the overlay opens.
    if (open) {
        if (SpreadsheetGrid *extract = grid(EditorTab::Extract))
            setInitialFocus(extract->view());
        this->open();
    } else {
        close();
    }
}

// Exactly one tab button is checked and one header badge is shown.
void DataEditorWindow::showTab(EditorTab tab)
{
    for (size_t i = 0; i < m_tabButtons.size(); ++i) {
        m_tabButtons[i]->setChecked(i == size_t(tab));
        m_badges[i]->setVisible(i == size_t(tab));
    }
    m_views->setCurrentWidget(tabView(tab));
    relabelTab();
}

void DataEditorWindow::relabelTab()
{
    // Batch mode replaces both the title and the tab label, whatever tab is active.
    if (m_inBatchMode) {
        m_title->setText(trKey("be_title", QStringLiteral("Batch Data Viewer")));
        Localizer::tagKey(m_title, "be_title");
        m_tabLabel->setText(trKey("be_tab_all", QStringLiteral("ALL DOCUMENTS")));
        Localizer::tagKey(m_tabLabel, "be_tab_all");
        return;
    }
    m_title->setText(trKey("ed_title", QStringLiteral("Data Editor")));
    Localizer::tagKey(m_title, "ed_title");
    static const std::array<std::pair<const char *, QString>, 3> labels{
        std::pair{"ed_lbl_raw", QStringLiteral("Raw Extraction Data")},
        std::pair{"ed_lbl_bal", QStringLiteral("Running Balance Sheet")},
        std::pair{"ed_lbl_cat", QStringLiteral("Categorized Transactions")}};
    // The array is indexed by the active tab's EditorTab value.
    const auto &label = labels[size_t(m_editor.activeTab())];
    m_tabLabel->setText(trKey(label.first, label.second));
    Localizer::tagKey(m_tabLabel, label.first);
}

// A null model leaves the tab with no grid. For the extract tab, the search box pointer is dropped
// first, so nothing uses it once the old grid is replaced.
void DataEditorWindow::rebuildGrid(EditorTab tab)
{
    SheetModel *model = m_editor.grid(tab);
    if (tab == EditorTab::Extract)
        m_searchReplace = nullptr; // goes with the old grid
    SpreadsheetGrid *grid = nullptr;
    if (model)
        grid = tab == EditorTab::Extract ? buildExtractGrid(model) : buildTableGrid(tab, model);
    tabView(tab)->setGrid(grid);
}

SpreadsheetGrid *DataEditorWindow::buildExtractGrid(SheetModel *model)
{
    SpreadsheetGrid::Options options;
    options.search = true;
    options.rowEditing = true;
    // Items with an empty action are connected after the grid exists, because they need the grid's
    // selection.
    options.toolbar = {
        GridToolbarItem{QStringLiteral("copy"), QStringLiteral("Copy with Styles (Excel Ready)"),
                        QStringLiteral("editor-copy-styles"), {}},
        GridToolbarItem::divider(),
        GridToolbarItem{QStringLiteral("undo-2"), QString(), QStringLiteral("editor-undo"),
                        [this] { m_editor.customUndo(); }},
        GridToolbarItem{QStringLiteral("redo-2"), QString(), QStringLiteral("editor-redo"),
                        [this] { m_editor.customRedo(); }},
        GridToolbarItem::divider(),
        GridToolbarItem{QStringLiteral("funnel-x"), QStringLiteral("Delete Isolated Rows"),
                        QStringLiteral("editor-delete-isolated"), [this] { m_editor.deleteIsolatedRows(); }},
        GridToolbarItem{QStringLiteral("arrow-left-right"), QStringLiteral("Swap . and ,"),
                        QStringLiteral("editor-swap"), {}},
        GridToolbarItem::divider(),
        GridToolbarItem{QStringLiteral("plus"), QStringLiteral("Add New Column"), QStringLiteral("editor-add-column"),
                        [this] { m_editor.addNewColumn(); }},
    };
    auto *grid = new SpreadsheetGrid(model, options);
    // The tools that read the grid's selection.
    connect(grid->toolbarButton(QStringLiteral("editor-copy-styles")), &QToolButton::clicked, grid,
            [this, grid] { m_editor.copyGridWithStyles(grid->selectedCell()); });
    // Binds each toolbar button's tooltip and accessible name to its translation key.
    for (const auto &[name, key] : {std::pair{"editor-copy-styles", "be_copy_tooltip"}, std::pair{"editor-undo", "ks_undo"},
                                    std::pair{"editor-redo", "ks_redo"},
                                    std::pair{"editor-delete-isolated", "ed_delete_isolated"},
                                    std::pair{"editor-swap", "ed_swap"}, std::pair{"editor-add-column", "ed_add_column"}})
        Localizer::instance().bindToolTipAndName(grid->toolbarButton(QLatin1String(name)), key);
    connect(grid->toolbarButton(QStringLiteral("editor-swap")), &QToolButton::clicked, grid,
            [this, grid] { m_editor.switchCommasAndDots(grid->getSelectedColumns()); });

    // The extras: the export menu first, the search-and-replace box last.
    QHBoxLayout *row = grid->toolbarLayout();
    row->insertWidget(0, new ExportMenuButton(*m_export, grid->toolbar()));
    row->insertWidget(1, SpreadsheetGrid::makeDivider(grid->toolbar()));
    QLineEdit *search = grid->searchField();
    row->removeWidget(search);
    m_searchReplace = new SearchReplaceBox(search, grid->toolbar());
    row->insertWidget(row->count() - 1, m_searchReplace);
    connect(m_searchReplace, &SearchReplaceBox::replaceRequested, this, &DataEditorWindow::runSearchReplace);
    connect(m_searchReplace, &SearchReplaceBox::replaceNextRequested, this, &DataEditorWindow::runReplaceNext);
    connect(m_searchReplace, &SearchReplaceBox::optionsChanged, grid, [this, grid](SearchOptions options) {
        grid->setSearchOptions(options);
        updateMatchCount();
    });
    connect(search, &QLineEdit::textChanged, this, &DataEditorWindow::updateMatchCount);
    // The count follows every change of the cells, undo included.
    const auto recount = [this] { updateMatchCount(); };
    connect(model, &QAbstractItemModel::dataChanged, m_searchReplace, recount);
    connect(model, &QAbstractItemModel::modelReset, m_searchReplace, recount);
    connect(model, &QAbstractItemModel::rowsInserted, m_searchReplace, recount);
    connect(model, &QAbstractItemModel::rowsRemoved, m_searchReplace, recount);
    // A new grid invalidates the last replace-next position.
    m_replaceCursor.reset();
    return grid;
}

SpreadsheetGrid *DataEditorWindow::buildTableGrid(EditorTab tab, SheetModel *model)
{
    SpreadsheetGrid::Options options;
    const GridToolbarItem download{QStringLiteral("download"), QStringLiteral("Download CSV"),
                                   QStringLiteral("table-download"), {}};
    // Balance gets Download and Copy All; Category gets Summary, Copy Selected and Download.
    // Download is in both toolbars, so its lookup below is not null-checked.
    if (tab == EditorTab::Balance) {
        options.toolbar = {download, GridToolbarItem{QStringLiteral("copy"), QStringLiteral("Copy All"),
                                                     QStringLiteral("table-copy-all"), {}}};
    } else {
        options.toolbar = {GridToolbarItem{QStringLiteral("file-text"), QStringLiteral("View Summary Report"),
                                           QStringLiteral("table-summary"), {}},
                           GridToolbarItem{QStringLiteral("copy"), QStringLiteral("Copy Selected"),
                                           QStringLiteral("table-copy-selected"), {}},
                           download};
    }
    auto *grid = new SpreadsheetGrid(model, options);
    // Each tab has only some of these names, so missing buttons are skipped.
    for (const auto &[name, key] : {std::pair{"table-download", "ed_download_csv"}, std::pair{"table-copy-all", "ed_copy_all"},
                                    std::pair{"table-summary", "ed_summary"},
                                    std::pair{"table-copy-selected", "ed_copy_selected"}}) {
        if (QToolButton *button = grid->toolbarButton(QLatin1String(name)))
            Localizer::instance().bindToolTipAndName(button, key);
    }
    const QString baseName = tab == EditorTab::Balance ? QStringLiteral("Balance_Sheet")
                                                       : QStringLiteral("Categorized_Data");
    connect(grid->toolbarButton(QStringLiteral("table-download")), &QToolButton::clicked, grid,
            [this, model, baseName] { handleNativeExport(m_editor.host(), gridTableOf(*model), baseName); });
    if (QToolButton *summary = grid->toolbarButton(QStringLiteral("table-summary")))
        connect(summary, &QToolButton::clicked, &m_editor.categorizer(), &SmartCategorizer::openSummaryReport);
    if (QToolButton *copyAll = grid->toolbarButton(QStringLiteral("table-copy-all"))) {
        // Selects everything only when no cell is selected, so an existing selection is copied as
        // it is.
        connect(copyAll, &QToolButton::clicked, grid, [this, grid] {
            if (!grid->selectedCell())
                grid->view()->selectAll();
            grid->copy();
            m_editor.host().showMessage(QStringLiteral("Copied!"));
        });
    }
    if (QToolButton *copySelected = grid->toolbarButton(QStringLiteral("table-copy-selected")))
        connect(copySelected, &QToolButton::clicked, grid, &SpreadsheetGrid::copy);
    return grid;
}

void DataEditorWindow::runSearchReplace()
{
    if (!m_searchReplace)
        return;
    // replaceAll returns how many replacements it made. Only a count above zero clears the replace
    // field and flashes success.
    if (m_editor.replaceAll(m_searchReplace->searchField()->text(), m_searchReplace->replaceField()->text(),
                            m_searchReplace->options())
        > 0) {
        m_searchReplace->replaceField()->clear();
        m_searchReplace->flashSuccess();
    }
}

void DataEditorWindow::updateMatchCount()
{
    if (!m_searchReplace)
        return;
    const QString find = m_searchReplace->searchField()->text();
    // An empty search text gives -1 instead of counting matches.
    m_searchReplace->setMatchCount(find.isEmpty() ? -1 : m_editor.countMatches(find, m_searchReplace->options()));
}

void DataEditorWindow::runReplaceNext()
{
    SpreadsheetGrid *extract = grid(EditorTab::Extract);
    if (!m_searchReplace || !extract)
        return;
    // From the current cell; from just after the last replacement while the
    // current cell is still the one it replaced in.
    const QModelIndex current = extract->proxy()->mapToSource(extract->view()->currentIndex());
    // std::max turns the -1 of an invalid current index into row or column 0.
    DataEditor::SearchPosition from{std::max(0, current.row()), std::max(0, current.column()), 0};
    if (m_replaceCursor && m_replaceCursor->row == from.row && m_replaceCursor->column == from.column)
        from = *m_replaceCursor;
    m_replaceCursor = m_editor.replaceNext(m_searchReplace->searchField()->text(),
                                           m_searchReplace->replaceField()->text(), m_searchReplace->options(), from);
    // No further match leaves the cursor empty and the selection as it was.
    if (!m_replaceCursor)
        return;
    // Selects the cell just replaced, with column before row in the arguments, and scrolls it into
    // view.
    extract->updateSelectionFromCoords(m_replaceCursor->column, m_replaceCursor->row, m_replaceCursor->column,
                                       m_replaceCursor->row);
    extract->view()->scrollTo(extract->view()->currentIndex());
    m_searchReplace->flashSuccess();
}

void DataEditorWindow::flashCopyButton()
{
    QToolButton *button = toolButton(QStringLiteral("editor-copy-styles"));
    // There is no copy button while the extract tab has no grid.
    if (!button)
        return;
    button->setIcon(icons::icon(QStringLiteral("copy"), kEmerald));
    // The timer is tied to the button, so the icon is not restored on a button that was destroyed
    // in the meantime.
    QTimer::singleShot(kCopyFeedbackMs, button, [button] { button->setIcon(icons::icon(QStringLiteral("copy"))); });
}

void DataEditorWindow::closeRequested()
{
    // In batch mode, closing ends the batch editor rather than the data editor.
    if (m_inBatchMode && m_batchViewer)
        m_batchViewer->closeBatchEditor();
    else
        m_editor.requestClose();
}

// The batch view is added to the stack after the tab views; batch mode can only show once this has
// run.
void DataEditorWindow::attachBatchViewer(BatchViewer &viewer)
{
    m_batchViewer = &viewer;
    m_batchView = new BatchView(viewer, m_editor, m_views);
    m_views->addWidget(m_batchView);
    connect(&viewer, &BatchViewer::openChanged, this, &DataEditorWindow::showBatchMode);
}

// On opening, hides the tab bar, Save and the tab badges, shows the batch badge and opens the
// overlay. On closing, goes back to the editor's active tab, and closes the overlay only if the
// editor itself is not open.
void DataEditorWindow::showBatchMode(bool open)
{
    m_inBatchMode = open;
    m_tabBar->setVisible(!open);
    m_saveButton->setVisible(!open);
    m_batchBadge->setVisible(open);
    m_tabLabel->setStyleSheet(open ? QStringLiteral("font-size: 12px; font-weight: 700; color: #4f46e5;")
                                   : QStringLiteral("font-size: 12px; color: #64748b;"));
    if (open) {
        for (dialogparts::IconBadge *badge : m_badges)
            badge->hide();
        m_views->setCurrentWidget(m_batchView);
        relabelTab();
        setInitialFocus(m_closeButton);
        this->open();
        return;
    }
    showTab(m_editor.activeTab());
    if (!m_editor.isOpen())
        close();
}

} // namespace tf
