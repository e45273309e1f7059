/*
 * Maps the zone editor's cursor kinds to Qt pointer shapes. Every kind except the thin crosshair
 * is a standard Qt shape; the crosshair is painted into a fresh bitmap on each request.
 */
#include "viewer/canvas/CanvasCursors.h"

#include <QPainter>
#include <QPixmap>

namespace tf {

QCursor thinCrosshairCursor()
{
    // If the pixmap cannot be allocated, the system crosshair stands in.
    QPixmap pixmap(24, 24);
    if (pixmap.isNull())
        return QCursor(Qt::CrossCursor);
    // A new QPixmap has undefined contents, so it is cleared to transparent before the lines are
    // drawn.
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawLine(QPoint(2, 12), QPoint(22, 12));
        painter.drawLine(QPoint(12, 2), QPoint(12, 22));
    }
    // The painter's scope has closed before this point, so drawing is finished; the hot spot (12,
    // 12) is where the two lines cross.
    return QCursor(pixmap, 12, 12);
}

QCursor cursorFor(ZoneEditor::Cursor cursor)
{
    using C = ZoneEditor::Cursor;
    switch (cursor) {
    case C::Arrow: return QCursor(Qt::ArrowCursor);
    case C::OpenHand: return QCursor(Qt::OpenHandCursor);
    case C::ClosedHand: return QCursor(Qt::ClosedHandCursor);
    case C::ThinCrosshair: return thinCrosshairCursor();
    case C::Move: return QCursor(Qt::SizeAllCursor);
    case C::ResizeVertical: return QCursor(Qt::SizeVerCursor);
    case C::ResizeHorizontal: return QCursor(Qt::SizeHorCursor);
    case C::ResizeDiagonalDown: return QCursor(Qt::SizeFDiagCursor);
    case C::ResizeDiagonalUp: return QCursor(Qt::SizeBDiagCursor);
    }
    // Reached only for a value outside the listed enumerators.
    return QCursor(Qt::ArrowCursor);
}

} // namespace tf
