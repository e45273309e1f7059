// What text recognition is given on hostile pages: images that declare, or
// whose coded data claims, billions of pixels; pages hundreds of inches
// wide; pages with nothing to read; reads that pass their time limit.

#include "HostileImages.h"
#include "PdfFixture.h"
#include "pdf/ImageHeaders.h"
#include "pdf/OcrDocument.h"
#include "pdf/OcrEngine.h"
#include "pdf/PdfEngine.h"
#include "pdf/RecognitionLimits.h"

#include <QtEndian>
#include <QtTest>

#include <thread>

using namespace tf;
using namespace tf::fixture;

namespace {

// Opens the bytes with the Poppler engine and no password. Callers check the returned document
// with QVERIFY before use, since an open can yield none.
std::shared_ptr<PdfDocument> openBytes(const QByteArray &bytes)
{
    const OpenResult opened = createPopplerEngine()->open(bytes, std::nullopt);
    return opened.document;
}

// An engine that reads nothing and notes what it was given; with stall, it
// keeps reading until it is stopped, as the recogniser does on a page of noise.
struct EngineLog
{
    // Number of engines the factory has built. A blank page must leave this at zero, showing no
    // engine was started for it.
    std::atomic_int made{0};
    // Number of read calls across all engines sharing this log. Skipped and blank pages must leave
    // it at zero.
    std::atomic_int reads{0};
    // Size of the largest image by pixel area passed to any read. hostilePages checks it against
    // recognition::fits.
    QSize largest;
};

// Returns an empty OcrResult, so any words a test sees come from elsewhere. Only the inputs it
// notes and how it ends matter.
class NotingEngine final : public OcrEngine
{
public:
    NotingEngine(std::shared_ptr<EngineLog> log, bool stall)
        : m_log(std::move(log))
        , m_stall(stall)
    {
    }
    OcrResult read(const QImage &image, int, const std::atomic_bool *cancel,
                   const std::function<void(int)> &) const override
    {
        ++m_log->reads;
        // Areas are compared in qint64 because a side of 100000 pixels squared is 10^10, far past
        // int.
        if (qint64(image.width()) * image.height() > qint64(m_log->largest.width()) * m_log->largest.height())
            m_log->largest = image.size();
        OcrResult result;
        // Stalling depends on the caller passing a cancel flag and later setting it; the flag is
        // polled every 5 ms.
        while (m_stall && !(cancel && cancel->load()))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // A read that did not stall reports cancelled only if the flag was already set on entry.
        result.cancelled = cancel && cancel->load();
        return result;
    }
    QString languages() const override { return QStringLiteral("eng"); }

private:
    std::shared_ptr<EngineLog> m_log;
    bool m_stall = false;
};

// Each call of the returned factory counts itself in made and builds a fresh engine sharing the
// same log, so counts add up across engines.
OcrDocument::EngineFactory notingFactory(const std::shared_ptr<EngineLog> &log, bool stall = false)
{
    return [log, stall] {
        ++log->made;
        return std::make_unique<NotingEngine>(log, stall);
    };
}

// Big-endian, as JBIG2 and JPEG 2000 store their fields: 22 becomes the bytes 00 00 00 16.
QByteArray be32(quint32 value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    return QByteArray(bytes, 4);
}

QByteArray be16(quint16 value)
{
    char bytes[2];
    qToBigEndian(value, bytes);
    return QByteArray(bytes, 2);
}

// A JBIG2 segment header of the type with the given data.
QByteArray jbig2Segment(quint32 number, int type, const QByteArray &data, bool unknownLength = false)
{
    // Segment number, type byte, two single bytes 0 and 1, a 4-byte data length (or 0xffffffff
    // when unknownLength is set), then the data itself.
    return be32(number) + char(type) + char(0) + char(1) + be32(unknownLength ? 0xffffffffu : quint32(data.size()))
        + data;
}

// Width, height, x and y as big-endian words, then one zero byte: 17 bytes in all.
QByteArray regionInformation(quint32 width, quint32 height, quint32 x, quint32 y)
{
    return be32(width) + be32(height) + be32(x) + be32(y) + char(0);
}

} // namespace

