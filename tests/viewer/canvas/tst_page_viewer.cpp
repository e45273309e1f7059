// The page-rendering controller: which render may paint, word boxes after a
// render, zoom steps, page clamping, navigation, the go-to-page entry and the
// behaviour without a document.

#include "FakePdfDocument.h"
#include "PdfFixture.h"

#include "viewer/canvas/PageViewer.h"

#include "core/AppState.h"
#include "pdf/PdfEngine.h"

#include <QSignalSpy>
#include <QtTest>

using namespace tf;
using canvastest::FakePdfDocument;
using canvastest::pageColor;

// QCOMPARE forgives small differences between doubles; zoom steps must not.
#define COMPARE_EXACT(actual, expected)                                                     \
    QVERIFY2((actual) == (expected),                                                         \
             qPrintable(QStringLiteral("%1 != %2").arg(actual, 0, 'g', 17).arg(expected, 0, 'g', 17)))

namespace {

// A viewer on a three-page document, as the document manager leaves it.
struct Fixture
{
    // The viewer is built from this state, so the state is declared first; members are built in
    // declaration order and destroyed in reverse.
    AppState state;
    // Three pages, so page requests clamp to 1..3 and the page-count label reads "3".
    std::shared_ptr<FakePdfDocument> doc = std::make_shared<FakePdfDocument>(3);
    PageViewer viewer{state};

    // With gated set, the fake holds each render until the test releases that page, so a test can
    // decide the order in which renders complete.
    explicit Fixture(bool gated = false)
    {
        doc->setGated(gated);
        // Both links are set: nothingHappensWithoutDocument shows that setDocument alone, with
        // activePdf empty, starts no work.
        state.activePdf = doc;
        viewer.setDocument(doc);
    }

    // The destructor body runs before any member is destroyed, so held renders are let go while
    // the viewer still exists.
    ~Fixture()
    {
        // Renders still at the gate would keep the viewer's workers busy forever.
        doc->releaseAll();
    }

    // Renders the page and waits until everything on its way has come back.
    void showPage(int page)
    {
        viewer.renderPage(page);
        settle();
    }

    void settle()
    {
        // QTRY_COMPARE keeps running the event loop and retrying until the count reaches zero, and
        // fails the test if its timeout passes first.
        QTRY_COMPARE(viewer.workInFlight(), 0);
    }

    // Returns the word texts that the last accepted render left in the state; on the fake every
    // page shows as a single word such as "p2".
    QStringList words() const
    {
        QStringList out;
        for (const WordBox &w : state.pageWordBoxes)
            out.append(w.str);
        return out;
    }
};

// Tests tell pages apart by the top-left pixel of a painted image, compared with pageColor(n).
QRgb colorOf(const QVariant &image)
{
    return image.value<QImage>().pixel(0, 0);
}

} // namespace

class TestPageViewer : public QObject
{
    Q_OBJECT

private slots:
    void onlyNewestRenderPaints_data();
    void onlyNewestRenderPaints();
    void completedRenderBuildsWordBoxesOnce();
    void unreadableTextLeavesNoWordBoxes();
    void failedRenderKeepsLastPage();
    void textBoundsFollowTheRender();
    void debugReadForAnotherPageIsDropped();
    void resetStepCancelsRender();
    void restoreStepRendersSavedPage();
    void zoomSteps_data();
    void zoomSteps();
    void tenSmallZoomStepsDoNotDrift();
    void fitToTheArea_data();
    void fitToTheArea();
    void fitNeedsAPageAndAnArea();
    void renderPageClamps_data();
    void renderPageClamps();
    void nextOnLastPageRendersNothing();
    void visitingPageCreatesItsEntry();
    void jump_data();
    void jump();
    void jumpEntryOpensAndCloses();
    void nothingHappensWithoutDocument_data();
    void nothingHappensWithoutDocument();
    void highDensityRenderHasMorePixels();
};

// Every order of completion is tried, with and without a fake that honours cancellation, so the
// newest-wins rule cannot rest on cancellation alone.
void TestPageViewer::onlyNewestRenderPaints_data()
{
    QTest::addColumn<bool>("newerFirst");
    QTest::addColumn<bool>("honoursCancel");
    QTest::newRow("newer finishes first") << true << true;
    QTest::newRow("older finishes first") << false << true;
    QTest::newRow("engine ignores cancel, newer first") << true << false;
    QTest::newRow("engine ignores cancel, older first") << false << false;
}

