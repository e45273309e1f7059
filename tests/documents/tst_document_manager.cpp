/*
 * Tests DocumentManager working on an AppState. Most cases use the FakePdfEngine, whose opens need
 * no real PDFs and can be held back; a few use the engine from createPopplerEngine with PDFs built
 * by statementPdf. Files enter through handleMultiUpload or loadDroppedFiles, switching goes
 * through openFromDrawer, and removal through removeDocument. Opens run on the global thread pool
 * and their answers come back as posted events, so tests wait with QTRY_ macros or deliverAnswers
 * before checking the state, the signals and the drawer and header the manager exposes.
 */
#include "documents/DocumentManager.h"

#include "FakePdfEngine.h"
#include "PdfFixture.h"

#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

using namespace tf;
using tf::testing::activeLabel;
using tf::testing::fakePdf;
using tf::testing::picked;
using tf::testing::statementPdf;

namespace {

// A fake file named after its label ("A" -> "A.pdf").
PickedFile fake(const QString &label, int pages = 2)
{
    // "A" becomes the name "A.pdf" with fake bytes labelled "A", so activeLabel of the opened
    // document returns "A".
    return picked(label + QStringLiteral(".pdf"), fakePdf(label, pages));
}

QString firstWordOfActive(const AppState &state)
{
    // Page numbers are 1-based. For a fake document the first run is its label; the real-engine
    // tests compare it with the word statementPdf wrote first.
    if (!state.activePdf)
        return {};
    const PageText text = state.activePdf->pageText(1);
    return text.runs.isEmpty() ? QString() : text.runs.first().str;
}

QStringList names(const AppState &state)
{
    QStringList list;
    for (const DocumentEntry &entry : state.documents)
        list.append(entry.name);
    return list;
}

// A single-cell row. It gives a document extracted data, either to mark it in the drawer or to
// check that the data survives switching.
ExtractedRow row(const QString &key, const QString &value)
{
    ExtractedRow r;
    r.set(key, value);
    return r;
}

// The manager over a fake engine.
struct Setup
{
    AppState state;
    // Members are built in the order they are declared, so state and engine exist before manager,
    // and manager is destroyed before either of them.
    std::shared_ptr<testing::FakePdfEngine> engine = std::make_shared<testing::FakePdfEngine>();
    DocumentManager manager{state, engine};

    // The body runs before the members are destroyed, so held opens are let through while the
    // manager still exists. Otherwise a worker blocked on a gate would keep a pool thread busy
    // into the next test.
    ~Setup() { engine->releaseAll(); }

    // Matches the listed name after any suffix, such as "march (2)". It returns an empty id when
    // no entry matches.
    QString idOf(const QString &name) const
    {
        for (const DocumentEntry &entry : state.documents) {
            if (entry.name == name)
                return entry.id;
        }
        return {};
    }
    bool settled() const { return !manager.isOpening(); }
};

// Waits until only the held opens still occupy workers, then delivers the
// answers of the others (posted before their workers finish).
void deliverAnswers(int stillHeld = 0)
{
    // A worker still blocked on a gate counts as active, so this waits until only those remain.
    // sendPostedEvents delivers what the finished workers posted, and processEvents handles
    // anything those deliveries posted in turn.
    QTRY_COMPARE(QThreadPool::globalInstance()->activeThreadCount(), stillHeld);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace

class TestDocumentManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Held opens occupy workers; leave room for the others.
        QThreadPool::globalInstance()->setMaxThreadCount(8);
    }

