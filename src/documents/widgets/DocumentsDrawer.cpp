/*
 * Builds the documents drawer, a left-hand ModalOverlay that holds a title row, a scrollable list
 * of document entries (or an empty-state placeholder), a footer with the open-all button, and an
 * add button. The drawer never opens or closes itself on user input. The close button and overlay
 * dismissal both go to DocumentManager::closeDocsPanel, and the drawer follows the manager's
 * docsPanelOpenChanged signal. renderDocsList syncs the entry buttons with the manager's docsList.
 * It runs at construction, on either documentsChanged signal, and just before each open.
 */
#include "DocumentsDrawer.h"

#include "DocumentEntryButton.h"
#include "documents/DocumentManager.h"
#include "ui/Icons.h"
#include "ui/Localizer.h"
#include "ui/Theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace tf {

namespace {
// Card width passed to setCardWidth; the entries, footer and add row all fit inside this width.
constexpr int kDrawerWidth = 340;
// Horizontal margin shared by the footer and the add row, so their buttons line up on both sides.
constexpr int kSide = 16;

// Builds a one-pixel rule in the theme's border colour; the given parent owns it, so callers only
// add it to a layout.
QFrame *divider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(theme::border.name()));
    return line;
}
} // namespace

DocumentsDrawer::DocumentsDrawer(QWidget *host, DocumentManager &manager)
    : ModalOverlay(host, Placement::Left)
    , m_manager(manager)
{
    setObjectName(QStringLiteral("docs-drawer"));
    setCardWidth(kDrawerWidth);
    Localizer &localizer = Localizer::instance();
    QWidget *c = card();
    // The column has zero margins and spacing so the divider and footer span the card's full
    // width; each row sets its own margins.
    auto *column = new QVBoxLayout(c);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Title row.
    auto *head = new QHBoxLayout;
    head->setContentsMargins(20, 16, 12, 14);
    auto *title = new QLabel(QStringLiteral("My Documents"), c);
    title->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: 700; color: %1;").arg(theme::text.name()));
    localizer.bindText(title, "doc_title");
    m_close = new QToolButton(c);
    m_close->setObjectName(QStringLiteral("docs-close"));
    m_close->setProperty("flat", true);
    m_close->setIcon(icons::icon(QStringLiteral("x"), theme::textMuted));
    m_close->setIconSize(QSize(18, 18));
    m_close->setFixedSize(32, 32);
    localizer.bindToolTipAndName(m_close, "ed_close");
    m_close->setCursor(Qt::PointingHandCursor);
    // Stretch factor 1 on the title pushes the close button to the right edge.
    head->addWidget(title, 1);
    head->addWidget(m_close);
    column->addLayout(head);
    column->addWidget(divider(c));

    // The list, or its empty state.
    m_scroll = new QScrollArea(c);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Created without a parent; QScrollArea::setWidget below takes ownership of it.
    auto *listHost = new QWidget;
    listHost->setObjectName(QStringLiteral("docs-list"));
    // The card's white, not the palette's window grey of a scroll area.
    listHost->setAttribute(Qt::WA_StyledBackground);
    listHost->setStyleSheet(QStringLiteral("#docs-list { background: #ffffff; }"));
    m_listLayout = new QVBoxLayout(listHost);
    m_listLayout->setContentsMargins(12, 12, 12, 12);
    m_listLayout->setSpacing(6);
    // This stretch stays the last item, so entries are packed at the top. New entries are inserted
    // at index m_entries.size(), which is always just before it.
    m_listLayout->addStretch(1);
    m_scroll->setWidget(listHost);
    // The scroll area and the empty state both get stretch 1, and renderDocsList shows exactly one
    // of them, so the visible one fills the space between the header and the footer.
    column->addWidget(m_scroll, 1);

    m_empty = new QWidget(c);
    m_empty->setObjectName(QStringLiteral("docs-empty"));
    auto *emptyLayout = new QVBoxLayout(m_empty);
    emptyLayout->addStretch(1);
    auto *emptyIcon = new QLabel(m_empty);
    emptyIcon->setAlignment(Qt::AlignCenter);
    emptyIcon->setPixmap(icons::icon(QStringLiteral("file"), theme::textFaint).pixmap(44, 44));
    auto *emptyText = new QLabel(QStringLiteral("No documents loaded."), m_empty);
    emptyText->setAlignment(Qt::AlignCenter);
    emptyText->setStyleSheet(QStringLiteral("font-size: 13px; color: %1;").arg(theme::textMuted.name()));
    localizer.bindText(emptyText, "doc_empty");
    emptyLayout->addWidget(emptyIcon);
    emptyLayout->addSpacing(8);
    emptyLayout->addWidget(emptyText);
    emptyLayout->addStretch(1);
    column->addWidget(m_empty, 1);

    // Footer slot: the batch viewer over all documents.
    m_footer = new QWidget(c);
    m_footer->setObjectName(QStringLiteral("docs-footer"));
    auto *footerLayout = new QVBoxLayout(m_footer);
    footerLayout->setContentsMargins(kSide, 12, kSide, 4);
    footerLayout->setSpacing(6);
    m_openAll = new QPushButton(QStringLiteral("Open All in Editor"), m_footer);
    m_openAll->setObjectName(QStringLiteral("docs-open-all"));
    m_openAll->setIcon(icons::icon(QStringLiteral("layers"), theme::brand));
    m_openAll->setMinimumHeight(36);
    m_openAll->setCursor(Qt::PointingHandCursor);
    m_openAll->setStyleSheet(QStringLiteral(
        "QPushButton { background: %1; color: %2; border: 1px solid #bfdbfe; font-weight: 600; }"
        "QPushButton:hover { background: #dbeafe; border-color: #93c5fd; }")
                                 .arg(theme::brandSoft.name(), theme::brand.name()));
    auto *footerNote = new QLabel(QStringLiteral("View and edit all extracted data at once."), m_footer);
    footerNote->setAlignment(Qt::AlignCenter);
    footerNote->setWordWrap(true);
    footerNote->setStyleSheet(QStringLiteral("font-size: 11px; color: %1;").arg(theme::textMuted.name()));
    footerLayout->addWidget(divider(m_footer));
    footerLayout->addSpacing(6);
    footerLayout->addWidget(m_openAll);
    footerLayout->addWidget(footerNote);
    column->addWidget(m_footer);

    // The add row is never hidden, unlike the footer, so a document can be added from the empty
    // state.
    auto *addRow = new QVBoxLayout;
    addRow->setContentsMargins(kSide, 10, kSide, 16);
    m_add = new QPushButton(QStringLiteral("Add PDF"), c);
    m_add->setObjectName(QStringLiteral("docs-add"));
    m_add->setProperty("variant", QStringLiteral("primary"));
    m_add->setIcon(icons::icon(QStringLiteral("plus"), Qt::white));
    m_add->setMinimumHeight(40);
    m_add->setCursor(Qt::PointingHandCursor);
    localizer.bindText(m_add, "doc_add");
    addRow->addWidget(m_add);
    column->addLayout(addRow);

    // The button only asks the manager to close the panel; the actual close() comes back through
    // docsPanelOpenChanged(false), which keeps the manager's flag and the drawer in step.
    connect(m_close, &QToolButton::clicked, &m_manager, &DocumentManager::closeDocsPanel);
    // Backdrop or Escape dismissal takes the same route, so the manager's flag is cleared
    // whichever way the drawer leaves.
    connect(this, &ModalOverlay::dismissed, &m_manager, &DocumentManager::closeDocsPanel);
    connect(m_add, &QPushButton::clicked, this, &DocumentsDrawer::addPdfRequested);
    connect(m_openAll, &QPushButton::clicked, this, &DocumentsDrawer::openAllRequested);
    connect(&m_manager, &DocumentManager::documentsChanged, this, &DocumentsDrawer::renderDocsList);
    // Both the manager and its AppState can report document changes; either one re-renders the
    // list.
    connect(&m_manager.state(), &AppState::documentsChanged, this, &DocumentsDrawer::renderDocsList);
    connect(&m_manager, &DocumentManager::docsPanelOpenChanged, this, [this](bool open) {
        if (open) {
            // Rendering before open() makes the drawer slide in with the current rows rather than
            // stale ones.
            renderDocsList();
            ModalOverlay::open();
        } else {
            close();
        }
    });

    // The signal only reports changes, so the current list and an already-open panel are applied
    // here once.
    renderDocsList();
    if (m_manager.docsPanelOpen())
        ModalOverlay::open();
}

