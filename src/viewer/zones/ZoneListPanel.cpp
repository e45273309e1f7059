/*
 * Builds the side panel that lists the zones of the current page. A header holds the title, the
 * page badge and the template buttons; below it come a scrolling list of ZoneListRow widgets or an
 * empty-state message, a notice for clashing names, and a footer with the cleanup buttons. Every
 * zoneListChanged from AppState runs refresh(). It shows either the list or the empty state,
 * updates the notice, and rebuilds the rows only when the page's zone ids differ from the rows in
 * count or order; otherwise it updates each row in place. Row actions are wired straight to
 * ZoneEditor, and the panel's own buttons are forwarded through the panel's signals.
 */
#include "ZoneListPanel.h"

#include "ZoneListRow.h"

#include "viewer/ZoneEditor.h"

#include "core/AppState.h"
#include "core/ExtractedRow.h"
#include "core/ZoneTemplate.h"
#include "ui/IconFallbackButton.h"
#include "ui/ElidedLabel.h"
#include "ui/Localizer.h"
#include "ui/Icons.h"
#include "ui/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace tf {

namespace {

QString panelStyleSheet()
{
    // QColor::name() gives the "#rrggbb" form a style sheet accepts.
    const auto c = [](const QColor &color) { return color.name(); };
    // Each %n placeholder is filled wherever it occurs, so %2, the theme text colour, serves the
    // title, the empty title and the name field alike.
    return QStringLiteral(R"(
QWidget#zone-list-panel { background: %1; }
QLabel#zone-list-title { font-size: 14px; font-weight: 600; color: %2; }
QLabel#zone-page-indicator {
    background: %3; color: %4; border: 1px solid #bfdbfe; border-radius: 9px;
    padding: 1px 8px; font-size: 11px; font-weight: 600;
}
QLabel#zone-empty-title { font-weight: 600; color: %2; }
QLabel#zone-empty-desc { color: %5; }
QLabel#zone-name-notice { background: #fffbeb; color: #92400e; font-size: 12px; }
QScrollArea#zone-list-scroll, QWidget#zone-list-content { background: transparent; border: none; }
QLineEdit#zone-name-edit {
    border: 1px solid transparent; border-radius: 6px; background: transparent;
    padding: 3px 6px; color: %2;
}
QLineEdit#zone-name-edit:hover { border-color: %6; background: #ffffff; }
QLineEdit#zone-name-edit:focus { border-color: %7; background: #ffffff; }
QToolButton#zone-strict-btn:checked { background: #fef2f2; border: 1px solid #fecaca; }
QWidget#zone-list-header, QWidget#zone-list-footer { background: %1; }
)")
        .arg(c(theme::panel), c(theme::text), c(theme::brandSoft), c(theme::brand),
             c(theme::textMuted), c(theme::border), c(theme::accent));
}

// An icon drawn at the screen's pixel density whatever screen it lands on.
class IconView : public QWidget
{
public:
    // QIcon::paint picks its pixmap at paint time for the painter's device, so moving the widget
    // to another screen needs no new pixmap.
    IconView(QIcon icon, QSize size, QWidget *parent)
        : QWidget(parent)
        , m_icon(std::move(icon))
    {
        // The fixed size keeps the layout from stretching the icon.
        setFixedSize(size);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        m_icon.paint(&painter, rect());
    }

private:
    QIcon m_icon;
};

// A one-pixel line in the theme's border colour, made as a frame with a style sheet.
QFrame *separator(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(theme::border.name()));
    return line;
}

QPushButton *makeButton(const QString &objectName, const QString &iconName, QWidget *parent)
{
    auto *button = new IconFallbackButton(parent);
    button->setObjectName(objectName);
    button->setIcon(icons::icon(iconName));
    // All the text buttons share a 15×15 icon; the cleanup tool button uses 16×16.
    button->setIconSize(QSize(15, 15));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

ZoneListPanel::ZoneListPanel(AppState &state, ZoneEditor &editor, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_editor(editor)
{
    setObjectName(QStringLiteral("zone-list-panel"));
    // A plain QWidget subclass needs this attribute to paint the background rule from its style
    // sheet.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(panelStyleSheet());
    setMinimumWidth(220);

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("zone-list-content"));
    m_rowsLayout = new QVBoxLayout(content);
    m_rowsLayout->setContentsMargins(12, 10, 12, 10);
    m_rowsLayout->setSpacing(6);
    // This stretch stays last, and rebuildRows inserts each row before it, so the rows gather at
    // the top.
    m_rowsLayout->addStretch(1);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("zone-list-scroll"));
    // The content follows the scroll area's width, and horizontal scrolling is off, so rows fit
    // that width rather than scroll sideways.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidget(content);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildHeader());
    layout->addWidget(separator(this));
    // The scroll area and the empty state both take stretch 1, and refresh() shows only one of
    // them at a time.
    layout->addWidget(m_scroll, 1);
    layout->addWidget(buildEmptyState(), 1);
    // Zones named alike fill their columns with the same merged text; a
    // loaded template has such names made distinct, drawn zones are told.
    m_nameNotice = new QLabel(this);
    m_nameNotice->setObjectName(QStringLiteral("zone-name-notice"));
    m_nameNotice->setWordWrap(true);
    m_nameNotice->setContentsMargins(14, 6, 14, 6);
    // The notice stays hidden until showNameNotice finds a clash on the page.
    m_nameNotice->hide();
    layout->addWidget(m_nameNotice);
    layout->addWidget(separator(this));
    layout->addWidget(buildFooter());

    // The bindings are set up before the first refresh, which then fills the badge, the rows and
    // the notice for the current page.
    retranslate();
    connect(&m_state, &AppState::zoneListChanged, this, &ZoneListPanel::refresh);
    refresh();
}