class TestOcrLimits : public QObject
{
    Q_OBJECT
private slots:
    void codedDataClaims_data();
    void codedDataClaims();
    void largePagesAreReadAtALowerResolution_data();
    void largePagesAreReadAtALowerResolution();
    void hostilePages_data();
    void hostilePages();
    void timeLimitCoversDrawingAndReading();
    void recogniserRefusesWhatItCannotTake();
    void everyLanguageMustBeInstalled();
};

// Each row pairs coded bytes with the pixel count claimedImagePixels must report. Truncated or
// unrecognised data must give zero rather than a guess.
void TestOcrLimits::codedDataClaims_data()
{
    QTest::addColumn<int>("coding");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<qint64>("pixels");

    const int jbig2 = int(ImageCoding::Jbig2);
    const int jpeg = int(ImageCoding::Jpeg);
    const int jpx = int(ImageCoding::Jpeg2000);
    // 100000 x 100000 gives the expected 10000000000 pixels.
    QTest::newRow("jbig2 page") << jbig2 << jbig2PageInformation(100000, 100000) << qint64(10000000000);
    // The region claims 50000 x 40000 = 2000000000 pixels, and that claim counts even though its
    // page is only 100 x 100.
    QTest::newRow("jbig2 region larger than its page")
        << jbig2 << (jbig2PageInformation(100, 100) + jbig2Segment(1, 38, regionInformation(50000, 40000, 0, 0)))
        << qint64(2000000000);
    // A striped page of unknown height grows with its end-of-stripe rows.
    QByteArray striped = jbig2PageInformation(2000, 0xffffffffu);
    striped[striped.size() - 2] = char(0x80);
    striped[striped.size() - 1] = char(0x10);
    // The expected count is width 2000 times 1000000 rows, one more than the row value 999999
    // carried in this segment.
    striped += jbig2Segment(1, 50, be32(999999));
    QTest::newRow("jbig2 striped page") << jbig2 << striped << qint64(2000) * 1000000;
    // The expected count is 255 x 255 times 1000001, one more than the 1000000 carried in the
    // data.
    QTest::newRow("jbig2 pattern dictionary")
        << jbig2 << jbig2Segment(0, 16, QByteArray(1, 0) + char(255) + char(255) + be32(1000000))
        << qint64(1000001) * 255 * 255;
    // Only 12 bytes of the page information remain, so no size can be read and the claim is zero.
    QTest::newRow("jbig2 cut short") << jbig2 << jbig2PageInformation(100000, 100000).left(12) << qint64(0);
    QTest::newRow("jbig2 of noise") << jbig2 << QByteArray(64, char(0xee)) << qint64(0);

    // The length 16 counts its own two bytes plus the 14 filler bytes. The parser must skip by
    // that length to reach the frame marker.
    const QByteArray app0 = "\xff\xe0" + be16(16) + QByteArray(14, 'x');
    // In a JPEG frame header the precision byte comes before height and width, so the claim is
    // 65000 x 64000.
    QTest::newRow("jpeg frame") << jpeg << ("\xff\xd8" + app0 + "\xff\xc2" + be16(17) + char(8) + be16(65000) + be16(64000) + char(3))
                                << qint64(65000) * 64000;
    QTest::newRow("jpeg without a frame") << jpeg << QByteArray("\xff\xd8\xff\xd9", 4) << qint64(0);
    QTest::newRow("not jpeg") << jpeg << QByteArray("GIF89a") << qint64(0);

    // SIZ gives Xsiz 70000, Ysiz 60000 and offsets 10000 and 0, so the image is (70000 - 10000) x
    // (60000 - 0) = 60000 x 60000.
    const QByteArray siz = "\xff\x4f\xff\x51" + be16(41) + be16(0) + be32(70000) + be32(60000) + be32(10000) + be32(0);
    QTest::newRow("jpeg 2000 codestream") << jpx << siz << qint64(60000) * 60000;
    // The ihdr box says 50000 x 40000, yet the expected count follows the embedded codestream's
    // 60000 x 60000.
    const QByteArray header = be32(22) + "ihdr" + be32(50000) + be32(40000) + QByteArray(6, 0);
    const QByteArray jp2 = be32(12) + "jP  " + QByteArray("\r\n\x87\n", 4) + be32(8 + header.size()) + "jp2h" + header
        + be32(8 + siz.size()) + "jp2c" + siz;
    QTest::newRow("jp2 file") << jpx << jp2 << qint64(60000) * 60000;
    // A box length of 3 is shorter than its own 8-byte header, so the claim is zero.
    QTest::newRow("jp2 box of impossible length") << jpx << (be32(3) + "jp2h") << qint64(0);
}

