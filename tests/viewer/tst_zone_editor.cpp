// Drawing zones, hover and pointer shape, tools, panning and the pointer
// input plumbing of the zone editor (ignored presses, coalesced moves).

#include "ZoneEditorTestSupport.h"

#include <QSet>
#include <QSignalSpy>
#include <QTest>

using namespace zonetest;

// Qt Test runs every private slot as a test case; where a slot has a matching _data slot, the test
// runs once per row that _data adds, and QFETCH reads that row's columns by name.
class TestZoneEditor : public QObject
{
    Q_OBJECT

private slots:
    void canvasCoords_data();
    void canvasCoords();
    void drawCreatesZone_data();
    void drawCreatesZone();
    void newZoneDefaults_data();
    void newZoneDefaults();
    void drawSnaps_data();
    void drawSnaps();
    void drawPressClearsSelection();
    void idsStayDistinct();
    void hoverFindsHandle_data();
    void hoverFindsHandle();
    void cursorFollowsTool_data();
    void cursorFollowsTool();
    void hoverDroppedWhenZoneGoes();
    void setTool_data();
    void setTool();
    void panFollowsPointer_data();
    void panFollowsPointer();
    void releasingSpaceEndsPan();
    void pressIgnored_data();
    void pressIgnored();
    void sidebarResizeSwallowsMoveAndRelease();
    void movesCoalescedPerFrame();
};

void TestZoneEditor::canvasCoords_data()
{
    QTest::addColumn<QPointF>("pos");
    QTest::addColumn<QSizeF>("displayed");
    QTest::addColumn<QSizeF>("pixels");
    QTest::addColumn<QPointF>("expected");

    QTest::newRow("same size") << QPointF(10, 20) << QSizeF(918, 1188) << QSizeF(918, 1188)
                               << QPointF(10, 20);
    // Each axis is scaled by pixels over displayed size: 10 * 918 / 459 = 20 and 20 * 1188 / 594 =
    // 40.
    QTest::newRow("shown at half size") << QPointF(10, 20) << QSizeF(459, 594)
                                        << QSizeF(918, 1188) << QPointF(20, 40);
    // The axes are scaled separately, not by one shared factor: x becomes 10 * 200 / 100 = 20 and
    // y becomes 20 * 200 / 400 = 10.
    QTest::newRow("axes scaled apart") << QPointF(10, 20) << QSizeF(100, 400) << QSizeF(200, 200)
                                       << QPointF(20, 10);
    // A zero displayed size gives no usable ratio, so the position is returned unchanged rather
    // than divided by zero.
    QTest::newRow("not shown yet") << QPointF(10, 20) << QSizeF(0, 0) << QSizeF(918, 1188)
                                   << QPointF(10, 20);
}

void TestZoneEditor::canvasCoords()
{
    QFETCH(QPointF, pos);
    QFETCH(QSizeF, displayed);
    QFETCH(QSizeF, pixels);
    QFETCH(QPointF, expected);
    QCOMPARE(tf::canvasCoords(pos, displayed, pixels), expected);
}

void TestZoneEditor::drawCreatesZone_data()
{
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<bool>("created");
    QTest::addColumn<QRectF>("expected"); // page fractions

    // Together with the two 5-pixel rows below, this sets the minimum size: both sides must reach
    // 6 pixels, and one short side is enough to create nothing.
    QTest::newRow("6 x 6 creates") << QPointF(100, 200) << QPointF(106, 206) << true
                                   << QRectF(100 / kW, 200 / kH, 6 / kW, 6 / kH);
    // Dragging up and to the left is normalized, so the zone starts at the release point, (94,
    // 194).
    QTest::newRow("6 x 6 up and left") << QPointF(100, 200) << QPointF(94, 194) << true
                                       << QRectF(94 / kW, 194 / kH, 6 / kW, 6 / kH);
    // The rectangle is normalized to 100..300 x 400..500 pixels, giving a y of 400 / kH = 0.4 and
    // a height of 100 / kH = 0.1.
    QTest::newRow("dragged from bottom right") << QPointF(300, 500) << QPointF(100, 400) << true
                                               << QRectF(100 / kW, 0.4, 200 / kW, 0.1);
    QTest::newRow("5 x 40 creates nothing") << QPointF(100, 200) << QPointF(105, 240) << false
                                            << QRectF();
    QTest::newRow("40 x 5 creates nothing") << QPointF(100, 200) << QPointF(140, 195) << false
                                            << QRectF();
    QTest::newRow("click creates nothing") << QPointF(100, 200) << QPointF(100, 200) << false
                                           << QRectF();
}

