// Extraction preferences as stored, the application state across documents,
// zone history, the results' look, document names and ids.

#include "CoreTestHelpers.h"

#include "core/AppState.h"
#include "core/DocumentModel.h"
#include "core/ExtractionPrefs.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

using namespace tf;

namespace {

// Only the id, the name and the first coordinate vary. The other arguments are fixed, so tests
// tell zones apart by these three alone.
Zone zone(double id, const QString &name, double x)
{
    return Zone::drawn(id, name, x, 0.1, 0.1, 0.5, 0);
}

ExtractedRow row(const QString &key, const QString &value)
{
    ExtractedRow r;
    r.set(key, value);
    return r;
}

// A one-row, two-column snapshot whose first cell is the given text, which is how the tests tell
// cached tabs apart.
TabSnapshot tab(const QString &cell)
{
    TabSnapshot t;
    t.cells = {{cell, QStringLiteral("b")}};
    t.titles = {QStringLiteral("T1"), QStringLiteral("T2")};
    t.widths = {100, 80};
    return t;
}

// Two pages of highlights, one with one box and one with two. Tests use them to check that
// highlights survive a document switch and that undo or a clear empties them.
HighlightMap someHighlights()
{
    HighlightMap map;
    map.insert(1, {Highlight{0.1, 0.2, 0.3, 0.04}});
    map.insert(2, {Highlight{0.5, 0.6, 0.1, 0.02}, Highlight{0.7, 0.6, 0.1, 0.02}});
    return map;
}

// The name is derived from the id. The state is whatever DocumentEntry starts with, and
// newEntryAfterAFullDocument expects that to be page 1.
DocumentEntry entry(const QString &id)
{
    DocumentEntry e;
    e.id = id;
    e.name = id + QStringLiteral(" name");
    return e;
}

// Opens an entry the way the application does: reset, then restore.
void open(AppState &s, const QString &id, int pageCount)
{
    // restoreFromEntry receives *findDocument(id), so id must already be in documents. pageCount
    // bounds the restored page, as restorePage checks.
    s.activeDocId = id;
    s.resetForLoad();
    s.restoreFromEntry(*s.findDocument(id), pageCount);
}

// The exact default text of toStoredJson. The tests compare whole strings, so key order and number
// form (1, not 1.0) both matter.
const QString kDefaultsJson = QStringLiteral(
    R"({"rowTolerance":10,"boxScale":1,"columnIsolation":0,"showPageBreaks":true,)"
    R"("overlapThreshold":65,"mergeRows":false,"pageBreakStyle":"column","pageBreakColor":"#eff6ff"})");

} // namespace

class TestAppState : public QObject
{
    Q_OBJECT

private slots:
    // Preferences
    void prefsDefaults();
    void prefsMergeStored();
    void prefsMergePartial();
    void prefsInvalidJson_data();
    void prefsInvalidJson();
    void prefsNotAnObject();
    void prefsAccessors();
    void prefsPageTimeout_data();
    void prefsPageTimeout();

    // Documents and state
    void saveWithoutActiveDocumentDoesNothing();
    void switchAwayAndBackRestoresEverything();
    void snapshotIsIndependentOfLiveState();
    void resetForLoad();
    void restorePage_data();
    void restorePage();
    void restoreWithoutHistoryGivesOneSnapshot();
    void restoreKeepsStoredHistory();
    void newEntryAfterAFullDocument();
    void pageZonesIsTheStoredList();

    // History
    void historyKeepsAtMost25();
    void saveStateDropsRedo();
    void undoClearsResultsRedoDoesNotBringThemBack();
    void undoOnANewPageLeavesAnEmptyList();
    void undoRedoAtTheEnds();

    // Results look
    void invalidateAndUpdatePreview();
    void refreshAfterClear();

