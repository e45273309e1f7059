// The whole main window over the real controllers and the Poppler engine,
// driven with real mouse and key events: opening a statement, drawing and
// editing zones, undo and redo, extracting, saving the CSV, the stale look,
// fast page changes and a damaged file.

#include "PdfFixture.h"
#include "documents/widgets/DocumentEntryButton.h"
#include "documents/widgets/DocumentsDrawer.h"

#include "host/ScriptedHostServices.h"
#include "shell/preview/DataPreviewPanel.h"
#include "shell/preview/PreviewController.h"
#include "shell/preview/PreviewTableModel.h"
#include "shell/window/AppController.h"
#include "shell/window/MainWindow.h"
#include "editor/BatchViewer.h"
#include "documents/widgets/DocumentEntryButton.h"
#include "documents/widgets/DocumentsDrawer.h"
#include "editor/grid/SpreadsheetGrid.h"
#include "editor/widgets/BatchView.h"
#include "editor/widgets/DataEditorWindow.h"
#include "viewer/canvas/CanvasParts.h"
#include "viewer/canvas/PageCanvasView.h"
#include "viewer/zones/ZoneListPanel.h"
#include "viewer/zones/ZoneListRow.h"
#include "viewer/zones/ZoneOverlay.h"

#include "pdf/PdfEngine.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <cmath>

using namespace tf;

namespace {

// Page points times 1.5 give overlay pixels. The 612x792-point page (US Letter) becomes a 918x1188
// overlay, which pageShown() waits for.
constexpr double kZoom = 1.5;
constexpr double kPageW = 612;
constexpr double kPageH = 792;
constexpr int kLines = 6;
// Indexed by line number, so kLines must not exceed these six words.
const QStringList kWords{"Coffee", "Rent", "Books", "Lunch", "Taxi", "Salary"};

// What the fixture prints on line `line` (0-based) of page `page`.
QString dateText(int page, int line)
{
    return QStringLiteral("%1/0%2/2024").arg(10 + line).arg(page);
}
QString descriptionText(int page, int line)
{
    return QStringLiteral("p%1 %2").arg(page).arg(kWords.at(line));
}
QString amountText(int page, int line)
{
    return QStringLiteral("%1.50").arg(page * 100 + line * 7);
}

QByteArray statementPdf()
{
    QList<fixture::FixturePage> pages;
    for (int page = 1; page <= 3; ++page) {
        fixture::FixturePage p;
        for (int line = 0; line < kLines; ++line) {
            // Lines sit at y 700, 680, ..., 600, going down the page. Each line has a date at x
            // 72, a description at x 200 and an amount at x 450.
            const double y = 700 - 20 * line;
            p.texts.append({72, y, 10, dateText(page, line)});
            p.texts.append({200, y, 10, descriptionText(page, line)});
            p.texts.append({450, y, 10, amountText(page, line)});
        }
        pages.append(p);
    }
    return fixture::buildPdf(pages);
}

// Overlay pixels of a page point (y upwards, as in the PDF).
QPointF px(double x, double y)
{
    // Flips y, since the overlay counts down from the top. For example, the point (60, 712) maps
    // to (90, 120).
    return {kZoom * x, kZoom * (kPageH - y)};
}

// Column rectangles in page points: left, top, right, bottom. They cover the
// six lines of a column with a little room around the text.
struct Column
{
    // top is larger than bottom because page y grows upwards. 712 to 590 spans the lines at y 700
    // to 600.
    double left, top, right, bottom;
    QPointF topLeft() const { return px(left, top); }
    QPointF bottomRight() const { return px(right, bottom); }
    // For the date column: top-left (90, 120) and bottom-right (210, 303) give the centre (150,
    // 211.5).
    QPointF centre() const { return (topLeft() + bottomRight()) / 2; }
};
const Column kDateColumn{60, 712, 140, 590};
const Column kTextColumn{190, 712, 330, 590};
const Column kAmountColumn{440, 712, 520, 590};

bool near(double a, double b)
{
    // Near-exact: the moves and resizes below are expected to be plain fraction sums, up to
    // floating-point rounding.
    return std::abs(a - b) < 1e-9;
}

// Reads CSV text: quoted fields with doubled quotes, lines ended by a line feed.
QList<QStringList> parseCsv(const QString &text)
{
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    bool fieldStarted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
            fieldStarted = true;
        } else if (c == u',') {
            row.append(field);
            field.clear();
            fieldStarted = false;
        } else if (c == u'\n') {
            row.append(field);
            rows.append(row);
            row.clear();
            field.clear();
            fieldStarted = false;
        } else if (c != u'\r') {
            field += c;
            fieldStarted = true;
        }
    }
    // Keeps a last line that has no final line feed. Text ending in a line feed has already stored
    // every row here.
    if (fieldStarted || !row.isEmpty()) {
        row.append(field);
        rows.append(row);
    }
    return rows;
}

