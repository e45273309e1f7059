// Zone operations of the zone list and the keyboard: remove, strict, rename,
// select, delete with confirmation, copy and paste.

#include "ZoneEditorTestSupport.h"

#include <QSet>
#include <QSignalSpy>
#include <QTest>

using namespace zonetest;

// Drives ZoneEditor's list and keyboard operations against the AppState held by the shared
// Fixture, then checks the zones, selection, extracted rows, results look, undo history and saved
// snapshot that result. Each test builds a fresh Fixture, adds zones to page 1 through the support
// helpers, calls one editor operation and compares the state afterwards. Each data-driven test
// pairs a _data function, which fills QTest columns, with the test that fetches them. History size
// measures whether an operation recorded an undo step: the assertions treat a one-entry history as
// untouched, so 2 means exactly one step was added.
class TestZoneOperations : public QObject
{
    Q_OBJECT

private slots:
    void removeZone_data();
    void removeZone();
    void toggleStrictTwice();
    void updateZoneName_data();
    void updateZoneName();
    void undoOfARenameThatKeptTheRows();
    void selectOnlyAndSelectAll_data();
    void selectOnlyAndSelectAll();
    void deleteSelected_data();
    void deleteSelected();
    void deleteAnswerAfterEditorGone();
    void copyKeepsPageOrder();
    void pasteReplacesExactNames_data();
    void pasteReplacesExactNames();
    void pasteWithoutDocumentDoesNothing();
};

void TestZoneOperations::removeZone_data()
{
    // removeZone maps "other page" to id 777, which lives only on page 2, and "unknown" to 555,
    // which exists nowhere; any other value is looked up by name on page 1.
    QTest::addColumn<QString>("target"); // a name on this page, or "other page"
    QTest::addColumn<bool>("removed");

    // Only this row removes anything; the other two must leave page 1's zones, rows and history
    // exactly as they were.
    QTest::newRow("zone on the page") << "A" << true;
    QTest::newRow("zone of another page") << "other page" << false;
    QTest::newRow("unknown id") << "unknown" << false;
}

void TestZoneOperations::removeZone()
{
    QFETCH(QString, target);
    QFETCH(bool, removed);

    Fixture f;
    f.add("A", kA);
    f.add("B", kB);
    f.state.zonesMap[2] = {Zone::drawn(777, QStringLiteral("P2"), 0, 0, 0.1, 0.1, 0)};
    f.select({"A", "B"});
    const double id = target == "other page" ? 777 : target == "unknown" ? 555 : f.idOf(target);
    // Snapshot of the rows, compared in the no-op branch to prove nothing was rewritten.
    const RowList rows = f.state.extractedData;

    f.editor.removeZone(id);

    QCOMPARE(f.state.zonesMap.value(2).size(), 1);
    // Failed removals change nothing: same names, same rows, and the baseline single history
    // entry.
    if (!removed) {
        QCOMPARE(f.names(), (QStringList{"A", "B"}));
        QCOMPARE(f.state.extractedData, rows);
        QCOMPARE(f.state.history.size(), 1);
        return;
    }
    // A successful removal drops A from the page and from the selection, leaving B selected. It
    // clears rows and highlights, so the results look becomes None, adds one history step, and the
    // saved snapshot agrees.
    QCOMPARE(f.names(), QStringList{"B"});
    QCOMPARE(f.selectedNames(), QStringList{"B"});
    QVERIFY(f.state.extractedData.isEmpty());
    QVERIFY(f.state.highlights().isEmpty());
    QCOMPARE(f.state.resultsLook(), ResultsLook::None);
    QCOMPARE(f.state.history.size(), 2);
    QCOMPARE(f.saved().zonesMap.value(1).size(), 1);
    QVERIFY(f.saved().extractedData.isEmpty());
}

