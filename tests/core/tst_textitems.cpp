// Viewport mapping, blank characters and words, text items, word and run boxes.

#include "CoreTestHelpers.h"

#include "core/Text.h"
#include "core/TextItems.h"
#include "core/Viewport.h"

#include <QTest>

using namespace tf;

namespace {

// The page box used throughout: it does not start at 0,0.
const QRectF kOffsetBox(QPointF(100, 200), QPointF(712, 992));

TextRun run(const QString &str, double e, double f, double width, double height, double a = 10,
            double d = 10)
{
    TextRun r;
    r.str = str;
    r.transform = {a, 0, 0, d, e, f};
    r.width = width;
    r.height = height;
    return r;
}

// A 1000 x 1000 page at rotation 0: one page unit is 0.001 of the page.
PageText squarePage(const QList<TextRun> &runs)
{
    PageText page;
    page.viewport = Viewport::forPage(QRectF(0, 0, 1000, 1000), 0);
    page.runs = runs;
    return page;
}

} // namespace

class TestTextItems : public QObject
{
    Q_OBJECT

private slots:
    void viewportMapping_data();
    void viewportMapping();
    void viewportCornersAndInverse_data();
    void viewportCornersAndInverse();
    void rotationIsNormalised_data();
    void rotationIsNormalised();

    void blankCharacters_data();
    void blankCharacters();
    void blankAndTrim_data();
    void blankAndTrim();
    void splitWords_data();
    void splitWords();

    void normalizeTextItem_data();
    void normalizeTextItem();
    void normalizeTextItemRotated();
    void textItemsSkipBlankRuns();
    void turnedTextIsLeftOut_data();
    void turnedTextIsLeftOut();
    void glyphEdgesAndHeightAlongTheLine();

    void wordBoxes_data();
    void wordBoxes();
    void wordBoxGeometry();
    void runBoxes();
};

// Rows give a rotation, a scale and one PDF point, together with the viewport point and the page
// size that this point and the box must map to.
void TestTextItems::viewportMapping_data()
{
    QTest::addColumn<int>("rotation");
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("expectedX");
    QTest::addColumn<double>("expectedY");
    QTest::addColumn<double>("expectedWidth");
    QTest::addColumn<double>("expectedHeight");

    // Box 100,200 - 712,992: 612 wide, 792 high.
    QTest::newRow("0") << 0 << 1.0 << 150.0 << 300.0 << 50.0 << 692.0 << 612.0 << 792.0;
    // At 90 the axes swap, giving (300 - 200, 150 - 100) = (100, 50), and the shown page is 792
    // wide by 612 high.
    QTest::newRow("90") << 90 << 1.0 << 150.0 << 300.0 << 100.0 << 50.0 << 792.0 << 612.0;
    // At 180 x is mirrored from the right edge, giving (712 - 150, 300 - 200) = (562, 100).
    QTest::newRow("180") << 180 << 1.0 << 150.0 << 300.0 << 562.0 << 100.0 << 612.0 << 792.0;
    // At 270 both axes are mirrored, giving (992 - 300, 712 - 150) = (692, 562).
    QTest::newRow("270") << 270 << 1.0 << 150.0 << 300.0 << 692.0 << 562.0 << 792.0 << 612.0;
    // Scale multiplies after the offset and the rotation: the rotation 0 point (50, 692) becomes
    // (100, 1384) and the page becomes 1224 by 1584.
    QTest::newRow("0 scale 2") << 0 << 2.0 << 150.0 << 300.0 << 100.0 << 1384.0 << 1224.0 << 1584.0;
    QTest::newRow("90 scale 2") << 90 << 2.0 << 150.0 << 300.0 << 200.0 << 100.0 << 1584.0 << 1224.0;
    QTest::newRow("180 scale 2") << 180 << 2.0 << 150.0 << 300.0 << 1124.0 << 200.0 << 1224.0 << 1584.0;
    QTest::newRow("270 scale 2") << 270 << 2.0 << 150.0 << 300.0 << 1384.0 << 1124.0 << 1584.0 << 1224.0;
    // With a non-integer scale the point maps to ((400 - 100) * 1.5, (992 - 900) * 1.5) = (450,
    // 138) on a 918 by 1188 page.
    QTest::newRow("0 scale 1.5") << 0 << 1.5 << 400.0 << 900.0 << 450.0 << 138.0 << 918.0 << 1188.0;
}