    // Names and ids
    void documentNameFromFile_data();
    void documentNameFromFile();
    void newDocumentId();
};

void TestAppState::prefsDefaults()
{
    const ExtractionPrefs prefs;
    QCOMPARE(prefs.toStoredJson(), kDefaultsJson);
    // Iterating values() must follow the default key order, which is also the order of the JSON
    // text.
    QStringList keys;
    for (auto it = prefs.values().begin(); it != prefs.values().end(); ++it)
        keys << QString::fromStdString(it.key());
    QCOMPARE(keys, (QStringList{"rowTolerance", "boxScale", "columnIsolation", "showPageBreaks",
                                "overlapThreshold", "mergeRows", "pageBreakStyle", "pageBreakColor"}));
    QCOMPARE(prefs.rowTolerance(), 10.0);
    // overlapShare is the stored percent divided by 100, while snapThresholdPercent returns the
    // percent itself.
    QCOMPARE(prefs.overlapShare(), 0.65);
    QCOMPARE(prefs.snapThresholdPercent(), 65.0);
    QVERIFY(prefs.showPageBreaks());
    QVERIFY(!prefs.mergeRows());
    QCOMPARE(prefs.pageBreakStyle(), QStringLiteral("column"));
    QCOMPARE(prefs.pageBreakColor(), QStringLiteral("#eff6ff"));
}

void TestAppState::prefsMergeStored()
{
    ExtractionPrefs prefs;
    QString error;
    QVERIFY(prefs.mergeStored(
        QStringLiteral(R"({"zzz":[1,{"b":2}],"mergeRows":true,"rowTolerance":4.5,"aaa":"x","pageBreakStyle":"line"})"),
        &error));
    // A successful merge leaves the error text empty.
    QVERIFY(error.isEmpty());
    // Known keys keep the default order; unknown keys follow in stored order.
    QCOMPARE(prefs.toStoredJson(),
             QStringLiteral(R"({"rowTolerance":4.5,"boxScale":1,"columnIsolation":0,"showPageBreaks":true,)"
                            R"("overlapThreshold":65,"mergeRows":true,"pageBreakStyle":"line",)"
                            R"("pageBreakColor":"#eff6ff","zzz":[1,{"b":2}],"aaa":"x"})"));
    QVERIFY(prefs.mergeRows());
    QCOMPARE(prefs.rowTolerance(), 4.5);
    QCOMPARE(prefs.pageBreakStyle(), QStringLiteral("line"));

    // What was written reads back the same.
    ExtractionPrefs again;
    // Merging the written text into fresh defaults must give back the same text, unknown keys
    // included.
    QVERIFY(again.mergeStored(prefs.toStoredJson()));
    QCOMPARE(again.toStoredJson(), prefs.toStoredJson());
}

void TestAppState::prefsMergePartial()
{
    ExtractionPrefs prefs;
    QVERIFY(prefs.mergeStored(QStringLiteral(R"({"overlapThreshold":80})")));
    QString expected = kDefaultsJson;
    // Only the merged key changes, in place. Every other key keeps its default value and position.
    expected.replace(QStringLiteral("\"overlapThreshold\":65"), QStringLiteral("\"overlapThreshold\":80"));
    QCOMPARE(prefs.toStoredJson(), expected);
    QCOMPARE(prefs.overlapShare(), 0.8);

    ExtractionPrefs empty;
    QVERIFY(empty.mergeStored(QStringLiteral("{}")));
    QCOMPARE(empty.toStoredJson(), kDefaultsJson);

    // A value of an unexpected type survives the round trip.
    ExtractionPrefs odd;
    // Values of an unexpected type are kept as stored, not replaced by defaults.
    QVERIFY(odd.mergeStored(QStringLiteral(R"({"showPageBreaks":"yes","boxScale":null})")));
    QVERIFY(odd.toStoredJson().contains(QLatin1String(R"("showPageBreaks":"yes")")));
    QVERIFY(odd.toStoredJson().contains(QLatin1String(R"("boxScale":null)")));
}

void TestAppState::prefsInvalidJson_data()
{
    QTest::addColumn<QString>("stored");
    QTest::newRow("garbage") << "not json";
    QTest::newRow("unfinished") << R"({"rowTolerance":)";
    QTest::newRow("empty") << "";
    QTest::newRow("single quotes") << "{'a':1}";
}

void TestAppState::prefsInvalidJson()
{
    QFETCH(QString, stored);
    ExtractionPrefs prefs;
    QString error;
    // Text that is not valid JSON makes mergeStored return false and fill the error, and every
    // default stays.
    QVERIFY(!prefs.mergeStored(stored, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(prefs.toStoredJson(), kDefaultsJson);
}

void TestAppState::prefsNotAnObject()
{
    ExtractionPrefs prefs;
    // Valid JSON that is not an object counts as success but changes nothing.
    QVERIFY(prefs.mergeStored(QStringLiteral("[1,2]")));
    QCOMPARE(prefs.toStoredJson(), kDefaultsJson);
}

void TestAppState::prefsPageTimeout_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<double>("seconds");

    // The timeout is 20 seconds when it is absent, zero, negative or not numeric. Numbers written
    // as text are accepted, and the result is clamped to between 1 and 3600 seconds.
    QTest::newRow("not stored") << QStringLiteral("{}") << 20.0;
    QTest::newRow("45") << QStringLiteral(R"({"pageTimeout": 45})") << 45.0;
    QTest::newRow("as text") << QStringLiteral(R"({"pageTimeout": "7.5"})") << 7.5;
    QTest::newRow("0 means the default") << QStringLiteral(R"({"pageTimeout": 0})") << 20.0;
    QTest::newRow("negative") << QStringLiteral(R"({"pageTimeout": -3})") << 20.0;
    QTest::newRow("not a number") << QStringLiteral(R"({"pageTimeout": "soon"})") << 20.0;
    QTest::newRow("below one second") << QStringLiteral(R"({"pageTimeout": 0.01})") << 1.0;
    QTest::newRow("above an hour") << QStringLiteral(R"({"pageTimeout": 1e9})") << 3600.0;
}

void TestAppState::prefsPageTimeout()
{
    QFETCH(QString, stored);
    QFETCH(double, seconds);
    ExtractionPrefs prefs;
    QVERIFY(prefs.mergeStored(stored));
    QCOMPARE(prefs.pageTimeoutSeconds(), seconds);
}

void TestAppState::prefsAccessors()
{
    ExtractionPrefs prefs;
    prefs.set("mergeRows", true);
    prefs.set("showPageBreaks", false);
    // A zero row tolerance falls back to the default of 10.
    prefs.set("rowTolerance", 0);
    QVERIFY(prefs.mergeRows());
    QVERIFY(!prefs.showPageBreaks());
    QCOMPARE(prefs.rowTolerance(), 10.0);
    // A threshold of 0 falls back to 65. Other values are clamped so the share stays within 0.05
    // to 0.95: 100 gives 0.95, and 3 gives 0.05 instead of 0.03.
    prefs.set("overlapThreshold", 0);
    QCOMPARE(prefs.overlapShare(), 0.65);
    prefs.set("overlapThreshold", 100);
    QCOMPARE(prefs.overlapShare(), 0.95);
    prefs.set("overlapThreshold", 3);
    QCOMPARE(prefs.overlapShare(), 0.05);
    // A value that is not a number also falls back to 65 for both accessors.
    prefs.set("overlapThreshold", "abc");
    QCOMPARE(prefs.snapThresholdPercent(), 65.0);
    QCOMPARE(prefs.overlapShare(), 0.65);
}

void TestAppState::saveWithoutActiveDocumentDoesNothing()
{
    AppState s;
    s.documents.append(entry(QStringLiteral("a")));
    s.zonesMap = {{1, {zone(1, "Date", 0.1)}}};
    s.extractedData = {row("Date", "01/02")};
    s.pageNum = 1;

    // With no active id, saving leaves the entry at its initial state.
    s.saveCurrentDocState();
    QCOMPARE(s.documents.at(0).state.zonesMap, DocState::initial().zonesMap);
    QVERIFY(s.documents.at(0).state.extractedData.isEmpty());

    // An id with no matching entry is ignored in the same way, and no history is written.
    s.activeDocId = QStringLiteral("gone");
    s.saveCurrentDocState();
    QCOMPARE(s.documents.at(0).state.zonesMap, DocState::initial().zonesMap);
    QVERIFY(s.documents.at(0).state.extractedData.isEmpty());
    QVERIFY(!s.documents.at(0).state.history.has_value());

    // Once the id matches, the live zones are copied into the entry.
    s.activeDocId = QStringLiteral("a");
    s.saveCurrentDocState();
    QCOMPARE(s.documents.at(0).state.zonesMap, s.zonesMap);
}

void TestAppState::switchAwayAndBackRestoresEverything()
{
    AppState s;
    s.documents = {entry(QStringLiteral("a")), entry(QStringLiteral("b"))};
    open(s, QStringLiteral("a"), 5);
    // Opening a document seeds the history with one snapshot.
    QCOMPARE(s.history.size(), 1);

    // Work on document a.
    s.pageZones().append(zone(1, "Date", 0.1));
    // The snapshots are the opening state, then a zone on page 1, then a zone on page 3. Undo
    // followed by redo lands back on the last one.
    s.saveState();
    s.pageNum = 3;
    s.ensurePageEntry();
    s.pageZones().append(zone(2, "Text", 0.3));
    s.saveState();
    s.undo();
    s.redo();
    s.extractedData = {row("Date", "01/02"), row("Text", "Coffee")};
    s.setHighlights(someHighlights());
    s.cachedBalanceData = tab(QStringLiteral("balance"));
    s.cachedCategoryData = tab(QStringLiteral("category"));
    s.undo(); // history index 1 of 3, rows emptied
    s.extractedData = {row("Date", "01/02")};
    // Rows and highlights are set again after the undo, because undo clears them.
    s.setHighlights(someHighlights());

    const ZonesMap zones = s.zonesMap;
    const RowList rows = s.extractedData;
    const SharedHighlights highlights = s.extractedHighlights;
    const ZoneHistoryList history = s.history;
    const int historyIndex = s.historyIndex;
    QCOMPARE(historyIndex, 1);
    QCOMPARE(history.size(), 3);

    // Away to b and back to a.
    s.saveCurrentDocState();
    // saveCurrentDocState wrote every part of the live state into a's entry: zones, rows, page,
    // both cached tabs, history and history index.
    const DocState &saved = s.findDocument(QStringLiteral("a"))->state;
    QCOMPARE(saved.zonesMap, zones);
    QCOMPARE(saved.extractedData, rows);
    QCOMPARE(saved.extractedHighlights.get(), highlights.get()); // shared, not copied
    QCOMPARE(saved.pageNum, 3);
    QCOMPARE(saved.cachedBalanceData, std::optional<TabSnapshot>(tab(QStringLiteral("balance"))));
    QCOMPARE(saved.cachedCategoryData, std::optional<TabSnapshot>(tab(QStringLiteral("category"))));
    QCOMPARE(saved.history, std::optional<ZoneHistoryList>(history));
    QCOMPARE(saved.historyIndex, std::optional<int>(1));

    // Opening b resets the live state, so b starts on page 1 with no rows.
    open(s, QStringLiteral("b"), 2);
    QCOMPARE(s.pageNum, 1);
    QVERIFY(s.extractedData.isEmpty());
    s.pageZones().append(zone(9, "Other", 0.5));
    s.saveState();
    // b's own edit is saved so that the last check can tell b's zones from a's.
    s.saveCurrentDocState();

    // Reopening a must give back exactly what was saved. Both undo and redo work because the index
    // sits in the middle of three snapshots.
    open(s, QStringLiteral("a"), 5);
    QCOMPARE(s.zonesMap, zones);
    QCOMPARE(s.extractedData, rows);
    QCOMPARE(s.extractedHighlights.get(), highlights.get());
    QCOMPARE(s.highlights(), someHighlights());
    QCOMPARE(s.pageNum, 3);
    QCOMPARE(s.cachedBalanceData, std::optional<TabSnapshot>(tab(QStringLiteral("balance"))));
    QCOMPARE(s.cachedCategoryData, std::optional<TabSnapshot>(tab(QStringLiteral("category"))));
    QCOMPARE(s.history, history);
    QCOMPARE(s.historyIndex, 1);
    QVERIFY(s.canUndo());
    QVERIFY(s.canRedo());
    // Restored rows show as current results, not stale ones.
    QCOMPARE(s.resultsLook(), ResultsLook::Current);

    // And b kept its own.
    QCOMPARE(s.findDocument(QStringLiteral("b"))->state.zonesMap.value(1).size(), 1);
}

void TestAppState::snapshotIsIndependentOfLiveState()
{
    AppState s;
    s.documents = {entry(QStringLiteral("a"))};
    open(s, QStringLiteral("a"), 3);
    s.pageZones().append(zone(1, "Date", 0.1));
    s.saveState();
    s.extractedData = {row("Date", "01/02")};
    s.cachedBalanceData = tab(QStringLiteral("x"));
    s.saveCurrentDocState();
    // A by-value copy of the stored state, to compare against after the live state changes.
    const DocState copy = s.findDocument(QStringLiteral("a"))->state;

    // Each change below touches only live state, including the live history. The stored entry must
    // not see any of them.
    s.pageZones()[0].name = QStringLiteral("Changed");
    s.pageZones()[0].xPct = 0.9;
    s.pageZones().append(zone(2, "New", 0.5));
    s.zonesMap[2] = {zone(3, "P2", 0.2)};
    s.extractedData[0].set(QStringLiteral("Date"), QStringLiteral("changed"));
    s.extractedData.append(row("x", "y"));
    s.cachedBalanceData->cells[0][0] = QStringLiteral("changed");
    s.history[0][1].append(zone(4, "H", 0.1));
    // saveState alone does not write to the document entry, so the stored history still has two
    // snapshots.
    s.saveState();

    const DocState &stored = s.findDocument(QStringLiteral("a"))->state;
    QCOMPARE(stored.zonesMap, copy.zonesMap);
    QCOMPARE(stored.zonesMap.value(1).size(), 1);
    QCOMPARE(stored.zonesMap.value(1).at(0).name, QStringLiteral("Date"));
    QVERIFY(!stored.zonesMap.contains(2));
    QCOMPARE(stored.extractedData, (RowList{row("Date", "01/02")}));
    QCOMPARE(stored.cachedBalanceData, std::optional<TabSnapshot>(tab(QStringLiteral("x"))));
    QCOMPARE(stored.history, copy.history);
    QCOMPARE(stored.history->size(), 2);
    // Page 1 in the first stored snapshot is still empty, although the live copy of that snapshot
    // gained a zone.
    QCOMPARE(stored.history->at(0).value(1).size(), 0);
    QCOMPARE(stored.historyIndex, std::optional<int>(1));
}

void TestAppState::resetForLoad()
{
    AppState s;
    s.documents = {entry(QStringLiteral("a"))};
    open(s, QStringLiteral("a"), 3);
    s.pageZones().append(zone(1, "Date", 0.1));
    s.zonesMap[2] = {zone(2, "Text", 0.3)};
    s.saveState();
    s.extractedData = {row("Date", "1")};
    s.pageWordBoxes = {WordBox{QStringLiteral("w"), 0, 0, 0.1, 0.1}};
    s.debugTextBoxes = {RunBox{0, 0, 0.1, 0.1}};
    s.selectedZoneIds = {1};
    // A minimal page source with no pages, used only so that activePdf is non-null before the
    // reset.
    struct NoPages : PageSource
    {
        int pageCount() const override { return 0; }
        Viewport viewport(int, double) const override { return {}; }
        PageText pageText(int) const override { return {}; }
    };
    s.activePdf = std::make_shared<NoPages>();

    // resetForLoad must emit pageSurfaceCleared exactly once.
    QSignalSpy cleared(&s, &AppState::pageSurfaceCleared);
    s.resetForLoad();
    QCOMPARE(cleared.count(), 1);
    QVERIFY(s.history.isEmpty());
    QCOMPARE(s.historyIndex, -1);
    QVERIFY(!s.activePdf);
    // Zones go back to one empty page 1. History stays empty with index -1 until a restore seeds
    // it.
    QCOMPARE(s.zonesMap, (ZonesMap{{1, {}}}));
    QVERIFY(s.extractedData.isEmpty());
    QVERIFY(s.pageWordBoxes.isEmpty());
    QVERIFY(s.debugTextBoxes.isEmpty());
    QVERIFY(s.selectedZoneIds.isEmpty());
    QVERIFY(!s.canUndo());
    QVERIFY(!s.canRedo());
}

void TestAppState::restorePage_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("pageCount");
    QTest::addColumn<int>("expected");

    // The stored page is clamped to between 1 and the page count, and zonesMap gets an entry for
    // the page chosen.
    QTest::newRow("0 -> 1") << 0 << 5 << 1;
    QTest::newRow("negative -> 1") << -3 << 5 << 1;
    QTest::newRow("kept") << 4 << 5 << 4;
    QTest::newRow("last") << 5 << 5 << 5;
    QTest::newRow("above the count -> count") << 9 << 5 << 5;
    QTest::newRow("one page") << 2 << 1 << 1;
}

void TestAppState::restorePage()
{
    QFETCH(int, stored);
    QFETCH(int, pageCount);
    QFETCH(int, expected);

    AppState s;
    DocumentEntry e = entry(QStringLiteral("a"));
    e.state.pageNum = stored;
    s.documents = {e};
    open(s, QStringLiteral("a"), pageCount);
    QCOMPARE(s.pageNum, expected);
    QVERIFY(s.zonesMap.contains(expected));
}

void TestAppState::restoreWithoutHistoryGivesOneSnapshot()
{
    AppState s;
    DocumentEntry e = entry(QStringLiteral("a"));
    e.state.zonesMap = {{1, {zone(1, "Date", 0.1)}}, {2, {zone(2, "Text", 0.2)}}};
    s.documents = {e, entry(QStringLiteral("b"))};

    open(s, QStringLiteral("a"), 3);
    // An entry with no stored history gets a single snapshot of its own zones at index 0, so there
    // is nothing to undo.
    QCOMPARE(s.history.size(), 1);
    QCOMPARE(s.historyIndex, 0);
    QCOMPARE(s.history.at(0), e.state.zonesMap);
    QVERIFY(!s.canUndo());

    // Also when restoring straight over a document that had a history.
    for (int i = 0; i < 4; ++i) {
        s.pageZones().append(zone(10 + i, "Z", 0.5));
        s.saveState();
    }
    QCOMPARE(s.history.size(), 5);
    // Restoring without a reset first still replaces the five live snapshots with one.
    s.activeDocId = QStringLiteral("b");
    s.restoreFromEntry(*s.findDocument(QStringLiteral("b")), 2);
    QCOMPARE(s.history.size(), 1);
    QCOMPARE(s.historyIndex, 0);
    QCOMPARE(s.history.at(0), DocState::initial().zonesMap);
    QVERIFY(!s.canUndo());
    QVERIFY(!s.canRedo());
}

void TestAppState::restoreKeepsStoredHistory()
{
    AppState s;
    DocumentEntry e = entry(QStringLiteral("a"));
    const ZonesMap first{{1, {}}};
    const ZonesMap second{{1, {zone(1, "Date", 0.1)}}};
    e.state.zonesMap = second;
    e.state.history = ZoneHistoryList{first, second};
    e.state.historyIndex = 1;
    s.documents = {e};
    open(s, QStringLiteral("a"), 1);
    // A stored history and index are taken over as they are, so undo steps back to the first
    // snapshot.
    QCOMPARE(s.history, (ZoneHistoryList{first, second}));
    QCOMPARE(s.historyIndex, 1);
    s.undo();
    QCOMPARE(s.zonesMap, first);
}

void TestAppState::newEntryAfterAFullDocument()
{
    AppState s;
    s.documents = {entry(QStringLiteral("a")), entry(QStringLiteral("b"))};
    open(s, QStringLiteral("a"), 4);
    s.pageNum = 3;
    s.pageZones().append(zone(1, "Date", 0.1));
    s.saveState();
    s.extractedData = {row("Date", "01/02")};
    s.setHighlights(someHighlights());
    s.cachedBalanceData = tab(QStringLiteral("bal"));
    s.cachedCategoryData = tab(QStringLiteral("cat"));
    s.updateDataPreview();
    s.saveCurrentDocState();

    // Saving a left b untouched, and b still holds its initial page.
    QCOMPARE(s.findDocument(QStringLiteral("b"))->state.pageNum, 1);
    open(s, QStringLiteral("b"), 4);
    QCOMPARE(s.pageNum, 1);
    QVERIFY(s.extractedData.isEmpty());
    QVERIFY(s.highlights().isEmpty());
    QVERIFY(!s.cachedBalanceData.has_value());
    QVERIFY(!s.cachedCategoryData.has_value());
    QCOMPARE(s.zonesMap, (ZonesMap{{1, {}}}));
    QCOMPARE(s.history.size(), 1);
    // Nothing from a reaches b: no rows, highlights or cached tabs, and one history snapshot. The
    // results area shows no results, and editing and CSV are off.
    QCOMPARE(s.resultsLook(), ResultsLook::None);
    QVERIFY(!s.editAndCsvEnabled());
}

void TestAppState::pageZonesIsTheStoredList()
{
    AppState s;
    s.zonesMap = {{1, {}}};
    s.pageNum = 2;
    QVERIFY(!s.zonesMap.contains(2));
    // The const pageZones gives an empty list for a page with no entry and adds none. The
    // non-const form adds the entry and returns the stored list itself, so edits made through it
    // land in zonesMap.
    QVERIFY(static_cast<const AppState &>(s).pageZones().isEmpty());
    s.pageZones().append(zone(1, "Date", 0.1));
    QCOMPARE(s.zonesMap.value(2).size(), 1);
    s.pageZones()[0].name = QStringLiteral("Renamed");
    QCOMPARE(s.zonesMap.value(2).at(0).name, QStringLiteral("Renamed"));
    QCOMPARE(static_cast<const AppState &>(s).pageZones().at(0).name, QStringLiteral("Renamed"));
    // Changing pageNum changes which list pageZones refers to.
    s.pageNum = 1;
    QVERIFY(s.pageZones().isEmpty());
    s.zonesMap[1].append(zone(2, "Text", 0.2));
    QCOMPARE(s.pageZones().size(), 1);
}

void TestAppState::historyKeepsAtMost25()
{
    AppState s;
    s.documents = {entry(QStringLiteral("a"))};
    open(s, QStringLiteral("a"), 1);
    // One opening snapshot plus 30 saves makes 31, and only the newest kHistoryLimit of them are
    // kept.
    for (int i = 0; i < 30; ++i) {
        s.pageZones().append(zone(i + 1, QStringLiteral("Z%1").arg(i), 0.01 * i));
        s.saveState();
    }
    QCOMPARE(s.history.size(), AppState::kHistoryLimit);
    QCOMPARE(s.historyIndex, AppState::kHistoryLimit - 1);

    // The bound below stops the test if canUndo never turns false.
    int undos = 0;
    while (s.canUndo()) {
        s.undo();
        ++undos;
        QVERIFY(undos <= 100);
    }
    // From the last index, kHistoryLimit - 1 undos reach index 0, which is 24 for a limit of 25.
    QCOMPARE(undos, 24);
    // The oldest snapshot kept holds the zones after edit 6.
    QCOMPARE(s.pageZones().size(), 6);
    // Undo at index 0 changes nothing.
    s.undo();
    QCOMPARE(s.historyIndex, 0);
    QCOMPARE(s.pageZones().size(), 6);
}

void TestAppState::saveStateDropsRedo()
{
    AppState s;
    s.documents = {entry(QStringLiteral("a"))};
    open(s, QStringLiteral("a"), 1);
    for (int i = 0; i < 3; ++i) {
        s.pageZones().append(zone(i + 1, "Z", 0.1));
        s.saveState();
    }
    // Three saves after the opening snapshot give four.
    QCOMPARE(s.history.size(), 4);
    s.undo();
    s.undo();
    QCOMPARE(s.historyIndex, 1);
    QVERIFY(s.canRedo());
    s.pageZones().append(zone(99, "Fresh", 0.9));
    // Saving after two undos drops the two redo snapshots and appends the new one, so 2 kept plus
    // 1 gives 3, at index 2.
    s.saveState();
    QCOMPARE(s.history.size(), 3);
    QCOMPARE(s.historyIndex, 2);
    QVERIFY(!s.canRedo());
    QCOMPARE(s.history.last().value(1).last().name, QStringLiteral("Fresh"));
    // Redo at the newest snapshot does nothing.
    s.redo();
    QCOMPARE(s.historyIndex, 2);
}

void TestAppState::undoClearsResultsRedoDoesNotBringThemBack()
{
    AppState s;
    s.documents = {entry(QStringLiteral("a"))};
    open(s, QStringLiteral("a"), 1);
    s.pageZones().append(zone(1, "Date", 0.1));
    s.saveState();
    s.extractedData = {row("Date", "01/02")};
    s.setHighlights(someHighlights());
    s.updateDataPreview();
    QCOMPARE(s.resultsLook(), ResultsLook::Current);

    s.selectedZoneIds = {1};
    // Undo clears rows, highlights and selection, and the results area then shows nothing.
    s.undo();
    QVERIFY(s.extractedData.isEmpty());
    QVERIFY(s.highlights().isEmpty());
    QVERIFY(s.pageZones().isEmpty());
    QVERIFY(s.selectedZoneIds.isEmpty());
    QCOMPARE(s.resultsLook(), ResultsLook::None);

    // Redo brings back the zones only. The results stay cleared.
    s.redo();
    QCOMPARE(s.pageZones().size(), 1);
    QVERIFY(s.extractedData.isEmpty());
    QVERIFY(s.highlights().isEmpty());
}

void TestAppState::undoOnANewPageLeavesAnEmptyList()
{
    AppState s;
    s.documents = {entry(QStringLiteral("a"))};
    open(s, QStringLiteral("a"), 3);
    QCOMPARE(s.history.size(), 1);
    s.pageNum = 2; // first visit, after the only snapshot
    s.pageZones().append(zone(1, "Date", 0.1));
    s.saveState();
    // The snapshot that undo returns to never had page 2, yet page 2 stays as an empty list and
    // page 1 is kept.
    s.undo();
    QVERIFY(s.zonesMap.contains(2));
    QVERIFY(s.zonesMap.value(2).isEmpty());
    QVERIFY(s.zonesMap.contains(1));
}

void TestAppState::undoRedoAtTheEnds()
{
    AppState s;
    // On a fresh state with no history, undo and redo do nothing and the index stays -1.
    s.undo();
    s.redo();
    QCOMPARE(s.historyIndex, -1);
    QVERIFY(!s.canUndo());
    QVERIFY(!s.canRedo());
    // The first saveState on an empty history makes one snapshot at index 0.
    s.saveState();
    QCOMPARE(s.history.size(), 1);
    QCOMPARE(s.historyIndex, 0);
    s.extractedData = {row("A", "1")};
    s.undo(); // nothing to undo: results stay
    QCOMPARE(s.extractedData.size(), 1);
}

void TestAppState::invalidateAndUpdatePreview()
{
    AppState s;
    // The look is None with no rows, Current after updateDataPreview with rows, and Stale after
    // invalidateDataUI while rows remain. Editing and CSV are enabled only when the look is
    // Current.
    QCOMPARE(s.resultsLook(), ResultsLook::None);
    s.extractedData = {row("Date", "01/02")};
    s.updateDataPreview();
    QCOMPARE(s.resultsLook(), ResultsLook::Current);
    QVERIFY(s.editAndCsvEnabled());

    QSignalSpy preview(&s, &AppState::previewChanged);
    s.invalidateDataUI();
    QVERIFY(preview.count() >= 1);
    QCOMPARE(s.extractedData.size(), 1);
    QCOMPARE(s.resultsLook(), ResultsLook::Stale);
    QVERIFY(!s.editAndCsvEnabled());

    s.updateDataPreview();
    QCOMPARE(s.resultsLook(), ResultsLook::Current);
    QVERIFY(s.editAndCsvEnabled());

    s.invalidateDataUI();
    s.extractedData.clear();
    // Updating with no rows gives None, not Current.
    s.updateDataPreview();
    QCOMPARE(s.resultsLook(), ResultsLook::None);
    QVERIFY(!s.editAndCsvEnabled());

    // Without rows a zone edit leaves the empty state as it is.
    s.invalidateDataUI();
    QCOMPARE(s.resultsLook(), ResultsLook::None);
}

void TestAppState::refreshAfterClear()
{
    AppState s;
    s.documents = {entry(QStringLiteral("a"))};
    open(s, QStringLiteral("a"), 2);
    s.pageZones().append(zone(1, "Date", 0.1));
    s.saveState();
    s.extractedData = {row("Date", "01/02")};
    s.setHighlights(someHighlights());
    s.selectedZoneIds = {1};
    s.updateDataPreview();

    s.pageZones().clear(); // what the clear action did
    const int before = int(s.history.size());
    // refreshAfterClear clears the selection, rows and highlights. It then pushes one snapshot of
    // the cleared zones and writes the whole state into the active entry.
    s.refreshAfterClear();
    QVERIFY(s.selectedZoneIds.isEmpty());
    QVERIFY(s.extractedData.isEmpty());
    QVERIFY(s.highlights().isEmpty());
    QCOMPARE(int(s.history.size()), before + 1);
    QCOMPARE(s.history.last(), s.zonesMap);
    QCOMPARE(s.resultsLook(), ResultsLook::None);

    const DocState &stored = s.findDocument(QStringLiteral("a"))->state;
    QCOMPARE(stored.zonesMap, s.zonesMap);
    QVERIFY(stored.extractedData.isEmpty());
    // The stored highlights are an empty map, not a null pointer.
    QVERIFY(stored.extractedHighlights && stored.extractedHighlights->isEmpty());
    QCOMPARE(stored.history, std::optional<ZoneHistoryList>(s.history));
    QCOMPARE(stored.historyIndex, std::optional<int>(s.historyIndex));
}

void TestAppState::documentNameFromFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("name");

    // Only a final .pdf, in any letter case, is removed, along with any directory part. Other
    // extensions, inner dots and blanks stay.
    QTest::newRow("upper case extension") << "statement.2024.PDF" << "statement.2024";
    QTest::newRow("lower case") << "a.pdf" << "a";
    QTest::newRow("mixed case, with a path") << "/home/me/x.Pdf" << "x";
    QTest::newRow("no extension") << "noext" << "noext";
    QTest::newRow("other extension") << "x.pdf.txt" << "x.pdf.txt";
    QTest::newRow("only the final one") << "a.pdf.pdf" << "a.pdf";
    QTest::newRow("blanks kept") << "My statement .pdf" << "My statement ";
}

void TestAppState::documentNameFromFile()
{
    QFETCH(QString, file);
    QFETCH(QString, name);
    QCOMPARE(tf::documentNameFromFile(file), name);
}

void TestAppState::newDocumentId()
{
    // before and after bracket each call, so the time prefix must fall between them.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    QList<DocumentEntry> existing;
    QSet<QString> ids;
    // One or more digits followed by exactly nine lowercase letters or digits.
    static const QRegularExpression shape(QStringLiteral("^([0-9]+)([0-9a-z]{9})$"));
    for (int i = 0; i < 300; ++i) {
        const QString id = tf::newDocumentId(existing);
        const qint64 after = QDateTime::currentMSecsSinceEpoch();
        const auto m = shape.match(id);
        QVERIFY2(m.hasMatch(), qPrintable(id));
        // The digits before the last nine characters are the creation time.
        const qint64 stamp = id.left(id.size() - 9).toLongLong();
        QVERIFY2(stamp >= before && stamp <= after, qPrintable(id));
        QVERIFY2(!ids.contains(id), qPrintable(id));
        ids.insert(id);
        // Each id joins the list passed to the next call, so all 300 ids, made in quick
        // succession, must differ.
        existing.append(entry(id));
    }
}

QTEST_GUILESS_MAIN(TestAppState)
#include "tst_app_state.moc"
