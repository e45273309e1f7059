// Scans as they arrive from offices and phones: at a slant, coarse,
// speckled, blurred and coarsely coded, black and white only. Each reads
// word for word, in place on the page as it was scanned.

#include "GeneratedStatement.h"
#include "PdfFixture.h"
#include "ScanFixture.h"
#include "pdf/OcrDocument.h"
#include "pdf/PdfEngine.h"
#include "pdf/ScanPreparation.h"
#include "core/OcrText.h"

#include <QFontDatabase>
#include <QPainter>
#include <QtTest>

#include <cmath>

using namespace tf;

namespace {

std::shared_ptr<PdfDocument> openBytes(const QByteArray &bytes)
{
    return createPopplerEngine()->open(bytes, std::nullopt).document;
}

// The digital words not read exactly: each must come back with its text,
// its centre within slack points of where it lies on the scan, and a box no
// taller than its type (plus a little): a line read at a slant would give
// its words a box stretched over the neighbouring lines. A word missed is
// "wrong" when a word the reader was sure of (shown without the tint that
// asks for a second look) lies in its place.
struct Misses
{
    QStringList missed;
    QStringList wrong;
    QStringList noise; // read words, sure, where no word is printed
};

Misses wordsMissed(const PageText &expected, const QList<double> &typeHeights, const PageText &read, double slack)
{
    const double width = expected.viewport.width();
    const double height = expected.viewport.height();
    const QList<TextItem> readItems = textItemsOf(read);
    const QList<TextItem> expectedItems = textItemsOf(expected);
    Misses misses;
    for (qsizetype i = 0; i < expectedItems.size(); ++i) {
        const TextItem &word = expectedItems[i];
        const QPointF centre((word.x + word.w / 2) * width, (word.y + word.h / 2) * height);
        const auto near = [&](const TextItem &item) {
            const QPointF c((item.x + item.w / 2) * width, (item.y + item.h / 2) * height);
            return std::abs(c.x() - centre.x()) < slack && std::abs(c.y() - centre.y()) < slack;
        };
        const bool there = std::any_of(readItems.begin(), readItems.end(), [&](const TextItem &item) {
            return item.str == word.str && near(item) && item.h * height < typeHeights.value(i) + 6.0;
        });
        if (there)
            continue;
        misses.missed.append(word.str);
        for (const TextItem &item : readItems) {
            if (near(item) && item.confidence >= kLowOcrConfidence)
                misses.wrong.append(QStringLiteral("%1 read as %2 (%3)").arg(word.str, item.str).arg(item.confidence));
        }
    }
    for (const TextItem &item : readItems) {
        const QPointF c((item.x + item.w / 2) * width, (item.y + item.h / 2) * height);
        const bool printed = std::any_of(expectedItems.begin(), expectedItems.end(), [&](const TextItem &word) {
            return std::abs((word.x + word.w / 2) * width - c.x()) < slack
                && std::abs((word.y + word.h / 2) * height - c.y()) < slack;
        });
        if (!printed && item.confidence >= kLowOcrConfidence)
            misses.noise.append(QStringLiteral("%1 (%2)").arg(item.str).arg(item.confidence));
    }
    return misses;
}

// A grey page with lines of words in the face given, dark on white.
QImage linesOfPrint(const QString &family, int lines)
{
    QImage page(1600, 2000, QImage::Format_Grayscale8);
    page.fill(255);
    QPainter painter(&page);
    QFont font(family);
    font.setPixelSize(40);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (int i = 0; i < lines; ++i)
        painter.drawText(150, 200 + i * 70, QStringLiteral("03 Feb 2025  Card payment Corner Cafe  REF%1  1,2%2.56")
                                                .arg(100000 + i * 7919)
                                                .arg(i % 10));
    return page;
}

QImage turned(const QImage &gray, double degrees)
{
    const QTransform turn = QImage::trueMatrix(QTransform().rotate(degrees), gray.width(), gray.height());
    QImage out(turn.mapRect(gray.rect()).size(), QImage::Format_Grayscale8);
    out.fill(255);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setTransform(turn);
    painter.drawImage(0, 0, gray);
    return out;
}

} // namespace

class TestOcrScans : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void slantIsFound_data();
    void slantIsFound();
    void levelledPointsMapBack();
    void speckleGoesAndPrintStays();
    void scanReadsExactly_data();
    void scanReadsExactly();