void TestPageViewer::onlyNewestRenderPaints()
{
    QFETCH(bool, newerFirst);
    QFETCH(bool, honoursCancel);
    Fixture f(true);
    f.doc->setHonoursCancel(honoursCancel);
    QSignalSpy painted(&f.viewer, &PageViewer::pageRendered);
    QSignalSpy pages(&f.viewer, &PageViewer::pageChanged);

    // Page 2 is held at the gate before page 3 is asked for, so two renders are in flight at once.
    f.viewer.renderPage(2);
    QTRY_COMPARE(f.doc->waitingPages(), QList<int>{2});
    f.viewer.renderPage(3);
    QTRY_COMPARE(f.doc->waitingPages(), (QList<int>{2, 3}));
    // The labels follow each request at once.
    QCOMPARE(pages.count(), 2);
    QCOMPARE(f.state.pageNum, 3);
    QCOMPARE(f.viewer.pageNumberText(), QStringLiteral("3"));

    // Only one page is let through; the other stays held, which is why workInFlight settles at 1
    // and not 0.
    f.doc->release(newerFirst ? 3 : 2);
    QTRY_COMPARE(f.viewer.workInFlight(), 1);
    QCOMPARE(painted.count(), newerFirst ? 1 : 0);
    // If the older page 2 finishes first, its result is dropped and the request for page 3 is
    // still waiting.
    QCOMPARE(f.viewer.renderPending(), !newerFirst); // an overtaken result settles nothing
    f.doc->release(newerFirst ? 2 : 3);
    f.settle();

    QCOMPARE(painted.count(), 1);
    QCOMPARE(colorOf(painted.first().first()), pageColor(3));
    QCOMPARE(f.words(), QStringList{QStringLiteral("p3")});
    // The overtaken page's text is never read, even when the engine finished it anyway.
    QCOMPARE(f.doc->textReads(2), 0);
    QVERIFY(!f.viewer.renderPending());
    QCOMPARE(f.state.pageNum, 3);
}

void TestPageViewer::completedRenderBuildsWordBoxesOnce()
{
    Fixture f;
    QSignalSpy overlay(&f.state, &AppState::overlayChanged);
    f.showPage(2);
    QCOMPARE(f.words(), QStringList{QStringLiteral("p2")});
    QCOMPARE(f.doc->textReads(2), 1);
    // One render gives one overlay update; the text of page 2 is read once and not again for the
    // overlay.
    QCOMPARE(overlay.count(), 1);
    // Word boxes are page fractions: the run starts at x = 100 of 612.
    QVERIFY(qAbs(f.state.pageWordBoxes.first().x - (100.0 / 612 + 0.05 * 10 / 612)) < 1e-9);
    // At the default zoom of 1.5, a 612 x 792 page renders at 918 x 1188.
    QCOMPARE(f.viewer.renderedPageSize(), QSize(918, 1188));
}

void TestPageViewer::unreadableTextLeavesNoWordBoxes()
{
    Fixture f;
    f.showPage(1);
    QCOMPARE(f.words(), QStringList{QStringLiteral("p1")});
    // Page 2 still paints, but its text read fails; the overlay is still updated once, with no
    // word boxes.
    f.doc->failText(2);
    QSignalSpy painted(&f.viewer, &PageViewer::pageRendered);
    QSignalSpy overlay(&f.state, &AppState::overlayChanged);
    f.showPage(2);
    QCOMPARE(painted.count(), 1);
    QCOMPARE(colorOf(painted.first().first()), pageColor(2));
    QVERIFY(f.state.pageWordBoxes.isEmpty());
    QCOMPARE(overlay.count(), 1);
}

