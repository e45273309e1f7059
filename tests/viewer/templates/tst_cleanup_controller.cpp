// "Clean this Page" and the Advanced Cleanup through the TemplateController.

#include "TemplateTestSupport.h"

#include <QSignalSpy>
#include <QTest>

using namespace templatetest;

// Lets CleanupScope be used as a QTest data column and read back with QFETCH.
Q_DECLARE_METATYPE(tf::CleanupScope)

namespace {

// These are the exact questions the scripted host records; tests compare against them.
const QString kCleanPage = QStringLiteral("Clean all zones in THIS page?");
const QString kCleanup = QStringLiteral("Are you sure you want to perform this advanced cleanup?");

// "page:name,name|page:..." for every page with an entry, empty lists included.
QString layout(const AppState &state)
{
    // Pages come out in the map's iteration order, ascending in every expected string; an emptied
    // page keeps its entry as "2:", and an unnamed zone leaves a trailing comma, as in "Desc,".
    QStringList pages;
    for (auto it = state.zonesMap.cbegin(); it != state.zonesMap.cend(); ++it) {
        QStringList names;
        for (const Zone &z : it.value())
            names.append(z.name);
        pages.append(QString::number(it.key()) + u':' + names.join(u','));
    }
    return pages.join(u'|');
}

// Pages 1, 2, 3 and 1000 (outside 1..999), current page 2.
void drawCleanupPages(Fixture &f)
{
    // Zones get ids 1 to 8 in drawing order, so id 4 is page 2's "DATE"; the names differ in case
    // and in a trailing space to test tag matching.
    double id = 1;
    for (const QString &name : {QStringLiteral("date"), QStringLiteral("Amount"), QStringLiteral("Date ")})
        f.draw(1, name, id++);
    for (const QString &name : {QStringLiteral("DATE"), QStringLiteral("Desc"), QString()})
        f.draw(2, name, id++);
    f.draw(3, QStringLiteral("Date"), id++);
    f.draw(1000, QStringLiteral("date"), id++);
    f.state.pageNum = 2;
    f.state.selectedZoneIds = {4};
}

} // namespace

class TestCleanupController : public QObject
{
    Q_OBJECT

private slots:
    void clearCurrentPage();
    void clearCurrentPageCancelled();
    void clearCurrentPageAsksForAnEmptyPage();
    void clearAnsweredAfterThePageChanged();
    void answersWhileTheDocumentOpensKeepItsWork_data();
    void answersWhileTheDocumentOpensKeepItsWork();

    void openingResetsScopeAndTag();
    void advancedCleanup_data();
    void advancedCleanup();
    void advancedCleanupCancelled();
    void advancedCleanupFinishes();
    void advancedAnsweredAfterTheDocumentChanged();
};

void TestCleanupController::clearCurrentPage()
{
    Fixture f;
    drawCleanupPages(f);
    const qsizetype historyBefore = f.state.history.size();
    QSignalSpy zoneList(&f.state, &AppState::zoneListChanged);
    f.host.queueConfirmation(true);

    f.controller.clearCurrentPage();

    QCOMPARE(f.host.questions(), QStringList{kCleanPage});
    // Only the current page 2 is emptied; its entry stays, and pages 1, 3 and 1000 keep their
    // zones.
    QCOMPARE(layout(f.state), QStringLiteral("1:date,Amount,Date |2:|3:Date|1000:date"));
    QVERIFY(f.state.selectedZoneIds.isEmpty());
    QVERIFY(f.state.extractedData.isEmpty());
    QVERIFY(f.state.highlights().isEmpty());
    QCOMPARE(f.state.resultsLook(), ResultsLook::None);
    // One history entry is added, and the document's saved zones match the live ones.
    QCOMPARE(f.state.history.size(), historyBefore + 1);
    QVERIFY(zoneList.size() >= 1);
    QCOMPARE(f.savedZones(), f.state.zonesMap);
    QVERIFY(f.host.messages().isEmpty());
}

void TestCleanupController::clearCurrentPageCancelled()
{
    Fixture f;
    drawCleanupPages(f);
    const ZonesMap zones = f.state.zonesMap;
    const RowList rows = f.state.extractedData;
    const qsizetype historyBefore = f.state.history.size();
    f.host.queueConfirmation(false);

    f.controller.clearCurrentPage();

    QCOMPARE(f.host.questions().size(), 1);
    QCOMPARE(f.state.zonesMap, zones);
    QCOMPARE(f.state.extractedData, rows);
    QVERIFY(!f.state.highlights().isEmpty());
    // A refusal leaves everything as it was, including the selection of id 4.
    QCOMPARE(f.state.selectedZoneIds, QList<double>{4});
    QCOMPARE(f.state.history.size(), historyBefore);
}

