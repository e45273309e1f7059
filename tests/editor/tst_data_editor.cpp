/*
 * Qt Test suite for DataEditor, driven against an AppState and a ScriptedHostServices that records
 * messages, questions and choice answers instead of showing them. Each test builds a Fixture with
 * row data and optional zones, calls openEditor, works on the extract grid or on editor actions,
 * and then checks grid text, the rows saved back into the state, host messages or clipboard
 * output. Grids exist only between a successful openEditor and a save or close, so every test
 * opens first. Data-driven cases pair a "_data" table with a runner slot that fetches its columns
 * by name.
 */
#include "EditorTestSupport.h"

#include "editor/DataEditor.h"
#include "host/ScriptedHostServices.h"

#include <QSignalSpy>
#include <QTest>

using namespace tf;
using namespace tftest;

namespace {

// Wires one editor to its own state and host. The editor is declared after state and host, so C++
// constructs those two first and the editor is handed live references; reordering the members
// would pass it objects that are not yet constructed.
struct Fixture
{
    AppState state;
    ScriptedHostServices host;
    DataEditor editor{state, host};
    // Each successful clipboard write appends here in call order, so value(0) is the first copy
    // and value(1) the second; value() gives an empty string when nothing was written.
    QStringList clipboardHtml;
    QStringList clipboardPlain;
    // When set, the installed writer returns false and records nothing, which lets
    // copyReportsFailureAndPassedGrid reach the editor's failure message.
    bool clipboardFails = false;

    // Zones are stored before the rows, and both before any openEditor call, so column discovery
    // and save see the page's zones. The writer lambda captures this, so it reads clipboardFails
    // at call time, not at construction.
    explicit Fixture(const RowList &data, const QList<Zone> &zones = {})
    {
        setZones(state, zones);
        state.extractedData = data;
        editor.setClipboardWriter([this](const QString &html, const QString &plain) {
            if (clipboardFails)
                return false;
            clipboardHtml.append(html);
            clipboardPlain.append(plain);
            return true;
        });
    }
    // Dereferences the extract grid with no check: grid() returns null before openEditor and after
    // a save or close, as openWithoutRowsSaysSo and saveWritesRowsBackAndCloses verify, so call
    // this only while the editor is open.
    SheetModel &extract() { return *editor.grid(EditorTab::Extract); }
    // The default colour is the one the copyWithStyles HTML expects in its border and fill rules.
    void setStyle(const char *style, const char *color = "#475569")
    {
        state.prefs.set("pageBreakStyle", style);
        state.prefs.set("pageBreakColor", color);
    }
};

} // namespace

// Slots ending in "_data" supply rows for the slot of the same name without the suffix.
class TestDataEditor : public QObject
{
    Q_OBJECT
private slots:
    void columnDiscovery_data();
    void columnDiscovery();
    void openWithoutRowsSaysSo();
    void openBuildsTheExtractGrid();
    void saveWritesRowsBackAndCloses();
    void saveKeepsMarksWithTheirRows_data();
    void saveKeepsMarksWithTheirRows();
    void saveStoresAddedColumnUnderItsLetter();
    void saveReformatsRunningBalanceCells();
    void saveLeavesZoneNames();
    void closeDiscardsEdits();
    void closeAsksOnlyWhenSomethingIsUnsaved_data();
    void closeAsksOnlyWhenSomethingIsUnsaved();
    void cachedTabsComeBackOnReopen();
    void pageBreakPaintingFollowsTheRow();

    void undoRedoAcrossWholeTableActions_data();
    void undoRedoAcrossWholeTableActions();
    void undoStaysOnItsTab();
    void snapshotsShareUnchangedRows();
    void deleteIsolatedRows_data();
    void deleteIsolatedRows();
    void swapDotsAndCommas();
    void searchAndReplace_data();
    void searchAndReplace();
    void replaceAllWithOptions_data();
    void replaceAllWithOptions();
    void replaceNextGoesCellByCellAndWraps();
    void replaceNextFindsNothing();
    void mergeKeepsThePageMarkOnSave();
    void copyWithStyles_data();
    void copyWithStyles();
    void copyReportsFailureAndPassedGrid();
};

void TestDataEditor::columnDiscovery_data()
{
    QTest::addColumn<QStringList>("data");
    // Each entry is split at '@' in columnDiscovery into the zone name and its x position as a
    // double.
    QTest::addColumn<QStringList>("zoneNames"); // left to right as listed, "name@x"
    QTest::addColumn<QString>("style");
    QTest::addColumn<QStringList>("columns");

    QTest::newRow("zones order the keys")
        << QStringList{"Amount=1|Date=d|Description=x"} << QStringList{"Description@0.3", "Amount@0.6", "Date@0.1"}
        << "column" << QStringList{"Date", "Description", "Amount"};
    QTest::newRow("no zones: first appearance")
        << QStringList{"Amount=1|Date=d", "Zed=z|Date=e"} << QStringList{} << "column"
        << QStringList{"Amount", "Date", "Zed"};
    // Data keys with no zone (Extra) come after the zone-ordered keys, and a zone with no data key
    // (Missing) produces no column.
    QTest::newRow("unmatched keys follow zone keys")
        << QStringList{"Extra=e|Amount=1|Date=d"} << QStringList{"Date@0.1", "Amount@0.5", "Missing@0.7"}
        << "column" << QStringList{"Date", "Amount", "Extra"};
    // "Date  @0.1" yields the name "Date  " with trailing spaces, which must still match the data
    // key Date.
    QTest::newRow("trimmed zone name matches")
        << QStringList{"Amount=1|Date=d"} << QStringList{"Date  @0.1", "Amount@0.5"} << "column"
        << QStringList{"Date", "Amount"};
    // In column style PAGE NUMBER is placed last, although it is the first key of the first row.
    QTest::newRow("page number last as a column")
        << QStringList{"PAGE NUMBER=|Date=d", "Date=e|PAGE NUMBER=PAGE 1"} << QStringList{} << "column"
        << QStringList{"Date", "PAGE NUMBER"};
    // In line style the page mark is painted on the row rather than shown as a column, so it is
    // dropped from the list.
    QTest::newRow("page number painted, not a column")
        << QStringList{"Date=d|PAGE NUMBER=PAGE 1"} << QStringList{} << "line" << QStringList{"Date"};
}

