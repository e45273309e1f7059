// The overlay widget with real mouse events: drawing, moving, resizing, box
// selection, Ctrl-clicks, pointer shapes, panning and the per-frame
// coalescing of moves.

#include "ZoneWidgetsTestSupport.h"

#include <QMouseEvent>
#include <QSignalSpy>

#include <cmath>

using namespace zonewidgets;

namespace {

// px 120..240 x 160..240; handles at x 120/180/240, y 160/200/240.
const QRectF kA(0.2, 0.2, 0.2, 0.1);
// px 300..420 x 400..480
const QRectF kB(0.5, 0.5, 0.2, 0.1);
// px 60..120 x 560..640
const QRectF kC(0.1, 0.7, 0.1, 0.1);

// An absolute tolerance of 1e-9 absorbs floating-point error from sums such as 0.2 + 30.0 /
// kOverlayW, which an exact compare could reject.
bool near(double a, double b)
{
    return std::abs(a - b) < 1e-9;
}

// The text is used only in failure messages.
QString rectText(const Zone &z)
{
    return QStringLiteral("(%1, %2, %3 x %4)").arg(z.xPct).arg(z.yPct).arg(z.wPct).arg(z.hPct);
}

// The macro takes a pointer to the zone. On failure it prints the actual rect, so a mismatch shows
// all four values at once.
#define COMPARE_ZONE_RECT(zone, x, y, w, h)                                                   \
    QVERIFY2(near((zone)->xPct, x) && near((zone)->yPct, y) && near((zone)->wPct, w)          \
                 && near((zone)->hPct, h),                                                    \
             qPrintable(rectText(*(zone))))

} // namespace

class TestZoneOverlay : public QObject
{
    Q_OBJECT
private slots:
    void pageUnderneathStaysVisible();
    void drawingCreatesNumberedZonesInTheList();
    void drawThreshold_data();
    void drawThreshold();
    void draggingOneSelectedZoneMovesAll_data();
    void draggingOneSelectedZoneMovesAll();
    void cornerHandleResizesAllSelected();
    void boxSelection_data();
    void boxSelection();
    void ctrlClickDeselectsWithoutMoving();
    void hoverSetsCursor_data();
    void hoverSetsCursor();
    void toolCursors();
    void panFollowsPointerInWindowCoordinates();
    void movesAreAppliedOncePerFrame();
};

void TestZoneOverlay::pageUnderneathStaysVisible()
{
    Workbench wb;
    // A stand-in for the page raster below the overlay.
    QWidget raster(&wb.window);
    raster.setGeometry(wb.overlay->geometry());
    raster.setStyleSheet(QStringLiteral("background: #ffff00;"));
    raster.setAttribute(Qt::WA_StyledBackground);
    raster.show();
    // stackUnder puts the yellow widget below the overlay, so whatever the overlay leaves
    // unpainted shows yellow in the grab.
    raster.stackUnder(wb.overlay);
    QVERIFY(wb.exposed());
    const double a = wb.add("A", kA);
    wb.state.selectedZoneIds = {a};

    const QImage shot = wb.window.grab().toImage();
    // (500, 700) lies outside both zones, so the overlay must leave the page colour exactly as it
    // is there.
    QCOMPARE(shot.pixelColor(wb.toWindow({500, 700})), QColor(Qt::yellow));
    // Inside the zone: the page shows through the 20 % fill.
    const QColor inside = shot.pixelColor(wb.toWindow({180, 190}));
    // Red and green above 180 mean the yellow still dominates under the tinted fill.
    QVERIFY2(inside.red() > 180 && inside.green() > 180, qPrintable(inside.name()));
    // x 120 is A's left edge, so this pixel is the outline, which must be exactly #2563eb.
    QCOMPARE(shot.pixelColor(wb.toWindow({120, 180})), QColor("#2563eb"));
}