QWidget *ZoneListPanel::buildHeader()
{
    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("zone-list-header"));

    m_title = new ElidedLabel(QString(), header);
    m_title->setObjectName(QStringLiteral("zone-list-title"));
    m_pageBadge = new QLabel(header);
    m_pageBadge->setObjectName(QStringLiteral("zone-page-indicator"));

    m_applyTemplateButton = makeButton(QStringLiteral("apply-template-btn"), QStringLiteral("layers"), header);
    m_saveTemplateButton = makeButton(QStringLiteral("save-template-btn"), QStringLiteral("save"), header);
    m_loadTemplateButton = makeButton(QStringLiteral("load-template-btn"), QStringLiteral("folder-open"), header);
    connect(m_applyTemplateButton, &QPushButton::clicked, this, &ZoneListPanel::applyTemplateClicked);
    connect(m_saveTemplateButton, &QPushButton::clicked, this, &ZoneListPanel::saveTemplateClicked);
    connect(m_loadTemplateButton, &QPushButton::clicked, this, &ZoneListPanel::loadTemplateClicked);

    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    // The title takes the spare width, so the badge keeps its natural size and the title is the
    // one elided.
    titleRow->addWidget(m_title, 1);
    titleRow->addWidget(m_pageBadge);

    auto *pair = new QHBoxLayout;
    pair->setSpacing(6);
    // Save and Load split their row evenly.
    pair->addWidget(m_saveTemplateButton, 1);
    pair->addWidget(m_loadTemplateButton, 1);

    auto *layout = new QVBoxLayout(header);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(8);
    layout->addLayout(titleRow);
    layout->addWidget(m_applyTemplateButton);
    layout->addLayout(pair);
    return header;
}

QWidget *ZoneListPanel::buildEmptyState()
{
    m_emptyState = new QWidget(this);
    m_emptyState->setObjectName(QStringLiteral("zone-empty-state"));

    // The icon is drawn in the faint theme colour.
    auto *icon = new IconView(icons::icon(QStringLiteral("box-select"), theme::textFaint),
                              QSize(36, 36), m_emptyState);
    icon->setObjectName(QStringLiteral("zone-empty-icon"));
    m_emptyTitle = new QLabel(m_emptyState);
    m_emptyTitle->setObjectName(QStringLiteral("zone-empty-title"));
    m_emptyTitle->setAlignment(Qt::AlignCenter);
    m_emptyDescription = new QLabel(m_emptyState);
    m_emptyDescription->setObjectName(QStringLiteral("zone-empty-desc"));
    m_emptyDescription->setAlignment(Qt::AlignCenter);
    m_emptyDescription->setWordWrap(true);

    auto *layout = new QVBoxLayout(m_emptyState);
    layout->setContentsMargins(16, 32, 16, 16);
    layout->setSpacing(6);
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    layout->addSpacing(4);
    layout->addWidget(m_emptyTitle);
    layout->addWidget(m_emptyDescription);
    layout->addStretch(1);
    // The widget is returned for the constructor's layout and also kept in m_emptyState, which
    // refresh() shows and hides.
    return m_emptyState;
}

