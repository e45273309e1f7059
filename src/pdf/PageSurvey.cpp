#include "CorePdfDocument.h"
#include "ImageHeaders.h"
#include "RecognitionLimits.h"

#include <GfxState.h>
#include <JBIG2Stream.h>
#include <OutputDev.h>
#include <Stream.h>

#include <QRectF>
#include <QTransform>

#include <algorithm>
#include <limits>
#include <vector>

namespace tf {

namespace {

// Text drawn in this mode, or in it and a clip, shows nothing (the text layer
// a scanner's own recognition lays over its image).
constexpr int kInvisibleText = 3;
// A row of an image or a filter's predictor wider than this is no image a
// page needs; its decoder's line buffers alone would take gigabytes.
constexpr qint64 kMaxColumns = qint64(1) << 20;

// Hands out the bytes of the streams one after the other (a JBIG2 image's
// global segments, then its own), each reset before and closed after.
class StreamBytes
{
public:
    explicit StreamBytes(std::vector<Stream *> streams)
        : m_streams(std::move(streams))
    {
    }
    ~StreamBytes()
    {
        if (m_open)
            m_streams[m_index]->close();
    }

    qint64 read(char *to, qint64 max)
    {
        while (m_index < m_streams.size()) {
            Stream *stream = m_streams[m_index];
            if (!m_open) {
                stream->reset();
                m_open = true;
            }
            const int got = stream->doGetChars(int(std::min<qint64>(max, std::numeric_limits<int>::max())),
                                               reinterpret_cast<unsigned char *>(to));
            if (got > 0)
                return got;
            stream->close();
            m_open = false;
            ++m_index;
        }
        return 0;
    }

private:
    std::vector<Stream *> m_streams;
    size_t m_index = 0;
    bool m_open = false;
};

// The pixels the image's coded data claims, for the codings decoded whole.
qint64 codedClaim(Stream *str)
{
    Stream *coded = str ? str->getNextStream() : nullptr;
    if (!coded)
        return 0;
    ImageCoding coding;
    std::vector<Stream *> streams;
    switch (str->getKind()) {
    case strJBIG2: {
        coding = ImageCoding::Jbig2;
        Object *globals = static_cast<JBIG2Stream *>(str)->getGlobalsStream();
        if (globals && globals->isStream())
            streams.push_back(globals->getStream());
        break;
    }
    case strDCT:
        coding = ImageCoding::Jpeg;
        break;
    case strJPX:
        coding = ImageCoding::Jpeg2000;
        break;
    default:
        return 0;
    }
    streams.push_back(coded);
    StreamBytes bytes(std::move(streams));
    return claimedImagePixels(coding, [&bytes](char *to, qint64 max) { return bytes.read(to, max); });
}

// The widest row a filter of the image is told to expect (DecodeParms'
// Columns), 0 when none is.
qint64 declaredColumns(Stream *str)
{
    Dict *dict = str ? str->getDict() : nullptr;
    if (!dict)
        return 0;
    qint64 widest = 0;
    const auto columnsOf = [&widest](const Object &parms) {
        if (!parms.isDict())
            return;
        const Object columns = parms.getDict()->lookup("Columns");
        if (columns.isInt())
            widest = std::max<qint64>(widest, columns.getInt());
        else if (columns.isNum())
            widest = std::max<qint64>(widest, qint64(std::min(columns.getNum(), 1e18)));
    };
    Object parms = dict->lookup("DecodeParms");
    if (parms.isNull())
        parms = dict->lookup("DP");
    if (parms.isArray()) {
        for (int i = 0; i < parms.arrayGetLength(); ++i)
            columnsOf(parms.arrayGet(i));
    } else {
        columnsOf(parms);
    }
    return widest;
}

class PageSurveyor final : public OutputDev
{
public:
    explicit PageSurveyor(const std::atomic_bool *cancel)
        : m_cancel(cancel)
    {
    }

    bool upsideDown() override { return true; }
    bool useDrawChar() override { return true; }
    bool interpretType3Chars() override { return false; }
    bool needNonText() override { return true; }

    void startPage(int, GfxState *state, XRef *) override
    {
        m_page = state ? QRectF(0, 0, state->getPageWidth(), state->getPageHeight()) : QRectF();
        m_survey.known = true;
    }

