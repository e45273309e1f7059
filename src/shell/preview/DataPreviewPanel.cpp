/*
 * Lays out the results side of the window: a header row with the title and Edit and CSV buttons, a
 * notice strip about partly read documents, and a content box that shows either the extracted
 * table or a skeleton placeholder. AppState drives it: each previewChanged runs showLook, which
 * refreshes the notice, swaps the table and the placeholder, enables the buttons and turns the
 * stale look on or off, and each model reset refits the column widths. Copy requests from the
 * header button or the context menus go to PreviewController by column name, as does CSV export.
 * Edit and "Extract All Pages" are only forwarded as signals.
 */
#include "DataPreviewPanel.h"

#include "CopyColumnHeader.h"
#include "PageBreakDelegate.h"
#include "PreviewController.h"
#include "PreviewTableModel.h"
#include "StaleLookEffect.h"

#include "core/AppState.h"
#include "core/PreviewNotice.h"
#include "ui/ElidedLabel.h"
#include "ui/Icons.h"
#include "ui/TableKeys.h"
#include "ui/Theme.h"

#include "ui/Localizer.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace tf {

namespace {

// Rows have a fixed height of 28 px. Fitted columns are kept between 80 and 280 px, and users can
// drag them down to 40.
constexpr int kRowHeight = 28;
constexpr int kMinColumnWidth = 80;
constexpr int kMaxColumnWidth = 280;
constexpr int kPadding = 16;

// A few rounded grey bars in the shape of a table: what the preview will
// hold once rows are extracted.
class SkeletonTable : public QWidget
{
public:
    explicit SkeletonTable(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        // The minimum height equals the hint, 5 × 26 = 130 px, so the layout never squashes the
        // skeleton's rows together.
        setMinimumHeight(sizeHint().height());
    }

    QSize sizeHint() const override { return {220, kRows * kPitch}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Column widths as fractions of the width, per row; the first row is the header.
        static constexpr double kWidths[kRows][3] = {
            {0.22, 0.40, 0.18}, {0.20, 0.46, 0.16}, {0.22, 0.34, 0.20},
            {0.18, 0.42, 0.14}, {0.22, 0.30, 0.18},
        };
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double gap = 12;
        // The shares in each row add up to less than 1, so the right end stays empty. Example: at
        // width 300, usable is 276, and the header bars are 60.72, 110.4 and 49.68 px with 12 px
        // gaps, ending at 244.8.
        const double usable = width() - 2 * gap; // room for the gaps between three bars
        for (int row = 0; row < kRows; ++row) {
            const QColor color = row == 0 ? theme::border : QColor(0xf1, 0xf5, 0xf9);
            double x = 0;
            for (double share : kWidths[row]) {
                // Each bar is centred in its 26 px row pitch: its top is row × 26 + 8.
                const QRectF bar(x, row * kPitch + (kPitch - kBarHeight) / 2.0, usable * share,
                                 kBarHeight);
                QPainterPath path;
                // A corner radius of half the bar height gives the bars round ends.
                path.addRoundedRect(bar, kBarHeight / 2.0, kBarHeight / 2.0);
                painter.fillPath(path, color);
                x += usable * share + gap;
            }
        }
    }

private:
    static constexpr int kRows = 5;
    static constexpr int kPitch = 26;
    static constexpr int kBarHeight = 10;
};

QString panelStyleSheet()
{
    // The first arg call fills %1, %2 and %3 with colour names, each wherever it appears (%1
    // twice). The next call fills the lowest marker left, %4, with the radius, and the last call
    // fills %5.
    return QStringLiteral(R"(
#data-preview-panel { background: %1; }
#rs-title { font-size: 14px; font-weight: 600; color: %2; }
#rs-content { background: %1; border: 1px solid %3; border-radius: %4px; }
#preview-table { background: transparent; alternate-background-color: #f8fafc; }
#preview-table::item { padding: 0px 8px; border: none; }
#preview-placeholder QLabel { color: %5; }
#preview-notice { background: #fffbeb; border: 1px solid #fde68a; border-radius: %4px; }
#preview-notice QLabel { color: #92400e; background: transparent; }
)")
        .arg(theme::panel.name(), theme::text.name(), theme::border.name())
        .arg(theme::radius)
        .arg(theme::textFaint.name());
}

} // namespace

