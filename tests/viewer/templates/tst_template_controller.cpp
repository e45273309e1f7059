// Saving, loading and applying zone templates, and copying the current page's
// zones to other pages, through the TemplateController.

#include "TemplateTestSupport.h"

#include "core/DocumentModel.h"
#include "core/JsonText.h"
#include "ui/Localizer.h"

#include <QSet>
#include <QSignalSpy>
#include <QTest>

using namespace templatetest;

namespace {

// A template of one zone carrying its own id and colour index; loading it leaves a pending
// template whose only zone is named "T", which later tests use to tell whether this template is
// still the one waiting.
const QByteArray kOneZoneTemplate =
    R"([{"id": 5, "name": "T", "xPct": 0.1, "yPct": 0.2, "wPct": 0.3, "hPct": 0.4, "colorIdx": 1}])";

// Collects the ids of a page's zones into a set, so tests can compare pages without caring about
// order and check that copied zones received ids of their own; equal ids collapse, so the set's
// size counts distinct ids only.
QSet<double> idsOf(const ZoneList &zones)
{
    QSet<double> ids;
    for (const Zone &z : zones)
        ids.insert(z.id);
    return ids;
}

// Lists an object's keys in the order its iterator walks them; the key-order check on a saved
// template depends on that order being the order the keys were written in.
QStringList keysOf(const Json &object)
{
    QStringList keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.append(QString::fromStdString(it.key()));
    return keys;
}

} // namespace

// Each private slot is one QTest case; a slot ending in _data supplies the rows that the slot of
// the same name then runs once per row.
class TestTemplateController : public QObject
{
    Q_OBJECT

private slots:
    // Saving
    void savedTemplateText();
    void proposedName_data();
    void proposedName();
    void savedFileName_data();
    void savedFileName();
    void saveWithoutZones();
    void saveCancelledKeepsDialogOpen();
    void saveWriteFailureKeepsDialogOpen();
    void cancelClosesSaveDialog();

    // Loading
    void loadFailures_data();
    void loadFailures();
    void loadSameFileTwiceOpensTwice();
    void loadWithoutDocument();
    void chooseTemplateFile();
    void unusableElementsAreLeftOut();
    void clashingNamesAreMadeDistinct();
    void skippedEntriesMessage_data();
    void skippedEntriesMessage();

    // The dialog
    void openWithoutDocumentOrZones();
    void internalOpeningForgetsLoadedTemplate();
    void dialogNumbers_data();
    void dialogNumbers();

    // Applying
    void emptyTemplateToAllPagesEmptiesEveryPage();
    void colourIndexAndExtraKeysSurviveApplyAndSave();
    void currentReplacesThePageList();
    void nextOnLastPageOnlySnapshots();
    void nextCopiesToTheFollowingPage();
    void allPagesInInternalModeRenewsTheCurrentPage();
    void range_data();
    void range();
    void rangeTextsGivenToApply();
    void applicationKeepsRowsAndDropsHighlights();
};

// --- Saving ---------------------------------------------------------------------

void TestTemplateController::savedTemplateText()
{
    // The default Fixture has five pages and starts on page 1, as the All and range tests show.
    Fixture f;
    f.draw(1, QStringLiteral("Date"), 1700000000000);
    // The two extra arguments set the zone's horizontal position and colour index, which the
    // expected text shows as xPct 0.5 and colorIdx 2; the other coordinates stay at the drawing
    // defaults.
    Zone &amount = f.draw(1, QStringLiteral("Amount"), 1700000000001, 0.5, 2);
    amount.setStrict(true);
    amount.setStrict(false); // toggled back: the key stays, as false
    // A zone on another page, which must not appear in the saved text: only the current page's
    // zones are written.
    f.draw(2, QStringLiteral("Other page"), 1700000000002);
    // The host answers the next save-file request with this path, so confirming writes there.
    f.host.queueSavePath(QStringLiteral("/out/zones.json"));

    // saveTemplate only opens the name dialog; the host is asked for a path only when the name is
    // confirmed.
    f.controller.saveTemplate();
    QVERIFY(f.controller.saveDialogOpen());
    f.controller.confirmSaveTemplate(QStringLiteral("zones"));

    // Two-space indentation, keys in a fixed order, and the large ids written as plain integers;
    // isStrict appears only on the zone whose strict flag was set at some point, even though it
    // ended up false.
    const QByteArray expected = R"([
  {
    "id": 1700000000000,
    "name": "Date",
    "xPct": 0.1,
    "yPct": 0.2,
    "wPct": 0.15,
    "hPct": 0.5,
    "colorIdx": 0
  },
  {
    "id": 1700000000001,
    "name": "Amount",
    "xPct": 0.5,
    "yPct": 0.2,
    "wPct": 0.15,
    "hPct": 0.5,
    "colorIdx": 2,
    "isStrict": false
  }
])";
    QCOMPARE(f.host.writes().size(), 1);
    // The single write must be flagged as text.
    QVERIFY(f.host.writes().constFirst().asText);
    QCOMPARE(f.host.file(QStringLiteral("/out/zones.json")).value_or(QByteArray()), expected);
    // The save request offers one filter, named "JSON Template", limited to the json extension.
    QCOMPARE(f.host.saveRequests().constFirst().filters,
             QList<FileFilter>({FileFilter{QStringLiteral("JSON Template"), {QStringLiteral("json")}}}));
    QCOMPARE(f.host.messages(), QStringList{QStringLiteral("✅ Template saved successfully!")});
    // The dialog closes only after the write succeeded.
    QVERIFY(!f.controller.saveDialogOpen());
}

