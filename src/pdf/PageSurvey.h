#pragma once

#include <QSize>
#include <QtGlobal>

namespace tf {

// What a page draws, found by interpreting its content without drawing or
// decoding anything: whether it is blank, whether it can be a scan, and the
// largest image it would make a decoder build.
struct PageSurvey
{
    // Below this share of the page's area no image is taken for a scan of
    // the page (a logo, a signature).
    static constexpr double kLeastScanShare = 0.05;

    bool known = false;       // false: this build cannot look inside pages
    bool showsText = false;   // text that shows (not a scan's invisible text layer)
    bool drawsShapes = false; // paths, shadings, stencil masks
    int images = 0;
    double largestImageShare = 0; // of the page's area, covered by one image
    // The image (or mask) with the most pixels, as declared or as its coded
    // data claims, whichever is more.
    QSize largestImage;
    qint64 largestImagePixels = 0;

    // Nothing shows on the page.
    bool blank() const { return known && !showsText && !drawsShapes && images == 0; }
    // Nothing on the page for recognition to read: blank, or no more than
    // small images (a logo is not a scan).
    bool nothingToRecognise() const
    {
        return known && !showsText && !drawsShapes && largestImageShare < kLeastScanShare;
    }
};

} // namespace tf
