// Page images at the recognition boundary: a page showing one image whose
// header (size within the caps, bits, colours, coding, filter parameters,
// placement) and data are random, read as a scan would be. Whatever the page
// holds, recognition is never given an image past its caps, and the reader
// of coded headers takes any bytes.

#include "PdfFixture.h"
#include "pdf/ImageHeaders.h"
#include "pdf/OcrDocument.h"
#include "pdf/PdfEngine.h"
#include "pdf/RecognitionLimits.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>

using namespace tf;
using fixture::buildRawPdf;
using fixture::streamObject;

namespace {

// Stands where the recogniser stands; stops the run on an image it would refuse.
class BoundaryEngine final : public OcrEngine
{
public:
    OcrResult read(const QImage &image, int dotsPerInch, const std::atomic_bool *, const std::function<void(int)> &) const override
    {
        if (image.isNull() || !recognition::fits(image.size()) || dotsPerInch <= 0)
            std::abort();
        return {};
    }
    QString languages() const override { return QStringLiteral("eng"); }
};

QByteArray pick(FuzzedDataProvider &input, std::initializer_list<const char *> choices)
{
    const size_t at = input.ConsumeIntegralInRange<size_t>(0, choices.size() - 1);
    return QByteArray(*(choices.begin() + at));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    // Within the caps, and small enough that a run takes well under a second.
    const int width = input.ConsumeIntegralInRange(1, 2048);
    const int height = input.ConsumeIntegralInRange(1, 2048);
    const double pageWidth = input.ConsumeFloatingPointInRange(10.0, 300.0);
    const double pageHeight = input.ConsumeFloatingPointInRange(10.0, 300.0);
    QByteArray entries = "/Width " + QByteArray::number(width) + " /Height " + QByteArray::number(height);
    if (input.ConsumeIntegralInRange(0, 7) == 0) {
        entries += " /ImageMask true";
    } else {
        entries += " /BitsPerComponent " + pick(input, {"1", "2", "4", "8", "16"});
        entries += " /ColorSpace " + pick(input, {"/DeviceGray", "/DeviceRGB", "/DeviceCMYK",
                                                  "[/Indexed /DeviceRGB 1 <000000ffffff>]", "/CalGray"});
    }
    const QByteArray filter = pick(input, {"", "/FlateDecode", "/DCTDecode", "/JBIG2Decode", "/JPXDecode",
                                           "/CCITTFaxDecode", "/RunLengthDecode", "/LZWDecode"});
    if (!filter.isEmpty())
        entries += " /Filter " + filter;
    if (input.ConsumeBool()) {
        entries += " /DecodeParms << /Columns " + QByteArray::number(input.ConsumeIntegralInRange(-8, 1 << 21))
            + " /Predictor " + QByteArray::number(input.ConsumeIntegralInRange(1, 15)) + " /K "
            + QByteArray::number(input.ConsumeIntegralInRange(-1, 1)) + " /Rows "
            + QByteArray::number(input.ConsumeIntegralInRange(0, 4096)) + " >>";
    }
    const bool wholePage = input.ConsumeBool();
    const QByteArray placement = wholePage
        ? QByteArray::number(pageWidth, 'f', 2) + " 0 0 " + QByteArray::number(pageHeight, 'f', 2) + " 0 0"
        : QByteArray::number(input.ConsumeFloatingPointInRange(-50.0, 300.0), 'f', 2) + " 0 0 "
            + QByteArray::number(input.ConsumeFloatingPointInRange(-50.0, 300.0), 'f', 2) + ' '
            + QByteArray::number(input.ConsumeFloatingPointInRange(-100.0, 300.0), 'f', 2) + ' '
            + QByteArray::number(input.ConsumeFloatingPointInRange(-100.0, 300.0), 'f', 2);
    const bool deflate = filter == "/FlateDecode" && input.ConsumeBool();
    const std::string rest = input.ConsumeRemainingBytesAsString();
    const QByteArray raw(rest.data(), qsizetype(rest.size()));
    const QByteArray imageData = deflate ? qCompress(raw).mid(4) : raw;

    // The header readers take any bytes.
    for (const ImageCoding coding : {ImageCoding::Jbig2, ImageCoding::Jpeg, ImageCoding::Jpeg2000}) {
        if (claimedImagePixels(coding, raw) < 0)
            std::abort();
    }

    const QByteArray pdf = buildRawPdf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + QByteArray::number(pageWidth, 'f', 2) + ' '
            + QByteArray::number(pageHeight, 'f', 2) + "] /Resources << /XObject << /Im0 5 0 R >> >> /Contents 4 0 R >>",
        streamObject({}, "q " + placement + " cm /Im0 Do Q"),
        streamObject("/Type /XObject /Subtype /Image " + entries, imageData),
    });
    static const std::unique_ptr<PdfEngine> engine = createPopplerEngine();
    const OpenResult opened = engine->open(pdf, std::nullopt);
    if (!opened.document)
        return 0;
    const auto reader = OcrDocument::wrap(opened.document, OcrMode::Always,
                                          [] { return std::make_unique<BoundaryEngine>(); });
    PageReadBudget budget;
    budget.timeLimit = std::chrono::seconds(5);
    try {
        const PageText text = reader->pageTextWithin(1, budget);
        if (!text.runs.isEmpty())
            std::abort(); // the page holds no text, and the engine reads none
    } catch (const DocumentError &) {
        // Skipped or undrawable: named to the user, nothing given to recognition.
    }
    return 0;
}