private:
    QString m_family;
    std::shared_ptr<PdfDocument> m_statement;
};

void TestOcrScans::initTestCase()
{
    const QString fontPath = fixture::helveticaCompatibleFontPath();
    if (fontPath.isEmpty())
        QSKIP("Liberation Sans is not installed (fonts-liberation2)");
    const int fontId = QFontDatabase::addApplicationFont(fontPath);
    QVERIFY(fontId >= 0);
    m_family = QFontDatabase::applicationFontFamilies(fontId).value(0);
    QVERIFY2(createTesseractEngine(QStringLiteral("eng")),
             "Tesseract or its English data is not installed (libtesseract-dev, tesseract-ocr-eng)");
    m_statement = openBytes(bench::statementPdf(1));
    QVERIFY(m_statement);
}

void TestOcrScans::slantIsFound_data()
{
    QTest::addColumn<double>("turn");
    QTest::addColumn<int>("lines");
    QTest::addColumn<double>("expected"); // degrees clockwise that level the page
    QTest::newRow("level") << 0.0 << 20 << 0.0;
    for (const double turn : {-10.0, -3.0, -1.0, 0.5, 1.5, 3.0, 7.0, 10.0})
        QTest::addRow("turned %.1f", turn) << turn << 20 << -turn;
    // A blank page or a single word shows no lines to level by.
    QTest::newRow("blank") << 4.0 << 0 << 0.0;
}

void TestOcrScans::slantIsFound()
{
    QFETCH(double, turn);
    QFETCH(int, lines);
    QFETCH(double, expected);
    const QImage page = turned(linesOfPrint(m_family, lines), turn);
    const double skew = skewOf(page);
    QVERIFY2(std::abs(skew - expected) < 0.15, qPrintable(QStringLiteral("found %1").arg(skew)));
    const PreparedScan prepared = prepareScan(page, 300, {});
    QCOMPARE(prepared.levelledBy, skew);
    if (skew == 0) {
        // A level page is read as it is, pixel for pixel.
        QCOMPARE(prepared.gray.constBits(), page.constBits());
        QVERIFY(prepared.toGiven.isIdentity());
    }
}

void TestOcrScans::levelledPointsMapBack()
{
    // A mark printed on the turned page lies, once levelled and mapped back,
    // where it was printed: compare a black square's centre both ways.
    QImage page = linesOfPrint(m_family, 20);
    QPainter(&page).fillRect(QRect(1200, 1700, 30, 30), Qt::black);
    for (const double turn : {-4.0, 2.5}) {
        const QTransform turn2 = QImage::trueMatrix(QTransform().rotate(turn), page.width(), page.height());
        const QImage slanted = turned(page, turn);
        const QPointF printed = turn2.map(QPointF(1215, 1715));
        const PreparedScan prepared = prepareScan(slanted, 300, {true, false});
        QVERIFY(prepared.levelledBy != 0);
        // Where the square lies on the level image: its dark pixels' centre.
        const QPointF onLevel = prepared.toGiven.inverted().map(printed);
        double sumX = 0, sumY = 0;
        int count = 0;
        for (int y = int(onLevel.y()) - 40; y < int(onLevel.y()) + 40; ++y) {
            for (int x = int(onLevel.x()) - 40; x < int(onLevel.x()) + 40; ++x) {
                if (prepared.gray.pixelColor(x, y).value() < 100) {
                    sumX += x + 0.5;
                    sumY += y + 0.5;
                    ++count;
                }
            }
        }
        QVERIFY(count > 600);
        const QPointF found(sumX / count, sumY / count);
        const QRectF box = boxOnGiven(prepared, QRectF(found - QPointF(15, 15), QSizeF(30, 30)));
        QVERIFY2(QLineF(box.center(), printed).length() < 2.0,
                 qPrintable(QStringLiteral("turn %1: mapped to %2,%3, printed at %4,%5")
                                .arg(turn)
                                .arg(box.center().x())
                                .arg(box.center().y())
                                .arg(printed.x())
                                .arg(printed.y())));
        QCOMPARE(box.size(), QSizeF(30, 30)); // the box stays level and as tight
    }
}