    void threeFilesIntoAnEmptyList()
    {
        AppState state;
        DocumentManager manager(state, createPopplerEngine());
        QSignalSpy opened(&manager, &DocumentManager::documentOpened);

        // Only the first PDF is opened; notes.txt is left out of the list.
        manager.handleMultiUpload({picked(QStringLiteral("January.pdf"), statementPdf("Jan")),
                                   picked(QStringLiteral("notes.txt"), "just text"),
                                   picked(QStringLiteral("February.PDF"), statementPdf("Feb")),
                                   picked(QStringLiteral("archive.pdf.pdf"), statementPdf("Mar"))});

        // Only the last extension is dropped, whatever its case: "February.PDF" gives "February"
        // and "archive.pdf.pdf" gives "archive.pdf".
        QCOMPARE(names(state), QStringList({"January", "February", "archive.pdf"}));
        QCOMPARE(state.activeDocId, state.documents.at(0).id);
        QTRY_COMPARE(opened.size(), 1);
        QVERIFY(!manager.isOpening()); // nothing else of the selection opens
        QCOMPARE(firstWordOfActive(state), QStringLiteral("Jan"));
        QCOMPARE(state.currentFileName, QStringLiteral("January"));
        QCOMPARE(state.history.size(), 1); // the document's first state
        QCOMPARE(state.pageNum, 1);
        QCOMPARE(manager.pageArea(), PageArea::Page);
    }