void TestCleanupController::clearCurrentPageAsksForAnEmptyPage()
{
    Fixture f;
    f.controller.clearCurrentPage();
    QCOMPARE(f.host.questions(), QStringList{kCleanPage});
    // Nothing happens until the answer comes.
    QVERIFY(!f.state.extractedData.isEmpty());
    QVERIFY(f.host.answerConfirmation(true));
    QVERIFY(f.state.extractedData.isEmpty());
}

void TestCleanupController::clearAnsweredAfterThePageChanged()
{
    Fixture f;
    drawCleanupPages(f);
    f.controller.clearCurrentPage();
    // The clean-up was asked for on page 2; when the answer comes on page 3 it clears neither page
    // and keeps the results.
    f.state.pageNum = 3; // another page came up while the question was open
    const ZonesMap zones = f.state.zonesMap;
    QVERIFY(f.host.answerConfirmation(true));
    QCOMPARE(f.state.zonesMap, zones);
    QVERIFY(!f.state.extractedData.isEmpty());
}

void TestCleanupController::answersWhileTheDocumentOpensKeepItsWork_data()
{
    QTest::addColumn<bool>("advanced");
    QTest::newRow("Clean this Page") << false;
    QTest::newRow("Advanced Cleanup, all pages") << true;
}

// The document is active but its file is still opening: the live fields are
// the reset ones, and a clean-up confirmed now must not be saved over the
// work the document holds.
void TestCleanupController::answersWhileTheDocumentOpensKeepItsWork()
{
    QFETCH(bool, advanced);
    Fixture f;
    drawCleanupPages(f);
    f.state.saveCurrentDocState();
    const ZonesMap stored = f.savedZones();
    QVERIFY(!stored.value(3).isEmpty());
    // The controller reads the page count through the fixture's lambda, so a count of 0 stands for
    // a document still opening.
    f.pages = 0; // opening: no page count yet
    if (advanced)
        f.controller.executeAdvancedClear(CleanupScope::All, QString(), QString(), QString());
    else
        f.controller.clearCurrentPage();
    QVERIFY(f.host.answerConfirmation(true));
    QCOMPARE(f.savedZones(), stored);
}

void TestCleanupController::openingResetsScopeAndTag()
{
    Fixture f;
    QSignalSpy changed(&f.controller, &TemplateController::cleanupDialogChanged);
    f.controller.openAdvancedClearModal();
    QVERIFY(f.controller.cleanupDialogOpen());
    QCOMPARE(f.controller.cleanupScope(), CleanupScope::Current);
    QCOMPARE(f.controller.cleanupFrom(), QStringLiteral("1"));
    // The range proposed ends at the document's last page (5).
    QCOMPARE(f.controller.cleanupTo(), QStringLiteral("5"));

    f.controller.setCleanupScope(CleanupScope::Range);
    f.controller.setCleanupFrom(QStringLiteral("3"));
    f.controller.setCleanupTo(QStringLiteral("4"));
    f.controller.setCleanupTag(QStringLiteral("Date"));
    f.controller.closeAdvancedClearModal();
    QVERIFY(!f.controller.cleanupDialogOpen());

    f.controller.openAdvancedClearModal();
    QCOMPARE(f.controller.cleanupScope(), CleanupScope::Current);
    QCOMPARE(f.controller.cleanupTag(), QString());
    QCOMPARE(f.controller.cleanupFrom(), QStringLiteral("3"));
    QCOMPARE(f.controller.cleanupTo(), QStringLiteral("4"));
    QVERIFY(changed.size() >= 7);

    // A range kept from a longer document, or typed past the end, stops at
    // this document's last page.
    for (const QString &typed : {QStringLiteral("7"), QStringLiteral("999"), QStringLiteral("x")}) {
        f.controller.setCleanupTo(typed);
        f.controller.closeAdvancedClearModal();
        f.controller.openAdvancedClearModal();
        // Any To beyond page 5, or unreadable, is brought back to 5 when the dialog reopens.
        QCOMPARE(f.controller.cleanupTo(), QStringLiteral("5"));
    }
}

