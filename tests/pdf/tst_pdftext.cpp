// Text positions and viewports reported by the Poppler adapter, checked
// against where the fixture builder placed each word.

#include "PdfFixture.h"
#include "TestDocuments.h"
#include "pdf/PdfEngine.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <algorithm>

using namespace tf;
using fixture::FixturePage;
using fixture::PlacedText;

namespace {

// Checks where the Poppler engine places words: each fixture word's position, width, box height
// and baseline, placed in PDF points, must come back as fractions of the page as shown. The checks
// cover rotated pages, page boxes moved off the origin and scaled viewports. Fixture pages are
// built by pageWith from PlacedText lists, serialised by fixture::buildPdf and reopened through
// openBytes. itemsReading, boxContains and describe find, test and print the resulting TextItem
// values. Page numbers outside the document must throw DocumentError. When a samples folder is
// set, two real rotated samples must read as landscape with mostly wider-than-tall words.
std::shared_ptr<PdfDocument> openBytes(const QByteArray &bytes)
{
    const OpenResult opened = createPopplerEngine()->open(bytes, std::nullopt);
    if (opened.status != OpenStatus::Opened)
        qWarning() << "open failed:" << opened.message;
    return opened.document;
}

// The items of a page that read exactly `word`.
QList<TextItem> itemsReading(const PageText &page, const QString &word)
{
    // Every match is kept, so callers can require that a word was found exactly once.
    QList<TextItem> found;
    for (const TextItem &item : textItemsOf(page)) {
        if (item.str == word)
            found.append(item);
    }
    return found;
}

// Item fields are fractions of the shown page; the slack widens the box on each side, and points
// on an edge count as inside.
bool boxContains(const TextItem &item, QPointF point, double slackX = 0, double slackY = 0)
{
    return point.x() >= item.x - slackX && point.x() <= item.x + item.w + slackX
        && point.y() >= item.y - slackY && point.y() <= item.y + item.h + slackY;
}

QString describe(const TextItem &item)
{
    // Builds failure text showing the whole box of an item, with rawY next to the fractions.
    return QStringLiteral("'%1' x=%2 y=%3 w=%4 h=%5 rawY=%6")
        .arg(item.str)
        .arg(item.x)
        .arg(item.y)
        .arg(item.w)
        .arg(item.h)
        .arg(item.rawY);
}

// Single words spread over a page, away from each other so that Poppler keeps
// each one a word of its own. Coordinates are relative to the page box origin
// and fit a 612 x 612 square, so landscape boxes hold them too.
QList<PlacedText> scatteredWords()
{
    // The y values are baselines counted up from the bottom of the box, as the checks below turn
    // them into shown positions with 792 - y.
    return {{60, 560, 12, QStringLiteral("Alpha")},
            {320, 540, 10, QStringLiteral("Bravo")},
            {80, 330, 14, QStringLiteral("Charlie")},
            {400, 150, 9, QStringLiteral("Delta")},
            {250, 60, 11, QStringLiteral("Echo42")}};
}

FixturePage pageWith(const QList<PlacedText> &words, QRectF mediaBox = {0, 0, 612, 792}, int rotate = 0)
{
    FixturePage page;
    page.mediaBox = mediaBox;
    page.rotate = rotate;
    // Each word is copied and shifted by the box origin, so it keeps its place relative to the
    // box; e.g. Alpha at (60, 560) on box (100, 200) is written at (160, 760).
    for (PlacedText t : words) {
        t.x += mediaBox.left();
        t.y += mediaBox.top();
        page.texts.append(t);
    }
    return page;
}

using tf::testing::samplesDir;

} // namespace