void TestTextItems::viewportMapping()
{
    QFETCH(int, rotation);
    QFETCH(double, scale);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, expectedX);
    QFETCH(double, expectedY);
    QFETCH(double, expectedWidth);
    QFETCH(double, expectedHeight);

    const Viewport v = Viewport::forPage(kOffsetBox, rotation, scale);
    QCOMPARE(v.rotation(), rotation);
    QCOMPARE(v.scale(), scale);
    TF_COMPARE_NEAR(v.width(), expectedWidth);
    TF_COMPARE_NEAR(v.height(), expectedHeight);
    // Each row maps the point out and back through toPdf and must return to the start, so the two
    // directions are checked as inverses of each other.
    const QPointF p = v.toViewport(x, y);
    TF_COMPARE_NEAR(p.x(), expectedX);
    TF_COMPARE_NEAR(p.y(), expectedY);
    const QPointF back = v.toPdf(p.x(), p.y());
    TF_COMPARE_NEAR(back.x(), x);
    TF_COMPARE_NEAR(back.y(), y);
}

void TestTextItems::viewportCornersAndInverse_data()
{
    QTest::addColumn<int>("rotation");
    QTest::newRow("0") << 0;
    QTest::newRow("90") << 90;
    QTest::newRow("180") << 180;
    QTest::newRow("270") << 270;
}

void TestTextItems::viewportCornersAndInverse()
{
    QFETCH(int, rotation);
    // With 1.25, a scale applied in the wrong place shows up as a wrong value instead of
    // cancelling out as 1 would.
    const double s = 1.25;
    const double x0 = 100, y0 = 200, x1 = 712, y1 = 992;
    const Viewport v = Viewport::forPage(kOffsetBox, rotation, s);

    // The convention, written out independently of the implementation.
    const auto expected = [&](double x, double y) -> QPointF {
        // Rotation 0 falls into the default branch, which flips y against the top edge y1.
        switch (rotation) {
        case 90: return {(y - y0) * s, (x - x0) * s};
        case 180: return {(x1 - x) * s, (y - y0) * s};
        case 270: return {(y1 - y) * s, (x1 - x) * s};
        default: return {(x - x0) * s, (y1 - y) * s};
        }
    };

    // Besides the four corners and the inner points, (0, 0) and (-50, 1200) lie outside the box.
    // The mapping is expected to stay linear there: (0, 0) at rotation 0 gives (-125, 1240), not a
    // clamped value.
    const QList<QPointF> points = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1},
                                   {123.5, 456.25}, {700, 210}, {0, 0}, {-50, 1200}};
    for (const QPointF &pt : points) {
        const QPointF got = v.toViewport(pt.x(), pt.y());
        const QPointF want = expected(pt.x(), pt.y());
        TF_COMPARE_NEAR(got.x(), want.x());
        TF_COMPARE_NEAR(got.y(), want.y());
        const QPointF back = v.toPdf(got.x(), got.y());
        TF_COMPARE_NEAR(back.x(), pt.x());
        TF_COMPARE_NEAR(back.y(), pt.y());
    }

    // The whole box lands exactly on the shown page.
    const QPointF a = v.toViewport(x0, y0);
    // min and max are needed because rotation changes which corner lands at the origin: at 180,
    // (x0, y0) maps to (765, 0) and (x1, y1) maps to (0, 990).
    const QPointF b = v.toViewport(x1, y1);
    TF_COMPARE_NEAR(std::min(a.x(), b.x()), 0);
    TF_COMPARE_NEAR(std::min(a.y(), b.y()), 0);
    TF_COMPARE_NEAR(std::max(a.x(), b.x()), v.width());
    TF_COMPARE_NEAR(std::max(a.y(), b.y()), v.height());
}

void TestTextItems::rotationIsNormalised_data()
{
    QTest::addColumn<int>("given");
    QTest::addColumn<int>("expected");
    // normalizedRotation wraps the tested multiples of 90 into 0 to 270, both when called directly
    // and through Viewport::forPage. For example, -90 becomes 270 and 630 - 360 becomes 270.
    QTest::newRow("-90") << -90 << 270;
    QTest::newRow("360") << 360 << 0;
    QTest::newRow("450") << 450 << 90;
    QTest::newRow("-180") << -180 << 180;
    QTest::newRow("630") << 630 << 270;
}