QWidget *ZoneListPanel::buildFooter()
{
    auto *footer = new QWidget(this);
    footer->setObjectName(QStringLiteral("zone-list-footer"));

    m_cleanPageButton = makeButton(QStringLiteral("clean-page-btn"), QStringLiteral("eraser"), footer);
    m_advancedCleanupButton = new QToolButton(footer);
    m_advancedCleanupButton->setObjectName(QStringLiteral("advanced-cleanup-btn"));
    m_advancedCleanupButton->setIcon(icons::icon(QStringLiteral("settings")));
    m_advancedCleanupButton->setIconSize(QSize(16, 16));
    m_advancedCleanupButton->setCursor(Qt::PointingHandCursor);
    connect(m_cleanPageButton, &QPushButton::clicked, this, &ZoneListPanel::cleanPageClicked);
    connect(m_advancedCleanupButton, &QToolButton::clicked, this, &ZoneListPanel::advancedCleanupClicked);

    auto *layout = new QHBoxLayout(footer);
    layout->setContentsMargins(14, 10, 14, 12);
    layout->setSpacing(6);
    // Clean Page takes the row's spare width, while the settings button stays icon-sized.
    layout->addWidget(m_cleanPageButton, 1);
    layout->addWidget(m_advancedCleanupButton);
    return footer;
}

void ZoneListPanel::retranslate()
{
    Localizer &localizer = Localizer::instance();
    localizer.bindText(m_title, "ls_zones");
    localizer.bindText(m_applyTemplateButton, "ls_apply");
    localizer.bindText(m_saveTemplateButton, "ls_save");
    localizer.bindText(m_loadTemplateButton, "ls_load");
    localizer.bindText(m_emptyTitle, "ls_empty_title");
    localizer.bindText(m_emptyDescription, "ls_empty_desc");
    localizer.bindText(m_cleanPageButton, "ac_clean_page");
    // The page badge gets no bound text, because fitHeader composes its text from the translated
    // word and the page number.
    Localizer::tagKey(m_pageBadge, "ls_page");
    // The callback rebuilds texts derived from translated ones: accessible names copied from
    // button texts, the page badge and the name notice. A page number not above zero falls back to
    // the state's current page.
    localizer.bind(this, [this] {
        m_applyTemplateButton->setAccessibleName(m_applyTemplateButton->text());
        m_cleanPageButton->setAccessibleName(m_cleanPageButton->text());
        setPage(m_page > 0 ? m_page : m_state.pageNum);
        showNameNotice();
    });
    // English names and tips are set first, and the key bindings below are then set on the same
    // properties.
    m_saveTemplateButton->setAccessibleName(QStringLiteral("Save Template"));
    m_saveTemplateButton->setToolTip(QStringLiteral("Save these zones as a template"));
    m_loadTemplateButton->setAccessibleName(QStringLiteral("Load Template"));
    m_loadTemplateButton->setToolTip(QStringLiteral("Load a template file"));
    m_advancedCleanupButton->setAccessibleName(QStringLiteral("Advanced Cleanup"));
    m_advancedCleanupButton->setToolTip(QStringLiteral("Advanced Cleanup"));
    localizer.bindAccessibleName(m_saveTemplateButton, "sm_title");
    localizer.bindToolTip(m_saveTemplateButton, "ls_save_tip");
    localizer.bindAccessibleName(m_loadTemplateButton, "ls_load_template");
    localizer.bindToolTip(m_loadTemplateButton, "ls_load_tip");
    localizer.bindToolTipAndName(m_advancedCleanupButton, "ls_cleanup");
}

void ZoneListPanel::setPage(int pageNumber)
{
    m_page = pageNumber;
    fitHeader();
}

void ZoneListPanel::fitHeader()
{
    // Returns early when the header hasn't been built yet.
    if (!m_pageBadge)
        return;
    const QString full = trKey("ls_page", QStringLiteral("Page")) + QLatin1Char(' ') + QString::number(m_page);
    // Measured with the style sheet's fonts and padding in effect.
    m_title->ensurePolished();
    m_pageBadge->ensurePolished();
    const QFontMetrics badgeMetrics = m_pageBadge->fontMetrics();
    // The badge's frame is its size hint minus its text's advance, which is the padding and border
    // from the style sheet. A hint of 40 with 24 px of text gives a frame of 16.
    const int badgeFrame = m_pageBadge->sizeHint().width() - badgeMetrics.horizontalAdvance(m_pageBadge->text());
    // The needed width adds the title's hint, the 8 px row spacing, the full badge and the 14 px
    // header margins on both sides. A 60 px title with a 40 px "Page 12" and an 18 px frame needs
    // 60 + 8 + 40 + 18 + 28 = 154, so a 150 px panel shows just "12", with the full text as the
    // tooltip.
    const int needed = m_title->sizeHint().width() + 8 + badgeMetrics.horizontalAdvance(full) + badgeFrame + 2 * 14;
    const bool fits = width() >= needed;
    m_pageBadge->setText(fits ? full : QString::number(m_page));
    m_pageBadge->setToolTip(fits ? QString() : full);
    // The accessible name always carries the full text, whichever form is shown.
    m_pageBadge->setAccessibleName(full);
}

void ZoneListPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A new width can change whether the full badge text fits, so it is measured again.
    fitHeader();
}

bool ZoneListPanel::emptyStateShown() const
{
    // isHidden reports the panel's own show/hide choice, even while the panel or its window isn't
    // visible.
    return !m_emptyState->isHidden();
}

void ZoneListPanel::refresh()
{
    setPage(m_state.pageNum);
    // The zone list is taken once, by value, so the visibility, the match check and the in-place
    // loop all start from the same zones.
    const ZoneList zones = std::as_const(m_state).pageZones();
    const bool empty = zones.isEmpty();
    m_emptyState->setVisible(empty);
    m_scroll->setVisible(!empty);

    showNameNotice();
    // A different count or order of ids means the rows are rebuilt; the rebuilt rows already carry
    // their selection, so the method returns right away.
    if (!rowsMatchZones()) {
        rebuildRows();
        return;
    }
    // Same zones as on show: update in place, which keeps the focus and any
    // text being typed (selection changes come here on every click).
    for (qsizetype i = 0; i < zones.size(); ++i)
        m_rows[i]->showZone(zones[i], m_state.selectedZoneIds.contains(zones[i].id));
}

void ZoneListPanel::showNameNotice()
{
    // clashingZoneName looks only at the current page's zones; with no clash, the notice is
    // hidden.
    const std::optional<QString> clash = clashingZoneName(std::as_const(m_state).pageZones());
    if (!clash) {
        m_nameNotice->hide();
        return;
    }
    // Names longer than 60 characters are cut to 60 and followed by an ellipsis, so a 75-character
    // name shows 60 characters and "…".
    const QString shown = clash->size() > 60 ? clash->left(60) + QStringLiteral("…") : *clash;
    // The reserved page-number name gets its own message, without the name in it; only the clash
    // message has {name} filled in.
    const QString text = *clash == kPageNumberKey
        ? trKey("ls_name_reserved", QStringLiteral("A zone is named PAGE NUMBER, the name of the page-break column: "
                                                   "give it another name."))
        : trKey("ls_name_clash", QStringLiteral("Two zones on this page are named \"{name}\": both columns would "
                                                "hold the same text. Give each zone a name of its own."))
              .replace(QLatin1String("{name}"), shown);
    m_nameNotice->setText(text);
    m_nameNotice->setAccessibleName(text);
    m_nameNotice->show();
}

bool ZoneListPanel::rowsMatchZones() const
{
    const ZoneList zones = std::as_const(m_state).pageZones();
    // A different count means a zone was added or removed.
    if (zones.size() != m_rows.size())
        return false;
    for (qsizetype i = 0; i < zones.size(); ++i) {
        // With equal counts, any id out of place, from a reorder or a replaced zone, also calls
        // for a rebuild.
        if (zones[i].id != m_rows[i]->zoneId())
            return false;
    }
    return true;
}

void ZoneListPanel::rebuildRows()
{
    // Old rows may be in the middle of one of their own signals (the remove
    // button): silence them, take them out now and delete them later.
    // All rows first: hiding a focused field passes the focus to the next one.
    for (ZoneListRow *row : std::as_const(m_rows))
        row->retire();
    for (ZoneListRow *row : std::as_const(m_rows)) {
        // Hiding and removing the row now takes it out of the list at once, and deleteLater frees
        // it only after any signal it is emitting has returned.
        row->hide();
        m_rowsLayout->removeWidget(row);
        row->deleteLater();
    }
    // The row pointers are dropped here; the rows themselves are deleted later.
    m_rows.clear();

    const ZoneList zones = std::as_const(m_state).pageZones();
    QWidget *content = m_scroll->widget();
    for (const Zone &zone : zones) {
        // Each row is parented to the scroll content and starts with its selection state.
        auto *row = new ZoneListRow(zone, m_state.selectedZoneIds.contains(zone.id), content);
        // The row's click, rename, strict toggle and remove actions go straight to ZoneEditor.
        connect(row, &ZoneListRow::clicked, &m_editor, &ZoneEditor::selectOnly);
        connect(row, &ZoneListRow::renamed, &m_editor, &ZoneEditor::updateZoneName);
        // A rename redraws no list: the notice follows it here, after the editor.
        connect(row, &ZoneListRow::renamed, this, &ZoneListPanel::showNameNotice);
        connect(row, &ZoneListRow::strictToggled, &m_editor, &ZoneEditor::toggleZoneStrict);
        connect(row, &ZoneListRow::removeRequested, &m_editor, &ZoneEditor::removeZone);
        // Before the stretch that keeps the rows at the top.
        m_rowsLayout->insertWidget(m_rowsLayout->count() - 1, row);
        m_rows.append(row);
    }
}

} // namespace tf