// isStrict is an optional. The first toggle makes it true and the second makes it false rather
// than unset. Each toggle marks results Stale without dropping the rows, and an id that is not on
// the page changes nothing.
void TestZoneOperations::toggleStrictTwice()
{
    Fixture f;
    const double a = f.add("A", kA);

    f.editor.toggleZoneStrict(a);
    QCOMPARE(f.find("A")->isStrict, std::optional<bool>(true));
    QCOMPARE(f.state.resultsLook(), ResultsLook::Stale);
    QCOMPARE(f.saved().zonesMap.value(1).first().isStrict, std::optional<bool>(true));

    // Brings results back to Current first, so the second toggle is seen to turn them Stale again
    // rather than leaving an earlier Stale in place.
    f.state.updateDataPreview();
    f.editor.toggleZoneStrict(a);
    const Zone *z = f.find("A");
    QCOMPARE(z->isStrict, std::optional<bool>(false));
    // false stays a set value, so the serialized zone still writes the key.
    QVERIFY(z->toJson().contains("isStrict"));
    QCOMPARE(f.state.resultsLook(), ResultsLook::Stale);
    QCOMPARE(f.state.history.size(), 1); // toggles are not history steps
    QVERIFY(!f.state.extractedData.isEmpty());

    f.editor.toggleZoneStrict(999); // not on the page
    QCOMPARE(f.find("A")->isStrict, std::optional<bool>(false));
}

void TestZoneOperations::updateZoneName_data()
{
    QTest::addColumn<QString>("oldName");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<RowList>("rows");
    // rowsText's rendering of the expected rows: rows are separated by " / " and key=text pairs
    // within a row by "|".
    QTest::addColumn<QString>("expectedRows");
    // True when the rename cannot move the row texts: the rows stay exactly as given and results
    // become Stale instead of Current.
    QTest::addColumn<bool>("staleInstead");

    const QString c1 = QStringLiteral("Col 1");
    const QString date = QStringLiteral("Date");
    const QString amount = QStringLiteral("Amount");
    // The first row's "Col 1" text moves under "Date"; the second row has no "Col 1" key and
    // passes through unchanged.
    QTest::newRow("rows follow the new name")
        << c1 << "Date" << RowList{row({{c1, "01/02"}, {amount, "3.50"}}), row({{amount, "4"}})}
        << "Amount=3.50|Date=01/02 / Amount=4" << false;
    // Moving would overwrite text another zone gave the row: nothing is
    // rewritten, the rows only become stale.
    QTest::newRow("onto a key a row already has text under: rows kept, stale")
        << c1 << "Date" << RowList{row({{c1, "a"}, {date, "b"}}), row({{date, "c"}})}
        << "Col 1=a|Date=b / Date=c" << true;
    // "Other" is the name of the second zone the test adds, so following the rename would merge
    // two zones' columns.
    QTest::newRow("onto the name of the page's other zone: rows kept, stale")
        << c1 << "Other" << RowList{row({{c1, "a"}}), row({{QStringLiteral("Other"), "c"}})}
        << "Col 1=a / Other=c" << true;
    // An existing key with empty text counts as free: "a" moves onto "Date" and the empty entry is
    // gone from the row.
    QTest::newRow("onto a key whose text is empty: moved")
        << c1 << "Date" << RowList{row({{c1, "a"}, {date, ""}})} << "Date=a" << false;
    QTest::newRow("only blanks changed: rows kept")
        << c1 << " Col 1 " << RowList{row({{c1, "a"}})} << "Col 1=a" << false;
    // The old name "Date " matches the row key "Date", which shows that row keys are compared in
    // trimmed form on the old side too.
    QTest::newRow("old name with a trailing blank")
        << "Date " << "Day" << RowList{row({{date, "x"}})} << "Day=x" << false;
    // A name of blanks only trims to the empty string, and the text lands under the empty key.
    QTest::newRow("all blanks: the empty key")
        << c1 << "  " << RowList{row({{c1, "a"}})} << "=a" << false;
    QTest::newRow("no rows") << c1 << "Date" << RowList{} << "" << false;
}