class TestPdfText : public QObject
{
    Q_OBJECT

private slots:
    void multiPageWordsAndBaselines();
    void multiWordLineGivesOneRunPerWord();
    void rotatedAndOffsetPages_data();
    void rotatedAndOffsetPages();
    void offsetBoxGivesSameFractionsAsTwin_data();
    void offsetBoxGivesSameFractionsAsTwin();
    void viewportScalesLinearly_data();
    void viewportScalesLinearly();
    void pageOutsideDocumentThrows_data();
    void pageOutsideDocumentThrows();
    void rotatedRealSamplesReadHorizontally_data();
    void rotatedRealSamplesReadHorizontally();
};

void TestPdfText::multiPageWordsAndBaselines()
{
    // Three pages with two, one and three words of different sizes, so mixing up pages or words
    // fails a count or a position.
    const QList<QList<PlacedText>> perPage = {
        {{50, 700, 12, QStringLiteral("First")}, {300, 500, 10, QStringLiteral("page")}},
        {{72, 650, 10, QStringLiteral("Second")}},
        {{100, 100, 16, QStringLiteral("Third")}, {400, 300, 8, QStringLiteral("tiny")},
         {200, 760, 10, QStringLiteral("top")}},
    };
    QList<FixturePage> pages;
    for (const auto &words : perPage)
        pages.append(pageWith(words));
    const auto doc = openBytes(fixture::buildPdf(pages));
    QVERIFY(doc);
    QCOMPARE(doc->pageCount(), 3);

    for (int p = 1; p <= 3; ++p) {
        const PageText text = doc->pageText(p);
        const QList<PlacedText> &placed = perPage.at(p - 1);
        // The words are far apart, so each is expected as a run of its own.
        QCOMPARE(text.runs.size(), placed.size());
        const QList<TextItem> items = textItemsOf(text);
        QCOMPARE(items.size(), placed.size());
        for (const PlacedText &t : placed) {
            const QList<TextItem> found = itemsReading(text, t.text);
            QVERIFY2(found.size() == 1, qPrintable(QStringLiteral("page %1: '%2'").arg(p).arg(t.text)));
            const TextItem &item = found.first();
            const QString what = QStringLiteral("page %1: %2").arg(p).arg(describe(item));
            // x and w are fractions of the 612-point width; the tolerance is one point.
            QVERIFY2(qAbs(item.x - t.x / 612.0) < 1.0 / 612, qPrintable(what));
            QVERIFY2(qAbs(item.w - fixture::helveticaWidth(t.text, t.size) / 612.0) < 1.0 / 612, qPrintable(what));
            // The adapter reports the bottom of the word's box as its baseline,
            // and that box includes the descent (about a fifth of the font size
            // for Helvetica). So the box must hold the true baseline, give or
            // take two points, and rawY lies at or below it by at most the descent.
            const double shownBaseline = 792.0 - t.y;
            // For First at y 700 the shown baseline is 92 points from the top, fraction 92 / 792 ≈
            // 0.116, and at size 12 rawY must lie between 91 and 96.
            QVERIFY2(boxContains(item, {item.x, shownBaseline / 792.0}, 0, 2.0 / 792), qPrintable(what));
            QVERIFY2(item.rawY >= shownBaseline - 1.0, qPrintable(what));
            QVERIFY2(item.rawY <= shownBaseline + 0.25 * t.size + 1.0, qPrintable(what));
            // The box height must be 0.6 to 1.5 times the font size, which is 7.2 to 18 points for
            // size 12.
            QVERIFY2(item.h * 792 >= 0.6 * t.size && item.h * 792 <= 1.5 * t.size, qPrintable(what));
        }
    }
}