void TestCleanupController::advancedCleanup_data()
{
    QTest::addColumn<CleanupScope>("scope");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("expected");

    const auto current = CleanupScope::Current;
    const auto all = CleanupScope::All;
    const auto range = CleanupScope::Range;
    // The current page is 2; the tag "amount" matches nothing there, so nothing is removed.
    QTest::newRow("current page, no tag")
        << current << "1" << "999" << "" << "1:date,Amount,Date |2:|3:Date|1000:date";
    QTest::newRow("current page, tag not there")
        << current << "1" << "999" << "amount" << "1:date,Amount,Date |2:DATE,Desc,|3:Date|1000:date";
    // The tag is trimmed to "Date" and matched without regard to case against names as they stand:
    // "date", "DATE", "Date" and page 1000's "date" go, while "Date " stays.
    QTest::newRow("all pages, tag with spaces around")
        << all << "1" << "999" << " Date " << "1:Amount,Date |2:Desc,|3:|1000:";
    QTest::newRow("all pages, blank tag clears everything")
        << all << "1" << "999" << "   " << "1:|2:|3:|1000:";
    // An empty or zero range covers pages 1 to 5, the document's last page, so page 1000 is kept.
    QTest::newRow("range with From and To empty: 1 to the last page")
        << range << "" << "" << "" << "1:|2:|3:|1000:date";
    QTest::newRow("range 0 to 0 reads as 1 to the last page")
        << range << "0" << "0" << "" << "1:|2:|3:|1000:date";
    // 3 to 2000 stops at page 5; of the drawn pages only page 3 lies in range.
    QTest::newRow("range past the end stops at the last page")
        << range << "3" << "2000" << "" << "1:date,Amount,Date |2:DATE,Desc,|3:|1000:date";
    QTest::newRow("range 2 to 3")
        << range << "2" << "3" << "" << "1:date,Amount,Date |2:|3:|1000:date";
    // An unreadable From reads as 1, so the tag "date" removes page 1's "date" and page 2's "DATE"
    // but not "Date ".
    QTest::newRow("range with unreadable From")
        << range << "abc" << "2" << "date" << "1:Amount,Date |2:Desc,|3:Date|1000:date";
    QTest::newRow("range reversed: nothing")
        << range << "3" << "2" << "" << "1:date,Amount,Date |2:DATE,Desc,|3:Date|1000:date";
}

void TestCleanupController::advancedCleanup()
{
    QFETCH(CleanupScope, scope);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, tag);
    QFETCH(QString, expected);
    Fixture f;
    drawCleanupPages(f);
    f.controller.openAdvancedClearModal();
    f.host.queueConfirmation(true);

    f.controller.executeAdvancedClear(scope, from, to, tag);

    QCOMPARE(f.host.questions(), QStringList{kCleanup});
    QCOMPARE(layout(f.state), expected);
    // Even a clean-up that removes nothing drops the results.
    QVERIFY(f.state.extractedData.isEmpty());
    QVERIFY(f.state.highlights().isEmpty());
    QVERIFY(f.state.selectedZoneIds.isEmpty());
}

void TestCleanupController::advancedCleanupCancelled()
{
    Fixture f;
    drawCleanupPages(f);
    const ZonesMap zones = f.state.zonesMap;
    const qsizetype historyBefore = f.state.history.size();
    f.controller.openAdvancedClearModal();
    f.host.queueConfirmation(false);

    f.controller.executeAdvancedClear(CleanupScope::All, QString(), QString(), QString());

    QCOMPARE(f.host.questions().size(), 1);
    QCOMPARE(f.state.zonesMap, zones);
    QVERIFY(!f.state.extractedData.isEmpty());
    QCOMPARE(f.state.history.size(), historyBefore);
    // A refusal keeps the dialog open and shows no message.
    QVERIFY(f.controller.cleanupDialogOpen());
    QVERIFY(f.host.messages().isEmpty());
}

void TestCleanupController::advancedCleanupFinishes()
{
    Fixture f;
    drawCleanupPages(f);
    const qsizetype historyBefore = f.state.history.size();
    f.controller.openAdvancedClearModal();
    f.controller.setCleanupScope(CleanupScope::All);

    // With no arguments, the clean-up uses the dialog's fields, here the All scope set just
    // before.
    f.controller.executeAdvancedClear();
    // The question is up: nothing done yet, the dialog still open.
    QVERIFY(f.controller.cleanupDialogOpen());
    QCOMPARE(f.state.zonesMap.value(1).size(), 3);
    QVERIFY(f.host.answerConfirmation(true));

    QVERIFY(f.pagesWithZones().isEmpty());
    QVERIFY(!f.controller.cleanupDialogOpen());
    QCOMPARE(f.host.messages(), QStringList{QStringLiteral("Cleanup completed!")});
    QCOMPARE(f.state.history.size(), historyBefore + 1);
    QCOMPARE(f.savedZones(), f.state.zonesMap);
    // The saved state of the document also loses its results.
    QVERIFY(f.state.documents.constFirst().state.extractedData.isEmpty());
}

void TestCleanupController::advancedAnsweredAfterTheDocumentChanged()
{
    Fixture f;
    drawCleanupPages(f);
    f.controller.openAdvancedClearModal();
    f.controller.executeAdvancedClear(CleanupScope::All, QString(), QString(), QString());
    // Changing the active document before the answer makes a confirmed clean-up do nothing and
    // show no message.
    f.state.activeDocId = QStringLiteral("doc-2"); // another document opened meanwhile
    const ZonesMap zones = f.state.zonesMap;
    QVERIFY(f.host.answerConfirmation(true));
    QCOMPARE(f.state.zonesMap, zones);
    QVERIFY(f.host.messages().isEmpty());
}

QTEST_GUILESS_MAIN(TestCleanupController)
#include "tst_cleanup_controller.moc"
