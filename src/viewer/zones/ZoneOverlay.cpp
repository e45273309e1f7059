#include "ZoneOverlay.h"

#include "OverlayPainter.h"
#include "ui/Localizer.h"

#include "viewer/ZoneGeometry.h"

#include "core/AppState.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace tf {

namespace {

QCursor thinCrosshair()
{
    constexpr int kSize = 24;
    constexpr int kCentre = kSize / 2;
    QPixmap pixmap(kSize, kSize);
    if (pixmap.isNull())
        return Qt::CrossCursor;
    pixmap.fill(Qt::transparent);
    {
        QPainter p(&pixmap);
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(kCentre, 2, kCentre, kSize - 2);
        p.drawLine(2, kCentre, kSize - 2, kCentre);
    }
    return QCursor(pixmap, kCentre, kCentre);
}

} // namespace

ZoneOverlay::ZoneOverlay(AppState &state, ZoneEditor &editor, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_editor(editor)
{
    setObjectName(QStringLiteral("draw-layer"));
    setAccessibleName(QStringLiteral("Zone overlay"));
    Localizer::instance().bindAccessibleName(this, "cv_zone_overlay");
    // Transparent: the page raster below shows through. (No
    // WA_NoSystemBackground: with it, grabbing the window paints black here.)
    setAutoFillBackground(false);
    // Hover feedback needs moves without a button held.
    setMouseTracking(true);
    // A click on the page takes the focus, so a zone name being typed in the
    // list is committed before the press acts.
    setFocusPolicy(Qt::ClickFocus);

    m_moveFrameTimer.setSingleShot(true);
    m_moveFrameTimer.setInterval(kMoveFrameMs);
    m_moveFrameTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_moveFrameTimer, &QTimer::timeout, &m_editor, &ZoneEditor::flushMove);
    connect(&m_editor, &ZoneEditor::moveFrameRequested, this, [this] {
        if (!m_moveFrameTimer.isActive())
            m_moveFrameTimer.start();
    });

    connect(&m_state, &AppState::overlayChanged, this, qOverload<>(&QWidget::update));
    connect(&m_editor, &ZoneEditor::cursorChanged, this, &ZoneOverlay::applyCursor);
    applyCursor(m_editor.cursor());
}

void ZoneOverlay::setScrollPositionSource(std::function<QPoint()> scrollPosition)
{
    m_scrollPosition = std::move(scrollPosition);
}

QCursor ZoneOverlay::qtCursor(ZoneEditor::Cursor cursor)
{
    using C = ZoneEditor::Cursor;
    switch (cursor) {
    case C::Arrow:
        return Qt::ArrowCursor;
    case C::OpenHand:
        return Qt::OpenHandCursor;
    case C::ClosedHand:
        return Qt::ClosedHandCursor;
    case C::ThinCrosshair: {
        static const QCursor crosshair = thinCrosshair();
        return crosshair;
    }
    case C::Move:
        return Qt::SizeAllCursor;
    case C::ResizeVertical:
        return Qt::SizeVerCursor;
    case C::ResizeHorizontal:
        return Qt::SizeHorCursor;
    case C::ResizeDiagonalDown:
        return Qt::SizeFDiagCursor;
    case C::ResizeDiagonalUp:
        return Qt::SizeBDiagCursor;
    }
    return Qt::ArrowCursor;
}

void ZoneOverlay::applyCursor(ZoneEditor::Cursor cursor)
{
    setCursor(qtCursor(cursor));
}

void ZoneOverlay::paintEvent(QPaintEvent *)
{
    const QSizeF overlaySize = m_editor.overlaySize();
    if (overlaySize.isEmpty())
        return;
    QPainter painter(this);
    // Overlay pixels normally equal widget pixels; should the owner give the
    // editor another size, the drawing is scaled onto the widget.
    painter.scale(width() / overlaySize.width(), height() / overlaySize.height());
    OverlayPainter(m_state).paint(painter, overlaySize, OverlayFeedback::of(m_editor));
}

void ZoneOverlay::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_editor.setOverlaySize(QSizeF(size()));
    update();
}

PointerPos ZoneOverlay::pointerPos(const QMouseEvent *event) const
{
    const QPointF local = event->position();
    // The window frame does not move when the page area scrolls, which the
    // pan needs; mapping the local position also works for synthesised events.
    return {canvasCoords(local, QSizeF(size()), m_editor.overlaySize()),
            mapTo(window(), local.toPoint())};
}

void ZoneOverlay::mousePressEvent(QMouseEvent *event)
{
    const bool ctrlHeld = event->modifiers().testFlag(Qt::ControlModifier); // Cmd on macOS
    const QPoint scroll = m_scrollPosition ? m_scrollPosition() : QPoint();
    m_editor.press(pointerPos(event), ctrlHeld, scroll);
    event->accept();
}

void ZoneOverlay::mouseMoveEvent(QMouseEvent *event)
{
    m_editor.move(pointerPos(event));
    event->accept();
}

void ZoneOverlay::mouseReleaseEvent(QMouseEvent *event)
{
    m_editor.release(pointerPos(event));
    event->accept();
}

} // namespace tf