void TestZoneEditor::drawCreatesZone()
{
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(bool, created);
    QFETCH(QRectF, expected);

    Fixture f;
    f.editor.setTool(Tool::Draw);
    QSignalSpy overlay(&f.state, &AppState::overlayChanged);
    const double before = double(QDateTime::currentMSecsSinceEpoch());

    // The second argument is false in every press in these tests; the pixel position is converted
    // to a pointer event by at().
    f.editor.press(at(from), false);
    QCOMPARE(f.editor.dragMode(), DragMode::Create);
    f.editor.move(at(to));
    // Moves are only queued until flushMove runs, so the preview rectangle cannot be checked
    // before the flush.
    f.editor.flushMove();
    COMPARE_RECT(f.editor.createPreviewRect(), QRectF(from, to).normalized());
    f.editor.release(at(to));

    QCOMPARE(f.editor.dragMode(), DragMode::None);
    QVERIFY(f.editor.createPreviewRect().isNull());
    QVERIFY(!overlay.isEmpty());
    // The fixture starts with one extracted row and a history of one entry, so these are the
    // before-state values that the checks compare against.
    const RowList rowsBefore{row({{QStringLiteral("Col 1"), QStringLiteral("old")}})};
    QCOMPARE(f.state.extractedData, rowsBefore); // creation never drops results

    // A drag that is too small still clears the preview and still emits overlayChanged, but it
    // adds no zone, pushes no history entry and leaves the results marked Current.
    if (!created) {
        QVERIFY(f.state.pageZones().isEmpty());
        QVERIFY(f.state.selectedZoneIds.isEmpty());
        QCOMPARE(f.state.history.size(), 1);
        QCOMPARE(f.state.resultsLook(), ResultsLook::Current);
        return;
    }
    QCOMPARE(f.state.pageZones().size(), 1);
    const Zone z = f.state.pageZones().first();
    COMPARE_RECT(rectOf(z), expected);
    QCOMPARE(z.name, QStringLiteral("Col 1"));
    QCOMPARE(z.colorIdx, 0);
    QVERIFY(!z.hasKey("isStrict"));
    QVERIFY(z.id >= before && z.id <= double(QDateTime::currentMSecsSinceEpoch()));
    QCOMPARE(z.id, std::floor(z.id));
    QCOMPARE(f.state.selectedZoneIds, QList<double>{z.id});
    QCOMPARE(f.state.history.size(), 2);
    // The history entry is keyed by page number, and page 1 holds exactly the zones now on the
    // page.
    QCOMPARE(f.state.history.last().value(1), f.state.pageZones());
    QCOMPARE(f.state.resultsLook(), ResultsLook::Stale);
    // The zones and the history are also persisted through the fixture's saved() snapshot.
    QCOMPARE(f.saved().zonesMap.value(1), f.state.pageZones());
    QCOMPARE(f.saved().history->size(), 2);
}

void TestZoneEditor::newZoneDefaults_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("colorIdx");

    // The name is "Col " followed by the zone count plus one, and the colour index is the count
    // modulo a palette of six entries, as the rows show.
    QTest::newRow("empty page") << QStringList{} << "Col 1" << 0;
    QTest::newRow("third zone") << QStringList{"Col 1", "Col 2"} << "Col 3" << 2;
    QTest::newRow("seventh zone wraps the palette")
        << QStringList{"Col 1", "Col 2", "Col 3", "Col 4", "Col 5", "Col 6"} << "Col 7" << 0;
    // Names come from the count, not from a search for a free name: one remaining zone gives "Col
    // 2" again, with colour 1.
    QTest::newRow("names repeat after a removal") << QStringList{"Col 2"} << "Col 2" << 1;
}

void TestZoneEditor::newZoneDefaults()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, name);
    QFETCH(int, colorIdx);

    Fixture f;
    // The existing zones sit in the far corner, 0.9..0.95, away from the drag from (10, 10) to
    // (60, 60).
    for (const QString &n : existing)
        f.add(n, QRectF(0.9, 0.9, 0.05, 0.05));
    f.editor.setTool(Tool::Draw);
    f.drag(QPointF(10, 10), QPointF(60, 60));

    QCOMPARE(f.state.pageZones().size(), existing.size() + 1);
    const Zone &z = f.state.pageZones().last();
    QCOMPARE(z.name, name);
    QCOMPARE(z.colorIdx, colorIdx);
    QCOMPARE(f.state.selectedZoneIds, QList<double>{z.id});
}

