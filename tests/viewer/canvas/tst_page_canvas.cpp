// The page area and its toolbar, driven through real mouse, key and wheel
// events: surface and overlay sizes, Ctrl+wheel zoom, the toolbar buttons,
// the go-to-page field, the empty workspace and loader, panning and cursors.

#include "FakePdfDocument.h"

#include "viewer/canvas/CanvasParts.h"
#include "viewer/canvas/CanvasToolbar.h"
#include "viewer/canvas/JumpField.h"
#include "viewer/canvas/PageCanvasView.h"
#include "viewer/canvas/PageViewer.h"

#include "core/AppState.h"
#include "ui/Localizer.h"
#include "viewer/ZoneEditor.h"

#include <QAccessible>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace tf;
using canvastest::FakePdfDocument;
using canvastest::pageColor;

namespace {

// Builds a 900 x 600 window with the toolbar above the page canvas, a plain named widget as the
// overlay, and a fake three-page document that is not opened until open is called.
struct Fixture
{
    AppState state;
    // Three pages of 612 x 792; renders are not held at the gate unless a test calls setGated.
    std::shared_ptr<FakePdfDocument> doc = std::make_shared<FakePdfDocument>(3);
    PageViewer viewer{state};
    ZoneEditor editor{state};
    QWidget window; // last: its widgets go before the controllers they use
    CanvasToolbar *toolbar = nullptr;
    PageCanvasView *view = nullptr;
    QWidget *overlay = nullptr;

    Fixture()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        toolbar = new CanvasToolbar(viewer, editor);
        view = new PageCanvasView(viewer, editor);
        // Stands in for the zone overlay.
        overlay = new QWidget;
        overlay->setObjectName(QStringLiteral("draw-layer"));
        view->setOverlay(overlay);
        layout->addWidget(toolbar);
        layout->addWidget(view);
        window.resize(900, 600);
        window.show();
    }

    // releaseAll also turns the gate off, so no render thread is left waiting on the fake document
    // once the test ends.
    ~Fixture() { doc->releaseAll(); }

    void open()
    {
        // Both the state and the viewer get the document before page 1 is rendered; settle then
        // waits until the viewer reports no work in flight.
        state.activePdf = doc;
        viewer.setDocument(doc);
        viewer.renderPage(1);
        settle();
    }

    // QTRY_COMPARE handles events and retries until the count is 0; if its timeout runs out, the
    // test fails.
    void settle() { QTRY_COMPARE(viewer.workInFlight(), 0); }

    template<typename T = QWidget>
    T *named(const QString &name) const
    {
        // findChild searches every descendant of the window by object name; a missing name only
        // warns and returns nullptr, so the caller's next use of it fails.
        T *widget = window.findChild<T *>(name);
        if (!widget)
            qWarning() << "no widget named" << name;
        return widget;
    }

    QString text(const QString &labelName) const { return named<QLabel>(labelName)->text(); }

    void click(const QString &buttonName)
    {
        QTest::mouseClick(named<QToolButton>(buttonName), Qt::LeftButton);
    }

    void wheel(QWidget *target, int angleY, Qt::KeyboardModifiers modifiers)
    {
        const QPointF local = QRectF(target->rect()).center();
        // There is no pixel delta; angleY is the vertical angle delta, where 120 is one wheel
        // notch.
        QWheelEvent event(local, target->mapToGlobal(local), QPoint(), QPoint(0, angleY),
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        // As from the window system, the way QTest sends its mouse events:
        // only such wheel events travel up to the parents.
        QSpontaneKeyEvent::setSpontaneous(&event);
        // notify delivers the event at once, so its effects can be checked as soon as this
        // returns.
        qApp->notify(target, &event);
    }
};

// What assistive technology reads for a widget.
QAccessibleInterface *readerView(QWidget *widget)
{
    return QAccessible::queryAccessibleInterface(widget);
}

QString spokenName(QWidget *widget)
{
    // QAccessible::Name is what a screen reader speaks, which can differ from the visible label
    // text.
    return readerView(widget)->text(QAccessible::Name);
}

} // namespace