// Calls the free function extractGridColumns directly, without opening an editor, so only the
// rows, zones and page-break style affect the result.
void TestDataEditor::columnDiscovery()
{
    QFETCH(QStringList, data);
    QFETCH(QStringList, zoneNames);
    QFETCH(QString, style);
    QFETCH(QStringList, columns);
    QList<Zone> zones;
    for (const QString &entry : zoneNames)
        zones.append(zone(entry.section(u'@', 0, 0), entry.section(u'@', 1).toDouble()));
    ExtractionPrefs prefs;
    prefs.set("pageBreakStyle", style.toStdString());
    QCOMPARE(extractGridColumns(rows(data), zones, prefs), columns);
}

// With no extracted rows, opening only reports a host message: openChanged is not emitted and no
// extract grid is created.
void TestDataEditor::openWithoutRowsSaysSo()
{
    Fixture f({});
    QSignalSpy opened(&f.editor, &DataEditor::openChanged);
    f.editor.openEditor();
    QCOMPARE(f.host.messages(), QStringList{"Extract data first."});
    QVERIFY(!f.editor.isOpen());
    QCOMPARE(opened.size(), 0);
    QVERIFY(!f.editor.grid(EditorTab::Extract));
}

// Headers follow the zones by x (Date 0.1, Amount 0.5) and then PAGE NUMBER, which is read-only
// and 120 wide against 200 for the others. The grid holds 10 rows for 3 data rows; the extra ones
// are empty filler rows, and the expected text lists only the three data rows. The balance and
// category tabs are not built on open.
void TestDataEditor::openBuildsTheExtractGrid()
{
    Fixture f(rows({"Date=01/02|Amount=3.50", "Date=02/02|Amount=4|PAGE NUMBER=PAGE 1", "Date=03/02"}),
              {zone("Amount", 0.5), zone("Date", 0.1)});
    f.editor.openEditor();
    QVERIFY(f.editor.isOpen());
    QCOMPARE(f.editor.activeTab(), EditorTab::Extract);
    QCOMPARE(f.extract().getHeaders(), (QStringList{"Date", "Amount", "PAGE NUMBER"}));
    QCOMPARE(f.extract().getWidth(), (QList<int>{200, 200, 120}));
    QVERIFY(f.extract().columns().at(2).readOnly);
    QVERIFY(!f.extract().columns().at(0).readOnly);
    QCOMPARE(f.extract().rowCount(), 10);
    QCOMPARE(gridText(f.extract()), QStringLiteral("01/02|3.50|;02/02|4|PAGE 1;03/02||"));
    QVERIFY(!f.editor.grid(EditorTab::Balance));
    QVERIFY(!f.editor.grid(EditorTab::Category));
}

// A cell edit, plus a value typed into filler row 4, are written back on save. The new row gets
// "Amount=" because every saved row carries every column key. Saving also refreshes the preview,
// sets resultsLook to Current after invalidateDataUI, and closes the editor with exactly one
// openChanged signal.
void TestDataEditor::saveWritesRowsBackAndCloses()
{
    Fixture f(rows({"Date=01/02|Amount=3.50", "Date=02/02|Amount=4"}));
    f.state.invalidateDataUI();
    f.editor.openEditor();
    f.extract().setValueFromCoords(1, 0, QStringLiteral("9.99"));
    f.extract().setValueFromCoords(0, 4, QStringLiteral("05/02"));
    QSignalSpy preview(&f.state, &AppState::previewChanged);
    QSignalSpy closed(&f.editor, &DataEditor::openChanged);
    f.editor.saveAllTabs();
    // The edit, a row typed into the filler rows, and the blank rows dropped.
    QCOMPARE(rowsText(f.state.extractedData),
             QStringLiteral("Date=01/02|Amount=9.99 / Date=02/02|Amount=4 / Date=05/02|Amount="));
    // At least one previewChanged is required, not exactly one, so several emissions during a save
    // still pass.
    QVERIFY(preview.size() >= 1);
    QCOMPARE(f.state.resultsLook(), ResultsLook::Current);
    QVERIFY(!f.editor.isOpen());
    QCOMPARE(closed.size(), 1);
    QVERIFY(!f.editor.grid(EditorTab::Extract));
}

// The expected rows show how the mark is written: in line style a row without a mark has no PAGE
// NUMBER key, in column style every row has the key, empty where there is no mark. Deleting row b
// removes its PAGE 1 mark with it. A row inserted at the top gets no mark, and b keeps PAGE 1
// while gaining an empty Amount.
void TestDataEditor::saveKeepsMarksWithTheirRows_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("saved");
    // Row b carries the mark of page 1.
    const QString afterDeletion = QStringLiteral("Date=a|Amount=1 / Date=c|Amount=3|PAGE NUMBER=PAGE 2");
    QTest::newRow("line: deleted row takes its mark along") << "line" << "delete" << afterDeletion;
    QTest::newRow("column: deleted row takes its mark along") << "column" << "delete"
        << QStringLiteral("Date=a|Amount=1|PAGE NUMBER= / Date=c|Amount=3|PAGE NUMBER=PAGE 2");
    QTest::newRow("line: inserted row gets no mark") << "line" << "insert"
        << QStringLiteral("Date=new|Amount= / Date=a|Amount=1 / Date=b|Amount=|PAGE NUMBER=PAGE 1 / "
                          "Date=c|Amount=3|PAGE NUMBER=PAGE 2");
}