void TestOcrLimits::codedDataClaims()
{
    QFETCH(int, coding);
    QFETCH(QByteArray, data);
    QFETCH(qint64, pixels);
    QCOMPARE(claimedImagePixels(ImageCoding(coding), data), pixels);
}

// A positive dpi must be met exactly; zero only demands a reading below 300.
void TestOcrLimits::largePagesAreReadAtALowerResolution_data()
{
    QTest::addColumn<QSizeF>("points");
    QTest::addColumn<double>("dotsPerInch");
    QTest::newRow("letter") << QSizeF(612, 792) << 300.0;
    QTest::newRow("A3") << QSizeF(841.89, 1190.55) << 300.0;
    QTest::newRow("5000 points square") << QSizeF(5000, 5000) << 0.0;
    QTest::newRow("the largest PDF page") << QSizeF(14400, 14400) << 0.0;
    QTest::newRow("a long strip") << QSizeF(14400, 10) << 0.0;
}

void TestOcrLimits::largePagesAreReadAtALowerResolution()
{
    QFETCH(QSizeF, points);
    QFETCH(double, dotsPerInch);
    const double reading = recognition::readingDotsPerInch(points, 300);
    if (dotsPerInch > 0)
        QCOMPARE(reading, dotsPerInch);
    else
        QVERIFY(reading < 300);
    // Pixels are points / 72 x dpi, rounded up. Letter at 300 dpi gives 612 / 72 x 300 = 2550 by
    // 3300.
    const QSize drawn(qCeil(points.width() / 72 * reading), qCeil(points.height() / 72 * reading));
    QVERIFY2(recognition::fits(drawn), qPrintable(QStringLiteral("%1 x %2").arg(drawn.width()).arg(drawn.height())));
}

