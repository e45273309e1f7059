// The overlay's painting, checked by rendering into an image and reading
// pixels back.

#include "viewer/ZoneGeometry.h"
#include "viewer/zones/OverlayPainter.h"

#include "core/AppState.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>

using namespace tf;

namespace {

// Renders an AppState's page zones, highlights, debug text boxes and editor feedback rectangles
// through OverlayPainter into a 600 × 800 image, then checks colours, alpha, line widths and dash
// runs at chosen pixels. addZone builds a zone on the state's current page, optionally selected or
// strict, and render wraps OverlayPainter::render with a device pixel ratio and feedback. Colour
// checks go through sameOpaque, which requires full opacity and an exact RGB match, with describe
// producing readable failure text. runsAlongRow turns one pixel row into alternating dash and gap
// lengths.
constexpr int kW = 600;
constexpr int kH = 800;

const QColor kSelectedBlue("#2563eb");
const QColor kStrictRed("#ef4444");
const QColor kPreviewBlue("#3b82f6");
const QColor kSnapAmber("#f59e0b");

// px 120..240 x 160..240
const QRectF kZone(0.2, 0.2, 0.2, 0.1);

QImage render(const AppState &state, qreal dpr = 1, const OverlayFeedback &feedback = {})
{
    return OverlayPainter(state).render(QSizeF(kW, kH), dpr, feedback);
}

// The id and name come from the page's zone count, so the third zone gets id 3 and "Col 3". The
// returned reference points into the page list and holds only until that list changes.
Zone &addZone(AppState &state, QRectF fractions, int colorIdx = 0, bool selected = false,
              bool strict = false)
{
    ZoneList &zones = state.pageZones();
    Zone z = Zone::drawn(zones.size() + 1, QStringLiteral("Col %1").arg(zones.size() + 1),
                         fractions.x(), fractions.y(), fractions.width(), fractions.height(),
                         colorIdx);
    if (strict)
        z.setStrict(true);
    zones.append(z);
    if (selected)
        state.selectedZoneIds.append(z.id);
    return zones.last();
}

bool sameOpaque(const QColor &actual, const QColor &expected)
{
    // Any translucent or anti-aliased pixel fails, so a match means a solid, unblended line pixel.
    return actual.alpha() == 255 && actual.rgb() == expected.rgb();
}

QByteArray describe(const QColor &c)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue())
        .arg(c.alpha())
        .toUtf8();
}

#define COMPARE_OPAQUE(actual, expected)                                                  \
    QVERIFY2(sameOpaque(actual, expected), describe(actual) + " != " + describe(expected))

// Lengths of the runs of pixels of the colour along a row, from x0 to x1
// (exclusive), as (on, off, on, off, ...) starting with the first on-run.
QList<int> runsAlongRow(const QImage &image, int y, int x0, int x1, const QColor &color)
{
    // Leading pixels that miss are skipped, so runs[0] is always an on-run. For off, on, on, off
    // the result is [2, 1]: the first hit opens a run and the change back to a miss opens the
    // off-run.
    QList<int> runs;
    bool on = false;
    for (int x = x0; x < x1; ++x) {
        const bool hit = sameOpaque(image.pixelColor(x, y), color);
        if (runs.isEmpty() && !hit)
            continue;
        if (runs.isEmpty() || hit != on) {
            runs.append(0);
            on = hit;
        }
        ++runs.last();
    }
    return runs;
}

} // namespace

class TestOverlayPainter : public QObject
{
    Q_OBJECT
private slots:
    void zoneOutlineAndFill_data();
    void zoneOutlineAndFill();
    void handlesAreWhiteSquaresWithBlueOutline();
    void labelTab_data();
    void labelTab();
    void dashPatterns_data();
    void dashPatterns();
    void laterZonesPaintOverEarlierOnes();
    void highlightOpacityFollowsResultsLook_data();
    void highlightOpacityFollowsResultsLook();
    void textBounds_data();
    void textBounds();
    void createPreviewAndSnap();
    void outlinesAreCrisp_data();
    void outlinesAreCrisp();
};

void TestOverlayPainter::zoneOutlineAndFill_data()
{
    QTest::addColumn<int>("colorIdx");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QColor>("outline");
    QTest::addColumn<QColor>("fill");
    QTest::newRow("plain, palette 0") << 0 << false << QColor("#3b82f6") << QColor("#3b82f6");
    QTest::newRow("plain, palette 1") << 1 << false << QColor("#10b981") << QColor("#10b981");
    // Index 7 draws with the same colours as index 1, so indices wrap around the palette.
    QTest::newRow("plain, palette 7 wraps to 1") << 7 << false << QColor("#10b981") << QColor("#10b981");
    // Selection replaces only the outline colour; the fill keeps the palette colour.
    QTest::newRow("selected, palette 3") << 3 << true << kSelectedBlue << QColor("#ef4444");
}

