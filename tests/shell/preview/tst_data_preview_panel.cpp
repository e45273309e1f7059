// DataPreviewPanel driven by real mouse events through the window system
// (offscreen): the buttons per results look, the CSV save, the header's copy
// button, the stale look and the page-break marks as painted.

// Mouse events go through the window, so widgets that ignore the mouse are
// passed over as they would be on screen.
#define QTEST_QPA_MOUSE_HANDLING

#include "PreviewTestSupport.h"

#include "core/AppState.h"
#include "host/ScriptedHostServices.h"
#include "shell/preview/CopyColumnHeader.h"
#include "shell/preview/DataPreviewPanel.h"
#include "shell/preview/PreviewController.h"
#include "shell/preview/PreviewTableModel.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QClipboard>
#include <QGraphicsEffect>
#include <QHelpEvent>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolTip>

#include <memory>

using namespace tf;
using tftest::makeRow;

namespace {

// Sentinel put on the clipboard before every test, so a test can tell "nothing was copied" apart
// from "an empty string was copied".
const QString kUntouched = QStringLiteral("<clipboard untouched>");

// Reads the system clipboard's plain text; init() resets it to kUntouched before each test.
QString clipboardText()
{
    return QGuiApplication::clipboard()->text();
}

// A colour counts as grey when its channels differ pairwise by at most 2, e.g. (161, 162, 163)
// passes and (255, 0, 0) fails; the slack absorbs rounding from blending.
bool isGrey(const QColor &color)
{
    return qAbs(color.red() - color.green()) <= 2 && qAbs(color.green() - color.blue()) <= 2;
}

} // namespace

// Each test gets a freshly built state, scripted host, controller and panel from init(), shown
// offscreen at 520×420, and cleanup() tears them down.
class TestDataPreviewPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void looksFollowResults_data();
    void looksFollowResults();
    void csvButtonSavesRows();
    void editButtonAsksForEditor();
    void headerCopyButtonCopiesHoveredColumn();
    void staleLookIgnoresMouseUntilRedrawn();
    void staleContentIsFadedAndGrey();
    void pageBreakLineReplacesRowBorder();
    void doubtfulCellIsTinted();
    void tooltipShowsCutValues();
    void contextMenuCopiesColumn();

private:
    // A point on the name of a header section, away from its copy button.
    QPoint sectionNamePoint(int section) const;
    // Moves onto the section's name first so the header records the hover, then onto the copy
    // button's centre, and clicks there; fails the test if the button has no area.
    void hoverAndClickCopyButton(int section);
    // Counts visible model rows, which can differ from the number of extracted rows, because the
    // model hides rows that have no text.
    QModelIndex lastRow(int column) const;

    // The panel keeps references to the state and controller, and the controller keeps references
    // to the state and host, so cleanup() resets these in reverse order of construction.
    std::unique_ptr<AppState> m_state;
    std::unique_ptr<ScriptedHostServices> m_host;
    std::unique_ptr<PreviewController> m_controller;
    std::unique_ptr<DataPreviewPanel> m_panel;
};

void TestDataPreviewPanel::initTestCase()
{
    // The look the application gives every widget (primary buttons, header cells).
    qApp->setStyleSheet(theme::styleSheet());
}

// Builds the objects in dependency order and fills the fixture. It then calls updateDataPreview
// before the panel exists, so the panel starts with current results, not stale ones. Waiting for
// exposure lets the real mouse events reach the window.
void TestDataPreviewPanel::init()
{
    m_state = std::make_unique<AppState>();
    m_host = std::make_unique<ScriptedHostServices>();
    m_controller = std::make_unique<PreviewController>(*m_state, *m_host);
    tftest::fillStatement(*m_state);
    m_state->updateDataPreview();
    m_panel = std::make_unique<DataPreviewPanel>(*m_state, *m_controller);
    m_panel->resize(520, 420);
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
    QGuiApplication::clipboard()->setText(kUntouched);
}

// The panel goes first, then the controller, so nothing is destroyed while an object built on it
// still holds a reference.
void TestDataPreviewPanel::cleanup()
{
    m_panel.reset();
    m_controller.reset();
    m_host.reset();
    m_state.reset();
}

// The point is 10 px right of the section's left edge, in header-viewport coordinates, at half the
// viewport height: on the name, clear of the copy button.
QPoint TestDataPreviewPanel::sectionNamePoint(int section) const
{
    const CopyColumnHeader *header = m_panel->header();
    return {header->sectionViewportPosition(section) + 10, header->viewport()->height() / 2};
}

