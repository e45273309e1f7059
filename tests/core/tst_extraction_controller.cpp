/*
 * Drives ExtractionController against an AppState that holds a fake page source, and checks what
 * each press of extraction leaves in that state and which signals it emits. LinesSource serves
 * pages with one text run on the left and one amount run on the right. It can throw on one chosen
 * page and refuse chosen pages as over budget, and it records every time limit it is handed.
 * openDocument and giveEveryPageZones prepare the state in order: a registered document entry, an
 * active source, then zones for each page. Most runs are asynchronous, so each test starts a run
 * and then waits with QTRY until isBusy is false before it inspects rows, highlights and the saved
 * document entry.
 */
#include "core/ExtractionController.h"
#include "core/PreviewNotice.h"

#include <QMutex>
#include <QSignalSpy>
#include <QTest>

using namespace tf;

namespace {

// Pages of one line each: "<page>-a <page>-b" on the left half, the amount on the right.
class LinesSource : public PageSource
{
public:
    // A failingPage of 0 never matches, because the tests number pages from 1, so by default no
    // page throws.
    explicit LinesSource(int pages, int failingPage = 0)
        : m_pages(pages)
        , m_failingPage(failingPage)
    {
    }
    int pageCount() const override { return m_pages; }
    Viewport viewport(int, double scale) const override
    {
        // Every page is the same 600 by 800 rectangle whatever page is asked for; only the scale
        // is passed through.
        return Viewport::forPage(QRectF(0, 0, 600, 800), 0, scale);
    }
    PageText pageText(int page) const override
    {
        // The failure test turns this DocumentError into the message "Error extracting: boom" and
        // a stop at this page.
        if (page == m_failingPage)
            throw DocumentError("boom");
        PageText text;
        text.viewport = viewport(page, 1);
        TextRun left;
        // The left run reads "p<page> left" and the right run holds the page number with two
        // decimals, so page 3 gives "p3 left" and "3.00", the values the tests compare.
        left.str = QStringLiteral("p%1 left").arg(page);
        // The last two transform entries place the run: x = 60 is 0.1 of the 600-unit width,
        // inside the Text zone of twoColumns (0.05 to 0.45), and the width of 120 keeps the run
        // there up to x = 180.
        left.transform = {10, 0, 0, 10, 60, 700};
        left.width = 120;
        left.height = 10;
        TextRun right;
        right.str = QStringLiteral("%1.00").arg(page);
        // x = 400 is about 0.67 of the width, inside the Amount zone (0.6 to 0.95). It shares the
        // vertical value 700 with the left run, so both runs sit on one line.
        right.transform = {10, 0, 0, 10, 400, 700};
        right.width = 40;
        right.height = 10;
        text.runs = {left, right};
        return text;
    }

    // Pages whose read goes over its budget, and the time limits reads were given.
    QList<int> overBudget;
    // Mutable so that the const read can record into it; the mutex guards it because the test
    // reads it on its own thread.
    mutable QList<qint64> timeLimitsSeen;
    mutable QMutex mutex;

    PageText pageTextWithin(int page, const PageReadBudget &budget) const override
    {
        {
            QMutexLocker lock(&mutex);
            // The limit is recorded before any throw, so refused pages count too: the budget test
            // expects five entries for five pages, two of them refused.
            timeLimitsSeen.append(qint64(budget.timeLimit.count()));
        }
        // The test fills overBudget before the source is handed to the state; after that it is
        // only read.
        if (overBudget.contains(page))
            throw PageOverBudget(QStringLiteral("Page %1 took longer than the limit").arg(page).toStdString());
        // Pages that are not listed fall back to PageSource's own budgeted read with the same
        // budget.
        return PageSource::pageTextWithin(page, budget);
    }

private:
    int m_pages;
    int m_failingPage;
};

ZoneList twoColumns()
{
    // Both zones span 0.05 to 0.95 of the height. Across the page, Text covers 0.05 to 0.45 and
    // Amount covers 0.6 to 0.95, which leaves a gap between them.
    return {Zone::drawn(1, QStringLiteral("Text"), 0.05, 0.05, 0.4, 0.9, 0),
            Zone::drawn(2, QStringLiteral("Amount"), 0.6, 0.05, 0.35, 0.9, 1)};
}

void openDocument(AppState &state, const QString &id, std::shared_ptr<const PageSource> source)
{
    // The entry is appended before restoreFromEntry so that findDocument(id) finds it; the result
    // is dereferenced without a check. restoreFromEntry is given the new source's page count, so
    // activePdf must be set first.
    DocumentEntry entry;
    entry.id = id;
    entry.name = id;
    state.documents.append(entry);
    state.resetForLoad();
    state.activeDocId = id;
    state.activePdf = std::move(source);
    state.restoreFromEntry(*state.findDocument(id), state.activePdf->pageCount());
}

void giveEveryPageZones(AppState &state, int pages)
{
    // Pages run from 1 to pages inclusive, the numbering the controller reports in highlights and
    // page marks.
    for (int p = 1; p <= pages; ++p)
        state.zonesMap[p] = twoColumns();
}

} // namespace

