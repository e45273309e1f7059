/*
 * Paints a translucent, dashed-border drop frame over a given area while DragDropManager reports
 * the overlay as visible. The widget is a child of the area and is transparent to mouse events. An
 * event filter on the area keeps its geometry matched to the area on every resize. fadeTo records
 * the target in m_shown and drives a QVariantAnimation that writes into a QGraphicsOpacityEffect;
 * the animation's finished handler uses m_shown to hide the widget after a fade-out and to turn
 * the effect off once fully shown.
 */
#include "DropOverlay.h"

#include "documents/DragDropManager.h"
#include "ui/Icons.h"
#include "ui/Localizer.h"
#include "ui/Motion.h"
#include "ui/Theme.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace tf {

namespace {
// Gap between the widget's edge and the painted frame; the layout uses twice this, so the badge
// and texts sit inside the frame.
constexpr int kInset = 16;
// Badge side length; a border radius of half this makes the badge round.
constexpr int kBadge = 64;
} // namespace

DropOverlay::DropOverlay(QWidget *area, DragDropManager &dragDrop)
    : QWidget(area)
    , m_area(area)
    , m_opacity(new QGraphicsOpacityEffect(this))
    , m_fade(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("drop-overlay"));
    // Mouse events pass to the area below, so the overlay never intercepts the drag or the drop it
    // announces.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);

    auto *badge = new QLabel(this);
    badge->setFixedSize(kBadge, kBadge);
    badge->setAlignment(Qt::AlignCenter);
    badge->setPixmap(icons::icon(QStringLiteral("arrow-down"), Qt::white).pixmap(30, 30));
    badge->setStyleSheet(QStringLiteral("background: %1; border-radius: %2px;").arg(theme::brand.name()).arg(kBadge / 2));

    auto *title = new QLabel(QStringLiteral("Drop PDF Here"), this);
    title->setObjectName(QStringLiteral("drop-title"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 700; color: %1;").arg(theme::brand.name()));
    Localizer::instance().bindText(title, "cv_drop_title");
    auto *description = new QLabel(QStringLiteral("Release to load document"), this);
    description->setObjectName(QStringLiteral("drop-desc"));
    description->setAlignment(Qt::AlignCenter);
    description->setStyleSheet(QStringLiteral("font-size: 13px; color: %1;").arg(theme::textMuted.name()));
    Localizer::instance().bindText(description, "cv_drop_desc");

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(kInset * 2, kInset * 2, kInset * 2, kInset * 2);
    layout->addStretch(1);
    layout->addWidget(badge, 0, Qt::AlignHCenter);
    layout->addSpacing(16);
    layout->addWidget(title);
    layout->addSpacing(4);
    layout->addWidget(description);
    layout->addStretch(1);

    // Starts fully transparent with the effect on, so the first fade-in begins from 0.
    m_opacity->setOpacity(0);
    m_opacity->setEnabled(true);
    setGraphicsEffect(m_opacity);
    m_fade->setEasingCurve(QEasingCurve::OutCubic);
    // Each animation step copies the interpolated value into the opacity effect.
    connect(m_fade, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { m_opacity->setOpacity(value.toReal()); });
    // The fade is finished here; m_shown tells which direction it ran.
    connect(m_fade, &QVariantAnimation::finished, this, [this] {
        if (!m_shown)
            hide();
        // Fully shown needs no off-screen pass.
        m_opacity->setEnabled(!m_shown);
    });

    area->installEventFilter(this);
    // Matches the area once now; later size changes arrive through eventFilter.
    setGeometry(area->rect());
    hide();

    connect(&dragDrop, &DragDropManager::overlayVisibleChanged, this, &DropOverlay::fadeTo);
    // Catches up when a drag is already in progress when the overlay is built, since the signal
    // only reports changes.
    if (dragDrop.overlayVisible())
        fadeTo(true);
}

DropOverlay::~DropOverlay() = default;

void DropOverlay::fadeTo(bool visible)
{
    // Stopping first lets a reversed fade start from the current opacity; a fade-out interrupted
    // at 0.4 fades back in from 0.4.
    m_shown = visible;
    m_fade->stop();
    if (visible) {
        setGeometry(m_area->rect());
        show();
        // Raised on each show so it stays above siblings of the area that were added after it.
        raise();
    }
    const qreal target = visible ? 1.0 : 0.0;
    const int ms = Motion::duration(kFadeMs);
    // Jumps straight to the final state when the duration comes back as 0, or when hiding a widget
    // that is already hidden, which would otherwise run a pointless fade.
    if (ms == 0 || (!visible && !isVisible())) {
        m_opacity->setOpacity(target);
        m_opacity->setEnabled(!visible);
        setVisible(visible);
        return;
    }
    m_opacity->setEnabled(true);
    // Starting from the effect's current opacity rather than 0 or 1 avoids a jump when a fade is
    // reversed midway.
    m_fade->setStartValue(m_opacity->opacity());
    m_fade->setEndValue(target);
    m_fade->setDuration(ms);
    m_fade->start();
}

bool DropOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_area && event->type() == QEvent::Resize)
        setGeometry(m_area->rect());
    // Returns the base result, so the area still gets its own resize.
    return QWidget::eventFilter(watched, event);
}

void DropOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The frame is kInset plus half a pixel in from every edge; on a 400 by 300 widget it runs
    // from 16.5 to 383.5 across and 16.5 to 283.5 down.
    const QRectF frame = QRectF(rect()).adjusted(kInset + 0.5, kInset + 0.5, -kInset - 0.5, -kInset - 0.5);
    QPainterPath path;
    path.addRoundedRect(frame, 16, 16);
    QColor fill = theme::brandSoft;
    // An alpha of 235 out of 255 lets the content underneath show faintly through the fill.
    fill.setAlpha(235);
    painter.fillPath(path, fill);
    QPen pen(theme::accent, 2, Qt::CustomDashLine);
    // Dash lengths are in units of the pen width, so with width 2 this draws 10-pixel dashes with
    // 8-pixel gaps.
    pen.setDashPattern({5, 4});
    painter.setPen(pen);
    painter.drawPath(path);
}

} // namespace tf