void TestDataEditor::saveKeepsMarksWithTheirRows()
{
    QFETCH(QString, style);
    QFETCH(QString, action);
    QFETCH(QString, saved);
    Fixture f(rows({"Date=a|Amount=1", "Date=b|PAGE NUMBER=PAGE 1", "Date=c|Amount=3|PAGE NUMBER=PAGE 2"}));
    // The QByteArray from toLatin1 is a temporary that lives until the end of this full
    // expression, so the const char pointer stays valid for the whole setStyle call.
    f.setStyle(style.toLatin1().constData());
    f.editor.openEditor();
    if (action == QLatin1String("delete")) {
        f.extract().removeRowsAt(1, 1);
    } else {
        f.extract().insertRowsAt(0, 1);
        f.extract().setValueFromCoords(0, 0, QStringLiteral("new"));
    }
    f.editor.saveAllTabs();
    QCOMPARE(rowsText(f.state.extractedData), saved);
}

// A column added to a two-column grid is headed by its letter, C. On save it is stored under that
// key, empty for row a and "note" for row b.
void TestDataEditor::saveStoresAddedColumnUnderItsLetter()
{
    Fixture f(rows({"Date=a|Amount=1", "Date=b|Amount=2"}));
    f.editor.openEditor();
    f.editor.addNewColumn();
    QCOMPARE(f.extract().getHeaders(), (QStringList{"Date", "Amount", "C"}));
    f.extract().setValueFromCoords(2, 1, QStringLiteral("note"));
    f.editor.saveAllTabs();
    QCOMPARE(rowsText(f.state.extractedData), QStringLiteral("Date=a|Amount=1|C= / Date=b|Amount=2|C=note"));
}

// Running Balance cells are rewritten on save with a dot for thousands and a comma for decimals:
// 1234.5 becomes 1.234,50, an already formatted 1.234,50 stays the same, and an empty cell stays
// empty.
void TestDataEditor::saveReformatsRunningBalanceCells()
{
    Fixture f(rows({"Date=a|Running Balance=1234.5", "Date=b|Running Balance=1.234,50", "Date=c|Running Balance="}));
    f.editor.openEditor();
    f.editor.saveAllTabs();
    QCOMPARE(rowsText(f.state.extractedData),
             QStringLiteral("Date=a|Running Balance=1.234,50 / Date=b|Running Balance=1.234,50 / "
                            "Date=c|Running Balance="));
}

void TestDataEditor::saveLeavesZoneNames()
{
    // The page's zones do not match the columns one to one: pairing by
    // position would rename them.
    Fixture f(rows({"Amount=1|Date=d"}), {zone("Col 1", 0.1), zone("Amount", 0.4), zone("Date", 0.7)});
    f.editor.openEditor();
    f.editor.saveAllTabs();
    // Reads back the zones stored under key 1 and checks that all three keep their names and order
    // after the save.
    const QList<Zone> zones = f.state.zonesMap.value(1);
    QCOMPARE(zones.at(0).name, QStringLiteral("Col 1"));
    QCOMPARE(zones.at(1).name, QStringLiteral("Amount"));
    QCOMPARE(zones.at(2).name, QStringLiteral("Date"));
}

// Closing drops a cell edit and a whole-table deletion alike: the state's rows equal the original
// list, the bulk-action history is cleared and no balance snapshot is cached.
void TestDataEditor::closeDiscardsEdits()
{
    const RowList data = rows({"Date=a|Amount=1"});
    Fixture f(data);
    f.editor.openEditor();
    f.extract().setValueFromCoords(0, 0, QStringLiteral("changed"));
    f.editor.deleteIsolatedRows();
    f.editor.closeEditor();
    QVERIFY(!f.editor.isOpen());
    QCOMPARE(f.state.extractedData, data);
    QVERIFY(f.editor.bulkActionHistory().isEmpty());
    QVERIFY(!f.state.cachedBalanceData);
}

void TestDataEditor::closeAsksOnlyWhenSomethingIsUnsaved_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("answer"); // 0 save, 1 discard, 2 keep editing; -1 no question
    QTest::newRow("nothing edited") << "none" << -1;
    // Undoing the only edit leaves nothing unsaved, and changing a column width does not count as
    // an edit, so neither case asks a question.
    QTest::newRow("an edit undone again") << "undone" << -1;
    QTest::newRow("a column widened") << "width" << -1;
    QTest::newRow("cell edited, save") << "cell" << 0;
    QTest::newRow("cell edited, discard") << "cell" << 1;
    QTest::newRow("cell edited, keep editing") << "cell" << 2;
    QTest::newRow("rows removed, keep editing") << "rows" << 2;
    QTest::newRow("running balance built, discard") << "balance" << 1;
}