void TestZoneEditor::drawSnaps_data()
{
    QTest::addColumn<bool>("autoSnap");
    QTest::addColumn<QList<WordBox>>("boxes");
    QTest::addColumn<int>("threshold"); // 0: the default
    QTest::addColumn<bool>("snapped");
    QTest::addColumn<QRectF>("expected");

    // Drawn from (80, 100) to (480, 400): fractions 0.1, 0.1, 0.5 x 0.3.
    const QRectF drawn(0.1, 0.1, 0.5, 0.3);
    const QList<WordBox> inside{{QStringLiteral("12.50"), 0.2, 0.2, 0.1, 0.05}};
    // 70 % of this word's area lies inside the drawn rectangle.
    const QList<WordBox> mostlyInside{{QStringLiteral("Total"), 0.53, 0.2, 0.1, 0.05}};

    // The snapped rectangle is the word box grown by 0.002 on the left and right and by 0.001 on
    // the top and bottom: 0.2 - 0.002 = 0.198 and 0.1 + 0.004 = 0.104.
    QTest::newRow("on, word inside") << true << inside << 0 << true
                                     << QRectF(0.198, 0.199, 0.104, 0.052);
    QTest::newRow("off") << false << inside << 0 << false << drawn;
    QTest::newRow("on, no words") << true << QList<WordBox>{} << 0 << false << drawn;
    // The default threshold accepts a word that is 70 % inside, so the default is no higher than
    // 70; a threshold of 80 rejects it and the drawn rectangle is kept.
    QTest::newRow("70 % inside, default threshold") << true << mostlyInside << 0 << true
                                                    << QRectF(0.528, 0.199, 0.104, 0.052);
    QTest::newRow("70 % inside, threshold 80") << true << mostlyInside << 80 << false << drawn;
}

void TestZoneEditor::drawSnaps()
{
    QFETCH(bool, autoSnap);
    QFETCH(QList<WordBox>, boxes);
    QFETCH(int, threshold);
    QFETCH(bool, snapped);
    QFETCH(QRectF, expected);

    Fixture f;
    f.state.pageWordBoxes = boxes;
    if (threshold)
        f.state.prefs.set("overlapThreshold", threshold);
    f.editor.setAutoSnap(autoSnap);
    f.editor.setTool(Tool::Draw);

    f.editor.press(at(QPointF(80, 100)), false);
    f.editor.move(at(QPointF(480, 400)));
    f.editor.flushMove();
    // While dragging, the snap preview is given in overlay pixels; the expected page fractions are
    // converted with pixelRectFromPage before the comparison.
    const std::optional<QRectF> preview = f.editor.snapPreviewRect();
    QCOMPARE(preview.has_value(), snapped);
    if (preview)
        COMPARE_RECT(*preview, pixelRectFromPage(expected, QSizeF(kW, kH)));
    f.editor.release(at(QPointF(480, 400)));

    // Releasing the button clears the preview, and the created zone takes the snapped rectangle
    // whenever the preview showed one.
    QVERIFY(!f.editor.snapPreviewRect());
    QCOMPARE(f.state.pageZones().size(), 1);
    COMPARE_RECT(rectOf(f.state.pageZones().first()), expected);
}

void TestZoneEditor::drawPressClearsSelection()
{
    Fixture f;
    const double a = f.add("A", kA);
    f.editor.setTool(Tool::Draw);
    f.editor.selectOnly(a); // a click on the zone list row
    QCOMPARE(f.state.selectedZoneIds, QList<double>{a});

    QSignalSpy list(&f.state, &AppState::zoneListChanged);
    // The point (200, 250) lies inside A (100..300 x 125..375). With the Draw tool, the press
    // still clears the selection and emits zoneListChanged before starting Create.
    f.editor.press(at(QPointF(200, 250)), false); // on the zone: draw whatever lies under it
    QVERIFY(f.state.selectedZoneIds.isEmpty());
    QVERIFY(!list.isEmpty());
    QCOMPARE(f.editor.dragMode(), DragMode::Create);
}