class TestExtractionController : public QObject
{
    Q_OBJECT

private slots:
    void refusals_data()
    {
        QTest::addColumn<bool>("withDocument");
        QTest::addColumn<bool>("zonesOnOtherPageOnly");
        QTest::addColumn<QString>("expected");
        // Both rows expect a refusal message before any run starts; the second row has a document
        // but draws zones on page 2 only.
        QTest::newRow("no document") << false << false << "Please upload PDF.";
        QTest::newRow("no zones on the page shown") << true << true << "Please draw columns first.";
    }

    void refusals()
    {
        QFETCH(bool, withDocument);
        QFETCH(bool, zonesOnOtherPageOnly);
        QFETCH(QString, expected);
        // An earlier row and a cached balance are loaded first, so the test can show that a
        // refusal drops the cached balance, keeps extractedData and never toggles busy.
        AppState state;
        if (withDocument)
            openDocument(state, QStringLiteral("a"), std::make_shared<LinesSource>(3));
        // pageMode is All, yet zones on page 2 alone are still expected to be refused with the
        // page-shown message.
        if (zonesOnOtherPageOnly)
            state.zonesMap[2] = twoColumns();
        state.pageMode = PageMode::All;
        state.cachedBalanceData = TabSnapshot{{{QStringLiteral("x")}}, {QStringLiteral("A")}, {80}};
        state.extractedData = {ExtractedRow()};
        ExtractionController controller(state);
        QSignalSpy messages(&controller, &ExtractionController::message);
        QSignalSpy busy(&controller, &ExtractionController::busyChanged);

        controller.processExtraction();

        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), expected);
        QVERIFY(!state.cachedBalanceData.has_value());
        QCOMPARE(state.extractedData.size(), 1); // earlier results untouched
        QCOMPARE(busy.size(), 0);
    }

    void allPagesGiveRowsAndSaveTheDocument()
    {
        AppState state;
        openDocument(state, QStringLiteral("a"), std::make_shared<LinesSource>(3));
        giveEveryPageZones(state, 3);
        state.pageMode = PageMode::All;
        ExtractionController controller(state);
        QSignalSpy busy(&controller, &ExtractionController::busyChanged);

        controller.processExtraction();
        // The run is asynchronous: right after the call the controller reports busy, and QTRY
        // spins the event loop until it finishes.
        QVERIFY(controller.isBusy());
        QTRY_VERIFY(!controller.isBusy());

        QCOMPARE(state.extractedData.size(), 3);
        QCOMPARE(state.extractedData.at(0).value(QStringLiteral("Text")), QStringLiteral("p1 left"));
        QCOMPARE(state.extractedData.at(2).value(QStringLiteral("Amount")), QStringLiteral("3.00"));
        // With page breaks left on, the row of each page carries "PAGE n" under kPageNumberKey.
        QCOMPARE(state.extractedData.at(2).value(kPageNumberKey), QStringLiteral("PAGE 3"));
        QCOMPARE(state.highlights().keys(), QList<int>({1, 2, 3}));
        QCOMPARE(state.resultsLook(), ResultsLook::Current);
        // The finished run is also written into the document's saved entry.
        QCOMPARE(state.findDocument(QStringLiteral("a"))->state.extractedData, state.extractedData);
        // busyChanged fires exactly twice per run, true at the start and false at the end.
        QCOMPARE(busy.size(), 2);
        QCOMPARE(busy.at(0).at(0).toBool(), true);
        QCOMPARE(busy.at(1).at(0).toBool(), false);

        // A run over the current page replaces every earlier result.
        state.pageMode = PageMode::Current;
        state.pageNum = 2;
        controller.processExtraction();
        QTRY_VERIFY(!controller.isBusy());
        QCOMPARE(state.extractedData.size(), 1);
        QCOMPARE(state.extractedData.at(0).value(QStringLiteral("Text")), QStringLiteral("p2 left"));
        QCOMPARE(state.highlights().keys(), QList<int>({2}));
    }

    void failureShowsTheEarlierPagesAsAPartialTable()
    {
        AppState state;
        // Page 3 throws, so only pages 1 and 2 give rows; pages 4 and 5 never show up.
        openDocument(state, QStringLiteral("a"), std::make_shared<LinesSource>(5, 3));
        giveEveryPageZones(state, 5);
        state.pageMode = PageMode::All;
        ExtractionController controller(state);
        QSignalSpy messages(&controller, &ExtractionController::message);

        controller.processExtraction();
        QTRY_VERIFY(!controller.isBusy());

        QCOMPARE(messages.size(), 1);
        // The controller puts "Error extracting: " in front of the source's exception text.
        QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("Error extracting: boom"));
        QCOMPARE(state.extractedData.size(), 2);
        QCOMPARE(state.highlights().keys(), QList<int>({1, 2}));
        // What the preview shows is what CSV writes: the two pages, current.
        QCOMPARE(state.resultsLook(), ResultsLook::Current);
        QCOMPARE(state.extractedPages, QList<int>({1, 2}));
        // extractionStoppedAt holds the failing page, and previewNotice turns it into a Partial
        // notice.
        QCOMPARE(state.extractionStoppedAt, std::optional<int>(3));
        QCOMPARE(previewNotice(state), (PreviewNotice{PreviewNotice::Kind::Partial, 1, 2, 3, 0}));
        QCOMPARE(state.findDocument(QStringLiteral("a"))->state.extractedData, state.extractedData);

        // A full run afterwards ends the partial mark.
        state.pageMode = PageMode::Current;
        // No pageNum is set here, so the run reads whichever page is shown. It succeeds, which
        // clears extractionStoppedAt.
        controller.processExtraction();
        QTRY_VERIFY(!controller.isBusy());
        QVERIFY(!state.extractionStoppedAt);
        QCOMPARE(previewNotice(state).kind, PreviewNotice::Kind::PageShownOnly);
    }

    // Rows corrected in the editor are replaced only once the user agrees;
    // a No leaves them, and the saved editor tabs, as they were.
    void editedRowsAreReplacedOnlyAfterAYes_data()
    {
        QTest::addColumn<bool>("edited");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("restart");
        QTest::newRow("raw rows: no question") << false << false << false;
        QTest::newRow("edited rows, no") << true << false << false;
        QTest::newRow("edited rows, yes") << true << true << false;
        QTest::newRow("edited rows, settings saved, no") << true << false << true;
        QTest::newRow("edited rows, settings saved, yes") << true << true << true;
    }

    void editedRowsAreReplacedOnlyAfterAYes()
    {
        QFETCH(bool, edited);
        QFETCH(bool, yes);
        QFETCH(bool, restart);
        AppState state;
        openDocument(state, QStringLiteral("a"), std::make_shared<LinesSource>(1));
        giveEveryPageZones(state, 1);
        ExtractionController controller(state);
        QStringList questions;
        std::function<void(bool)> pending;
        // The hook plays the dialog: it keeps the question and the answer callback, and the test
        // answers later through pending.
        controller.setConfirm([&](const QString &question, std::function<void(bool)> answer) {
            questions.append(question);
            pending = std::move(answer);
        });
        controller.processExtraction();
        QTRY_VERIFY(!controller.isBusy());
        QCOMPARE(state.extractedData.size(), 1);

        ExtractedRow corrected;
        corrected.set(QStringLiteral("Text"), QStringLiteral("corrected"));
        state.extractedData = {corrected};
        state.extractedRowsEdited = edited;
        // A cached balance is set so the test can see it dropped together with the rows on
        // replacement, and kept otherwise.
        state.cachedBalanceData = TabSnapshot{{{"1"}}, {"Running Balance"}, {100}};
        // restart and processExtraction must both respect the edited flag.
        restart ? controller.restart() : controller.processExtraction();
        if (!edited) {
            QVERIFY(questions.isEmpty());
        } else {
            QCOMPARE(questions, QStringList{QStringLiteral("Extract again and replace your edited rows?")});
            QVERIFY(!controller.isBusy()); // nothing runs while the question is up
            controller.processExtraction(); // nor does a second press ask twice
            QCOMPARE(questions.size(), 1);
            pending(yes);
        }
        QTRY_VERIFY(!controller.isBusy());
        // Rows are replaced when they were not edited or the answer was yes. With edited = true
        // and yes = false, the corrected row, the edited flag and the cached balance all survive.
        const bool replaced = !edited || yes;
        QCOMPARE(state.extractedData.first().value(QStringLiteral("Text")),
                 replaced ? QStringLiteral("p1 left") : QStringLiteral("corrected"));
        QCOMPARE(state.extractedRowsEdited, !replaced);
        QCOMPARE(state.cachedBalanceData.has_value(), !replaced);
    }

    void restartAppliesTheSettingsOfNow()
    {
        AppState state;
        // Sixty pages keep the first run busy long enough to change the preferences and restart
        // mid-way.
        openDocument(state, QStringLiteral("a"), std::make_shared<LinesSource>(60));
        giveEveryPageZones(state, 60);
        state.pageMode = PageMode::All;
        ExtractionController controller(state);
        QSignalSpy busy(&controller, &ExtractionController::busyChanged);

        controller.processExtraction();
        QVERIFY(controller.isBusy());
        // Turning page breaks off is what lets the checks below tell the rows of the new run,
        // which have no kPageNumberKey, from rows of the old run.
        QVERIFY(state.prefs.mergeStored(QStringLiteral(R"({"showPageBreaks":false})")));
        controller.restart();
        QVERIFY(controller.isBusy());
        QTRY_VERIFY(!controller.isBusy());

        // Exactly 60 rows with no page marks show that the first run's rows were discarded, not
        // mixed in.
        QCOMPARE(state.extractedData.size(), 60);
        for (const ExtractedRow &row : std::as_const(state.extractedData))
            QVERIFY2(!row.contains(kPageNumberKey), "a row from the run with the old settings");
        QCOMPARE(busy.last().at(0).toBool(), false);
    }

    void pagesOverBudgetAreSkippedAndNamed()
    {
        AppState state;
        auto source = std::make_shared<LinesSource>(5);
        source->overBudget = {2, 4};
        openDocument(state, QStringLiteral("a"), source);
        giveEveryPageZones(state, 5);
        state.pageMode = PageMode::All;
        // A pageTimeout of 7 is expected to reach every read as a time limit with a count of 7000.
        QVERIFY(state.prefs.mergeStored(QStringLiteral(R"({"pageTimeout": 7})")));
        ExtractionController controller(state);
        QSignalSpy messages(&controller, &ExtractionController::message);

        controller.processExtraction();
        QTRY_VERIFY(!controller.isBusy());

        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).at(0).toString(),
                 QStringLiteral("Pages 2, 4 could not be read (they took too long, or held too much text or too "
                                "large an image) and were skipped."));
        // Pages 2 and 4 are dropped without stopping the run, so the rows come from pages 1, 3 and
        // 5, and the second row is page 3's.
        QCOMPARE(state.extractedData.size(), 3);
        QCOMPARE(state.extractedData.at(1).value(QStringLiteral("Text")), QStringLiteral("p3 left"));
        QCOMPARE(state.highlights().keys(), QList<int>({1, 3, 5}));
        QCOMPARE(state.resultsLook(), ResultsLook::Current);
        QMutexLocker lock(&source->mutex);
        QCOMPARE(source->timeLimitsSeen.size(), 5);
        for (qint64 limit : source->timeLimitsSeen)
            QCOMPARE(limit, qint64(7000));
    }

    void documentSwitchedAwayDuringARunKeepsItsEarlierRows()
    {
        AppState state;
        auto sourceA = std::make_shared<LinesSource>(40);
        openDocument(state, QStringLiteral("a"), sourceA);
        giveEveryPageZones(state, 40);
        ExtractionController controller(state);
        controller.processExtraction(); // the page shown
        QTRY_VERIFY(!controller.isBusy());
        // before holds the single row from the page-shown run; it must come back as document a's
        // saved rows at the end.
        const RowList before = state.extractedData;
        QCOMPARE(before.size(), 1);

        state.pageMode = PageMode::All;
        controller.processExtraction();
        QVERIFY(controller.isBusy());
        controller.processExtraction(); // ignored while a run is in progress
        QCOMPARE(state.extractedData, before); // kept until the run ends
        // Saving before abandon puts the one-row result into a's entry; the abandoned run must not
        // overwrite it later.
        state.saveCurrentDocState();
        controller.abandon();
        // Opening b while the abandoned run may still be reading a checks that late results land
        // in neither document.
        openDocument(state, QStringLiteral("b"), std::make_shared<LinesSource>(2));
        QTRY_VERIFY(!controller.isBusy());
        // The extra wait lets any queued signal from the abandoned run arrive before the checks.
        QTest::qWait(50);

        QVERIFY(state.extractedData.isEmpty());
        QVERIFY(state.highlights().isEmpty());
        QVERIFY(state.findDocument(QStringLiteral("b"))->state.extractedData.isEmpty());
        QCOMPARE(state.findDocument(QStringLiteral("a"))->state.extractedData, before);
    }
};

// Runs the tests with an event loop but no GUI, which QTRY_VERIFY and the signals queued from
// worker threads need.
QTEST_GUILESS_MAIN(TestExtractionController)
#include "tst_extraction_controller.moc"