    void stroke(GfxState *) override { m_survey.drawsShapes = true; }
    void fill(GfxState *) override { m_survey.drawsShapes = true; }
    void eoFill(GfxState *) override { m_survey.drawsShapes = true; }

    void drawChar(GfxState *state, double, double, double, double, double, double, CharCode, int, const Unicode *,
                  int) override
    {
        if ((state->getRender() & kInvisibleText) != kInvisibleText)
            m_survey.showsText = true;
    }

    void drawImageMask(GfxState *state, Object *ref, Stream *str, int width, int height, bool invert, bool interpolate,
                       bool inlineImg) override
    {
        // A stencil paints the fill colour through it, like a shape.
        m_survey.drawsShapes = true;
        if (note(state, str, width, height, inlineImg))
            OutputDev::drawImageMask(state, ref, str, width, height, invert, interpolate, inlineImg);
    }

    void drawImage(GfxState *state, Object *ref, Stream *str, int width, int height, GfxImageColorMap *colorMap,
                   bool interpolate, const int *maskColors, bool inlineImg) override
    {
        if (note(state, str, width, height, inlineImg))
            OutputDev::drawImage(state, ref, str, width, height, colorMap, interpolate, maskColors, inlineImg);
    }

    void drawMaskedImage(GfxState *state, Object *, Stream *str, int width, int height, GfxImageColorMap *, bool,
                         Stream *maskStr, int maskWidth, int maskHeight, bool, bool) override
    {
        note(state, str, width, height, false);
        note(state, maskStr, maskWidth, maskHeight, false);
    }

    void drawSoftMaskedImage(GfxState *state, Object *, Stream *str, int width, int height, GfxImageColorMap *, bool,
                             Stream *maskStr, int maskWidth, int maskHeight, GfxImageColorMap *, bool) override
    {
        note(state, str, width, height, false);
        note(state, maskStr, maskWidth, maskHeight, false);
    }

    static bool stopped(void *data)
    {
        const auto *surveyor = static_cast<const PageSurveyor *>(data);
        return surveyor->m_cancel && surveyor->m_cancel->load();
    }

    PageSurvey survey() const
    {
        if (m_cancel && m_cancel->load())
            return {};
        return m_survey;
    }

private:
    // Notes an image; true when its data, for an image inside the content
    // stream, may be passed over by reading it.
    bool note(GfxState *state, Stream *str, int width, int height, bool inlineImg)
    {
        ++m_survey.images;
        qint64 pixels = qint64(std::max(width, 0)) * std::max(height, 0);
        const qint64 columns = declaredColumns(str);
        pixels = columns > kMaxColumns ? std::numeric_limits<qint64>::max()
                                       : std::max(pixels, columns * std::max(height, 1));
        // The coded data of an image in the content stream cannot be read
        // ahead; such images are small by the format's own rules.
        if (!inlineImg)
            pixels = std::max(pixels, codedClaim(str));
        if (pixels > m_survey.largestImagePixels) {
            m_survey.largestImagePixels = pixels;
            m_survey.largestImage = QSize(width, height);
        }
        // An image fills the unit square; where that lands on the page.
        const double *m = state->getCTM();
        const QRectF placed = QTransform(m[0], m[1], m[2], m[3], m[4], m[5]).mapRect(QRectF(0, 0, 1, 1));
        const QRectF shown = placed.intersected(m_page);
        const double pageArea = m_page.width() * m_page.height();
        if (pageArea > 0)
            m_survey.largestImageShare
                = std::max(m_survey.largestImageShare, shown.width() * shown.height() / pageArea);
        return pixels <= recognition::kMaxImagePixels;
    }

    const std::atomic_bool *m_cancel = nullptr;
    QRectF m_page;
    PageSurvey m_survey;
};

} // namespace

PageSurvey surveyCorePage(PDFDoc &doc, int pageNumber, const std::atomic_bool *cancel)
{
    if (pageNumber < 1 || pageNumber > doc.getNumPages() || !doc.getPage(pageNumber))
        return {};
    PageSurveyor surveyor(cancel);
    doc.displayPage(&surveyor, pageNumber, 72, 72, 0, false, true, false, PageSurveyor::stopped, &surveyor);
    return surveyor.survey();
}

} // namespace tf
