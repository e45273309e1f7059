// The window's keys through the real window and its one key dispatcher:
// synthesised key events as the platform delivers them (native codes of
// another layout included), the zone shortcuts, the editor's keys and the
// order in which Escape closes things.

#include "PdfFixture.h"

#include "editor/widgets/DataEditorWindow.h"
#include "host/ScriptedHostServices.h"
#include "pdf/PdfEngine.h"
#include "shell/window/AppController.h"
#include "shell/window/MainWindow.h"
#include "shell/window/ShortcutsDialog.h"
#include "ui/Motion.h"
#include "ui/PhysicalKeys.h"
#include "viewer/canvas/PageCanvasView.h"
#include "viewer/zones/ZoneListPanel.h"
#include "viewer/zones/ZoneListRow.h"
#include "viewer/zones/ZoneOverlay.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

using namespace tf;

// Lets PhysicalKey serve as a QTest data column and be read with QFETCH.
Q_DECLARE_METATYPE(tf::PhysicalKey)

namespace {

QByteArray onePagePdf(const QString &word)
{
    fixture::FixturePage page;
    page.texts.append({72, 700, 10, word});
    // Each page carries its own word, so every upload is a distinct file.
    return fixture::buildPdf({page});
}

// The native code of the running platform for a US key position.
quint32 nativeCodeAt(PhysicalKey key)
{
    // Tries every native code from 0 to 255 against the platform's key set and returns the first
    // one that maps to this US position, or 0 if none does.
    for (quint32 code = 0; code < 256; ++code) {
        if (physicalKeyFromNative(platformKeySet(), code) == key)
            return code;
    }
    return 0;
}

// One window per test, together with its host and controller. Members are built in declaration
// order: the host, then the controller that takes it, then the window that takes the controller,
// then the two references into the controller. Reordering them would hand unbuilt objects to the
// constructors.
struct Harness
{
    ScriptedHostServices host;
    AppController app{host, createPopplerEngine()};
    MainWindow window{app};
    AppState &state = app.state();
    ZoneEditor &zones = app.zoneEditor();

