/*
 * Builds the settings drawer on top of ModalOverlay and binds it to a SettingsController. The
 * constructor stacks a fixed header, a SlidingStack that holds the four views inside scroll areas,
 * and a Save footer. The header and footer buttons only call controller slots. The drawer then
 * follows the controller's signals: openChanged opens or closes it, viewChanged switches the page
 * through showView, and gifVisibleChanged shows or hides the row-tolerance demo through showDemo.
 * While the demo is up, an application-wide event filter hides it on any press outside it, and
 * resizeEvent keeps it placed beside its help button.
 */
#include "SettingsDrawer.h"

#include "RowToleranceDemo.h"
#include "SettingsViews.h"
#include "SettingsWidgets.h"

#include "ui/Icons.h"
#include "ui/Localizer.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

namespace tf {

namespace {

// The arg call fills the placeholders by position: %1 text, %2 border, %3 textMuted, %4 textFaint,
// %5 brand, %6 brandSoft, %7 accent and %8 brandHover. A new placeholder needs a new argument in
// the matching slot. The sheet is set on the panel, so it also styles the views' role labels,
// cards and sliders. Selectors such as tf--NavCard name classes in namespace tf, because Qt style
// sheets write :: as --.
QString drawerStyleSheet()
{
    return QStringLiteral(R"(
#settings-panel { background: #ffffff; border-left: 1px solid %2; }
#settings-header { background: #ffffff; border-bottom: 1px solid %2; }
#settings-footer { background: #ffffff; border-top: 1px solid %2; }
#settings-title { font-size: 16px; font-weight: 700; color: %1; }
#settings-panel QScrollArea, #settings-panel QScrollArea > QWidget > QWidget { background: transparent; border: none; }
QLabel[role="title"] { font-size: 13px; font-weight: 600; color: %1; }
QLabel[role="desc"] { font-size: 12px; color: %3; }
QLabel[role="caption"] { font-size: 11px; font-weight: 700; color: %3; }
QLabel[role="hint"] { font-size: 11px; color: %4; }
QLabel[role="value"] {
    font-size: 12px; font-weight: 700; color: %5; background: %6; border-radius: 9px; padding: 2px 9px;
}
#settings-divider { background: #f1f5f9; }
tf--NavCard { border: 1px solid %2; border-radius: 12px; background: #ffffff; padding: 0; text-align: left; }
tf--NavCard:hover { border-color: #bfdbfe; background: #f8fbff; }
tf--NavCard:focus { border-color: %7; }
tf--NavCard:pressed { background: %6; }
#nav-badge { background: %6; border-radius: 10px; }
#nav-title { font-size: 14px; font-weight: 600; color: %1; }
#nav-desc { font-size: 12px; color: %3; }
tf--LanguageButton { border: 1px solid %2; border-radius: 10px; background: #ffffff; padding: 0; text-align: left; }
tf--LanguageButton:hover { border-color: #cbd5e1; background: #f8fafc; }
tf--LanguageButton:focus { border-color: %7; }
#lang-name { font-size: 13px; color: %1; }
#page-break-options { background: #f8fafc; border: 1px solid %2; border-radius: 10px; }
#page-break-styles { background: #eef2f6; border-radius: 8px; }
#page-break-styles QPushButton {
    border: 1px solid transparent; background: transparent; color: %3; padding: 5px 6px; border-radius: 6px;
    font-size: 12px; font-weight: 600;
}
#page-break-styles QPushButton:hover { color: %1; }
#page-break-styles QPushButton:checked { background: #ffffff; color: %5; border-color: %2; }
#pb-color-picker { padding: 4px 10px 4px 6px; font-size: 12px; font-family: monospace; }
#settings-tip { background: %6; border: 1px solid #bfdbfe; border-radius: 10px; }
QLabel[role="tip-title"] { font-size: 12px; font-weight: 700; color: #1e40af; }
QLabel[role="tip"] { font-size: 12px; color: #1e3a8a; }
QSlider { min-height: 22px; }
QSlider::groove:horizontal { height: 6px; background: %2; border-radius: 3px; }
QSlider::sub-page:horizontal { background: %5; border-radius: 3px; }
QSlider::handle:horizontal {
    background: #ffffff; border: 2px solid %5; width: 14px; height: 14px; margin: -6px 0; border-radius: 9px;
}
QSlider::handle:horizontal:hover { background: %6; }
QSlider:focus::handle:horizontal { border-color: %8; }
#max-docs-stepper { border: 1px solid %2; border-radius: 8px; background: #ffffff; }
#max-docs-stepper QAbstractSpinBox {
    border: none; border-left: 1px solid #f1f5f9; border-right: 1px solid #f1f5f9; padding: 5px 2px;
    background: #ffffff; font-size: 13px; font-weight: 600;
}
#max-docs-stepper QToolButton { border: none; background: transparent; padding: 6px; border-radius: 7px; }
#max-docs-stepper QToolButton:hover { background: #f1f5f9; }
QToolButton#settings-back, QToolButton#settings-close { border: none; border-radius: 8px; padding: 6px; background: transparent; }
QToolButton#settings-back:hover, QToolButton#settings-close:hover { background: #f1f5f9; }
#settings-save { padding: 9px 14px; font-size: 13px; border-radius: 8px; }
)")
        .arg(theme::text.name(), theme::border.name(), theme::textMuted.name(), theme::textFaint.name(),
             theme::brand.name(), theme::brandSoft.name(), theme::accent.name(), theme::brandHover.name());
}

// widgetResizable stretches the view to the area's width, and the horizontal bar is always off. A
// tall view therefore scrolls vertically instead of widening the 400 px drawer.
QScrollArea *scrolling(QWidget *view)
{
    auto *area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(view);
    return area;
}

// The English text passed as accessible becomes both the tooltip and the accessible name. The
// caller's Localizer binding replaces it with the translation.
QToolButton *headerButton(const QString &name, const QString &icon, const QString &accessible, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(icons::icon(icon, theme::textMuted));
    button->setIconSize(QSize(18, 18));
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoRaise(true);
    button->setToolTip(accessible);
    button->setAccessibleName(accessible);
    return button;
}

// A null or hidden widget never counts as pressed. The point is mapped into the widget's own
// coordinates and tested against its rect.
bool pressedInside(const QWidget *widget, const QPointF &globalPos)
{
    return widget && widget->isVisible() && widget->rect().contains(widget->mapFromGlobal(globalPos).toPoint());
}

} // namespace

// Order matters here. buildHeader must create m_title and m_back before showView writes to them,
// and every page must be in m_views before showView indexes it.
SettingsDrawer::SettingsDrawer(SettingsController &controller, QWidget *host)
    : ModalOverlay(host, Placement::Right)
    , m_controller(controller)
{
    setObjectName(QStringLiteral("settings-drawer"));
    setAccessibleName(QStringLiteral("Settings"));
    Localizer::instance().bindAccessibleName(this, "head_settings");
    setCardWidth(kWidth);

    // A zero-margin layout lets the styled panel fill the card, so the card shows no edge of its
    // own.
    auto *cardLayout = new QVBoxLayout(card());
    cardLayout->setContentsMargins(0, 0, 0, 0);
    auto *panel = new QWidget(card());
    panel->setObjectName(QStringLiteral("settings-panel"));
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(drawerStyleSheet());
    cardLayout->addWidget(panel);

    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(1, 0, 0, 0); // the left border
    column->setSpacing(0);
    column->addWidget(buildHeader(panel));

    m_views = new SlidingStack(panel);
    // The main view is not kept in a member. The drawer reaches it only through m_views, and below
    // through the name of its first card.
    auto *main = new SettingsMainView(controller);
    m_extraction = new ExtractionSettingsView(controller);
    m_performance = new PerformanceSettingsView(controller);
    m_languages = new LanguageSettingsView(controller);
    // In the order of SettingsController::View.
    for (QWidget *view : {static_cast<QWidget *>(main), static_cast<QWidget *>(m_extraction),
                          static_cast<QWidget *>(m_performance), static_cast<QWidget *>(m_languages)})
        m_views->addPage(scrolling(view));
    // Stretch 1 gives the stack all the height left between the 60 px header and the footer.
    column->addWidget(m_views, 1);
    column->addWidget(buildFooter(panel));

    // The card is found by its object name, nav-extraction. If SettingsMainView renames it,
    // findChild returns null and that null is what goes to setInitialFocus.
    m_firstFocus = main->findChild<QPushButton *>(QStringLiteral("nav-extraction"));
    setInitialFocus(m_firstFocus);

    // The demo is a child of the drawer, not of a view, so the scroll area does not clip it and
    // raise() can lift it above the card. Its close button only asks the controller to hide it;
    // the controller's reply comes back as gifVisibleChanged.
    m_demo = new RowToleranceDemo(this);
    connect(m_demo, &RowToleranceDemo::closeClicked, &controller, &SettingsController::hideGif);

    // The drawer does not open or close on its own. It follows the controller, and its own
    // dismissed signal is sent back to the controller as closeSettings.
    connect(&controller, &SettingsController::openChanged, this, [this](bool open) {
        if (open)
            this->open();
        else
            close();
    });
    connect(this, &ModalOverlay::dismissed, &controller, &SettingsController::closeSettings);
    connect(&controller, &SettingsController::viewChanged, this, &SettingsDrawer::showView);
    connect(&controller, &SettingsController::gifVisibleChanged, this, &SettingsDrawer::showDemo);
    // The title comes from the controller, so a relabel sets it from the controller's current
    // title rather than from a fixed key.
    Localizer::instance().bind(this, [this] { m_title->setText(m_controller.title()); });
    // Applies the controller's current view right away, so the page, title and back button match
    // it before any viewChanged arrives.
    showView(controller.view());
}

// The filter is removed unconditionally. Removing a filter that was never installed is ignored by
// Qt, so this is correct whether or not the demo is showing.
SettingsDrawer::~SettingsDrawer()
{
    qApp->removeEventFilter(this);
}

// The back button always asks for View::Main. Whether it is shown at all is decided later, in
// showView, from backVisible().
QWidget *SettingsDrawer::buildHeader(QWidget *parent)
{
    auto *header = new QWidget(parent);
    header->setObjectName(QStringLiteral("settings-header"));
    header->setAttribute(Qt::WA_StyledBackground);
    header->setFixedHeight(60);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(4);
    // The English strings here are placeholders; the bindToolTipAndName call below replaces them
    // in the current language.
    m_back = headerButton(QStringLiteral("settings-back"), QStringLiteral("chevron-left"), QStringLiteral("Back"),
                          header);
    Localizer::instance().bindToolTipAndName(m_back, "set_back");
    connect(m_back, &QToolButton::clicked, &m_controller,
            [this] { m_controller.navigateSettings(SettingsController::View::Main); });
    row->addWidget(m_back);
    m_title = new QLabel(header);
    m_title->setObjectName(QStringLiteral("settings-title"));
    row->addSpacing(6);
    row->addWidget(m_title, 1);
    m_close = headerButton(QStringLiteral("settings-close"), QStringLiteral("x"), QStringLiteral("Close settings"),
                           header);
    Localizer::instance().bindToolTipAndName(m_close, "set_close");
    connect(m_close, &QToolButton::clicked, &m_controller, &SettingsController::closeSettings);
    row->addWidget(m_close);
    return header;
}

// Save only calls saveSettings; closing the drawer afterwards is left to the controller's
// openChanged.
QWidget *SettingsDrawer::buildFooter(QWidget *parent)
{
    auto *footer = new QWidget(parent);
    footer->setObjectName(QStringLiteral("settings-footer"));
    footer->setAttribute(Qt::WA_StyledBackground);
    auto *row = new QHBoxLayout(footer);
    row->setContentsMargins(20, 14, 20, 16);
    m_save = new QPushButton(QStringLiteral("Save Changes"), footer);
    m_save->setObjectName(QStringLiteral("settings-save"));
    m_save->setProperty("variant", QStringLiteral("primary"));
    m_save->setCursor(Qt::PointingHandCursor);
    m_save->setIcon(icons::icon(QStringLiteral("save"), Qt::white));
    Localizer::instance().bindText(m_save, "btn_save_set");
    // A second binding copies the translated button text into the accessible name on every
    // relabel.
    Localizer::instance().bind(m_save, [this] { m_save->setAccessibleName(m_save->text()); });
    connect(m_save, &QPushButton::clicked, &m_controller, &SettingsController::saveSettings);
    setDefaultButton(m_save);
    row->addWidget(m_save);
    return footer;
}

// int(view) is used as the page index, so the order of SettingsController::View must match the
// order of the addPage calls.
void SettingsDrawer::showView(SettingsController::View view)
{
    m_views->setCurrentIndex(int(view));
    m_title->setText(m_controller.title());
    m_back->setVisible(m_controller.backVisible());
    // The focus must not stay on a view that slid away.
    if (isVisible() && m_views->page(int(view)))
        m_views->page(int(view))->setFocus();
}

// When showing, the demo is placed, shown and raised before the filter is installed. When hiding,
// the filter is removed first, so no press is handled for a demo that is gone.
void SettingsDrawer::showDemo(bool visible)
{
    if (visible) {
        m_demo->placeBeside(m_extraction->helpButton(), card());
        m_demo->show();
        m_demo->raise();
        qApp->installEventFilter(this);
    } else {
        qApp->removeEventFilter(this);
        m_demo->hide();
    }
}

// Called for every event in the application while the demo is up. Presses delivered to non-widget
// receivers are ignored, and every event still goes on to ModalOverlay's filter.
bool SettingsDrawer::eventFilter(QObject *watched, QEvent *event)
{
    // While the example shows, a press anywhere but on it or on its button
    // hides it (the button itself toggles it).
    if (event->type() == QEvent::MouseButtonPress && m_controller.gifVisible() && watched->isWidgetType()) {
        // The cast is valid because the type was checked as MouseButtonPress. globalPosition lets
        // one point be tested against both widgets.
        const QPointF global = static_cast<QMouseEvent *>(event)->globalPosition();
        if (!pressedInside(m_demo, global) && !pressedInside(m_extraction->helpButton(), global))
            m_controller.hideGif();
    }
    return ModalOverlay::eventFilter(watched, event);
}

// The base class runs first, since it can move or resize the card, and the demo must then be
// placed against the card's new position.
void SettingsDrawer::resizeEvent(QResizeEvent *event)
{
    ModalOverlay::resizeEvent(event);
    // m_demo is null until the constructor creates it; this check covers a resize that arrives
    // before then.
    if (m_demo && m_demo->isVisible())
        m_demo->placeBeside(m_extraction->helpButton(), card());
}

} // namespace tf
