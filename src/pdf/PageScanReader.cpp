#include "PageScanReader.h"

#include <QTransform>

// Poppler's core headers come with the core text reader's build, which
// defines its version.
#ifdef TALLYFOLD_POPPLER_VERSION

#include "CorePdfDocument.h"
#include "RecognitionLimits.h"

#include <GfxState.h>
#include <GlobalParams.h>
#include <goo/GooString.h>
#include <OutputDev.h>
#include <PDFDoc.h>
#include <Stream.h>

#include <cmath>
#include <optional>

namespace tf {

namespace {

// How far, in page units (1/72 inch), the image's edges may lie from the
// page's: less than a pixel at the reading resolution.
constexpr double kEdgeSlack = 0.2;
// How far the image's pixels may be from square (a share of their width).
constexpr double kSquareSlack = 0.01;
// Text drawn in this mode shows nothing (the text layer a scanner's own
// recognition lays over its image).
constexpr int kInvisibleText = 3;

// Takes the page apart while Poppler interprets it: keeps the first image if
// nothing else is drawn, notes anything else.
class ScanFinder final : public OutputDev
{
public:
    ScanFinder(double minDotsPerInch, double maxDotsPerInch, const std::atomic_bool *cancel)
        : m_minDotsPerInch(minDotsPerInch)
        , m_maxDotsPerInch(maxDotsPerInch)
        , m_cancel(cancel)
    {
    }

    bool upsideDown() override { return true; }
    bool useDrawChar() override { return true; }
    bool interpretType3Chars() override { return false; }
    bool needNonText() override { return true; }

    void startPage(int, GfxState *state, XRef *) override
    {
        m_pageWidth = state ? state->getPageWidth() : 0;
        m_pageHeight = state ? state->getPageHeight() : 0;
    }

    void stroke(GfxState *) override { m_other = true; }
    void fill(GfxState *) override { m_other = true; }
    void eoFill(GfxState *) override { m_other = true; }
    void setSoftMask(GfxState *, const double *, bool, Function *, GfxColor *) override { m_other = true; }

    void drawChar(GfxState *state, double, double, double, double, double, double, CharCode, int, const Unicode *,
                  int) override
    {
        if (state->getRender() != kInvisibleText)
            m_other = true;
    }

    void drawImageMask(GfxState *state, Object *ref, Stream *str, int width, int height, bool invert, bool interpolate,
                       bool inlineImg) override
    {
        m_other = true;
        OutputDev::drawImageMask(state, ref, str, width, height, invert, interpolate, inlineImg);
    }

    void drawMaskedImage(GfxState *state, Object *ref, Stream *str, int width, int height,
                         GfxImageColorMap *colorMap, bool interpolate, Stream *maskStr, int maskWidth, int maskHeight,
                         bool maskInvert, bool maskInterpolate) override
    {
        m_other = true;
        OutputDev::drawMaskedImage(state, ref, str, width, height, colorMap, interpolate, maskStr, maskWidth,
                                   maskHeight, maskInvert, maskInterpolate);
    }

    void drawSoftMaskedImage(GfxState *state, Object *ref, Stream *str, int width, int height,
                             GfxImageColorMap *colorMap, bool interpolate, Stream *maskStr, int maskWidth,
                             int maskHeight, GfxImageColorMap *maskColorMap, bool maskInterpolate) override
    {
        m_other = true;
        OutputDev::drawSoftMaskedImage(state, ref, str, width, height, colorMap, interpolate, maskStr, maskWidth,
                                       maskHeight, maskColorMap, maskInterpolate);
    }