    bool shown()
    {
        // A fixed 1200 x 800 keeps layouts, hit points and fitted zoom sizes the same on every
        // run.
        window.resize(1200, 800);
        window.show();
        window.activateWindow();
        // Keys only reach the focus widget in an active window, so every test checks this before
        // sending any key.
        return QTest::qWaitForWindowActive(&window);
    }
    bool open(const QString &name)
    {
        // Counted beforehand, so the wait below looks for exactly one new document.
        const qsizetype before = state.documents.size();
        app.documents().handleMultiUpload(
            {{name, QStringLiteral("application/pdf"), onePagePdf(name)}});
        // Returns false on timeout instead of failing here, so the caller's QVERIFY reports it.
        if (!QTest::qWaitFor([&] { return state.documents.size() == before + 1; }))
            return false;
        const auto id = state.documents.last().id;
        // The upload may leave another document active; opening the new one from the drawer makes
        // it active.
        if (state.activeDocId != id)
            app.documents().openFromDrawer(id);
        // The document counts as ready once it is active, its PDF is loaded and no opening is
        // still running.
        return QTest::qWaitFor([&] { return state.activeDocId == id && state.activePdf && !app.documents().isOpening(); });
    }
    // Zones named so on the page shown, with a history step.
    void addZones(const QStringList &names)
    {
        ZoneList list;
        for (qsizetype i = 0; i < names.size(); ++i) {
            Zone zone;
            // Ids from 1000 keep the zones distinct. Their x positions of 0.1, 0.3, 0.5 with a
            // width of 0.15 place them side by side without overlapping.
            zone.id = 1000 + double(i);
            zone.name = names.at(i);
            zone.xPct = 0.1 + 0.2 * double(i);
            zone.yPct = 0.1;
            zone.wPct = 0.15;
            zone.hPct = 0.3;
            list.append(zone);
        }
        state.pageZones() = list;
        // The list replaces the page's zones, and saveState records a history step. Two calls
        // therefore leave one undo that goes back to the first list.
        state.saveState();
        state.saveCurrentDocState();
        // Emitted by hand so that listeners to these signals see the new list.
        emit state.zoneListChanged();
        emit state.overlayChanged();
    }
    QStringList zoneNames() const
    {
        QStringList names;
        for (const Zone &z : state.pageZones())
            names << z.name;
        return names;
    }
    // A key as the platform sends it to the focused control: the shortcut
    // override first, then the press. at: the US position the native code
    // names (None: an event without a native code). True when something
    // took the key.
    bool press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, PhysicalKey at = PhysicalKey::None,
               const QString &text = QString(), bool autoRepeat = false)
    {
        return send(QEvent::KeyPress, key, modifiers, at, text, autoRepeat);
    }
    bool release(int key, PhysicalKey at = PhysicalKey::None, bool autoRepeat = false)
    {
        return send(QEvent::KeyRelease, key, Qt::NoModifier, at, QString(), autoRepeat);
    }
    bool send(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, PhysicalKey at, const QString &text,
              bool autoRepeat)
    {
        // With no focus widget, the window itself receives the key.
        QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
        const quint32 code = at == PhysicalKey::None ? 0 : nativeCodeAt(at);
        const bool mac = platformKeySet() == NativeKeySet::MacVirtualKey;
        // On the Mac key set, the native code goes into the virtual-key field, and the scan code
        // is only 0 or 1 to mark whether a position was given. On other platforms the native code
        // is the scan code.
        const quint32 scan = mac ? (at == PhysicalKey::None ? 0 : 1) : code;
        const quint32 virtualKey = mac ? code : 0;
        if (type == QEvent::KeyPress) {
            // The override lets a focused control claim the key before any shortcut sees it; its
            // result is not returned.
            QKeyEvent override(QEvent::ShortcutOverride, key, modifiers, scan, virtualKey, 0, text, autoRepeat);
            QApplication::sendEvent(focus, &override);
        }
        // The return value comes from this event alone, after it may have travelled up the parent
        // chain.
        QKeyEvent event(type, key, modifiers, scan, virtualKey, 0, text, autoRepeat);
        QApplication::sendEvent(focus, &event);
        // Controls ignore keys they have no use for, up to the window.
        return event.isAccepted();
    }
    void focusCanvas()
    {
        window.canvas()->setFocus(Qt::OtherFocusReason);
        // QTRY because focus may only settle after events are processed.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(window.canvas()));
    }
};

} // namespace

class TestWindowShortcuts : public QObject
{
    Q_OBJECT

private slots:
    // Set once, before any test window exists.
    void initTestCase() { Motion::instance().setLowSpec(true); }