void TestZoneEditor::idsStayDistinct()
{
    // Many zones made within the same few milliseconds must not share an id:
    // every operation finds its zone by id.
    Fixture f;
    f.editor.setTool(Tool::Draw);
    // All 20 drags happen within a few milliseconds, so timestamp-based ids must still differ.
    for (int i = 0; i < 20; ++i)
        f.drag(QPointF(10, 10), QPointF(60, 60));
    QSet<double> drawn;
    for (const Zone &z : f.state.pageZones())
        drawn.insert(z.id);
    QCOMPARE(drawn.size(), 20);

    f.editor.setTool(Tool::Select);
    for (int i = 0; i < 300; ++i)
        f.add(QStringLiteral("Z%1").arg(i), QRectF(0.1, 0.1, 0.1, 0.1));
    // This selects all 320 zones on page 1: the 20 drawn here and the 300 added.
    f.editor.selectAllZones();
    f.editor.copySelectedZones();
    f.state.pageNum = 2;
    // Pasting onto page 2 must hand out 320 ids that differ from one another; a duplicate would
    // shrink the set below 320.
    f.editor.pasteZones();
    QSet<double> pasted;
    for (const Zone &z : f.state.pageZones())
        pasted.insert(z.id);
    QCOMPARE(pasted.size(), 320);
}

void TestZoneEditor::hoverFindsHandle_data()
{
    QTest::addColumn<QStringList>("selection"); // in selection order
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<ZoneHandle>("handle");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<Cursor>("cursor");

    // A: 100..300 x 125..375. Next: 300..500 x 375..625, its top-left corner
    // on A's bottom-right. Tiny: 700..708 x 900..910.
    const QStringList a{"A"};
    // The handle's direction sets the cursor: top-left and bottom-right use ResizeDiagonalDown,
    // top-right and bottom-left use ResizeDiagonalUp.
    QTest::newRow("tl") << a << QPointF(100, 125) << ZoneHandle::TopLeft << "A"
                        << Cursor::ResizeDiagonalDown;
    QTest::newRow("t") << a << QPointF(200, 125) << ZoneHandle::Top << "A" << Cursor::ResizeVertical;
    QTest::newRow("tr") << a << QPointF(300, 125) << ZoneHandle::TopRight << "A"
                        << Cursor::ResizeDiagonalUp;
    QTest::newRow("r") << a << QPointF(300, 250) << ZoneHandle::Right << "A"
                       << Cursor::ResizeHorizontal;
    QTest::newRow("b") << a << QPointF(200, 375) << ZoneHandle::Bottom << "A"
                       << Cursor::ResizeVertical;
    QTest::newRow("bl") << a << QPointF(100, 375) << ZoneHandle::BottomLeft << "A"
                        << Cursor::ResizeDiagonalUp;
    QTest::newRow("l") << a << QPointF(100, 250) << ZoneHandle::Left << "A"
                       << Cursor::ResizeHorizontal;
    // The point is 7.9 pixels off the bottom-right corner (300, 375) on each axis, about 11 pixels
    // in a straight line, and still hits it. The reach is therefore checked per axis and is under
    // 8 pixels.
    QTest::newRow("7.9 px off br") << a << QPointF(292.1, 382.9) << ZoneHandle::BottomRight
                                   << "A" << Cursor::ResizeDiagonalDown;
    // Exactly 8 pixels away misses every handle. The point is also outside A, so there is no hover
    // zone and the cursor is Arrow.
    QTest::newRow("8 px left of bl") << a << QPointF(92, 375) << ZoneHandle::None << ""
                                     << Cursor::Arrow;
    QTest::newRow("8 px below bl") << a << QPointF(100, 383) << ZoneHandle::None << ""
                                   << Cursor::Arrow;
    QTest::newRow("inside, away from handles") << a << QPointF(150, 180) << ZoneHandle::None
                                               << "A" << Cursor::Move;
    // Handles are only hit-tested on selected zones; an unselected zone is still hovered by its
    // body and shows Move.
    QTest::newRow("unselected zone has no handles") << QStringList{} << QPointF(100, 125)
                                                    << ZoneHandle::None << "A" << Cursor::Move;
    // Tiny is 8 x 10 pixels, so its centre (704, 905) is within reach of every corner and edge
    // handle; BottomRight is the one returned.
    QTest::newRow("tiny zone: corner first") << QStringList{"Tiny"} << QPointF(704, 905)
                                             << ZoneHandle::BottomRight << "Tiny"
                                             << Cursor::ResizeDiagonalDown;
    // (300, 375) is both A's bottom-right corner and Next's top-left corner, and the zone that
    // comes first in selectedZoneIds is the one whose handle is returned.
    QTest::newRow("first selected wins") << QStringList{"A", "Next"} << QPointF(300, 375)
                                         << ZoneHandle::BottomRight << "A"
                                         << Cursor::ResizeDiagonalDown;
    QTest::newRow("selection order, not list order")
        << QStringList{"Next", "A"} << QPointF(300, 375) << ZoneHandle::TopLeft << "Next"
        << Cursor::ResizeDiagonalDown;
}