// The expected rows of one page in the table's columns.
QList<QStringList> expectedRows(int page)
{
    QList<QStringList> rows;
    for (int line = 0; line < kLines; ++line) {
        rows.append({dateText(page, line), descriptionText(page, line), amountText(page, line),
                     line == kLines - 1 ? QStringLiteral("PAGE %1").arg(page) : QString()});
    }
    return rows;
}

struct Harness
{
    // Constructed first, because the controller takes it by reference. Memory storage lets tests
    // read saved files through host.file().
    ScriptedHostServices host{ScriptedHostServices::Storage::Memory};
    AppController app{host, std::shared_ptr<const PdfEngine>(createPopplerEngine())};
    MainWindow window{app}; // last: its widgets go before the controllers

    // The window is shown at construction. shown() then waits until it is exposed and active, so
    // mouse and key events reach it.
    Harness()
    {
        window.resize(1440, 900);
        window.show();
    }

    bool shown()
    {
        window.activateWindow();
        return QTest::qWaitForWindowExposed(&window) && QTest::qWaitForWindowActive(&window);
    }

    template<typename T = QWidget>
    T *named(const QString &name) const
    {
        // The search is recursive. A missing name logs a warning naming it, and null is returned.
        T *widget = window.findChild<T *>(name);
        if (!widget)
            qWarning() << "no widget named" << name;
        return widget;
    }

    void click(const QString &name) { QTest::mouseClick(named<QAbstractButton>(name), Qt::LeftButton); }

    void upload(const QString &fileName, const QByteArray &bytes)
    {
        // Queues the file the scripted picker will return, then clicks Upload PDF, which makes the
        // open-file request.
        host.queueOpenFiles({PickedFile{fileName, QStringLiteral("application/pdf"), bytes}});
        click(QStringLiteral("upload-btn"));
    }

    // The page on show is painted: no render on its way and the raster shown.
    bool pageShown()
    {
        PageViewer &viewer = app.viewer();
        // Polled by QTRY_VERIFY until a document is loaded, no render or other work is pending,
        // the raster is non-empty and the overlay is 918x1188.
        return viewer.hasDocument() && !viewer.renderPending() && viewer.workInFlight() == 0
               && !window.canvas()->surface()->image().isNull()
               && app.zoneEditor().overlaySize() == QSizeF(kZoom * kPageW, kZoom * kPageH);
    }

    // Window position of an overlay point, scrolling the page area first so
    // that the point is on screen.
    QPoint toWindow(QPointF overlayPos)
    {
        QWidget *overlay = window.overlay();
        const QPoint content = overlay->mapTo(window.canvas()->widget(), overlayPos.toPoint());
        // Scrolls the canvas so the point, with an 80-pixel margin, is in view. The window
        // position is computed after the scroll, so it reflects the new offset.
        window.canvas()->ensureVisible(content.x(), content.y(), 80, 80);
        return overlay->mapTo(&window, overlayPos.toPoint());
    }

    // The overlay is what the window finds under both points.
    bool reachable(QPointF a, QPointF b)
    {
        // b is brought into view first, then a. b's position is then recomputed without scrolling
        // again. childAt returns false if the last scroll pushed b out from under the overlay.
        toWindow(b);
        const QPoint wa = toWindow(a);
        const QPoint wb = window.overlay()->mapTo(&window, b.toPoint());
        return window.childAt(wa) == window.overlay() && window.childAt(wb) == window.overlay();
    }

    void press(QPointF p, Qt::KeyboardModifiers mods = {})
    {
        // Sent to the window handle, so Qt picks the widget under the point, as it would for a
        // real pointer.
        QTest::mousePress(window.windowHandle(), Qt::LeftButton, mods, overlayToWindow(p));
    }
    void moveTo(QPointF p) { QTest::mouseMove(window.windowHandle(), overlayToWindow(p)); }
    void release(QPointF p, Qt::KeyboardModifiers mods = {})
    {
        QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, mods, overlayToWindow(p));
    }

    // A press, two moves and a release through the window; false when the
    // overlay is not under the pointer.
    [[nodiscard]] bool drag(QPointF from, QPointF to, Qt::KeyboardModifiers mods = {})
    {
        // A false result lets the caller fail the test instead of dragging over some other widget.
        if (!reachable(from, to))
            return false;
        press(from, mods);
        moveTo((from + to) / 2);
        moveTo(to);
        release(to, mods);
        return true;
    }
    [[nodiscard]] bool clickAt(QPointF at, Qt::KeyboardModifiers mods = {})
    {
        if (!reachable(at, at))
            return false;
        press(at, mods);
        release(at, mods);
        return true;
    }

    [[nodiscard]] bool drawColumn(const Column &c) { return drag(c.topLeft(), c.bottomRight()); }

    // Types a new name into the zone list row and confirms it with Enter.
    void rename(int row, const QString &name)
    {
        // Ctrl+A selects the current name so the typed text replaces it. Return commits the new
        // name.
        QLineEdit *edit = window.zoneList()->rows().at(row)->nameEdit();
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, name);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    QStringList zoneNames()
    {
        QStringList out;
        // value() yields an empty list when the page has no zones.
        for (const Zone &z : app.state().zonesMap.value(app.state().pageNum))
            out.append(z.name);
        return out;
    }

    const Zone *zone(double id)
    {
        const ZoneList &zones = app.state().zonesMap[app.state().pageNum];
        const auto it = std::find_if(zones.begin(), zones.end(), [id](const Zone &z) { return z.id == id; });
        return it == zones.end() ? nullptr : &*it;
    }

    // The preview table as text, one list per row in the model's columns.
    QList<QStringList> tableRows() const
    {
        // Reads each cell's display text.
        const QAbstractItemModel *model = window.preview()->table()->model();
        QList<QStringList> rows;
        for (int r = 0; r < model->rowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < model->columnCount(); ++c)
                row.append(model->index(r, c).data().toString());
            rows.append(row);
        }
        return rows;
    }

    QStringList tableColumns() const
    {
        const QAbstractItemModel *model = window.preview()->table()->model();
        QStringList out;
        for (int c = 0; c < model->columnCount(); ++c)
            out.append(model->headerData(c, Qt::Horizontal).toString());
        return out;
    }

