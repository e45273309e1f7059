#pragma once

#include <QByteArray>
#include <QList>
#include <QRectF>
#include <QString>

namespace tf::fixture {

// A line of text placed on a page: (x, y) is the start of the baseline in the
// page's own coordinates (y upwards), size the font size in points.
struct PlacedText
{
    double x = 0;
    double y = 0;
    double size = 10;
    QString text; // Latin-1; other characters become '?'
};

struct FixturePage
{
    QRectF mediaBox{0, 0, 612, 792}; // x0, y0, width, height; may start anywhere
    int rotate = 0;                  // /Rotate, a multiple of 90
    QList<PlacedText> texts;
};

struct PdfOptions
{
    // Empty: the text is set in Helvetica without embedding it, so every viewer
    // substitutes a face of its own (what many real statements do). A TrueType
    // font file (one metric-compatible with Helvetica, such as Liberation Sans):
    // that font is embedded instead, cut down to the glyphs the text uses and
    // Flate-compressed, with Helvetica's widths, so every word stays where it
    // would be in Helvetica and the page looks the same everywhere.
    QByteArray embeddedTrueType;
};

// A small, valid PDF with the given pages. Enough for tests and benchmarks; no
// images, content streams not compressed. Returns an empty array when the
// font to embed is not a TrueType font that can be read.
QByteArray buildPdf(const QList<FixturePage> &pages, const PdfOptions &options = {});

// Liberation Sans Regular where Debian's fonts-liberation2 (or the older
// fonts-liberation) installs it; empty when neither is there.
QString helveticaCompatibleFontPath();

// A PDF of the given objects, numbered from 1 with the catalog first, and a
// cross-reference table for them. trailerSize, when above 0, is the /Size the
// trailer claims instead of the true one. For files no honest writer makes.
QByteArray buildRawPdf(const QList<QByteArray> &objects, int trailerSize = 0);

// A stream object: the dictionary entries, then the content.
QByteArray streamObject(const QByteArray &dictionaryEntries, const QByteArray &content);

// One page whose content draws a form that draws the next form fanout times,
// levels deep; the innermost form prints two words. About 1.5 kB, and
// fanout^(levels-1) times the text to read: 8 and 6 keep Poppler busy for
// minutes.
QByteArray formBombPdf(int levels, int fanout);

// One real page under a page tree (and trailer) claiming listedPages pages.
QByteArray overstatedPageTreePdf(int listedPages);

// Width of a text in Helvetica at the size, in points (from the font's metrics).
double helveticaWidth(const QString &text, double size);

// Writes bytes to a file; returns false on failure.
bool writeFile(const QString &path, const QByteArray &bytes);

// The password as an AES-256 file is keyed with: at most its first 127 UTF-8
// bytes, cut at a character boundary.
QString passwordAsKeyed(const QString &password);

// Encrypts a PDF with qpdf (AES-256). Returns the encrypted bytes, or an empty
// array when qpdf is not available or fails.
QByteArray encryptWithQpdf(const QByteArray &pdf, const QString &userPassword,
                           const QString &ownerPassword, const QString &workDir);

} // namespace tf::fixture