void TestZoneEditor::hoverFindsHandle()
{
    QFETCH(QStringList, selection);
    QFETCH(QPointF, point);
    QFETCH(ZoneHandle, handle);
    QFETCH(QString, zone);
    QFETCH(Cursor, cursor);

    Fixture f;
    f.add("A", kA);
    f.add("Next", QRectF(0.375, 0.375, 0.25, 0.25));
    f.add("Tiny", QRectF(700 / kW, 0.9, 8 / kW, 0.01));
    // select() sets the selection in the given order, which the last two rows rely on.
    f.select(selection);
    QSignalSpy cursorSpy(&f.editor, &ZoneEditor::cursorChanged);

    f.editor.move(at(point));
    f.editor.flushMove();

    QCOMPARE(f.editor.hoverHandle(), handle);
    QCOMPARE(f.editor.hoverZoneId().value_or(-1), zone.isEmpty() ? -1 : f.idOf(zone));
    QCOMPARE(f.editor.cursor(), cursor);
    // Arrow rows skip the signal check; every other row also requires the latest cursorChanged to
    // carry the expected shape.
    if (cursor != Cursor::Arrow)
        QCOMPARE(cursorSpy.last().at(0).value<Cursor>(), cursor);
}

void TestZoneEditor::cursorFollowsTool_data()
{
    QTest::addColumn<Tool>("tool");
    QTest::addColumn<bool>("space");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<Cursor>("cursor");

    QTest::newRow("select, over nothing") << Tool::Select << false << false << Cursor::Arrow;
    QTest::newRow("draw") << Tool::Draw << false << false << Cursor::ThinCrosshair;
    QTest::newRow("hand") << Tool::Hand << false << false << Cursor::OpenHand;
    QTest::newRow("hand, panning") << Tool::Hand << false << true << Cursor::ClosedHand;
    // A held space key overrides the current tool's cursor with the open hand, and a press while
    // panning closes the hand.
    QTest::newRow("space over draw") << Tool::Draw << true << false << Cursor::OpenHand;
    QTest::newRow("space, panning") << Tool::Select << true << true << Cursor::ClosedHand;
}

void TestZoneEditor::cursorFollowsTool()
{
    QFETCH(Tool, tool);
    QFETCH(bool, space);
    QFETCH(bool, pressed);
    QFETCH(Cursor, cursor);

    Fixture f;
    QSignalSpy cursorSpy(&f.editor, &ZoneEditor::cursorChanged);
    f.editor.setTool(tool);
    f.editor.setSpaceHeld(space);
    if (pressed)
        f.editor.press(at(QPointF(10, 10)), false);

    QCOMPARE(f.editor.cursor(), cursor);
    if (cursor != Cursor::Arrow)
        QCOMPARE(cursorSpy.last().at(0).value<Cursor>(), cursor);
}

void TestZoneEditor::hoverDroppedWhenZoneGoes()
{
    Fixture f;
    const double a = f.add("A", kA);
    f.editor.move(at(QPointF(150, 200)));
    f.editor.flushMove();
    QCOMPARE(f.editor.cursor(), Cursor::Move);

    // Removing the hovered zone must also clear the hover id and reset the cursor; otherwise both
    // would still point to a zone that no longer exists.
    f.editor.removeZone(a);
    QVERIFY(!f.editor.hoverZoneId());
    QCOMPARE(f.editor.cursor(), Cursor::Arrow);
}

void TestZoneEditor::setTool_data()
{
    QTest::addColumn<Tool>("tool");
    QTest::addColumn<bool>("clears");

    // Switching to Draw or Hand clears the selection and emits both zoneListChanged and
    // overlayChanged. Setting Select on a fresh fixture changes nothing and emits no toolChanged.
    QTest::newRow("draw") << Tool::Draw << true;
    QTest::newRow("hand") << Tool::Hand << true;
    QTest::newRow("select") << Tool::Select << false;
}