void TestTextItems::rotationIsNormalised()
{
    QFETCH(int, given);
    QFETCH(int, expected);
    QCOMPARE(normalizedRotation(given), expected);
    QCOMPARE(Viewport::forPage(kOffsetBox, given).rotation(), expected);
}

void TestTextItems::blankCharacters_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("blank");

    // The non-blank list holds neighbours of the blank code points: 0x08 and 0x0E sit around 0x09
    // to 0x0D, 0x1FFF and 0x200B around 0x2000 to 0x200A, and 0x2027 and 0x202A around 0x2028 and
    // 0x2029. Each blank range is therefore pinned on both sides.
    const QList<int> blanks = {0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x20, 0xA0, 0x1680,
                               0x2000, 0x2001, 0x2002, 0x2003, 0x2004, 0x2005, 0x2006,
                               0x2007, 0x2008, 0x2009, 0x200A, 0x2028, 0x2029, 0x202F,
                               0x205F, 0x3000, 0xFEFF};
    for (int c : blanks)
        QTest::addRow("U+%04X blank", c) << c << true;
    const QList<int> others = {0x00, 0x08, 0x0E, 0x1F, 0x41, 0x30, 0x85, 0x180E,
                               0x1FFF, 0x200B, 0x200C, 0x200D, 0x2027, 0x202A, 0x202E,
                               0x2030, 0x205E, 0x2060, 0x2FFF, 0x3001, 0xFEFE, 0xFFFF};
    for (int c : others)
        QTest::addRow("U+%04X not blank", c) << c << false;
}

void TestTextItems::blankCharacters()
{
    QFETCH(int, code);
    QFETCH(bool, blank);
    // One code point is checked three ways that must agree: the character test, the string test on
    // a one-character string, and trimming, which must leave nothing exactly when the character is
    // blank.
    QCOMPARE(isBlankChar(char16_t(code)), blank);
    const QString one{QChar(char16_t(code))};
    QCOMPARE(isBlank(one), blank);
    QCOMPARE(trimBlank(one).isEmpty(), blank);
}

void TestTextItems::blankAndTrim_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("blank");
    QTest::addColumn<QString>("trimmed");

    // A null QString counts as blank and trims to an empty string.
    QTest::newRow("empty") << QString() << true << QString();
    QTest::newRow("spaces") << QStringLiteral("   ") << true << QString();
    QTest::newRow("mixed blanks")
        << QStringLiteral("\t\n\u00a0\u3000\ufeff\u2028 \u202f") << true << QString();
    QTest::newRow("word") << QStringLiteral("abc") << false << QStringLiteral("abc");
    QTest::newRow("both ends") << QStringLiteral(" \u00a0abc d\u2003\t") << false
                               << QStringLiteral("abc d");
    // trimBlank removes blanks only at the two ends, so the space and no-break space between a and
    // b stay.
    QTest::newRow("inner blanks kept") << QStringLiteral("\u00a0a \u00a0 b\u00a0")
                                       << false << QStringLiteral("a \u00a0 b");
    QTest::newRow("zero width space is text") << QStringLiteral("\u200b") << false
                                              << QStringLiteral("\u200b");
    // Trimming stops at U+200B because it is not blank, so the outer spaces go and the zero width
    // spaces remain.
    QTest::newRow("zero width space kept at ends") << QStringLiteral(" \u200bx\u200b ") << false
                                                   << QStringLiteral("\u200bx\u200b");
}

void TestTextItems::blankAndTrim()
{
    QFETCH(QString, text);
    QFETCH(bool, blank);
    QFETCH(QString, trimmed);
    QCOMPARE(isBlank(text), blank);
    QCOMPARE(trimBlank(text), trimmed);
}