DocumentsDrawer::~DocumentsDrawer() = default;

// Syncs the entry count with docsList by trimming from the end or appending, then assigns every
// row. For example, with 3 entries and 1 row, the last two are removed and the first shows row 0;
// with 1 entry and 3 rows, two are inserted after it.
void DocumentsDrawer::renderDocsList()
{
    const QList<DocumentRow> rows = m_manager.docsList();
    // Entries are reused and surplus ones deleted later: this may run while
    // one of them is still delivering the press that removed a document.
    while (m_entries.size() > rows.size()) {
        DocumentEntryButton *entry = m_entries.takeLast();
        // Hiding makes the surplus entry vanish at once, even though deleteLater defers its
        // destruction.
        entry->hide();
        m_listLayout->removeWidget(entry);
        entry->deleteLater();
    }
    while (m_entries.size() < rows.size()) {
        auto *entry = new DocumentEntryButton;
        m_listLayout->insertWidget(int(m_entries.size()), entry);
        // The row id is read at click time, so a reused entry opens the document it shows now, not
        // the one it showed when created.
        connect(entry, &DocumentEntryButton::clicked, this,
                [this, entry] { m_manager.openFromDrawer(entry->row().id); });
        connect(entry, &DocumentEntryButton::removeRequested, &m_manager, &DocumentManager::removeDocument);
        m_entries.append(entry);
    }
    // Every kept entry gets its row again, because reuse means an entry may now stand for a
    // different document.
    for (qsizetype i = 0; i < rows.size(); ++i)
        m_entries.at(i)->setRow(rows.at(i));

    // With no documents, the placeholder replaces the list and the footer is hidden, since
    // open-all has nothing to work on.
    const bool empty = rows.isEmpty();
    m_scroll->setVisible(!empty);
    m_empty->setVisible(empty);
    m_footer->setVisible(!empty);
}

} // namespace tf