void TestZoneOperations::updateZoneName()
{
    QFETCH(QString, oldName);
    QFETCH(QString, newName);
    QFETCH(RowList, rows);
    QFETCH(QString, expectedRows);
    QFETCH(bool, staleInstead);

    Fixture f;
    const double id = f.add(oldName, kA);
    f.add("Other", kB);
    f.state.extractedData = rows;
    f.state.invalidateDataUI();
    // The spy is attached after setup, so it sees only signals raised by the rename.
    QSignalSpy list(&f.state, &AppState::zoneListChanged);

    f.editor.updateZoneName(id, newName);

    QCOMPARE(f.state.pageZones().first().name, newName); // exactly as typed
    QCOMPARE(rowsText(f.state.extractedData), expectedRows);
    QCOMPARE(f.state.history.size(), 2);
    // History entries are keyed by page; the new entry already holds page 1's zone under the new
    // name.
    QCOMPARE(f.state.history.last().value(1).first().name, newName);
    // Empty rows give None, a clash keeps the old rows but marks them Stale, and a rename the rows
    // could follow leaves them Current.
    const ResultsLook expectedLook = rows.isEmpty() ? ResultsLook::None
                                     : staleInstead ? ResultsLook::Stale
                                                    : ResultsLook::Current;
    QCOMPARE(f.state.resultsLook(), expectedLook);
    QCOMPARE(f.saved().zonesMap.value(1).first().name, newName);
    QCOMPARE(rowsText(f.saved().extractedData), expectedRows);
    QVERIFY(list.isEmpty()); // the field already shows the text

    // Renaming an id that is not on the page records no step.
    f.editor.updateZoneName(4242, QStringLiteral("Nobody"));
    QCOMPARE(f.state.history.size(), 2);
}

void TestZoneOperations::undoOfARenameThatKeptTheRows()
{
    Fixture f;
    const double id = f.add("Date", kA);
    f.add("Amount", kB);
    // Records a step that holds both zones under their original names, for the undo below to
    // return to.
    f.state.saveState();
    const RowList rows{row({{"Date", "01/02"}, {"Amount", "3.50"}})};
    f.state.extractedData = rows;
    f.state.updateDataPreview();

    // "Amount" is already the other zone's key, so following the rename would overwrite its text.
    // The rows stay as they were and are marked Stale.
    f.editor.updateZoneName(id, QStringLiteral("Amount"));
    QCOMPARE(f.state.extractedData, rows);
    QCOMPARE(f.state.resultsLook(), ResultsLook::Stale);

    // Undo gives the zone its name back; the rows, intact, are current again.
    f.state.undo();
    QCOMPARE(f.state.pageZones().first().name, QStringLiteral("Date"));
    QCOMPARE(f.state.extractedData, rows);
    QCOMPARE(f.state.resultsLook(), ResultsLook::Current);

    // Redo brings the clash back, so the rows are stale again.
    f.state.redo();
    QCOMPARE(f.state.pageZones().first().name, QStringLiteral("Amount"));
    QCOMPARE(f.state.extractedData, rows);
    QCOMPARE(f.state.resultsLook(), ResultsLook::Stale);

    // Any later edit ends that: a further undo discards the rows as usual.
    f.state.undo();
    // saveState after the undo records a new step, as any edit would, so the redo path no longer
    // applies to the next undo.
    f.state.saveState();
    f.state.undo();
    QVERIFY(f.state.extractedData.isEmpty());
}

void TestZoneOperations::selectOnlyAndSelectAll_data()
{
    QTest::addColumn<Tool>("tool");
    QTest::addColumn<QStringList>("afterSelectAll");

    // Select-all gives list order A, B, C, not the C, A order of the earlier selection.
    QTest::newRow("select tool") << Tool::Select << QStringList{"A", "B", "C"};
    // Under the draw tool select-all is ignored, so only B, chosen by selectOnly, stays selected.
    QTest::newRow("draw tool: select all does nothing") << Tool::Draw << QStringList{"B"};
}

void TestZoneOperations::selectOnlyAndSelectAll()
{
    QFETCH(Tool, tool);
    QFETCH(QStringList, afterSelectAll);

    Fixture f;
    f.add("A", kA);
    f.add("B", kB);
    f.add("C", QRectF(0.8, 0.1, 0.1, 0.1));
    f.editor.setTool(tool);
    // The reversed preselection C, A shows that selectOnly replaces the whole selection rather
    // than adding to it.
    f.select({"C", "A"});

    f.editor.selectOnly(f.idOf("B"));
    QCOMPARE(f.selectedNames(), QStringList{"B"});
    f.editor.selectOnly(12345); // not on the page
    QCOMPARE(f.selectedNames(), QStringList{"B"});

    QSignalSpy list(&f.state, &AppState::zoneListChanged);
    f.editor.selectAllZones();
    QCOMPARE(f.selectedNames(), afterSelectAll);
    // zoneListChanged fires only when select-all acts. No selection change in this test adds a
    // history step.
    QCOMPARE(list.isEmpty(), tool != Tool::Select);
    QCOMPARE(f.state.history.size(), 1);
}

