#pragma once

#include "TextItems.h"

#include <optional>

namespace tf {

struct SnapRect
{
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;
    bool snapped = false;
};

// Fits a drawn rectangle (page fractions) to the word boxes it mostly covers.
// thresholdPercent: the share of a word box's area that must lie inside;
// no value means 65. No bounds are applied to it.
SnapRect calculateAutoSnap(double x, double y, double w, double h, bool enabled,
                           const QList<WordBox> &wordBoxes,
                           std::optional<double> thresholdPercent);

} // namespace tf