void TestOverlayPainter::zoneOutlineAndFill()
{
    QFETCH(int, colorIdx);
    QFETCH(bool, selected);
    QFETCH(QColor, outline);
    QFETCH(QColor, fill);
    AppState state;
    addZone(state, kZone, colorIdx, selected);
    const QImage image = render(state);

    // Left and right edges away from the handles (which sit at y 160, 200, 240).
    COMPARE_OPAQUE(image.pixelColor(120, 180), outline);
    COMPARE_OPAQUE(image.pixelColor(240, 220), outline);
    // Selected outlines are 2 px wide, centred on the edge.
    QCOMPARE(sameOpaque(image.pixelColor(119, 180), outline), selected);

    const QColor inside = image.pixelColor(180, 190);
    // The fill's alpha must equal kZoneFillAlpha and each channel must be within 2 of the palette
    // colour, allowing for rounding in the blend.
    QVERIFY2(std::abs(inside.alphaF() - kZoneFillAlpha) < 0.01, describe(inside));
    QVERIFY2(std::abs(inside.red() - fill.red()) <= 2 && std::abs(inside.green() - fill.green()) <= 2
                 && std::abs(inside.blue() - fill.blue()) <= 2,
             describe(inside));
    // 20 px left of the zone nothing is painted.
    QCOMPARE(image.pixelColor(100, 180).alpha(), 0);
}

void TestOverlayPainter::handlesAreWhiteSquaresWithBlueOutline()
{
    AppState state;
    addZone(state, kZone, 0, true);
    const QImage image = render(state);
    const QRectF r(120, 160, 120, 80);
    // Each handle's centre, and a point 2 px down-right of it, are white, while 3 px out to the
    // left, right and top the blue border shows.
    for (ZoneHandle handle : kHandlePaintOrder) {
        const QPoint p = handlePoint(r, handle).toPoint();
        COMPARE_OPAQUE(image.pixelColor(p), QColor(Qt::white));
        COMPARE_OPAQUE(image.pixelColor(p + QPoint(2, 2)), QColor(Qt::white));
        COMPARE_OPAQUE(image.pixelColor(p + QPoint(-3, 0)), kSelectedBlue);
        COMPARE_OPAQUE(image.pixelColor(p + QPoint(3, 0)), kSelectedBlue);
        COMPARE_OPAQUE(image.pixelColor(p + QPoint(0, -3)), kSelectedBlue);
    }
    // No handles on an unselected zone.
    AppState plain;
    addZone(plain, kZone, 0, false);
    // (180, 160) is where the top-middle handle would be on a selected zone.
    QVERIFY(!sameOpaque(render(plain).pixelColor(180, 160), QColor(Qt::white)));
}

void TestOverlayPainter::labelTab_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("strict");
    QTest::addColumn<QColor>("tab"); // invalid: no tab
    QTest::newRow("plain: none") << false << false << QColor();
    QTest::newRow("strict: red") << false << true << kStrictRed;
    QTest::newRow("selected: blue") << true << false << kSelectedBlue;
    QTest::newRow("selected and strict: blue") << true << true << kSelectedBlue;
}

void TestOverlayPainter::labelTab()
{
    QFETCH(bool, selected);
    QFETCH(bool, strict);
    QFETCH(QColor, tab);
    AppState state;
    addZone(state, kZone, 1, selected, strict);
    const QImage image = render(state);

    // The tab spans y 144..159 above the zone's top-left corner; its top rows
    // and its first columns carry no text.
    const QPoint corner(120, 160);
    // An invalid colour means no tab: the pixel 15 px above the corner stays transparent.
    if (!tab.isValid()) {
        QCOMPARE(image.pixelColor(corner + QPoint(2, -15)).alpha(), 0);
        return;
    }
    COMPARE_OPAQUE(image.pixelColor(corner + QPoint(2, -15)), tab);
    COMPARE_OPAQUE(image.pixelColor(corner + QPoint(2, -5)), tab);
    // Two pixels above the tab, at y 143, nothing is painted.
    QCOMPARE(image.pixelColor(corner + QPoint(2, -17)).alpha(), 0);
    // White text within the tab.
    int whitish = 0;
    for (int y = 144; y < 160; ++y) {
        for (int x = 124; x < 150; ++x) {
            const QColor c = image.pixelColor(x, y);
            whitish += c.red() > 200 && c.green() > 200 && c.blue() > 200;
        }
    }
    QVERIFY(whitish > 5);
    // The tab reaches past the name's text: "Col 1" (and the scissors) at 10 px.
    COMPARE_OPAQUE(image.pixelColor(corner + QPoint(4 + 20, -15)), tab);
}

