/*
 * Draws a modal overlay as a child of its host. It covers the host's rect, paints a dim backdrop
 * and a shadow, and places a card whose position, size and opacity follow m_progress from 0 to 1.
 * open() and close() set m_open and drive m_progress through one QVariantAnimation; each step
 * re-places the card and repaints, and the end of a closing run hides the overlay. Event filters
 * on the host and the card keep the geometry in step with resizes and content changes. Tab
 * handling and mouse presses keep input inside the card while it is open.
 */
#include "ModalOverlay.h"

#include "Motion.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QVariantAnimation>

namespace tf {

namespace {
constexpr int kMargin = 24;        // space kept around a centred card
}

ModalOverlay::ModalOverlay(QWidget *host, Placement placement)
    : QWidget(host)
    , m_host(host)
    , m_placement(placement)
    , m_card(new QWidget(this))
    , m_animation(new QVariantAnimation(this))
{
    // Presses on the backdrop are not passed on to the host underneath.
    setAttribute(Qt::WA_NoMousePropagation);
    setFocusPolicy(Qt::NoFocus);
    m_card->setObjectName(QStringLiteral("overlayCard"));
    m_card->setAttribute(Qt::WA_StyledBackground);
    m_card->setStyleSheet(placement == Placement::Center
                              ? QStringLiteral("#overlayCard { background: #ffffff; border: 1px solid #e2e8f0;"
                                               " border-radius: 14px; }")
                              : QStringLiteral("#overlayCard { background: #ffffff; border: none; }"));
    // Drawers start 340 wide instead of the 420 default; setCardWidth overrides either.
    if (placement != Placement::Center)
        m_cardWidth = 340;
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_progress = value.toReal();
        placeCard();
        update();
    });
    connect(m_animation, &QVariantAnimation::finished, this, [this] {
        m_card->setGraphicsEffect(nullptr); // only while it moves: effects nest badly
        // Only a closing run hides the overlay; an opening run that ends leaves it shown.
        if (!m_open)
            hideNow();
    });

    // WidgetWithChildrenShortcut makes Escape fire only while the focus is in the overlay or its
    // card.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] {
        if (m_open && m_dismissOnEscape)
            emit dismissed();
    });

    host->installEventFilter(this);
    m_card->installEventFilter(this); // content that grows or shrinks re-centres the card
    connect(&Motion::instance(), &Motion::lowSpecChanged, this, &ModalOverlay::applyEffects);
    applyEffects();
    // Starts hidden with m_progress 0 until open().
    hide();
}

ModalOverlay::~ModalOverlay() = default;

void ModalOverlay::setCardWidth(int width)
{
    m_cardWidth = width;
    placeCard();
}

void ModalOverlay::open()
{
    // Calling open() again while already open keeps the focus widget recorded by the first call.
    if (!m_open)
        m_focusBefore = QApplication::focusWidget();
    m_open = true;
    setGeometry(m_host->rect());
    show();
    raise();
    placeCard();
    // The chosen widget takes the focus only if it lies inside the card; otherwise the card itself
    // does.
    QWidget *focus = m_initialFocus ? m_initialFocus.data() : m_card->nextInFocusChain();
    if (focus && m_card->isAncestorOf(focus))
        focus->setFocus(Qt::PopupFocusReason);
    else
        m_card->setFocus();
    animateTo(1);
    emit opened();
}

void ModalOverlay::close()
{
    if (!m_open)
        return;
    m_open = false;
    if (m_focusBefore)
        m_focusBefore->setFocus();
    animateTo(0);
}

void ModalOverlay::hideNow()
{
    const bool wasVisible = isVisible();
    if (m_open && m_focusBefore)
        m_focusBefore->setFocus();
    m_open = false;
    m_animation->stop();
    m_progress = 0;
    hide();
    if (wasVisible)
        emit hidden();
}

void ModalOverlay::animateTo(qreal target)
{
    m_animation->stop();
    // An unset m_motionAllowed never stops motion; Motion::duration may still give 0 on its own.
    const bool still = m_motionAllowed && !m_motionAllowed();
    const int ms = still ? 0 : Motion::duration(m_transition.ms);
    // With no duration the end state is set at once, and a close hides right here instead of
    // waiting for finished.
    if (ms == 0) {
        m_card->setGraphicsEffect(nullptr);
        m_progress = target;
        placeCard();
        update();
        if (target == 0)
            hideNow();
        return;
    }
    // The opening curve may overshoot; closing always settles plainly.
    m_animation->setEasingCurve(target > m_progress ? m_transition.easing : QEasingCurve(QEasingCurve::OutCubic));
    if (m_transition.fadeCard && !m_card->graphicsEffect())
        m_card->setGraphicsEffect(new QGraphicsOpacityEffect(m_card));
    m_animation->setStartValue(m_progress);
    m_animation->setEndValue(target);
    // The duration scales with the distance left, so reversing from progress 0.5 to 0 takes 150 of
    // 300 ms; the +1 keeps it at least 1 ms.
    m_animation->setDuration(int(ms * std::abs(target - m_progress)) + 1);
    m_animation->start();
}