DataPreviewPanel::DataPreviewPanel(AppState &state, PreviewController &controller, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_controller(controller)
    , m_model(new PreviewTableModel(state, this))
{
    // The object name matches the style sheet's #data-preview-panel rule, and WA_StyledBackground
    // lets that background paint on a plain QWidget.
    setObjectName(QStringLiteral("data-preview-panel"));
    setAttribute(Qt::WA_StyledBackground);
    setAccessibleName(QStringLiteral("Data Preview"));
    Localizer::instance().bindAccessibleName(this, "rs_title");
    setStyleSheet(panelStyleSheet());

    auto layout = new QVBoxLayout(this);
    layout->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    layout->setSpacing(12);
    // The order of these calls is the order of the parts from top to bottom. The layout must exist
    // first, because each builder adds to layout().
    buildHeader();
    buildNotice();
    buildContent();

    // The model answers previewChanged first (it connected first), so the look
    // is set over the rebuilt rows.
    connect(&m_state, &AppState::previewChanged, this, &DataPreviewPanel::showLook);
    // Each model reset refits the widths to the new columns. The two calls below set the first
    // state, since no signal has fired yet.
    connect(m_model, &QAbstractItemModel::modelReset, this, &DataPreviewPanel::fitColumns);
    fitColumns();
    showLook();
}

DataPreviewPanel::~DataPreviewPanel() = default;

void DataPreviewPanel::buildHeader()
{
    auto row = new QHBoxLayout;
    row->setSpacing(theme::spacing);

    m_title = new ElidedLabel(QStringLiteral("Data Preview"), this);
    m_title->setObjectName(QStringLiteral("rs-title"));
    Localizer::instance().bindText(m_title, "rs_title");
    row->addWidget(m_title, 1);

    m_editButton = new QPushButton(icons::icon(QStringLiteral("pencil")), QStringLiteral("Edit"), this);
    m_editButton->setObjectName(QStringLiteral("edit-btn"));
    // The button texts are not bound to the Localizer here: fitHeader sets them, because it may
    // replace them with tooltips.
    Localizer::tagKey(m_editButton, "rs_edit");
    m_editButton->setAccessibleDescription(QStringLiteral("Open the extracted rows in the data editor"));
    connect(m_editButton, &QPushButton::clicked, this, &DataPreviewPanel::editRequested);
    row->addWidget(m_editButton);

    m_exportButton = new QPushButton(icons::icon(QStringLiteral("download"), Qt::white),
                                     QStringLiteral("CSV"), this);
    m_exportButton->setObjectName(QStringLiteral("export-btn"));
    m_exportButton->setProperty("variant", QStringLiteral("primary"));
    Localizer::tagKey(m_exportButton, "rs_csv");
    m_exportButton->setAccessibleDescription(QStringLiteral("Save the extracted rows as a CSV file"));
    connect(m_exportButton, &QPushButton::clicked, &m_controller, &PreviewController::downloadCSV);
    row->addWidget(m_exportButton);
    // The accessible descriptions are recomputed through the Localizer, with English fallbacks.
    Localizer::instance().bind(m_editButton, [this] {
        m_editButton->setAccessibleDescription(
            trKey("rs_edit_desc", QStringLiteral("Open the extracted rows in the data editor")));
        m_exportButton->setAccessibleDescription(
            trKey("rs_csv_desc", QStringLiteral("Save the extracted rows as a CSV file")));
    });

    static_cast<QVBoxLayout *>(layout())->addLayout(row);
    // The translated words are cached, so fitHeader can hide them and bring them back on later
    // resizes without looking them up again.
    Localizer::instance().bind(this, [this] {
        m_editText = trKey("rs_edit", QStringLiteral("Edit"));
        m_exportText = trKey("rs_csv", QStringLiteral("CSV"));
        fitHeader();
    });
}

void DataPreviewPanel::fitHeader()
{
    // Returns when the buttons are not built yet, for example on a resize during construction.
    if (!m_editButton)
        return;
    // Measured with the style sheet's fonts and padding in effect.
    for (QWidget *widget : {static_cast<QWidget *>(m_title), static_cast<QWidget *>(m_editButton),
                            static_cast<QWidget *>(m_exportButton)})
        widget->ensurePolished();
    // The buttons' own size hints with their words (the style's padding and
    // the fonts that really draw them included).
    m_editButton->setText(m_editText);
    m_exportButton->setText(m_exportText);
    // Example: with hints of 120, 70 and 66 px, a spacing of 8 and padding of 16, the row needs
    // 120 + 70 + 66 + 16 + 32 = 304 px, so a 300 px panel shows icons only.
    const int needed = m_title->sizeHint().width() + m_editButton->sizeHint().width()
                       + m_exportButton->sizeHint().width() + 2 * theme::spacing + 2 * kPadding;
    // The laid-out check below runs only when the panel is visible, because a hidden widget's
    // child sizes are not yet settled.
    bool words = width() >= needed;
    if (words && isVisible() && layout()) {
        // The laid-out row has the last word: every part at its full width.
        layout()->activate();
        // The hints here are measured with the full words set just above, so any part narrower
        // than its hint means the words do not fit.
        words = m_title->width() >= m_title->sizeHint().width()
                && m_editButton->width() >= m_editButton->sizeHint().width()
                && m_exportButton->width() >= m_exportButton->sizeHint().width();
    }
    // Without words, the button shows only its icon and the word moves to the tooltip; the
    // accessible name always carries the word.
    for (auto [button, text] : {std::pair{m_editButton, m_editText}, std::pair{m_exportButton, m_exportText}}) {
        button->setText(words ? text : QString());
        button->setToolTip(words ? QString() : text);
        button->setAccessibleName(text);
    }
}

void DataPreviewPanel::resizeEvent(QResizeEvent *event)
{
    // Refits on every resize, so the words come back as soon as the row has room for them.
    QWidget::resizeEvent(event);
    fitHeader();
}

void DataPreviewPanel::buildContent()
{
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("rs-content"));
    m_content->setAttribute(Qt::WA_StyledBackground);
    auto contentLayout = new QVBoxLayout(m_content);
    contentLayout->setContentsMargins(1, 1, 1, 1);
    contentLayout->setSpacing(0);

    m_table = new QTableView(m_content);
    m_table->setObjectName(QStringLiteral("preview-table"));
    m_table->setAccessibleName(QStringLiteral("Extracted rows"));
    // The header is created with the table as its parent, then installed in place of the default
    // header.
    m_header = new CopyColumnHeader(m_table);
    m_header->setObjectName(QStringLiteral("table-header-row"));
    m_header->setAccessibleName(QStringLiteral("Columns"));
    Localizer::instance().bindAccessibleName(m_table, "rs_rows");
    Localizer::instance().bindAccessibleName(m_header, "rs_columns");
    m_table->setHorizontalHeader(m_header);
    m_table->setModel(m_model);
    letTabLeaveTable(m_table);
    m_table->viewport()->setObjectName(QStringLiteral("table-body"));
    m_table->setItemDelegate(new PageBreakDelegate(m_table));
    m_table->setFrameShape(QFrame::NoFrame);
    // The preview is read-only, and only one cell can be selected at a time.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_table->setAlternatingRowColors(true);
    m_table->setShowGrid(false); // the delegate draws the borders, page-break lines included
    m_table->setWordWrap(false);
    m_table->setTextElideMode(Qt::ElideRight);
    m_table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_header->setSectionResizeMode(QHeaderView::Interactive);
    // The 40 px floor is below the 46 px a section needs for its copy button, so columns dragged
    // that narrow lose the button.
    m_header->setMinimumSectionSize(kMinColumnWidth / 2);
    // The last column stretches to fill any width the fitted columns leave free.
    m_header->setStretchLastSection(true);
    connect(m_header, &CopyColumnHeader::copyRequested, this, &DataPreviewPanel::copyColumn);

    // The copy also from a menu, which the keyboard and assistive tools reach.
    m_table->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_table, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        // A menu opened from the keyboard may have a position over no column; then the current
        // cell's column is used. If that is also -1, showCopyMenu shows nothing.
        int column = m_table->columnAt(pos.x());
        if (column < 0)
            column = m_table->currentIndex().column();
        showCopyMenu(m_table->viewport()->mapToGlobal(pos), column);
    });
    m_header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_header, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        // Right-clicking past the last section gives -1, and showCopyMenu shows nothing.
        showCopyMenu(m_header->viewport()->mapToGlobal(pos), m_header->logicalIndexAt(pos));
    });
    contentLayout->addWidget(m_table);

    m_placeholder = new QWidget(m_content);
    m_placeholder->setObjectName(QStringLiteral("preview-placeholder"));
    auto placeholderLayout = new QVBoxLayout(m_placeholder);
    placeholderLayout->setContentsMargins(kPadding, kPadding + 4, kPadding, kPadding + 4);
    placeholderLayout->setSpacing(12);
    placeholderLayout->addWidget(new SkeletonTable(m_placeholder));
    auto caption = new QLabel(QStringLiteral("Waiting for extraction..."), m_placeholder);
    caption->setObjectName(QStringLiteral("preview-waiting"));
    Localizer::instance().bindText(caption, "rs_waiting");
    caption->setAlignment(Qt::AlignCenter);
    placeholderLayout->addWidget(caption);
    Localizer::instance().bindAccessibleName(m_placeholder, "rs_waiting");
    contentLayout->addWidget(m_placeholder);
    // The trailing stretch keeps the placeholder at the top when the table is hidden.
    contentLayout->addStretch();

    layout()->addWidget(m_content);
    // The content box takes all the vertical space left below the header and the notice.
    static_cast<QVBoxLayout *>(layout())->setStretchFactor(m_content, 1);
}

