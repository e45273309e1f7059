// PreviewTableModel: the columns and rows the preview shows, the page-break
// marks per style, and the rebuild on a preview redraw.

#include "PreviewTestSupport.h"

#include "core/AppState.h"
#include "shell/preview/PreviewTableModel.h"

#include <QSignalSpy>
#include <QTest>

using namespace tf;
using tftest::makeRow;
using tftest::makeZone;

namespace {

// Collects the horizontal header text of every column, in model order.
QStringList headers(const PreviewTableModel &model)
{
    QStringList out;
    for (int c = 0; c < model.columnCount(); ++c)
        out.append(model.headerData(c, Qt::Horizontal).toString());
    return out;
}

// Collects the display text of one column, one entry per visible model row.
QStringList columnValues(const PreviewTableModel &model, int column)
{
    QStringList out;
    for (int r = 0; r < model.rowCount(); ++r)
        out.append(model.index(r, column).data().toString());
    return out;
}

// Sets the three preferences that decide whether page breaks are marked, how, and in which colour.
void setPageBreaks(AppState &state, bool show, const char *style, const char *color)
{
    state.prefs.set("showPageBreaks", show);
    state.prefs.set("pageBreakStyle", style);
    state.prefs.set("pageBreakColor", color);
}

} // namespace

// Each test builds its own AppState and model directly, with no view, so the test runs GUI-less.
class TestPreviewTableModel : public QObject
{
    Q_OBJECT

private slots:
    void columnsFollowZonesAndPageBreaks_data();
    void columnsFollowZonesAndPageBreaks();
    void rowsWithoutTextAreHidden();
    void pageBreakMarkPerStyle_data();
    void pageBreakMarkPerStyle();
    void rebuildsOnPreviewRedrawOnly();
    void multiLineValueShowsOnOneLine();
    void doubtfulCellsAreMarked();
};

// Only the "column" style with page breaks shown adds "PAGE NUMBER", after the other columns.
// "line", or breaks switched off, leaves just the data columns.
void TestPreviewTableModel::columnsFollowZonesAndPageBreaks_data()
{
    QTest::addColumn<bool>("show");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QStringList>("expected");

    const QStringList base{"Date", "Amount", "Note"};
    QTest::newRow("marks as a column") << true << "column" << base + QStringList{"PAGE NUMBER"};
    QTest::newRow("marks as a line") << true << "line" << base;
    QTest::newRow("marks not shown") << false << "column" << base;
}

// Page 1 has no zones and page 2 has two. Date comes before Amount by x position (0.2 < 0.7), and
// "Note", which matches no zone, comes after them although the first row lists it first.
void TestPreviewTableModel::columnsFollowZonesAndPageBreaks()
{
    QFETCH(bool, show);
    QFETCH(QString, style);
    QFETCH(QStringList, expected);

    AppState state;
    setPageBreaks(state, show, style.toUtf8().constData(), "");
    // Amount sits right of Date on page 2; Note matches no zone.
    state.zonesMap[1] = {};
    state.zonesMap[2] = {makeZone("Amount", 0.7), makeZone("Date", 0.2)};
    state.extractedData = {
        makeRow({{"Note", "n"}, {"Amount", "1"}, {"Date", "01/02"}}),
        makeRow({{"Date", "02/02"}, {"Amount", "2"}, {"PAGE NUMBER", "PAGE 2"}}),
    };
    PreviewTableModel model(state);

    QCOMPARE(headers(model), expected);
    QCOMPARE(model.columnCount(), expected.size());
}