void TestPageViewer::failedRenderKeepsLastPage()
{
    Fixture f;
    f.showPage(1);
    // When the render itself fails, nothing paints, and page 1's image and words stay on show with
    // nothing left pending.
    f.doc->failRender(2);
    QSignalSpy painted(&f.viewer, &PageViewer::pageRendered);
    f.showPage(2);
    QCOMPARE(painted.count(), 0);
    QCOMPARE(f.viewer.renderedImage().pixel(0, 0), pageColor(1));
    QCOMPARE(f.words(), QStringList{QStringLiteral("p1")});
    QVERIFY(!f.viewer.renderPending());
}

void TestPageViewer::textBoundsFollowTheRender()
{
    Fixture f;
    f.showPage(1);
    QVERIFY(f.state.debugTextBoxes.isEmpty()); // off: not built

    // Turning the mode on starts a text read for the page on show, so the test settles before
    // counting boxes.
    f.viewer.toggleDebugMode(true);
    QVERIFY(f.state.showTextBounds);
    f.settle();
    QCOMPARE(f.state.debugTextBoxes.size(), 1);

    f.doc->failText(2);
    f.showPage(2);
    QVERIFY(f.state.debugTextBoxes.isEmpty()); // page 2's text: none readable

    QSignalSpy overlay(&f.state, &AppState::overlayChanged);
    f.viewer.toggleDebugMode(false);
    // Turning the mode off updates the overlay once and returns at once, with no read to wait for.
    QCOMPARE(overlay.count(), 1);
    QVERIFY(!f.state.showTextBounds);
}

void TestPageViewer::debugReadForAnotherPageIsDropped()
{
    Fixture f;
    f.showPage(1);
    // The flag is set directly, without toggleDebugMode, so no read starts until
    // processCurrentPageTextForDebug is called.
    f.state.showTextBounds = true;
    // The gate is closed only after page 1 has rendered, so only the later render of page 2 is
    // held.
    f.doc->setGated(true);
    f.viewer.processCurrentPageTextForDebug(); // reads page 1
    f.viewer.renderPage(2);                    // held at the gate
    QTRY_COMPARE(f.doc->waitingPages(), QList<int>{2});
    QTRY_COMPARE(f.viewer.workInFlight(), 1); // only the render is left
    // The debug read of page 1 has come back, but page 2 is now current, so its boxes are not
    // kept.
    QVERIFY(f.state.debugTextBoxes.isEmpty());
    f.doc->releaseAll();
    f.settle();
    QCOMPARE(f.state.debugTextBoxes.size(), 1); // page 2's own, from its render
}

void TestPageViewer::resetStepCancelsRender()
{
    Fixture f(true);
    QSignalSpy painted(&f.viewer, &PageViewer::pageRendered);
    QSignalSpy cleared(&f.viewer, &PageViewer::surfaceCleared);
    f.viewer.renderPage(2);
    QTRY_COMPARE(f.doc->waitingPages(), QList<int>{2});
    // resetForLoad makes the viewer clear its surface at once; the render still held for page 2
    // must then paint nothing when it is released.
    f.state.resetForLoad();
    QCOMPARE(cleared.count(), 1);
    f.doc->releaseAll();
    f.settle();
    QCOMPARE(painted.count(), 0);
    QVERIFY(f.state.pageWordBoxes.isEmpty());
    // The state no longer names the document: nothing renders.
    f.viewer.renderPage(1);
    QCOMPARE(f.viewer.workInFlight(), 0);
}

void TestPageViewer::restoreStepRendersSavedPage()
{
    Fixture f;
    DocumentEntry entry;
    entry.id = QStringLiteral("doc");
    entry.state.pageNum = 3;
    f.state.documents.append(entry);
    f.state.activeDocId = entry.id;
    QSignalSpy painted(&f.viewer, &PageViewer::pageRendered);
    // The restore goes through the state alone; the viewer renders the saved page 3 without being
    // called directly.
    f.state.restoreFromEntry(entry, 3);
    f.settle();
    QCOMPARE(painted.count(), 1);
    QCOMPARE(colorOf(painted.first().first()), pageColor(3));
}