void TestDataPreviewPanel::hoverAndClickCopyButton(int section)
{
    QWidget *headerArea = m_panel->header()->viewport();
    QTest::mouseMove(headerArea, sectionNamePoint(section));
    const QRect button = m_panel->header()->copyButtonRect(section);
    QVERIFY(!button.isEmpty());
    QTest::mouseMove(headerArea, button.center());
    QTest::mouseClick(headerArea, Qt::LeftButton, {}, button.center());
}

QModelIndex TestDataPreviewPanel::lastRow(int column) const
{
    const PreviewTableModel *model = m_panel->model();
    return model->index(model->rowCount() - 1, column);
}

// There are three result states. "none" means the rows are cleared and redrawn. "current" is what
// init() leaves. "stale" means invalidateDataUI was called after a draw.
void TestDataPreviewPanel::looksFollowResults_data()
{
    QTest::addColumn<QString>("results");
    QTest::addColumn<bool>("buttonsEnabled");
    QTest::addColumn<bool>("tableShown");
    QTest::addColumn<bool>("stale");

    QTest::newRow("none") << "none" << false << false << false;
    QTest::newRow("current") << "current" << true << true << false;
    QTest::newRow("stale") << "stale" << false << true << true;
}

void TestDataPreviewPanel::looksFollowResults()
{
    QFETCH(QString, results);
    QFETCH(bool, buttonsEnabled);
    QFETCH(bool, tableShown);
    QFETCH(bool, stale);

    if (results == QLatin1String("none")) {
        m_state->extractedData.clear();
        m_state->updateDataPreview();
    } else if (results == QLatin1String("stale")) {
        m_state->invalidateDataUI();
    }

    // The widgets are looked up by object name, and the combined QVERIFY stops the test before any
    // null pointer is used.
    auto edit = m_panel->findChild<QPushButton *>(QStringLiteral("edit-btn"));
    auto csv = m_panel->findChild<QPushButton *>(QStringLiteral("export-btn"));
    auto placeholder = m_panel->findChild<QWidget *>(QStringLiteral("preview-placeholder"));
    auto content = m_panel->findChild<QWidget *>(QStringLiteral("rs-content"));
    QVERIFY(edit && csv && placeholder && content);
    QCOMPARE(edit->isEnabled(), buttonsEnabled);
    QCOMPARE(csv->isEnabled(), buttonsEnabled);
    QCOMPARE(m_panel->table()->isVisible(), tableShown);
    QCOMPARE(placeholder->isVisible(), !tableShown);
    // The stale look is exactly these two things together: the content ignores the mouse and
    // carries a graphics effect. Both are absent otherwise.
    QCOMPARE(content->testAttribute(Qt::WA_TransparentForMouseEvents), stale);
    QCOMPARE(content->graphicsEffect() != nullptr, stale);
}

// The queued path answers the host's Save dialog. One click should give one save request, one
// write to that path and the success message.
void TestDataPreviewPanel::csvButtonSavesRows()
{
    const QString path = QStringLiteral("/statements/extract.csv");
    m_host->queueSavePath(path);

    QTest::mouseClick(m_panel->exportButton(), Qt::LeftButton);

    QCOMPARE(m_host->saveRequests().size(), 1);
    QCOMPARE(m_host->writes().size(), 1);
    QCOMPARE(m_host->writes().constFirst().path, path);
    QCOMPARE(m_host->messages(), QStringList{QStringLiteral("✅ Saved to: ") + path});
}

void TestDataPreviewPanel::editButtonAsksForEditor()
{
    QSignalSpy edits(m_panel.get(), &DataPreviewPanel::editRequested);
    QTest::mouseClick(m_panel->editButton(), Qt::LeftButton);
    QCOMPARE(edits.count(), 1);
}