    // A and Ctrl+Z by key position: on AZERTY the select tool is the key
    // labelled Q, zone undo the one labelled W; the key labelled A (at the US
    // Q) does nothing.
    void letterKeysByPosition_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<PhysicalKey>("at");
        QTest::addColumn<bool>("selectTool");
        QTest::addColumn<bool>("undone");
        const int ctrl = Qt::ControlModifier;
        const auto none = PhysicalKey::None;
        // Columns: the key, its modifiers, the physical position (None for no native code),
        // whether the select tool results, and whether one zone step is undone.
        QTest::newRow("A") << int(Qt::Key_A) << 0 << none << true << false;
        QTest::newRow("Shift+A") << int(Qt::Key_A) << int(Qt::ShiftModifier) << none << true << false;
        // Key Q sent at the US A position selects the tool: the position decides, not the label.
        QTest::newRow("AZERTY Q at A's place") << int(Qt::Key_Q) << 0 << PhysicalKey::A << true << false;
        QTest::newRow("AZERTY A at Q's place") << int(Qt::Key_A) << 0 << PhysicalKey::C << false << false;
        QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << ctrl << none << false << true;
        // Meta counts as well, standing for Cmd on the Mac.
        QTest::newRow("Cmd+Z (Meta)") << int(Qt::Key_Z) << int(Qt::MetaModifier) << none << false << true;
        // W with Ctrl at the US Z position undoes, just as Ctrl+Z does.
        QTest::newRow("AZERTY Ctrl+W at Z's place") << int(Qt::Key_W) << ctrl << PhysicalKey::Z << false << true;
        // Ctrl+Y leaves both the tool and the zones as they were.
        QTest::newRow("Ctrl+Y does nothing here") << int(Qt::Key_Y) << ctrl << none << false << false;
        QTest::newRow("Z without Ctrl") << int(Qt::Key_Z) << 0 << none << false << false;
    }
    void letterKeysByPosition()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(PhysicalKey, at);
        QFETCH(bool, selectTool);
        QFETCH(bool, undone);
        Harness h;
        QVERIFY(h.shown());
        QVERIFY(h.open(QStringLiteral("one.pdf")));
        h.addZones({QStringLiteral("Date")});
        // Two calls make two history steps, one zone and then two, so an undo leaves exactly one.
        h.addZones({QStringLiteral("Date"), QStringLiteral("Amount")});
        // The tool starts as Draw so that a switch to Select can be seen.
        h.zones.setTool(ZoneEditor::Tool::Draw);
        h.focusCanvas();

        h.press(key, Qt::KeyboardModifiers(modifiers), at);
        QCOMPARE(h.zones.tool() == ZoneEditor::Tool::Select, selectTool);
        // Two zones means nothing was undone; one means the last step was.
        QCOMPARE(h.zoneNames().size(), undone ? 1 : 2);
    }

    // Zoom by keys over the page: steps as the toolbar's, 100 %, and the
    // page fitted to the view.
    void zoomKeysOnThePage_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("result"); // a zoom, or "page" / "width" fitted
        const int ctrl = Qt::ControlModifier;
        // The start zoom is 1.5 and each step is 0.2: zooming in gives 1.7 and out gives 1.3.
        // Ctrl+Plus carries Shift as on a US keyboard, and the unshifted Ctrl+= does the same.
        QTest::newRow("Ctrl+Plus") << int(Qt::Key_Plus) << (ctrl | int(Qt::ShiftModifier)) << "1.7";
        QTest::newRow("Ctrl+= unshifted") << int(Qt::Key_Equal) << ctrl << "1.7";
        QTest::newRow("Ctrl+Minus") << int(Qt::Key_Minus) << ctrl << "1.3";
        QTest::newRow("Cmd+Minus (Meta)") << int(Qt::Key_Minus) << int(Qt::MetaModifier) << "1.3";
        QTest::newRow("Ctrl+0: actual size") << int(Qt::Key_0) << ctrl << "1";
        QTest::newRow("Ctrl+1: fit page") << int(Qt::Key_1) << ctrl << "page";
        QTest::newRow("Ctrl+2: fit width") << int(Qt::Key_2) << ctrl << "width";
        // Without a modifier, Minus leaves the zoom at its start of 1.5.
        QTest::newRow("Minus alone does nothing") << int(Qt::Key_Minus) << 0 << "1.5";
    }
    void zoomKeysOnThePage()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, result);
        Harness h;
        QVERIFY(h.shown());
        QVERIFY(h.open(QStringLiteral("one.pdf")));
        // Waits for a first render so that fit results are measured against a real page size.
        QTRY_VERIFY(!h.app.viewer().renderedPageSize().isEmpty());
        h.focusCanvas();
        h.press(key, Qt::KeyboardModifiers(modifiers));
        QWidget *view = h.window.canvas()->viewport();
        // Padding on both sides is subtracted from the room available.
        const int room = PageCanvasView::kPadding * 2;
        if (result == QLatin1String("page") || result == QLatin1String("width")) {
            // A fit must move the zoom away from its start.
            QVERIFY(h.state.zoomScale != 1.5);
            // The fitted page size is read only after any pending render has finished.
            QTRY_VERIFY(!h.app.viewer().renderPending());
            const QSize page = h.app.viewer().renderedPageSize();
            // Fit Width fills the width (the scroll bar aside); Fit Page shows
            // all of the page and fills the width or the height.
            const int width = h.window.canvas()->width() - room;
            // Width comes from the whole canvas and height from the viewport. A fitted width may
            // fall up to 40 px short, a fitted height up to 10 px.
            const int height = view->height() - room;
            const QString sizes = QStringLiteral("%1 x %2 in %3 x %4")
                                      .arg(page.width()).arg(page.height()).arg(width).arg(height);
            const bool fillsWidth = page.width() <= width && page.width() >= width - 40;
            if (result == QLatin1String("page")) {
                const bool fillsHeight = page.height() <= height && page.height() >= height - 10;
                // Fit Page: the whole page is inside, filling at least one side.
                QVERIFY2(page.width() <= width && page.height() <= height && (fillsWidth || fillsHeight),
                         qPrintable(sizes));
            } else {
                QVERIFY2(fillsWidth, qPrintable(sizes));
            }
        } else {
            // Numeric rows compare the zoom scale exactly.
            QCOMPARE(h.state.zoomScale, result.toDouble());
        }
    }

    // Ctrl+O asks for PDFs from anywhere but the editor; Ctrl+Minus in the
    // editor's grid deletes rows and leaves the page's zoom alone.
    void openAndTheEditorsOwnKeys()
    {
        Harness h;
        QVERIFY(h.shown());
        QVERIFY(h.open(QStringLiteral("one.pdf")));
        h.focusCanvas();
        // Ctrl+O from the canvas records one open request with the host.
        h.press(Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(h.host.openRequests().size(), 1);

        // Two rows, each with a Date cell, so a deleted row shows in which value moves to the top.
        h.state.extractedData = {ExtractedRow(), ExtractedRow()};
        h.state.extractedData[0].set(QStringLiteral("Date"), QStringLiteral("01/02"));
        h.state.extractedData[1].set(QStringLiteral("Date"), QStringLiteral("02/02"));
        h.app.dataEditor().openEditor();
        QTableView *grid = h.window.dataEditorWindow()->findChild<QTableView *>(QStringLiteral("grid-table"));
        QVERIFY(grid);
        grid->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(grid->hasFocus());
        // With the first cell current, Ctrl+Minus deletes row 0, and 02/02 moves up into its
        // place.
        grid->setCurrentIndex(grid->model()->index(0, 0));
        h.press(Qt::Key_Minus, Qt::ControlModifier);
        // The page zoom stays at its start of 1.5, because the grid took the key.
        QCOMPARE(h.state.zoomScale, 1.5);
        QCOMPARE(h.app.dataEditor().grid(EditorTab::Extract)->getValueFromCoords(0, 0), QStringLiteral("02/02"));
        h.press(Qt::Key_O, Qt::ControlModifier);
        // Still one request: inside the editor, Ctrl+O does not ask for files.
        QCOMPARE(h.host.openRequests().size(), 1);
    }

    // Typing in a zone's name field stays typing; Escape there still closes
    // an open dialog.
    void typingInANameField()
    {
        Harness h;
        QVERIFY(h.shown());
        QVERIFY(h.open(QStringLiteral("one.pdf")));
        h.addZones({QStringLiteral("Date")});
        h.zones.setTool(ZoneEditor::Tool::Draw);
        QLineEdit *name = h.window.zoneList()->rows().value(0)->nameEdit();
        QVERIFY(name);
        name->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(name->hasFocus());
        // Moves the cursor to the end without selecting, so typed keys append.
        name->end(false);
        QTest::keyClick(h.window.windowHandle(), Qt::Key_A);
        QTest::keyClick(h.window.windowHandle(), Qt::Key_Space);
        QTest::keyClick(h.window.windowHandle(), Qt::Key_Backspace);
        // A is typed, then a space, then Backspace removes that space, so Date becomes Datea.
        QCOMPARE(name->text(), QStringLiteral("Datea"));
        // Neither A nor Space reached the zone editor: the tool stays Draw and no hand is held.
        QCOMPARE(h.zones.tool(), ZoneEditor::Tool::Draw);
        QVERIFY(!h.zones.spaceHeld());
        QTest::keyClick(h.window.windowHandle(), Qt::Key_A, Qt::ControlModifier);
        // Ctrl+A here selects the field's text, not the page's zones.
        QCOMPARE(name->selectedText(), QStringLiteral("Datea"));

        h.window.openShortcuts();
        QVERIFY(h.window.shortcutsDialog()->isOpen());
        // Focus is put back into the field after the dialog opens, so Escape starts from the
        // field.
        name->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(name->hasFocus());
        QTest::keyClick(h.window.windowHandle(), Qt::Key_Escape);
        QVERIFY(!h.window.shortcutsDialog()->isOpen());
    }

    // Ctrl+A selects the page's zones with the select tool; with the draw
    // tool it selects nothing, and is still taken from the focused control.
    void selectAll_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<int>("selected");
        QTest::newRow("select tool") << int(ZoneEditor::Tool::Select) << 2;
        QTest::newRow("draw tool") << int(ZoneEditor::Tool::Draw) << 0;
    }
    void selectAll()
    {
        QFETCH(int, tool);
        QFETCH(int, selected);
        Harness h;
        QVERIFY(h.shown());
        QVERIFY(h.open(QStringLiteral("one.pdf")));
        h.addZones({QStringLiteral("Date"), QStringLiteral("Amount")});
        h.zones.setTool(ZoneEditor::Tool(tool));
        h.focusCanvas();
        // Accepted with either tool, so the focused control never handles Ctrl+A itself.
        QVERIFY(h.press(Qt::Key_A, Qt::ControlModifier));
        // Both zones are selected with the Select tool, and none with Draw.
        QCOMPARE(h.state.selectedZoneIds.size(), selected);
    }

    // Delete and Backspace ask once and delete every selected zone; with
    // nothing selected they do nothing.
    void deleteKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("left");
        // Each row starts with three zones and selects the first ones in turn, so two selected
        // leaves one zone.
        QTest::newRow("Delete, nothing selected") << int(Qt::Key_Delete) << 0 << 3;
        QTest::newRow("Backspace, nothing selected") << int(Qt::Key_Backspace) << 0 << 3;
        QTest::newRow("Backspace, two selected") << int(Qt::Key_Backspace) << 2 << 1;
        QTest::newRow("Delete, one selected") << int(Qt::Key_Delete) << 1 << 2;
    }
    void deleteKeys()
    {
        QFETCH(int, key);
        QFETCH(int, selected);
        QFETCH(int, left);
        Harness h;
        QVERIFY(h.shown());
        QVERIFY(h.open(QStringLiteral("one.pdf")));
        h.addZones({QStringLiteral("Date"), QStringLiteral("Text"), QStringLiteral("Amount")});
        for (int i = 0; i < selected; ++i)
            h.state.selectedZoneIds.append(h.state.pageZones().at(i).id);
        // A Yes is queued for the question a delete asks.
        h.host.queueConfirmation(true);
        h.focusCanvas();
        // The key is taken only when something is selected; otherwise it goes unaccepted.
        QCOMPARE(h.press(key), selected > 0);
        // One question, however many zones are deleted.
        QCOMPARE(h.host.questions().size(), selected > 0 ? 1 : 0);
        if (selected > 0)
            QCOMPARE(h.host.questions().constFirst(), QStringLiteral("Delete selected?"));
        QCOMPARE(h.zoneNames().size(), left);
    }

    // Zones copied in one document paste into another; the system clipboard
    // is left alone. Ctrl+V on the AZERTY layout is the same key.
    void copyAndPasteAcrossDocuments()
    {
        Harness h;
        QVERIFY(h.shown());
        QVERIFY(h.open(QStringLiteral("first.pdf")));
        const auto first = h.state.activeDocId;
        h.addZones({QStringLiteral("Date"), QStringLiteral("Amount")});
        // A known text on the system clipboard, checked after the copy to show that copying zones
        // leaves it untouched.
        QApplication::clipboard()->setText(QStringLiteral("kept"));
        h.focusCanvas();
        QVERIFY(!h.press(Qt::Key_C, Qt::ControlModifier)); // nothing selected: not taken
        h.state.selectedZoneIds = {h.state.pageZones().at(0).id, h.state.pageZones().at(1).id};
        // Ctrl+C at the US C position copies both zones into the editor's own zone clipboard.
        QVERIFY(h.press(Qt::Key_C, Qt::ControlModifier, PhysicalKey::C));
        QCOMPARE(h.zones.zoneClipboard().size(), 2);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("kept"));

        QVERIFY(h.open(QStringLiteral("second.pdf")));
        QVERIFY(h.state.activeDocId != first);
        // The second document starts without zones, so the paste is the only possible source of
        // any.
        QVERIFY(h.zoneNames().isEmpty());
        h.focusCanvas();
        QVERIFY(h.press(Qt::Key_V, Qt::ControlModifier, PhysicalKey::V));
        // Pasted with the same names, in the order they were copied.
        QCOMPARE(h.zoneNames(), (QStringList{"Date", "Amount"}));
    }

    // Holding Space: one switch to the hand, however many repeats; letting
    // go in the middle of a pan ends the pan.
    void spaceHeldAndReleasedDuringAPan()
    {
        Harness h;
        QVERIFY(h.shown());
        QVERIFY(h.open(QStringLiteral("one.pdf")));
        h.focusCanvas();
        // Counts cursor changes, to show that repeats do not switch to the hand again.
        QSignalSpy cursor(&h.zones, &ZoneEditor::cursorChanged);
        // One first press, then four auto-repeat presses: all of them are taken, yet the cursor
        // changes only once.
        QVERIFY(h.press(Qt::Key_Space, Qt::NoModifier, PhysicalKey::Space, QStringLiteral(" ")));
        for (int i = 0; i < 4; ++i)
            QVERIFY(h.press(Qt::Key_Space, Qt::NoModifier, PhysicalKey::Space, QStringLiteral(" "), true));
        QVERIFY(h.zones.spaceHeld());
        QCOMPARE(cursor.size(), 1);

        QWidget *overlay = h.window.overlay();
        // A left press on the overlay while the hand is held starts a pan.
        QTest::mousePress(overlay, Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
        QVERIFY(h.zones.panning());
        // Auto-repeat releases come with the repeats and change nothing.
        h.release(Qt::Key_Space, PhysicalKey::Space, true);
        QVERIFY(h.zones.panning());
        // The real release ends both the held hand and the pan, even though the mouse button is
        // still down.
        h.release(Qt::Key_Space, PhysicalKey::Space);
        QVERIFY(!h.zones.spaceHeld());
        QVERIFY(!h.zones.panning());
        // Releasing the mouse afterwards leaves no button held for the next test.
        QTest::mouseRelease(overlay, Qt::LeftButton, Qt::NoModifier, QPoint(60, 60));
    }

    // While the data editor is open its keys stay its own: Ctrl+Z undoes an
    // editor step (not a zone step) and A leaves the tool alone; with the
    // editor closed Ctrl+Y does nothing.
    void editorKeepsItsKeys()
    {
        Harness h;
        QVERIFY(h.shown());
        QVERIFY(h.open(QStringLiteral("one.pdf")));
        h.addZones({QStringLiteral("Date")});
        // Two zone history steps, so a zone undo would leave one zone; the zone count tells which
        // undo ran.
        h.addZones({QStringLiteral("Date"), QStringLiteral("Amount")});
        h.state.extractedData = {ExtractedRow()};
        h.state.extractedData[0].set(QStringLiteral("Date"), QStringLiteral("01/02"));
        h.state.updateDataPreview();
        h.focusCanvas();
        // Not taken while the editor is closed, and both zones remain.
        QVERIFY(!h.press(Qt::Key_Y, Qt::ControlModifier));
        QCOMPARE(h.zoneNames().size(), 2);

        h.app.dataEditor().openEditor();
        QVERIFY(h.app.dataEditor().isOpen());
        h.zones.setTool(ZoneEditor::Tool::Draw);
        // Adding a column gives the editor an undo step of its own.
        h.app.dataEditor().addNewColumn();
        const int columns = int(h.app.dataEditor().grid(EditorTab::Extract)->getHeaders().size());
        // While the editor is open, A is not taken and the tool stays Draw.
        QVERIFY(!h.press(Qt::Key_A));
        QCOMPARE(h.zones.tool(), ZoneEditor::Tool::Draw);
        // Ctrl+W at the US Z position undoes the added column, while the zones stay at two.
        QVERIFY(h.press(Qt::Key_W, Qt::ControlModifier, PhysicalKey::Z));
        QCOMPARE(int(h.app.dataEditor().grid(EditorTab::Extract)->getHeaders().size()), columns - 1);
        QCOMPARE(h.zoneNames().size(), 2);
        // Ctrl+Y redoes it, restoring the column count.
        QVERIFY(h.press(Qt::Key_Y, Qt::ControlModifier));
        QCOMPARE(int(h.app.dataEditor().grid(EditorTab::Extract)->getHeaders().size()), columns);
    }

    // Escape closes one layer per press, topmost first, then the editor, then
    // the drawers; the keys come through the platform's whole path, overlay
    // shortcuts included.
    void escapeOrder_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QStringList>("closedInOrder");
        // setup lists the layers to open, in order from the bottom; closedInOrder lists what each
        // Escape must close, topmost first.
        QTest::newRow("balance over the editor") << QStringLiteral("editor,balance")
                                                 << QStringList{"balance", "editor"};
        QTest::newRow("shortcuts over the documents drawer") << QStringLiteral("docs,shortcuts")
                                                             << QStringList{"shortcuts", "docs"};
        QTest::newRow("save template, then settings") << QStringLiteral("settings,save-template")
                                                      << QStringList{"save-template", "settings"};
        QTest::newRow("template dialog") << QStringLiteral("template") << QStringList{"template"};
    }
    void escapeOrder()
    {
        QFETCH(QString, setup);
        QFETCH(QStringList, closedInOrder);
        Harness h;
        QVERIFY(h.shown());
        QVERIFY(h.open(QStringLiteral("one.pdf")));
        h.addZones({QStringLiteral("Date")});
        h.state.extractedData = {ExtractedRow()};
        h.state.extractedData[0].set(QStringLiteral("Date"), QStringLiteral("01/02"));
        h.state.updateDataPreview();
        DataEditor &editor = h.app.dataEditor();
        TemplateController &templates = h.app.templates();
        // One probe per layer name, so the loops below can test any layer by its name.
        const QHash<QString, std::function<bool()>> isOpen{
            {QStringLiteral("editor"), [&] { return editor.isOpen(); }},
            {QStringLiteral("balance"), [&] { return editor.balanceDialog().open; }},
            {QStringLiteral("docs"), [&] { return h.app.documents().docsPanelOpen(); }},
            {QStringLiteral("settings"), [&] { return h.app.settings().isOpen(); }},
            {QStringLiteral("shortcuts"), [&] { return h.window.shortcutsDialog()->isOpen(); }},
            {QStringLiteral("template"), [&] { return templates.templateDialogOpen(); }},
            {QStringLiteral("save-template"), [&] { return templates.saveDialogOpen(); }},
        };
        for (const QString &layer : setup.split(QLatin1Char(','))) {
            if (layer == QLatin1String("editor"))
                editor.openEditor();
            else if (layer == QLatin1String("balance"))
                editor.openBalanceModal();
            else if (layer == QLatin1String("docs"))
                h.app.documents().openDocsPanel();
            else if (layer == QLatin1String("settings"))
                h.app.settings().openSettingsModal();
            else if (layer == QLatin1String("shortcuts"))
                h.window.openShortcuts();
            else if (layer == QLatin1String("template"))
                templates.openTemplateModal(TemplateMode::Internal);
            else if (layer == QLatin1String("save-template"))
                templates.saveTemplate();
            // Each layer must be open as soon as it has been opened.
            QVERIFY2(isOpen.value(layer)(), qPrintable(layer));
        }
        for (qsizetype i = 0; i < closedInOrder.size(); ++i) {
            // Sent through the QWindow, so the key takes the platform's whole path.
            QTest::keyClick(h.window.windowHandle(), Qt::Key_Escape);
            for (qsizetype j = 0; j < closedInOrder.size(); ++j) {
                const QString &layer = closedInOrder.at(j);
                // After Escape number i + 1, layers 0 to i are closed and the later ones are still
                // open. For balance over the editor, the first Escape closes balance and leaves
                // the editor; the second closes the editor.
                QVERIFY2(isOpen.value(layer)() == (j > i), qPrintable(QStringLiteral("after Escape %1: %2")
                                                                          .arg(i + 1)
                                                                          .arg(layer)));
            }
        }
    }
};

QTEST_MAIN(TestWindowShortcuts)
#include "tst_window_shortcuts.moc"