private:
    // Unlike toWindow, this does not scroll. The press, move and release helpers rely on
    // reachable() having scrolled already.
    QPoint overlayToWindow(QPointF p) const { return window.overlay()->mapTo(&window, p.toPoint()); }
};

// Opens the statement through Upload PDF and waits for page 1.
#define OPEN_STATEMENT(h)                                                         \
    do {                                                                          \
        QVERIFY((h).shown());                                                     \
        (h).upload(QStringLiteral("statement.pdf"), statementPdf());              \
        QTRY_VERIFY((h).pageShown());                                             \
        QCOMPARE((h).app.state().pageNum, 1);                                     \
    } while (false)

// Draws the date, text and amount columns on the page shown and names them.
#define DRAW_NAMED_COLUMNS(h)                                                     \
    do {                                                                          \
        (h).click(QStringLiteral("tool-draw"));                                   \
        QVERIFY((h).drawColumn(kDateColumn));                                     \
        QVERIFY((h).drawColumn(kTextColumn));                                     \
        QVERIFY((h).drawColumn(kAmountColumn));                                   \
        QCOMPARE((h).window.zoneList()->rows().size(), 3);                        \
        (h).rename(0, QStringLiteral("Date"));                                    \
        (h).rename(1, QStringLiteral("Text"));                                    \
        (h).rename(2, QStringLiteral("Amount"));                                  \
        QCOMPARE((h).zoneNames(), (QStringList{"Date", "Text", "Amount"}));       \
    } while (false)

// Written as macros because QVERIFY and QTRY_VERIFY return from the enclosing test function on
// failure. Extraction is asynchronous, so EXTRACT waits until it is no longer busy.
#define EXTRACT(h)                                                                \
    do {                                                                          \
        (h).click(QStringLiteral("extract-btn"));                                 \
        QTRY_VERIFY(!(h).app.extraction().isBusy());                              \
    } while (false)

} // namespace

// Each slot builds its own Harness, with its own host, controller and window.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void drawnZonesAreNumberedInTheList();
    void selectedZonesMoveAndResizeTogether();
    void boxSelectionPicksTheZonesInside();
    void undoRedoButtonsFollowTheHistory();
    void extractShowsRows_data();
    void extractShowsRows();
    void csvButtonSavesTheRows();
    void csvOfAllPagesWhateverPageIsShown();
    void pageShownOnlyNoticeOffersAllPages();
    void zoneChangeMakesResultsStale();
    void quickPageChangesPaintTheLastPage();
    void damagedFileLeavesTheWindowUsable();
    void batchViewerOverTwoDocuments();
};