void TestTextItems::splitWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("startsAndLengths");

    // Each row lists flattened (start, length) pairs, one pair per word found.
    QTest::newRow("empty") << QString() << QList<int>{};
    QTest::newRow("spaces only") << QStringLiteral("   ") << QList<int>{};
    QTest::newRow("one") << QStringLiteral("abc") << QList<int>{0, 3};
    // Several spaces between words yield no empty word: "12  34" gives "12" at 0 and "34" at 4.
    QTest::newRow("two spaces") << QStringLiteral("12  34") << QList<int>{0, 2, 4, 2};
    QTest::newRow("leading and trailing") << QStringLiteral("  ab c ") << QList<int>{2, 2, 5, 1};
    // Only the plain space splits words here, even though isBlank treats tab and no-break space as
    // blank.
    QTest::newRow("tab does not split") << QStringLiteral("a\tb") << QList<int>{0, 3};
    QTest::newRow("nbsp does not split") << QStringLiteral("12.50\u00a0EUR") << QList<int>{0, 9};
    // splitWords keeps a string of only no-break spaces as one word, while buildWordBoxes gives no
    // box at all for such a run in wordBoxes_data.
    QTest::newRow("nbsp only is a word") << QStringLiteral("\u00a0\u00a0") << QList<int>{0, 2};
}

void TestTextItems::splitWords()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, startsAndLengths);
    QList<int> got;
    for (const WordSpan &w : tf::splitWords(text))
        got << int(w.start) << int(w.length);
    QCOMPARE(got, startsAndLengths);
}

void TestTextItems::normalizeTextItem_data()
{
    QTest::addColumn<QString>("str");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("d");
    QTest::addColumn<double>("expectedWidthUnits");
    QTest::addColumn<double>("expectedHeightUnits");

    // Known width and height pass through unchanged. The fallbacks take len * a / 2 for the width
    // (4 * 10 / 2 = 20) and d for the height (12).
    QTest::newRow("known size") << QStringLiteral("Coffee") << 120.0 << 10.0 << 10.0 << 10.0
                                << 120.0 << 10.0;
    QTest::newRow("width 0: len*a/2") << QStringLiteral("abcd") << 0.0 << 10.0 << 10.0 << 10.0
                                      << 20.0 << 10.0;
    QTest::newRow("height 0: d") << QStringLiteral("abcd") << 30.0 << 0.0 << 10.0 << 12.0
                                 << 30.0 << 12.0;
    QTest::newRow("both unknown") << QStringLiteral("abcd") << 0.0 << 0.0 << 10.0 << 12.0
                                  << 20.0 << 12.0;
    // Negative sizes are treated like 0: "ab" with a = 8 gives 2 * 8 / 2 = 8 wide, and d = 9 gives
    // 9 high.
    QTest::newRow("negative means unknown") << QStringLiteral("ab") << -5.0 << -1.0 << 8.0
                                            << 9.0 << 8.0 << 9.0;
}

void TestTextItems::normalizeTextItem()
{
    QFETCH(QString, str);
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(double, a);
    QFETCH(double, d);
    QFETCH(double, expectedWidthUnits);
    QFETCH(double, expectedHeightUnits);

    // Page 600 x 800 at the offset origin 100,200.
    const Viewport v = Viewport::forPage(QRectF(QPointF(100, 200), QPointF(700, 1000)), 0);
    // At (160, 900) the baseline start maps to (160 - 100, 1000 - 900) = (60, 100) on the 600 by
    // 800 page.
    const TextRun r = run(str, 160, 900, width, height, a, d);
    const TextItem item = tf::normalizeTextItem(r, v);

    // Baseline start at (60, 100) on the shown page.
    QCOMPARE(item.str, str);
    // rawY keeps the baseline in viewport units. y is the top edge, the baseline minus the height,
    // as a fraction of page height: (100 - 10) / 800 for the known size row.
    TF_COMPARE_NEAR(item.rawY, 100);
    TF_COMPARE_NEAR(item.x, 60.0 / 600);
    TF_COMPARE_NEAR(item.y, (100 - expectedHeightUnits) / 800);
    TF_COMPARE_NEAR(item.w, expectedWidthUnits / 600);
    TF_COMPARE_NEAR(item.h, expectedHeightUnits / 800);
}