void TestOcrLimits::hostilePages_data()
{
    QTest::addColumn<QByteArray>("pdf");
    QTest::addColumn<QString>("skipped"); // what the page's PageOverBudget says; empty: not skipped
    QTest::addColumn<bool>("blank");
    QTest::addColumn<bool>("read"); // given to the engine

    const QByteArray gray8 = "/BitsPerComponent 8 /ColorSpace /DeviceGray";
    // The declared size alone exceeds the limit, so the page is refused before anything is drawn
    // or read.
    QTest::newRow("scan declared 60000 x 60000")
        << rawPagesPdf({scanPage(QSizeF(14400, 14400), 60000, 60000)})
        << QStringLiteral("Page 1 holds an image of 60000 x 60000 pixels") << false << false;
    // The dictionary declares 100 x 100, but the coded data claims 100000 x 100000. The message
    // reports both figures.
    QTest::newRow("jbig2 page claiming 100000 x 100000")
        << rawPagesPdf({scanPage(QSizeF(612, 792), 100, 100, "/BitsPerComponent 1 /ColorSpace /DeviceGray /Filter /JBIG2Decode",
                                 jbig2PageInformation(100000, 100000))})
        << QStringLiteral("Page 1 holds an image of 100 x 100 pixels (10000000000 pixels") << false << false;
    QTest::newRow("filter rows a million wide")
        << rawPagesPdf({scanPage(QSizeF(612, 792), 10, 10,
                                 gray8 + " /Filter /FlateDecode /DecodeParms << /Predictor 12 /Columns 2000000 >>", {})})
        << QStringLiteral("Page 1 holds an image of 10 x 10 pixels") << false << false;

    // A huge page with one line is still read, at a resolution whose drawing must pass fits.
    RawPage large;
    large.size = QSizeF(5000, 5000);
    large.content = "0 0 m 4000 4000 l S";
    QTest::newRow("5000 x 5000 points, one line") << rawPagesPdf({large}) << QString() << false << true;

    // An image 100000 pixels wide with no data is drawn and read, not refused.
    RawPage wide;
    wide.content = placeImage(0, QRectF(0, 0, 612, 792));
    wide.images.append({"/Width 100000 /Height 1 " + gray8, {}});
    QTest::newRow("empty image 100000 wide") << rawPagesPdf({wide}) << QString() << false << true;

    // Blank rows expect no read and no engine made. Small pictures and text drawn in invisible
    // render mode 3 count as blank.
    QTest::newRow("blank page") << rawPagesPdf({RawPage{}}) << QString() << true << false;
    RawPage logo;
    logo.content = placeImage(0, QRectF(40, 740, 60, 30));
    logo.images.append({"/Width 40 /Height 20 " + gray8, QByteArray(800, char(0x80))});
    QTest::newRow("a logo only") << rawPagesPdf({logo}) << QString() << true << false;
    RawPage invisible;
    invisible.content = "BT 3 Tr /F1 12 Tf 72 700 Td ( ) Tj ET";
    QTest::newRow("invisible blank text only") << rawPagesPdf({invisible}) << QString() << true << false;
    RawPage drawn;
    drawn.content = "72 72 m 500 700 l S";
    QTest::newRow("drawn, no text") << rawPagesPdf({drawn}) << QString() << false << true;
    QTest::newRow("a scan a third of the page")
        << rawPagesPdf({RawPage{QSizeF(612, 792), placeImage(0, QRectF(0, 400, 612, 300)),
                                {{"/Width 600 /Height 300 " + gray8, QByteArray(180000, char(0xff))}}}})
        << QString() << false << true;
}

void TestOcrLimits::hostilePages()
{
    QFETCH(QByteArray, pdf);
    QFETCH(QString, skipped);
    QFETCH(bool, blank);
    QFETCH(bool, read);
    const auto document = openBytes(pdf);
    QVERIFY(document);
    const auto log = std::make_shared<EngineLog>();
    const auto reader = OcrDocument::wrap(document, OcrMode::PagesWithoutText, notingFactory(log));
    // A skipped page must throw PageOverBudget with the expected message start. No engine may have
    // read it, and the page stays unread.
    if (!skipped.isEmpty()) {
        try {
            reader->pageText(1);
            QFAIL("the page was not skipped");
        } catch (const PageOverBudget &e) {
            QVERIFY2(QString::fromUtf8(e.what()).startsWith(skipped), e.what());
        }
        QCOMPARE(log->reads.load(), 0);
        QVERIFY(!reader->wasRead(1));
        return;
    }
    const PageText text = reader->pageText(1);
    QCOMPARE(text.blank, blank);
    QCOMPARE(log->reads.load(), read ? 1 : 0);
    if (blank) {
        // No engine is built for a blank page, which still counts as read so it is not looked at
        // again.
        QCOMPARE(log->made.load(), 0); // no engine is even started for it
        QVERIFY(hasNoText(text));
        QVERIFY(reader->wasRead(1)); // looked at once, not again
    }
    if (read)
        QVERIFY2(recognition::fits(log->largest),
                 qPrintable(QStringLiteral("%1 x %2").arg(log->largest.width()).arg(log->largest.height())));
}