void TestZoneOverlay::drawingCreatesNumberedZonesInTheList()
{
    Workbench wb;
    QVERIFY(wb.exposed());
    wb.editor.setTool(ZoneEditor::Tool::Draw);

    // The drag from (100,100) to (160,200) spans 60 x 100 px, and each value is divided by the
    // overlay size to get the fractions checked below.
    wb.drag({100, 100}, {160, 200});
    QCOMPARE(wb.names(), QStringList{QStringLiteral("Col 1")});
    const Zone first = wb.state.pageZones().first();
    QCOMPARE(first.colorIdx, 0);
    COMPARE_ZONE_RECT(&first, 100.0 / kOverlayW, 100.0 / kOverlayH, 60.0 / kOverlayW,
                      100.0 / kOverlayH);
    QCOMPARE(wb.panel->rows().size(), 1);
    QCOMPARE(wb.panel->rows().first()->nameEdit()->text(), QStringLiteral("Col 1"));
    QVERIFY(!wb.panel->emptyStateShown());

    // Drawn from bottom-right to top-left this time.
    wb.drag({400, 300}, {300, 250});
    wb.drag({100, 500}, {200, 600});
    QCOMPARE(wb.names(), (QStringList{"Col 1", "Col 2", "Col 3"}));
    // colorIdx counts up with each drawn zone, so the third gets 2. The selection becomes only the
    // newest zone.
    QCOMPARE(wb.state.pageZones().last().colorIdx, 2);
    QCOMPARE(wb.state.selectedZoneIds, QList<double>{wb.state.pageZones().last().id});

    const QList<ZoneListRow *> rows = wb.panel->rows();
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[2]->nameEdit()->text(), QStringLiteral("Col 3"));
    QVERIFY(rows[2]->isSelected());
    QVERIFY(!rows[0]->isSelected());
}

void TestZoneOverlay::drawThreshold_data()
{
    QTest::addColumn<QPointF>("size");
    QTest::addColumn<bool>("created");
    // A 6 x 6 drag creates a zone, while a 5 px side in either direction discards it even when the
    // other side is 40.
    QTest::newRow("6 x 6 creates") << QPointF(6, 6) << true;
    QTest::newRow("5 x 40 does not") << QPointF(5, 40) << false;
    QTest::newRow("40 x 5 does not") << QPointF(40, 5) << false;
}

void TestZoneOverlay::drawThreshold()
{
    QFETCH(QPointF, size);
    QFETCH(bool, created);
    Workbench wb;
    QVERIFY(wb.exposed());
    wb.editor.setTool(ZoneEditor::Tool::Draw);

    wb.drag({200, 200}, QPointF(200, 200) + size);
    QCOMPARE(wb.state.pageZones().size(), created ? 1 : 0);
    // The empty state must follow: it stays shown only when nothing was created.
    QCOMPARE(wb.panel->emptyStateShown(), !created);
}

void TestZoneOverlay::draggingOneSelectedZoneMovesAll_data()
{
    QTest::addColumn<QPointF>("to");
    QTest::newRow("within the overlay") << QPointF(240, 240);
    // Qt keeps the mouse with the overlay: the drag goes on over the sidebar.
    QTest::newRow("over the sidebar") << QPointF(-100, 200);
}

void TestZoneOverlay::draggingOneSelectedZoneMovesAll()
{
    QFETCH(QPointF, to);
    Workbench wb;
    QVERIFY(wb.exposed());
    const double a = wb.add("A", kA);
    const double b = wb.add("B", kB);
    const double c = wb.add("C", kC);
    wb.state.selectedZoneIds = {a, b};

    const QPointF from(180, 200);
    wb.drag(from, to);
    // For (240,240) the shift is 60 px by 40 px. For (-100,200) it is -280 px by 0, which puts A's
    // x below 0, and the expected rects are not clamped.
    const double dxf = (to.x() - from.x()) / kOverlayW;
    const double dyf = (to.y() - from.y()) / kOverlayH;
    COMPARE_ZONE_RECT(wb.find(a), 0.2 + dxf, 0.2 + dyf, 0.2, 0.1);
    COMPARE_ZONE_RECT(wb.find(b), 0.5 + dxf, 0.5 + dyf, 0.2, 0.1);
    // C is not selected, so it stays where it was.
    COMPARE_ZONE_RECT(wb.find(c), 0.1, 0.7, 0.1, 0.1);
    QCOMPARE(wb.state.selectedZoneIds, (QList<double>{a, b}));
}

void TestZoneOverlay::cornerHandleResizesAllSelected()
{
    Workbench wb;
    QVERIFY(wb.exposed());
    const double a = wb.add("A", kA);
    const double b = wb.add("B", kB);
    wb.state.selectedZoneIds = {a, b};

    // A's bottom-right handle; 2 px off the point, within the hit square.
    wb.drag({242, 238}, {272, 258});
    COMPARE_ZONE_RECT(wb.find(a), 0.2, 0.2, 0.25, 0.125);
    COMPARE_ZONE_RECT(wb.find(b), 0.5, 0.5, 0.25, 0.125);
}

