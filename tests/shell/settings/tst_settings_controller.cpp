// The Settings operations without widgets: what opening shows, what the
// page-break controls change at once, what saving stores and asks for, the
// start-up reading of both records and the low-spec switch.

#include "core/ExtractionPrefs.h"
#include "core/GraphicsPrefs.h"
#include "host/ScriptedHostServices.h"
#include "shell/settings/SettingsController.h"
#include "ui/Localizer.h"
#include "ui/Motion.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace tf;
using View = SettingsController::View;

namespace {

// Drives SettingsController directly, with no widgets, against in-memory ExtractionPrefs and
// GraphicsPrefs and a ScriptedHostServices that keeps stored preference text per key. Each case
// gets a fresh controller from init, which also turns Motion's low-spec flag off, sets the
// Localizer to English and captures every language the Localizer stores in m_storedLanguages;
// cleanup undoes those process-wide singletons so no case leaks into the next. Cases change the
// records or the host text, call the controller's open, set, save and close operations, then read
// back control values, the records, the host's JSON text and the emitted signals. The parsed
// helper turns stored text into Json so written fields can be checked one by one.
const QString kGraphicsKey = QString::fromLatin1(GraphicsPrefs::kStoreKey);
const QString kExtractionKey = QString::fromLatin1(ExtractionPrefs::kStoreKey);

// Returns a null Json when the host holds nothing under the key, so a missing record reads as null
// here instead of reaching the parser; the parse error text is collected locally and never
// checked.
Json parsed(const std::optional<QString> &text)
{
    if (!text)
        return Json();
    QString error;
    return parseJson(text->toStdString(), &error);
}

} // namespace

// Each private slot is a QtTest case; a slot ending in _data supplies rows to the slot of the same
// name without the suffix, and QFETCH and QTEST read those rows' columns by name. All members are
// rebuilt per case in init, so every row starts from default records.
class TestSettingsController : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void openFillsControlsFromRecords();
    void strictnessIsStoredInRange_data();
    void strictnessIsStoredInRange();
    void rowToleranceIsStoredAsSlider_data();
    void rowToleranceIsStoredAsSlider();
    void maxDocsFromField_data();
    void maxDocsFromField();
    void pageTimeoutFromField_data();
    void pageTimeoutFromField();
    void styleAndColorSwitching_data();
    void styleAndColorSwitching();
    void colorRowFollowsStyle_data();
    void colorRowFollowsStyle();
    void pageBreaksOffWithoutSaving();
    void unsavedControlsAreDropped();
    void saveFollowUps_data();
    void saveFollowUps();
    void storedRecordsKeepKeyOrder();
    void storedGraphicsWithoutFlags();
    void unreadableStoredValue();
    void savingEffectsSwitchesLowSpecAtOnce();
    void navigationTitles_data();
    void navigationTitles();
    void languageAppliesAtOnce();
    void demonstrationToggles();

private:
    // Declared before m_controller so that, destroyed in reverse order, the records and the host
    // outlive the controller that init builds from them.
    std::unique_ptr<ExtractionPrefs> m_prefs;
    std::unique_ptr<GraphicsPrefs> m_graphics;
    std::unique_ptr<ScriptedHostServices> m_host;
    std::unique_ptr<SettingsController> m_controller;
    // Every language code handed to the Localizer's store callback, so a case can see when a
    // language choice is persisted even though the host preferences stay empty.
    QStringList m_storedLanguages;
};

void TestSettingsController::init()
{
    // Motion is a process-wide singleton; forcing low-spec off gives every case the same start,
    // which cases counting exactly one lowSpecChanged rely on.
    Motion::instance().setLowSpec(false);
    m_storedLanguages.clear();
    // The callback captures this, so cleanup must unregister it with a null owner and an empty
    // function before the test object could go away.
    Localizer::instance().setStore(this, [this](const QString &code) { m_storedLanguages << code; });
    Localizer::instance().setLanguage(QStringLiteral("en"));
    // Cleared again because the setLanguage call just above may already have gone through the
    // store callback, and that call must not count as a user's choice.
    m_storedLanguages.clear();
    m_prefs = std::make_unique<ExtractionPrefs>();
    m_graphics = std::make_unique<GraphicsPrefs>();
    m_host = std::make_unique<ScriptedHostServices>();
    // Built last from the three objects above and rebuilt per case, so view, open state and
    // control values never carry over between rows.
    m_controller = std::make_unique<SettingsController>(*m_prefs, *m_graphics, *m_host);
}

void TestSettingsController::cleanup()
{
    // Reset before the singletons are restored, mirroring init's order in reverse.
    m_controller.reset();
    // Unregisters the capturing callback so later language changes write nothing into
    // m_storedLanguages between cases.
    Localizer::instance().setStore(nullptr, {});
    Localizer::instance().setLanguage(QStringLiteral("en"));
    Motion::instance().setLowSpec(false);
}