void TestTemplateController::proposedName_data()
{
    QTest::addColumn<QString>("file"); // the PDF the document was opened from; empty: no name
    QTest::addColumn<QString>("proposed");

    // The proposed name is the document name up to its first dot plus "_zones", so
    // "statement.2024.pdf" gives "statement_zones"; when nothing stands before the first dot, as
    // with ".hidden.pdf", or there is no name, "template" is used instead.
    QTest::newRow("report.pdf") << "report.pdf" << "report_zones";
    QTest::newRow("dots in the name") << "statement.2024.pdf" << "statement_zones";
    QTest::newRow("upper-case extension") << "Bank.PDF" << "Bank_zones";
    QTest::newRow("no name") << "" << "template_zones";
    QTest::newRow("name starting with a dot") << ".hidden.pdf" << "template_zones";
}

void TestTemplateController::proposedName()
{
    QFETCH(QString, file);
    QFETCH(QString, proposed);
    Fixture f;
    f.draw(1, QStringLiteral("Date"), 1);
    // The empty row leaves the state without a file name; the others go through the same
    // conversion a loaded document's name does.
    f.state.currentFileName = file.isEmpty() ? std::nullopt : std::optional(documentNameFromFile(file));
    QSignalSpy opened(&f.controller, &TemplateController::saveDialogOpenChanged);

    f.controller.saveTemplate();
    QCOMPARE(f.controller.proposedName(), proposed);
    // Opening the dialog emits the change signal exactly once, with true as its argument.
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.constFirst().constFirst().toBool(), true);
}

void TestTemplateController::savedFileName_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("saved");

    // ".json" is added unless the trimmed name already ends with it in any letter case; an empty
    // or blank field falls back to "template.json", and "a.json.bak" still gets the suffix because
    // ".json" is not at its end.
    QTest::newRow("plain name") << "report_zones" << "report_zones.json";
    QTest::newRow("extension in other case kept") << "Report.JSON" << "Report.JSON";
    QTest::newRow("empty") << "" << "template.json";
    QTest::newRow("blank") << "   " << "template.json";
    QTest::newRow("spaces trimmed") << "  my zones  " << "my zones.json";
    QTest::newRow("json not at the end") << "a.json.bak" << "a.json.bak.json";
}

void TestTemplateController::savedFileName()
{
    QFETCH(QString, field);
    QFETCH(QString, saved);
    Fixture f;
    f.draw(1, QStringLiteral("Date"), 1);
    f.controller.saveTemplate();
    f.controller.confirmSaveTemplate(field);
    // Each confirm makes one save request, and proposedName is the file name offered to the system
    // dialog.
    QCOMPARE(f.host.saveRequests().size(), 1);
    QCOMPARE(f.host.saveRequests().constFirst().proposedName, saved);
}

void TestTemplateController::saveWithoutZones()
{
    Fixture f;
    f.draw(2, QStringLiteral("Elsewhere"), 1); // zones on another page do not count
    QSignalSpy opened(&f.controller, &TemplateController::saveDialogOpenChanged);
    f.controller.saveTemplate();
    // The message is given instead of opening the dialog.
    QCOMPARE(f.host.messages(), QStringList{QStringLiteral("No zones to save.")});
    QVERIFY(!f.controller.saveDialogOpen());
    // No signal at all: the dialog was never opened, not opened and closed.
    QCOMPARE(opened.size(), 0);
}