void TestZoneOverlay::boxSelection_data()
{
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<QStringList>("expected");
    // A plain marquee replaces the selection. With Ctrl, the marquee zones are appended after the
    // existing C, and the order matters because the lists are compared in order.
    QTest::newRow("plain: marquee zones only") << false << QStringList{"A", "B"};
    QTest::newRow("ctrl: added to the selection") << true << QStringList{"C", "A", "B"};
}

void TestZoneOverlay::boxSelection()
{
    QFETCH(bool, ctrl);
    QFETCH(QStringList, expected);
    Workbench wb;
    QVERIFY(wb.exposed());
    const double a = wb.add("A", kA);
    const double b = wb.add("B", kB);
    const double c = wb.add("C", kC);
    wb.state.selectedZoneIds = {c};

    // From empty overlay across A and B; C lies below the marquee.
    wb.drag({100, 140}, {450, 500}, ctrl ? Qt::ControlModifier : Qt::NoModifier);
    // Names map to ids so the order from the data row carries into the expected list.
    const QMap<QString, double> ids{{"A", a}, {"B", b}, {"C", c}};
    QList<double> expectedIds;
    for (const QString &name : expected)
        expectedIds.append(ids.value(name));
    QCOMPARE(wb.state.selectedZoneIds, expectedIds);
    for (ZoneListRow *row : wb.panel->rows())
        QCOMPARE(row->isSelected(), expectedIds.contains(row->zoneId()));
}

void TestZoneOverlay::ctrlClickDeselectsWithoutMoving()
{
    Workbench wb;
    QVERIFY(wb.exposed());
    const double a = wb.add("A", kA);
    const double b = wb.add("B", kB);
    wb.state.selectedZoneIds = {a, b};

    // A Ctrl-press on the selected A removes it from the selection, and the following 50 x 30 px
    // drag must move neither zone.
    wb.drag({180, 200}, {230, 230}, Qt::ControlModifier);
    QCOMPARE(wb.state.selectedZoneIds, QList<double>{b});
    COMPARE_ZONE_RECT(wb.find(a), 0.2, 0.2, 0.2, 0.1);
    COMPARE_ZONE_RECT(wb.find(b), 0.5, 0.5, 0.2, 0.1);
}

void TestZoneOverlay::hoverSetsCursor_data()
{
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<Qt::CursorShape>("shape");
    // (360,440) lies inside the unselected B and still gets the move cursor. (121,161) is 1 px
    // inside A's top-left corner.
    QTest::newRow("inside selected") << QPointF(180, 200) << Qt::SizeAllCursor;
    QTest::newRow("inside unselected") << QPointF(360, 440) << Qt::SizeAllCursor;
    QTest::newRow("br handle") << QPointF(240, 240) << Qt::SizeFDiagCursor;
    QTest::newRow("tl handle") << QPointF(121, 161) << Qt::SizeFDiagCursor;
    QTest::newRow("tr handle") << QPointF(240, 160) << Qt::SizeBDiagCursor;
    QTest::newRow("t handle") << QPointF(180, 160) << Qt::SizeVerCursor;
    QTest::newRow("l handle") << QPointF(120, 200) << Qt::SizeHorCursor;
    QTest::newRow("nothing") << QPointF(500, 100) << Qt::ArrowCursor;
}

void TestZoneOverlay::hoverSetsCursor()
{
    QFETCH(QPointF, at);
    QFETCH(Qt::CursorShape, shape);
    Workbench wb;
    QVERIFY(wb.exposed());
    const double a = wb.add("A", kA);
    wb.add("B", kB);
    wb.state.selectedZoneIds = {a};

    // Start from somewhere else, so that every row sees a change.
    wb.moveTo({590, 790});
    // The cursor changes only once the event loop has handled the move, so QTRY_COMPARE polls
    // until it matches or times out.
    QTRY_COMPARE(wb.overlay->cursor().shape(), Qt::ArrowCursor);
    wb.moveTo(at);
    QTRY_COMPARE(wb.overlay->cursor().shape(), shape);
}

void TestZoneOverlay::toolCursors()
{
    Workbench wb;
    QVERIFY(wb.exposed());

    wb.editor.setTool(ZoneEditor::Tool::Draw);
    const QCursor cross = wb.overlay->cursor();
    QCOMPARE(cross.shape(), Qt::BitmapCursor);
    // The draw cursor is a 24 x 24 bitmap with its hot spot at the centre. Points on the arms,
    // (12,5) and (5,12), are black, and (5,5), off the arms, is transparent.
    QCOMPARE(cross.hotSpot(), QPoint(12, 12));
    const QImage image = cross.pixmap().toImage();
    QCOMPARE(image.size(), QSize(24, 24));
    QCOMPARE(image.pixelColor(12, 5), QColor(Qt::black));
    QCOMPARE(image.pixelColor(5, 12), QColor(Qt::black));
    QCOMPARE(image.pixelColor(5, 5).alpha(), 0);

    wb.editor.setTool(ZoneEditor::Tool::Hand);
    QCOMPARE(wb.overlay->cursor().shape(), Qt::OpenHandCursor);
    // The Hand tool shows a closed hand only while the button is held.
    wb.press({300, 300});
    QCOMPARE(wb.overlay->cursor().shape(), Qt::ClosedHandCursor);
    wb.release({300, 300});
    QCOMPARE(wb.overlay->cursor().shape(), Qt::OpenHandCursor);
}