void TestSettingsController::openFillsControlsFromRecords()
{
    // The records are changed before opening, so the control values read below can only have come
    // from openSettingsModal copying the records into the controls.
    m_prefs->set("rowTolerance", 22);
    m_prefs->set("overlapThreshold", 80);
    m_prefs->set("showPageBreaks", false);
    m_prefs->set("mergeRows", true);
    *m_graphics = GraphicsPrefs{false, true, 12};
    // Navigating away first lets the case show that opening resets the view to Main instead of
    // keeping Graphics.
    m_controller->navigateSettings(View::Graphics);

    QSignalSpy opened(m_controller.get(), &SettingsController::openChanged);
    m_controller->openSettingsModal();
    QCOMPARE(opened.count(), 1);
    QVERIFY(m_controller->isOpen());
    QCOMPARE(m_controller->view(), View::Main); // every opening starts on the main view
    QVERIFY(!m_controller->backVisible());
    QCOMPARE(m_controller->rowTolerance(), 22);
    QCOMPARE(m_controller->strictness(), 80);
    QVERIFY(!m_controller->showPageBreaksChecked());
    // The options section follows the page-break switch: with showPageBreaks false it opens
    // collapsed.
    QVERIFY(!m_controller->pageBreakOptionsExpanded());
    QVERIFY(m_controller->mergeRowsChecked());
    QVERIFY(!m_controller->effectsChecked());
    QVERIFY(m_controller->animationsChecked());
    QCOMPARE(m_controller->maxDocsText(), QStringLiteral("12"));
    // Labels pair the value with its unit after a space: 22 becomes "22 px" and 80 becomes "80 %".
    QCOMPARE(m_controller->rowToleranceLabel(), QStringLiteral("22 px"));
    QCOMPARE(m_controller->strictnessLabel(), QStringLiteral("80 %"));
    // Style and colour were not set above, so these are the record's defaults, column and #eff6ff.
    QCOMPARE(m_controller->pageBreakStyle(), QStringLiteral("column"));
    QCOMPARE(m_controller->pickerColor(), QStringLiteral("#eff6ff"));
    QVERIFY(m_host->preferences().isEmpty()); // opening stores nothing
}

// Rows show strictness held between 5 and 95: 120 shows 95, 2 shows 5, an off-step 67 comes back
// as 65, a quoted "80" is read as 80 and a non-numeric string falls back to 65, the default.
void TestSettingsController::strictnessIsStoredInRange_data()
{
    QTest::addColumn<QString>("stored"); // overlapThreshold as JSON
    QTest::addColumn<int>("moveTo");     // -1: slider left alone
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("saved");

    QTest::newRow("slider at 95") << QStringLiteral("65") << 95 << 95 << 95;
    QTest::newRow("slider at 5") << QStringLiteral("65") << 5 << 5 << 5;
    QTest::newRow("stored above range") << QStringLiteral("120") << -1 << 95 << 95;
    QTest::newRow("stored below range") << QStringLiteral("2") << -1 << 5 << 5;
    QTest::newRow("stored off the step") << QStringLiteral("67") << -1 << 65 << 65;
    QTest::newRow("stored as text") << QStringLiteral("\"80\"") << -1 << 80 << 80;
    QTest::newRow("stored not a number") << QStringLiteral("\"abc\"") << -1 << 65 << 65;
    QTest::newRow("slider past the end") << QStringLiteral("65") << 140 << 95 << 95;
}

// The stored column is parsed as JSON, so bare digits set a number and quoted text a string; that
// is how the text and not-a-number rows reach the controller's conversion.
void TestSettingsController::strictnessIsStoredInRange()
{
    QFETCH(QString, stored);
    QFETCH(int, moveTo);
    QString error;
    m_prefs->set("overlapThreshold", parseJson(stored.toStdString(), &error));
    m_controller->openSettingsModal();
    // A moveTo of -1 leaves the slider where opening put it, so "shown" then checks the conversion
    // of the stored value alone.
    if (moveTo >= 0)
        m_controller->setStrictness(moveTo);
    QTEST(m_controller->strictness(), "shown");
    // Saving writes the held control value both to the host text and to the in-memory record; both
    // are checked so a row like 120 must become 95 in each.
    m_controller->saveSettings();

    QFETCH(int, saved);
    const Json written = parsed(m_host->preference(kExtractionKey));
    // is_number_integer rejects a string or a float, so the quoted "80" row must come back as the
    // integer 80.
    QVERIFY(written["overlapThreshold"].is_number_integer());
    QCOMPARE(written["overlapThreshold"].get<int>(), saved);
    // snapThresholdPercent reports the same field as a double, so a saved 95 reads back as 95.0.
    QCOMPARE(m_prefs->snapThresholdPercent(), double(saved));
}

