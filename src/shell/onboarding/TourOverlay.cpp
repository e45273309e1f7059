/*
 * Draws a guided tour over the host window: a dim layer with a rounded spotlight around the
 * current step's control, and a tooltip card with the step's texts, a counter and End and Next
 * buttons. The controller's stepShown leads to showStep, which finds the control, scrolls it into
 * view, relabels the card and calls place. place either jumps or starts two animations of equal
 * duration; on first appearance the tooltip animation also fades the card in. tourEnded hides
 * everything, and while shown the overlay swallows mouse presses, releases and wheel turns outside
 * the card.
 */
#include "TourOverlay.h"

#include "TutorialController.h"

#include "ui/Localizer.h"
#include "ui/Motion.h"
#include "ui/Theme.h"

#include <QEasingCurve>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace tf {

namespace {
constexpr int kGap = 20;            // between control and tooltip, and from the window's edges
constexpr int kTooltipReach = 150;  // the height the tooltip is given room for
constexpr int kMoveMs = 500;
constexpr int kAppearMs = 400;
constexpr int kAppearRise = 20;
const QColor kSpotColor(0x63, 0x66, 0xf1);
const QColor kDim(0x0f, 0x17, 0x2a, 191); // 75 %
} // namespace

TooltipPlacement placeTourTooltip(const QRect &control, const QSize &window)
{
    TooltipPlacement placement;
    // Right of the control first, else left: in a window 1000 wide, a control at x 700 and width
    // 100 gives 820, and if 820 plus the tooltip width exceeds 980 it becomes 680 minus that
    // width, but never less than 20.
    int left = control.x() + control.width() + kGap;
    if (left + TourOverlay::kTooltipWidth > window.width() - kGap) {
        left = control.x() - kGap - TourOverlay::kTooltipWidth;
        placement.arrowOnLeft = false;
        // A wide control leaves no room on either side: the tooltip stays in
        // the window, over the control's left part.
        left = qMax(left, kGap);
    }
    int top = control.y();
    // The top follows the control's top, pulled up when the reserved height would pass the bottom:
    // in a 600 px window a control at y 500 gives 430; then it stays at least 20 from the top.
    if (top + kTooltipReach > window.height())
        top = window.height() - kTooltipReach - kGap;
    if (top < kGap)
        top = kGap;
    placement.topLeft = QPoint(left, top);
    return placement;
}

