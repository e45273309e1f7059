#pragma once

#include "core/TextItems.h"

#include <QByteArray>
#include <QImage>

namespace tf {
class PdfDocument;
}

namespace tf::fixture {

// What a scan went through on its way from paper, as scans arrive from
// offices and phones: each a flag, combined as they come.
enum ScanDamage {
    Clean = 0,
    Speckle = 1,     // isolated dark dots of one to two pixels over the page
    Blur = 2,        // the slight blur of a scanner's optics
    HeavyJpeg = 4,   // stored as a JPEG at a low quality
    Bilevel = 8,     // black and white only, as a fax sends it
};

// The page image as a scan that went through damage; the same pixels on every run.
QImage damagedScan(const QImage &scan, int damage);

// A scan of a page: the page drawn through the adapter at dotsPerInch, turned
// clockwise by turnDegrees (any angle; a quarter turn swaps the page's sides),
// damaged as asked (a combination of ScanDamage flags), and wrapped as the
// only content of a one-page PDF, with no text layer.
QByteArray scannedPagePdf(const PdfDocument &document, int pageNumber, int dotsPerInch, double turnDegrees = 0,
                          int damage = Clean);

// The digital page's words where a scan turned by turnDegrees shows them
// (scanShown: the scan's page at scale 1): each a small run about its word's
// centre, turned about the page's centre as the scan was; their size is not
// to be compared.
PageText textAsScanned(const PdfDocument &digital, int pageNumber, double turnDegrees, const Viewport &scanShown);

} // namespace tf::fixture