void TestZoneEditor::setTool()
{
    QFETCH(Tool, tool);
    QFETCH(bool, clears);

    Fixture f;
    f.add("A", kA);
    f.select({"A"});
    QSignalSpy list(&f.state, &AppState::zoneListChanged);
    QSignalSpy overlay(&f.state, &AppState::overlayChanged);
    QSignalSpy toolSpy(&f.editor, &ZoneEditor::toolChanged);

    f.editor.setTool(tool);

    QCOMPARE(f.editor.tool(), tool);
    QCOMPARE(f.state.selectedZoneIds.isEmpty(), clears);
    QCOMPARE(list.isEmpty(), !clears);
    QCOMPARE(overlay.isEmpty(), !clears);
    QCOMPARE(toolSpy.size(), tool == Tool::Select ? 0 : 1);
}

void TestZoneEditor::panFollowsPointer_data()
{
    QTest::addColumn<Tool>("tool");
    QTest::addColumn<bool>("space");

    QTest::newRow("hand tool") << Tool::Hand << false;
    QTest::newRow("space over the select tool") << Tool::Select << true;
    QTest::newRow("space over the draw tool") << Tool::Draw << true;
}

void TestZoneEditor::panFollowsPointer()
{
    QFETCH(Tool, tool);
    QFETCH(bool, space);

    Fixture f;
    f.add("A", kA);
    f.editor.setTool(tool);
    // Selecting after setTool keeps the selection, because the tool change would clear it; the
    // checks at the end then show that panning left it in place.
    f.select({"A"}); // kept: panning is no selection gesture
    f.editor.setSpaceHeld(space);
    QSignalSpy scroll(&f.editor, &ZoneEditor::scrollRequested);

    // The overlay position stays on A; only the window position counts.
    f.editor.press({QPointF(150, 200), QPoint(100, 100)}, false, QPoint(50, 60));
    QVERIFY(f.editor.panning());
    QCOMPARE(f.editor.dragMode(), DragMode::None);
    f.editor.move({QPointF(150, 200), QPoint(130, 90)});
    f.editor.flushMove();
    f.editor.move({QPointF(150, 200), QPoint(90, 150)});
    f.editor.flushMove();
    f.editor.release({QPointF(150, 200), QPoint(90, 150)});

    QCOMPARE(scroll.size(), 2);
    // The first move goes from (100, 100) to (130, 90), a shift of (+30, -10), so the request is
    // (50 - 30, 60 + 10) = (20, 70).
    QCOMPARE(scroll.at(0).at(0).toPoint(), QPoint(20, 70));
    // The second move goes to (90, 150), a shift of (-10, +50) from the press, so the request is
    // (50 + 10, 60 - 50) = (60, 10).
    QCOMPARE(scroll.at(1).at(0).toPoint(), QPoint(60, 10));
    QVERIFY(!f.editor.panning());
    // After the release, the open hand comes back because the Hand tool or the held space key is
    // still active.
    QCOMPARE(f.editor.cursor(), Cursor::OpenHand);
    QCOMPARE(f.selectedNames(), QStringList{"A"});
    COMPARE_RECT(rectOf(*f.find("A")), kA);
    // A pan does not move the zone and does not push a history entry.
    QCOMPARE(f.state.history.size(), 1);
}

void TestZoneEditor::releasingSpaceEndsPan()
{
    Fixture f;
    f.editor.setSpaceHeld(true);
    QSignalSpy scroll(&f.editor, &ZoneEditor::scrollRequested);
    f.editor.press({QPointF(10, 10), QPoint(100, 100)}, false, QPoint(0, 0));
    // Letting go of space ends the pan at once, even while the button is down. The later move then
    // sends no scroll request and starts no drag either.
    f.editor.setSpaceHeld(false); // the button is still down

    QVERIFY(!f.editor.panning());
    QCOMPARE(f.editor.cursor(), Cursor::Arrow);
    f.editor.move({QPointF(10, 10), QPoint(50, 50)});
    f.editor.flushMove();
    f.editor.release({QPointF(10, 10), QPoint(50, 50)});
    QVERIFY(scroll.isEmpty());
    QCOMPARE(f.editor.dragMode(), DragMode::None);
}

void TestZoneEditor::pressIgnored_data()
{
    QTest::addColumn<QString>("condition");
    QTest::newRow("no document") << "no document";
    QTest::newRow("sidebar resize") << "sidebar";
    QTest::newRow("overlay not sized") << "no overlay";
}