void TestOverlayPainter::dashPatterns_data()
{
    QTest::addColumn<int>("what"); // 0 strict zone, 1 marquee, 2 snap preview
    QTest::addColumn<QColor>("color");
    QTest::addColumn<int>("dash");
    QTest::addColumn<int>("gap");
    QTest::newRow("strict zone 4/2") << 0 << QColor("#3b82f6") << 4 << 2;
    QTest::newRow("marquee 5/3") << 1 << kPreviewBlue << 5 << 3;
    QTest::newRow("snap preview 4/4") << 2 << kSnapAmber << 4 << 4;
}

void TestOverlayPainter::dashPatterns()
{
    QFETCH(int, what);
    QFETCH(QColor, color);
    QFETCH(int, dash);
    QFETCH(int, gap);
    AppState state;
    OverlayFeedback feedback;
    const QRectF pixels(120, 160, 120, 80);
    if (what == 0)
        addZone(state, kZone, 0, false, true);
    else if (what == 1)
        feedback.marquee = pixels;
    else
        feedback = {QRectF(100, 100, 300, 300), pixels, {}};
    const QImage image = render(state, 1, feedback);

    // Along the bottom edge, leaving out the runs cut by the corners.
    const QList<int> runs = runsAlongRow(image, 240, 121, 240, color);
    QVERIFY2(runs.size() >= 8, qPrintable(QString::number(runs.size())));
    // The first and last runs may be cut by the corners and are skipped. Odd indices are gaps and
    // even ones dashes, since runs[0] is on.
    for (qsizetype i = 1; i + 1 < runs.size(); ++i)
        QCOMPARE(runs[i], i % 2 == 0 ? dash : gap);
}

void TestOverlayPainter::laterZonesPaintOverEarlierOnes()
{
    AppState state;
    addZone(state, QRectF(0.1, 0.1, 0.5, 0.5), 0);  // px 60..360 x 80..480
    addZone(state, QRectF(0.2, 0.2, 0.2, 0.1), 1);  // inside the first
    const QImage image = render(state);
    // (120, 180) is on the second zone's left edge, inside the first zone, so the second zone's
    // outline must come out on top.
    COMPARE_OPAQUE(image.pixelColor(120, 180), QColor("#10b981"));
}

void TestOverlayPainter::highlightOpacityFollowsResultsLook_data()
{
    QTest::addColumn<int>("look"); // 0 none, 1 current, 2 stale
    QTest::addColumn<int>("page");
    QTest::addColumn<double>("alpha");
    // Alpha is 0.4 while results are Current and 0.25 when Stale or with no results. A highlight
    // for page 2 is not drawn on the state's page.
    QTest::newRow("current") << 1 << 1 << 0.4;
    QTest::newRow("stale") << 2 << 1 << 0.25;
    QTest::newRow("none on show") << 0 << 1 << 0.25;
    QTest::newRow("other page") << 1 << 2 << 0.0;
}

void TestOverlayPainter::highlightOpacityFollowsResultsLook()
{
    QFETCH(int, look);
    QFETCH(int, page);
    QFETCH(double, alpha);
    AppState state;
    state.setHighlights({{page, {Highlight{0.5, 0.5, 0.1, 0.05}}}}); // px 300..360 x 400..440
    // Look 0 sets no rows, leaving only the highlights.
    if (look != 0) {
        ExtractedRow row;
        row.set(QStringLiteral("Col 1"), QStringLiteral("x"));
        state.extractedData = {row};
        state.updateDataPreview();
    }
    if (look == 2)
        state.invalidateDataUI();

    const QColor c = render(state).pixelColor(330, 420);
    QVERIFY2(std::abs(c.alphaF() - alpha) < 0.01, describe(c));
    // The colour is only checked where something was painted.
    if (alpha > 0) {
        QVERIFY2(std::abs(c.red() - 34) <= 2 && std::abs(c.green() - 197) <= 2
                     && std::abs(c.blue() - 94) <= 2,
                 describe(c));
    }
}

void TestOverlayPainter::textBounds_data()
{
    QTest::addColumn<bool>("shown");
    QTest::newRow("on") << true;
    QTest::newRow("off") << false;
}