void DataPreviewPanel::buildNotice()
{
    m_notice = new QWidget(this);
    m_notice->setObjectName(QStringLiteral("preview-notice"));
    m_notice->setAttribute(Qt::WA_StyledBackground);
    // The text beside its icon, the offer under it: the panel is often narrow.
    auto column = new QVBoxLayout(m_notice);
    column->setContentsMargins(10, 8, 10, 8);
    column->setSpacing(6);
    auto row = new QHBoxLayout;
    row->setSpacing(8);
    auto icon = new QLabel(m_notice);
    icon->setPixmap(icons::icon(QStringLiteral("triangle-alert"), QColor(0xd9, 0x77, 0x06)).pixmap(16, 16));
    row->addWidget(icon, 0, Qt::AlignTop);
    m_noticeText = new QLabel(m_notice);
    m_noticeText->setObjectName(QStringLiteral("preview-notice-text"));
    m_noticeText->setWordWrap(true);
    // The notice text can be selected with the mouse, so its wording can be copied.
    m_noticeText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(m_noticeText, 1);
    column->addLayout(row);
    m_extractAllButton = new QPushButton(m_notice);
    m_extractAllButton->setObjectName(QStringLiteral("preview-extract-all"));
    connect(m_extractAllButton, &QPushButton::clicked, this, &DataPreviewPanel::extractAllPagesRequested);
    column->addWidget(m_extractAllButton, 0, Qt::AlignRight);
    // Hidden until showNotice finds text to show. The Localizer binding below rebuilds the text in
    // the current language.
    m_notice->hide();
    layout()->addWidget(m_notice);
    Localizer::instance().bind(this, [this] { showNotice(); });
}

