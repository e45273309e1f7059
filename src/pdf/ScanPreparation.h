#pragma once

#include "OcrEngine.h"

#include <QImage>
#include <QTransform>

namespace tf {

// A page's image made ready for the reader, and where its pixels lie on the
// image as given.
struct PreparedScan
{
    QImage gray;             // 8-bit grey: what the reader reads
    QTransform toGiven;      // from gray's pixels to the given image's
    double levelledBy = 0;   // degrees the page was turned clockwise to level it
    bool speckleRemoved = false;
};

// The slant of the lines of print, in degrees clockwise that level them
// (within 10 either way); 0 when the page is level or shows too little
// print to tell.
double skewOf(const QImage &gray);

// Levels and cleans the image as far as it needs it: a clean level page
// comes back as given (its own pixels, no copy).
// gray: an 8-bit grey image, dark print on light paper.
PreparedScan prepareScan(const QImage &gray, int dotsPerInch, const ScanPreparation &steps);

// A word box read on the prepared image, on the image as given: a box of the
// same size about the same point of the print, so it stays level and tight
// around the word wherever the page was turned.
QRectF boxOnGiven(const PreparedScan &prepared, const QRectF &box);

} // namespace tf