// Rows show row tolerance held between 0 and 40 px: 55 stores 40, -4 stores 0, 12.6 rounds to 13
// and null falls back to the default 10.
void TestSettingsController::rowToleranceIsStoredAsSlider_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("moveTo");
    QTest::addColumn<int>("saved");
    QTest::addColumn<QString>("label");

    QTest::newRow("default") << QStringLiteral("10") << -1 << 10 << QStringLiteral("10 px");
    QTest::newRow("moved to 0") << QStringLiteral("10") << 0 << 0 << QStringLiteral("0 px");
    QTest::newRow("moved to 40") << QStringLiteral("10") << 40 << 40 << QStringLiteral("40 px");
    QTest::newRow("stored above range") << QStringLiteral("55") << -1 << 40 << QStringLiteral("40 px");
    QTest::newRow("stored negative") << QStringLiteral("-4") << -1 << 0 << QStringLiteral("0 px");
    QTest::newRow("stored fraction") << QStringLiteral("12.6") << -1 << 13 << QStringLiteral("13 px");
    QTest::newRow("stored null") << QStringLiteral("null") << -1 << 10 << QStringLiteral("10 px");
}

void TestSettingsController::rowToleranceIsStoredAsSlider()
{
    QFETCH(QString, stored);
    QFETCH(int, moveTo);
    QString error;
    m_prefs->set("rowTolerance", parseJson(stored.toStdString(), &error));
    m_controller->openSettingsModal();
    // The spy starts after opening, so label updates caused by filling the controls are not
    // counted.
    QSignalSpy labels(m_controller.get(), &SettingsController::valueLabelsChanged);
    if (moveTo >= 0) {
        m_controller->setRowTolerance(moveTo);
        QCOMPARE(labels.count(), 1); // every movement rewrites the labels
    }
    QTEST(m_controller->rowToleranceLabel(), "label");
    m_controller->saveSettings();
    const Json written = parsed(m_host->preference(kExtractionKey));
    QVERIFY(written["rowTolerance"].is_number_integer());
    // QTEST compares against the current row's "saved" column.
    QTEST(written["rowTolerance"].get<int>(), "saved");
}

// Text is converted at save: 1000 is kept, negative, empty and non-numeric text all become 0,
// surrounding spaces are ignored, and 2.5 becomes 2, cut down where row tolerance rounds 12.6 up
// to 13.
void TestSettingsController::maxDocsFromField_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("saved");
    QTest::newRow("beyond the field's range") << QStringLiteral("1000") << 1000;
    QTest::newRow("negative") << QStringLiteral("-3") << 0;
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("not a number") << QStringLiteral("abc") << 0;
    QTest::newRow("in range") << QStringLiteral("7") << 7;
    QTest::newRow("spaces around") << QStringLiteral(" 12 ") << 12;
    QTest::newRow("fraction") << QStringLiteral("2.5") << 2;
    QTest::newRow("zero") << QStringLiteral("0") << 0;
}

void TestSettingsController::maxDocsFromField()
{
    QFETCH(QString, typed);
    QFETCH(int, saved);
    // Starting at 4 makes every row a change, so a saved 0 can only come from the typed text and
    // not from the earlier value.
    m_graphics->maxDocsPerSession = 4;
    m_controller->openSettingsModal();
    m_controller->setMaxDocsText(typed);
    // Spying only around the save shows typing alone does not emit the limit, while saving emits
    // once with the new limit as its first argument.
    QSignalSpy limit(m_controller.get(), &SettingsController::documentLimitChanged);
    m_controller->saveSettings();
    QCOMPARE(m_graphics->maxDocsPerSession, saved);
    QCOMPARE(parsed(m_host->preference(kGraphicsKey))["maxDocsPerSession"].get<int>(), saved);
    QCOMPARE(limit.count(), 1);
    QCOMPARE(limit.at(0).at(0).toInt(), saved);
}