class TestPageCanvas : public QObject
{
    Q_OBJECT

private slots:
    void surfacesMatchPageAtZoom();
    void highDensityPageKeepsLogicalSize();
    void wheel_data();
    void wheel();
    void navigationAndZoomButtons();
    void toolButtons_data();
    void toolButtons();
    void undoRedoButtons();
    void jumpFieldFlow();
    void emptyWorkspaceAndLoader();
    void panScrollsPageArea();
    void cursorFollowsTool();
    void pageAndZoomLabelsReadTheirValues();
    void toolsReadAsOneRadioGroup();
    void narrowToolbarWrapsInsteadOfScrolling_data();
    void narrowToolbarWrapsInsteadOfScrolling();
};

void TestPageCanvas::surfacesMatchPageAtZoom()
{
    Fixture f;
    f.open();
    PageSurface *surface = f.view->surface();
    QCOMPARE(surface->objectName(), QStringLiteral("pdf-render"));
    // 612 x 792 at the starting zoom of 1.5 gives 918 x 1188.
    QCOMPARE(surface->size(), QSize(918, 1188));
    QCOMPARE(f.overlay->geometry(), surface->geometry());
    QCOMPARE(f.editor.overlaySize(), QSizeF(918, 1188));
    QCOMPARE(surface->image().pixel(0, 0), pageColor(1));
    // The overlay lies on top of the raster and takes the mouse there.
    QCOMPARE(f.view->pageFrame()->childAt(surface->geometry().center()), f.overlay);

    f.click(QStringLiteral("btn-zoom-in"));
    f.settle();
    // One zoom-in step raises 1.5 to 1.7: 612 x 1.7 = 1040.4 rounds to 1040, and 792 x 1.7 =
    // 1346.4 rounds to 1346.
    const QSize zoomed(qRound(612 * 1.7), qRound(792 * 1.7));
    QCOMPARE(surface->size(), zoomed);
    QCOMPARE(f.overlay->size(), zoomed);
    QCOMPARE(f.editor.overlaySize(), QSizeF(zoomed));
}

void TestPageCanvas::highDensityPageKeepsLogicalSize()
{
    Fixture f;
    f.open();
    f.viewer.setDevicePixelRatio(2);
    f.settle();
    const QImage image = f.view->surface()->image();
    // At a ratio of 2 the raster doubles to 1836 x 2376 pixels, while the widgets keep the logical
    // 918 x 1188, so overlay coordinates do not change.
    QCOMPARE(image.size(), QSize(1836, 2376));
    QCOMPARE(image.devicePixelRatio(), 2.0);
    QCOMPARE(f.view->surface()->size(), QSize(918, 1188));
    QCOMPARE(f.overlay->size(), QSize(918, 1188));
}

void TestPageCanvas::wheel_data()
{
    QTest::addColumn<int>("angle");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<bool>("scrolls");
    // Ctrl+wheel moves the zoom 0.1 from 1.5, and a zero vertical delta counts as wheel down; a
    // plain wheel leaves the zoom at 1.5 and scrolls the page.
    QTest::newRow("ctrl, wheel up") << 120 << true << 1.6 << false;
    QTest::newRow("ctrl, wheel down") << -120 << true << 1.4 << false;
    QTest::newRow("ctrl, no vertical delta") << 0 << true << 1.4 << false;
    QTest::newRow("plain wheel down scrolls") << -120 << false << 1.5 << true;
}

void TestPageCanvas::wheel()
{
    QFETCH(int, angle);
    QFETCH(bool, ctrl);
    QFETCH(double, zoom);
    QFETCH(bool, scrolls);
    Fixture f;
    f.open();
    QScrollBar *vertical = f.view->verticalScrollBar();
    // The scroll bar only has a range after layout; without one the plain wheel could not scroll
    // and its row would fail.
    QTRY_VERIFY(vertical->maximum() > 0); // once the page area has laid out the page
    QCOMPARE(vertical->value(), 0);

    // Sent to the overlay, as the pointer over the page would.
    f.wheel(f.overlay, angle, ctrl ? Qt::ControlModifier : Qt::NoModifier);
    QCOMPARE(f.state.zoomScale, zoom);
    QCOMPARE(f.text(QStringLiteral("zoom-level")), PageViewer::zoomTextFor(zoom));
    QCOMPARE(vertical->value() > 0, scrolls);
    // Waits for the render the zoom started, so it finishes before the fixture is destroyed.
    f.settle();
}

