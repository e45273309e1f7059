/*
 * Converts zone rectangles between page fractions (0 to 1 of the page) and overlay pixels, and
 * answers the overlay's pointer questions: which handle or zone lies under a point, whether two
 * rectangles overlap, and what a handle drag makes of a zone. Fractions are the stored form, and
 * pixels exist only for a given overlay size, so every conversion takes that size. The four
 * touches helpers decide which edges a handle lies on; handlePoint and resizedZone share them, so
 * the point where a handle is painted and the edges its drag moves agree.
 */
#include "ZoneGeometry.h"

#include <algorithm>
#include <cmath>

namespace tf {

namespace {

// A corner handle lies on one horizontal and one vertical edge, an edge handle on one edge only,
// and None on no edge.
bool touchesLeft(ZoneHandle h)
{
    return h == ZoneHandle::TopLeft || h == ZoneHandle::Left || h == ZoneHandle::BottomLeft;
}

bool touchesRight(ZoneHandle h)
{
    return h == ZoneHandle::TopRight || h == ZoneHandle::Right || h == ZoneHandle::BottomRight;
}

bool touchesTop(ZoneHandle h)
{
    return h == ZoneHandle::TopLeft || h == ZoneHandle::Top || h == ZoneHandle::TopRight;
}

bool touchesBottom(ZoneHandle h)
{
    return h == ZoneHandle::BottomLeft || h == ZoneHandle::Bottom || h == ZoneHandle::BottomRight;
}

// An empty axis would give infinite fractions; treat it as no offset instead.
double fraction(double pixels, double extent)
{
    return extent > 0 ? pixels / extent : 0.0;
}

} // namespace

QPointF canvasCoords(QPointF posInWidget, QSizeF displayedSize, QSizeF pixelSize)
{
    // A zero displayed side gives a scale of 1, which leaves that coordinate as it is. Example: an
    // overlay 1000 pixels wide shown 500 wide gives sx = 2, so widget x 100 becomes overlay x 200.
    const double sx = displayedSize.width() > 0 ? pixelSize.width() / displayedSize.width() : 1.0;
    const double sy = displayedSize.height() > 0 ? pixelSize.height() / displayedSize.height() : 1.0;
    return {posInWidget.x() * sx, posInWidget.y() * sy};
}

QRectF zonePixelRect(const Zone &zone, QSizeF overlaySize)
{
    return pixelRectFromPage(QRectF(zone.xPct, zone.yPct, zone.wPct, zone.hPct), overlaySize);
}

QRectF pageRectFromPixels(QPointF a, QPointF b, QSizeF overlaySize)
{
    const double w = overlaySize.width();
    const double h = overlaySize.height();
    // The smaller coordinates give the top-left corner and the absolute differences give the size,
    // so a drag up and to the left yields the same rectangle as one down and to the right.
    // Example: corners (300, 200) and (100, 50) on a 400 x 500 overlay give (0.25, 0.1, 0.5, 0.3).
    return {fraction(std::min(a.x(), b.x()), w), fraction(std::min(a.y(), b.y()), h),
            fraction(std::abs(b.x() - a.x()), w), fraction(std::abs(b.y() - a.y()), h)};
}

QRectF pixelRectFromPage(const QRectF &pageRect, QSizeF overlaySize)
{
    const double w = overlaySize.width();
    const double h = overlaySize.height();
    // No clamping: fractions outside 0 to 1 map to pixels outside the overlay.
    return {pageRect.x() * w, pageRect.y() * h, pageRect.width() * w, pageRect.height() * h};
}

QPointF handlePoint(const QRectF &r, ZoneHandle handle)
{
    const double midX = r.x() + r.width() / 2;
    const double midY = r.y() + r.height() / 2;
    // A handle on the left or right edge takes that edge's x, and Top or Bottom take the middle; y
    // is chosen the same way. Example: on (10, 20, 100, 40), Right lies at (110, 40).
    const double x = touchesLeft(handle) ? r.x() : touchesRight(handle) ? r.x() + r.width() : midX;
    const double y = touchesTop(handle) ? r.y() : touchesBottom(handle) ? r.y() + r.height() : midY;
    return {x, y};
}

ZoneHandle handleAt(const QRectF &pixelRect, QPointF point)
{
    // Strict comparisons on both axes make the hit area an open square 16 pixels wide around each
    // handle point, and the first match in the hit order is returned.
    for (ZoneHandle h : kHandleHitOrder) {
        const QPointF p = handlePoint(pixelRect, h);
        if (std::abs(point.x() - p.x()) < kHandleHitRadius
            && std::abs(point.y() - p.y()) < kHandleHitRadius)
            return h;
    }
    return ZoneHandle::None;
}

std::optional<double> zoneAtPoint(const ZoneList &zones, QSizeF overlaySize, QPointF point)
{
    // The list is walked from its end, so where zones overlap the one painted last, which lies on
    // top, is returned.
    for (auto it = zones.crbegin(); it != zones.crend(); ++it) {
        const QRectF r = zonePixelRect(*it, overlaySize);
        // Explicit comparisons: edges count as inside.
        if (point.x() >= r.x() && point.x() <= r.x() + r.width() && point.y() >= r.y()
            && point.y() <= r.y() + r.height())
            return it->id;
    }
    return std::nullopt;
}

bool overlapsWithArea(const QRectF &a, const QRectF &b)
{
    // Strict comparisons: when a's right edge equals b's left edge the result is false.
    return a.x() < b.x() + b.width() && a.x() + a.width() > b.x() && a.y() < b.y() + b.height()
        && a.y() + a.height() > b.y();
}

Zone resizedZone(const Zone &origin, ZoneHandle handle, double dxf, double dyf)
{
    Zone z = origin;
    // The horizontal and vertical changes are independent, so an edge handle such as Top leaves x
    // and width untouched.
    if (touchesRight(handle))
        z.wPct = origin.wPct + dxf;
    if (touchesLeft(handle)) {
        // The left edge moves by dxf and the width changes by the opposite amount, so the right
        // edge stays put. Example: x 0.2, w 0.3, dxf 0.1 give x 0.3, w 0.2.
        z.xPct = origin.xPct + dxf;
        z.wPct = origin.wPct - dxf;
    }
    if (touchesBottom(handle))
        z.hPct = origin.hPct + dyf;
    if (touchesTop(handle)) {
        z.yPct = origin.yPct + dyf;
        z.hPct = origin.hPct - dyf;
    }
    // The floors raise only the sizes and leave x and y as computed. Example: x 0.2, w 0.3, dxf
    // 0.4 give x 0.6, w 0.01.
    z.wPct = std::max(z.wPct, kMinZoneSizeFraction);
    z.hPct = std::max(z.hPct, kMinZoneSizeFraction);
    return z;
}

} // namespace tf
