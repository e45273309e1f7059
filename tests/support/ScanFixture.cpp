/*
 * Builds scanned-looking test inputs from a digital page. scannedPagePdf renders the page through
 * PdfDocument, may turn it on a white canvas, damages it through damagedScan and wraps the pixels
 * as a one-page, image-only PDF. damagedScan applies the flags in a fixed order (speckle, blur,
 * JPEG round trip, bilevel), using a seeded generator and deterministic filters, so every run
 * yields the same pixels. textAsScanned gives where the words should appear in such a turned scan,
 * using the same rotation matrix the image was turned with.
 */
#include "ScanFixture.h"

#include "pdf/PdfEngine.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

namespace tf::fixture {

namespace {

// A fixed linear congruential generator: every run damages alike.
class Dice
{
public:
    int next(int bound)
    {
        // Multiplies and adds with unsigned 64-bit wraparound; the fixed seed makes the sequence,
        // and so the speckle pattern, the same on every run.
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        // Takes the high bits, which vary more than the low ones in a generator of this kind, and
        // reduces them to 0 .. bound-1.
        return int((m_state >> 33) % quint64(bound));
    }

private:
    quint64 m_state = 20261217;
};

// A 3 x 3 box blur of a grey image.
QImage blurred(const QImage &gray)
{
    QImage out(gray.size(), QImage::Format_Grayscale8);
    const int w = gray.width();
    const int h = gray.height();
    for (int y = 0; y < h; ++y) {
        uchar *line = out.scanLine(y);
        for (int x = 0; x < w; ++x) {
            int sum = 0;
            int count = 0;
            for (int ny = std::max(0, y - 1); ny <= std::min(h - 1, y + 1); ++ny) {
                const uchar *source = gray.constScanLine(ny);
                for (int nx = std::max(0, x - 1); nx <= std::min(w - 1, x + 1); ++nx) {
                    sum += source[nx];
                    ++count;
                }
            }
            // Edge pixels average fewer neighbours: a corner divides by 4, an edge by 6 and the
            // interior by 9, with integer truncation.
            line[x] = uchar(sum / count);
        }
    }
    return out;
}

} // namespace

QImage damagedScan(const QImage &scan, int damage)
{
    // Clean returns the input untouched, in its own format, without converting it to grey.
    if (damage == Clean)
        return scan;
    QImage gray = scan.convertToFormat(QImage::Format_Grayscale8);
    if (damage & Speckle) {
        // About one dot in every 40 x 40 pixels: a light speckle that a
        // reader's eye passes over.
        Dice dice;
        // Counted in 64 bits so large pages don't overflow int; a 1700 x 2200 scan gets 3740000 /
        // 1600 = 2337 dots.
        const int dots = int(qint64(gray.width()) * gray.height() / 1600);
        for (int i = 0; i < dots; ++i) {
            // Bounds of width-1 and height-1 keep x and y at least one pixel short of the edge, so
            // a two-pixel dot (size 1 plus 0 or 1) still fits.
            const int x = dice.next(gray.width() - 1);
            const int y = dice.next(gray.height() - 1);
            const int size = 1 + dice.next(2);
            // Grey levels 0 to 89, so every dot is dark.
            const uchar level = uchar(dice.next(90));
            for (int dy = 0; dy < size; ++dy)
                for (int dx = 0; dx < size; ++dx)
                    gray.scanLine(y + dy)[x + dx] = level;
        }
    }
    // Dust on the paper comes first; the scanner's optics blur it with the print.
    if (damage & Blur)
        gray = blurred(gray);
    if (damage & HeavyJpeg) {
        QByteArray coded;
        QBuffer buffer(&coded);
        buffer.open(QIODevice::WriteOnly);
        // Quality 15 of 100. Decoding again puts the block artefacts into the pixels, and the
        // conversion back to grey fixes the format whatever the decoder returns.
        gray.save(&buffer, "JPG", 15);
        gray = QImage::fromData(coded, "JPG").convertToFormat(QImage::Format_Grayscale8);
    }
    if (damage & Bilevel)
        return gray.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither | Qt::MonoOnly);
    return gray;
}

QByteArray scannedPagePdf(const PdfDocument &document, int pageNumber, int dotsPerInch, double turnDegrees,
                          int damage)
{
    // Scale 1 is 72 dpi, so 150 dpi renders at 150 / 72 ≈ 2.08 pixels per point.
    const QImage drawn = document.render(pageNumber, double(dotsPerInch) / 72.0);
    QImage scan = drawn.convertToFormat(QImage::Format_RGB32);
    if (turnDegrees != 0) {
        // trueMatrix shifts the rotation so the turned image starts at the origin; mapRect gives
        // the box that holds it, which is larger than the page for angles that are not multiples
        // of 90.
        const QTransform turn = QImage::trueMatrix(QTransform().rotate(turnDegrees), scan.width(), scan.height());
        const QRect bounds = turn.mapRect(scan.rect());
        QImage turned(bounds.size(), QImage::Format_RGB32);
        // The corners the turned page leaves uncovered stay white, like paper.
        turned.fill(Qt::white);
        QPainter painter(&turned);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setTransform(turn);
        painter.drawImage(0, 0, scan);
        painter.end();
        scan = turned;
    }
    scan = damagedScan(scan, damage);

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // Converts pixels back to points: 1275 pixels at 150 dpi give 612 points, so the PDF page
    // keeps the paper's size.
    const QSizeF points(scan.width() * 72.0 / dotsPerInch, scan.height() * 72.0 / dotsPerInch);
    writer.setPageSize(QPageSize(points, QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    // With the writer's resolution set to the scan's dpi, one device unit is one scan pixel, so
    // the image drawn at its own size fills the zero-margin page exactly.
    writer.setResolution(dotsPerInch);
    QPainter painter(&writer);
    painter.drawImage(QRect(QPoint(0, 0), scan.size()), scan);
    painter.end();
    return bytes;
}

PageText textAsScanned(const PdfDocument &digital, int pageNumber, double turnDegrees, const Viewport &scanShown)
{
    const PageText text = digital.pageText(pageNumber);
    // An unturned scan shows the words where the digital page has them.
    if (turnDegrees == 0)
        return text;
    // Item coordinates are fractions of the page. They are scaled by the scale-1 viewport and
    // turned with the same trueMatrix as the image, built at the viewport's rounded size.
    const Viewport shown = digital.viewport(pageNumber, 1.0);
    const QTransform imageTurn = QImage::trueMatrix(QTransform().rotate(turnDegrees), qRound(shown.width()),
                                                    qRound(shown.height()));
    PageText moved;
    moved.viewport = scanShown;
    for (const TextItem &item : textItemsOf(text)) {
        const QPointF centre = imageTurn.map(QPointF((item.x + item.w / 2) * shown.width(),
                                                     (item.y + item.h / 2) * shown.height()));
        TextRun run;
        run.str = item.str;
        run.width = 1;
        run.height = 1;
        // A 1 x 1 run whose origin is half a unit left of and below the centre (viewport y points
        // down) puts the run's box around the word's centre in the scan.
        const QPointF origin = scanShown.toPdf(centre.x() - 0.5, centre.y() + 0.5);
        run.transform = {1, 0, 0, 1, origin.x(), origin.y()};
        moved.runs.append(run);
    }
    return moved;
}

} // namespace tf::fixture