void TestMainWindow::drawnZonesAreNumberedInTheList()
{
    // Drawn zones get the names "Col n" and colour indices 0, 1, in drawing order. The first zone
    // should span x 60/612 ≈ 0.098, width 80/612 ≈ 0.131 and top 80/792 ≈ 0.101. The 2e-3
    // tolerance covers pixel rounding, and the newest zone is the selected one.
    Harness h;
    OPEN_STATEMENT(h);
    h.click(QStringLiteral("tool-draw"));
    QVERIFY(h.named<QToolButton>(QStringLiteral("tool-draw"))->isChecked());

    QVERIFY(h.drawColumn(kDateColumn));
    QCOMPARE(h.zoneNames(), QStringList{QStringLiteral("Col 1")});
    const Zone first = h.app.state().pageZones().first();
    QCOMPARE(first.colorIdx, 0);
    // The zone is where the pointer went, in page fractions.
    QVERIFY2(std::abs(first.xPct - 60 / kPageW) < 2e-3 && std::abs(first.wPct - 80 / kPageW) < 2e-3,
             qPrintable(QStringLiteral("%1 %2").arg(first.xPct).arg(first.wPct)));
    // The top at page y 712 lies 80 points below the page's top edge.
    QVERIFY(std::abs(first.yPct - 80 / kPageH) < 2e-3);

    QVERIFY(h.drawColumn(kTextColumn));
    QCOMPARE(h.zoneNames(), (QStringList{"Col 1", "Col 2"}));
    QCOMPARE(h.app.state().pageZones().at(1).colorIdx, 1);

    const QList<ZoneListRow *> rows = h.window.zoneList()->rows();
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0]->nameEdit()->text(), QStringLiteral("Col 1"));
    QCOMPARE(rows[1]->nameEdit()->text(), QStringLiteral("Col 2"));
    QVERIFY(rows[1]->isSelected());
    QVERIFY(!rows[0]->isSelected());
}

void TestMainWindow::selectedZonesMoveAndResizeTogether()
{
    Harness h;
    OPEN_STATEMENT(h);
    h.click(QStringLiteral("tool-draw"));
    QVERIFY(h.drawColumn(kDateColumn));
    QVERIFY(h.drawColumn(kTextColumn));
    const ZoneList drawn = h.app.state().pageZones();
    const Zone a = drawn.at(0);
    const Zone b = drawn.at(1);

    h.click(QStringLiteral("tool-select"));
    // A plain click selects one zone, and a Ctrl click adds a second one.
    QVERIFY(h.clickAt(kDateColumn.centre()));
    QCOMPARE(h.app.state().selectedZoneIds, QList<double>{a.id});
    QVERIFY(h.clickAt(kTextColumn.centre(), Qt::ControlModifier));
    QCOMPARE(h.app.state().selectedZoneIds, (QList<double>{a.id, b.id}));
    // Clicks select; they do not move anything.
    QCOMPARE(*h.zone(a.id), a);
    QCOMPARE(*h.zone(b.id), b);

    const QSizeF overlay = h.app.zoneEditor().overlaySize();
    const QPointF shift(30, 24);
    QVERIFY(h.drag(kDateColumn.centre(), kDateColumn.centre() + shift));
    // Dragging one selected zone moves both by the same fraction. For example, 30 / 918 ≈ 0.0327
    // across and 24 / 1188 ≈ 0.0202 down, with sizes unchanged.
    const double dxf = shift.x() / overlay.width();
    const double dyf = shift.y() / overlay.height();
    for (const Zone &origin : {a, b}) {
        const Zone *z = h.zone(origin.id);
        QVERIFY(z);
        QVERIFY2(near(z->xPct, origin.xPct + dxf) && near(z->yPct, origin.yPct + dyf),
                 qPrintable(z->name));
        QVERIFY(near(z->wPct, origin.wPct) && near(z->hPct, origin.hPct));
    }
    QCOMPARE(h.app.state().selectedZoneIds, (QList<double>{a.id, b.id}));

    // The bottom-right handle of the moved date zone.
    const Zone movedA = *h.zone(a.id);
    const Zone movedB = *h.zone(b.id);
    // The moved date zone's bottom-right corner in overlay pixels, where its resize handle is
    // grabbed.
    const QPointF corner((movedA.xPct + movedA.wPct) * overlay.width(),
                         (movedA.yPct + movedA.hPct) * overlay.height());
    const QPointF grow(20, 30);
    QVERIFY(h.drag(corner, corner + grow));
    // Both selected zones grow by 20/918 and 30/1188 of the overlay, and neither moves.
    for (const Zone &origin : {movedA, movedB}) {
        const Zone *z = h.zone(origin.id);
        QVERIFY(z);
        QVERIFY2(near(z->xPct, origin.xPct) && near(z->yPct, origin.yPct), qPrintable(z->name));
        QVERIFY2(near(z->wPct, origin.wPct + grow.x() / overlay.width())
                     && near(z->hPct, origin.hPct + grow.y() / overlay.height()),
                 qPrintable(z->name));
    }
}

void TestMainWindow::boxSelectionPicksTheZonesInside()
{
    Harness h;
    OPEN_STATEMENT(h);
    h.click(QStringLiteral("tool-draw"));
    QVERIFY(h.drawColumn(kDateColumn));
    QVERIFY(h.drawColumn(kTextColumn));
    QVERIFY(h.drawColumn(kAmountColumn));
    const ZoneList zones = h.app.state().pageZones();

    h.click(QStringLiteral("tool-select"));
    // From the empty top-left margin across the date and text columns; the
    // amount column lies to the right of the marquee.
    QVERIFY(h.drag(px(30, 740), px(360, 560)));
    // The marquee runs from (45, 78) to (540, 348) in pixels. It covers x 60–140 and 190–330 but
    // not the amount column, which starts at 440. Ids are sorted because selection order is not
    // checked.
    QList<double> selected = h.app.state().selectedZoneIds;
    std::sort(selected.begin(), selected.end());
    QList<double> expected{zones.at(0).id, zones.at(1).id};
    std::sort(expected.begin(), expected.end());
    QCOMPARE(selected, expected);
    for (ZoneListRow *row : h.window.zoneList()->rows())
        QCOMPARE(row->isSelected(), expected.contains(row->zoneId()));
    // Selecting moved nothing.
    QCOMPARE(h.app.state().pageZones(), zones);
}

