#pragma once

#include "core/Zone.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <array>
#include <optional>

namespace tf {

// The eight resize handles of a selected zone: corners and edge midpoints.
enum class ZoneHandle { None, TopLeft, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left };

// Handles are hit-tested corners first, so that on a small zone, where the
// squares around the points overlap, a corner wins over an edge.
inline constexpr std::array<ZoneHandle, 8> kHandleHitOrder{
    ZoneHandle::BottomRight, ZoneHandle::BottomLeft, ZoneHandle::TopRight, ZoneHandle::TopLeft,
    ZoneHandle::Top,         ZoneHandle::Bottom,     ZoneHandle::Left,     ZoneHandle::Right};

// Order in which the overlay paints the handle squares.
inline constexpr std::array<ZoneHandle, 8> kHandlePaintOrder{
    ZoneHandle::TopLeft,     ZoneHandle::Top,    ZoneHandle::TopRight,   ZoneHandle::Right,
    ZoneHandle::BottomRight, ZoneHandle::Bottom, ZoneHandle::BottomLeft, ZoneHandle::Left};

// A handle is hit when the pointer is less than this many pixels from its
// point on both axes (a square much larger than the painted one).
inline constexpr double kHandleHitRadius = 8;
// Side of the painted handle square, in pixels.
inline constexpr double kHandlePaintSize = 6;
// A draw drag must exceed this many pixels on both axes to create a zone.
inline constexpr double kMinDrawDragPixels = 5;
// Floor of a zone's width and height while it is resized (page fractions).
inline constexpr double kMinZoneSizeFraction = 0.01;

// The pointer's position over the overlay as overlay pixels, when the overlay
// is displayed at another size than its pixel size (posInWidget is relative
// to the overlay's top-left corner).
QPointF canvasCoords(QPointF posInWidget, QSizeF displayedSize, QSizeF pixelSize);

// A zone's rectangle in overlay pixels.
QRectF zonePixelRect(const Zone &zone, QSizeF overlaySize);

// A rectangle in page fractions from two overlay-pixel corners in any order.
QRectF pageRectFromPixels(QPointF a, QPointF b, QSizeF overlaySize);

// Page fractions to overlay pixels.
QRectF pixelRectFromPage(const QRectF &pageRect, QSizeF overlaySize);

QPointF handlePoint(const QRectF &pixelRect, ZoneHandle handle);

// The first handle in kHandleHitOrder within the hit radius of point.
ZoneHandle handleAt(const QRectF &pixelRect, QPointF point);

// The topmost (last in the list) zone whose pixel rectangle contains the
// point, edges included.
std::optional<double> zoneAtPoint(const ZoneList &zones, QSizeF overlaySize, QPointF point);

// Positive-area overlap on both axes: rectangles that only touch do not overlap.
bool overlapsWithArea(const QRectF &a, const QRectF &b);

// The zone as it is after its handle was dragged by (dxf, dyf) page fractions
// from origin: the grabbed edges follow the pointer, the size keeps a floor of
// kMinZoneSizeFraction, positions are not clamped.
Zone resizedZone(const Zone &origin, ZoneHandle handle, double dxf, double dyf);

} // namespace tf