void TestPdfText::multiWordLineGivesOneRunPerWord()
{
    const QString line = QStringLiteral("Opening balance brought forward");
    const auto doc = openBytes(fixture::buildPdf({pageWith({{72, 600, 10, line}})}));
    QVERIFY(doc);
    const PageText text = doc->pageText(1);
    QStringList words;
    for (const TextRun &run : text.runs)
        words.append(run.str);
    // split gives the four words in order, so runs must come back in reading order, neither merged
    // nor empty.
    QCOMPARE(words, line.split(u' '));

    // Each word starts where the text before it ends (Helvetica metrics).
    const QList<TextItem> items = textItemsOf(text);
    for (const TextItem &item : items) {
        // indexOf finds the first occurrence, which is enough here because the four words are
        // distinct.
        const qsizetype start = line.indexOf(item.str);
        // The text before a word includes its trailing space; for balance it is "Opening "
        // measured at 10 points.
        const double expectedX = 72 + fixture::helveticaWidth(line.left(start), 10);
        QVERIFY2(qAbs(item.x * 612 - expectedX) < 1.0, qPrintable(describe(item)));
    }
}

void TestPdfText::rotatedAndOffsetPages_data()
{
    QTest::addColumn<QRectF>("mediaBox");
    QTest::addColumn<int>("rotate");

    QTest::newRow("rotate 0") << QRectF(0, 0, 612, 792) << 0;
    QTest::newRow("rotate 90") << QRectF(0, 0, 612, 792) << 90;
    QTest::newRow("rotate 180") << QRectF(0, 0, 612, 792) << 180;
    QTest::newRow("rotate 270") << QRectF(0, 0, 612, 792) << 270;
    // The box spans 100..712 by 200..992, so raw coordinates differ from the plain page while the
    // shown page keeps the same size.
    QTest::newRow("offset box [100 200 712 992]") << QRectF(100, 200, 612, 792) << 0;
    QTest::newRow("offset box, rotate 90") << QRectF(100, 200, 612, 792) << 90;
    QTest::newRow("offset box, rotate 270") << QRectF(100, 200, 612, 792) << 270;
    // A landscape box turned a quarter is shown upright as 612 by 792.
    QTest::newRow("landscape box, rotate 90") << QRectF(0, 0, 792, 612) << 90;
}

void TestPdfText::rotatedAndOffsetPages()
{
    QFETCH(QRectF, mediaBox);
    QFETCH(int, rotate);

    const FixturePage page = pageWith(scatteredWords(), mediaBox, rotate);
    const auto doc = openBytes(fixture::buildPdf({page}));
    QVERIFY(doc);

    const bool quarterTurn = rotate == 90 || rotate == 270;
    const Viewport vp = doc->viewport(1, 1);
    QCOMPARE(vp.rotation(), rotate);
    // At scale 1 the viewport is in points, and a quarter turn swaps width and height.
    QCOMPARE(vp.width(), quarterTurn ? mediaBox.height() : mediaBox.width());
    QCOMPARE(vp.height(), quarterTurn ? mediaBox.width() : mediaBox.height());

    const PageText text = doc->pageText(1);
    // Item fractions are relative to the text's own viewport, so it must match the one from
    // viewport().
    QCOMPARE(text.viewport.width(), vp.width());
    QCOMPARE(text.viewport.height(), vp.height());

    // Where the page as shown puts the middle of each word, computed
    // independently of Poppler from the page box and the rotation.
    const Viewport shown = Viewport::forPage(mediaBox, rotate);
    QCOMPARE(shown.width(), vp.width());
    QCOMPARE(shown.height(), vp.height());
    for (const PlacedText &t : page.texts) {
        const QList<TextItem> found = itemsReading(text, t.text);
        QVERIFY2(found.size() == 1, qPrintable(t.text));
        const TextItem &item = found.first();
        // The point lies half a word width along and a third of the font size above the baseline,
        // inside the letters; the box-shifted coordinates from pageWith go in together with the
        // same box given to forPage.
        const QPointF middle = shown.toViewport(t.x + fixture::helveticaWidth(t.text, t.size) / 2, t.y + t.size / 3);
        // Dividing by the shown size gives fractions on the same scale as TextItem.
        const QPointF fraction(middle.x() / shown.width(), middle.y() / shown.height());
        QVERIFY2(boxContains(item, fraction),
                 qPrintable(QStringLiteral("%1 should contain (%2, %3)")
                                .arg(describe(item))
                                .arg(fraction.x())
                                .arg(fraction.y())));
        // Text runs across the page as shown after a quarter turn, so the
        // word's box is tall and narrow there.
        const double shownW = item.w * vp.width();
        // Fractions are scaled back to points, so width and height compare on one scale on a
        // non-square page.
        const double shownH = item.h * vp.height();
        QVERIFY2(quarterTurn ? shownH > shownW : shownW > shownH, qPrintable(describe(item)));
    }
}