void TestMainWindow::undoRedoButtonsFollowTheHistory()
{
    Harness h;
    auto *undo = h.named<QToolButton>(QStringLiteral("btn-undo"));
    auto *redo = h.named<QToolButton>(QStringLiteral("btn-redo"));
    OPEN_STATEMENT(h);
    // A freshly opened document has no history, so both buttons start disabled.
    QVERIFY(!undo->isEnabled());
    QVERIFY(!redo->isEnabled());

    h.click(QStringLiteral("tool-draw"));
    QVERIFY(h.drawColumn(kDateColumn));
    QVERIFY(h.drawColumn(kAmountColumn));
    const ZoneList drawn = h.app.state().pageZones();
    QCOMPARE(drawn.size(), 2);
    // Two drawings give two undo steps. Undoing both empties the list, shows its empty state and
    // enables only Redo.
    QVERIFY(undo->isEnabled());
    QVERIFY(!redo->isEnabled());

    QTest::mouseClick(undo, Qt::LeftButton);
    QCOMPARE(h.zoneNames(), QStringList{QStringLiteral("Col 1")});
    QTest::mouseClick(undo, Qt::LeftButton);
    QVERIFY(h.app.state().pageZones().isEmpty());
    QCOMPARE(h.window.zoneList()->rows().size(), 0);
    QVERIFY(h.window.zoneList()->emptyStateShown());
    QVERIFY(!undo->isEnabled());
    QVERIFY(redo->isEnabled());

    QTest::mouseClick(redo, Qt::LeftButton);
    QTest::mouseClick(redo, Qt::LeftButton);
    // Redoing twice restores the same zones, ids included, in the same list order.
    QCOMPARE(h.app.state().pageZones(), drawn);
    QCOMPARE(h.window.zoneList()->rows().size(), 2);
    QCOMPARE(h.window.zoneList()->rows().at(0)->zoneId(), drawn.at(0).id);
    QCOMPARE(h.window.zoneList()->rows().at(1)->zoneId(), drawn.at(1).id);
    QVERIFY(undo->isEnabled());
    QVERIFY(!redo->isEnabled());
}

void TestMainWindow::extractShowsRows_data()
{
    QTest::addColumn<bool>("allPages");
    QTest::newRow("current page") << false;
    QTest::newRow("all pages") << true;
}

void TestMainWindow::extractShowsRows()
{
    // Zone names become the table's headers, followed by a PAGE NUMBER column. The all-pages row
    // expects 18 rows, six per page.
    QFETCH(bool, allPages);
    Harness h;
    OPEN_STATEMENT(h);
    QVERIFY(h.window.preview()->placeholder()->isVisible());
    // Zones belong to their page: an all-pages run needs them on every page.
    const int pages = allPages ? 3 : 1;
    for (int page = 1; page <= pages; ++page) {
        if (page > 1) {
            h.click(QStringLiteral("btn-next-page"));
            QTRY_VERIFY(h.pageShown());
            QCOMPARE(h.app.state().pageNum, page);
        }
        DRAW_NAMED_COLUMNS(h);
    }
    if (allPages)
        h.click(QStringLiteral("mode-all"));
    // Only clicking mode-all switches the mode; drawing leaves it on Current.
    QCOMPARE(h.app.state().pageMode, allPages ? PageMode::All : PageMode::Current);
    EXTRACT(h);

    QList<QStringList> expected;
    for (int page = 1; page <= pages; ++page)
        expected += expectedRows(page);
    // The table replaces the placeholder, and fresh results have the Current look.
    QCOMPARE(h.tableColumns(), (QStringList{"Date", "Text", "Amount", "PAGE NUMBER"}));
    QCOMPARE(h.tableRows(), expected);
    QVERIFY(!h.window.preview()->placeholder()->isVisible());
    QVERIFY(h.window.preview()->table()->isVisible());
    QCOMPARE(h.app.state().resultsLook(), ResultsLook::Current);
}