void TestTextItems::normalizeTextItemRotated()
{
    // Rotation 90 on the offset box: (e, f) -> (f - 200, e - 100).
    const Viewport v = Viewport::forPage(kOffsetBox, 90);
    // The point (400, 500) maps to (300, 300). Widths are divided by the rotated page width 792
    // and heights by 612.
    const TextItem item = tf::normalizeTextItem(run(QStringLiteral("xy"), 400, 500, 30, 9), v);
    TF_COMPARE_NEAR(item.rawY, 300);
    TF_COMPARE_NEAR(item.x, 300.0 / 792);
    TF_COMPARE_NEAR(item.y, (300.0 - 9) / 612);
    TF_COMPARE_NEAR(item.w, 30.0 / 792);
    TF_COMPARE_NEAR(item.h, 9.0 / 612);
}

void TestTextItems::textItemsSkipBlankRuns()
{
    // Spaces, an empty string and a no-break space with a tab are all blank, so only A and B are
    // kept, in their original order.
    const PageText page = squarePage({run(QStringLiteral("A"), 10, 990, 10, 10),
                                      run(QStringLiteral("  "), 30, 990, 10, 10),
                                      run(QString(), 40, 990, 10, 10),
                                      run(QStringLiteral("\u00a0\t"), 50, 990, 10, 10),
                                      run(QStringLiteral("B"), 60, 990, 10, 10)});
    const QList<TextItem> items = textItemsOf(page);
    QCOMPARE(items.size(), 2);
    QCOMPARE(items.at(0).str, QStringLiteral("A"));
    QCOMPARE(items.at(1).str, QStringLiteral("B"));
}

void TestTextItems::turnedTextIsLeftOut_data()
{
    // Runs as "text@angle", one character per letter weighing the page's direction.
    QTest::addColumn<QStringList>("runs");
    QTest::addColumn<QString>("kept");

    // textItemsOf keeps the runs whose angle lies near the direction that carries the most
    // characters. Runs far from that direction are dropped, even when they sit between kept runs.
    QTest::newRow("upright page") << QStringList{"Date@0", "Amount@0", "12.00@0"} << "Date Amount 12.00";
    QTest::newRow("a 45 degree watermark over a table")
        << QStringList{"MIETE@0", "S@45", "A@45", "600.00@0", "MPLE@45", "GEHALT@0"} << "MIETE 600.00 GEHALT";
    QTest::newRow("a line up the margin") << QStringList{"Printed@90", "up@90", "Opening@0", "balance@0", "1.00@0"}
                                          << "Opening balance 1.00";
    QTest::newRow("a line down the margin") << QStringList{"Printed@-90", "Opening@0", "balance@0"}
                                            << "Opening balance";
    QTest::newRow("text turned upside down") << QStringList{"Reversed@180", "Opening@0", "balance@0"}
                                             << "Opening balance";
    // Runs at 4 and -3 degrees are kept, while 5.5 in the next row is dropped, so the tolerance
    // lies between 4 and 5.5 degrees.
    QTest::newRow("a few degrees off stays") << QStringList{"Slanted@4", "Opening@0", "balance@-3"}
                                             << "Slanted Opening balance";
    QTest::newRow("just over the tolerance goes") << QStringList{"Slanted@5.5", "Opening@0", "balance@0"}
                                                  << "Opening balance";
    QTest::newRow("whole page turned keeps all") << QStringList{"Date@90", "Amount@90", "12.00@90"}
                                                 << "Date Amount 12.00";
    QTest::newRow("turned page with an upright stamp")
        << QStringList{"Date@90", "Amount@90", "PAID@0", "12.00@90"} << "Date Amount 12.00";
    QTest::newRow("directions either side of 0 are one")
        << QStringList{"Opening@359.5", "balance@0.4", "X@90"} << "Opening balance";
    QTest::newRow("the direction most characters run in wins, even a watermark's")
        << QStringList{"CONFIDENTIAL-COPY-ONLY@45", "Fee@0", "1.00@0"} << "CONFIDENTIAL-COPY-ONLY";
}

void TestTextItems::turnedTextIsLeftOut()
{
    QFETCH(QStringList, runs);
    QFETCH(QString, kept);
    QList<TextRun> page;
    // Runs are laid 100 units apart on one baseline at y 500, each 10 units wide per character.
    // The transform is the same for every run, so only the angle field differs between them.
    double x = 10;
    for (const QString &spec : runs) {
        const QStringList parts = spec.split(u'@');
        TextRun r = run(parts.at(0), x, 500, 10.0 * double(parts.at(0).size()), 10);
        r.angle = parts.at(1).toDouble();
        page.append(r);
        x += 100;
    }
    QStringList texts;
    for (const TextItem &item : textItemsOf(squarePage(page)))
        texts.append(item.str);
    // Kept strings are joined with single spaces, in output order, so one comparison covers both
    // which runs survive and their order.
    QCOMPARE(texts.join(u' '), kept);
}

