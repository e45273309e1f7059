// Selecting with the select tool: hit tests, Ctrl+click, moving and resizing
// the selection, box selection.

#include "ZoneEditorTestSupport.h"

#include <QSet>
#include <QSignalSpy>
#include <QTest>

using namespace zonetest;

// Feeds press, move and release events to ZoneEditor through the Fixture in overlay pixels, and
// checks which zones end up selected, how their page-fraction rectangles change, the drag mode
// chosen on press, the marquee, and whether a history step is recorded. In each hand-written
// sequence flushMove() follows move() before any check or release, so the move has taken effect.
// Moving, resizing, or a plain click on a zone adds one step and marks results Stale. Ctrl+click
// deselection and box selection add none and leave results Current.
class TestZoneSelection : public QObject
{
    Q_OBJECT

private slots:
    void pressSelectsTopmost_data();
    void pressSelectsTopmost();
    void dragMovesSelection_data();
    void dragMovesSelection();
    void handleResizesSelection_data();
    void handleResizesSelection();
    void ctrlClickDeselectsWithoutDrag();
    void clickWithoutMovingRecordsStep();
    void boxSelect_data();
    void boxSelect();
    void secondPressDuringDragIgnored();
};

void TestZoneSelection::pressSelectsTopmost_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QString>("selected"); // empty: nothing, a box selection starts

    // A: 100..300 x 125..375; Over (later in the list): 200..400 x 250..500.
    QTest::newRow("overlap: the later zone") << QPointF(250, 300) << "Over";
    // Zone edges count as hits: x 300 is on A's right edge and is still A, since Over only starts
    // at y 250.
    QTest::newRow("only under A") << QPointF(150, 150) << "A";
    QTest::newRow("A's right edge") << QPointF(300, 200) << "A";
    QTest::newRow("Over's bottom right corner") << QPointF(400, 500) << "Over";
    // Half a pixel past Over's right edge misses every zone, so the press starts a box selection.
    QTest::newRow("just outside") << QPointF(400.5, 300) << "";
}

void TestZoneSelection::pressSelectsTopmost()
{
    QFETCH(QPointF, point);
    QFETCH(QString, selected);

    Fixture f;
    f.add("A", kA);
    f.add("Over", kOverA);
    f.editor.press(at(point), false);

    QCOMPARE(f.selectedNames(), selected.isEmpty() ? QStringList{} : QStringList{selected});
    // A hit gives Move and a miss gives BoxSelect.
    QCOMPARE(f.editor.dragMode(), selected.isEmpty() ? DragMode::BoxSelect : DragMode::Move);
}

void TestZoneSelection::dragMovesSelection_data()
{
    QTest::addColumn<QStringList>("preselected");
    QTest::addColumn<QPointF>("pressAt");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<QPointF>("delta"); // pixels
    QTest::addColumn<QStringList>("moved");

    const QPointF onA(150, 200);
    const QPointF onB(450, 600);
    QTest::newRow("both selected move together")
        << QStringList{"A", "B"} << onA << false << QPointF(80, 100) << QStringList{"A", "B"};
    // Pressing an unselected zone without Ctrl replaces the selection with that zone before
    // dragging.
    QTest::newRow("unselected zone becomes the selection")
        << QStringList{"A"} << onB << false << QPointF(80, 100) << QStringList{"B"};
    // Ctrl on an unselected zone adds it, and the drag then moves both A and B by the same delta.
    QTest::newRow("ctrl adds and moves both")
        << QStringList{"A"} << onB << true << QPointF(-40, 50) << QStringList{"A", "B"};
    // With the 800 × 1000 px overlay implied by the data comments, A at x 0.125 moves by −400/800
    // = −0.5 to −0.375, and y goes from 0.125 to −0.475; nothing holds it on the page.
    QTest::newRow("off the page, not clamped")
        << QStringList{} << onA << false << QPointF(-400, -600) << QStringList{"A"};
}

void TestZoneSelection::dragMovesSelection()
{
    QFETCH(QStringList, preselected);
    QFETCH(QPointF, pressAt);
    QFETCH(bool, ctrl);
    QFETCH(QPointF, delta);
    QFETCH(QStringList, moved);

    Fixture f;
    f.add("A", kA);
    f.add("B", kB);
    f.add("C", QRectF(0.8, 0.1, 0.1, 0.1));
    f.select(preselected);
    const ZoneList origins = f.state.pageZones();

    f.drag(pressAt, pressAt + delta, ctrl);

    // Pixel delta to page fractions: 80 px / 800 gives 0.1.
    const double dxf = delta.x() / kW;
    const double dyf = delta.y() / kH;
    for (const Zone &origin : origins) {
        const Zone *now = f.find(origin.name);
        QVERIFY(now);
        const bool shouldMove = moved.contains(origin.name);
        const QRectF expected = rectOf(origin).translated(shouldMove ? dxf : 0, shouldMove ? dyf : 0);
        COMPARE_RECT(rectOf(*now), expected);
    }
    QCOMPARE(f.selectedNames().size(), moved.size());
    for (const QString &n : moved)
        QVERIFY(f.selectedNames().contains(n));
    // One step per drag, however many zones moved.
    QCOMPARE(f.state.history.size(), 2);
    QCOMPARE(f.state.resultsLook(), ResultsLook::Stale);
}