void TestMainWindow::csvButtonSavesTheRows()
{
    Harness h;
    OPEN_STATEMENT(h);
    DRAW_NAMED_COLUMNS(h);
    EXTRACT(h);
    auto *exportButton = h.named<QPushButton>(QStringLiteral("export-btn"));
    QVERIFY(exportButton->isEnabled());

    // The scripted host answers the save dialog with this path and keeps the file in memory.
    const QString path = QStringLiteral("/tmp/out/statement.csv");
    h.host.queueSavePath(path);
    QTest::mouseClick(exportButton, Qt::LeftButton);
    QTRY_COMPARE(h.host.writes().size(), 1);
    QCOMPARE(h.host.writes().first().path, path);
    QVERIFY(!h.host.writes().first().error);

    const std::optional<QByteArray> bytes = h.host.file(path);
    QVERIFY(bytes);
    // The CSV is its header row followed by page 1's six rows. The host's last message is the
    // saved prefix followed by the path.
    const QList<QStringList> csv = parseCsv(QString::fromUtf8(*bytes));
    QVERIFY(!csv.isEmpty());
    QCOMPARE(csv.first(), (QStringList{"Date", "Text", "Amount", "PAGE NUMBER"}));
    QCOMPARE(csv.mid(1), expectedRows(1));
    QCOMPARE(h.host.messages().last(), PreviewController::savedMessagePrefix() + path);
}

void TestMainWindow::csvOfAllPagesWhateverPageIsShown()
{
    Harness h;
    OPEN_STATEMENT(h);
    DRAW_NAMED_COLUMNS(h);
    h.click(QStringLiteral("mode-all"));
    EXTRACT(h);
    // All-pages mode with zones only on page 1 still yields page 1's rows alone.
    QCOMPARE(h.tableRows(), expectedRows(1));

    // Page 2 has no zones; the CSV still holds every row the preview shows.
    h.click(QStringLiteral("btn-next-page"));
    QTRY_VERIFY(h.pageShown());
    // The export comes from the preview rows, not from the zones of the page shown.
    QVERIFY(h.app.state().pageZones().isEmpty());
    const QString path = QStringLiteral("/tmp/out/all.csv");
    h.host.queueSavePath(path);
    h.click(QStringLiteral("export-btn"));
    QTRY_COMPARE(h.host.writes().size(), 1);
    const QList<QStringList> csv = parseCsv(QString::fromUtf8(h.host.file(path).value_or(QByteArray())));
    QVERIFY(!csv.isEmpty());
    QCOMPARE(csv.first(), h.tableColumns());
    QCOMPARE(csv.mid(1), h.tableRows());

    // Page marks switched off in Settings: the preview drops the column at
    // once, as the CSV does.
    h.app.settings().setShowPageBreaksChecked(false);
    // The column goes without a new extraction.
    QCOMPARE(h.tableColumns(), (QStringList{"Date", "Text", "Amount"}));
}

void TestMainWindow::pageShownOnlyNoticeOffersAllPages()
{
    Harness h;
    OPEN_STATEMENT(h);
    DRAW_NAMED_COLUMNS(h);
    // Copies page 1's zones to page 2 directly in the state. Page 3 gets none, so an all-pages run
    // gives pages 1 and 2 only.
    h.app.state().zonesMap[2] = h.app.state().zonesMap.value(1);
    DataPreviewPanel *preview = h.window.preview();
    QVERIFY(!preview->noticeBar()->isVisible());

    EXTRACT(h);
    QCOMPARE(h.app.state().pageMode, PageMode::Current);
    // A current-page run over a document with zones on other pages shows a notice naming page 1,
    // with an all-pages button.
    QVERIFY(preview->noticeBar()->isVisible());
    QVERIFY(preview->noticeText()->text().contains(QLatin1String("page 1")));
    QVERIFY(preview->extractAllButton()->isVisible());

    QTest::mouseClick(preview->extractAllButton(), Qt::LeftButton);
    // The button switches the mode and extracts again. The new rows cover pages 1 and 2, and the
    // notice hides.
    QCOMPARE(h.app.state().pageMode, PageMode::All);
    QTRY_VERIFY(!h.app.extraction().isBusy());
    QCOMPARE(h.tableRows(), expectedRows(1) + expectedRows(2));
    QVERIFY(!preview->noticeBar()->isVisible());
}

void TestMainWindow::zoneChangeMakesResultsStale()
{
    Harness h;
    OPEN_STATEMENT(h);
    DRAW_NAMED_COLUMNS(h);
    EXTRACT(h);
    auto *exportButton = h.named<QPushButton>(QStringLiteral("export-btn"));
    auto *editButton = h.named<QPushButton>(QStringLiteral("edit-btn"));
    QVERIFY(exportButton->isEnabled());
    QVERIFY(editButton->isEnabled());
    QVERIFY(!h.window.preview()->isStaleLookShown());
    const RowList rows = h.app.state().extractedData;
    QCOMPARE(rows.size(), kLines);

    h.click(QStringLiteral("tool-select"));
    // A 6-pixel move of the text zone marks the results stale. Export and Edit are disabled, while
    // the old rows stay in the state and the table.
    QVERIFY(h.drag(kTextColumn.centre(), kTextColumn.centre() + QPointF(6, 0)));
    QCOMPARE(h.app.state().resultsLook(), ResultsLook::Stale);
    QVERIFY(!exportButton->isEnabled());
    QVERIFY(!editButton->isEnabled());
    QVERIFY(h.window.preview()->isStaleLookShown());
    // Stale rows are kept, and still shown (dimmed).
    QCOMPARE(h.app.state().extractedData, rows);
    QCOMPARE(h.tableRows(), expectedRows(1));

    // A new extraction returns to the Current look and enables both buttons again.
    EXTRACT(h);
    QCOMPARE(h.app.state().resultsLook(), ResultsLook::Current);
    QVERIFY(exportButton->isEnabled());
    QVERIFY(editButton->isEnabled());
    QVERIFY(!h.window.preview()->isStaleLookShown());
    QCOMPARE(h.tableRows(), expectedRows(1));
}