void ModalOverlay::placeCard()
{
    const QRect area = rect();
    // The card width is capped by the area less its margins (48 for dialogs, 40 for drawers) but
    // never below 200; e.g. 420 in a 300-wide window gives 252.
    const int width = qMin(m_cardWidth, qMax(200, area.width() - (m_placement == Placement::Center ? 2 * kMargin : 40)));
    switch (m_placement) {
    case Placement::Center: {
        const int fullHeight = qMin(m_card->sizeHint().height(), area.height() - 2 * kMargin);
        // Scale runs from startScale at progress 0 to 1 at progress 1. With startScale 0.9 and
        // progress 0.5 the card is at 0.95 of its size and, with rise 12, sits 6 pixels below its
        // place.
        const qreal scale = m_transition.startScale + (1 - m_transition.startScale) * m_progress;
        const int w = int(width * scale);
        const int height = int(fullHeight * scale);
        const int rise = int((1 - m_progress) * m_transition.rise);
        // Centred on the scaled size; qMax keeps the height from going negative when the window is
        // shorter than the margins.
        m_card->setGeometry((area.width() - w) / 2, (area.height() - height) / 2 + rise, w, qMax(height, 0));
        if (auto *fade = qobject_cast<QGraphicsOpacityEffect *>(m_card->graphicsEffect()))
            fade->setOpacity(qBound(0.0, m_progress, 1.0));
        break;
    }
    case Placement::Left:
        // At progress 0 the drawer lies just off the left edge (x = -width); at 1 it is at x = 0.
        m_card->setGeometry(int(-width * (1 - m_progress)), 0, width, area.height());
        break;
    case Placement::Right:
        m_card->setGeometry(area.width() - int(width * m_progress), 0, width, area.height());
        break;
    }
}

void ModalOverlay::applyEffects()
{
    update(); // the shadow comes and goes with the effects
    // When Motion::duration gives no time any more while a close is still animating, the fade is
    // cut short and the overlay hidden at once.
    if (!m_open && m_animation->state() == QAbstractAnimation::Running && Motion::duration(1) == 0)
        hideNow();
}

bool ModalOverlay::focusNextPrevChild(bool next)
{
    if (!m_open)
        return QWidget::focusNextPrevChild(next);
    // The card's controls that Tab may reach, in focus-chain order.
    QList<QWidget *> stops;
    QWidget *widget = m_card;
    // The guard bounds the walk in case the focus chain never comes back to the card.
    for (int guard = 0; guard < 10000; ++guard) {
        widget = widget->nextInFocusChain();
        if (widget == m_card)
            break;
        // Only visible, enabled, Tab-reachable descendants of the card without a focus proxy count
        // as stops.
        if (m_card->isAncestorOf(widget) && widget->isVisibleTo(m_card) && widget->isEnabled()
            && (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy())
            stops.append(widget);
    }
    if (stops.isEmpty())
        return true; // nothing to move to; the focus stays in the card
    QWidget *focused = QApplication::focusWidget();
    const qsizetype at = stops.indexOf(focused);
    qsizetype target = 0;
    // Focus outside the card goes to the first stop on Tab and to the last on Shift+Tab. Otherwise
    // it wraps, e.g. Shift+Tab from stop 0 of 3 gives (0 + 2) % 3 = 2.
    if (at < 0)
        target = next ? 0 : stops.size() - 1;
    else
        target = (at + (next ? 1 : stops.size() - 1)) % stops.size();
    stops.at(target)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

bool ModalOverlay::eventFilter(QObject *watched, QEvent *event)
{
    // The overlay follows the host's size only while visible; open() sets the geometry anew each
    // time.
    if (watched == m_host && event->type() == QEvent::Resize && isVisible()) {
        setGeometry(m_host->rect());
        placeCard();
    }
    if (watched == m_card && event->type() == QEvent::LayoutRequest)
        placeCard();
    return QWidget::eventFilter(watched, event);
}

void ModalOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const qreal shown = qBound(0.0, m_progress, 1.0);
    // The backdrop's alpha grows with progress, up to 110 of 255.
    painter.fillRect(rect(), QColor(15, 23, 42, int(110 * shown)));
    if (!Motion::effectsOn() || m_progress <= 0)
        return;
    // A soft shadow under the card, painted here rather than as a graphics
    // effect: effects on the card would nest with those of its content, which
    // Qt draws misplaced, and would redraw the whole card off-screen on every
    // keystroke.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF card = m_card->geometry();
    const qreal radius = m_placement == Placement::Center ? 14 : 0;
    constexpr int kLayers = 14;
    for (int i = kLayers; i >= 1; --i) {
        const qreal spread = i * 1.6;
        // Layers are painted from the widest and faintest inward, all shifted 6 pixels down. At
        // full progress layer 14 gets int(0.5) = 0 and layer 1 gets 7, and the overlapping layers
        // darken toward the card.
        const int alpha = int(m_progress * 7 * (kLayers - i + 1) / kLayers);
        painter.setBrush(QColor(15, 23, 42, alpha));
        painter.drawRoundedRect(card.adjusted(-spread, -spread + 6, spread, spread + 6), radius + spread,
                                radius + spread);
    }
}

void ModalOverlay::mousePressEvent(QMouseEvent *event)
{
    // Presses on the card are the card's; any other press lands on the backdrop.
    if (!m_card->geometry().contains(event->position().toPoint()) && m_open && m_dismissOnBackdrop)
        emit dismissed();
    // A press on the card's bare background also propagates here, which is why the geometry test
    // comes first; accepting every press keeps it from reaching the host.
    event->accept();
}

void ModalOverlay::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeCard();
}

} // namespace tf