// The blank middle row of the data gives deleteIsolatedRows-style actions something to act on, and
// the Credit column is what the balance calculation reads.
void TestDataEditor::closeAsksOnlyWhenSomethingIsUnsaved()
{
    QFETCH(QString, edit);
    QFETCH(int, answer);
    const RowList data = rows({"Date=a|Credit=1", "Date=|Credit=", "Date=b|Credit=2"});
    Fixture f(data);
    f.editor.openEditor();
    if (edit == QLatin1String("cell") || edit == QLatin1String("undone"))
        f.extract().setValueFromCoords(0, 0, QStringLiteral("changed"));
    if (edit == QLatin1String("undone"))
        f.editor.customUndo();
    if (edit == QLatin1String("width"))
        f.extract().setColumnWidth(0, 321);
    if (edit == QLatin1String("rows"))
        f.extract().removeRowsAt(0, 1);
    if (edit == QLatin1String("balance")) {
        f.editor.openBalanceModal();
        QVERIFY(f.editor.confirmBalanceCalc(BalanceChoice{-1, 1, 1, "100"}));
    }
    // An unsaved edit exists exactly for the cases that expect a question, that is, whenever
    // answer is 0 or greater.
    QCOMPARE(f.editor.hasUnsavedEdits(), answer >= 0);

    f.editor.requestClose();
    if (answer < 0) {
        QVERIFY(f.host.questions().isEmpty());
        QVERIFY(!f.editor.isOpen());
        QCOMPARE(f.state.extractedData, data);
        return;
    }
    // One pending choice is offered, with its buttons in the same order as the answer indices: 0
    // save, 1 discard, 2 keep editing.
    QCOMPARE(f.host.pendingChoices(), 1);
    QCOMPARE(f.host.choiceButtons().first(),
             (QStringList{QStringLiteral("Save changes"), QStringLiteral("Discard"), QStringLiteral("Keep editing")}));
    QVERIFY(f.editor.isOpen());
    f.editor.requestClose(); // a second Escape while asking asks nothing more
    QCOMPARE(f.host.questions().size(), 1);

    // Picks the button at the given index; the editor stays open only for keep editing.
    QVERIFY(f.host.answerChoice(answer));
    QCOMPARE(f.editor.isOpen(), answer == 2);
    if (answer == 2) {
        QVERIFY(f.editor.hasUnsavedEdits()); // the edits are all still there
        QCOMPARE(f.state.extractedData, data);
    } else if (answer == 1) {
        QCOMPARE(f.state.extractedData, data);
        QVERIFY(!f.state.cachedBalanceData);
        QVERIFY(!f.state.extractedRowsEdited);
    } else {
        QCOMPARE(f.state.extractedData.first().value(QStringLiteral("Date")), QStringLiteral("changed"));
        QVERIFY(f.state.hasEditedRows());
    }
}

// A category snapshot is placed in the state before opening, so the category tab comes back from
// cache. A freshly calculated balance tab is editable and gets its own width change.
void TestDataEditor::cachedTabsComeBackOnReopen()
{
    Fixture f(rows({"Date=a|Credit=10", "Date=b|Credit=5"}));
    f.state.cachedCategoryData = TabSnapshot{{{"a", "Food", "10"}}, {"Date", "Category", "Category Amount"}, {90, 110}};
    f.editor.openEditor();
    f.editor.openBalanceModal();
    QVERIFY(f.editor.confirmBalanceCalc(BalanceChoice{-1, 1, 1, "100"}));
    QVERIFY(!f.editor.balanceDialog().open);
    QCOMPARE(f.editor.activeTab(), EditorTab::Balance);
    SheetModel *balance = f.editor.grid(EditorTab::Balance);
    QVERIFY(!balance->columns().at(2).readOnly); // freshly built: editable
    balance->setColumnWidth(0, 150);
    f.editor.saveAllTabs();

    QVERIFY(f.state.cachedBalanceData);
    // The cached balance keeps the widened first column (150) next to the default widths (200,
    // 140), and all ten grid rows including fillers. Row b's balance is 100 + 10 + 5 = 115,
    // written with a decimal comma as 115,00.
    QCOMPARE(f.state.cachedBalanceData->titles, (QStringList{"Date", "Credit", "Running Balance"}));
    QCOMPARE(f.state.cachedBalanceData->widths, (QList<int>{150, 200, 140}));
    QCOMPARE(f.state.cachedBalanceData->cells.size(), 10);
    QCOMPARE(f.state.cachedBalanceData->cells.at(1), (QStringList{"b", "5", "115,00"}));

    // On reopen, the balance tab is restored from cache with every column read-only and the
    // balance column numeric. The category snapshot gives only two widths, and the third comes
    // back as 100; its Category column stays editable text while Category Amount is numeric.
    f.editor.openEditor();
    balance = f.editor.grid(EditorTab::Balance);
    QVERIFY(balance && f.editor.isRestored(EditorTab::Balance));
    QCOMPARE(balance->getWidth(), (QList<int>{150, 200, 140}));
    for (const GridColumn &column : balance->columns())
        QVERIFY(column.readOnly);
    QCOMPARE(balance->columns().at(2).kind, ColumnKind::Numeric);
    SheetModel *category = f.editor.grid(EditorTab::Category);
    QVERIFY(category);
    QCOMPARE(category->getWidth(), (QList<int>{90, 110, 100}));
    QVERIFY(!category->columns().at(1).readOnly);
    QCOMPARE(category->columns().at(2).kind, ColumnKind::Numeric);
    QCOMPARE(category->columns().at(1).kind, ColumnKind::Text);
}