void TestTemplateController::saveCancelledKeepsDialogOpen()
{
    Fixture f;
    f.draw(1, QStringLiteral("Date"), 1);
    // An empty answer to the save request is a cancelled file dialog: nothing is written, no
    // message is shown, and the name dialog stays open so the user can try again.
    f.host.queueSavePath(std::nullopt);
    f.controller.saveTemplate();
    f.controller.confirmSaveTemplate(QStringLiteral("x"));
    QVERIFY(f.controller.saveDialogOpen());
    QVERIFY(f.host.writes().isEmpty());
    QVERIFY(f.host.messages().isEmpty());
}

void TestTemplateController::saveWriteFailureKeepsDialogOpen()
{
    Fixture f;
    f.draw(1, QStringLiteral("Date"), 1);
    f.host.queueSavePath(QStringLiteral("/locked/x.json"));
    // The next write fails with this text, which the message shows after "Could not save template:
    // ".
    f.host.queueWriteError(QStringLiteral("Permission denied"));
    f.controller.saveTemplate();
    f.controller.confirmSaveTemplate(QStringLiteral("x"));
    QCOMPARE(f.host.messages(), QStringList{QStringLiteral("Could not save template: Permission denied")});
    QVERIFY(f.controller.saveDialogOpen());

    // A second try that works closes it.
    f.host.queueSavePath(QStringLiteral("/ok/x.json"));
    f.controller.confirmSaveTemplate(QStringLiteral("x"));
    QVERIFY(!f.controller.saveDialogOpen());
    QVERIFY(f.host.file(QStringLiteral("/ok/x.json")).has_value());
}

void TestTemplateController::cancelClosesSaveDialog()
{
    Fixture f;
    f.draw(1, QStringLiteral("Date"), 1);
    f.controller.saveTemplate();
    // Closing before confirming never reaches the host, so no save request is recorded.
    f.controller.closeSaveTemplate();
    QVERIFY(!f.controller.saveDialogOpen());
    QVERIFY(f.host.saveRequests().isEmpty());
}

// --- Loading ----------------------------------------------------------------------

void TestTemplateController::loadFailures_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message"); // empty: any parser message after the prefix

    // A document that parses but is not an array is rejected as "Invalid JSON"; unparseable or
    // empty bytes get the parser's own text after the prefix instead, hence the empty expected
    // message in those rows.
    QTest::newRow("object") << QByteArray(R"({"name": "Date"})") << "Error loading: Invalid JSON";
    QTest::newRow("string") << QByteArray(R"("zones")") << "Error loading: Invalid JSON";
    QTest::newRow("number") << QByteArray("42") << "Error loading: Invalid JSON";
    QTest::newRow("malformed") << QByteArray(R"([{"name": )") << "";
    QTest::newRow("empty file") << QByteArray() << "";
    // Entries are counted from 1 and only the first failure is named: the object lacks xPct, and
    // the bare number 7 is not reported.
    QTest::newRow("nothing usable") << QByteArray(R"([{"name": "Date"}, 7])")
                                    << "Error loading: No usable zones (element 1: xPct is missing)";
}

void TestTemplateController::loadFailures()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    Fixture f;
    // A template already waiting (its dialog hidden by Escape) stays as it was.
    f.controller.loadTemplate(jsonFile(kOneZoneTemplate));
    f.controller.hideTemplateModal();
    // The spy starts after the first load, so it counts only what the failing load changes.
    QSignalSpy changed(&f.controller, &TemplateController::templateDialogChanged);

    f.controller.loadTemplate(jsonFile(bytes));
    QCOMPARE(f.host.messages().size(), 1);
    const QString shown = f.host.messages().constFirst();
    // Parser texts are not fixed: the message must carry more than a few characters after the
    // prefix and must not be the "Invalid JSON" text the non-array rows give.
    if (message.isEmpty()) {
        QVERIFY2(shown.startsWith(QStringLiteral("Error loading: ")), qPrintable(shown));
        QVERIFY2(shown.size() > QStringLiteral("Error loading: ").size() + 3, qPrintable(shown));
        QVERIFY2(!shown.endsWith(QStringLiteral("Invalid JSON")), qPrintable(shown));
    } else {
        QCOMPARE(shown, message);
    }
    QVERIFY(!f.controller.templateDialogOpen());
    QCOMPARE(changed.size(), 0);
    // The failed load leaves the earlier template, zone "T", in place instead of clearing it.
    QVERIFY(f.controller.pendingTemplate().has_value());
    QCOMPARE(f.controller.pendingTemplate()->constFirst().name, QStringLiteral("T"));
}