void TestTextItems::glyphEdgesAndHeightAlongTheLine()
{
    // A 2000 x 1000 page: a page unit is 1/2000 across and 1/1000 down.
    PageText page;
    page.viewport = Viewport::forPage(QRectF(0, 0, 2000, 1000), 0);
    // glyphEdges holds one edge per character plus the end, as offsets from the run start in PDF
    // units: 0, 30 and 40 for "Wi".
    TextRun wide = run(QStringLiteral("Wi"), 200, 500, 40, 20);
    wide.glyphEdges = {0, 30, 40};
    TextRun wrong = run(QStringLiteral("Wi"), 400, 500, 40, 20);
    wrong.glyphEdges = {0, 40}; // not one edge per character and the end
    page.runs = {wide, wrong};
    // The run with mismatched edges still yields an item; only its glyphX is left empty.
    const QList<TextItem> items = textItemsOf(page);
    QCOMPARE(items.size(), 2);
    QCOMPARE(items.at(0).glyphX.size(), 3);
    // Each edge becomes a fraction of page width: (200 + 0) / 2000 = 0.1, (200 + 30) / 2000 =
    // 0.115 and (200 + 40) / 2000 = 0.12.
    TF_COMPARE_NEAR(items.at(0).glyphX.at(0), 0.1);
    TF_COMPARE_NEAR(items.at(0).glyphX.at(1), 0.115);
    TF_COMPARE_NEAR(items.at(0).glyphX.at(2), 0.12);
    // h is the height over the page height, 20 / 1000. heightAlong measures the same 20 units
    // against the page width, 20 / 2000.
    TF_COMPARE_NEAR(items.at(0).h, 0.02);
    TF_COMPARE_NEAR(items.at(0).heightAlong, 0.01);
    QVERIFY(items.at(1).glyphX.isEmpty());

    // Text running upwards has no gaps along the width to weigh.
    TextRun upwards = wide;
    // Only the angle changes here, and with text at 90 degrees heightAlong is expected to be 0.
    upwards.angle = 90;
    page.runs = {upwards};
    QCOMPARE(textItemsOf(page).at(0).heightAlong, 0.0);
}

void TestTextItems::wordBoxes_data()
{
    QTest::addColumn<QString>("str");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QList<int>>("startsAndLengths");

    QTest::newRow("two spaces") << QStringLiteral("12  34") << QStringList{"12", "34"}
                                << QList<int>{0, 2, 4, 2};
    QTest::newRow("tab inside one word") << QStringLiteral("a\tb") << QStringList{"a\tb"}
                                         << QList<int>{0, 3};
    QTest::newRow("only spaces") << QStringLiteral("    ") << QStringList{} << QList<int>{};
    QTest::newRow("only no-break spaces") << QStringLiteral("\u00a0\u00a0\u00a0")
                                          << QStringList{} << QList<int>{};
    QTest::newRow("nbsp joins") << QStringLiteral("12.50\u00a0EUR")
                                << QStringList{QStringLiteral("12.50\u00a0EUR")}
                                << QList<int>{0, 9};
    QTest::newRow("leading space") << QStringLiteral(" Rent due") << QStringList{"Rent", "due"}
                                   << QList<int>{1, 4, 6, 3};
}