// Two pages of the same line drawing, read by a stalling engine, so only the time limit or the
// cancel flag can end each read.
void TestOcrLimits::timeLimitCoversDrawingAndReading()
{
    RawPage drawn;
    drawn.content = "72 72 m 500 700 l S";
    const auto document = openBytes(rawPagesPdf({drawn, drawn}));
    QVERIFY(document);
    const auto log = std::make_shared<EngineLog>();
    const auto reader = OcrDocument::wrap(document, OcrMode::PagesWithoutText, notingFactory(log, true));
    PageReadBudget budget;
    budget.timeLimit = std::chrono::milliseconds(300);
    try {
        reader->pageTextWithin(1, budget);
        QFAIL("the read was not stopped");
    } catch (const PageOverBudget &e) {
        // 300 ms is written as 0.3 s in the message.
        QCOMPARE(QString::fromUtf8(e.what()),
                 QStringLiteral("Page 1 took longer than 0.3 s to draw and read by text recognition"));
    }
    // A page stopped by its time limit is not marked as read.
    QVERIFY(!reader->wasRead(1));

    // The caller's cancel stops it as before, and is no time limit.
    std::atomic_bool cancel{false};
    // With no time limit set here, only the cancel flag, set after 100 ms, can end the stalled
    // read. The expected result is DocumentError, not PageOverBudget.
    budget.timeLimit = std::chrono::milliseconds(0);
    budget.cancel = &cancel;
    std::thread stopper([&cancel] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        cancel = true;
    });
    try {
        reader->pageTextWithin(2, budget);
        // The thread is joined in every branch before QFAIL returns, since destroying a joinable
        // std::thread terminates the program.
        stopper.join();
        QFAIL("the read was not cancelled");
    } catch (const PageOverBudget &) {
        stopper.join();
        QFAIL("a cancelled read counted as over its budget");
    } catch (const DocumentError &e) {
        stopper.join();
        QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("The page read was cancelled."));
    }
}

void TestOcrLimits::recogniserRefusesWhatItCannotTake()
{
    const auto engine = createTesseractEngine();
    if (!engine)
        QSKIP("Tesseract or its English data is not installed");
    // Past its 16-bit coordinates, and past the pixel cap: refused with a
    // reason, where the library used to be called on an image it had refused.
    QImage wide(recognition::kMaxSide + 1, 8, QImage::Format_Grayscale8);
    wide.fill(255);
    const OcrResult tooWide = engine->read(wide, 300);
    QVERIFY(tooWide.refused.contains(QStringLiteral("32768 x 8 pixels")));
    QVERIFY(tooWide.words.isEmpty());
    // Both sides are well under the side limit, so this refusal comes from the pixel cap alone.
    QImage large(6000, 3000, QImage::Format_Grayscale8);
    large.fill(255);
    QVERIFY(!engine->read(large, 300).refused.isEmpty());
    // The engine still reads what fits.
    QImage small(600, 200, QImage::Format_Grayscale8);
    small.fill(255);
    QVERIFY(engine->read(small, 300).refused.isEmpty());
}

// Any unknown language, "osd" alone or with another, or an empty part after "+" must give no
// engine.
void TestOcrLimits::everyLanguageMustBeInstalled()
{
    if (!createTesseractEngine())
        QSKIP("Tesseract or its English data is not installed");
    QVERIFY(!createTesseractEngine(QStringLiteral("eng+xxnotalanguage")));
    QVERIFY(!createTesseractEngine(QStringLiteral("osd")));
    QVERIFY(!createTesseractEngine(QStringLiteral("eng+osd")));
    QVERIFY(!createTesseractEngine(QStringLiteral("eng+")));
}

QTEST_MAIN(TestOcrLimits)
#include "tst_ocr_limits.moc"