// Rows trace the colour left by setPageBreakStyle and by reopening: under line, #eff6ff and dark
// picks such as #123456 stay while light colours, upper-case ones included, become #475569; under
// color, the line colours tried here become #eff6ff; column leaves any colour as it is.
void TestSettingsController::styleAndColorSwitching_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("color"); // stored colour; empty: none stored
    QTest::addColumn<QStringList>("steps"); // "line", "color", "column", "#rrggbb" (a pick) or "open"
    QTest::addColumn<QStringList>("colors"); // the colour after each step

    QTest::newRow("green background to line and back")
        << QStringLiteral("color") << QStringLiteral("#f0fdf4") << QStringList{"line", "color"}
        << QStringList{"#475569", "#eff6ff"};
    QTest::newRow("default blue kept as a line colour")
        << QStringLiteral("color") << QStringLiteral("#eff6ff") << QStringList{"line"} << QStringList{"#eff6ff"};
    // A light pick is taken as is at first; only the next opening applies the line rule again and
    // swaps #fafafa for #475569.
    QTest::newRow("light custom line colour replaced on reopening")
        << QStringLiteral("line") << QStringLiteral("#475569") << QStringList{"#fafafa", "open"}
        << QStringList{"#fafafa", "#475569"};
    // The same replacement happens when line is applied again while already on line.
    QTest::newRow("light custom line colour replaced when line applied again")
        << QStringLiteral("line") << QStringLiteral("#475569") << QStringList{"#f5e0e0", "line"}
        << QStringList{"#f5e0e0", "#475569"};
    QTest::newRow("dark custom line colour kept")
        << QStringLiteral("line") << QStringLiteral("#475569") << QStringList{"#123456", "open", "line"}
        << QStringList{"#123456", "#123456", "#123456"};
    QTest::newRow("dark colour to background style")
        << QStringLiteral("line") << QStringLiteral("#1e293b") << QStringList{"color"} << QStringList{"#eff6ff"};
    QTest::newRow("column keeps any colour")
        << QStringLiteral("color") << QStringLiteral("#f0fdf4") << QStringList{"column", "open"}
        << QStringList{"#f0fdf4", "#f0fdf4"};
    // A null colour gets each style's fallback: #475569 for line, #eff6ff for color.
    QTest::newRow("no colour stored, line") << QStringLiteral("column") << QString() << QStringList{"line"}
                                            << QStringList{"#475569"};
    QTest::newRow("no colour stored, background") << QStringLiteral("column") << QString() << QStringList{"color"}
                                                  << QStringList{"#eff6ff"};
    QTest::newRow("upper-case light colour as a line")
        << QStringLiteral("color") << QStringLiteral("#FEF2F2") << QStringList{"line"} << QStringList{"#475569"};
}

void TestSettingsController::styleAndColorSwitching()
{
    QFETCH(QString, style);
    QFETCH(QString, color);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, colors);
    // Opening applies the stored style itself: these start from an opened drawer.
    m_controller->openSettingsModal();
    // The record is edited after the first opening, so the following steps start from this style
    // and colour instead of what opening applied.
    m_prefs->set("pageBreakStyle", style.toStdString());
    // An empty column means null in the record, not an empty string.
    if (color.isEmpty())
        m_prefs->set("pageBreakColor", Json());
    else
        m_prefs->set("pageBreakColor", color.toStdString());

    for (int i = 0; i < steps.size(); ++i) {
        const QString step = steps[i];
        if (step == QLatin1String("open"))
            m_controller->openSettingsModal();
        else if (step.startsWith(QLatin1Char('#')))
            m_controller->setPageBreakColor(step);
        else
            m_controller->setPageBreakStyle(step);
        // Record and picker are compared after every step, so a step that updates only one of them
        // fails at that step.
        QCOMPARE(m_prefs->pageBreakColor(), colors[i]);
        QCOMPARE(m_controller->pickerColor(), colors[i]);
    }
    QVERIFY(m_host->preferences().isEmpty()); // in memory only until saved
}

// Presets follow the style: line offers three greys, color offers Blue, Green and Red, and column
// hides the row; a colour that is not one of the current presets, such as #123456 or #eff6ff under
// line, rings none.
void TestSettingsController::colorRowFollowsStyle_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("color");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QStringList>("tooltips");
    QTest::addColumn<QString>("ringed");

    QTest::newRow("column") << QStringLiteral("column") << QStringLiteral("#eff6ff") << false << QStringLiteral("Background Color")
                            << QStringList{} << QString();
    QTest::newRow("line preset") << QStringLiteral("line") << QStringLiteral("#1e293b") << true
                                 << QStringLiteral("Line Color")
                                 << QStringList{"Light Grey", "Medium Grey", "Dark Grey"} << QStringLiteral("#1e293b");
    QTest::newRow("background preset") << QStringLiteral("color") << QStringLiteral("#fef2f2") << true
                                       << QStringLiteral("Background Color") << QStringList{"Blue", "Green", "Red"}
                                       << QStringLiteral("#fef2f2");
    QTest::newRow("custom colour rings none") << QStringLiteral("line") << QStringLiteral("#123456") << true
                                              << QStringLiteral("Line Color")
                                              << QStringList{"Light Grey", "Medium Grey", "Dark Grey"} << QString();
    QTest::newRow("blue kept as a line rings none") << QStringLiteral("line") << QStringLiteral("#eff6ff") << true
                                                    << QStringLiteral("Line Color")
                                                    << QStringList{"Light Grey", "Medium Grey", "Dark Grey"}
                                                    << QString();
}

