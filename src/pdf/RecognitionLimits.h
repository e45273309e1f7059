#pragma once

#include <QSize>
#include <QSizeF>
#include <QString>

#include <algorithm>
#include <cmath>

// What text recognition is given at most. A hostile page can declare an
// image of billions of pixels in a few hundred bytes, or be hundreds of
// inches wide; drawn or decoded as it asks, it would take gigabytes, and the
// recogniser refuses images past 16-bit coordinates. Header-only: the
// recognition module checks the images it is given against the same figures.
namespace tf::recognition {

// The most pixels an image read by recognition has: an A3 page at 300 dpi
// (3508 x 4961). Larger pages are drawn at a lower resolution.
inline constexpr qint64 kMaxPixels = qint64(3508) * 4961;
// The recogniser keeps coordinates in 16 bits.
inline constexpr int kMaxSide = 32767;
// The most pixels one image on a page may declare, or its coded data claim,
// for the page to be drawn for recognition at all: an A3 page at 600 dpi
// (7016 x 9921). Decoders build such an image whole before it is scaled
// down, so a page with a larger one is skipped, named, without decoding it.
inline constexpr qint64 kMaxImagePixels = qint64(7016) * 9921;

// The resolution a page of the size (in points) is drawn at for recognition:
// dotsPerInch, or lower so that the drawing keeps within kMaxPixels and
// kMaxSide.
inline double readingDotsPerInch(const QSizeF &points, double dotsPerInch)
{
    const double inchesWide = points.width() / 72.0;
    const double inchesHigh = points.height() / 72.0;
    if (!(inchesWide > 0) || !(inchesHigh > 0))
        return dotsPerInch;
    double reading = std::min({dotsPerInch, std::sqrt(double(kMaxPixels) / (inchesWide * inchesHigh)),
                               (kMaxSide - 1) / std::max(inchesWide, inchesHigh)});
    // A drawing's sides are whole pixels, rounded up.
    while (reading > 1
           && std::ceil(inchesWide * reading) * std::ceil(inchesHigh * reading) > double(kMaxPixels))
        reading *= 0.999;
    return reading;
}

inline bool fits(const QSize &size)
{
    return size.width() > 0 && size.height() > 0 && size.width() <= kMaxSide && size.height() <= kMaxSide
        && qint64(size.width()) * size.height() <= kMaxPixels;
}

// Why an image of this size is not given to recognition.
inline QString tooLarge(const QSize &size)
{
    return QStringLiteral("an image of %1 x %2 pixels is larger than text recognition reads "
                          "(%3 pixels, %4 on a side)")
        .arg(size.width())
        .arg(size.height())
        .arg(kMaxPixels)
        .arg(kMaxSide);
}

} // namespace tf::recognition