void TestZoneSelection::handleResizesSelection_data()
{
    QTest::addColumn<bool>("both"); // B selected too
    QTest::addColumn<QPointF>("grab");
    QTest::addColumn<QPointF>("delta"); // pixels
    QTest::addColumn<QRectF>("expectedA");
    QTest::addColumn<QRectF>("expectedB");

    // A: 0.25, 0.25, 0.1 x 0.2 (px 200..280 x 250..450); B: 0.5, 0.6, 0.2 x 0.1.
    const QRectF b(0.5, 0.6, 0.2, 0.1);
    // The grab sits on the right edge's midpoint; +80 px is +0.1, so the width goes from 0.1 to
    // 0.2.
    QTest::newRow("r widens") << false << QPointF(280, 350) << QPointF(80, 0)
                              << QRectF(0.25, 0.25, 0.2, 0.2) << b;
    // The left edge follows the pointer to 0.25 + 120/800 = 0.4. The width would be 0.1 − 0.15 and
    // is floored at 0.01, so the zone shifts right past its old right edge.
    QTest::newRow("l past the right edge: width floored, left edge follows")
        << false << QPointF(200, 350) << QPointF(120, 0) << QRectF(0.4, 0.25, 0.01, 0.2) << b;
    // The top follows the pointer to 0.25 + 300/1000 = 0.55; the height 0.2 − 0.3 is floored at
    // 0.01.
    QTest::newRow("t past the bottom: height floored, top follows")
        << false << QPointF(240, 250) << QPointF(0, 300) << QRectF(0.25, 0.55, 0.1, 0.01) << b;
    // +40 px and +50 px move the top-left corner by 0.05 and 0.05, shrinking the width to 0.05 and
    // the height to 0.15.
    QTest::newRow("tl shrinks both axes")
        << false << QPointF(200, 250) << QPointF(40, 50) << QRectF(0.3, 0.3, 0.05, 0.15) << b;
    // The same fractional change is applied to B: width 0.2 + 0.1 = 0.3, height 0.1 + 0.1 = 0.2,
    // with B's top-left fixed.
    QTest::newRow("br of A resizes B the same way")
        << true << QPointF(280, 450) << QPointF(80, 100) << QRectF(0.25, 0.25, 0.2, 0.3)
        << QRectF(0.5, 0.6, 0.3, 0.2);
    // B also loses 0.15 of width, ending at 0.05 with its left edge at 0.65; only A needed the
    // 0.01 floor.
    QTest::newRow("l of A floors the narrower one only")
        << true << QPointF(200, 350) << QPointF(120, 0) << QRectF(0.4, 0.25, 0.01, 0.2)
        << QRectF(0.65, 0.6, 0.05, 0.1);
}

void TestZoneSelection::handleResizesSelection()
{
    QFETCH(bool, both);
    QFETCH(QPointF, grab);
    QFETCH(QPointF, delta);
    QFETCH(QRectF, expectedA);
    QFETCH(QRectF, expectedB);

    Fixture f;
    f.add("A", QRectF(0.25, 0.25, 0.1, 0.2));
    f.add("B", QRectF(0.5, 0.6, 0.2, 0.1));
    f.select(both ? QStringList{"A", "B"} : QStringList{"A"});

    f.editor.press(at(grab), false);
    // Pressing a handle of a selected zone chooses Resize instead of Move.
    QCOMPARE(f.editor.dragMode(), DragMode::Resize);
    f.editor.move(at(grab + delta));
    f.editor.flushMove();
    f.editor.release(at(grab + delta));

    COMPARE_RECT(rectOf(*f.find("A")), expectedA);
    COMPARE_RECT(rectOf(*f.find("B")), expectedB);
    QCOMPARE(f.state.history.size(), 2);
    QCOMPARE(f.state.resultsLook(), ResultsLook::Stale);
}

// Ctrl+press on the selected A removes it from the selection. The drag that follows moves nothing,
// records no step and keeps results Current.
void TestZoneSelection::ctrlClickDeselectsWithoutDrag()
{
    Fixture f;
    f.add("A", kA);
    f.add("B", kB);
    f.select({"A", "B"});
    const ZoneList before = f.state.pageZones();

    f.drag(QPointF(150, 200), QPointF(250, 300), true);

    QCOMPARE(f.selectedNames(), QStringList{"B"});
    QCOMPARE(f.state.pageZones(), before);
    QCOMPARE(f.state.history.size(), 1);
    QCOMPARE(f.state.resultsLook(), ResultsLook::Current);
}

