/*
 * Animates a widget's start-up by painting over it. start renders the widget's own background and
 * a picture of each visible part, then a clock running to the total time drives repaints in which
 * each part fades in from its offset and start scale, group after group. finish, reached when the
 * clock ends or the content is resized, drops the pictures, hides the overlay and deletes it.
 */
#include "StartupReveal.h"

#include <QEvent>
#include <QLayout>
#include <QPainter>
#include <QVariantAnimation>

namespace tf {

StartupReveal::StartupReveal(QWidget *content)
    : QWidget(content)
    , m_content(content)
    , m_clock(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("startup-reveal"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    m_clock->setStartValue(0);
    connect(m_clock, &QVariantAnimation::valueChanged, this, [this](const QVariant &ms) {
        m_elapsed = ms.toInt();
        update();
    });
    connect(m_clock, &QVariantAnimation::finished, this, &StartupReveal::finish);
    hide();
}

QEasingCurve StartupReveal::easing()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // The curve ends at (1, 1); its high early control points put most of the movement at the
    // start of each part's time.
    curve.addCubicBezierSegment(QPointF(0.2, 0.8), QPointF(0.2, 1), QPointF(1, 1));
    return curve;
}

void StartupReveal::addGroup(const Group &group)
{
    m_groups.append(group);
}

int StartupReveal::totalMs() const
{
    int total = 0;
    // A group lasts its duration plus one stagger per listed part after the first, so three parts
    // at 400 ms with a 100 ms stagger take 600 ms.
    for (const Group &group : m_groups)
        total += group.durationMs + group.staggerMs * int(qMax<qsizetype>(0, group.parts.size() - 1));
    return total;
}

bool StartupReveal::isRunning() const
{
    return m_clock->state() == QAbstractAnimation::Running;
}

void StartupReveal::start()
{
    // Pictures of the parts as laid out now; hidden parts are left out.
    m_content->ensurePolished();
    if (auto *layout = m_content->layout())
        layout->activate();
    m_base = QPixmap(m_content->size() * m_content->devicePixelRatioF());
    m_base.setDevicePixelRatio(m_content->devicePixelRatioF());
    m_base.fill(m_content->palette().window().color());
    // Without DrawChildren only the content's own background is drawn, so each part stays absent
    // until its picture is painted.
    m_content->render(&m_base, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    int startMs = 0;
    for (const Group &group : std::as_const(m_groups)) {
        int partStart = startMs;
        for (const Part &part : group.parts) {
            QWidget *widget = part.widget;
            // Parts skipped here take no stagger slot, though totalMs and the group's end still
            // count them.
            if (!widget || !widget->isVisibleTo(m_content) || widget->size().isEmpty())
                continue;
            Shot shot;
            const qreal ratio = widget->devicePixelRatioF();
            shot.picture = QPixmap(widget->size() * ratio);
            shot.picture.setDevicePixelRatio(ratio);
            shot.picture.fill(Qt::transparent);
            widget->render(&shot.picture, QPoint(), QRegion(),
                           part.withChildren ? QWidget::RenderFlags(QWidget::DrawChildren)
                                             : QWidget::RenderFlags());
            shot.place = QRect(widget->mapTo(m_content, QPoint(0, 0)), widget->size());
            shot.from = part.from;
            shot.fromScale = part.fromScale;
            shot.startMs = partStart;
            shot.durationMs = group.durationMs;
            m_shots.append(shot);
            partStart += group.staggerMs;
        }
        startMs += group.durationMs + group.staggerMs * int(qMax<qsizetype>(0, group.parts.size() - 1));
    }
    setGeometry(m_content->rect());
    show();
    raise();
    m_content->installEventFilter(this);
    // At least 1 ms, so a reveal with no groups still ends through the clock's finished signal.
    m_clock->setEndValue(qMax(1, totalMs()));
    m_clock->setDuration(qMax(1, totalMs()));
    m_clock->start();
}

void StartupReveal::finish()
{
    // stop does not emit finished, so a finish started by a resize does not run a second time from
    // the clock.
    m_clock->stop();
    m_content->removeEventFilter(this);
    m_shots.clear();
    hide();
    emit finished();
    deleteLater();
}

bool StartupReveal::eventFilter(QObject *watched, QEvent *event)
{
    // The pictures would no longer fit: show the window as it is.
    if (watched == m_content && event->type() == QEvent::Resize)
        finish();
    return QWidget::eventFilter(watched, event);
}

void StartupReveal::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(0, 0, m_base);
    const QEasingCurve curve = easing();
    for (const Shot &shot : std::as_const(m_shots)) {
        if (m_elapsed <= shot.startMs)
            continue;
        // The part's own progress, capped at 1: 150 ms after a 500 ms part starts it is 0.3.
        const qreal linear = qMin(1.0, qreal(m_elapsed - shot.startMs) / qMax(1, shot.durationMs));
        const qreal t = curve.valueForProgress(linear);
        painter.save();
        painter.setOpacity(qBound(0.0, t, 1.0));
        const QPointF offset = QPointF(shot.from) * (1 - t);
        // As t nears 1 the offset shrinks to nothing and the scale reaches 1; scaling about the
        // part's centre makes it grow in place, e.g. fromScale 0.9 at t 0.5 gives 0.95.
        const qreal scale = shot.fromScale + (1 - shot.fromScale) * t;
        const QPointF centre = QRectF(shot.place).center();
        painter.translate(centre + offset);
        painter.scale(scale, scale);
        painter.translate(-centre);
        painter.drawPixmap(shot.place.topLeft(), shot.picture);
        painter.restore();
    }
}

} // namespace tf
