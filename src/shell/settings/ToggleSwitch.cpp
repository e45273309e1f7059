/*
 * Draws and animates an on/off switch built on a checkable button. Every change of checked state,
 * from a click or from setChecked, reaches checkStateSet, which runs m_slide from the knob's
 * current position toward 0 or 1. Each animation tick stores its value in m_knob and repaints.
 * paintEvent derives everything from m_knob: the track colour blended between grey and the brand
 * colour, and the knob's place along the track.
 */
#include "ToggleSwitch.h"

#include "ui/Motion.h"
#include "ui/Theme.h"

#include <QPainter>
#include <QVariantAnimation>

namespace tf {

namespace {
constexpr int kTrackWidth = 38;
constexpr int kTrackHeight = 22;
constexpr int kKnobMargin = 3;
constexpr int kFocusMargin = 2; // room for the focus ring
constexpr int kSlideMs = 160;
} // namespace

ToggleSwitch::ToggleSwitch(QWidget *parent)
    : QAbstractButton(parent)
    , m_slide(new QVariantAnimation(this))
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_slide->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_knob = value.toReal();
        update();
    });
}

QSize ToggleSwitch::sizeHint() const
{
    // 38 + 2×2 by 22 + 2×2 gives a 42 by 26 widget.
    return QSize(kTrackWidth + 2 * kFocusMargin, kTrackHeight + 2 * kFocusMargin);
}

bool ToggleSwitch::hitButton(const QPoint &pos) const
{
    // The whole widget, focus margin included, takes clicks.
    return rect().contains(pos);
}

void ToggleSwitch::checkStateSet()
{
    slideKnob();
}

void ToggleSwitch::slideKnob()
{
    const qreal target = isChecked() ? 1.0 : 0.0;
    m_slide->stop();
    const int ms = Motion::duration(kSlideMs);
    // With motion off, or while the switch is hidden, the knob jumps straight to its end.
    if (ms == 0 || !isVisible()) {
        m_knob = target;
        update();
        return;
    }
    // Starting from the current m_knob lets a click in the middle of a slide reverse smoothly from
    // where the knob is.
    m_slide->setStartValue(m_knob);
    m_slide->setEndValue(target);
    m_slide->setDuration(ms);
    m_slide->start();
}

void ToggleSwitch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        p.setOpacity(0.5);

    // The track is centred vertically; the half-pixel offsets and the one-pixel shrink keep its
    // antialiased edge crisp.
    const QRectF track(kFocusMargin + 0.5, (height() - kTrackHeight) / 2.0 + 0.5, kTrackWidth - 1,
                       kTrackHeight - 1);
    const qreal radius = track.height() / 2;
    if (hasFocus()) {
        p.setPen(QPen(theme::accent, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(track.adjusted(-2, -2, 2, 2), radius + 2, radius + 2);
    }

    // The track blends from grey to the brand colour as the knob moves.
    const QColor off(0xcb, 0xd5, 0xe1);
    const QColor on = theme::brand;
    // Linear blend per channel: m_knob 0.5 gives the colour halfway between grey and the brand
    // colour.
    const QColor fill = QColor::fromRgbF(off.redF() + (on.redF() - off.redF()) * m_knob,
                                         off.greenF() + (on.greenF() - off.greenF()) * m_knob,
                                         off.blueF() + (on.blueF() - off.blueF()) * m_knob);
    p.setPen(Qt::NoPen);
    p.setBrush(underMouse() && isEnabled() ? fill.darker(106) : fill);
    p.drawRoundedRect(track, radius, radius);

    const qreal knobSize = track.height() - 2 * kKnobMargin;
    // The track is 37 by 21, so the knob is 21 − 6 = 15 across and travels 37 − 6 − 15 = 16 pixels
    // from off to on.
    const qreal travel = track.width() - 2 * kKnobMargin - knobSize;
    const QRectF knob(track.left() + kKnobMargin + travel * m_knob, track.top() + kKnobMargin, knobSize,
                      knobSize);
    p.setPen(QPen(QColor(15, 23, 42, 30), 1));
    p.setBrush(Qt::white);
    p.drawEllipse(knob);
}

} // namespace tf