void TestTextItems::wordBoxes()
{
    QFETCH(QString, str);
    QFETCH(QStringList, words);
    QFETCH(QList<int>, startsAndLengths);

    // Run at x 100 units, 10 units per character, baseline at 50 units from the top.
    const double runWidth = 10.0 * str.size();
    const PageText page = squarePage({run(str, 100, 950, runWidth, 12)});
    const QList<WordBox> boxes = buildWordBoxes(page);
    QCOMPARE(boxes.size(), words.size());
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        const WordBox &b = boxes.at(i);
        const int start = startsAndLengths.at(2 * i);
        const int length = startsAndLengths.at(2 * i + 1);
        const double c = 0.01; // one character in page fractions
        QCOMPARE(b.str, words.at(i));
        // A word box starts 5% of a character into its first character and is 90% of its
        // characters' width. For " Rent due", Rent starts at 0.1 + 0.01 + 0.0005 = 0.1105 and is 4
        // * 0.009 = 0.036 wide.
        TF_COMPARE_NEAR(b.x, 0.1 + start * c + 0.05 * c);
        // Every word shares the run's top: baseline 50 minus height 12, over 1000.
        TF_COMPARE_NEAR(b.y, (50.0 - 12) / 1000);
        TF_COMPARE_NEAR(b.w, length * 0.9 * c);
        TF_COMPARE_NEAR(b.h, 0.012);
    }
}

void TestTextItems::wordBoxGeometry()
{
    // Several runs: blank runs give nothing, others give one box per word.
    const PageText page = squarePage({run(QStringLiteral("Coffee shop"), 200, 800, 220, 10),
                                      run(QStringLiteral("   "), 500, 800, 30, 10),
                                      run(QStringLiteral("3.50"), 600, 800, 40, 10)});
    const QList<WordBox> boxes = buildWordBoxes(page);
    QCOMPARE(boxes.size(), 3);
    QCOMPARE(boxes.at(0).str, QStringLiteral("Coffee"));
    QCOMPARE(boxes.at(1).str, QStringLiteral("shop"));
    QCOMPARE(boxes.at(2).str, QStringLiteral("3.50"));
    // c = 0.22 / 11 = 0.02
    TF_COMPARE_NEAR(boxes.at(0).x, 0.2 + 0.001);
    TF_COMPARE_NEAR(boxes.at(0).w, 6 * 0.018);
    // "shop" starts after "Coffee " at index 7, so its x is 0.2 + 7 * 0.02 plus the 0.001 inset.
    TF_COMPARE_NEAR(boxes.at(1).x, 0.2 + 7 * 0.02 + 0.001);
    TF_COMPARE_NEAR(boxes.at(1).w, 4 * 0.018);
    // c = 0.04 / 4 = 0.01
    TF_COMPARE_NEAR(boxes.at(2).x, 0.6 + 0.0005);
    TF_COMPARE_NEAR(boxes.at(2).w, 4 * 0.009);
    // The top of the 3.50 run is (1000 - 800 - 10) / 1000 = 0.19.
    TF_COMPARE_NEAR(boxes.at(2).y, 0.19);
    TF_COMPARE_NEAR(boxes.at(2).h, 0.01);
}

void TestTextItems::runBoxes()
{
    const PageText page = squarePage({run(QStringLiteral("Coffee shop"), 200, 800, 220, 10),
                                      run(QStringLiteral(" \u00a0 "), 500, 800, 30, 10),
                                      run(QStringLiteral("3.50"), 600, 700, 0, 0, 10, 14)});
    // Run boxes cover a whole run with no inset: the first spans 0.2 to 0.42 across and 0.19 to
    // 0.2 down. The blank run between gives no box, so the third run becomes box 1.
    const QList<RunBox> boxes = buildRunBoxes(page);
    QCOMPARE(boxes.size(), 2);
    TF_COMPARE_NEAR(boxes.at(0).normX, 0.2);
    TF_COMPARE_NEAR(boxes.at(0).normY, 0.19);
    TF_COMPARE_NEAR(boxes.at(0).normW, 0.22);
    TF_COMPARE_NEAR(boxes.at(0).normH, 0.01);
    // Unknown width and height: 4 * 10 / 2 = 20 units wide, 14 high.
    TF_COMPARE_NEAR(boxes.at(1).normX, 0.6);
    // The baseline is at 1000 - 700 = 300, and the fallback height d = 14 is subtracted from it to
    // get the top.
    TF_COMPARE_NEAR(boxes.at(1).normY, (300.0 - 14) / 1000);
    TF_COMPARE_NEAR(boxes.at(1).normW, 0.02);
    TF_COMPARE_NEAR(boxes.at(1).normH, 0.014);
}

// QTEST_GUILESS_MAIN supplies main with a QCoreApplication, so these tests run without a GUI.
QTEST_GUILESS_MAIN(TestTextItems)
#include "tst_textitems.moc"