// Five rows give three visible ones. The all-empty row is hidden, " " counts as text, and the row
// whose only text is a page mark is hidden because the "line" style gives it no PAGE NUMBER
// column.
void TestPreviewTableModel::rowsWithoutTextAreHidden()
{
    AppState state;
    setPageBreaks(state, true, "line", "");
    state.zonesMap[1] = {makeZone("Date", 0.1), makeZone("Amount", 0.5)};
    state.extractedData = {
        makeRow({{"Date", "01/02"}, {"Amount", "1"}}),
        makeRow({{"Date", ""}, {"Amount", ""}}),
        makeRow({{"Amount", " "}}), // a blank is still text
        makeRow({{"Date", ""}, {"PAGE NUMBER", "PAGE 1"}}), // no PAGE NUMBER column here
        makeRow({{"Date", "03/02"}}),
    };
    PreviewTableModel model(state);

    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(columnValues(model, 0), (QStringList{"01/02", "", "03/02"}));
    // A row without an Amount field shows an empty cell.
    QCOMPARE(columnValues(model, 1), (QStringList{"1", " ", ""}));
}

// A page-break mark follows the style. "line" gives a line, "color" gives a coloured row, and an
// empty or unreadable colour falls back to the style's default. "column", or breaks off, gives no
// mark and an invalid colour.
void TestPreviewTableModel::pageBreakMarkPerStyle_data()
{
    QTest::addColumn<bool>("show");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("color");
    QTest::addColumn<int>("mark");
    QTest::addColumn<QColor>("expectedColor");

    const int none = int(PageBreakMark::None);
    const int line = int(PageBreakMark::Line);
    const int row = int(PageBreakMark::Color);
    QTest::newRow("line, default colour") << true << "line" << "" << line << QColor("#475569");
    QTest::newRow("line, own colour") << true << "line" << "#ff0000" << line << QColor("#ff0000");
    QTest::newRow("colour, default") << true << "color" << "" << row << QColor("#eff6ff");
    QTest::newRow("colour, own") << true << "color" << "#123456" << row << QColor("#123456");
    QTest::newRow("colour, unreadable") << true << "color" << "not a colour" << row << QColor("#eff6ff");
    QTest::newRow("column") << true << "column" << "#ff0000" << none << QColor();
    QTest::newRow("breaks off") << false << "line" << "#ff0000" << none << QColor();
}

// Only the second row carries a page mark, so the first row serves as the unmarked control for
// every case.
void TestPreviewTableModel::pageBreakMarkPerStyle()
{
    QFETCH(bool, show);
    QFETCH(QString, style);
    QFETCH(QString, color);
    QFETCH(int, mark);
    QFETCH(QColor, expectedColor);

    AppState state;
    setPageBreaks(state, show, style.toUtf8().constData(), color.toUtf8().constData());
    state.zonesMap[1] = {makeZone("Date", 0.1)};
    state.extractedData = {
        makeRow({{"Date", "01/02"}}),
        makeRow({{"Date", "02/02"}, {"PAGE NUMBER", "PAGE 1"}}),
    };
    PreviewTableModel model(state);

    const QModelIndex plain = model.index(0, 0);
    const QModelIndex pageBreak = model.index(1, 0);
    QCOMPARE(plain.data(PreviewTableModel::PageBreakMarkRole).toInt(), int(PageBreakMark::None));
    QCOMPARE(pageBreak.data(PreviewTableModel::PageBreakMarkRole).toInt(), mark);
    QCOMPARE(pageBreak.data(PreviewTableModel::PageBreakColorRole).value<QColor>(), expectedColor);
    // Only the "color" style paints the row's background.
    const QColor background = pageBreak.data(Qt::BackgroundRole).value<QColor>();
    // The background is set only for the coloured-row style, and then it equals the mark colour;
    // otherwise it is an invalid QColor.
    QCOMPARE(background, mark == int(PageBreakMark::Color) ? expectedColor : QColor());
    QVERIFY(!plain.data(Qt::BackgroundRole).isValid());
}

