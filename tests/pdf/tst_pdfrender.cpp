// Rendering pages with the Poppler adapter: sizes, device pixel ratio,
// cancellation and use of one document from many threads.

#include "PdfFixture.h"
#include "pdf/PdfEngine.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QFuture>
#include <QtTest>

using namespace tf;
using fixture::FixturePage;
using fixture::PlacedText;

namespace {

// Tests that pages rendered through the Poppler engine come out at the pixel size implied by
// scale, device pixel ratio and /Rotate. It also checks that render honours a cancel flag, and
// that one shared document gives the same text and images when used from many pool threads. Pages
// come from textPage, are serialised by fixture::buildPdf and reopened through openBytes. inkShare
// and wordsOf reduce render and text results to values the tests can check or compare. Each test
// opens its own document, so the tests share no state.
FixturePage textPage(int number, int rotate = 0)
{
    FixturePage page;
    page.rotate = rotate;
    for (int line = 0; line < 30; ++line) {
        page.texts.append({50, 740.0 - 22 * line, 11, QStringLiteral("P%1L%2").arg(number).arg(line)});
        page.texts.append({200, 740.0 - 22 * line, 11, QStringLiteral("Payment to supplier %1").arg(line)});
        page.texts.append({470, 740.0 - 22 * line, 11, QStringLiteral("%1.%2").arg(100 + line * 7).arg(line % 10)});
    }
    return page;
}

// Ignores the open status and returns only the document pointer, so each caller checks it before
// use.
std::shared_ptr<PdfDocument> openBytes(const QByteArray &bytes)
{
    const OpenResult opened = createPopplerEngine()->open(bytes, std::nullopt);
    return opened.document;
}

// Share of pixels that are clearly not white: text was drawn.
double inkShare(const QImage &image)
{
    // Converting first lets every pixel be read as a 32-bit QRgb, whatever format render returns.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    qint64 ink = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            ink += qGray(line[x]) < 128 ? 1 : 0;
    }
    // The pixel count is formed in 64 bits; an all-white image gives 0 and an all-dark one gives
    // 1.
    return double(ink) / double(qint64(rgb.width()) * rgb.height());
}

// Keeps only the run strings, so results from different threads can be compared with QCOMPARE.
QStringList wordsOf(const PageText &text)
{
    QStringList words;
    for (const TextRun &run : text.runs)
        words.append(run.str);
    return words;
}

} // namespace

class TestPdfRender : public QObject
{
    Q_OBJECT

private slots:
    void renderSize_data();
    void renderSize();
    void cancelledBeforehandGivesNullImage();
    void concurrentCallsOnOneDocument();
};

void TestPdfRender::renderSize_data()
{
    QTest::addColumn<int>("rotate");
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("devicePixelRatio");
    QTest::addColumn<QSize>("pixels");

    // Expected sizes are 612 x 792 points times scale times device pixel ratio, e.g. 612 x 0.5 x
    // 1.5 = 459; quarter turns swap the sides, so rotate 270 at dpr 2 gives 792 x 2 = 1584 by 612
    // x 2 = 1224.
    QTest::newRow("portrait x1.5") << 0 << 1.5 << 1.0 << QSize(918, 1188);
    QTest::newRow("portrait x1.5 at dpr 2") << 0 << 1.5 << 2.0 << QSize(1836, 2376);
    QTest::newRow("portrait x1") << 0 << 1.0 << 1.0 << QSize(612, 792);
    QTest::newRow("portrait x0.5 at dpr 1.5") << 0 << 0.5 << 1.5 << QSize(459, 594);
    QTest::newRow("rotate 90 x1.5") << 90 << 1.5 << 1.0 << QSize(1188, 918);
    QTest::newRow("rotate 180 x1") << 180 << 1.0 << 1.0 << QSize(612, 792);
    QTest::newRow("rotate 270 x1 at dpr 2") << 270 << 1.0 << 2.0 << QSize(1584, 1224);
}

void TestPdfRender::renderSize()
{
    QFETCH(int, rotate);
    QFETCH(double, scale);
    QFETCH(double, devicePixelRatio);
    QFETCH(QSize, pixels);

    const auto doc = openBytes(fixture::buildPdf({textPage(1, rotate)}));
    QVERIFY(doc);
    const QImage image = doc->render(1, scale, nullptr, devicePixelRatio);
    QVERIFY(!image.isNull());
    // One pixel of slack each way allows for rounding of fractional products.
    QVERIFY2(qAbs(image.width() - pixels.width()) <= 1 && qAbs(image.height() - pixels.height()) <= 1,
             qPrintable(QStringLiteral("%1 x %2").arg(image.width()).arg(image.height())));
    // QImage keeps the ratio, so its logical size is the pixel size divided by it.
    QCOMPARE(image.devicePixelRatio(), devicePixelRatio);
    // The text was painted, and the page was not left blank or black.
    const double ink = inkShare(image);
    QVERIFY2(ink > 0.002 && ink < 0.5, qPrintable(QString::number(ink)));
}

void TestPdfRender::cancelledBeforehandGivesNullImage()
{
    const auto doc = openBytes(fixture::buildPdf({textPage(1)}));
    QVERIFY(doc);
    // The flag is already set when render starts, so it must give up before producing any image.
    std::atomic_bool cancel = true;
    QVERIFY(doc->render(1, 1.5, &cancel).isNull());
    // The document stays usable after a cancelled render.
    cancel = false;
    QVERIFY(!doc->render(1, 1.0, &cancel).isNull());
}

void TestPdfRender::concurrentCallsOnOneDocument()
{
    constexpr int kPages = 4;
    QList<FixturePage> pages;
    for (int p = 1; p <= kPages; ++p)
        pages.append(textPage(p, p == 3 ? 90 : 0));
    const auto doc = openBytes(fixture::buildPdf(pages));
    QVERIFY(doc);

    // Read sequentially first, as the reference.
    QList<QStringList> expectedWords;
    QList<QImage> expectedImages;
    for (int p = 1; p <= kPages; ++p) {
        expectedWords.append(wordsOf(doc->pageText(p)));
        // The references use the same scale 0.75 as the tasks below, so images can be compared
        // pixel for pixel.
        expectedImages.append(doc->render(p, 0.75));
        // Each of the 30 lines holds six space-separated words, which leaves a wide margin over
        // 90.
        QVERIFY(expectedWords.last().size() >= 90);
    }

    QThreadPool pool;
    pool.setMaxThreadCount(16);
    QList<QFuture<QImage>> renders;
    QList<QFuture<QStringList>> texts;
    for (int i = 0; i < 8; ++i) {
        // Pages cycle 1, 2, 3, 4, 1, 2, 3, 4, so each page is rendered and read twice, with up to
        // 16 tasks in flight at once.
        const int page = i % kPages + 1;
        // The lambdas copy the shared_ptr, which keeps the document alive while any task runs.
        renders.append(QtConcurrent::run(&pool, [doc, page] { return doc->render(page, 0.75); }));
        texts.append(QtConcurrent::run(&pool, [doc, page] { return wordsOf(doc->pageText(page)); }));
    }
    for (int i = 0; i < 8; ++i) {
        const int page = i % kPages + 1;
        // result() waits for each task; any difference from the sequential reference for the same
        // page means the threads interfered.
        QCOMPARE(texts[i].result(), expectedWords.at(page - 1));
        QCOMPARE(renders[i].result(), expectedImages.at(page - 1));
    }
}

QTEST_GUILESS_MAIN(TestPdfRender)
#include "tst_pdfrender.moc"