void TestPageCanvas::navigationAndZoomButtons()
{
    Fixture f;
    QCOMPARE(f.text(QStringLiteral("total-page-num")), QStringLiteral("--"));
    QCOMPARE(f.text(QStringLiteral("zoom-level")), QStringLiteral("150%"));
    f.open();
    QCOMPARE(f.text(QStringLiteral("current-page-num")), QStringLiteral("1"));
    QCOMPARE(f.text(QStringLiteral("total-page-num")), QStringLiteral("3"));

    f.click(QStringLiteral("btn-next-page"));
    QCOMPARE(f.state.pageNum, 2);
    QCOMPARE(f.text(QStringLiteral("current-page-num")), QStringLiteral("2"));
    // From page 2 the first click reaches page 3; the second is ignored, since 3 is the last page.
    f.click(QStringLiteral("btn-next-page"));
    f.click(QStringLiteral("btn-next-page"));
    QCOMPARE(f.text(QStringLiteral("current-page-num")), QStringLiteral("3"));
    f.click(QStringLiteral("btn-prev-page"));
    QCOMPARE(f.text(QStringLiteral("current-page-num")), QStringLiteral("2"));

    // Zoom steps are 0.2: 1.5 goes to 1.7, then two steps down reach 1.3.
    f.click(QStringLiteral("btn-zoom-in"));
    QCOMPARE(f.state.zoomScale, 1.7);
    QCOMPARE(f.text(QStringLiteral("zoom-level")), QStringLiteral("170%"));
    f.click(QStringLiteral("btn-zoom-out"));
    f.click(QStringLiteral("btn-zoom-out"));
    QCOMPARE(f.state.zoomScale, 1.3);
    QCOMPARE(f.text(QStringLiteral("zoom-level")), QStringLiteral("130%"));
    f.settle();
    // Once settled, the raster shows page 2, the page reached before the zoom clicks.
    QCOMPARE(f.view->surface()->image().pixel(0, 0), pageColor(2));
}

void TestPageCanvas::toolButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<ZoneEditor::Tool>("tool");
    QTest::newRow("draw") << "tool-draw" << ZoneEditor::Tool::Draw;
    QTest::newRow("hand") << "tool-hand" << ZoneEditor::Tool::Hand;
    QTest::newRow("select") << "tool-select" << ZoneEditor::Tool::Select;
}

void TestPageCanvas::toolButtons()
{
    QFETCH(QString, button);
    QFETCH(ZoneEditor::Tool, tool);
    Fixture f;
    f.open();
    // Start from a tool other than the one under test.
    f.editor.setTool(tool == ZoneEditor::Tool::Hand ? ZoneEditor::Tool::Draw : ZoneEditor::Tool::Hand);
    f.click(button);
    QCOMPARE(f.editor.tool(), tool);
    const QStringList all{QStringLiteral("tool-select"), QStringLiteral("tool-draw"),
                          QStringLiteral("tool-hand")};
    for (const QString &name : all)
        QCOMPARE(f.named<QToolButton>(name)->isChecked(), name == button);
    QVERIFY(!f.named<QToolButton>(button)->toolTip().isEmpty());

    // A tool chosen elsewhere (a key) shows in the toolbar too.
    f.editor.setTool(ZoneEditor::Tool::Select);
    QVERIFY(f.named<QToolButton>(QStringLiteral("tool-select"))->isChecked());
}

void TestPageCanvas::undoRedoButtons()
{
    Fixture f;
    QToolButton *undo = f.named<QToolButton>(QStringLiteral("btn-undo"));
    QToolButton *redo = f.named<QToolButton>(QStringLiteral("btn-redo"));
    QCOMPARE(undo->toolTip(), QStringLiteral("Undo"));
    QCOMPARE(redo->toolTip(), QStringLiteral("Redo"));
    // With no document open there is nothing to undo or redo.
    QVERIFY(!undo->isEnabled());
    QVERIFY(!redo->isEnabled());

    f.open();
    f.state.saveState(); // the document's first state
    // With a single saved state there is no earlier state to go back to.
    QVERIFY(!undo->isEnabled());
    f.state.pageZones().append(Zone::drawn(1, QStringLiteral("Date"), 0.1, 0.1, 0.2, 0.2, 0));
    f.state.saveState();
    QVERIFY(undo->isEnabled());
    QVERIFY(!redo->isEnabled());

    // Undo returns to the first state, which has no zones and no step before it, so undo turns off
    // and redo turns on.
    QTest::mouseClick(undo, Qt::LeftButton);
    QVERIFY(f.state.pageZones().isEmpty());
    QVERIFY(!undo->isEnabled());
    QVERIFY(redo->isEnabled());

    QTest::mouseClick(redo, Qt::LeftButton);
    QCOMPARE(f.state.pageZones().size(), 1);
    QVERIFY(undo->isEnabled());
    QVERIFY(!redo->isEnabled());
}