void TestMainWindow::quickPageChangesPaintTheLastPage()
{
    Harness h;
    OPEN_STATEMENT(h);
    auto *next = h.named<QToolButton>(QStringLiteral("btn-next-page"));
    // The second click comes before the first page change has rendered.
    QTest::mouseClick(next, Qt::LeftButton);
    QTest::mouseClick(next, Qt::LeftButton);
    // The page number and label move to 3 at once, before any render finishes.
    QCOMPARE(h.app.state().pageNum, 3);
    QCOMPARE(h.named<QLabel>(QStringLiteral("current-page-num"))->text(), QStringLiteral("3"));

    QTRY_VERIFY(h.pageShown());
    QCOMPARE(h.app.state().pageNum, 3);
    QCOMPARE(h.named<QLabel>(QStringLiteral("current-page-num"))->text(), QStringLiteral("3"));

    // The words are page 3's and none of another page's.
    QStringList words;
    // Word boxes split on spaces, so "p3" comes from the description "p3 Coffee".
    for (const WordBox &box : h.app.state().pageWordBoxes)
        words.append(box.str);
    QVERIFY2(words.contains(QStringLiteral("p3")), qPrintable(words.join(u' ')));
    QVERIFY(!words.contains(QStringLiteral("p1")));
    QVERIFY(!words.contains(QStringLiteral("p2")));
    QVERIFY(words.contains(amountText(3, 0)));

    // The raster on screen is page 3 at the zoom.
    const QImage shown = h.window.canvas()->surface()->image().convertToFormat(QImage::Format_ARGB32);
    const auto document = h.app.viewer().document();
    QVERIFY(document);
    const qreal ratio = h.app.viewer().devicePixelRatio();
    // Renders pages 3 and 2 straight from the document at the viewer's pixel ratio, for a
    // byte-wise comparison with the canvas raster.
    const QImage page3 = document->render(3, kZoom, nullptr, ratio).convertToFormat(QImage::Format_ARGB32);
    const QImage page2 = document->render(2, kZoom, nullptr, ratio).convertToFormat(QImage::Format_ARGB32);
    QVERIFY(page3 != page2); // the pages really differ
    QCOMPARE(shown.size(), page3.size());
    QVERIFY(shown == page3);
}

void TestMainWindow::damagedFileLeavesTheWindowUsable()
{
    Harness h;
    QVERIFY(h.shown());
    QByteArray damaged = statementPdf();
    // Cut to a third, with every "obj" replaced, the PDF no longer loads. The error message
    // appears and the loader hides.
    damaged.truncate(damaged.size() / 3);
    damaged.replace("obj", "xxx");
    h.upload(QStringLiteral("broken.pdf"), damaged);
    const QString error = QStringLiteral("Error loading PDF. File may be corrupted.");
    QTRY_VERIFY(h.host.messages().contains(error));
    QTRY_VERIFY(!h.window.canvas()->loaderShown());
    QVERIFY(!h.app.viewer().hasDocument());
    // The damaged file stays listed and active; no page is shown.
    QVERIFY(h.window.canvas()->emptyWorkspaceVisible());
    // The page frame is hidden and the window stays open.
    QVERIFY(!h.window.canvas()->pageFrameVisible());
    QVERIFY(h.window.isVisible());

    // A good statement chosen next is listed; the drawer opens it.
    h.upload(QStringLiteral("statement.pdf"), statementPdf());
    // The good file becomes the second document. Clicking the brand opens the drawer, where it is
    // the second entry.
    QTRY_COMPARE(h.app.state().documents.size(), 2);
    h.click(QStringLiteral("brand"));
    DocumentsDrawer *drawer = h.window.documentsDrawer();
    QTRY_VERIFY(drawer->isVisible());
    QCOMPARE(drawer->entries().size(), 2);
    QTest::mouseClick(drawer->entries().at(1), Qt::LeftButton);
    QTRY_VERIFY(h.pageShown());
    // Opening from the drawer leaves it open until its close button is clicked.
    QVERIFY(drawer->isOpen()); // opening from the drawer leaves it open
    QTest::mouseClick(drawer->closeButton(), Qt::LeftButton);
    QTRY_VERIFY(!drawer->isVisible());
    QCOMPARE(h.app.state().pageNum, 1);
    // The good file's three pages are shown from page 1. The error message is still logged only
    // once.
    QCOMPARE(h.named<QLabel>(QStringLiteral("total-page-num"))->text(), QStringLiteral("3"));
    QVERIFY(!h.window.canvas()->emptyWorkspaceVisible());
    QCOMPARE(h.host.messages().count(error), 1);

    // And it can be worked on.
    h.click(QStringLiteral("tool-draw"));
    QVERIFY(h.drawColumn(kDateColumn));
    QCOMPARE(h.zoneNames(), QStringList{QStringLiteral("Col 1")});
}