TourOverlay::TourOverlay(QWidget *host, TutorialController &tutorial, std::function<bool()> animationsOn)
    : QWidget(host)
    , m_host(host)
    , m_tutorial(tutorial)
    , m_animationsOn(std::move(animationsOn))
    , m_tooltip(new QWidget(this))
    , m_title(new QLabel(m_tooltip))
    , m_text(new QLabel(m_tooltip))
    , m_counter(new QLabel(m_tooltip))
    , m_end(new QPushButton(QStringLiteral("End Tour"), m_tooltip))
    , m_next(new QPushButton(QStringLiteral("Next →"), m_tooltip))
    , m_spotAnimation(new QVariantAnimation(this))
    , m_tipAnimation(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("tour-blocker"));
    setFocusPolicy(Qt::NoFocus);
    m_tooltip->setObjectName(QStringLiteral("tour-tooltip"));
    m_tooltip->setAttribute(Qt::WA_StyledBackground);
    m_tooltip->setFixedWidth(kTooltipWidth);
    m_tooltip->setStyleSheet(
        QStringLiteral("#tour-tooltip { background: #ffffff; border: 1px solid %1; border-radius: 12px; }"
                       "QLabel#tour-title { font-size: 15px; font-weight: 700; color: %2; }"
                       "QLabel#tour-text { color: %3; }"
                       "QLabel#tour-counter { color: %3; font-size: 12px; font-weight: 600; }")
            .arg(theme::border.name(), theme::text.name(), theme::textMuted.name()));
    m_title->setObjectName(QStringLiteral("tour-title"));
    m_title->setWordWrap(true);
    m_text->setObjectName(QStringLiteral("tour-text"));
    m_text->setWordWrap(true);
    m_counter->setObjectName(QStringLiteral("tour-counter"));
    m_end->setObjectName(QStringLiteral("tour-end"));
    m_next->setObjectName(QStringLiteral("tour-next"));
    m_next->setProperty("variant", QStringLiteral("primary"));
    for (QPushButton *b : {m_end, m_next})
        b->setCursor(Qt::PointingHandCursor);
    Localizer::instance().bindText(m_end, "tut_end");
    Localizer::instance().bindText(m_next, "tut_next");
    auto *column = new QVBoxLayout(m_tooltip);
    column->setContentsMargins(18, 16, 18, 14);
    column->setSpacing(8);
    column->addWidget(m_title);
    column->addWidget(m_text);
    auto *footer = new QHBoxLayout;
    footer->addWidget(m_counter, 1);
    footer->addWidget(m_end);
    footer->addWidget(m_next);
    column->addSpacing(4);
    column->addLayout(footer);

    m_spotAnimation->setEasingCurve(QEasingCurve::InOutCubic);
    m_spotAnimation->setStartValue(0.0);
    m_spotAnimation->setEndValue(1.0);
    // The spotlight moves and resizes linearly in the eased t: from (0, 0, 100×40) to (200, 100,
    // 60×40) at t 0.5 it is (100, 50, 80×40).
    connect(m_spotAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        const qreal t = value.toReal();
        const QRectF to(m_spotTarget);
        m_spot = QRectF(m_spotFrom.topLeft() + (to.topLeft() - m_spotFrom.topLeft()) * t,
                        m_spotFrom.size() + (to.size() - m_spotFrom.size()) * t);
        update();
    });
    m_tipAnimation->setEasingCurve(QEasingCurve::OutCubic);
    m_tipAnimation->setStartValue(0.0);
    m_tipAnimation->setEndValue(1.0);
    // Serves both the glide between steps and the first appearance; only while m_fadingIn does t
    // also raise the card's opacity.
    connect(m_tipAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        const qreal t = value.toReal();
        m_tooltip->move(m_tipFrom + (m_placement.topLeft - m_tipFrom) * t);
        if (m_fade)
            m_fade->setOpacity(m_fadingIn ? t : 1.0);
        update(); // the arrow follows the tooltip
    });
    connect(m_tipAnimation, &QVariantAnimation::finished, this, [this] {
        // The fade is needed only while the tooltip appears.
        m_tooltip->setGraphicsEffect(nullptr);
        // setGraphicsEffect(nullptr) deletes the effect, so the pointer is cleared at once for
        // paintEvent and the lambdas.
        m_fade = nullptr;
        m_fadingIn = false;
    });

    connect(m_end, &QPushButton::clicked, &tutorial, &TutorialController::endTutorial);
    connect(m_next, &QPushButton::clicked, &tutorial, &TutorialController::nextTutorialStep);
    connect(&tutorial, &TutorialController::stepShown, this, &TourOverlay::showStep);
    connect(&tutorial, &TutorialController::tourEnded, this, &TourOverlay::finish);
    Localizer::instance().bind(this, [this] { relabel(); });
    host->installEventFilter(this);
    hide();
}

int TourOverlay::motion(int ms) const
{
    // Zero means jump without animating; it is chosen when the callback says animations are off,
    // otherwise Motion::duration decides.
    return m_animationsOn && !m_animationsOn() ? 0 : Motion::duration(ms);
}

void TourOverlay::relabel()
{
    // m_step is -1 between tours, so relabel does nothing after finish or for an index the
    // controller does not list.
    if (m_step < 0 || m_step >= TutorialController::steps().size())
        return;
    const TourStep &step = TutorialController::steps().at(m_step);
    m_title->setText(Localizer::instance().text(step.titleKey, step.title));
    m_text->setText(Localizer::instance().text(step.textKey, step.text));
    m_counter->setText(QStringLiteral("%1/%2").arg(m_step + 1).arg(TutorialController::steps().size()));
    m_tooltip->adjustSize();
}

void TourOverlay::showStep(int step)
{
    // Read before show below: true only when the overlay was hidden, as on a tour's first step.
    const bool appearing = !isVisible();
    m_step = step;
    // Looked up by object name among all the host's descendants; when none matches, place keeps
    // the spotlight and tooltip where they were.
    m_control = m_host->findChild<QWidget *>(TutorialController::steps().at(step).control);
    // Bring the control into the middle of the area that scrolls it.
    if (m_control) {
        // The walk stops at the nearest scroll area, whether or not it scrolls the control; half
        // the viewport's height as vertical margin is what centres it.
        for (QWidget *up = m_control->parentWidget(); up && up != m_host; up = up->parentWidget()) {
            if (auto *scroll = qobject_cast<QScrollArea *>(up)) {
                if (scroll->widget() && scroll->widget()->isAncestorOf(m_control))
                    scroll->ensureWidgetVisible(m_control, 0, scroll->viewport()->height() / 2);
                break;
            }
        }
    }
    relabel();
    // Set on every step, since host resizes are followed only while the overlay is visible.
    setGeometry(m_host->rect());
    show();
    raise();
    if (appearing) {
        // A jump first, so the rise below ends exactly at the placement.
        place(0);
        // The tooltip slides up into place while fading in.
        const int ms = motion(kAppearMs);
        if (ms > 0) {
            // A placement at (300, 120) starts the card at (300, 140); it rises 20 px while its
            // opacity goes from 0 to 1.
            m_tipFrom = m_placement.topLeft + QPoint(0, kAppearRise);
            m_tooltip->move(m_tipFrom);
            m_fade = new QGraphicsOpacityEffect(m_tooltip);
            m_fade->setOpacity(0);
            m_tooltip->setGraphicsEffect(m_fade);
            m_fadingIn = true;
            m_tipAnimation->setDuration(ms);
            m_tipAnimation->start();
        }
    } else {
        place(motion(kMoveMs));
    }
    m_next->setFocus(Qt::OtherFocusReason);
}