void TestTemplateController::loadSameFileTwiceOpensTwice()
{
    Fixture f;
    // The very same picked file is loaded twice; the second load is not skipped as a repeat.
    const PickedFile file = jsonFile(kOneZoneTemplate);
    f.controller.loadTemplate(file);
    QVERIFY(f.controller.templateDialogOpen());
    QCOMPARE(f.controller.templateMode(), TemplateMode::External);
    QCOMPARE(f.controller.pendingTemplate()->size(), 1);

    // Closing, unlike hiding, drops the pending template as well.
    f.controller.closeTemplateModal();
    QVERIFY(!f.controller.templateDialogOpen());
    QVERIFY(!f.controller.pendingTemplate().has_value());

    f.controller.loadTemplate(file);
    QVERIFY(f.controller.templateDialogOpen());
    QCOMPARE(f.controller.templateMode(), TemplateMode::External);
    QCOMPARE(f.controller.pendingTemplate()->size(), 1);
    // Neither load produced a message.
    QVERIFY(f.host.messages().isEmpty());
}

void TestTemplateController::loadWithoutDocument()
{
    Fixture f;
    // Zero pages means no document is open, so loading is refused before the file is even read.
    f.pages = 0;
    f.controller.loadTemplate(jsonFile(kOneZoneTemplate));
    QCOMPARE(f.host.messages(), QStringList{QStringLiteral("Upload PDF first.")});
    QVERIFY(!f.controller.templateDialogOpen());
    QVERIFY(!f.controller.pendingTemplate().has_value());
}

void TestTemplateController::chooseTemplateFile()
{
    Fixture f;
    f.host.queueOpenFiles({}); // cancelled: nothing happens
    f.controller.chooseTemplateFile();
    QVERIFY(!f.controller.templateDialogOpen());
    QVERIFY(f.host.messages().isEmpty());

    f.host.queueOpenFiles({jsonFile(kOneZoneTemplate)});
    f.controller.chooseTemplateFile();
    // Both calls asked the host to pick a file; the last request allows a single file and only the
    // json extension.
    QCOMPARE(f.host.openRequests().size(), 2);
    const auto request = f.host.openRequests().constLast();
    QVERIFY(!request.multiple);
    QCOMPARE(request.accept.extensions, QStringList{QStringLiteral("json")});
    QVERIFY(f.controller.templateDialogOpen());
    QCOMPARE(f.controller.templateMode(), TemplateMode::External);
}

void TestTemplateController::unusableElementsAreLeftOut()
{
    Fixture f;
    // Of seven entries, five are not zones: a string, null, an array, an object without hPct, and
    // one whose wPct is text. The last object has a number for its name, text for its colour and
    // strictness, yet still counts as a zone.
    f.controller.loadTemplate(jsonFile(R"([
        {"name": "Good", "xPct": 0.1, "yPct": 0.1, "wPct": 0.2, "hPct": 0.3},
        "text", null, [1, 2],
        {"name": "No height", "xPct": 0.1, "yPct": 0.1, "wPct": 0.2},
        {"name": "Text width", "xPct": 0.1, "yPct": 0.1, "wPct": "0.2", "hPct": 0.3},
        {"name": 12, "xPct": 0.5, "yPct": 0.1, "wPct": 0.2, "hPct": 0.3, "colorIdx": "red", "isStrict": "yes"}
    ])"));
    QVERIFY(f.controller.templateDialogOpen());
    // The user learns how many entries were left out and why the first was.
    QCOMPARE(f.host.messages(),
             QStringList{QStringLiteral("5 entries of the template were left out because they are not zones. "
                                        "The first, entry 2: it is not a zone record.")});
    f.controller.applyTemplate(TemplateTarget::Current);

    const ZoneList zones = f.state.zonesMap.value(1);
    QCOMPARE(zones.size(), 2);
    QCOMPARE(zones.at(0).name, QStringLiteral("Good"));
    // Odd values of known keys are repaired rather than carried into drawing.
    QCOMPARE(zones.at(1).name, QStringLiteral("12"));
    // A colour index that is not a number becomes 0, and a non-boolean isStrict becomes false,
    // while the numeric name becomes its text.
    QCOMPARE(zones.at(1).colorIdx, 0);
    QCOMPARE(zones.at(1).isStrict, std::optional<bool>(false));
}