void TestSettingsController::colorRowFollowsStyle()
{
    QFETCH(QString, style);
    QFETCH(QString, color);
    // The colour goes straight into the record without opening, so only setPageBreakStyle's own
    // colour rule runs before the row is read.
    m_prefs->set("pageBreakColor", color.toStdString());
    // At least one pageBreakLookChanged is required; more than one emission per style change is
    // allowed.
    QSignalSpy look(m_controller.get(), &SettingsController::pageBreakLookChanged);
    m_controller->setPageBreakStyle(style);
    QVERIFY(look.count() >= 1);
    QCOMPARE(m_controller->pageBreakStyle(), style);
    QTEST(m_controller->colorRowVisible(), "visible");
    // The label is compared only while the row shows, so the column row's label entry is never
    // checked.
    if (m_controller->colorRowVisible())
        QTEST(m_controller->colorRowLabel(), "label");
    QStringList tooltips;
    for (const ColorPreset &preset : m_controller->presets())
        tooltips << preset.tooltip;
    QTEST(tooltips, "tooltips");
    // An empty QString stands for no ringed preset.
    QTEST(m_controller->ringedPreset(), "ringed");
}

void TestSettingsController::pageBreaksOffWithoutSaving()
{
    // The raw JSON is set on the host and loaded through the controller, so the final check can
    // compare the untouched text character for character.
    m_host->setPreference(kExtractionKey, QStringLiteral(R"({"showPageBreaks":true,"pageBreakStyle":"column"})"));
    QVERIFY(m_controller->loadStoredPreferences());
    m_controller->openSettingsModal();

    QSignalSpy options(m_controller.get(), &SettingsController::pageBreakOptionsChanged);
    QSignalSpy changed(m_controller.get(), &SettingsController::pageBreakPrefsChanged);
    // Unlike the sliders, this switch writes showPageBreaks into the record at once and reports
    // pageBreakOptionsChanged with false, the collapsed state.
    m_controller->setShowPageBreaksChecked(false);
    QVERIFY(!m_prefs->showPageBreaks()); // at once, without saving
    QCOMPARE(options.count(), 1);
    QCOMPARE(options.at(0).at(0).toBool(), false);
    QVERIFY(changed.count() >= 1);
    // The style also reaches the record at once.
    m_controller->setPageBreakStyle(QStringLiteral("line"));
    // Closing without saving keeps these in-memory changes in the record for the run but writes
    // nothing to the host.
    m_controller->closeSettings();

    QVERIFY(!m_controller->isOpen());
    QVERIFY(!m_prefs->showPageBreaks()); // for the rest of the run
    QCOMPARE(m_prefs->pageBreakStyle(), QStringLiteral("line"));
    const auto stored = m_host->preference(kExtractionKey);
    // The host text is still exactly what was set at the start, so neither change stored anything.
    QCOMPARE(*stored, QStringLiteral(R"({"showPageBreaks":true,"pageBreakStyle":"column"})"));
    QVERIFY(!m_host->preference(kGraphicsKey));

    // The next start reads what was stored.
    ExtractionPrefs nextRun;
    GraphicsPrefs nextGraphics;
    // readStoredPreferences takes a lookup function, a graphics record and an extraction record;
    // reading from the same host stands for the next start, which again sees page breaks on and
    // column style.
    QVERIFY(readStoredPreferences([this](const QString &key) { return m_host->preference(key); }, nextGraphics,
                                  nextRun));
    QVERIFY(nextRun.showPageBreaks());
    QCOMPARE(nextRun.pageBreakStyle(), QStringLiteral("column"));
}

void TestSettingsController::unsavedControlsAreDropped()
{
    m_controller->openSettingsModal();
    m_controller->setRowTolerance(30);
    m_controller->setStrictness(90);
    m_controller->setMergeRowsChecked(true);
    m_controller->setEffectsChecked(false);
    m_controller->setAnimationsChecked(false);
    // Every kind of control is changed, the text field and the effects flag included, so a leak
    // from any of them into the records, Motion or the host fails below.
    m_controller->setMaxDocsText(QStringLiteral("9"));
    m_controller->closeSettings();

    const ExtractionPrefs defaults;
    // Comparing stored JSON forms against a fresh record checks every extraction field at once.
    QCOMPARE(m_prefs->toStoredJson(), defaults.toStoredJson());
    QVERIFY(*m_graphics == GraphicsPrefs());
    // Unchecking effects without saving must not reach Motion; low-spec mode only changes on save.
    QVERIFY(!Motion::instance().lowSpec());
    QVERIFY(m_host->preferences().isEmpty());

    m_controller->openSettingsModal(); // the controls show the records again
    // 10, 65, unchecked merge, effects on and a limit of 0 are the fresh records' values, not the
    // discarded 30, 90 and 9.
    QCOMPARE(m_controller->rowTolerance(), 10);
    QCOMPARE(m_controller->strictness(), 65);
    QVERIFY(!m_controller->mergeRowsChecked());
    QVERIFY(m_controller->effectsChecked());
    QCOMPARE(m_controller->maxDocsText(), QStringLiteral("0"));
}