    void drawImage(GfxState *state, Object *ref, Stream *str, int width, int height, GfxImageColorMap *colorMap,
                   bool interpolate, const int *maskColors, bool inlineImg) override
    {
        const bool plain = !m_other && m_image.isNull() && !maskColors && !inlineImg && width > 0 && height > 0
            && colorMap && colorMap->isOk() && state->getFillOpacity() >= 1.0 && state->getBlendMode() == gfxBlendNormal;
        const std::optional<int> turn = plain ? turnOntoPage(*state, width, height) : std::nullopt;
        if (!turn) {
            m_other = true;
            OutputDev::drawImage(state, ref, str, width, height, colorMap, interpolate, maskColors, inlineImg);
            return;
        }
        QImage image = decode(str, width, height, *colorMap);
        if (image.isNull()) {
            m_other = true;
            return;
        }
        m_image = *turn == 0 ? std::move(image) : image.transformed(QTransform().rotate(*turn));
    }

    // Stops the page's interpretation once it is known to be no scan.
    static bool stopped(void *data)
    {
        const auto *finder = static_cast<const ScanFinder *>(data);
        return finder->m_other || (finder->m_cancel && finder->m_cancel->load());
    }

    // The scan, or null when the page was more than one.
    QImage scan() const
    {
        if (m_other || (m_cancel && m_cancel->load()))
            return {};
        return m_image;
    }

private:
    // The clockwise turn that shows the image as it lies on the page (0, 90,
    // 180, 270), when it covers the whole page at square pixels; none when
    // it does not, or lies at a slant or mirrored.
    std::optional<int> turnOntoPage(const GfxState &state, int width, int height) const
    {
        if (m_pageWidth <= 0 || m_pageHeight <= 0)
            return std::nullopt;
        // An image fills the unit square, its first row at the top (v = 1):
        // a pixel's (x, y) lands on the page (device space, y down) at this.
        const double *m = state.getCTM();
        const QTransform placed(m[0] / width, m[1] / width, -m[2] / height, -m[3] / height, m[2] + m[4], m[3] + m[5]);
        const auto sign = [](double v, double size) { return std::abs(v) * size < kEdgeSlack ? 0 : (v > 0 ? 1 : -1); };
        const int xx = sign(placed.m11(), width);
        const int xy = sign(placed.m12(), width);
        const int yx = sign(placed.m21(), height);
        const int yy = sign(placed.m22(), height);
        int turn = -1;
        if (xx > 0 && yy > 0 && xy == 0 && yx == 0)
            turn = 0;
        else if (xy > 0 && yx < 0 && xx == 0 && yy == 0)
            turn = 90;
        else if (xx < 0 && yy < 0 && xy == 0 && yx == 0)
            turn = 180;
        else if (xy < 0 && yx > 0 && xx == 0 && yy == 0)
            turn = 270;
        if (turn < 0)
            return std::nullopt;
        const QRectF covered = placed.mapRect(QRectF(0, 0, width, height));
        const QRectF page(0, 0, m_pageWidth, m_pageHeight);
        if (std::abs(covered.left()) > kEdgeSlack || std::abs(covered.top()) > kEdgeSlack
            || std::abs(covered.right() - page.right()) > kEdgeSlack
            || std::abs(covered.bottom() - page.bottom()) > kEdgeSlack)
            return std::nullopt;
        // Nothing of it may be clipped away.
        double clipLeft = 0, clipTop = 0, clipRight = 0, clipBottom = 0;
        state.getClipBBox(&clipLeft, &clipTop, &clipRight, &clipBottom);
        if (clipLeft > kEdgeSlack || clipTop > kEdgeSlack || clipRight < page.right() - kEdgeSlack
            || clipBottom < page.bottom() - kEdgeSlack)
            return std::nullopt;
        const bool across = turn == 90 || turn == 270;
        const double shownWidth = across ? height : width;
        const double shownHeight = across ? width : height;
        const double perUnitAcross = shownWidth / page.width();
        const double perUnitDown = shownHeight / page.height();
        if (std::abs(perUnitAcross - perUnitDown) > kSquareSlack * perUnitAcross)
            return std::nullopt;
        const double perInch = perUnitAcross * 72.0;
        if (perInch < m_minDotsPerInch || perInch > m_maxDotsPerInch)
            return std::nullopt;
        return turn;
    }