void TestTemplateController::clashingNamesAreMadeDistinct()
{
    // The same answer as the command line: distinct names, and a message.
    Fixture f;
    f.controller.loadTemplate(jsonFile(R"([
        {"name": "Debit", "xPct": 0.1, "yPct": 0.1, "wPct": 0.2, "hPct": 0.3},
        {"name": "Debit", "xPct": 0.4, "yPct": 0.1, "wPct": 0.2, "hPct": 0.3},
        {"name": "PAGE NUMBER", "xPct": 0.7, "yPct": 0.1, "wPct": 0.2, "hPct": 0.3}
    ])"));
    QVERIFY(f.controller.templateDialogOpen());
    // Two renames: the second "Debit" and "PAGE NUMBER", which is renamed although it appears only
    // once because that name is reserved; the message names the first renamed entry.
    QCOMPARE(f.host.messages(),
             QStringList{QStringLiteral("2 zones of the template were renamed so that each column has a name of its "
                                        "own: names must differ, must not be PAGE NUMBER and hold at most 256 "
                                        "characters. The first, entry 2: \"Debit\" is now \"Debit (2)\".")});
    QStringList names;
    for (const Zone &zone : *f.controller.pendingTemplate())
        names.append(zone.name);
    // Renaming appends " (n)"; the first "Debit" keeps its name.
    QCOMPARE(names, (QStringList{"Debit", "Debit (2)", "PAGE NUMBER (2)"}));
}

void TestTemplateController::skippedEntriesMessage_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("message");
    const QByteArray good = R"({"name": "Good", "xPct": 0.1, "yPct": 0.1, "wPct": 0.2, "hPct": 0.3})";
    // The second entry lacks hPct and also has no name; only the missing coordinate is reported,
    // so a name is not required. The message keeps "entries" even for a count of 1.
    QTest::newRow("missing coordinate") << "[" + good + R"(, {"xPct": 0.1, "yPct": 0.1, "wPct": 0.2}])"
                                        << "en"
                                        << "1 entries of the template were left out because they are not "
                                           "zones. The first, entry 2: hPct is missing.";
    // Here the bad entry comes first and its yPct is text, which is reported as not a number, in
    // German.
    QTest::newRow("not a number, in German")
        << R"([{"xPct": 0.1, "yPct": "top", "wPct": 0.2, "hPct": 0.3}, )" + good + "]" << "de"
        << "1 Einträge der Vorlage wurden ausgelassen, weil sie keine Zonen sind. Der erste, Eintrag 1: "
           "yPct ist keine Zahl.";
}

void TestTemplateController::skippedEntriesMessage()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, language);
    QFETCH(QString, message);
    // The language is set before loading so the message is built in it, and set back to English at
    // once because the Localizer is one instance shared by every test.
    Localizer::instance().setLanguage(language);
    Fixture f;
    f.controller.loadTemplate(jsonFile(bytes));
    Localizer::instance().setLanguage(QStringLiteral("en"));
    QCOMPARE(f.host.messages(), QStringList{message});
    QVERIFY(f.controller.templateDialogOpen());
    // The good entry still makes a one-zone template whatever the language.
    QCOMPARE(f.controller.pendingTemplate()->size(), 1);
}

// --- The dialog -----------------------------------------------------------------------

void TestTemplateController::openWithoutDocumentOrZones()
{
    Fixture f;
    // The current page has no zones, so copying is refused with a message and no dialog.
    f.controller.openTemplateModal(TemplateMode::Internal);
    QCOMPARE(f.host.messages(), QStringList{QStringLiteral("Draw boxes first to copy them.")});
    QVERIFY(!f.controller.templateDialogOpen());

    f.draw(1, QStringLiteral("Date"), 1);
    // Zones now exist but there are no pages; the document check gives its own message.
    f.pages = 0;
    // Clears the recorded messages so the comparison below sees only the second refusal.
    f.host.clearRecords();
    f.controller.openTemplateModal(TemplateMode::Internal);
    QCOMPARE(f.host.messages(), QStringList{QStringLiteral("Upload PDF first.")});
    QVERIFY(!f.controller.templateDialogOpen());
}

void TestTemplateController::internalOpeningForgetsLoadedTemplate()
{
    Fixture f;
    f.draw(1, QStringLiteral("Mine"), 1);
    f.controller.loadTemplate(jsonFile(kOneZoneTemplate));
    f.controller.hideTemplateModal(); // Escape keeps the template
    QVERIFY(f.controller.pendingTemplate().has_value());

    // Opening in Internal mode drops the pending loaded template, so Next copies the page's own
    // zone "Mine" rather than "T".
    f.controller.openTemplateModal(TemplateMode::Internal);
    QVERIFY(f.controller.templateDialogOpen());
    QCOMPARE(f.controller.templateMode(), TemplateMode::Internal);
    QVERIFY(!f.controller.pendingTemplate().has_value());
    f.controller.applyTemplate(TemplateTarget::Next);
    QCOMPARE(f.namesOn(2), QStringList{QStringLiteral("Mine")});
}