// A press and release on the same point selects A. Even though no zone changed, it records a step
// and marks results Stale.
void TestZoneSelection::clickWithoutMovingRecordsStep()
{
    Fixture f;
    f.add("A", kA);
    const ZoneList before = f.state.pageZones();

    f.drag(QPointF(150, 200), QPointF(150, 200));

    QCOMPARE(f.selectedNames(), QStringList{"A"});
    QCOMPARE(f.state.pageZones(), before);
    QCOMPARE(f.state.history.size(), 2);
    QCOMPARE(f.state.resultsLook(), ResultsLook::Stale);
    QVERIFY(!f.state.extractedData.isEmpty()); // stale, not dropped
    QVERIFY(!f.state.highlights().isEmpty());
}

void TestZoneSelection::boxSelect_data()
{
    QTest::addColumn<QStringList>("preselected");
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<QStringList>("selected");

    // A: 100..300 x 125..375; B: 400..600 x 500..750.
    QTest::newRow("partly over A") << QStringList{} << QPointF(50, 50) << QPointF(150, 200)
                                   << false << QStringList{"A"};
    // Dragged from the lower right to the upper left: the marquee is normalized, and the selection
    // follows list order.
    QTest::newRow("over both, list order") << QStringList{} << QPointF(650, 800)
                                           << QPointF(250, 300) << false
                                           << QStringList{"A", "B"};
    // A marquee that only shares A's right edge has no area in common with A and selects nothing,
    // unlike a press on that edge.
    QTest::newRow("touching A's right edge only") << QStringList{} << QPointF(300, 100)
                                                  << QPointF(350, 400) << false << QStringList{};
    QTest::newRow("touching A's top edge only") << QStringList{} << QPointF(150, 50)
                                                << QPointF(250, 125) << false << QStringList{};
    QTest::newRow("without ctrl the selection starts over")
        << QStringList{"B"} << QPointF(50, 50) << QPointF(150, 200) << false << QStringList{"A"};
    // With Ctrl, B stays first and A is appended after it.
    QTest::newRow("ctrl adds to the selection")
        << QStringList{"B"} << QPointF(50, 50) << QPointF(150, 200) << true
        << QStringList{"B", "A"};
    // A zero-size box on empty overlay clears the earlier selection.
    QTest::newRow("click on empty overlay clears")
        << QStringList{"A"} << QPointF(700, 100) << QPointF(700, 100) << false << QStringList{};
}

void TestZoneSelection::boxSelect()
{
    QFETCH(QStringList, preselected);
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(bool, ctrl);
    QFETCH(QStringList, selected);

    Fixture f;
    f.add("A", kA);
    f.add("B", kB);
    f.select(preselected);
    const ZoneList before = f.state.pageZones();

    f.editor.press(at(from), ctrl);
    QCOMPARE(f.editor.dragMode(), DragMode::BoxSelect);
    f.editor.move(at(to));
    f.editor.flushMove();
    // The marquee holds the normalized pixel rectangle between press and pointer while dragging.
    COMPARE_RECT(f.editor.marqueeRect(), QRectF(from, to).normalized());
    f.editor.release(at(to));

    QCOMPARE(f.selectedNames(), selected);
    // Release selects and clears the marquee, leaving the zones untouched.
    QVERIFY(f.editor.marqueeRect().isNull());
    QCOMPARE(f.state.pageZones(), before);
    QCOMPARE(f.state.history.size(), 1);
    QCOMPARE(f.state.resultsLook(), ResultsLook::Current);
}

// A second press arriving mid-drag, over B, is ignored: the mode stays Move and A alone is
// selected. The release at the last move point moves A by (80, 100) px and leaves B where it was.
void TestZoneSelection::secondPressDuringDragIgnored()
{
    Fixture f;
    f.add("A", kA);
    f.add("B", kB);
    f.editor.press(at(QPointF(150, 200)), false);
    f.editor.move(at(QPointF(230, 300)));
    f.editor.flushMove();

    f.editor.press(at(QPointF(450, 600)), false); // another button, over B
    QCOMPARE(f.editor.dragMode(), DragMode::Move);
    QCOMPARE(f.selectedNames(), QStringList{"A"});

    f.editor.release(at(QPointF(230, 300)));
    COMPARE_RECT(rectOf(*f.find("A")), kA.translated(80 / kW, 100 / kH));
    COMPARE_RECT(rectOf(*f.find("B")), kB);
    QCOMPARE(f.state.history.size(), 2);
}

QTEST_GUILESS_MAIN(TestZoneSelection)
#include "tst_zone_selection.moc"