    void fileNames_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("listed");
        QTest::newRow("upper-case extension") << "Statement.PDF" << "Statement";
        QTest::newRow("doubled extension") << "archive.pdf.pdf" << "archive.pdf";
        QTest::newRow("mixed case") << "May.Pdf" << "May";
        QTest::newRow("dots inside") << "acct.2024.03.pdf" << "acct.2024.03";
    }

    void fileNames()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, listed);
        Setup s;
        // The fake's label "x" differs from the file name; the listed name comes from the file
        // name alone.
        s.manager.handleMultiUpload({picked(fileName, fakePdf(QStringLiteral("x")))});
        QCOMPARE(names(s.state), QStringList{listed});
        QTRY_VERIFY(s.settled());
        QCOMPARE(s.state.currentFileName, listed);
    }

    // Two files of one name (from two folders) are told apart in the list.
    void sameNamesGetASuffix()
    {
        Setup s;
        // Trace: "March" is kept. "march.PDF" collides with "March" regardless of case and becomes
        // "march (2)". "March (2).pdf" then collides with that and becomes "March (2) (2)". The
        // dropped "March.pdf" takes "March (3)".
        s.manager.handleMultiUpload({picked(QStringLiteral("March.pdf"), fakePdf(QStringLiteral("a"))),
                                     picked(QStringLiteral("march.PDF"), fakePdf(QStringLiteral("b"))),
                                     picked(QStringLiteral("March (2).pdf"), fakePdf(QStringLiteral("c")))});
        QTRY_VERIFY(s.settled());
        s.manager.loadDroppedFiles({picked(QStringLiteral("March.pdf"), fakePdf(QStringLiteral("d")))});
        QCOMPARE(names(s.state), (QStringList{"March", "march (2)", "March (2) (2)", "March (3)"}));
        QTRY_VERIFY(s.settled());
        // Removing "march (2)" frees that name, so the next "March.pdf" takes "March (2)" instead
        // of "March (4)".
        s.manager.removeDocument(s.idOf(QStringLiteral("march (2)")));
        s.manager.loadDroppedFiles({picked(QStringLiteral("March.pdf"), fakePdf(QStringLiteral("e")))});
        QCOMPARE(names(s.state).last(), QStringLiteral("March (2)"));
        QTRY_VERIFY(s.settled());
    }

    void droppedFilesAreAppendedWithoutSwitching()
    {
        Setup s;
        s.manager.handleMultiUpload({fake("A")});
        QTRY_VERIFY(s.state.activePdf);
        // An unsaved zone stands for live work; adding files must neither store it away nor reset
        // it.
        s.state.pageZones().append(Zone::drawn(1, QStringLiteral("Date"), 0.1, 0.1, 0.2, 0.2, 0));
        QSignalSpy switching(&s.manager, &DocumentManager::aboutToSwitch);

        s.manager.loadDroppedFiles({fake("B"), fake("C")});

        QCOMPARE(names(s.state), QStringList({"A", "B", "C"}));
        QCOMPARE(s.state.activeDocId, s.idOf("A"));
        // Dropped files are only listed, not opened, so nothing is opening right after the call.
        QVERIFY(!s.manager.isOpening());
        QCOMPARE(switching.size(), 0);
        QCOMPARE(activeLabel(s.state.activePdf), QStringLiteral("A"));
        QCOMPARE(s.state.pageZones().size(), 1); // the live work is untouched
    }

    void limit_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("dropped");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("messages");
        const QString hit2 = QStringLiteral("PDF limit reached (2). Increase it in Settings → Performance.");
        // Trace: A is loaded and the limit is 2. B fills it, skip.txt is ignored, C hits the limit
        // and raises the one message, and D is refused without a second message.
        QTest::newRow("limit 2, one loaded, three chosen")
            << 2 << false << QStringList{"A", "B"} << QStringList{hit2};
        QTest::newRow("limit 2, one loaded, three dropped")
            << 2 << true << QStringList{"A", "B"} << QStringList{hit2};
        // A limit of 0 means no limit, so all four are added and no message is shown.
        QTest::newRow("limit 0 never stops") << 0 << false << QStringList{"A", "B", "C", "D"} << QStringList{};
        // A alone already fills a limit of 1; nothing is added, and the message still appears
        // once.
        QTest::newRow("limit 1 already reached")
            << 1 << false << QStringList{"A"}
            << QStringList{QStringLiteral("PDF limit reached (1). Increase it in Settings → Performance.")};
        QTest::newRow("limit 4 is just enough") << 4 << false << QStringList{"A", "B", "C", "D"} << QStringList{};
    }

    void limit()
    {
        QFETCH(int, limit);
        QFETCH(bool, dropped);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, messages);
        Setup s;
        s.manager.handleMultiUpload({fake("A")});
        // The limit is set after A is added, so only the second addition is checked against it.
        s.manager.setDocumentLimit(limit);
        QSignalSpy shown(&s.manager, &DocumentManager::message);

        const QList<PickedFile> files{fake("B"), picked(QStringLiteral("skip.txt"), "x"), fake("C"), fake("D")};
        if (dropped)
            s.manager.loadDroppedFiles(files);
        else
            s.manager.handleMultiUpload(files);

        QCOMPARE(names(s.state), expected);
        QStringList texts;
        for (const QList<QVariant> &args : shown)
            texts.append(args.at(0).toString());
        QCOMPARE(texts, messages);
        QTRY_VERIFY(s.settled());
        QCOMPARE(activeLabel(s.state.activePdf), QStringLiteral("A")); // additions do not switch
    }

    void theLimitIsReadAtEveryAddition()
    {
        Setup s;
        int preference = 1;
        // The callable is read at each addition and captures preference by reference, so changing
        // the variable between calls takes effect.
        s.manager.setDocumentLimitSource([&preference] { return preference; });
        s.manager.handleMultiUpload({fake("A"), fake("B")});
        QCOMPARE(names(s.state), QStringList({"A"}));
        preference = 3; // raised in the settings
        // B and C bring the count to 3; D is refused.
        s.manager.handleMultiUpload({fake("B"), fake("C"), fake("D")});
        QCOMPARE(names(s.state), QStringList({"A", "B", "C"}));
    }

    void largeDocumentNotice_data()
    {
        QTest::addColumn<QList<int>>("pageCounts");
        QTest::addColumn<QList<bool>>("noticeAfterEach");
        // The notice shows only above 70 pages (71 shows it, 70 does not) and only for the first
        // long document: 200 pages after 71 gets none.
        QTest::newRow("71 pages") << QList<int>{71} << QList<bool>{true};
        QTest::newRow("exactly 70 pages") << QList<int>{70} << QList<bool>{false};
        QTest::newRow("a second long document") << QList<int>{71, 200} << QList<bool>{true, false};
        QTest::newRow("short, then long") << QList<int>{3, 71} << QList<bool>{false, true};
    }

    void largeDocumentNotice()
    {
        QFETCH(QList<int>, pageCounts);
        QFETCH(QList<bool>, noticeAfterEach);
        Setup s;
        QSignalSpy notice(&s.manager, &DocumentManager::largeDocNoticeVisibleChanged);
        int shown = 0;
        for (int i = 0; i < pageCounts.size(); ++i) {
            const QString label = QStringLiteral("doc%1").arg(i);
            s.manager.handleMultiUpload({fake(label, pageCounts.at(i))});
            // Each new document is opened explicitly, because additions to a list that is not
            // empty do not switch.
            s.manager.openFromDrawer(s.idOf(label));
            QTRY_COMPARE(activeLabel(s.state.activePdf), label);
            QCOMPARE(s.manager.largeDocNoticeVisible(), noticeAfterEach.at(i));
            if (noticeAfterEach.at(i))
                ++shown;
            // Closing the notice after each step means the next iteration starts with it hidden.
            s.manager.closeLargePdfModal();
            QVERIFY(!s.manager.largeDocNoticeVisible());
        }
        QCOMPARE(s.manager.largeDocNoticeShown(), shown > 0);
        // Showing and closing each emit once, so {3, 71} gives 2 emissions and {70} gives 0.
        QCOMPARE(notice.size(), 2 * shown); // each showing and its closing
    }

    void eachDocumentKeepsItsZones()
    {
        AppState state;
        DocumentManager manager(state, createPopplerEngine());
        manager.handleMultiUpload({picked(QStringLiteral("a.pdf"), statementPdf("A", 3)),
                                   picked(QStringLiteral("b.pdf"), statementPdf("B"))});
        QTRY_VERIFY(state.activePdf);
        const QString a = state.documents.at(0).id;
        const QString b = state.documents.at(1).id;
        // Page 3 and the zone are saved with A. Switching to B must keep them with A, and coming
        // back must restore them along with A's history.
        state.pageNum = 3;
        state.pageZones().append(Zone::drawn(7, QStringLiteral("Date"), 0.1, 0.1, 0.2, 0.5, 0));
        state.saveState();

        manager.openFromDrawer(b);
        QTRY_COMPARE(firstWordOfActive(state), QStringLiteral("B"));
        QVERIFY(state.pageZones().isEmpty());
        QCOMPARE(state.pageNum, 1);
        QCOMPARE(state.history.size(), 1);

        manager.openFromDrawer(a);
        QTRY_COMPARE(firstWordOfActive(state), QStringLiteral("A"));
        QCOMPARE(state.pageNum, 3);
        QCOMPARE(state.pageZones().size(), 1);
        QCOMPARE(state.pageZones().first().name, QStringLiteral("Date"));
        QCOMPARE(state.history.size(), 2);
    }

    void pressingTheActiveEntryReopensItFromTheStateJustSaved()
    {
        Setup s;
        s.manager.handleMultiUpload({fake("A", 4)});
        QTRY_VERIFY(s.state.activePdf);
        s.state.pageNum = 2;
        s.state.pageZones().append(Zone::drawn(3, QStringLiteral("Amount"), 0.5, 0.1, 0.2, 0.5, 1));
        QSignalSpy opened(&s.manager, &DocumentManager::documentOpened);

        // Nothing was saved after page 2 and the Amount zone were set, yet both survive the
        // reopen. The press therefore stores the live fields before opening the document again.
        s.manager.openFromDrawer(s.idOf("A"));

        QTRY_COMPARE(opened.size(), 1);
        QCOMPARE(s.state.pageNum, 2);
        QCOMPARE(s.state.pageZones().size(), 1);
        QCOMPARE(s.state.pageZones().first().name, QStringLiteral("Amount"));
    }

    void opensFinishingOutOfOrder_data()
    {
        QTest::addColumn<bool>("newestFinishesFirst");
        QTest::newRow("newest finishes first") << true;
        QTest::newRow("newest finishes last") << false;
    }

    // Quick presses in the drawer: only the last one takes effect, whatever
    // order the opens finish in.
    void opensFinishingOutOfOrder()
    {
        QFETCH(bool, newestFinishesFirst);
        Setup s;
        s.manager.handleMultiUpload({fake("A"), fake("B"), fake("C")});
        QTRY_VERIFY(s.state.activePdf);
        // The gates are set after A has opened, so only the two switches wait.
        s.engine->hold(QStringLiteral("B"));
        s.engine->hold(QStringLiteral("C"));
        QSignalSpy opened(&s.manager, &DocumentManager::documentOpened);

        s.manager.openFromDrawer(s.idOf("B"));
        s.manager.openFromDrawer(s.idOf("C"));
        // activeDocId follows the last press at once, before any open finishes, while the loader
        // is shown.
        QCOMPARE(s.state.activeDocId, s.idOf("C"));
        QVERIFY(s.manager.loaderVisible());

        const QStringList order = newestFinishesFirst ? QStringList{"C", "B"} : QStringList{"B", "C"};
        int held = 2;
        for (const QString &label : order) {
            s.engine->release(label);
            // After each release, this waits until only the still-held open occupies a worker,
            // then delivers. B's answer is dropped whenever it arrives, so documentOpened fires
            // only once, for C.
            deliverAnswers(--held);
        }
        QVERIFY(s.settled());
        QCOMPARE(opened.size(), 1);
        QCOMPARE(activeLabel(s.state.activePdf), QStringLiteral("C"));
        QCOMPARE(s.state.activeDocId, s.idOf("C"));
        QCOMPARE(s.state.currentFileName, QStringLiteral("C"));
        QCOMPARE(s.manager.pageArea(), PageArea::Page);
    }

    // A press while a document is still opening must not store the reset
    // live fields as that document's work.
    void quickPressesKeepTheWorkOfTheDocumentStillOpening()
    {
        Setup s;
        s.manager.handleMultiUpload({fake("A"), fake("B")});
        QTRY_VERIFY(s.state.activePdf);
        s.manager.openFromDrawer(s.idOf("B"));
        QTRY_COMPARE(activeLabel(s.state.activePdf), QStringLiteral("B"));
        s.state.pageZones().append(Zone::drawn(5, QStringLiteral("Memo"), 0.1, 0.1, 0.3, 0.3, 0));
        s.state.extractedData = {row(QStringLiteral("Memo"), QStringLiteral("rent"))};
        s.state.saveState();
        s.manager.openFromDrawer(s.idOf("A"));
        QTRY_COMPARE(activeLabel(s.state.activePdf), QStringLiteral("A"));

        // B is held, then A is pressed before B opens. A's open is not held, so A shows. B's late
        // answer must not replace B's stored work with the reset live fields.
        s.engine->hold(QStringLiteral("B"));
        s.manager.openFromDrawer(s.idOf("B"));
        s.manager.openFromDrawer(s.idOf("A")); // before B has opened
        QTRY_COMPARE(activeLabel(s.state.activePdf), QStringLiteral("A"));
        s.engine->release(QStringLiteral("B"));
        deliverAnswers();
        // The five opens are A, B, A, the held B and the last A. The superseded B still ran in the
        // engine.
        QCOMPARE(s.engine->opens(), 5);

        const DocumentEntry *b = s.state.findDocument(s.idOf("B"));
        // B was fresh on page 1 when the Memo zone was added, so its stored zones sit under key 1.
        QCOMPARE(b->state.zonesMap.value(1).size(), 1);
        QCOMPARE(b->state.extractedData.size(), 1);
        s.engine->releaseAll();
        s.manager.openFromDrawer(s.idOf("B"));
        QTRY_COMPARE(activeLabel(s.state.activePdf), QStringLiteral("B"));
        QCOMPARE(s.state.pageZones().size(), 1);
        QCOMPARE(s.state.extractedData.size(), 1);
        QCOMPARE(s.state.history.size(), 2);
    }

    void removingADocumentThatIsNotActive()
    {
        Setup s;
        s.manager.handleMultiUpload({fake("A"), fake("B"), fake("C")});
        QTRY_VERIFY(s.state.activePdf);
        QSignalSpy switching(&s.manager, &DocumentManager::aboutToSwitch);

        s.manager.removeDocument(s.idOf("B"));

        QCOMPARE(names(s.state), QStringList({"A", "C"}));
        QCOMPARE(switching.size(), 0);
        QCOMPARE(activeLabel(s.state.activePdf), QStringLiteral("A"));
        // The subtitle counts the remaining documents.
        QCOMPARE(s.manager.headerSubtitle(), QStringLiteral("| 2 Documents"));
    }

    void removingTheActiveDocumentOpensTheFirstRemaining()
    {
        Setup s;
        s.manager.handleMultiUpload({fake("A"), fake("B"), fake("C")});
        QTRY_VERIFY(s.state.activePdf);
        s.manager.openFromDrawer(s.idOf("C"));
        QTRY_COMPARE(activeLabel(s.state.activePdf), QStringLiteral("C"));

        // After removing the active C, the first remaining entry, A, becomes active and opens; B
        // is not chosen.
        s.manager.removeDocument(s.idOf("C"));

        QCOMPARE(names(s.state), QStringList({"A", "B"}));
        QCOMPARE(s.state.activeDocId, s.idOf("A"));
        QTRY_COMPARE(activeLabel(s.state.activePdf), QStringLiteral("A"));
        QCOMPARE(s.manager.pageArea(), PageArea::Page);
    }

    void removingTheLastDocumentReturnsToTheEmptyWorkspace()
    {
        Setup s;
        s.manager.handleMultiUpload({fake("A", 5)});
        QTRY_VERIFY(s.state.activePdf);
        s.state.pageNum = 4;
        s.state.pageZones().append(Zone::drawn(9, QStringLiteral("Date"), 0.1, 0.1, 0.2, 0.2, 0));
        s.state.saveState();
        s.state.extractedData = {row(QStringLiteral("Date"), QStringLiteral("01.02."))};
        // Every live field the empty workspace must clear is filled, so each check below can fail.
        s.state.setHighlights({{4, {Highlight{0.1, 0.1, 0.1, 0.02}}}});
        s.state.cachedBalanceData = TabSnapshot{{{"1"}}, {"Balance"}, {80}};
        s.state.cachedCategoryData = TabSnapshot{{{"Food"}}, {"Category"}, {80}};
        s.state.updateDataPreview();
        QSignalSpy cleared(&s.state, &AppState::pageSurfaceCleared);
        QSignalSpy zoneList(&s.state, &AppState::zoneListChanged);
        QSignalSpy history(&s.state, &AppState::historyChanged);
        QSignalSpy area(&s.manager, &DocumentManager::pageAreaChanged);

        s.manager.removeDocument(s.idOf("A"));

        QVERIFY(s.state.documents.isEmpty());
        QVERIFY(!s.state.activeDocId);
        QVERIFY(!s.state.currentFileName);
        QVERIFY(!s.state.activePdf);
        QVERIFY(!s.manager.activeDocument());
        // The empty workspace keeps one empty entry for page 1 instead of an empty map.
        QCOMPARE(s.state.zonesMap, ZonesMap({{1, {}}}));
        QCOMPARE(s.state.pageNum, 1);
        QVERIFY(s.state.extractedData.isEmpty());
        QVERIFY(s.state.highlights().isEmpty());
        QVERIFY(!s.state.cachedBalanceData);
        QVERIFY(!s.state.cachedCategoryData);
        QVERIFY(s.state.history.isEmpty());
        QCOMPARE(s.state.historyIndex, -1);
        QVERIFY(!s.state.canUndo());
        QVERIFY(!s.state.canRedo());
        QCOMPARE(s.state.resultsLook(), ResultsLook::None);
        // ">=" accepts repeated emissions; each signal must fire at least once so the views
        // refresh.
        QVERIFY(cleared.size() >= 1);
        QVERIFY(zoneList.size() >= 1);
        QVERIFY(history.size() >= 1);
        QCOMPARE(s.manager.pageArea(), PageArea::Empty);
        QCOMPARE(area.last().at(0).value<PageArea>(), PageArea::Empty);
        QVERIFY(s.manager.docsList().isEmpty());
        // With no documents left, the subtitle falls back to the text shown before the first
        // addition.
        QCOMPARE(s.manager.headerSubtitle(), QStringLiteral("| PDF to CSV"));
    }

    void removingTheDocumentWhileItOpens()
    {
        Setup s;
        // The gate is set before the upload, so the first open blocks in its worker.
        s.engine->hold(QStringLiteral("A"));
        QSignalSpy opened(&s.manager, &DocumentManager::documentOpened);
        s.manager.handleMultiUpload({fake("A")});
        QVERIFY(s.manager.isOpening());

        // Removal ends the opening at once. opens() of 1 after the release shows the engine did
        // finish, yet no documentOpened follows and nothing becomes active.
        s.manager.removeDocument(s.idOf("A"));
        QVERIFY(!s.manager.isOpening());
        QVERIFY(!s.manager.loaderVisible());
        s.engine->release(QStringLiteral("A"));
        deliverAnswers();
        QCOMPARE(s.engine->opens(), 1);

        QCOMPARE(opened.size(), 0);
        QVERIFY(!s.state.activePdf);
        QVERIFY(!s.state.activeDocId);
        QCOMPARE(s.manager.pageArea(), PageArea::Empty);
    }

    void destroyedWhileAnOpenRuns()
    {
        AppState state;
        auto engine = std::make_shared<testing::FakePdfEngine>();
        // state is declared outside the block, so it outlives the manager. The worker blocked on A
        // finishes only after the manager is gone, and its answer must leave state untouched.
        engine->hold(QStringLiteral("A"));
        {
            DocumentManager manager(state, engine);
            manager.handleMultiUpload({fake("A")});
            QVERIFY(manager.isOpening());
        }
        engine->release(QStringLiteral("A"));
        deliverAnswers();
        QCOMPARE(engine->opens(), 1);
        QVERIFY(!state.activePdf);
    }

    void damagedFileStaysListedAndActive()
    {
        Setup s;
        s.manager.handleMultiUpload({fake("A", 4)});
        QTRY_VERIFY(s.state.activePdf);
        s.state.pageNum = 3;
        s.state.extractedData = {row(QStringLiteral("Date"), QStringLiteral("01.02."))};
        s.state.setHighlights({{3, {Highlight{0.1, 0.1, 0.1, 0.02}}}});
        s.state.cachedBalanceData = TabSnapshot{{{"1"}}, {"Balance"}, {80}};
        // The fake engine rejects bytes that are not in its own form, so this file fails. The
        // message checked below is the manager's wording, not the engine's "not a PDF". Adding it
        // does not switch.
        s.manager.handleMultiUpload({picked(QStringLiteral("broken.pdf"), "%PDF-1.4\nthis is not a pdf")});
        QSignalSpy shown(&s.manager, &DocumentManager::message);
        QSignalSpy loader(&s.manager, &DocumentManager::loaderVisibleChanged);

        s.manager.openFromDrawer(s.idOf("broken"));

        QTRY_COMPARE(shown.size(), 1);
        QCOMPARE(shown.at(0).at(0).toString(), QStringLiteral("Error loading PDF. File may be corrupted."));
        QCOMPARE(names(s.state), QStringList({"A", "broken"}));
        QCOMPARE(s.state.activeDocId, s.idOf("broken"));
        QVERIFY(!s.state.activePdf);
        QCOMPARE(loader.last().at(0).toBool(), false);
        // The failed document stays active on a blank page area, with the loader hidden.
        QCOMPARE(s.manager.pageArea(), PageArea::Blank);
        // Nothing of the document shown before is left in the live fields.
        QCOMPARE(s.state.pageNum, 1);
        QVERIFY(s.state.extractedData.isEmpty());
        QVERIFY(s.state.highlights().isEmpty());
        QVERIFY(!s.state.cachedBalanceData);

        // Leaving it stores nothing for it; the first document is intact.
        s.manager.openFromDrawer(s.idOf("A"));
        QTRY_COMPARE(activeLabel(s.state.activePdf), QStringLiteral("A"));
        const DocumentEntry *broken = s.state.findDocument(s.idOf("broken"));
        // Leaving the failed document stores no history and no cached tables for it.
        QVERIFY(!broken->state.history);
        QVERIFY(!broken->state.cachedBalanceData);
        QCOMPARE(s.state.pageNum, 3);
        QCOMPARE(s.state.extractedData.size(), 1);
        QCOMPARE(s.state.highlights().value(3).size(), 1);
        QVERIFY(s.state.cachedBalanceData);
    }

    void drawerRows()
    {
        Setup s;
        s.manager.handleMultiUpload({fake("A"), fake("B"), fake("C")});
        QTRY_VERIFY(s.state.activePdf);
        // B's data is set straight in its stored entry. The third DocumentRow field marks stored
        // extracted data and the fourth marks the active entry; C counts as active right after the
        // press.
        s.state.findDocument(s.idOf("B"))->state.extractedData = {row(QStringLiteral("x"), QStringLiteral("1"))};
        s.manager.openFromDrawer(s.idOf("C"));

        const QList<DocumentRow> rows = s.manager.docsList();
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(0), (DocumentRow{s.idOf("A"), "A", false, false}));
        QCOMPARE(rows.at(1), (DocumentRow{s.idOf("B"), "B", true, false}));
        QCOMPARE(rows.at(2), (DocumentRow{s.idOf("C"), "C", false, true}));
    }

    void drawerStaysOpenWhileDocumentsOpen()
    {
        Setup s;
        s.manager.handleMultiUpload({fake("A"), fake("B")});
        QSignalSpy panel(&s.manager, &DocumentManager::docsPanelOpenChanged);
        s.manager.openDocsPanel();
        QVERIFY(s.manager.docsPanelOpen());
        s.manager.openFromDrawer(s.idOf("B"));
        QTRY_COMPARE(activeLabel(s.state.activePdf), QStringLiteral("B"));
        QVERIFY(s.manager.docsPanelOpen());
        s.manager.closeDocsPanel();
        QVERIFY(!s.manager.docsPanelOpen());
        // Two changes: the open and the close. Opening B did not close the drawer.
        QCOMPARE(panel.size(), 2);
    }

    void headerSubtitle_data()
    {
        QTest::addColumn<int>("added");
        QTest::addColumn<int>("removed");
        QTest::addColumn<QString>("subtitle");
        QTest::newRow("one") << 1 << 0 << "| 1 Document";
        QTest::newRow("three") << 3 << 0 << "| 3 Documents";
        QTest::newRow("twelve") << 12 << 0 << "| 12 Documents";
        QTest::newRow("all removed") << 2 << 2 << "| PDF to CSV";
        QTest::newRow("back to one") << 2 << 1 << "| 1 Document";
    }

    void headerSubtitle()
    {
        QFETCH(int, added);
        QFETCH(int, removed);
        QFETCH(QString, subtitle);
        Setup s;
        QCOMPARE(s.manager.headerSubtitle(), QStringLiteral("| PDF to CSV")); // head_sub until the first change
        QList<PickedFile> files;
        for (int i = 0; i < added; ++i)
            files.append(fake(QStringLiteral("doc%1").arg(i)));
        s.manager.handleMultiUpload(files);
        // The first entry is always removed; "back to one" adds 2 and removes 1.
        for (int i = 0; i < removed; ++i)
            s.manager.removeDocument(s.state.documents.first().id);
        QCOMPARE(s.manager.headerSubtitle(), subtitle);
    }
};

// Only a QCoreApplication is created, and its event queue is the one deliverAnswers drains.
QTEST_GUILESS_MAIN(TestDocumentManager)
#include "tst_document_manager.moc"
