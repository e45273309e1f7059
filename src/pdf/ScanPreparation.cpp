#include "ScanPreparation.h"

#include "RecognitionLimits.h"

#include <leptonica/allheaders.h>

#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>

namespace tf {

namespace {

// Below this the lines' slant is within what the reader and the rows
// around a word take in their stride (a pixel over a third of a column).
constexpr double kLeastSkew = 0.1;
constexpr double kMostSkew = 10.0;
// Leptonica's own bar for a slant it found: below it the page shows too
// few lines to tell.
constexpr float kSkewConfidence = 3.0f;
// Print is darker than this on a light page, when the page shows no better level.
constexpr int kInkLevel = 128;
// A page is speckled when it has an isolated dot in every so many pixels
// (a square of half an inch at 300 dpi). A clean page has next to none; a
// coarse scan drawn larger, a few dozen (full stops, broken serifs); a
// speckled one, thousands.
constexpr qint64 kSpeckleArea = 25000;

struct PixDeleter
{
    void operator()(PIX *pix) const { pixDestroy(&pix); }
};
using Pix = std::unique_ptr<PIX, PixDeleter>;

// Leptonica writes its complaints to standard error, where the command-line
// extractor's own output goes; the steps below check every result instead.
void quietLeptonica()
{
    static const bool quiet = [] {
        setMsgSeverity(L_SEVERITY_NONE);
        return true;
    }();
    Q_UNUSED(quiet);
}

Pix toPix(const QImage &gray)
{
    Pix pix(pixCreate(gray.width(), gray.height(), 8));
    if (!pix)
        return {};
    l_uint32 *data = pixGetData(pix.get());
    const int wordsPerLine = pixGetWpl(pix.get());
    for (int y = 0; y < gray.height(); ++y)
        std::memcpy(data + qsizetype(y) * wordsPerLine, gray.constScanLine(y), size_t(gray.width()));
    // Leptonica keeps the bytes of a word most significant first.
    pixEndianByteSwap(pix.get());
    return pix;
}

QImage toImage(PIX *pix)
{
    if (!pix || pixGetDepth(pix) != 8)
        return {};
    Pix copy(pixCopy(nullptr, pix));
    if (!copy)
        return {};
    pixEndianByteSwap(copy.get());
    QImage image(pixGetWidth(pix), pixGetHeight(pix), QImage::Format_Grayscale8);
    if (image.isNull())
        return {};
    const l_uint32 *data = pixGetData(copy.get());
    const int wordsPerLine = pixGetWpl(copy.get());
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(image.scanLine(y), data + qsizetype(y) * wordsPerLine, size_t(image.width()));
    return image;
}

// The level that parts print from paper best (Otsu's): the one that makes
// the two shades each as even as can be. A blurred scan's print is paler
// than a sharp one's, and so is the speckle on it.
int inkLevelOf(const QImage &gray)
{
    std::array<qint64, 256> histogram{};
    // Every other row tells the shades as well as all of them.
    for (int y = 0; y < gray.height(); y += 2) {
        const uchar *line = gray.constScanLine(y);
        for (int x = 0; x < gray.width(); ++x)
            ++histogram[line[x]];
    }
    qint64 total = 0;
    double sum = 0;
    for (int level = 0; level < 256; ++level) {
        total += histogram[level];
        sum += double(level) * double(histogram[level]);
    }
    qint64 below = 0;
    double sumBelow = 0;
    double best = -1;
    int bestLevel = kInkLevel;
    for (int level = 0; level < 255; ++level) {
        below += histogram[level];
        sumBelow += double(level) * double(histogram[level]);
        const qint64 above = total - below;
        if (below == 0 || above == 0)
            continue;
        const double meanBelow = sumBelow / double(below);
        const double meanAbove = (sum - sumBelow) / double(above);
        const double between = double(below) * double(above) * (meanAbove - meanBelow) * (meanAbove - meanBelow);
        if (between > best) {
            best = between;
            bestLevel = level + 1;
        }
    }
    return bestLevel;
}

double skewOfPrint(PIX *print)
{
    l_float32 angle = 0;
    l_float32 confidence = 0;
    // Leptonica's own search (a sweep on the page reduced fourfold, then a
    // finer search at twofold), over the whole range a scan may slant.
    // The sweep reaches two degrees past the range: a slant at its edge is found.
    if (pixFindSkewSweepAndSearch(print, &angle, &confidence, 4, 2, l_float32(kMostSkew + 2), 1.0f, 0.01f) != 0)
        return 0;
    if (confidence < kSkewConfidence || !std::isfinite(angle) || std::abs(angle) < kLeastSkew
        || std::abs(angle) > kMostSkew + 0.5)
        return 0;
    return angle;
}

// Removes speckle, when the page has enough isolated dots of print to be
// speckled: every dot no larger than a dot (a third of a point) with no
// other print within a fiftieth of an inch, and every speck (a sixth of a
// point) anywhere. A full stop or a decimal point, larger than a speck,
// stands beside its letters and is kept. Returns whether any were removed.
bool removeSpeckle(PIX *gray, PIX *print, int dotsPerInch)
{
    const int dot = std::max(1, (dotsPerInch + 50) / 100);
    const int speck = std::max(1, dotsPerInch / 150);
    const int reach = std::max(2, dotsPerInch / 50);
    const Pix large(pixSelectBySize(print, dot, dot, 8, L_SELECT_IF_EITHER, L_SELECT_IF_GT, nullptr));
    const Pix dots(large ? pixSubtract(nullptr, print, large.get()) : nullptr);
    const Pix nearPrint(large ? pixDilateBrick(nullptr, large.get(), 2 * reach + 1, 2 * reach + 1) : nullptr);
    const Pix isolated(dots && nearPrint ? pixSubtract(nullptr, dots.get(), nearPrint.get()) : nullptr);
    l_int32 count = 0;
    if (!isolated || pixCountConnComp(isolated.get(), 8, &count) != 0)
        return false;
    const qint64 area = qint64(pixGetWidth(print)) * pixGetHeight(print);
    if (qint64(count) * kSpeckleArea < area)
        return false;
    // The isolated dots' pale fringe goes with them; specks beside print
    // go alone, so the print keeps every pixel.
    const Pix fringe(pixDilateBrick(nullptr, isolated.get(), 3, 3));
    const Pix specks(pixSelectBySize(print, speck, speck, 8, L_SELECT_IF_BOTH, L_SELECT_IF_LTE, nullptr));
    return fringe && specks && pixSetMasked(gray, fringe.get(), 255) == 0 && pixSetMasked(gray, specks.get(), 255) == 0;
}

} // namespace

double skewOf(const QImage &gray)
{
    quietLeptonica();
    if (gray.isNull() || gray.format() != QImage::Format_Grayscale8)
        return 0;
    const Pix pix = toPix(gray);
    const Pix print(pix ? pixThresholdToBinary(pix.get(), inkLevelOf(gray)) : nullptr);
    return print ? skewOfPrint(print.get()) : 0;
}

PreparedScan prepareScan(const QImage &gray, int dotsPerInch, const ScanPreparation &steps)
{
    quietLeptonica();
    PreparedScan prepared;
    prepared.gray = gray;
    if (gray.isNull() || gray.format() != QImage::Format_Grayscale8 || (!steps.level && !steps.clean))
        return prepared;
    Pix pix = toPix(gray);
    const int inkLevel = inkLevelOf(gray);
    Pix print(pix ? pixThresholdToBinary(pix.get(), inkLevel) : nullptr);
    if (!print)
        return prepared;
    bool changed = false;
    if (steps.clean && removeSpeckle(pix.get(), print.get(), dotsPerInch)) {
        prepared.speckleRemoved = true;
        changed = true;
        print.reset(pixThresholdToBinary(pix.get(), inkLevel));
        if (!print)
            return prepared;
    }

    const double skew = steps.level ? skewOfPrint(print.get()) : 0;
    if (skew != 0) {
        // A border wide enough that the turned page keeps its corners, when
        // the larger image stays within what recognition takes.
        const double radians = skew * std::numbers::pi / 180.0;
        const double c = std::abs(std::cos(radians));
        const double s = std::abs(std::sin(radians));
        int borderX = int(std::ceil((gray.width() * c + gray.height() * s - gray.width()) / 2));
        int borderY = int(std::ceil((gray.width() * s + gray.height() * c - gray.height()) / 2));
        borderX = std::max(borderX, 0);
        borderY = std::max(borderY, 0);
        if (!recognition::fits(QSize(gray.width() + 2 * borderX, gray.height() + 2 * borderY)))
            borderX = borderY = 0;
        const Pix bordered(pixAddBorderGeneral(pix.get(), borderX, borderX, borderY, borderY, 255));
        Pix turned(bordered ? pixRotate(bordered.get(), l_float32(radians), L_ROTATE_AREA_MAP, L_BRING_IN_WHITE, 0, 0)
                            : nullptr);
        QImage level = toImage(turned.get());
        if (!level.isNull()) {
            // Leptonica turns about the image's centre, clockwise for a positive angle.
            const double cx = pixGetWidth(bordered.get()) / 2;
            const double cy = pixGetHeight(bordered.get()) / 2;
            QTransform turn;
            turn.translate(cx, cy).rotate(skew).translate(-cx, -cy);
            const QTransform toLevel = QTransform::fromTranslate(borderX, borderY) * turn;
            prepared.gray = level;
            prepared.toGiven = toLevel.inverted();
            prepared.levelledBy = skew;
            pix = std::move(turned);
            changed = false;
        }
    }
    if (changed)
        prepared.gray = toImage(pix.get());
    if (prepared.gray.isNull()) {
        prepared.gray = gray;
        prepared.speckleRemoved = false;
    }
    return prepared;
}

QRectF boxOnGiven(const PreparedScan &prepared, const QRectF &box)
{
    if (prepared.toGiven.isIdentity())
        return box;
    QRectF moved = box;
    moved.moveCenter(prepared.toGiven.map(box.center()));
    return moved;
}

} // namespace tf