void TestZoneOperations::deleteSelected_data()
{
    QTest::addColumn<bool>("withConfirm");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("deselectBBeforeAnswer");
    QTest::addColumn<QStringList>("remaining");

    QTest::newRow("ok") << true << true << false << QStringList{"C"};
    QTest::newRow("cancel") << true << false << false << QStringList{"A", "B", "C"};
    // B is deselected while the question is open. The deletion uses the selection at answer time,
    // so only A goes and B survives.
    QTest::newRow("selection narrowed while asking")
        << true << true << true << QStringList{"B", "C"};
    // Without a confirm function the editor has nobody to ask, and the deletion does not happen.
    QTest::newRow("nobody to ask") << false << true << false << QStringList{"A", "B", "C"};
}

void TestZoneOperations::deleteSelected()
{
    QFETCH(bool, withConfirm);
    QFETCH(bool, answer);
    QFETCH(bool, deselectBBeforeAnswer);
    QFETCH(QStringList, remaining);

    Fixture f;
    f.add("A", kA);
    f.add("B", kB);
    f.add("C", QRectF(0.8, 0.1, 0.1, 0.1));
    QStringList questions;
    std::function<void(bool)> pending;
    if (withConfirm) {
        // The callback only records the question and keeps the reply, so the test decides when,
        // and with what selection, the answer arrives.
        f.editor.setConfirmFunction([&](const QString &q, std::function<void(bool)> reply) {
            questions.append(q);
            pending = std::move(reply);
        });
    }

    f.editor.deleteSelectedZones(); // nothing selected: nothing asked
    QVERIFY(questions.isEmpty());

    f.select({"B", "A"});
    f.editor.deleteSelectedZones();
    QCOMPARE(questions, withConfirm ? QStringList{"Delete selected?"} : QStringList{});
    QCOMPARE(f.names().size(), 3); // nothing happens before the answer
    if (deselectBBeforeAnswer)
        f.select({"A"});
    // pending stays empty when no confirm function was set.
    if (pending)
        pending(answer);

    QCOMPARE(f.names(), remaining);
    // Deletion happens only if a zone went. It then adds one history step and clears rows,
    // highlights and selection; otherwise all four keep their earlier values.
    const bool deleted = remaining.size() < 3;
    QCOMPARE(f.state.history.size(), deleted ? 2 : 1);
    QCOMPARE(f.state.extractedData.isEmpty(), deleted);
    QCOMPARE(f.state.highlights().isEmpty(), deleted);
    QCOMPARE(f.state.selectedZoneIds.isEmpty(), deleted);
    if (deleted) {
        QCOMPARE(f.state.resultsLook(), ResultsLook::None);
        QCOMPARE(f.saved().zonesMap.value(1).size(), remaining.size());
    }
}

// The reply outlives the ZoneEditor that asked. Answering yes after the editor is destroyed must
// leave zone A on the page.
void TestZoneOperations::deleteAnswerAfterEditorGone()
{
    // Built without the Fixture so that the editor can live in the inner scope below while the
    // state outlives it.
    AppState state;
    state.activePdf = std::make_shared<BlankDocument>();
    state.pageZones().append(Zone::drawn(1, QStringLiteral("A"), 0.1, 0.1, 0.2, 0.2, 0));
    state.selectedZoneIds = {1};
    std::function<void(bool)> pending;
    {
        ZoneEditor editor(state);
        editor.setConfirmFunction(
            [&](const QString &, std::function<void(bool)> reply) { pending = std::move(reply); });
        editor.deleteSelectedZones();
    }
    QVERIFY(pending);
    // Invoked after the editor's destructor has run.
    pending(true);
    QCOMPARE(state.pageZones().size(), 1);
}

void TestZoneOperations::copyKeepsPageOrder()
{
    Fixture f;
    f.add("A", kA);
    f.add("B", kB);
    f.add("C", QRectF(0.8, 0.1, 0.1, 0.1));

    f.editor.copySelectedZones(); // nothing selected: clipboard stays empty
    QVERIFY(f.editor.zoneClipboard().isEmpty());

    // Selected as C then A, but the clipboard follows page order, as the two checks below show.
    f.select({"C", "A"});
    f.editor.copySelectedZones();
    QCOMPARE(f.editor.zoneClipboard().size(), 2);
    QCOMPARE(f.editor.zoneClipboard().at(0).name, QStringLiteral("A"));
    QCOMPARE(f.editor.zoneClipboard().at(1).name, QStringLiteral("C"));

    // Deep copies: later edits of the page do not reach the clipboard.
    f.state.pageZones()[0].xPct = 0.9;
    QCOMPARE(f.editor.zoneClipboard().at(0).xPct, kA.x());
    // Copying records no history step.
    QCOMPARE(f.state.history.size(), 1);
}