void TestTemplateController::dialogNumbers_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("pageCount");
    QTest::addColumn<int>("applyPage");
    QTest::addColumn<int>("copyPage");

    // The apply page is the current page; the copy page is the next page, but stays on the last
    // page when there is none after it.
    QTest::newRow("first of five") << 1 << 5 << 1 << 2;
    QTest::newRow("middle") << 3 << 5 << 3 << 4;
    QTest::newRow("last page") << 5 << 5 << 5 << 5;
    QTest::newRow("single page") << 1 << 1 << 1 << 1;
}

void TestTemplateController::dialogNumbers()
{
    QFETCH(int, page);
    QFETCH(int, pageCount);
    QFETCH(int, applyPage);
    QFETCH(int, copyPage);
    // A fixture with pageCount pages instead of the default five.
    Fixture f(pageCount);
    f.state.pageNum = page;
    f.draw(page, QStringLiteral("Date"), 1);
    // Stale range texts that opening the dialog must replace with 1 and the page count.
    f.controller.setRangeFrom(QStringLiteral("4"));
    f.controller.setRangeTo(QStringLiteral(""));

    f.controller.openTemplateModal(TemplateMode::Internal);
    QCOMPARE(f.controller.applyPageNumber(), applyPage);
    QCOMPARE(f.controller.copyPageNumber(), copyPage);
    QCOMPARE(f.controller.rangeFrom(), QStringLiteral("1"));
    QCOMPARE(f.controller.rangeTo(), QString::number(pageCount));
}

// --- Applying -------------------------------------------------------------------------

void TestTemplateController::emptyTemplateToAllPagesEmptiesEveryPage()
{
    Fixture f;
    for (int page = 1; page <= 3; ++page)
        f.draw(page, QStringLiteral("Date"), page);
    // An empty array is accepted as a template of no zones, unlike an array with only unusable
    // entries, and opens the dialog.
    f.controller.loadTemplate(jsonFile("[]"));
    QVERIFY(f.controller.templateDialogOpen());
    f.controller.applyTemplate(TemplateTarget::All);

    // All leaves an entry for every page, each one empty, rather than removing the pages from the
    // map.
    QCOMPARE(f.state.zonesMap.keys(), QList<int>({1, 2, 3, 4, 5}));
    QVERIFY(f.pagesWithZones().isEmpty());
    QVERIFY(f.state.pageZones().isEmpty());
}

void TestTemplateController::colourIndexAndExtraKeysSurviveApplyAndSave()
{
    Fixture f;
    // The first entry has no id or colour but an extra nested "note"; the second has its own id 7,
    // colour 3, isStrict and an unknown "format" key.
    f.controller.loadTemplate(jsonFile(R"([
        {"name": "Date", "xPct": 0.1, "yPct": 0.2, "wPct": 0.3, "hPct": 0.4, "note": {"by": "me"}},
        {"id": 7, "name": "Amount", "xPct": 0.6, "yPct": 0.2, "wPct": 0.2, "hPct": 0.4, "colorIdx": 3,
         "isStrict": true, "format": "de"}
    ])"));
    f.controller.applyTemplate(TemplateTarget::Current);

    const ZoneList zones = f.state.zonesMap.value(1);
    QCOMPARE(zones.size(), 2);
    QCOMPARE(zones.at(0).colorIdx, 0);
    QCOMPARE(zones.at(1).colorIdx, 3);
    // Applied zones get new ids: the template's 7 is not reused, and a zone without an id gets one
    // above 1e12.
    QVERIFY(zones.at(1).id != 7);
    QVERIFY(zones.at(0).id > 1e12);

    f.host.queueSavePath(QStringLiteral("/again.json"));
    f.controller.saveTemplate();
    f.controller.confirmSaveTemplate(QStringLiteral("again"));
    QString error;
    const Json saved = parseJson(f.host.file(QStringLiteral("/again.json")).value_or("").toStdString(), &error);
    QVERIFY2(saved.is_array() && saved.size() == 2, qPrintable(error));
    // The template's key order, then the keys the record lacked: id, colorIdx.
    QCOMPARE(keysOf(saved[0]), QStringList({"name", "xPct", "yPct", "wPct", "hPct", "note", "id", "colorIdx"}));
    QCOMPARE(keysOf(saved[1]),
             QStringList({"id", "name", "xPct", "yPct", "wPct", "hPct", "colorIdx", "isStrict", "format"}));
    // The nested extra value is written back unchanged.
    QCOMPARE(saved[0]["note"]["by"].get<std::string>(), std::string("me"));
    QCOMPARE(saved[0]["colorIdx"].get<int>(), 0);
    QCOMPARE(saved[1]["format"].get<std::string>(), std::string("de"));
    QCOMPARE(saved[1]["isStrict"].get<bool>(), true);
    // The saved id is the new one the applied zone received, not the template's.
    QCOMPARE(saved[1]["id"].get<double>(), zones.at(1).id);
}