void DataPreviewPanel::showNotice()
{
    // Everything shown here is derived from previewNotice(m_state); the panel keeps no notice
    // state of its own.
    const PreviewNotice notice = previewNotice(m_state);
    const auto number = [](int n) { return QString::number(n); };
    QString text;
    switch (notice.kind) {
    case PreviewNotice::Kind::None:
        break;
    case PreviewNotice::Kind::Partial:
        // The placeholders are filled after translation, so translated strings may put them in any
        // order. Example: pages 1 to 3 with a stop at 4 give "only pages 1 to 3 were read. Page 4
        // could not be read."
        text = trKey("rs_partial", QStringLiteral("Partial table: only pages {from} to {to} were read. "
                                                  "Page {page} could not be read."))
                   .replace(QLatin1String("{from}"), number(notice.firstPage))
                   .replace(QLatin1String("{to}"), number(notice.lastPage))
                   .replace(QLatin1String("{page}"), number(notice.stoppedAt));
        break;
    case PreviewNotice::Kind::PageShownOnly:
        text = trKey("rs_page_only", QStringLiteral("Only page {page} was read. Other pages have zones too."))
                   .replace(QLatin1String("{page}"), number(notice.pageRead));
        break;
    }
    // Blank pages add a line of their own, even when the notice kind is None.
    if (!notice.blankPages.isEmpty()) {
        // Named up to a few; a long run of blank pages is counted.
        constexpr qsizetype kNamed = 10;
        QStringList pages;
        for (qsizetype i = 0; i < std::min(notice.blankPages.size(), kNamed); ++i)
            pages.append(number(notice.blankPages.at(i)));
        if (notice.blankPages.size() > kNamed)
            pages.append(QStringLiteral("… (%1)").arg(notice.blankPages.size()));
        const QString blank = trKey("rs_blank_pages", QStringLiteral("Blank pages, not read: {pages}."))
                                  .replace(QLatin1String("{pages}"), pages.join(QStringLiteral(", ")));
        text = text.isEmpty() ? blank : text + u'\n' + blank;
    }
    const QString buttonText = trKey("rs_read_all", QStringLiteral("Extract All Pages"));
    m_extractAllButton->setText(buttonText);
    m_extractAllButton->setAccessibleName(buttonText);
    // The "Extract All Pages" button appears only for PageShownOnly. A Partial notice or a
    // blank-pages line shows without it.
    m_extractAllButton->setVisible(notice.kind == PreviewNotice::Kind::PageShownOnly);
    m_noticeText->setText(text);
    m_notice->setAccessibleName(text);
    m_notice->setVisible(!text.isEmpty());
}