void TestPageViewer::zoomSteps_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("delta");
    QTest::addColumn<double>("expected");
    QTest::addColumn<QString>("label");
    // Each row starts from a set zoom and takes one step; the steps are clamped to 0.5..4.0 and
    // the label shows the zoom as a percentage.
    QTest::newRow("plus") << 1.5 << 0.2 << 1.7 << "170%";
    QTest::newRow("minus") << 1.5 << -0.2 << 1.3 << "130%";
    QTest::newRow("plus at 4 stays") << 4.0 << 0.2 << 4.0 << "400%";
    QTest::newRow("minus at 0.5 stays") << 0.5 << -0.2 << 0.5 << "50%";
    QTest::newRow("plus near the top clamps") << 3.9 << 0.2 << 4.0 << "400%";
    QTest::newRow("minus near the bottom clamps") << 0.6 << -0.2 << 0.5 << "50%";
}

void TestPageViewer::zoomSteps()
{
    QFETCH(double, start);
    QFETCH(double, delta);
    QFETCH(double, expected);
    QFETCH(QString, label);
    Fixture f;
    f.showPage(1);
    f.state.zoomScale = start;
    const int rendersBefore = f.doc->renderCalls();
    QSignalSpy zoomed(&f.viewer, &PageViewer::zoomChanged);

    f.viewer.changeZoom(delta);
    COMPARE_EXACT(f.state.zoomScale, expected);
    QCOMPARE(f.viewer.zoomText(), label);
    QCOMPARE(zoomed.count(), 1);
    f.settle();
    // A clamped step, such as 4.0 + 0.2 staying at 4.0, still re-renders once.
    QCOMPARE(f.doc->renderCalls(), rendersBefore + 1); // even when clamped
    // For example, 612 x 792 at 1.7 is 1040.4 x 1346.4, which toSize rounds to 1040 x 1346.
    const QSize page = (QSizeF(612, 792) * expected).toSize();
    QCOMPARE(f.viewer.renderedPageSize(), page);
}

void TestPageViewer::tenSmallZoomStepsDoNotDrift()
{
    Fixture f;
    // Adding 0.1 ten times to 1.5 in plain doubles need not land exactly on 2.5, so the exact
    // comparison shows that each step snaps its result.
    for (int i = 0; i < 10; ++i)
        f.viewer.changeZoom(0.1);
    COMPARE_EXACT(f.state.zoomScale, 2.5);
    QCOMPARE(f.viewer.zoomText(), QStringLiteral("250%"));
    for (int i = 0; i < 10; ++i)
        f.viewer.changeZoom(-0.1);
    COMPARE_EXACT(f.state.zoomScale, 1.5);
}

void TestPageViewer::fitToTheArea_data()
{
    // The page is 612 x 792 at zoom 1.
    QTest::addColumn<QSizeF>("area");
    QTest::addColumn<bool>("wholePage");
    QTest::addColumn<double>("expected");
    // Width 918 / 612 = 1.5; for the whole page the smaller of the width and height ratios wins,
    // so 1224 x 792 gives min(2.0, 1.0) = 1.0.
    QTest::newRow("width, exact") << QSizeF(918, 2000) << false << 1.5;
    QTest::newRow("page, width decides") << QSizeF(918, 2000) << true << 1.5;
    QTest::newRow("width of a wide area") << QSizeF(1224, 792) << false << 2.0;
    QTest::newRow("page, height decides") << QSizeF(1224, 792) << true << 1.0;
    // 1000 / 612 = 1.6339 is cut to 1.63; for the whole page, 1000 / 792 = 1.2626 is cut to 1.26.
    QTest::newRow("rounded down to hundredths") << QSizeF(1000, 1000) << false << 1.63;
    QTest::newRow("page rounded down") << QSizeF(1000, 1000) << true << 1.26;
    // 300 / 792 = 0.379 is raised to 0.5, and 6000 / 612 = 9.8 is lowered to 4.0.
    QTest::newRow("held at 50 %") << QSizeF(300, 300) << true << 0.5;
    QTest::newRow("held at 400 %") << QSizeF(6000, 6000) << false << 4.0;
}