void TestOcrScans::speckleGoesAndPrintStays()
{
    // Dots far from print go; the print, its full stops and its decimal
    // points included, stays pixel for pixel. A page with a few dots only is
    // left as it is.
    const QImage clean = linesOfPrint(m_family, 10);
    for (const int dots : {5, 1000}) {
        QImage speckled = clean;
        QList<QPoint> placed;
        quint32 seed = 7;
        while (placed.size() < dots) {
            seed = seed * 1103515245u + 12345u;
            const QPoint at(int(seed >> 8) % (clean.width() - 2), int(seed >> 16) % (clean.height() - 2));
            // Well apart from the lines of print (rows 160 to 850) and from
            // each other: dots that touch make a mark of print.
            if ((at.y() > 140 && at.y() < 880) || std::any_of(placed.cbegin(), placed.cend(), [&](const QPoint &other) {
                    return std::abs(other.x() - at.x()) < 5 && std::abs(other.y() - at.y()) < 5;
                }))
                continue;
            for (int d = 0; d < 4; ++d)
                speckled.scanLine(at.y() + d / 2)[at.x() + d % 2] = 20;
            placed.append(at);
        }
        const PreparedScan prepared = prepareScan(speckled, 300, {false, true});
        QCOMPARE(prepared.speckleRemoved, dots > 100);
        const QImage expected = dots > 100 ? clean : speckled;
        for (int y = 0; y < clean.height(); ++y)
            QVERIFY2(std::memcmp(prepared.gray.constScanLine(y), expected.constScanLine(y), size_t(clean.width())) == 0,
                     qPrintable(QStringLiteral("%1 dots: row %2 differs").arg(dots).arg(y)));
    }
}

void TestOcrScans::scanReadsExactly_data()
{
    using namespace fixture;
    QTest::addColumn<int>("dotsPerInch");
    QTest::addColumn<double>("turn");
    QTest::addColumn<int>("damage");
    QTest::newRow("clean") << 300 << 0.0 << int(Clean);
    for (const double turn : {-3.0, -1.0, 1.0, 1.5, 3.0})
        QTest::addRow("turned %.1f degrees", turn) << 300 << turn << int(Clean);
    QTest::newRow("100 dpi") << 100 << 0.0 << int(Clean);
    QTest::newRow("speckled") << 300 << 0.0 << int(Speckle);
    QTest::newRow("blurred, JPEG artefacts") << 300 << 0.0 << int(Blur | HeavyJpeg);
    QTest::newRow("speckled, blurred, JPEG artefacts") << 300 << 0.0 << int(Speckle | Blur | HeavyJpeg);
    QTest::newRow("bilevel") << 200 << 0.0 << int(Bilevel);
}

void TestOcrScans::scanReadsExactly()
{
    QFETCH(int, dotsPerInch);
    QFETCH(double, turn);
    QFETCH(int, damage);
    const auto scan = openBytes(fixture::scannedPagePdf(*m_statement, 1, dotsPerInch, turn, damage));
    QVERIFY(scan);
    const auto reader = OcrDocument::wrap(scan, OcrMode::PagesWithoutText,
                                          [] { return createTesseractEngine(QStringLiteral("eng")); });
    const PageText read = reader->pageText(1);
    const PageText expected = fixture::textAsScanned(*m_statement, 1, turn, scan->viewport(1, 1.0));
    // The digital words' heights, in the order of the words expected.
    QList<double> typeHeights;
    const PageText digital = m_statement->pageText(1);
    for (const TextItem &item : textItemsOf(digital))
        typeHeights.append(item.h * digital.viewport.height());
    // Within a quarter of the line spacing of where it was printed. A word
    // the reader could not make out is no fault as long as it says so: the
    // cell is tinted for a second look.
    const Misses misses = wordsMissed(expected, typeHeights, read, 4.0);
    if (!misses.missed.isEmpty())
        qInfo("%d of %d words not read exactly, all marked unsure: %s", int(misses.missed.size()),
              int(textItemsOf(expected).size()), qPrintable(misses.missed.join(QStringLiteral(" | "))));
    QVERIFY2(misses.wrong.isEmpty(), qPrintable(misses.wrong.join(QStringLiteral(" | "))));
    // Nothing the reader is sure of is made up of speckle or noise.
    QVERIFY2(misses.noise.isEmpty(), qPrintable(misses.noise.join(QStringLiteral(" | "))));
    // Confidence stays what the reader said of each word.
    for (const TextRun &run : read.runs)
        QVERIFY2(run.confidence >= 0 && run.confidence <= 100, qPrintable(run.str));
}

QTEST_MAIN(TestOcrScans)
#include "tst_ocr_scans.moc"