void TestTemplateController::currentReplacesThePageList()
{
    Fixture f;
    f.draw(1, QStringLiteral("Old"), 1);
    // The selected zone is one the template replaces, so the selection must be cleared.
    f.state.selectedZoneIds = {1};
    f.controller.loadTemplate(jsonFile(kOneZoneTemplate));
    f.controller.applyTemplate(TemplateTarget::Current);
    QCOMPARE(f.namesOn(1), QStringList{QStringLiteral("T")});
    QVERIFY(f.state.selectedZoneIds.isEmpty());
    QCOMPARE(f.pagesWithZones(), QList<int>{1});
}

void TestTemplateController::nextOnLastPageOnlySnapshots()
{
    // Three pages, with the current page the last one.
    Fixture f(3);
    f.state.pageNum = 3;
    f.draw(3, QStringLiteral("Date"), 1);
    f.state.selectedZoneIds = {1};
    const ZonesMap before = f.state.zonesMap;
    const qsizetype historyBefore = f.state.history.size();

    f.controller.openTemplateModal(TemplateMode::Internal);
    // With no page after the last, the copy page stays 3.
    QCOMPARE(f.controller.copyPageNumber(), 3);
    // Next from the last page changes no zones and keeps the selection, yet still records one
    // history entry and closes the dialog.
    f.controller.applyTemplate(TemplateTarget::Next);

    QCOMPARE(f.state.zonesMap, before);
    QCOMPARE(f.state.history.size(), historyBefore + 1);
    QCOMPARE(f.state.selectedZoneIds, QList<double>{1});
    QVERIFY(!f.controller.templateDialogOpen());
}

void TestTemplateController::nextCopiesToTheFollowingPage()
{
    Fixture f;
    f.state.pageNum = 2;
    f.draw(2, QStringLiteral("Date"), 1);
    f.draw(2, QStringLiteral("Amount"), 2);
    // Page 3 has a zone of its own, which Next replaces with copies of page 2.
    f.draw(3, QStringLiteral("Replaced"), 3);
    f.state.selectedZoneIds = {2};

    f.controller.openTemplateModal(TemplateMode::Internal);
    f.controller.applyTemplate(TemplateTarget::Next);

    QCOMPARE(f.namesOn(3), QStringList({"Date", "Amount"}));
    // The copies get ids unlike those of their sources.
    QVERIFY(!idsOf(f.state.zonesMap.value(3)).intersects(QSet<double>{1, 2}));
    QCOMPARE(idsOf(f.state.zonesMap.value(2)), QSet<double>({1, 2})); // the source stays as it was
    // The selection on the source page is kept because that page was not changed.
    QCOMPARE(f.state.selectedZoneIds, QList<double>{2});
    QCOMPARE(f.pagesWithZones(), QList<int>({2, 3}));
}

void TestTemplateController::allPagesInInternalModeRenewsTheCurrentPage()
{
    Fixture f;
    f.state.pageNum = 2;
    f.draw(2, QStringLiteral("Date"), 1);
    f.draw(2, QStringLiteral("Amount"), 2);
    // Both zones selected; renewing the current page must clear the selection.
    f.state.selectedZoneIds = {1, 2};

    f.controller.openTemplateModal(TemplateMode::Internal);
    f.controller.applyTemplate(TemplateTarget::All);

    QSet<double> allIds;
    for (int page = 1; page <= 5; ++page) {
        QCOMPARE(f.namesOn(page), QStringList({"Date", "Amount"}));
        allIds.unite(idsOf(f.state.zonesMap.value(page)));
    }
    // Five pages of two zones each give ten distinct ids, and neither source id remains, so even
    // page 2 got fresh copies.
    QCOMPARE(allIds.size(), 10); // every page has its own ids
    QVERIFY(!allIds.contains(1) && !allIds.contains(2));
    QVERIFY(f.state.selectedZoneIds.isEmpty());
}