// Rows decide the follow-ups of a save: rerunExtractionRequested only when rows exist and an
// extraction setting changed (tolerance, strictness, merge, page breaks or text recognition),
// never for animations or break colour, and textBoundsRebuildRequested in each row with bounds
// shown.
void TestSettingsController::saveFollowUps_data()
{
    QTest::addColumn<bool>("hasRows");
    QTest::addColumn<bool>("boundsShown");
    QTest::addColumn<QString>("change"); // what the user changed before saving
    QTest::addColumn<bool>("rerun");
    QTest::newRow("no rows, no bounds") << false << false << "row tolerance" << false;
    QTest::newRow("rows, nothing changed") << true << false << "" << false;
    QTest::newRow("rows, look of the animations changed") << true << false << "animations" << false;
    QTest::newRow("rows, page-break colour changed") << true << false << "break colour" << false;
    QTest::newRow("rows, row tolerance changed") << true << false << "row tolerance" << true;
    QTest::newRow("rows, strictness changed") << true << false << "strictness" << true;
    QTest::newRow("rows, merge changed") << true << false << "merge" << true;
    QTest::newRow("rows, page breaks changed") << true << false << "page breaks" << true;
    QTest::newRow("rows, text recognition changed") << true << false << "ocr" << true;
    QTest::newRow("bounds shown") << false << true << "" << false;
    QTest::newRow("rows and bounds, tolerance changed") << true << true << "row tolerance" << true;
}

void TestSettingsController::saveFollowUps()
{
    QFETCH(bool, hasRows);
    QFETCH(bool, boundsShown);
    QFETCH(QString, change);
    QFETCH(bool, rerun);
    // Both facts are handed over as callbacks capturing copies of the row values, so the
    // controller gets the row's answer whenever it asks.
    m_controller->setHasRows([hasRows] { return hasRows; });
    m_controller->setTextBoundsShown([boundsShown] { return boundsShown; });
    m_controller->openSettingsModal();
    if (change == QLatin1String("animations"))
        m_controller->setAnimationsChecked(!m_controller->animationsChecked());
    else if (change == QLatin1String("break colour"))
        m_controller->setPageBreakColor(QStringLiteral("#123456"));
    else if (change == QLatin1String("row tolerance"))
        m_controller->setRowTolerance(m_controller->rowTolerance() + 3);
    else if (change == QLatin1String("strictness"))
        m_controller->setStrictness(m_controller->strictness() + 10);
    else if (change == QLatin1String("merge"))
        m_controller->setMergeRowsChecked(!m_controller->mergeRowsChecked());
    else if (change == QLatin1String("page breaks"))
        m_controller->setShowPageBreaksChecked(!m_controller->showPageBreaksChecked());
    else if (change == QLatin1String("ocr"))
        m_controller->setOcrChoice(OcrChoice::Always);

    // Each signal appends its name, so the list records emission order; connecting after the
    // changes means only the save's emissions are recorded.
    QStringList order;
    connect(m_controller.get(), &SettingsController::openChanged, this,
            [&order](bool open) { order << (open ? "open" : "closed"); });
    connect(m_controller.get(), &SettingsController::saved, this, [&order, this] {
        // Both records are stored by then.
        QVERIFY(m_host->preference(kGraphicsKey));
        QVERIFY(m_host->preference(kExtractionKey));
        order << "saved";
    });
    connect(m_controller.get(), &SettingsController::textBoundsRebuildRequested, this, [&order] { order << "bounds"; });
    connect(m_controller.get(), &SettingsController::rerunExtractionRequested, this, [&order] { order << "rerun"; });
    m_controller->saveSettings();

    // The expected order is close, saved, bounds rebuild, then rerun, with the last two present
    // only when their row asks for them.
    QStringList expected{"closed", "saved"};
    if (boundsShown)
        expected << "bounds";
    if (rerun)
        expected << "rerun";
    QCOMPARE(order, expected);
    QVERIFY(!m_controller->isOpen());
}

// The timeout field is in seconds: 20 by default, capped at 3600 so 99999 stores 3600, and both 0
// and text fall back to 20 instead of keeping the shown 30.
void TestSettingsController::pageTimeoutFromField_data()
{
    QTest::addColumn<QString>("stored"); // the record before opening
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typed"); // empty: left as shown
    QTest::addColumn<int>("saved");

    QTest::newRow("default") << QStringLiteral("{}") << QStringLiteral("20") << QString() << 20;
    QTest::newRow("stored 45") << QStringLiteral(R"({"pageTimeout":45})") << QStringLiteral("45") << QString() << 45;
    QTest::newRow("typed 90") << QStringLiteral("{}") << QStringLiteral("20") << QStringLiteral("90") << 90;
    QTest::newRow("typed beyond an hour") << QStringLiteral("{}") << QStringLiteral("20") << QStringLiteral("99999")
                                          << 3600;
    QTest::newRow("typed 0") << QStringLiteral("{}") << QStringLiteral("20") << QStringLiteral("0") << 20;
    QTest::newRow("typed text") << QStringLiteral(R"({"pageTimeout":30})") << QStringLiteral("30")
                                << QStringLiteral("abc") << 20;
}