void TestPageViewer::fitToTheArea()
{
    QFETCH(QSizeF, area);
    QFETCH(bool, wholePage);
    QFETCH(double, expected);
    Fixture f;
    f.showPage(2);
    f.viewer.setViewArea(area);
    QSignalSpy zoomed(&f.viewer, &PageViewer::zoomChanged);
    f.viewer.fitTo(wholePage ? PageViewer::Fit::Page : PageViewer::Fit::Width);
    COMPARE_EXACT(f.state.zoomScale, expected);
    QCOMPARE(zoomed.count(), 1);
    f.settle();
    QCOMPARE(f.state.pageNum, 2);
    // The page fits (unless held at the smallest zoom).
    const QSize shown = f.viewer.renderedPageSize();
    // At the 0.5 and 4.0 limits the page need not fit, so only zooms between them are checked,
    // allowing one pixel for rounding.
    if (expected > 0.5 && expected < 4.0) {
        QVERIFY(shown.width() <= area.width() + 1);
        if (wholePage)
            QVERIFY(shown.height() <= area.height() + 1);
    }
    // The zoom steps go on from there in whole tenths.
    f.viewer.changeZoom(0.2);
    // A fitted zoom such as 1.63 plus 0.2 rounds to 1.8, and 1.26 plus 0.2 rounds to 1.5.
    COMPARE_EXACT(f.state.zoomScale, std::min(4.0, std::round((expected + 0.2) * 10.0) / 10.0));
}

void TestPageViewer::fitNeedsAPageAndAnArea()
{
    Fixture f;
    f.viewer.setViewArea(QSizeF(1224, 792));
    // Nothing rendered yet: the page's size is not known.
    f.viewer.fitTo(PageViewer::Fit::Width);
    // With no rendered page, fitting leaves the default zoom of 1.5 unchanged; an empty area does
    // the same even after a render.
    COMPARE_EXACT(f.state.zoomScale, 1.5);
    f.showPage(1);
    f.viewer.setViewArea(QSizeF());
    f.viewer.fitTo(PageViewer::Fit::Page);
    COMPARE_EXACT(f.state.zoomScale, 1.5);
    f.viewer.setViewArea(QSizeF(1224, 792));
    f.viewer.fitTo(PageViewer::Fit::Page);
    COMPARE_EXACT(f.state.zoomScale, 1.0);
    f.viewer.setZoom(2.346);
    // setZoom rounds to the nearest hundredth, so 2.346 gives 2.35, while fitting cuts downward.
    COMPARE_EXACT(f.state.zoomScale, 2.35);
}

void TestPageViewer::renderPageClamps_data()
{
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("shown");
    // Requests below 1 show page 1 and requests above the count show page 3; pageChanged fires
    // once and carries the clamped number.
    QTest::newRow("0") << 0 << 1;
    QTest::newRow("-5") << -5 << 1;
    QTest::newRow("2") << 2 << 2;
    QTest::newRow("above the count") << 4 << 3;
    QTest::newRow("far above") << 1000 << 3;
}

void TestPageViewer::renderPageClamps()
{
    QFETCH(int, requested);
    QFETCH(int, shown);
    Fixture f;
    QSignalSpy pages(&f.viewer, &PageViewer::pageChanged);
    QSignalSpy painted(&f.viewer, &PageViewer::pageRendered);
    f.showPage(requested);
    QCOMPARE(f.state.pageNum, shown);
    QCOMPARE(pages.count(), 1);
    QCOMPARE(pages.first().first().toInt(), shown);
    QCOMPARE(f.viewer.pageNumberText(), QString::number(shown));
    QCOMPARE(f.viewer.pageCountText(), QStringLiteral("3"));
    QCOMPARE(painted.count(), 1);
    QCOMPARE(colorOf(painted.first().first()), pageColor(shown));
}

void TestPageViewer::nextOnLastPageRendersNothing()
{
    Fixture f;
    f.showPage(3);
    const int renders = f.doc->renderCalls();
    QSignalSpy pages(&f.viewer, &PageViewer::pageChanged);
    for (int i = 0; i < 3; ++i)
        f.viewer.changePage(1);
    f.settle();
    QCOMPARE(f.doc->renderCalls(), renders);
    QCOMPARE(pages.count(), 0);
    QCOMPARE(f.state.pageNum, 3);

    f.viewer.changePage(-1);
    // A backward step updates pageNum at once, before its render completes.
    QCOMPARE(f.state.pageNum, 2);
    f.showPage(1);
    // A backward step on page 1 starts no work.
    f.viewer.changePage(-1);
    QCOMPARE(f.state.pageNum, 1);
    QCOMPARE(f.viewer.workInFlight(), 0);
}