void TestTemplateController::range_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QList<int>>("pages");

    // A start below 1 other than 0 is raised to 1, and an end past the last page is lowered to 5;
    // an empty, zero, non-numeric or reversed range, or one starting past the end, applies to no
    // page.
    QTest::newRow("0 to 3: nothing") << "0" << "3" << QList<int>{};
    QTest::newRow("-2 to 3: 1 to 3") << "-2" << "3" << QList<int>{1, 2, 3};
    QTest::newRow("2 to 50 on 5 pages: 2 to 5") << "2" << "50" << QList<int>{2, 3, 4, 5};
    QTest::newRow("4 to 2: nothing") << "4" << "2" << QList<int>{};
    QTest::newRow("empty from: nothing") << "" << "3" << QList<int>{};
    QTest::newRow("both empty: nothing") << "" << "" << QList<int>{};
    QTest::newRow("to 0: nothing") << "1" << "0" << QList<int>{};
    QTest::newRow("not a number: nothing") << "abc" << "3" << QList<int>{};
    QTest::newRow("one page") << "3" << "3" << QList<int>{3};
    QTest::newRow("past the end: nothing") << "7" << "9" << QList<int>{};
}

void TestTemplateController::range()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QList<int>, pages);
    Fixture f;
    // A selection to observe: only a valid range clears it.
    f.state.selectedZoneIds = {42};
    f.controller.loadTemplate(jsonFile(kOneZoneTemplate));
    // Taken after loading, so the count below measures the applying alone.
    const qsizetype historyBefore = f.state.history.size();

    f.controller.setRangeFrom(from);
    f.controller.setRangeTo(to);
    f.controller.applyTemplate(TemplateTarget::Range);

    QCOMPARE(f.pagesWithZones(), pages);
    for (int page : pages)
        QCOMPARE(f.namesOn(page), QStringList{QStringLiteral("T")});
    // One history entry is recorded even when no page changes.
    QCOMPARE(f.state.history.size(), historyBefore + 1);
    QVERIFY(!f.controller.templateDialogOpen());
    // An empty, zero or reversed range changes nothing, the selection included.
    const bool validRange = from.toInt() != 0 && to.toInt() != 0 && from.toInt() <= to.toInt();
    QCOMPARE(f.state.selectedZoneIds.isEmpty(), validRange);
}

void TestTemplateController::rangeTextsGivenToApply()
{
    Fixture f;
    f.controller.loadTemplate(jsonFile(kOneZoneTemplate));
    // Texts passed to applyTemplate are used in place of the stored range texts.
    f.controller.applyTemplate(TemplateTarget::Range, QStringLiteral("4"), QStringLiteral("5"));
    QCOMPARE(f.pagesWithZones(), QList<int>({4, 5}));
    QCOMPARE(f.controller.rangeFrom(), QString()); // emptied with the dialog's closing
}

void TestTemplateController::applicationKeepsRowsAndDropsHighlights()
{
    Fixture f;
    f.draw(1, QStringLiteral("Date"), 1);
    // A copy of the extracted rows, which applying must leave unchanged.
    const RowList rows = f.state.extractedData;
    QSignalSpy overlay(&f.state, &AppState::overlayChanged);
    QSignalSpy zoneList(&f.state, &AppState::zoneListChanged);
    QSignalSpy changed(&f.controller, &TemplateController::templateDialogChanged);

    f.controller.openTemplateModal(TemplateMode::Internal);
    // Opening the dialog presets the range end to the page count.
    QCOMPARE(f.controller.rangeTo(), QStringLiteral("5"));
    f.controller.applyTemplate(TemplateTarget::All);

    QVERIFY(f.state.highlights().isEmpty());
    QCOMPARE(f.state.extractedData, rows);
    // The results still count as current after the zones change.
    QCOMPARE(f.state.resultsLook(), ResultsLook::Current);
    QVERIFY(overlay.size() >= 1);
    QVERIFY(zoneList.size() >= 1);
    // Closed: the dialog state is back to rest.
    QVERIFY(!f.controller.templateDialogOpen());
    QVERIFY(!f.controller.pendingTemplate().has_value());
    QCOMPARE(f.controller.rangeFrom(), QString());
    QCOMPARE(f.controller.rangeTo(), QString());
    // At least one change for opening and one for closing.
    QVERIFY(changed.size() >= 2);
    // The document's saved state has the new zones and no highlights.
    const DocState &saved = f.state.documents.constFirst().state;
    QCOMPARE(saved.zonesMap, f.state.zonesMap);
    // The saved highlights are present and empty, not left unset.
    QVERIFY(saved.extractedHighlights && saved.extractedHighlights->isEmpty());
    QCOMPARE(saved.extractedData, rows);
}

QTEST_GUILESS_MAIN(TestTemplateController)
#include "tst_template_controller.moc"