QSize DataPreviewPanel::sizeHint() const
{
    return {340, 480};
}

bool DataPreviewPanel::isStaleLookShown() const
{
    // The mouse-transparency attribute doubles as the record of whether the stale look is on, so
    // no separate flag can disagree with it.
    return m_content->testAttribute(Qt::WA_TransparentForMouseEvents);
}

void DataPreviewPanel::showLook()
{
    showNotice();
    const ResultsLook look = m_state.resultsLook();
    // A look of None shows the placeholder; any other look, Stale included, shows the table.
    const bool hasRows = look != ResultsLook::None;
    m_table->setVisible(hasRows);
    m_placeholder->setVisible(!hasRows);
    // With the table hidden, its stretch drops to 0 so the trailing stretch takes the space.
    if (auto box = static_cast<QBoxLayout *>(m_content->layout()))
        box->setStretchFactor(m_table, hasRows ? 1 : 0);

    // Edit and CSV follow the state's own flag, independently of the look.
    const bool enabled = m_state.editAndCsvEnabled();
    m_editButton->setEnabled(enabled);
    m_exportButton->setEnabled(enabled);

    const bool stale = look == ResultsLook::Stale;
    // Returns early when the stale look does not change, so the effect is not rebuilt on every
    // change. The notice, visibility and buttons above are still updated on every call.
    if (stale == isStaleLookShown())
        return;
    // While stale, the content ignores the mouse. Hover is cleared first, so the copy button is
    // not left drawn while the header receives no more mouse events.
    m_content->setAttribute(Qt::WA_TransparentForMouseEvents, stale);
    if (stale) {
        m_header->clearHover();
        m_content->setGraphicsEffect(new StaleLookEffect(m_content));
    } else {
        m_content->setGraphicsEffect(nullptr); // deletes the effect
    }
}

void DataPreviewPanel::fitColumns()
{
    // Fitted to names and values, within bounds: long values are elided and
    // the table scrolls sideways instead of one column taking the panel.
    m_table->resizeColumnsToContents();
    for (int column = 0; column < m_model->columnCount(); ++column) {
        const int fitted = m_table->columnWidth(column);
        m_table->setColumnWidth(column, qBound(kMinColumnWidth, fitted, kMaxColumnWidth));
    }
}

void DataPreviewPanel::copyColumn(int column)
{
    // Indexes outside the model's current columns are ignored.
    if (column < 0 || column >= m_model->columnCount())
        return;
    // The column is passed by name, not by index.
    m_controller.copyColumnData(m_model->columnName(column));
}

void DataPreviewPanel::showCopyMenu(const QPoint &globalPos, int column)
{
    if (column < 0 || column >= m_model->columnCount())
        return;
    // A fresh menu is built for each opening. As a child of the panel with WA_DeleteOnClose set,
    // each one is deleted once it closes.
    auto menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setAccessibleName(CopyColumnHeader::copyButtonText());
    QAction *copy = menu->addAction(icons::icon(QStringLiteral("copy")),
                                    CopyColumnHeader::copyButtonText());
    // The name is captured when the menu opens, and the action copies by that name.
    const QString name = m_model->columnName(column);
    connect(copy, &QAction::triggered, this, [this, name] { m_controller.copyColumnData(name); });
    // popup returns at once; the copy runs later, if and when the action is triggered.
    menu->popup(globalPos);
}

} // namespace tf