void TestDataEditor::pageBreakPaintingFollowsTheRow()
{
    Fixture f(rows({"Date=a|Amount=1", "Date=b|PAGE NUMBER=PAGE 1", "Date=c|Amount=3|PAGE NUMBER=PAGE 2"}));
    // Colour style with an empty colour: the expected fill for a marked row is #eff6ff.
    f.setStyle("color", "");
    f.editor.openEditor();
    // Reads the fill of column 0; an invalid QColor means the row is not painted.
    const auto background = [&f](int row) {
        return f.extract().data(f.extract().index(row, 0), Qt::BackgroundRole).value<QColor>();
    };
    QCOMPARE(background(1), QColor("#eff6ff"));
    QVERIFY(!background(0).isValid());
    // Row b has only a Date besides its mark, so it is isolated and deleted.
    f.editor.deleteIsolatedRows();
    // Row c moved up to position 1 and keeps its own mark; row b's mark is gone.
    QCOMPARE(background(1), QColor("#eff6ff"));
    QVERIFY(!background(0).isValid());
    QVERIFY(!background(2).isValid());
}

// --- editor undo and redo

void TestDataEditor::undoRedoAcrossWholeTableActions_data()
{
    // Steps: E1 to E4 set one fixed cell each, D runs deleteIsolatedRows, U undoes and R redoes.
    // The "lonely" row, with a single filled cell, is the one D removes.
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QStringList>("states"); // the grid after each step

    const QString start = QStringLiteral("x|1;y|2;lonely|");
    // Trace: four undos go back through E3, D, E2 and E1 to the start. Three redos replay E1, E2
    // and D, and the fourth changes nothing, so E3 is not redone.
    QTest::newRow("two edits, deletion, edit; four undos; redo stops before the last edit")
        << QStringList{"E1", "E2", "D", "E3", "U", "U", "U", "U", "R", "R", "R", "R"}
        << QStringList{"x1|1;y|2;lonely|", "x1|1;y1|2;lonely|", "x1|1;y1|2", "x1|9;y1|2",
                       "x1|1;y1|2", "x1|1;y1|2;lonely|", "x1|1;y|2;lonely|", start,
                       "x1|1;y|2;lonely|", "x1|1;y1|2;lonely|", "x1|1;y1|2", "x1|1;y1|2"};
    QTest::newRow("undo of a deletion gives back the cell history before it")
        << QStringList{"E1", "D", "U", "U", "R", "R"}
        << QStringList{"x1|1;y|2;lonely|", "x1|1;y|2", "x1|1;y|2;lonely|", start, "x1|1;y|2;lonely|",
                       "x1|1;y|2"};
    // Editing after an undo discards the redo of the deletion: both redos leave the grid as E4
    // made it.
    QTest::newRow("an edit after undoing a deletion ends redo")
        << QStringList{"E1", "D", "U", "E4", "R", "R"}
        << QStringList{"x1|1;y|2;lonely|", "x1|1;y|2", "x1|1;y|2;lonely|", "x1|1;y|7;lonely|",
                       "x1|1;y|7;lonely|", "x1|1;y|7;lonely|"};
    // The second D finds nothing isolated, so the grid after it equals the grid before, and it
    // leaves no state of its own to step back to.
    QTest::newRow("two deletions undone and redone in turn")
        << QStringList{"D", "E1", "D", "U", "U", "U", "R", "R", "R"}
        << QStringList{"x|1;y|2", "x1|1;y|2", "x1|1;y|2", "x1|1;y|2", "x|1;y|2", start, "x|1;y|2",
                       "x1|1;y|2", "x1|1;y|2"};
    QTest::newRow("nothing to undo or redo")
        << QStringList{"U", "R"} << QStringList{start, start};
}

void TestDataEditor::undoRedoAcrossWholeTableActions()
{
    QFETCH(QStringList, script);
    QFETCH(QStringList, states);
    Fixture f(rows({"A=x|B=1", "A=y|B=2", "A=lonely"}));
    f.editor.openEditor();
    // The script and the expected states must line up one to one, or the loop would index past the
    // states.
    QCOMPARE(script.size(), states.size());
    for (int i = 0; i < script.size(); ++i) {
        const QString &step = script.at(i);
        if (step == QLatin1String("E1"))
            f.extract().setValueFromCoords(0, 0, QStringLiteral("x1"));
        else if (step == QLatin1String("E2"))
            f.extract().setValueFromCoords(0, 1, QStringLiteral("y1"));
        else if (step == QLatin1String("E3"))
            f.extract().setValueFromCoords(1, 0, QStringLiteral("9"));
        else if (step == QLatin1String("E4"))
            f.extract().setValueFromCoords(1, 1, QStringLiteral("7"));
        else if (step == QLatin1String("D"))
            f.editor.deleteIsolatedRows();
        else if (step == QLatin1String("U"))
            f.editor.customUndo();
        else if (step == QLatin1String("R"))
            f.editor.customRedo();
        // On failure the message gives the 1-based step number, the step name and the grid as it
        // actually is.
        QVERIFY2(gridText(f.extract()) == states.at(i),
                 qPrintable(QStringLiteral("after step %1 (%2): %3").arg(i + 1).arg(step, gridText(f.extract()))));
    }
}

// The deletion is recorded for the extract tab. Undo while the balance tab is active must leave
// the extract grid and the single bulk-action entry as they are; it takes effect only after
// switching back.
void TestDataEditor::undoStaysOnItsTab()
{
    Fixture f(rows({"A=x|Credit=1", "A=lonely"}));
    f.editor.openEditor();
    f.editor.deleteIsolatedRows();
    // The balance calculation switches the active tab to Balance without needing openBalanceModal
    // first.
    QVERIFY(f.editor.confirmBalanceCalc(BalanceChoice{-1, 1, 1, ""}));
    QCOMPARE(f.editor.activeTab(), EditorTab::Balance);
    f.editor.customUndo(); // the deletion belongs to the extract tab
    QCOMPARE(gridText(f.extract()), QStringLiteral("x|1"));
    QCOMPARE(f.editor.bulkActionHistory().size(), 1);
    f.editor.switchTab(EditorTab::Extract);
    f.editor.customUndo();
    QCOMPARE(gridText(f.extract()), QStringLiteral("x|1;lonely|"));
}