void TestPdfText::offsetBoxGivesSameFractionsAsTwin_data()
{
    QTest::addColumn<int>("rotate");
    QTest::newRow("rotate 0") << 0;
    QTest::newRow("rotate 90") << 90;
    QTest::newRow("rotate 180") << 180;
}

void TestPdfText::offsetBoxGivesSameFractionsAsTwin()
{
    QFETCH(int, rotate);
    // The same words on a box from (0, 0) and on a box moved to (100, 200);
    // the page as shown is identical, so every fraction must be too.
    const auto doc = openBytes(fixture::buildPdf({pageWith(scatteredWords(), {0, 0, 612, 792}, rotate),
                                                  pageWith(scatteredWords(), {100, 200, 612, 792}, rotate)}));
    QVERIFY(doc);
    const QList<TextItem> plain = textItemsOf(doc->pageText(1));
    const QList<TextItem> offset = textItemsOf(doc->pageText(2));
    // Each page holds the five scattered words; they are matched by string because the two lists
    // need not share an order.
    QCOMPARE(plain.size(), scatteredWords().size());
    QCOMPARE(offset.size(), plain.size());
    for (const TextItem &a : plain) {
        const auto b = std::find_if(offset.begin(), offset.end(), [&](const TextItem &t) { return t.str == a.str; });
        QVERIFY2(b != offset.end(), qPrintable(a.str));
        const QString what = describe(a) + QStringLiteral(" vs ") + describe(*b);
        // Fractions must agree to 1e-6, and rawY, which is in points, to 1e-3.
        QVERIFY2(qAbs(a.x - b->x) < 1e-6 && qAbs(a.y - b->y) < 1e-6, qPrintable(what));
        QVERIFY2(qAbs(a.w - b->w) < 1e-6 && qAbs(a.h - b->h) < 1e-6, qPrintable(what));
        QVERIFY2(qAbs(a.rawY - b->rawY) < 1e-3, qPrintable(what));
    }
}

void TestPdfText::viewportScalesLinearly_data()
{
    QTest::addColumn<int>("rotate");
    QTest::addColumn<double>("scale");
    QTest::newRow("0 deg x0.5") << 0 << 0.5;
    QTest::newRow("0 deg x1.5") << 0 << 1.5;
    QTest::newRow("0 deg x4") << 0 << 4.0;
    QTest::newRow("90 deg x2") << 90 << 2.0;
    QTest::newRow("270 deg x0.25") << 270 << 0.25;
}

void TestPdfText::viewportScalesLinearly()
{
    QFETCH(int, rotate);
    QFETCH(double, scale);
    const auto doc = openBytes(fixture::buildPdf({pageWith(scatteredWords(), {0, 0, 612, 792}, rotate)}));
    QVERIFY(doc);
    const Viewport unit = doc->viewport(1, 1);
    const Viewport scaled = doc->viewport(1, scale);
    // For example, 90 degrees at scale 2 turns 792 x 612 into 1584 x 1224.
    QCOMPARE(scaled.width(), unit.width() * scale);
    QCOMPARE(scaled.height(), unit.height() * scale);
    QCOMPARE(scaled.rotation(), rotate);
    QCOMPARE(scaled.scale(), scale);
}