void TestPageViewer::visitingPageCreatesItsEntry()
{
    Fixture f;
    f.state.zonesMap = {{1, {Zone::drawn(1, QStringLiteral("Date"), 0.1, 0.1, 0.2, 0.2, 0)}},
                        {3, {Zone::drawn(3, QStringLiteral("Amount"), 0.5, 0.1, 0.2, 0.2, 1)}}};
    f.state.selectedZoneIds = {1};
    QSignalSpy zoneList(&f.state, &AppState::zoneListChanged);

    // renderPage changes the zone state at once, with no need to wait: visiting page 2 gives it an
    // empty zone list, clears the selection and emits zoneListChanged once.
    f.viewer.renderPage(2);
    QVERIFY(f.state.zonesMap.contains(2));
    QVERIFY(f.state.zonesMap.value(2).isEmpty());
    QVERIFY(f.state.selectedZoneIds.isEmpty());
    QCOMPARE(zoneList.count(), 1);

    // An existing entry is kept as it is.
    f.viewer.renderPage(3);
    QCOMPARE(f.state.zonesMap.value(3).size(), 1);
    QCOMPARE(f.state.zonesMap.value(1).size(), 1);
    // Lets the two renders finish before the fixture goes away.
    f.settle();
}

void TestPageViewer::jump_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("page");
    QTest::newRow("3") << "3" << true << 3;
    QTest::newRow("1") << "1" << true << 1;
    // Text is read as a number and cut toward zero, so 2.7 becomes page 2 and 0.9 becomes 0, which
    // is rejected; eleven digits go past what a 32-bit int holds.
    QTest::newRow("2.7 reads 2") << "2.7" << true << 2;
    QTest::newRow("4 is past the end") << "4" << false << 1;
    QTest::newRow("0") << "0" << false << 1;
    QTest::newRow("-1") << "-1" << false << 1;
    QTest::newRow("empty") << "" << false << 1;
    QTest::newRow("0.9 reads 0") << "0.9" << false << 1;
    QTest::newRow("too long for a number") << "99999999999" << false << 1;
}

void TestPageViewer::jump()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(int, page);
    Fixture f;
    f.showPage(1);
    // An empty text opens the entry without jumping.
    f.viewer.toggleJumpInput(QString());
    QVERIFY(f.viewer.jumpInputOpen());
    QSignalSpy rejected(&f.viewer, &PageViewer::jumpRejected);
    QSignalSpy acceptedSpy(&f.viewer, &PageViewer::jumpAccepted);

    const PageViewer::JumpResult result = f.viewer.executeJump(text);
    QCOMPARE(result, accepted ? PageViewer::JumpResult::Accepted : PageViewer::JumpResult::Rejected);
    QCOMPARE(rejected.count(), accepted ? 0 : 1);
    QCOMPARE(acceptedSpy.count(), accepted ? 1 : 0);
    // A rejected jump leaves the entry open and the page at 1; an accepted one closes it.
    QCOMPARE(f.viewer.jumpInputOpen(), !accepted);
    QCOMPARE(f.state.pageNum, page);
    f.settle();
    QCOMPARE(f.viewer.renderedImage().pixel(0, 0), pageColor(page));
}

void TestPageViewer::jumpEntryOpensAndCloses()
{
    Fixture f;
    QSignalSpy open(&f.viewer, &PageViewer::jumpInputOpenChanged);
    f.viewer.toggleJumpInput(QString());
    QCOMPARE(open.count(), 1);
    QVERIFY(f.viewer.jumpInputOpen());

    // Closing with text still in the entry leaves it open.
    f.viewer.closeJumpInput(QStringLiteral("2")); // text left: stays open
    QVERIFY(f.viewer.jumpInputOpen());
    // When the entry is already open, toggling with text performs the jump and closes it.
    f.viewer.toggleJumpInput(QStringLiteral("2")); // open: the button jumps
    QCOMPARE(f.state.pageNum, 2);
    QVERIFY(!f.viewer.jumpInputOpen());

    f.viewer.toggleJumpInput(QString());
    f.viewer.closeJumpInput(QString()); // empty: collapses
    QVERIFY(!f.viewer.jumpInputOpen());
    f.settle();
}