// Forty rows where every fourth (i % 4 == 3) is a single "stray" cell, so deleteIsolatedRows
// removes ten data rows and records one snapshot.
void TestDataEditor::snapshotsShareUnchangedRows()
{
    QStringList data;
    for (int i = 0; i < 40; ++i)
        data.append(i % 4 == 3 ? QStringLiteral("A=stray") : QStringLiteral("A=a%1|B=b%1").arg(i));
    Fixture f(rows(data));
    f.editor.openEditor();
    f.editor.deleteIsolatedRows();
    f.extract().setValueFromCoords(0, 0, QStringLiteral("changed"));
    f.editor.deleteIsolatedRows(); // nothing isolated now: no second snapshot
    QCOMPARE(f.editor.bulkActionHistory().size(), 1);
    // The snapshot is taken before the deletion and the grid row 1 is still a1/b1 after it, so
    // under Qt's implicit sharing both must point at the same string-list storage. The edit to row
    // 0 detached the grid's row, so the snapshot keeps a0.
    const QList<QStringList> snapshot = f.editor.bulkActionHistory().last().data;
    const QList<QStringList> now = f.extract().getData();
    // The snapshot's row 1 is the grid's row 1 (a1, b1): one shared list, not a copy.
    QCOMPARE(snapshot.at(1), now.at(1));
    QCOMPARE(snapshot.at(1).constData(), now.at(1).constData());
    QVERIFY(snapshot.at(0).constData() != now.at(0).constData()); // the edited row was copied
    QCOMPARE(snapshot.at(0).at(0), QStringLiteral("a0"));
}

void TestDataEditor::deleteIsolatedRows_data()
{
    QTest::addColumn<QStringList>("data");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("left");
    // Three full rows in a 10-row grid leave seven empty filler rows, and all seven are removed.
    QTest::newRow("three full rows: the seven fillers go")
        << QStringList{"A=1|B=2", "A=3|B=4", "A=5|B=6"} << "Removed 7 rows." << "1|2;3|4;5|6";
    // A cell holding only spaces counts as empty, so "only" is isolated: 7 fillers plus that row
    // makes 8.
    QTest::newRow("one filled cell is isolated, blanks count as empty")
        << QStringList{"A=1|B=2", "A=only|B=   ", "A=3|B=4"} << "Removed 8 rows." << "1|2;3|4";
    QTest::newRow("ten full rows: nothing isolated")
        << QStringList(10, QStringLiteral("A=1|B=2")) << "No isolated rows found."
        << QStringList(10, QStringLiteral("1|2")).join(u';');
}

void TestDataEditor::deleteIsolatedRows()
{
    QFETCH(QStringList, data);
    QFETCH(QString, message);
    QFETCH(QString, left);
    Fixture f(rows(data));
    f.editor.openEditor();
    const QList<QStringList> before = f.extract().getData();
    f.editor.deleteIsolatedRows();
    QCOMPARE(f.host.messages(), QStringList{message});
    QCOMPARE(gridText(f.extract()), left);
    // After removing rows the grid is padded back to 10 rows, or to the data size when there are
    // more than ten rows.
    QCOMPARE(f.extract().rowCount(), std::max(10, int(data.size())));
    // Undo of a removal must give back exactly the grid from before, fillers included. When
    // nothing is removed, no history entry is made.
    if (message.startsWith(QLatin1String("Removed"))) {
        f.editor.customUndo();
        QCOMPARE(f.extract().getData(), before);
    } else {
        QVERIFY(f.editor.bulkActionHistory().isEmpty());
    }
}

void TestDataEditor::swapDotsAndCommas()
{
    Fixture f(rows({"A=1.234,56|B=keep.", "A=Fee 3,5|B=x", "A=|B=y"}));
    f.editor.openEditor();
    // An empty column list is rejected with a message and writes no history (index -1).
    f.editor.switchCommasAndDots({});
    QCOMPARE(f.host.messages(), QStringList{"Please select cells or click a column header first."});
    QCOMPARE(f.extract().historyIndex(), -1);

    // Only column A is swapped: 1.234,56 becomes 1,234.56 and "Fee 3,5" becomes "Fee 3.5", while
    // "keep." in column B is untouched. The empty third cell is skipped, so there are two history
    // entries and each undo reverts one cell, last written first.
    f.editor.switchCommasAndDots({0});
    QCOMPARE(gridText(f.extract()), QStringLiteral("1,234.56|keep.;Fee 3.5|x;|y"));
    QCOMPARE(f.extract().history().size(), 2); // empty cells are not written
    f.editor.customUndo();
    QCOMPARE(gridText(f.extract()), QStringLiteral("1,234.56|keep.;Fee 3,5|x;|y"));
    f.editor.customUndo();
    QCOMPARE(gridText(f.extract()), QStringLiteral("1.234,56|keep.;Fee 3,5|x;|y"));
}

void TestDataEditor::searchAndReplace_data()
{
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<bool>("matched");
    QTest::addColumn<QString>("grid");
    // Matching ignores case, and every occurrence in every cell is replaced, yet the whole replace
    // is one history step.
    QTest::newRow("any letter case") << "abc" << "x" << true << "x x|x-1;other|";
    // "$&" appears in the output as typed, not treated as a reference to the match.
    QTest::newRow("replacement taken literally") << "ABC" << "$&" << true << "$& $&|$&-1;other|";
    QTest::newRow("no match") << "zzz" << "x" << false << "ABC abc|aBc-1;other|";
    QTest::newRow("empty find does nothing") << "" << "x" << false << "ABC abc|aBc-1;other|";
}