void TourOverlay::place(int ms)
{
    if (!m_control)
        return;
    const QRect control(m_control->mapTo(m_host, QPoint(0, 0)), m_control->size());
    m_spotTarget = control.adjusted(-kSpotlightMargin, -kSpotlightMargin, kSpotlightMargin, kSpotlightMargin);
    m_placement = placeTourTooltip(control, m_host->size());
    // Stopping first makes a step change in mid-glide start from wherever the spot and card are
    // now.
    m_spotAnimation->stop();
    m_tipAnimation->stop();
    // A null spot, as finish leaves it, gives nothing to glide from, so the spot and card jump.
    if (ms == 0 || m_spot.isNull()) {
        m_spot = m_spotTarget;
        m_tooltip->move(m_placement.topLeft);
        if (m_fade) {
            m_tooltip->setGraphicsEffect(nullptr);
            m_fade = nullptr;
        }
        m_fadingIn = false;
        update();
        return;
    }
    m_spotFrom = m_spot;
    m_tipFrom = m_tooltip->pos();
    m_spotAnimation->setDuration(ms);
    m_spotAnimation->start();
    m_tipAnimation->setDuration(ms);
    m_tipAnimation->start();
}

void TourOverlay::finish()
{
    m_spotAnimation->stop();
    m_tipAnimation->stop();
    m_tooltip->setGraphicsEffect(nullptr);
    m_fade = nullptr;
    // Resetting the step and spot makes the next showStep count as an appearance and start with a
    // jump.
    m_step = -1;
    m_spot = QRectF();
    hide();
}

bool TourOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_host && event->type() == QEvent::Resize && isVisible()) {
        setGeometry(m_host->rect());
        // The window's layout places the control after this resize.
        QMetaObject::invokeMethod(this, [this] { place(0); }, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void TourOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath hole;
    hole.addRoundedRect(m_spot, kSpotlightRadius, kSpotlightRadius);
    QPainterPath dim; // everything but the hole
    // The hole lies inside the full rectangle, so odd-even filling leaves it undimmed.
    dim.setFillRule(Qt::OddEvenFill);
    dim.addRect(QRectF(rect()));
    dim.addPath(hole);
    painter.fillPath(dim, kDim);
    QColor tint = kSpotColor;
    tint.setAlpha(26);
    painter.fillPath(hole, tint);
    painter.setPen(QPen(kSpotColor, 2));
    painter.drawPath(hole);

    // The tooltip's arrow, on the side that faces the control.
    const QRect tip = m_tooltip->geometry();
    const int y = tip.top() + 24;
    QPolygon arrow;
    // QRect::right() is one less than left plus width, so right() and right() + 9 mirror left() +
    // 1 and left() − 8.
    if (m_placement.arrowOnLeft)
        arrow << QPoint(tip.left() + 1, y - 8) << QPoint(tip.left() - 8, y) << QPoint(tip.left() + 1, y + 8);
    else
        arrow << QPoint(tip.right(), y - 8) << QPoint(tip.right() + 9, y) << QPoint(tip.right(), y + 8);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // The arrow is painted on the overlay, outside the card's effect, so it copies the effect's
    // opacity to fade with the card.
    painter.setOpacity(m_fade ? m_fade->opacity() : 1.0);
    painter.drawPolygon(arrow);
}

// Every click lands here unless it is on the tooltip's buttons.
void TourOverlay::mousePressEvent(QMouseEvent *event)
{
    // Accepting keeps the press from propagating to the host, so nothing underneath reacts during
    // the tour.
    event->accept();
}

void TourOverlay::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

void TourOverlay::wheelEvent(QWheelEvent *event)
{
    // Wheel turns are swallowed too, so scroll areas under the dim layer cannot move away from the
    // spotlight.
    event->accept();
}

} // namespace tf