// Checks that the copy button appears only while a section is hovered, that its tooltip works,
// that only a click on the button itself copies, and that leaving the header hides the button
// again.
void TestDataPreviewPanel::headerCopyButtonCopiesHoveredColumn()
{
    CopyColumnHeader *header = m_panel->header();
    QWidget *headerArea = header->viewport();
    // "Date" precedes "Amount" because of the zones' x positions (0.1 < 0.6), although the fixture
    // lists Amount's zone first. "PAGE NUMBER" is appended after the zone columns.
    QCOMPARE(m_panel->model()->columns(), (QStringList{"Date", "Amount", "PAGE NUMBER"}));
    QCOMPARE(header->hoveredSection(), -1);
    // The idle snapshot of section 1's button area is taken before any hover. It serves as the
    // baseline for "button drawn" and later for "button hidden".
    const QRect button = header->copyButtonRect(1);
    const auto buttonArea = [&] { return headerArea->grab().toImage().copy(button); };
    const QImage idle = buttonArea();

    QTest::mouseMove(headerArea, sectionNamePoint(1));
    QCOMPARE(header->hoveredSection(), 1);
    QVERIFY2(buttonArea() != idle, "the copy button is not drawn while hovered");
    // A ToolTip help event is sent directly at the button's centre, so the tip's text can be read
    // at once instead of waiting for the hover delay.
    QHelpEvent tip(QEvent::ToolTip, button.center(), headerArea->mapToGlobal(button.center()));
    QApplication::sendEvent(headerArea, &tip);
    QCOMPARE(QToolTip::text(), QStringLiteral("Copy Column"));
    // A click on the name is not a click on the button.
    QTest::mouseClick(headerArea, Qt::LeftButton, {}, sectionNamePoint(1));
    // The click on the name left the clipboard unchanged.
    QCOMPARE(clipboardText(), kUntouched);

    hoverAndClickCopyButton(1);
    // The column's values are joined with "\n", one per extracted row, unquoted. "3,50 €", "say
    // \"hi\"" and the page-mark row's empty Amount give the trailing newline.
    QCOMPARE(clipboardText(), QStringLiteral("3,50 €\nsay \"hi\"\n"));
    // A successful copy posts no message through the host.
    QVERIFY(m_host->messages().isEmpty());

    // Leaving the header hides the button.
    QTest::mouseMove(m_panel->table()->viewport(), QPoint(20, 10));
    // Moving onto the table's viewport counts as leaving the header, so the hovered section goes
    // back to -1.
    QCOMPARE(header->hoveredSection(), -1);
    QCOMPARE(buttonArea(), idle);
}

// While the stale look is up, neither the header's copy button nor the export button reacts. After
// a redraw the same copy gesture works, copying the Date column.
void TestDataPreviewPanel::staleLookIgnoresMouseUntilRedrawn()
{
    m_state->invalidateDataUI();
    QVERIFY(m_panel->isStaleLookShown());

    // The button rect is still non-empty while stale; only the mouse handling is off, so the hover
    // never registers.
    hoverAndClickCopyButton(0);
    QCOMPARE(m_panel->header()->hoveredSection(), -1);
    QCOMPARE(clipboardText(), kUntouched);
    QTest::mouseClick(m_panel->exportButton(), Qt::LeftButton);
    QVERIFY(m_host->saveRequests().isEmpty());

    m_state->updateDataPreview();
    QVERIFY(!m_panel->isStaleLookShown());
    hoverAndClickCopyButton(0);
    QCOMPARE(clipboardText(), QStringLiteral("01/02\n02/02\n"));
}

// The "color" style with red paints the appended page-break row's background red. The
// invalidate/redraw cycle then checks that stale content turns grey and fades, and that a redraw
// brings the red back.
void TestDataPreviewPanel::staleContentIsFadedAndGrey()
{
    m_state->prefs.set("pageBreakStyle", "color");
    m_state->prefs.set("pageBreakColor", "#ff0000");
    m_state->extractedData.append(makeRow({{"Date", "03/02"}, {"Amount", "4"}, {"PAGE NUMBER", "PAGE 2"}}));
    m_state->updateDataPreview();

    QTableView *table = m_panel->table();
    // The probe is 3 px in from the right edge of the last row's Amount cell, vertically centred,
    // mapped into panel coordinates because the whole panel is grabbed.
    const QRect cell = table->visualRect(lastRow(1));
    const QPoint probe = table->viewport()->mapTo(m_panel.get(), QPoint(cell.right() - 3, cell.center().y()));
    const auto pixelAtProbe = [&] { return m_panel->grab().toImage().pixelColor(probe); };

    QCOMPARE(pixelAtProbe(), QColor(Qt::red));

    m_state->invalidateDataUI();
    const QColor stale = pixelAtProbe();
    // A grey probe shows the colour was desaturated, not merely dimmed.
    QVERIFY2(isGrey(stale), qPrintable(stale.name()));
    // Red at 40 % over white: much lighter than red's own grey (about 76).
    QVERIFY2(stale.red() > 150, qPrintable(stale.name()));

    // The redraw removes the effect, so the same pixel is pure red again.
    m_state->updateDataPreview();
    QCOMPARE(pixelAtProbe(), QColor(Qt::red));
}