void TestDataEditor::searchAndReplace()
{
    QFETCH(QString, find);
    QFETCH(QString, replacement);
    QFETCH(bool, matched);
    QFETCH(QString, grid);
    Fixture f(rows({"A=ABC abc|B=aBc-1", "A=other"}));
    f.editor.openEditor();
    QCOMPARE(f.editor.performSearchReplace(find, replacement), matched);
    QCOMPARE(gridText(f.extract()), grid);
    QCOMPARE(f.extract().history().size(), matched ? 1 : 0);
    // "No matches found." is reported only for a non-empty search that matched nothing; an empty
    // search is silent.
    const bool reported = !find.isEmpty() && !matched;
    QCOMPARE(f.host.messages(), reported ? QStringList{"No matches found."} : QStringList{});
}

void TestDataEditor::replaceAllWithOptions_data()
{
    QTest::addColumn<QString>("find");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("grid");
    // The card number must survive a replace of "999 9" that means the amount.
    const QString rows = QStringLiteral("DEC 99999 9999|999 9;Abc|abc x");
    // Substring matching finds "999 9" inside the card number: in "DEC 99999 9999" it spans the
    // last three 9s of the first group, the space and the next 9, giving "DEC 99#999". Together
    // with the B cell that makes two matches.
    QTest::newRow("any case, parts of words") << "999 9" << false << false << 2 << "DEC 99#999|#;Abc|abc x";
    QTest::newRow("whole word spares the card number") << "999 9" << false << true << 1 << "DEC 99999 9999|#;Abc|abc x";
    QTest::newRow("match case") << "abc" << true << false << 1 << "DEC 99999 9999|999 9;Abc|# x";
    QTest::newRow("any case") << "abc" << false << false << 2 << "DEC 99999 9999|999 9;#|# x";
    QTest::newRow("nothing") << "zzz" << false << false << 0 << rows;
}

// countMatches must predict exactly what replaceAll replaces, must find nothing afterwards, and
// must count the same again after the single undo step.
void TestDataEditor::replaceAllWithOptions()
{
    QFETCH(QString, find);
    QFETCH(bool, matchCase);
    QFETCH(bool, wholeWord);
    QFETCH(int, count);
    QFETCH(QString, grid);
    Fixture f(tftest::rows({"A=DEC 99999 9999|B=999 9", "A=Abc|B=abc x"}));
    f.editor.openEditor();
    const SearchOptions options{matchCase, wholeWord};
    QCOMPARE(f.editor.countMatches(find, options), count);
    QCOMPARE(f.editor.replaceAll(find, QStringLiteral("#"), options), count);
    QCOMPARE(gridText(f.extract()), grid);
    QCOMPARE(f.extract().history().size(), count > 0 ? 1 : 0);
    QCOMPARE(f.editor.countMatches(find, options), 0);
    QCOMPARE(f.host.messages(), count > 0 ? QStringList{} : QStringList{"No matches found."});
    if (count > 0) {
        f.editor.customUndo();
        QCOMPARE(f.editor.countMatches(find, options), count);
    }
}

void TestDataEditor::replaceNextGoesCellByCellAndWraps()
{
    Fixture f(rows({"A=ab ab|B=x", "A=y|B=ab"}));
    f.editor.openEditor();
    using Pos = DataEditor::SearchPosition;
    // Default-constructed options are used for every replace here; "ab" matching inside "ABAB"
    // shows the search ignores case.
    const SearchOptions options;
    // From the second row: its match first, then round to the top.
    std::optional<Pos> at = f.editor.replaceNext("ab", "ABAB", options, Pos{1, 0, 0});
    // Judging by the expected values, a position is row, column and a character offset. The
    // returned offset, 4, is just past the inserted "ABAB", which is where the next search starts.
    QCOMPARE(at, (std::optional<Pos>(Pos{1, 1, 4})));
    QCOMPARE(gridText(f.extract()), QStringLiteral("ab ab|x;y|ABAB"));
    // The replacement itself contains the text: the search goes on after it,
    // round to the top of the table.
    at = f.editor.replaceNext("ab", "ABAB", options, *at);
    QCOMPARE(at, (std::optional<Pos>(Pos{0, 0, 4})));
    QCOMPARE(gridText(f.extract()), QStringLiteral("ABAB ab|x;y|ABAB"));
    at = f.editor.replaceNext("ab", "ABAB", options, *at);
    // Resuming at offset 4 in row 0 skips the new "ABAB" and replaces the second "ab" at 5; the
    // result offset is 5 + 4 = 9.
    QCOMPARE(at, (std::optional<Pos>(Pos{0, 0, 9})));
    QCOMPARE(gridText(f.extract()), QStringLiteral("ABAB ABAB|x;y|ABAB"));
    // Each replace is its own step.
    QCOMPARE(f.extract().history().size(), 3);
    f.editor.customUndo();
    QCOMPARE(gridText(f.extract()), QStringLiteral("ABAB ab|x;y|ABAB"));
    QVERIFY(f.host.messages().isEmpty());
}

