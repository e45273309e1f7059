/*
 * Shows the batch viewer's documents as a strip of checkable tab buttons over a stack of read-only
 * spreadsheet grids, with a footer holding the batch-mode label and the download-all button. The
 * BatchViewer drives the view. Its openChanged signal triggers rebuild, which throws away every
 * button and grid and, when open, creates one of each per viewer tab, keyed by document id. Its
 * activeTabChanged signal triggers showDocument, which checks the matching button and raises its
 * grid. Clicking a tab only asks the viewer to switch; the grid changes when activeTabChanged
 * comes back.
 */
#include "BatchView.h"

#include "editor/BatchViewer.h"
#include "editor/DataEditor.h"
#include "editor/grid/SpreadsheetGrid.h"

#include "ui/DialogParts.h"
#include "ui/Icons.h"
#include "ui/Localizer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tf {

namespace {

// Tint of the batch-mode icon; the label's stylesheet uses the same colour.
const QColor kIndigo{0x4f, 0x46, 0xe5};

} // namespace

BatchView::BatchView(BatchViewer &viewer, DataEditor &editor, QWidget *parent)
    : QWidget(parent)
    , m_viewer(viewer)
    , m_editor(editor)
{
    setObjectName(QStringLiteral("batch-view"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *tabScroll = new QScrollArea(this);
    tabScroll->setObjectName(QStringLiteral("batch-tabs"));
    // A resizable widget lets the tab row fill the scroll area's width when the tabs fit.
    tabScroll->setWidgetResizable(true);
    tabScroll->setFrameShape(QFrame::NoFrame);
    // The tab strip scrolls only sideways and has a fixed 46-pixel height.
    tabScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tabScroll->setFixedHeight(46);
    m_tabRow = new QWidget(tabScroll);
    m_tabRow->setObjectName(QStringLiteral("batch-tab-row"));
    m_tabRow->setAttribute(Qt::WA_StyledBackground);
    m_tabRow->setStyleSheet(QStringLiteral(
        "#batch-tab-row { background: #f8fafc; border-bottom: 1px solid #e2e8f0; }"
        "#batch-tab-row QPushButton { border: none; border-bottom: 2px solid transparent; background: transparent;"
        " color: #64748b; padding: 8px 14px; font-weight: 600; }"
        "#batch-tab-row QPushButton:checked { color: #4f46e5; border-bottom-color: #4f46e5; background: #ffffff; }"
        "#batch-tab-row QPushButton:focus { color: #4338ca; }"));
    m_tabLayout = new QHBoxLayout(m_tabRow);
    m_tabLayout->setContentsMargins(12, 0, 12, 0);
    m_tabLayout->setSpacing(2);
    // The trailing stretch keeps the tabs left-aligned; rebuild inserts each button before it at
    // count() - 1.
    m_tabLayout->addStretch(1);
    tabScroll->setWidget(m_tabRow);
    column->addWidget(tabScroll);

    m_sheets = new QStackedWidget(this);
    m_sheets->setObjectName(QStringLiteral("batch-sheets"));
    column->addWidget(m_sheets, 1);

    auto *footer = new QWidget(this);
    footer->setObjectName(QStringLiteral("batch-footer"));
    footer->setAttribute(Qt::WA_StyledBackground);
    footer->setStyleSheet(QStringLiteral(
        "#batch-footer { background: #f1f5f9; border-top: 1px solid #e2e8f0; border-bottom-left-radius: 14px;"
        " border-bottom-right-radius: 14px; }"));
    auto *footerRow = new QHBoxLayout(footer);
    footerRow->setContentsMargins(16, 8, 16, 8);
    auto *modeIcon = new QLabel(footer);
    modeIcon->setPixmap(icons::icon(QStringLiteral("layers"), kIndigo).pixmap(16, 16));
    QLabel *mode = dialogparts::makeLabel(QStringLiteral("batch-mode-label"), QStringLiteral("Batch Mode"), footer);
    mode->setStyleSheet(QStringLiteral("color: #4f46e5; font-weight: 600;"));
    Localizer::instance().bindText(mode, "be_mode");
    footerRow->addWidget(modeIcon);
    footerRow->addWidget(mode);
    footerRow->addStretch(1);
    m_download = new QPushButton(QStringLiteral("Download All (.xlsx)"), footer);
    m_download->setObjectName(QStringLiteral("batch-download"));
    m_download->setIcon(icons::icon(QStringLiteral("file-spreadsheet"), Qt::white));
    m_download->setCursor(Qt::PointingHandCursor);
    m_download->setStyleSheet(QStringLiteral(
        "QPushButton { background: #16a34a; color: white; border: none; border-radius: 8px; padding: 8px 16px;"
        " font-weight: 600; } QPushButton:hover { background: #15803d; }"
        " QPushButton:focus { outline: none; border: 2px solid #14532d; }"));
    Localizer::instance().bindText(m_download, "be_btn_download");
    footerRow->addWidget(m_download);
    column->addWidget(footer);

    connect(m_download, &QPushButton::clicked, &m_viewer, &BatchViewer::downloadBatchXLSX);
    connect(&m_viewer, &BatchViewer::openChanged, this, &BatchView::rebuild);
    connect(&m_viewer, &BatchViewer::activeTabChanged, this, &BatchView::showDocument);
}

SpreadsheetGrid *BatchView::currentGrid() const
{
    // Null when the stack is empty, as after rebuild(false).
    return qobject_cast<SpreadsheetGrid *>(m_sheets->currentWidget());
}

void BatchView::rebuild(bool open)
{
    // The grids of a previous opening go first: their models are gone or going.
    for (QPushButton *button : std::as_const(m_tabButtons))
        delete button;
    for (SpreadsheetGrid *grid : std::as_const(m_grids))
        delete grid;
    m_tabButtons.clear();
    m_grids.clear();
    // Closing stops here, leaving the tab strip and the stack empty.
    if (!open)
        return;

    for (const BatchViewer::Tab &tab : m_viewer.tabs()) {
        const QString id = tab.documentId;
        auto *button = new QPushButton(icons::icon(QStringLiteral("file-text")), tab.name, m_tabRow);
        button->setObjectName(QStringLiteral("batch-tab-") + id);
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setAccessibleName(tab.name);
        // The id is captured by value, so each button switches to its own document.
        connect(button, &QPushButton::clicked, &m_viewer, [this, id] { m_viewer.switchBatchTab(id); });
        // Each new button goes just before the stretch, so buttons appear in the viewer's tab
        // order.
        m_tabLayout->insertWidget(m_tabLayout->count() - 1, button);
        m_tabButtons.insert(id, button);

        SpreadsheetGrid::Options options;
        options.search = true;
        options.toolbar = {GridToolbarItem{QStringLiteral("copy"), QStringLiteral("Copy with Styles (Excel Ready)"),
                                           QStringLiteral("batch-copy"), {}}};
        // Each grid gets search and a single copy toolbar button. It shows the tab's sheet model
        // through the raw pointer from tab.grid, which the tab keeps holding.
        auto *grid = new SpreadsheetGrid(tab.grid.get(), options, m_sheets);
        grid->setObjectName(QStringLiteral("batch-sheet-") + id);
        grid->view()->setContextMenuPolicy(Qt::NoContextMenu);
        QToolButton *copy = grid->toolbarButton(QStringLiteral("batch-copy"));
        Localizer::instance().bindToolTip(copy, "be_copy_tooltip");
        // The accessible name takes the tooltip text as it stands when the grid is built.
        copy->setAccessibleName(copy->toolTip());
        SheetModel *model = tab.grid.get();
        // With the grid as context object, the connection ends when rebuild deletes the grid; the
        // copy takes the grid's selected cell and this tab's model.
        connect(copy, &QToolButton::clicked, grid,
                [this, grid, model] { m_editor.copyGridWithStyles(grid->selectedCell(), model); });
        // The first grid added becomes the stack's current page until showDocument picks another.
        m_sheets->addWidget(grid);
        m_grids.insert(id, grid);
    }
    // The tab order follows the documents, not the map's sorting of ids.
    QWidget *previous = nullptr;
    for (const BatchViewer::Tab &tab : m_viewer.tabs()) {
        QPushButton *button = m_tabButtons.value(tab.documentId);
        if (previous)
            setTabOrder(previous, button);
        previous = button;
    }
}

void BatchView::showDocument(const QString &documentId)
{
    for (auto it = m_tabButtons.cbegin(); it != m_tabButtons.cend(); ++it)
        it.value()->setChecked(it.key() == documentId);
    // An unknown id leaves the current grid in place.
    if (SpreadsheetGrid *grid = m_grids.value(documentId))
        m_sheets->setCurrentWidget(grid);
}

} // namespace tf
