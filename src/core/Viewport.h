#pragma once

#include <QPointF>
#include <QRectF>

namespace tf {

// Maps a page's own coordinate space (y upwards, origin wherever the page box
// puts it) onto the page as shown: origin top-left, y downwards, rotation
// applied, one unit per PDF unit times the scale.
class Viewport
{
public:
    Viewport() = default;

    // box: the page box in PDF space (x0, y0) - (x1, y1); rotation: 0, 90,
    // 180 or 270 degrees clockwise (other values are brought into that set).
    static Viewport forPage(const QRectF &box, int rotation, double scale = 1.0);

    double width() const { return m_width; }
    double height() const { return m_height; }
    int rotation() const { return m_rotation; }
    double scale() const { return m_scale; }

    QPointF toViewport(double x, double y) const;
    QPointF toPdf(double vx, double vy) const;

private:
    double m_width = 0;
    double m_height = 0;
    int m_rotation = 0;
    double m_scale = 1;
    double m_t[6] = {1, 0, 0, 1, 0, 0};
};

int normalizedRotation(int degrees);

} // namespace tf