void TestDataEditor::replaceNextFindsNothing()
{
    Fixture f(rows({"A=abcd"}));
    f.editor.openEditor();
    // With whole-word matching, "bc" inside "abcd" is not a word, so nothing is found and the
    // message is shown.
    const auto none = f.editor.replaceNext("bc", "x", SearchOptions{false, true}, {});
    QVERIFY(!none);
    QCOMPARE(gridText(f.extract()), QStringLiteral("abcd"));
    QCOMPARE(f.host.messages(), QStringList{"No matches found."});
    // A match only before the start, in the start cell, is found on the way round.
    const auto wrapped = f.editor.replaceNext("ab", "x", {}, DataEditor::SearchPosition{0, 0, 2});
    QCOMPARE(wrapped, (std::optional<DataEditor::SearchPosition>(DataEditor::SearchPosition{0, 0, 1})));
    QCOMPARE(gridText(f.extract()), QStringLiteral("xcd"));
}

void TestDataEditor::mergeKeepsThePageMarkOnSave()
{
    // The page's last row is a continuation line: merged into the row above,
    // the merged row ends the page.
    Fixture f(rows({"Date=01/02|Description=CARD", "Description=COFFEE|PAGE NUMBER=PAGE 1",
                    "Date=02/02|Description=RENT"}));
    f.setStyle("line");
    f.editor.openEditor();
    // The continuation line is merged into the row above, its text joined with a space, and that
    // row now carries the PAGE 1 mark on save.
    QVERIFY(f.extract().mergeRowIntoAbove(1));
    QCOMPARE(gridText(f.extract()), QStringLiteral("01/02|CARD COFFEE;02/02|RENT"));
    f.editor.saveAllTabs();
    QCOMPARE(rowsText(f.state.extractedData),
             QStringLiteral("Date=01/02|Description=CARD COFFEE|PAGE NUMBER=PAGE 1 / Date=02/02|Description=RENT"));
}

void TestDataEditor::copyWithStyles_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("selection");
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("plain");
    // Every expected table starts with this opening tag; cells get padding, plus the page-break
    // rule for the marked row.
    const QString open = QStringLiteral("<table style=\"font-family: sans-serif; border-collapse: collapse;\"><tbody>");
    const QString plainCell = QStringLiteral("<td style=\"padding: 2px 5px;\">%1</td>");
    // The cell text is HTML-escaped in the HTML part (<, >, &) but sent raw in the plain-text
    // part, which ends with a newline per row.
    QTest::newRow("line style borders the page's last row")
        << "line" << true
        << open + "<tr><td style=\"padding: 2px 5px;border-bottom: 1px solid #475569;\">c &lt;3&gt; &amp;</td></tr>"
               "</tbody></table>"
        << "c <3> &\n";
    QTest::newRow("colour style fills it")
        << "color" << true
        << open + "<tr><td style=\"padding: 2px 5px;background-color: #475569;\">c &lt;3&gt; &amp;</td></tr>"
               "</tbody></table>"
        << "c <3> &\n";
    QTest::newRow("column style adds nothing")
        << "column" << true << open + "<tr>" + plainCell.arg("c &lt;3&gt; &amp;") + "</tr></tbody></table>"
        << "c <3> &\n";
}

void TestDataEditor::copyWithStyles()
{
    QFETCH(QString, style);
    QFETCH(bool, selection);
    QFETCH(QString, html);
    QFETCH(QString, plain);
    // Row b goes; row "c <3> &" moves to position 1 and keeps its mark.
    Fixture f(rows({"A=a|B=1", "A=b|PAGE NUMBER=PAGE 1", "A=c <3> &|B=2|PAGE NUMBER=PAGE 2"}));
    f.setStyle(style.toLatin1().constData());
    f.editor.openEditor();
    f.extract().removeRowsAt(1, 1);
    QSignalSpy done(&f.editor, &DataEditor::styledCopyDone);
    // The range covers only the moved row's first cell, as the single-cell expected output shows.
    f.editor.copyGridWithStyles(selection ? std::optional(CellRange{0, 1, 0, 1}) : std::nullopt);
    QCOMPARE(f.clipboardHtml.value(0), html);
    QCOMPARE(f.clipboardPlain.value(0), plain);
    // A successful copy emits styledCopyDone once and, with no grid passed, shows no host message.
    QCOMPARE(done.size(), 1);
    QVERIFY(f.host.messages().isEmpty());
}

void TestDataEditor::copyReportsFailureAndPassedGrid()
{
    Fixture f(rows({"A=a|B=1"}));
    f.editor.openEditor();
    // Nothing selected: every row, filler rows as empty cells.
    f.editor.copyGridWithStyles(std::nullopt);
    const QString plain = f.clipboardPlain.value(0);
    QCOMPARE(plain.count(u'\n'), 10);
    QVERIFY(plain.startsWith(QStringLiteral("a\t1\n\t\n")));
    QCOMPARE(f.clipboardHtml.value(0).count(QStringLiteral("<tr>")), 10);

    // Passing the grid explicitly with a range over row 0 copies just "a\t1", and this time the
    // host shows "Copied!".
    f.editor.copyGridWithStyles(CellRange{1, 0, 0, 0}, &f.extract());
    QCOMPARE(f.clipboardPlain.value(1), QStringLiteral("a\t1\n"));
    QCOMPARE(f.host.messages(), QStringList{"Copied!"});

    f.clipboardFails = true;
    // When the writer returns false, the failure message is the last host message.
    f.editor.copyGridWithStyles(std::nullopt);
    QCOMPARE(f.host.messages().last(),
             QStringLiteral("Copy failed (Browser restriction). Try selecting and Ctrl+C manually."));
}

// Runs the suite without a GUI application object. The moc include is needed because the Q_OBJECT
// class is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestDataEditor)
#include "tst_data_editor.moc"