    // The image's pixels: shades of grey for a grey image (most scans of
    // documents), colour otherwise.
    QImage decode(Stream *str, int width, int height, GfxImageColorMap &colorMap) const
    {
        // The survey of the page refuses larger images before this is asked.
        if (qint64(width) * height > recognition::kMaxImagePixels)
            return {};
        const GfxColorSpaceMode mode = colorMap.getColorSpace()->getMode();
        const bool gray = colorMap.getNumPixelComps() == 1 && (mode == csDeviceGray || mode == csCalGray);
        QImage image(width, height, gray ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
        if (image.isNull())
            return {};
        ImageStream pixels(str, width, colorMap.getNumPixelComps(), colorMap.getBits());
        pixels.reset();
        const bool byLine = colorMap.useRGBLine();
        const int components = colorMap.getNumPixelComps();
        for (int y = 0; y < height; ++y) {
            if (y % 256 == 0 && m_cancel && m_cancel->load())
                return {};
            unsigned char *line = pixels.getLine();
            if (!line) {
                pixels.close();
                return {};
            }
            if (gray) {
                colorMap.getGrayLine(line, image.scanLine(y), width);
                continue;
            }
            auto *out = reinterpret_cast<unsigned int *>(image.scanLine(y));
            if (byLine) {
                colorMap.getRGBLine(line, out, width);
            } else {
                for (int x = 0; x < width; ++x) {
                    GfxRGB rgb;
                    colorMap.getRGB(line + x * components, &rgb);
                    out[x] = (unsigned(colToByte(rgb.r)) << 16) | (unsigned(colToByte(rgb.g)) << 8)
                        | unsigned(colToByte(rgb.b));
                }
            }
            for (int x = 0; x < width; ++x)
                out[x] |= 0xff000000u;
        }
        pixels.close();
        return image;
    }

    double m_minDotsPerInch = 0;
    double m_maxDotsPerInch = 0;
    const std::atomic_bool *m_cancel = nullptr;
    double m_pageWidth = 0;
    double m_pageHeight = 0;
    bool m_other = false;
    QImage m_image;
};

} // namespace

struct PageScanReader::Impl : CorePdfDocument
{
};

PageScanReader::PageScanReader(std::unique_ptr<Impl> impl)
    : d(std::move(impl))
{
}

PageScanReader::~PageScanReader() = default;

std::unique_ptr<PageScanReader> PageScanReader::open(const QByteArray &bytes, const QByteArray &password)
{
    auto impl = std::make_unique<Impl>();
    if (!CorePdfDocument::openInto(*impl, bytes, password))
        return {};
    return std::unique_ptr<PageScanReader>(new PageScanReader(std::move(impl)));
}

QImage PageScanReader::scan(int pageNumber, double minDotsPerInch, double maxDotsPerInch,
                            const std::atomic_bool *cancel) const
{
    if (pageNumber < 1 || pageNumber > d->doc->getNumPages() || !d->doc->getPage(pageNumber))
        return {};
    ScanFinder finder(minDotsPerInch, maxDotsPerInch, cancel);
    // The page as shown: its own turn applied, cut to its crop box, with
    // its annotations, as it is drawn for reading.
    d->doc->displayPage(&finder, pageNumber, 72, 72, 0, false, true, false, ScanFinder::stopped, &finder);
    return finder.scan();
}

PageSurvey PageScanReader::survey(int pageNumber, const std::atomic_bool *cancel) const
{
    return surveyCorePage(*d->doc, pageNumber, cancel);
}

} // namespace tf

#else

namespace tf {

struct PageScanReader::Impl
{
};

PageScanReader::PageScanReader(std::unique_ptr<Impl> impl)
    : d(std::move(impl))
{
}

PageScanReader::~PageScanReader() = default;

std::unique_ptr<PageScanReader> PageScanReader::open(const QByteArray &, const QByteArray &)
{
    return {};
}

QImage PageScanReader::scan(int, double, double, const std::atomic_bool *) const
{
    return {};
}

PageSurvey PageScanReader::survey(int, const std::atomic_bool *) const
{
    return {};
}

} // namespace tf

#endif