void TestZoneEditor::pressIgnored()
{
    QFETCH(QString, condition);

    Fixture f;
    f.add("A", kA);
    f.select({"A"});
    // Each of these conditions makes the editor ignore presses: no active document, a sidebar
    // resize in progress, or an empty overlay size.
    if (condition == "no document")
        f.state.activePdf.reset();
    else if (condition == "sidebar")
        f.editor.setSidebarResizing(true);
    else
        f.editor.setOverlaySize(QSizeF());

    // Would clear the selection and start a box selection.
    f.editor.press(at(QPointF(700, 100)), false);
    QCOMPARE(f.editor.dragMode(), DragMode::None);
    QCOMPARE(f.selectedNames(), QStringList{"A"});
    f.editor.setTool(Tool::Draw);
    // A draw drag under the same condition creates nothing, so the zone list and the one-entry
    // history stay unchanged.
    f.drag(QPointF(500, 100), QPointF(600, 200));
    QCOMPARE(f.names(), QStringList{"A"});
    QCOMPARE(f.state.history.size(), 1);
}

void TestZoneEditor::sidebarResizeSwallowsMoveAndRelease()
{
    Fixture f;
    f.add("A", kA);
    // The press lands inside A with the fixture's starting tool, which starts a Move drag.
    f.editor.press(at(QPointF(150, 200)), false);
    f.editor.setSidebarResizing(true);
    f.editor.move(at(QPointF(250, 300)));
    // While the sidebar is being resized, the move is not queued, and the following release is
    // dropped as well, so the Move drag stays open.
    QVERIFY(!f.editor.hasPendingMove());
    f.editor.release(at(QPointF(250, 300)));
    QCOMPARE(f.editor.dragMode(), DragMode::Move);
    QCOMPARE(f.state.history.size(), 1);

    f.editor.setSidebarResizing(false);
    // Once the resize ends, a release finishes the drag. A ends where it started, yet the release
    // still pushes a second history entry.
    f.editor.release(at(QPointF(150, 200)));
    QCOMPARE(f.editor.dragMode(), DragMode::None);
    COMPARE_RECT(rectOf(*f.find("A")), kA);
    QCOMPARE(f.state.history.size(), 2);
}

void TestZoneEditor::movesCoalescedPerFrame()
{
    Fixture f;
    f.add("A", kA);
    QSignalSpy frames(&f.editor, &ZoneEditor::moveFrameRequested);
    QSignalSpy overlay(&f.state, &AppState::overlayChanged);
    f.editor.press(at(QPointF(150, 200)), false);
    // Clearing the spy drops any overlay signals from the press, so the next checks count only
    // those caused by the moves.
    overlay.clear();

    f.editor.move(at(QPointF(160, 200)));
    f.editor.move(at(QPointF(170, 200)));
    f.editor.move(at(QPointF(230, 300)));
    // Three moves before a frame ask for only one frame.
    QCOMPARE(frames.size(), 1);
    COMPARE_RECT(rectOf(*f.find("A")), kA); // nothing applied before the frame
    QVERIFY(overlay.isEmpty());

    f.editor.flushMove();
    // Only the newest queued position is applied: (230, 300) - (150, 200) gives a shift of 80 x
    // 100 pixels.
    COMPARE_RECT(rectOf(*f.find("A")), kA.translated(80 / kW, 100 / kH)); // newest wins
    QCOMPARE(overlay.size(), 1);
    // A flush with nothing queued emits no overlay signal.
    f.editor.flushMove();
    QCOMPARE(overlay.size(), 1);

    f.editor.move(at(QPointF(310, 400)));
    // The first move after a flush asks for a new frame.
    QCOMPARE(frames.size(), 2);
    // Released before the frame came: the pending position still lands.
    f.editor.release(at(QPointF(310, 400)));
    // The release applies the queued position first: (310, 400) - (150, 200) gives a shift of 160
    // x 200 pixels.
    COMPARE_RECT(rectOf(*f.find("A")), kA.translated(160 / kW, 200 / kH));
    QVERIFY(!f.editor.hasPendingMove());
}

// QTEST_GUILESS_MAIN runs all the test slots under a QCoreApplication, so no window system is
// needed.
QTEST_GUILESS_MAIN(TestZoneEditor)
#include "tst_zone_editor.moc"