void TestPageCanvas::jumpFieldFlow()
{
    Fixture f;
    f.open();
    // The window has to be active for the field to get keyboard focus, which the hasFocus checks
    // below rely on.
    QApplication::setActiveWindow(&f.window);
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    JumpField *jump = f.toolbar->jumpField();
    QLineEdit *field = f.named<QLineEdit>(QStringLiteral("jump-input"));
    QCOMPARE(field->placeholderText(), QStringLiteral("Go to page..."));
    QVERIFY(jump->isHidden());

    // Open, type, Enter: the page changes and the field collapses.
    f.click(QStringLiteral("btn-jump"));
    QVERIFY(!jump->isHidden());
    QTRY_VERIFY(field->hasFocus());
    QTest::keyClicks(field, QStringLiteral("3"));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(f.state.pageNum, 3);
    QVERIFY(field->text().isEmpty());
    QVERIFY(jump->isHidden());

    // Out of range: emptied, shaken, kept open with the focus.
    f.click(QStringLiteral("btn-jump"));
    QTRY_VERIFY(field->hasFocus());
    const QPoint rest = field->pos();
    QTest::keyClicks(field, QStringLiteral("9"));
    // 9 is past the three pages, so the page stays 3.
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(f.state.pageNum, 3);
    QVERIFY(field->text().isEmpty());
    QVERIFY(!jump->isHidden());
    QVERIFY(field->hasFocus());
    QVERIFY(jump->shaking());
    // Waits for the shake to end, after which the field must be back where it started.
    QTRY_VERIFY(!jump->shaking());
    QCOMPARE(field->pos(), rest);

    // Letters do not get in; the magnifier on an open field jumps.
    QTest::keyClicks(field, QStringLiteral("a1"));
    // The field takes only digits, so "a1" leaves "1".
    QCOMPARE(field->text(), QStringLiteral("1"));
    f.click(QStringLiteral("btn-jump"));
    QCOMPARE(f.state.pageNum, 1);
    QVERIFY(jump->isHidden());

    // Leaving the field: a field with text stays open, an empty one collapses.
    f.click(QStringLiteral("btn-jump"));
    QTRY_VERIFY(field->hasFocus());
    QTest::keyClicks(field, QStringLiteral("2"));
    // Moving the focus to the page area is how these steps leave the field.
    f.view->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(!field->hasFocus());
    QVERIFY(!jump->isHidden());
    field->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(field->hasFocus());
    QTest::keyClick(field, Qt::Key_Backspace);
    f.view->setFocus(Qt::MouseFocusReason);
    // Leaving an empty field collapses it without a jump, so the page stays 1.
    QTRY_VERIFY(jump->isHidden());
    QCOMPARE(f.state.pageNum, 1);
    f.settle();
}