void TestZoneOverlay::panFollowsPointerInWindowCoordinates()
{
    Workbench wb;
    QVERIFY(wb.exposed());
    wb.editor.setTool(ZoneEditor::Tool::Hand);

    // A stand-in for the page area: scrolling moves the overlay in the window.
    const QPoint startScroll(40, 50);
    QPoint scroll = startScroll;
    const QPoint overlayHome = wb.overlay->pos();
    // The overlay reads the scroll position from the local variable. Each scroll request stores
    // the new position and moves the overlay the opposite way by the same amount.
    wb.overlay->setScrollPositionSource([&scroll] { return scroll; });
    QObject::connect(&wb.editor, &ZoneEditor::scrollRequested, wb.overlay, [&](QPoint to) {
        scroll = to;
        wb.overlay->move(overlayHome - (to - startScroll));
    });

    QWindow *window = wb.window.windowHandle();
    // The events go to the window in window coordinates, because the overlay itself moves during
    // the pan.
    const QPoint start = wb.toWindow({300, 300});
    QTest::mousePress(window, Qt::LeftButton, {}, start);
    QTest::mouseMove(window, start + QPoint(-30, -20));
    // Pulling left 30 and up 20 from a scroll of (40,50) gives (70,70).
    QTRY_COMPARE(scroll, QPoint(70, 70));
    // The overlay has moved under the pointer; the pan must not chase it.
    QTest::mouseMove(window, start + QPoint(-50, -20));
    // The total pull of (-50,-20) from the start gives (90,70). The result depends only on the
    // pointer's window position, not on where the overlay now sits.
    QTRY_COMPARE(scroll, QPoint(90, 70));
    QTest::mouseRelease(window, Qt::LeftButton, {}, start + QPoint(-50, -20));
    // The release must end panning and bring back the open hand.
    QVERIFY(!wb.editor.panning());
    QCOMPARE(wb.overlay->cursor().shape(), Qt::OpenHandCursor);
}

void TestZoneOverlay::movesAreAppliedOncePerFrame()
{
    Workbench wb;
    QVERIFY(wb.exposed());
    const double a = wb.add("A", kA);
    wb.state.selectedZoneIds = {a};
    wb.press({180, 200});
    // A press inside the selected A starts a Move drag.
    QCOMPARE(wb.editor.dragMode(), ZoneEditor::DragMode::Move);

    // Sent straight to the widget, so that no event loop (and no frame timer)
    // runs between them.
    QSignalSpy repaints(&wb.state, &AppState::overlayChanged);
    for (const QPointF p : {QPointF(190, 200), QPointF(200, 205), QPointF(210, 210)}) {
        // The event carries local and global positions, no button change and the left button held,
        // like a real drag move.
        QMouseEvent move(QEvent::MouseMove, p, wb.overlay->mapToGlobal(p), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(wb.overlay, &move);
    }
    // The three moves leave the zone in place and emit no overlayChanged: they are only held as
    // pending.
    COMPARE_ZONE_RECT(wb.find(a), 0.2, 0.2, 0.2, 0.1);
    QCOMPARE(repaints.size(), 0);

    // QTRY_VERIFY runs the event loop until the pending move is applied.
    QTRY_VERIFY(!wb.editor.hasPendingMove());
    // Only the last point counts: (210,210) is 30 x 10 px from the press, giving 30/kOverlayW and
    // 10/kOverlayH, and the three moves produce a single repaint.
    COMPARE_ZONE_RECT(wb.find(a), 0.2 + 30.0 / kOverlayW, 0.2 + 10.0 / kOverlayH, 0.2, 0.1);
    QCOMPARE(repaints.size(), 1);
    wb.release({210, 210});
}

// QTEST_MAIN runs the slots in order, and the .moc include is needed for the Q_OBJECT class
// defined in this file.
QTEST_MAIN(TestZoneOverlay)
#include "tst_zone_overlay.moc"