void TestPdfText::pageOutsideDocumentThrows_data()
{
    QTest::addColumn<int>("pageNumber");
    // Pages are numbered from 1, so with two pages 0, 3 and -1 all lie outside.
    QTest::newRow("0") << 0;
    QTest::newRow("count + 1") << 3;
    QTest::newRow("negative") << -1;
}

void TestPdfText::pageOutsideDocumentThrows()
{
    QFETCH(int, pageNumber);
    const auto doc = openBytes(fixture::buildPdf({pageWith(scatteredWords()), pageWith(scatteredWords())}));
    QVERIFY(doc);
    QCOMPARE(doc->pageCount(), 2);
    // Each of the three per-page entry points must reject the number.
    QVERIFY_THROWS_EXCEPTION(DocumentError, doc->pageText(pageNumber));
    QVERIFY_THROWS_EXCEPTION(DocumentError, doc->viewport(pageNumber, 1));
    QVERIFY_THROWS_EXCEPTION(DocumentError, doc->render(pageNumber, 1));
    // The checks above already fail the test if nothing is thrown; the call is repeated only to
    // read the message, which must name the bad page number.
    try {
        doc->pageText(pageNumber);
    } catch (const DocumentError &e) {
        QVERIFY2(QString::fromUtf8(e.what()).contains(QString::number(pageNumber)), e.what());
    }
}

void TestPdfText::rotatedRealSamplesReadHorizontally_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::newRow("senate expenditures") << QStringLiteral("pdfplumber__senate-expenditures.pdf");
    QTest::newRow("award of bids")
        << QStringLiteral("tabula__Publication_of_award_of_Bids_for_Transport_Sector__August_2016.pdf");
}

void TestPdfText::rotatedRealSamplesReadHorizontally()
{
    QFETCH(QString, fileName);
    // An empty result means no samples folder, and the test is skipped rather than failed.
    const QString dir = samplesDir();
    if (dir.isEmpty())
        QSKIP("TALLYFOLD_SAMPLES is not set or does not exist");
    QFile file(QDir(dir).filePath(fileName));
    // A missing file also skips, so only samples that are present get checked.
    if (!file.open(QIODevice::ReadOnly))
        QSKIP(qPrintable(fileName + QStringLiteral(" is not in the samples folder")));
    const auto doc = openBytes(file.readAll());
    QVERIFY(doc);

    // Stored with /Rotate 90 and meant to be read upright in landscape.
    const Viewport vp = doc->viewport(1, 1);
    QCOMPARE(vp.rotation(), 90);
    // After a quarter turn the shown page must be landscape.
    QVERIFY2(vp.width() > vp.height(), qPrintable(QStringLiteral("%1 x %2").arg(vp.width()).arg(vp.height())));

    const PageText text = doc->pageText(1);
    const QList<TextItem> items = textItemsOf(text);
    // More than 20 items rules out an empty or nearly empty extraction.
    QVERIFY(items.size() > 20);
    qsizetype wide = 0;
    qsizetype longWords = 0;
    for (const TextItem &item : items) {
        // Every box must lie within the page, with 0.01 slack for glyphs touching an edge.
        QVERIFY2(item.x >= -0.01 && item.x + item.w <= 1.01 && item.y >= -0.01 && item.y + item.h <= 1.01,
                 qPrintable(describe(item)));
        // Single characters may be square; judge words of three letters or more.
        if (item.str.size() < 3)
            continue;
        ++longWords;
        // Fractions are scaled back to points, so width and height are compared fairly on a
        // non-square page.
        if (item.w * vp.width() > item.h * vp.height())
            ++wide;
    }
    QVERIFY(longWords > 10);
    // At least nine in ten longer words must be wider than tall: 18 of 20 passes, 17 of 20 fails.
    QVERIFY2(wide * 10 >= longWords * 9, qPrintable(QStringLiteral("%1 of %2 words wider than tall").arg(wide).arg(longWords)));
}

QTEST_GUILESS_MAIN(TestPdfText)
#include "tst_pdftext.moc"
