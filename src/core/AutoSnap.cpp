/*
 * Intersects the drawn rectangle with each word box and keeps the boxes covered at least the
 * threshold share of their own area. It returns their common bounding box, slightly padded and
 * held within the page, marked snapped. When snapping is off, no boxes are given or none
 * qualifies, the rectangle comes back unchanged and unsnapped.
 */
#include "AutoSnap.h"

#include <algorithm>

namespace tf {

SnapRect calculateAutoSnap(double x, double y, double w, double h, bool enabled,
                           const QList<WordBox> &wordBoxes,
                           std::optional<double> thresholdPercent)
{
    const SnapRect unchanged{x, y, w, h, false};
    if (!enabled || wordBoxes.isEmpty())
        return unchanged;

    const double threshold = thresholdPercent.value_or(65.0);
    // Starting min at 1 and max at 0 lets the first kept box set all four bounds, for boxes given
    // as page fractions.
    double minX = 1, minY = 1, maxX = 0, maxY = 0;
    bool any = false;
    for (const WordBox &b : wordBoxes) {
        const double ix1 = std::max(x, b.x);
        const double iy1 = std::max(y, b.y);
        const double ix2 = std::min(x + w, b.x + b.w);
        const double iy2 = std::min(y + h, b.y + b.h);
        if (!(ix1 < ix2 && iy1 < iy2))
            continue;
        if ((ix2 - ix1) * (iy2 - iy1) / (b.w * b.h) * 100 < threshold)
            continue;
        any = true;
        minX = std::min(minX, b.x);
        minY = std::min(minY, b.y);
        maxX = std::max(maxX, b.x + b.w);
        maxY = std::max(maxY, b.y + b.h);
    }
    if (!any)
        return unchanged;

    // Example: kept boxes spanning x 0.10 to 0.30 give x 0.098 and w 0.204, about 0.002 of padding
    // on each side (0.001 vertically).
    return {std::max(0.0, minX - 0.002), std::max(0.0, minY - 0.001),
            std::min(1.0, maxX - minX + 0.004), std::min(1.0, maxY - minY + 0.002), true};
}

} // namespace tf