void TestZoneOperations::pasteReplacesExactNames_data()
{
    QTest::addColumn<QStringList>("target");
    QTest::addColumn<QStringList>("expected"); // names on the target page after pasting

    // The clipboard holds "Col 2" and "Amount".
    QTest::newRow("same name replaced") << QStringList{"Col 1", "Col 2"}
                                        << QStringList{"Col 1", "Col 2", "Amount"};
    // Name matching is exact: a different case or a trailing blank counts as another name, so the
    // target zone stays and the pasted "Col 2" is added after it.
    QTest::newRow("other case kept") << QStringList{"col 2"}
                                     << QStringList{"col 2", "Col 2", "Amount"};
    QTest::newRow("trailing blank kept") << QStringList{"Col 2 "}
                                         << QStringList{"Col 2 ", "Col 2", "Amount"};
    // On an empty page the pasted zones simply become the page.
    QTest::newRow("empty page") << QStringList{} << QStringList{"Col 2", "Amount"};
}

void TestZoneOperations::pasteReplacesExactNames()
{
    QFETCH(QStringList, target);
    QFETCH(QStringList, expected);

    Fixture f;
    f.add("Col 2", kA);
    f.add("Amount", kB);
    // Making Amount strict lets the loop check that pasting carries isStrict over.
    f.state.pageZones()[1].setStrict(true);
    // The clipboard follows page order, not selection order, so sources[i] pairs with pasted[i]
    // below.
    f.select({"Amount", "Col 2"});
    f.editor.copySelectedZones();
    const ZoneList sources = f.state.pageZones();

    for (int page : {2, 3}) { // the clipboard stays filled for further pages
        f.state.pageNum = page;
        // Creates page entries 2 and 3 before target zones are added to them.
        f.state.ensurePageEntry();
        for (const QString &n : target)
            f.add(n, QRectF(0.05, 0.05, 0.05, 0.05));
        const qsizetype historyBefore = f.state.history.size();
        // A planted row, so the paste can be seen to clear extracted data.
        f.state.extractedData = {row({{QStringLiteral("Col 2"), QStringLiteral("x")}})};

        f.editor.pasteZones();

        QCOMPARE(f.names(), expected);
        const ZoneList zones = f.state.pageZones();
        // The pasted zones are the last two on the page, after any target zones kept.
        const ZoneList pasted = zones.mid(zones.size() - 2);
        // The pasted zones become the whole selection, in page order.
        QCOMPARE(f.state.selectedZoneIds, (QList<double>{pasted[0].id, pasted[1].id}));
        for (int i = 0; i < 2; ++i) {
            COMPARE_RECT(rectOf(pasted[i]), rectOf(sources[i]));
            QCOMPARE(pasted[i].isStrict, sources[i].isStrict);
            QVERIFY(pasted[i].id != sources[i].id);
        }
        QVERIFY(pasted[0].id != pasted[1].id);
        QVERIFY(f.state.extractedData.isEmpty());
        QCOMPARE(f.state.resultsLook(), ResultsLook::None);
        QCOMPARE(f.state.history.size(), historyBefore + 1);
        // The saved snapshot for that page matches the live zones.
        QCOMPARE(f.saved().zonesMap.value(page), zones);
    }
    QCOMPARE(f.state.zonesMap.value(1), sources); // the source page is untouched
}

void TestZoneOperations::pasteWithoutDocumentDoesNothing()
{
    Fixture f;
    f.add("A", kA);
    f.select({"A"});
    f.editor.copySelectedZones();
    f.state.resetForLoad(); // between documents: no open PDF
    // saveState after the reset; the history is then expected to stay at this one entry through
    // the paste.
    f.state.saveState();

    f.editor.pasteZones();
    QVERIFY(f.state.pageZones().isEmpty());
    QCOMPARE(f.state.history.size(), 1);
    // The failed paste leaves the clipboard filled.
    QCOMPARE(f.editor.zoneClipboard().size(), 1);
}

QTEST_GUILESS_MAIN(TestZoneOperations)
#include "tst_zone_operations.moc"