void TestSettingsController::pageTimeoutFromField()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(int, saved);
    // mergeStored reads JSON text into the record and reports success; "{}" leaves every default
    // in place.
    QVERIFY(m_prefs->mergeStored(stored));
    m_controller->openSettingsModal();
    QCOMPARE(m_controller->pageTimeoutText(), shown);
    if (!typed.isEmpty())
        m_controller->setPageTimeoutText(typed);
    m_controller->saveSettings();
    // pageTimeoutSeconds is a double view of the same stored integer, so 3600 reads as 3600.0.
    QCOMPARE(m_prefs->pageTimeoutSeconds(), double(saved));
    QCOMPARE(parsed(m_host->preference(kExtractionKey))["pageTimeout"].get<int>(), saved);
}

void TestSettingsController::storedRecordsKeepKeyOrder()
{
    // An unknown "custom" key and a shuffled key order are stored so the save can show what
    // happens to each.
    m_host->setPreference(kExtractionKey, QStringLiteral(R"({"custom":[1,2],"mergeRows":true,"rowTolerance":5})"));
    m_host->setPreference(kGraphicsKey, QStringLiteral(R"({"maxDocsPerSession":5,"animations":true,"effects":true})"));
    QVERIFY(m_controller->loadStoredPreferences());
    m_controller->openSettingsModal();
    m_controller->setAnimationsChecked(false);
    m_controller->setStrictness(70);
    m_controller->setPageBreakStyle(QStringLiteral("line"));
    m_controller->saveSettings();

    // Graphics keys come back in a fixed order, effects, animations, maxDocsPerSession, not in the
    // stored order; only the changed animations flag differs.
    QCOMPARE(*m_host->preference(kGraphicsKey),
             QStringLiteral(R"({"effects":true,"animations":false,"maxDocsPerSession":5})"));
    // The extraction record is written in its own key order with every known field filled in,
    // defaults included, and the unknown custom array survives, placed between pageBreakColor and
    // pageTimeout.
    QCOMPARE(*m_host->preference(kExtractionKey),
             QStringLiteral(R"({"rowTolerance":5,"boxScale":1,"columnIsolation":0,"showPageBreaks":true,)"
                            R"("overlapThreshold":70,"mergeRows":true,"pageBreakStyle":"line",)"
                            R"("pageBreakColor":"#eff6ff","custom":[1,2],"pageTimeout":20,"ocrMode":"ask","ocrLanguages":"eng"})"));
}

void TestSettingsController::storedGraphicsWithoutFlags()
{
    // Only the limit is stored; the missing flags load as false rather than the true of a fresh
    // record, and effects off turns on low-spec mode.
    m_host->setPreference(kGraphicsKey, QStringLiteral(R"({"maxDocsPerSession":3})"));
    // Both spies start before loading, so the single lowSpecChanged and documentLimitChanged
    // counted come from loadStoredPreferences itself.
    QSignalSpy lowSpec(&Motion::instance(), &Motion::lowSpecChanged);
    QSignalSpy limit(m_controller.get(), &SettingsController::documentLimitChanged);
    QVERIFY(m_controller->loadStoredPreferences());
    QVERIFY(!m_graphics->effects);
    QVERIFY(!m_graphics->animations);
    QCOMPARE(m_graphics->maxDocsPerSession, 3);
    QVERIFY(Motion::instance().lowSpec());
    QCOMPARE(lowSpec.count(), 1);
    QCOMPARE(limit.count(), 1);
    QCOMPARE(limit.at(0).at(0).toInt(), 3);

    m_controller->openSettingsModal();
    QVERIFY(!m_controller->effectsChecked());
    QVERIFY(!m_controller->animationsChecked());
}

void TestSettingsController::unreadableStoredValue()
{
    m_host->setPreference(kGraphicsKey, QStringLiteral(R"({"effects":false})"));
    m_host->setPreference(kExtractionKey, QStringLiteral("{broken"));
    // The malformed extraction record logs a warning starting "Error loading prefs"; ignoreMessage
    // makes that message expected, so its absence would fail the case and its presence does not.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Error loading prefs")));
    // Loading reports false when the extraction record does not parse.
    QVERIFY(!m_controller->loadStoredPreferences());
    // The good graphics value is not taken either, so no low-spec mode.
    QVERIFY(*m_graphics == GraphicsPrefs());
    QVERIFY(!Motion::instance().lowSpec());
    // The extraction record stays at its defaults as well.
    QCOMPARE(m_prefs->toStoredJson(), ExtractionPrefs().toStoredJson());
}

void TestSettingsController::savingEffectsSwitchesLowSpecAtOnce()
{
    m_controller->openSettingsModal();
    m_controller->setEffectsChecked(false);
    QVERIFY(!Motion::instance().lowSpec()); // not before saving
    // The spy starts after the uncheck, so only the switch made by saving is counted.
    QSignalSpy lowSpec(&Motion::instance(), &Motion::lowSpecChanged);
    m_controller->saveSettings();
    QVERIFY(Motion::instance().lowSpec());
    QCOMPARE(lowSpec.count(), 1);
    QVERIFY(!parsed(m_host->preference(kGraphicsKey))["effects"].get<bool>());

    // Reopening shows the saved false flag; turning effects back on and saving leaves low-spec
    // mode again.
    m_controller->openSettingsModal();
    QVERIFY(!m_controller->effectsChecked());
    m_controller->setEffectsChecked(true);
    m_controller->saveSettings();
    QVERIFY(!Motion::instance().lowSpec());
}

// Main is the only view without a back button; titles are the English strings.
void TestSettingsController::navigationTitles_data()
{
    QTest::addColumn<View>("view");
    QTest::addColumn<QString>("english");
    QTest::addColumn<bool>("back");
    QTest::newRow("main") << View::Main << QStringLiteral("Configuration") << false;
    QTest::newRow("extraction") << View::Extraction << QStringLiteral("Extraction Engine") << true;
    QTest::newRow("graphics") << View::Graphics << QStringLiteral("Performance") << true;
    QTest::newRow("languages") << View::Languages << QStringLiteral("Language") << true;
}

void TestSettingsController::navigationTitles()
{
    QFETCH(View, view);
    QFETCH(QString, english);
    // Starting from a different view makes navigateSettings(view) a real change, so exactly one
    // viewChanged is expected: Main starts from Languages, the others from Main.
    if (view != View::Main)
        m_controller->navigateSettings(View::Main);
    else
        m_controller->navigateSettings(View::Languages);
    QSignalSpy views(m_controller.get(), &SettingsController::viewChanged);
    m_controller->navigateSettings(view);
    QCOMPARE(views.count(), 1);
    QCOMPARE(m_controller->view(), view);
    QTEST(m_controller->backVisible(), "back");
    QCOMPARE(m_controller->title(), english);

    // Titles come from the current language.
    Localizer::instance().setLanguage(QStringLiteral("de"));
    // The expected German title comes from the Localizer table through titleKey, so no translation
    // is hard-coded; QVERIFY requires the key to exist in German.
    const std::optional<QString> german =
        Localizer::instance().lookup(QStringLiteral("de"), SettingsController::titleKey(view));
    QVERIFY(german);
    QCOMPARE(m_controller->title(), *german);
}

void TestSettingsController::languageAppliesAtOnce()
{
    // Three highlight changes are expected across opening the Languages view and the two choices
    // below.
    QSignalSpy marked(m_controller.get(), &SettingsController::highlightedLanguageChanged);
    m_controller->navigateSettings(View::Languages);
    QCOMPARE(m_controller->highlightedLanguage(), QStringLiteral("en")); // the view marks the current one

    m_controller->chooseLanguage(QStringLiteral("de"));
    QCOMPARE(Localizer::instance().language(), QStringLiteral("de"));
    QCOMPARE(m_controller->highlightedLanguage(), QStringLiteral("de"));
    QCOMPARE(m_storedLanguages, QStringList{QStringLiteral("de")}); // stored without "Save Changes"
    QVERIFY(m_host->preferences().isEmpty());

    m_controller->chooseLanguage(QStringLiteral("it")); // unknown: English
    QCOMPARE(m_controller->highlightedLanguage(), QStringLiteral("en"));
    QCOMPARE(marked.count(), 3);

    // The check covers only the mark; the Localizer language is not read after this call.
    m_controller->highlightLang(QStringLiteral("ja")); // start-up marks the stored one
    QCOMPARE(m_controller->highlightedLanguage(), QStringLiteral("ja"));
}

void TestSettingsController::demonstrationToggles()
{
    m_controller->openSettingsModal();
    QSignalSpy shown(m_controller.get(), &SettingsController::gifVisibleChanged);
    // Each toggle flips gifVisible; the third leaves it shown so closing has something to hide.
    m_controller->toggleGif();
    QVERIFY(m_controller->gifVisible());
    m_controller->toggleGif();
    QVERIFY(!m_controller->gifVisible());
    m_controller->toggleGif();
    m_controller->closeSettings(); // closing takes the example with it
    QVERIFY(!m_controller->gifVisible());
    // Four emissions: three toggles plus the hide done by closeSettings.
    QCOMPARE(shown.count(), 4);
}

// QTEST_GUILESS_MAIN runs the cases under a QCoreApplication, enough since no case here creates a
// widget.
QTEST_GUILESS_MAIN(TestSettingsController)
#include "tst_settings_controller.moc"