// Two statements opened and extracted, then Open All in Editor: a read-only
// tab per document in the editor's window, Download All writes the workbook,
// Close brings the editor back to normal.
void TestMainWindow::batchViewerOverTwoDocuments()
{
    // Both documents get their own zones and extraction before Open All.
    Harness h;
    OPEN_STATEMENT(h);
    DRAW_NAMED_COLUMNS(h);
    EXTRACT(h);
    h.upload(QStringLiteral("second.pdf"), statementPdf());
    QTRY_COMPARE(h.app.state().documents.size(), 2);
    // The second document is opened from the drawer.
    h.click(QStringLiteral("brand"));
    QTRY_COMPARE(h.window.documentsDrawer()->entries().size(), 2);
    QTest::mouseClick(h.window.documentsDrawer()->entries().at(1), Qt::LeftButton);
    // Documents are named by file name without ".pdf".
    QTRY_VERIFY(h.pageShown() && h.app.state().currentFileName == QStringLiteral("second"));
    // Closes the drawer through the controller, without a click.
    h.app.documents().closeDocsPanel();
    QTRY_VERIFY(!h.window.documentsDrawer()->isVisible());
    DRAW_NAMED_COLUMNS(h);
    EXTRACT(h);
    QCOMPARE(h.app.state().documents.size(), 2);

    h.click(QStringLiteral("brand"));
    auto *openAll = h.named<QPushButton>(QStringLiteral("docs-open-all"));
    QTRY_VERIFY(openAll->isVisible());
    QTest::mouseClick(openAll, Qt::LeftButton);

    DataEditorWindow *editor = h.window.dataEditorWindow();
    QTRY_VERIFY(editor->isVisible());
    // Batch mode hides the editor's Save button and closes the documents drawer.
    QVERIFY(editor->inBatchMode());
    QVERIFY(!editor->saveButton()->isVisible());
    QVERIFY(!h.app.documents().docsPanelOpen());
    BatchView *batch = editor->batchView();
    const auto &tabs = h.app.batchViewer().tabs();
    // One tab per document, in upload order, each with a visible tab button.
    QCOMPARE(tabs.size(), size_t(2));
    QCOMPARE(tabs.at(0).name, QStringLiteral("statement"));
    QCOMPARE(tabs.at(1).name, QStringLiteral("second"));
    for (const auto &tab : tabs)
        QVERIFY(batch->tabButton(tab.documentId)->isVisible());

    // Clicking the second tab checks only its button, and its grid becomes the current one.
    QTest::mouseClick(batch->tabButton(tabs.at(1).documentId), Qt::LeftButton);
    SpreadsheetGrid *shown = batch->currentGrid();
    QCOMPARE(shown, batch->grid(tabs.at(1).documentId));
    QVERIFY(batch->tabButton(tabs.at(1).documentId)->isChecked());
    QVERIFY(!batch->tabButton(tabs.at(0).documentId)->isChecked());
    // Both documents come from the same fixture, so the second tab's first six rows are page 1's.
    QCOMPARE(shown->model()->getHeaders(), (QStringList{"Date", "Text", "Amount", "PAGE NUMBER"}));
    QCOMPARE(shown->model()->getData().mid(0, kLines), expectedRows(1));

    const QString path = QStringLiteral("/tmp/out/all.xlsx");
    h.host.queueSavePath(path);
    QTest::mouseClick(batch->downloadButton(), Qt::LeftButton);
    QTRY_COMPARE(h.host.writes().size(), 1);
    // An .xlsx workbook is a ZIP archive, so it begins with "PK".
    QVERIFY(h.host.file(path).value().startsWith("PK"));
    QCOMPARE(h.host.messages().last(), QString::fromUtf8("✅ Consolidated Excel saved successfully!"));

    // Close leaves batch mode and closes the batch viewer at once; the editor window then hides.
    QTest::mouseClick(editor->closeButton(), Qt::LeftButton);
    QVERIFY(!editor->inBatchMode());
    QVERIFY(!h.app.batchViewer().isOpen());
    QTRY_VERIFY(!editor->isVisible());
}

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