void TestPageCanvas::emptyWorkspaceAndLoader()
{
    Fixture f;
    auto *empty = f.named<EmptyWorkspace>(QStringLiteral("empty-workspace"));
    QVERIFY(f.view->emptyWorkspaceVisible());
    QVERIFY(!f.view->pageFrameVisible());
    // The empty workspace lets mouse events pass through to the widgets beneath it.
    QVERIFY(empty->testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(f.text(QStringLiteral("empty-title")), QStringLiteral("Upload a Bank Statement"));
    QCOMPARE(f.text(QStringLiteral("empty-desc")),
             QStringLiteral("Open a PDF (Ctrl+O) or drop one here."));
    // Centred over the page area, whatever its size.
    QCOMPARE(empty->geometry(), f.view->viewport()->rect());

    // The loader can be shown before any document is open.
    f.view->showLoader(true);
    auto *loader = f.named<LoaderOverlay>(QStringLiteral("loader"));
    QVERIFY(f.view->loaderShown());
    QVERIFY(loader->spinning());
    QCOMPARE(f.text(QStringLiteral("loader-text")), QStringLiteral("RENDERING PDF..."));
    f.open();
    f.view->showLoader(false);
    QVERIFY(!loader->spinning());
    QVERIFY(!f.view->emptyWorkspaceVisible());
    QVERIFY(f.view->pageFrameVisible());

    // Clearing the document brings back the empty workspace, drops the raster and resets the page
    // total to "--".
    f.viewer.clearDocument();
    QVERIFY(f.view->emptyWorkspaceVisible());
    QVERIFY(!f.view->pageFrameVisible());
    QVERIFY(f.view->surface()->image().isNull());
    QCOMPARE(f.text(QStringLiteral("total-page-num")), QStringLiteral("--"));
}

void TestPageCanvas::panScrollsPageArea()
{
    Fixture f;
    f.open();
    // Both ranges must reach the target (20, 50), so the pan is not clamped.
    QTRY_VERIFY(f.view->horizontalScrollBar()->maximum() >= 20);
    QTRY_VERIFY(f.view->verticalScrollBar()->maximum() >= 50);
    f.view->scrollTo(QPoint(5, 10));
    f.editor.setTool(ZoneEditor::Tool::Hand);

    const QPoint start(300, 300);
    // The scroll position at the press, (5, 10), is what the pan is measured from.
    f.editor.press({QPointF(start), start}, false, f.view->scrollPosition());
    QCOMPARE(f.view->viewport()->cursor().shape(), Qt::ClosedHandCursor);
    // Only the second member of PointerPos moves here, by (-15, -40), and the scroll follows it.
    f.editor.move({QPointF(start), start - QPoint(15, 40)});
    f.editor.flushMove();
    // The scroll moves opposite to the pointer: (5 + 15, 10 + 40) = (20, 50).
    QCOMPARE(f.view->scrollPosition(), QPoint(20, 50));
    f.editor.release({QPointF(start), start - QPoint(15, 40)});
    QCOMPARE(f.view->viewport()->cursor().shape(), Qt::OpenHandCursor);
}

void TestPageCanvas::cursorFollowsTool()
{
    Fixture f;
    f.open();
    QCOMPARE(f.view->viewport()->cursor().shape(), Qt::ArrowCursor);
    f.click(QStringLiteral("tool-draw"));
    const QCursor crosshair = f.view->viewport()->cursor();
    // The Draw tool's cursor is a 24 x 24 bitmap with its hot spot at the centre pixel (12, 12).
    QCOMPARE(crosshair.shape(), Qt::BitmapCursor);
    QCOMPARE(crosshair.pixmap().size(), QSize(24, 24));
    QCOMPARE(crosshair.hotSpot(), QPoint(12, 12));
    // Thin lines through the centre, nothing in the corners.
    const QImage image = crosshair.pixmap().toImage();
    // (12, 2) lies on the vertical line and (22, 12) on the horizontal one; (1, 12) is past the
    // end of the horizontal line, and (5, 5) is in a corner.
    QCOMPARE(qAlpha(image.pixel(12, 2)), 255);
    QCOMPARE(qAlpha(image.pixel(22, 12)), 255);
    QCOMPARE(qAlpha(image.pixel(1, 12)), 0);
    QCOMPARE(qAlpha(image.pixel(5, 5)), 0);
    f.click(QStringLiteral("tool-hand"));
    QCOMPARE(f.view->viewport()->cursor().shape(), Qt::OpenHandCursor);
}

// The page and zoom labels read as sentences with their values, kept up to
// date as the page, the zoom and the language change.
void TestPageCanvas::pageAndZoomLabelsReadTheirValues()
{
    Fixture f;
    QWidget *number = f.named(QStringLiteral("current-page-num"));
    QWidget *count = f.named(QStringLiteral("total-page-num"));
    QWidget *zoom = f.named(QStringLiteral("zoom-level"));
    // Before a document is open, the total reads "--" in the spoken name as well.
    QCOMPARE(spokenName(number), QStringLiteral("Page 1 of --"));
    QCOMPARE(spokenName(zoom), QStringLiteral("Zoom 150 %"));

    f.open();
    QCOMPARE(spokenName(number), QStringLiteral("Page 1 of 3"));
    // Both labels carry the whole sentence, so reading either one alone gives the page and the
    // total.
    QCOMPARE(spokenName(count), QStringLiteral("Page 1 of 3"));
    f.click(QStringLiteral("btn-next-page"));
    QCOMPARE(spokenName(number), QStringLiteral("Page 2 of 3"));
    f.click(QStringLiteral("btn-zoom-in"));
    f.settle();
    QCOMPARE(spokenName(zoom), QStringLiteral("Zoom 170 %"));
    QCOMPARE(f.text(QStringLiteral("zoom-level")), QStringLiteral("170%")); // the look stays

    Localizer::instance().setLanguage(QStringLiteral("de"));
    QCOMPARE(spokenName(number), QStringLiteral("Seite 2 von 3"));
    // Localizer is a single instance for the whole process, so the language is set back to English
    // for the later tests, which expect English texts.
    Localizer::instance().setLanguage(QStringLiteral("en"));
    QCOMPARE(spokenName(number), QStringLiteral("Page 2 of 3"));
}

// Select, Box Tool and Hand are one choice of three: radio buttons of one
// exclusive group, whichever way the tool changes.
void TestPageCanvas::toolsReadAsOneRadioGroup()
{
    Fixture f;
    const QStringList names{QStringLiteral("tool-select"), QStringLiteral("tool-draw"), QStringLiteral("tool-hand")};
    QButtonGroup *group = f.named<QToolButton>(names.first())->group();
    QVERIFY(group);
    QVERIFY(group->exclusive());
    for (const QString &name : names) {
        auto *button = f.named<QToolButton>(name);
        QCOMPARE(button->group(), group);
        QCOMPARE(readerView(button)->role(), QAccessible::RadioButton);
    }
    // The "tool-group" container reads as a grouping, so the three radio buttons are announced as
    // one set.
    QCOMPARE(readerView(f.named(QStringLiteral("tool-group")))->role(), QAccessible::Grouping);
    QCOMPARE(spokenName(f.named(QStringLiteral("tool-draw"))), QStringLiteral("Box Tool"));

    f.click(QStringLiteral("tool-hand"));
    for (const QString &name : names)
        QCOMPARE(readerView(f.named(name))->state().checked, name == QLatin1String("tool-hand"));

    // A screen reader's press chooses the tool as a click does.
    QAccessibleActionInterface *actions = readerView(f.named(QStringLiteral("tool-draw")))->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // A press on the draw button makes Draw the tool and checks that button, as a mouse click
    // would.
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(f.editor.tool(), ZoneEditor::Tool::Draw);
    QVERIFY(readerView(f.named(QStringLiteral("tool-draw")))->state().checked);
}

void TestPageCanvas::narrowToolbarWrapsInsteadOfScrolling_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("oneRow");
    // At 900 pixels every control fits in one row; 330 and 200 force the toolbar onto more rows.
    QTest::newRow("wide panel") << 900 << true;
    QTest::newRow("panel of an 800 x 600 window") << 330 << false;
    QTest::newRow("narrowest panel") << 200 << false;
}