void TestOverlayPainter::textBounds()
{
    QFETCH(bool, shown);
    AppState state;
    state.showTextBounds = shown;
    state.debugTextBoxes = {RunBox{0.5, 0.5, 0.1, 0.05}}; // px 300..360 x 400..440
    const QImage image = render(state);

    const QColor edge = image.pixelColor(300, 420);
    if (!shown) {
        QCOMPARE(edge.alpha(), 0);
        return;
    }
    // A half-transparent outline of full red with no green.
    QVERIFY2(std::abs(edge.alphaF() - 0.5) < 0.01 && edge.red() >= 253 && edge.green() == 0,
             describe(edge));
    QCOMPARE(image.pixelColor(330, 420).alpha(), 0); // outline only
}

void TestOverlayPainter::createPreviewAndSnap()
{
    AppState state;
    OverlayFeedback feedback;
    // The create preview draws a solid outline at x 100 and a fill of alpha 0.2 inside.
    feedback.createPreview = QRectF(100, 100, 200, 200);
    const QImage plain = render(state, 1, feedback);
    COMPARE_OPAQUE(plain.pixelColor(100, 150), kPreviewBlue);
    const QColor inside = plain.pixelColor(200, 200);
    QVERIFY2(std::abs(inside.alphaF() - 0.2) < 0.01 && std::abs(inside.blue() - 246) <= 2,
             describe(inside));

    feedback.snapPreview = QRectF(150, 150, 60, 30);
    const QImage snapped = render(state, 1, feedback);
    const QColor snapInside = snapped.pixelColor(180, 165);
    // The amber fill lies over the blue one.
    QVERIFY2(snapInside.red() > inside.red() + 50, describe(snapInside));
}

void TestOverlayPainter::outlinesAreCrisp_data()
{
    QTest::addColumn<qreal>("dpr");
    QTest::addColumn<double>("leftPx"); // the zone's left edge in overlay pixels
    QTest::addColumn<bool>("selected");
    QTest::addColumn<int>("deviceWidth");
    QTest::newRow("ratio 1, whole pixel") << qreal(1) << 120.0 << false << 1;
    QTest::newRow("ratio 1, between pixels") << qreal(1) << 120.4 << false << 1;
    QTest::newRow("ratio 1, selected") << qreal(1) << 120.0 << true << 2;
    QTest::newRow("ratio 2, whole pixel") << qreal(2) << 120.0 << false << 2;
    QTest::newRow("ratio 2, between pixels") << qreal(2) << 120.3 << false << 2;
    QTest::newRow("ratio 2, selected") << qreal(2) << 120.0 << true << 4;
    // At 150 % a 1 px line covers 1.5 device pixels: it must come out the
    // same width on every edge, wherever the edge falls.
    QTest::newRow("ratio 1.5, x .3") << qreal(1.5) << 120.3 << false << 2;
    QTest::newRow("ratio 1.5, x .5") << qreal(1.5) << 120.5 << false << 2;
    QTest::newRow("ratio 1.5, x .7") << qreal(1.5) << 120.7 << false << 2;
}

void TestOverlayPainter::outlinesAreCrisp()
{
    QFETCH(qreal, dpr);
    QFETCH(double, leftPx);
    QFETCH(bool, selected);
    QFETCH(int, deviceWidth);
    AppState state;
    addZone(state, QRectF(leftPx / kW, 0.2, 0.2, 0.1), 0, selected);
    const QImage image = render(state, dpr);
    const QColor outline = selected ? kSelectedBlue : QColor("#3b82f6");

    // Across the left and the right edge (120 px apart) at y = 180 every
    // device pixel is either the outline, the 20 % fill or empty: nothing
    // smeared in between.
    const int y = int(180 * dpr);
    for (const double edge : {leftPx, leftPx + 120}) {
        int outlinePixels = 0;
        // Scans 6 overlay pixels each side of the edge, converted to device pixels.
        for (int x = int((edge - 6) * dpr); x < int((edge + 6) * dpr); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (sameOpaque(c, outline))
                ++outlinePixels;
            else
                QVERIFY2(c.alpha() == 0 || std::abs(c.alphaF() - kZoneFillAlpha) < 0.01,
                         describe(c) + " at " + QByteArray::number(x));
        }
        // Exactly deviceWidth solid pixels, e.g. 4 for a selected 2 px outline at ratio 2: lines
        // land on whole device pixels.
        QCOMPARE(outlinePixels, deviceWidth);
    }
}

QTEST_MAIN(TestOverlayPainter)
#include "tst_overlay_painter.moc"
