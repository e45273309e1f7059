#pragma once

#include <QByteArray>

namespace tf {
class PdfDocument;
}

namespace tf::fixture {

// A scan of a page: the page drawn through the adapter at dotsPerInch, turned
// clockwise by turnDegrees (any angle; a quarter turn swaps the page's sides),
// and wrapped as the only content of a one-page PDF, with no text layer.
QByteArray scannedPagePdf(const PdfDocument &document, int pageNumber, int dotsPerInch, double turnDegrees = 0);

} // namespace tf::fixture