// However narrow the panel, every control of the toolbar (the page
// navigation above all) lies inside it; nothing scrolls sideways.
void TestPageCanvas::narrowToolbarWrapsInsteadOfScrolling()
{
    QFETCH(int, width);
    QFETCH(bool, oneRow);
    Fixture f;
    f.open();
    f.window.resize(width, 600);
    // QTRY waits until layout has passed the new width down to the toolbar; processEvents then
    // lets the toolbar rebuild its rows.
    QTRY_COMPARE(f.toolbar->width(), width);
    QCoreApplication::processEvents();
    QCOMPARE(f.toolbar->rowCount() == 1, oneRow);
    // Every scroll bar in the window belongs to the page area, so the toolbar adds none.
    QVERIFY(f.window.findChildren<QScrollBar *>().size() == f.view->findChildren<QScrollBar *>().size());
    for (QToolButton *button : f.toolbar->findChildren<QToolButton *>()) {
        // Each button must be visible and lie wholly inside the toolbar in toolbar coordinates, so
        // no control is cut off by the wrap.
        const QRect inToolbar(button->mapTo(f.toolbar, QPoint(0, 0)), button->size());
        QVERIFY2(button->isVisible() && f.toolbar->rect().contains(inToolbar), qPrintable(button->objectName()));
    }
    for (const char *label : {"page-label", "current-page-num", "total-page-num"}) {
        QWidget *w = f.named(QLatin1String(label));
        QVERIFY2(f.toolbar->rect().contains(QRect(w->mapTo(f.toolbar, QPoint(0, 0)), w->size())), label);
    }
    // The page area starts below the last row.
    QVERIFY(f.view->geometry().top() >= f.toolbar->geometry().bottom());
    // The navigation still works from there.
    f.click(QStringLiteral("btn-next-page"));
    QCOMPARE(f.text(QStringLiteral("current-page-num")), QStringLiteral("2"));
}

// QTEST_MAIN creates a QApplication, which the widgets, cursors and accessibility queries need.
QTEST_MAIN(TestPageCanvas)
#include "tst_page_canvas.moc"
