/*
 * Builds the affine map from PDF page space to a scaled viewport turned by a quarter turn, and its
 * inverse. forPage picks the rotation matrix, swaps width and height for 90 and 270, and stores
 * all six coefficients in m_t. toViewport applies them as (a b c d e f), and toPdf solves them
 * back.
 */
#include "Viewport.h"

#include <cmath>

namespace tf {

int normalizedRotation(int degrees)
{
    int r = degrees % 360;
    if (r < 0)
        r += 360;
    // Page rotations come in quarter turns; round anything else to the nearest.
    return ((r + 45) / 90 % 4) * 90;
}

Viewport Viewport::forPage(const QRectF &box, int rotation, double scale)
{
    Viewport v;
    v.m_rotation = normalizedRotation(rotation);
    v.m_scale = scale;
    // The box's corners may come in either order.
    const double x0 = std::min(box.left(), box.right());
    const double x1 = std::max(box.left(), box.right());
    const double y0 = std::min(box.top(), box.bottom());
    const double y1 = std::max(box.top(), box.bottom());
    const double cx = (x0 + x1) / 2;
    const double cy = (y0 + y1) / 2;

    // The default matrix flips y, because PDF y grows upwards and viewport y grows downwards.
    double ra = 1, rb = 0, rc = 0, rd = -1;
    switch (v.m_rotation) {
    case 90: ra = 0; rb = 1; rc = 1; rd = 0; break;
    case 180: ra = -1; rb = 0; rc = 0; rd = 1; break;
    case 270: ra = 0; rb = -1; rc = -1; rd = 0; break;
    default: break;
    }

    double offsetX, offsetY;
    if (ra == 0) {
        offsetX = std::abs(cy - y0) * scale;
        offsetY = std::abs(cx - x0) * scale;
        v.m_width = (y1 - y0) * scale;
        v.m_height = (x1 - x0) * scale;
    } else {
        offsetX = std::abs(cx - x0) * scale;
        offsetY = std::abs(cy - y0) * scale;
        v.m_width = (x1 - x0) * scale;
        v.m_height = (y1 - y0) * scale;
    }
    v.m_t[0] = ra * scale;
    v.m_t[1] = rb * scale;
    v.m_t[2] = rc * scale;
    v.m_t[3] = rd * scale;
    // The translation sends the box's centre (cx, cy) to (offsetX, offsetY), the viewport's
    // centre.
    v.m_t[4] = offsetX - ra * scale * cx - rc * scale * cy;
    v.m_t[5] = offsetY - rb * scale * cx - rd * scale * cy;
    return v;
}

QPointF Viewport::toViewport(double x, double y) const
{
    return {m_t[0] * x + m_t[2] * y + m_t[4], m_t[1] * x + m_t[3] * y + m_t[5]};
}

QPointF Viewport::toPdf(double vx, double vy) const
{
    const double det = m_t[0] * m_t[3] - m_t[1] * m_t[2];
    // A zero scale makes the map singular, so the origin is returned.
    if (det == 0)
        return {0, 0};
    const double dx = vx - m_t[4];
    const double dy = vy - m_t[5];
    return {(m_t[3] * dx - m_t[2] * dy) / det, (m_t[0] * dy - m_t[1] * dx) / det};
}

} // namespace tf