void TestPageViewer::nothingHappensWithoutDocument_data()
{
    QTest::addColumn<bool>("documentGiven");
    QTest::newRow("never opened") << false;
    // The second row links the document to the viewer but leaves activePdf empty, as after the
    // reset step.
    QTest::newRow("state no longer names it") << true;
}

void TestPageViewer::nothingHappensWithoutDocument()
{
    QFETCH(bool, documentGiven);
    AppState state;
    auto doc = std::make_shared<FakePdfDocument>(3);
    PageViewer viewer(state);
    if (documentGiven)
        viewer.setDocument(doc); // activePdf stays empty, as after the reset step
    QSignalSpy pages(&viewer, &PageViewer::pageChanged);
    QSignalSpy zoomed(&viewer, &PageViewer::zoomChanged);
    QSignalSpy rejected(&viewer, &PageViewer::jumpRejected);
    QSignalSpy zoneList(&state, &AppState::zoneListChanged);

    viewer.renderPage(2);
    viewer.changePage(1);
    viewer.changeZoom(0.2);
    viewer.toggleDebugMode(true);
    viewer.processCurrentPageTextForDebug();
    viewer.setDevicePixelRatio(2);
    QCOMPARE(viewer.executeJump(QStringLiteral("2")), PageViewer::JumpResult::NoDocument);
    // Without a document, even unreadable text returns NoDocument, and jumpRejected stays silent.
    QCOMPARE(viewer.executeJump(QStringLiteral("x")), PageViewer::JumpResult::NoDocument);

    QCOMPARE(viewer.workInFlight(), 0);
    QCOMPARE(doc->renderCalls(), 0);
    QCOMPARE(pages.count(), 0);
    QCOMPARE(zoomed.count(), 0);
    QCOMPARE(rejected.count(), 0);
    QCOMPARE(zoneList.count(), 0);
    QCOMPARE(state.pageNum, 1);
    QCOMPARE(state.zoomScale, 1.5);
    // With no document the count label shows "--", while the zoom keeps its default of 1.5, shown
    // as "150%".
    QCOMPARE(viewer.pageCountText(), QStringLiteral("--"));
    QCOMPARE(viewer.zoomText(), QStringLiteral("150%"));
}

void TestPageViewer::highDensityRenderHasMorePixels()
{
    fixture::FixturePage page; // 612 x 792 points
    page.texts.append({72, 700, 12, QStringLiteral("Opening balance")});
    // The real Poppler engine opens a generated one-page PDF, so the pixel sizes come from actual
    // rendering.
    const OpenResult opened = createPopplerEngine()->open(fixture::buildPdf({page}), std::nullopt);
    QVERIFY(opened.document);

    AppState state;
    PageViewer viewer(state);
    state.activePdf = opened.document;
    viewer.setDocument(opened.document);
    QSignalSpy painted(&viewer, &PageViewer::pageRendered);

    viewer.renderPage(1);
    QTRY_COMPARE(painted.count(), 1);
    QCOMPARE(painted.last().at(0).value<QImage>().size(), QSize(918, 1188));

    // Changing the device pixel ratio re-renders the current page.
    viewer.setDevicePixelRatio(2); // re-renders
    QTRY_COMPARE(painted.count(), 2);
    const QImage image = painted.last().at(0).value<QImage>();
    // At ratio 2 the image has twice the pixels in each direction (1836 x 2376) and carries that
    // ratio; the second signal argument keeps the logical size 918 x 1188.
    QCOMPARE(image.size(), QSize(1836, 2376));
    QCOMPARE(image.devicePixelRatio(), 2.0);
    QCOMPARE(painted.last().at(1).toSize(), QSize(918, 1188));
    QCOMPARE(state.pageWordBoxes.size(), 2); // "Opening" and "balance"
    QTRY_COMPARE(viewer.workInFlight(), 0);
}

QTEST_GUILESS_MAIN(TestPageViewer)
#include "tst_page_viewer.moc"