// The "line" style draws the mark on the bottom pixel row of the marked cell. An ordinary row
// keeps the theme's border colour there, and the pixel just above the marked bottom is not red, so
// the line replaces the border instead of filling the cell.
void TestDataPreviewPanel::pageBreakLineReplacesRowBorder()
{
    m_state->prefs.set("pageBreakStyle", "line");
    m_state->prefs.set("pageBreakColor", "#ff0000");
    m_state->extractedData.append(makeRow({{"Date", "03/02"}, {"Amount", "4"}, {"PAGE NUMBER", "PAGE 2"}}));
    m_state->updateDataPreview();

    QTableView *table = m_panel->table();
    // Only the table's viewport is grabbed, so the visual rects can be used as image coordinates
    // without mapping.
    const QImage body = table->viewport()->grab().toImage();
    const QRect plain = table->visualRect(m_panel->model()->index(0, 1));
    const QRect marked = table->visualRect(lastRow(1));

    QCOMPARE(body.pixelColor(plain.center().x(), plain.bottom()), theme::border);
    QCOMPARE(body.pixelColor(marked.center().x(), marked.bottom()), QColor(Qt::red));
    QVERIFY(body.pixelColor(marked.center().x(), marked.bottom() - 1) != QColor(Qt::red));
}

void TestDataPreviewPanel::doubtfulCellIsTinted()
{
    // The item style sheet would hide the model's background: the delegate
    // paints it, for a doubtful cell as for a coloured page-break row.
    m_state->extractedData.append(makeRow({{"Date", "03/02"}, {"Amount", "4.5O"}}));
    // A confidence of 40 on Amount marks only that cell as doubtful; the Date cell of the same row
    // serves as the sure comparison.
    m_state->extractedData.last().setConfidence(QStringLiteral("Amount"), 40);
    m_state->updateDataPreview();

    QTableView *table = m_panel->table();
    const QImage body = table->viewport()->grab().toImage();
    const QRect doubtful = table->visualRect(lastRow(1));
    const QRect sure = table->visualRect(lastRow(0));
    // The sample is 2 px inside the cell's top-left corner, away from the grid line and the text.
    QCOMPARE(body.pixelColor(doubtful.left() + 2, doubtful.top() + 2), PreviewTableModel::kLowConfidenceColor);
    QVERIFY(body.pixelColor(sure.left() + 2, sure.top() + 2) != PreviewTableModel::kLowConfidenceColor);
}

void TestDataPreviewPanel::tooltipShowsCutValues()
{
    // trimmed() drops the final blank of the eighth repetition, so the expected tooltip is exactly
    // the stored value. The text is far wider than its column in a 520 px panel, so it is cut.
    const QString longText = QStringLiteral("Transfer to savings account ").repeated(8).trimmed();
    m_state->extractedData.append(makeRow({{"Date", "03/02"}, {"Amount", "x"}}));
    m_state->extractedData.last().set(QStringLiteral("Amount"), longText);
    m_state->extractedData.append(makeRow({{"Date", "04/02"}, {"Amount", "two\nlines"}}));
    m_state->updateDataPreview();

    QTableView *table = m_panel->table();
    // Sends a ToolTip help event at the centre of the given model cell and returns whatever
    // tooltip text is then current.
    const auto tipAt = [&](int row, int column) {
        const QPoint at = table->visualRect(m_panel->model()->index(row, column)).center();
        QHelpEvent tip(QEvent::ToolTip, at, table->viewport()->mapToGlobal(at));
        QApplication::sendEvent(table->viewport(), &tip);
        return QToolTip::text();
    };

    // The fixture's page-mark row is visible as model row 2 under the default PAGE NUMBER column,
    // so the appended rows are model rows 3 and 4.
    QVERIFY(tipAt(0, 0) != QStringLiteral("01/02")); // fits: no tooltip
    QCOMPARE(tipAt(3, 1), longText);
    // The two-line value appears on one line in the cell, while the tooltip gives it back with its
    // line break.
    QCOMPARE(tipAt(4, 1), QStringLiteral("two\nlines"));
}

// A right click on a cell opens a popup with a single "Copy Column" action. Choosing it copies
// that cell's column, here Date, in the same "\n"-joined form as the header button.
void TestDataPreviewPanel::contextMenuCopiesColumn()
{
    QTableView *table = m_panel->table();
    const QRect cell = table->visualRect(m_panel->model()->index(0, 0));

    QTest::mouseClick(table->viewport(), Qt::RightButton, {}, cell.center());

    auto menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QCOMPARE(menu->actions().size(), 1);
    QAction *copy = menu->actions().constFirst();
    QCOMPARE(copy->text(), QStringLiteral("Copy Column"));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(copy).center());
    QCOMPARE(clipboardText(), QStringLiteral("01/02\n02/02\n"));
}

QTEST_MAIN(TestDataPreviewPanel)

#include "tst_data_preview_panel.moc"