// The model keeps its rows until updateDataPreview is called. Each redraw is one modelReset that
// rebuilds both rows and columns; "Memo" has no zone and is placed after "Date".
void TestPreviewTableModel::rebuildsOnPreviewRedrawOnly()
{
    AppState state;
    state.zonesMap[1] = {makeZone("Date", 0.1)};
    state.extractedData = {makeRow({{"Date", "01/02"}}), makeRow({{"Date", "02/02"}})};
    PreviewTableModel model(state);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

    // Rows dropped without a redraw yet: the model still serves what it shows.
    state.extractedData.clear();
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("02/02"));

    state.extractedData = {makeRow({{"Date", "05/03"}, {"Memo", "x"}})};
    state.updateDataPreview();
    QCOMPARE(resets.count(), 1);
    QCOMPARE(headers(model), (QStringList{"Date", "Memo"}));
    QCOMPARE(columnValues(model, 0), QStringList{"05/03"});

    // Clearing the rows and redrawing leaves no rows and no columns.
    state.extractedData.clear();
    state.updateDataPreview();
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.columnCount(), 0);
}

// The display text replaces each '\r' and '\n' with a space: "Coffee\nshop\r\nParis" becomes
// "Coffee shop  Paris" with two spaces. The tooltip keeps the raw value.
void TestPreviewTableModel::multiLineValueShowsOnOneLine()
{
    AppState state;
    state.extractedData = {makeRow({{"Description", "Coffee\nshop\r\nParis"}})};
    PreviewTableModel model(state);

    const QModelIndex cell = model.index(0, 0);
    QCOMPARE(cell.data(Qt::DisplayRole).toString(), QStringLiteral("Coffee shop  Paris"));
    QCOMPARE(cell.data(Qt::ToolTipRole).toString(), QStringLiteral("Coffee\nshop\r\nParis"));
}

void TestPreviewTableModel::doubtfulCellsAreMarked()
{
    // Cells read from a page image with low confidence are tinted and say
    // why; sure cells, and cells of digital text, stay as they are.
    AppState state;
    // Only this row carries confidences. Date at 95 and Amount at 41.6 give one sure and one
    // doubtful cell, and the second row has none.
    ExtractedRow read = makeRow({{"Date", "01/02"}, {"Text", "Coffee"}, {"Amount", "12.5O"}});
    read.setConfidence("Date", 95);
    read.setConfidence("Amount", 41.6);
    state.extractedData = {read, makeRow({{"Date", "02/02"}, {"Text", "Rent"}, {"Amount", "700.00"}})};
    PreviewTableModel model(state);
    // Columns are looked up by name because no zones fix their order here.
    const int amount = int(model.columns().indexOf("Amount"));
    const int date = int(model.columns().indexOf("Date"));
    QVERIFY(amount >= 0 && date >= 0);

    const QModelIndex doubtful = model.index(0, amount);
    QCOMPARE(doubtful.data(Qt::BackgroundRole).value<QColor>(), PreviewTableModel::kLowConfidenceColor);
    QCOMPARE(doubtful.data(PreviewTableModel::ConfidenceRole).toDouble(), 41.6);
    QVERIFY(doubtful.data(Qt::ToolTipRole).toString().startsWith(QStringLiteral("12.5O\n")));
    // 41.6 appears as "42%", rounded, both in the tooltip after the value's own line and in the
    // accessible description.
    QVERIFY(doubtful.data(Qt::ToolTipRole).toString().contains(QStringLiteral("42%")));
    QVERIFY(doubtful.data(Qt::AccessibleDescriptionRole).toString().contains(QStringLiteral("42%")));

    for (const QModelIndex &sure : {model.index(0, date), model.index(1, amount)}) {
        QVERIFY(!sure.data(Qt::BackgroundRole).isValid());
        QVERIFY(!sure.data(Qt::AccessibleDescriptionRole).isValid());
    }
    // A sure cell still reports its confidence, while a cell with none recorded returns an invalid
    // value.
    QCOMPARE(model.index(0, date).data(PreviewTableModel::ConfidenceRole).toDouble(), 95.0);
    QVERIFY(!model.index(1, amount).data(PreviewTableModel::ConfidenceRole).isValid());
}

QTEST_GUILESS_MAIN(TestPreviewTableModel)

#include "tst_preview_table_model.moc"
