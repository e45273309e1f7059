/*
 * Tests DragDropManager between ScriptedHostServices and a DocumentManager. Host drag signals
 * switch overlayVisible; dropped paths are read through the host and, where readable and ending in
 * PDF in any case, added in drop order. Unreadable PDFs log a warning and are skipped, a drop of
 * only non-PDF files shows a host message, and dropHandled marks the end of a drop's reading.
 * droppedFileName, tested separately, derives the name for a dropped path.
 */
#include "documents/DocumentManager.h"
#include "documents/DragDropManager.h"
#include "host/ScriptedHostServices.h"

#include "FakePdfEngine.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace tf;
using tf::testing::activeLabel;
using tf::testing::fakePdf;

namespace {

// Document names in list order, for comparing order and membership.
QStringList names(const AppState &state)
{
    QStringList list;
    for (const DocumentEntry &entry : state.documents)
        list.append(entry.name);
    return list;
}

// The drag-drop manager is declared last so that both the host and the manager exist when it is
// built.
struct Setup
{
    AppState state;
    std::shared_ptr<testing::FakePdfEngine> engine = std::make_shared<testing::FakePdfEngine>();
    DocumentManager manager{state, engine};
    ScriptedHostServices host;
    DragDropManager dragDrop{host, manager};

    ~Setup() { engine->releaseAll(); }

    // Drops the paths and waits until every file has been read.
    void drop(const QStringList &paths)
    {
        // The spy is created before the drop so that a dropHandled emitted during emit is counted;
        // when nothing is left reading, drop returns at once.
        QSignalSpy handled(&dragDrop, &DragDropManager::dropHandled);
        emit host.dropped(paths);
        if (dragDrop.isReading())
            QTRY_COMPARE(handled.size(), 1);
    }
};

} // namespace

class TestDragDrop : public QObject
{
    Q_OBJECT

private slots:
    void overlayFollowsTheDrag()
    {
        Setup s;
        QSignalSpy visible(&s.dragDrop, &DragDropManager::overlayVisibleChanged);
        QVERIFY(!s.dragDrop.overlayVisible());
        emit s.host.dragEntered();
        QVERIFY(s.dragDrop.overlayVisible());
        emit s.host.dragMoved();
        QVERIFY(s.dragDrop.overlayVisible());
        emit s.host.dragLeft();
        QVERIFY(!s.dragDrop.overlayVisible());
        emit s.host.dragEntered();
        s.drop({});
        QVERIFY(!s.dragDrop.overlayVisible());
        // Four changes: entering, leaving, entering again and the drop; dragMoved while shown adds
        // none.
        QCOMPARE(visible.size(), 4);
    }

    void droppedPaths_data()
    {
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QStringList>("readable");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QStringList>("read");
        QTest::addColumn<QStringList>("messages");
        // Columns hold the dropped paths, the files the host can read, the names added, the paths
        // the host was asked to read, and the host messages shown.
        const QString onlyPdf = QStringLiteral("Only PDF files are supported.");
        QTest::newRow("a text file alone")
            << QStringList{"/home/u/notes.txt"} << QStringList{"/home/u/notes.txt"} << QStringList{}
            << QStringList{} << QStringList{onlyPdf};
        QTest::newRow("a text file with a PDF")
            << QStringList{"/home/u/notes.txt", "/home/u/March.pdf"}
            << QStringList{"/home/u/notes.txt", "/home/u/March.pdf"} << QStringList{"March"}
            << QStringList{"/home/u/March.pdf"} << QStringList{};
        QTest::newRow("in the order dropped, any case")
            << QStringList{"/d/b.PDF", "/d/a.pdf", "/d/c.Pdf"} << QStringList{"/d/b.PDF", "/d/a.pdf", "/d/c.Pdf"}
            << QStringList{"b", "a", "c"} << QStringList{"/d/b.PDF", "/d/a.pdf", "/d/c.Pdf"} << QStringList{};
        QTest::newRow("Windows path")
            << QStringList{"C:\\Users\\me\\Statement.PDF"} << QStringList{"C:\\Users\\me\\Statement.PDF"}
            << QStringList{"Statement"} << QStringList{"C:\\Users\\me\\Statement.PDF"} << QStringList{};
        // An unreadable PDF is still asked for, is left out of the list and lets the later file
        // through.
        QTest::newRow("an unreadable file is skipped")
            << QStringList{"/d/a.pdf", "/d/gone.pdf", "/d/b.pdf"} << QStringList{"/d/a.pdf", "/d/b.pdf"}
            << QStringList{"a", "b"} << QStringList{"/d/a.pdf", "/d/gone.pdf", "/d/b.pdf"} << QStringList{};
        QTest::newRow("nothing readable") << QStringList{"/d/gone.pdf"} << QStringList{} << QStringList{}
                                          << QStringList{"/d/gone.pdf"} << QStringList{};
        QTest::newRow("an empty drop") << QStringList{} << QStringList{} << QStringList{} << QStringList{}
                                       << QStringList{};
    }

    void droppedPaths()
    {
        QFETCH(QStringList, paths);
        QFETCH(QStringList, readable);
        QFETCH(QStringList, listed);
        QFETCH(QStringList, read);
        QFETCH(QStringList, messages);
        Setup s;
        for (const QString &path : readable)
            s.host.setFile(path, fakePdf(path));
        for (const QString &path : paths) {
            // Expects one warning per unreadable PDF; every unreadable path in the data ends in
            // lowercase ".pdf", which this check requires.
            if (!readable.contains(path) && path.endsWith(QLatin1String(".pdf"))) {
                QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^\\[DragDropManager\\] Could not read file: ")
                                                                      + QRegularExpression::escape(path)));
            }
        }

        s.drop(paths);

        QCOMPARE(names(s.state), listed);
        QCOMPARE(s.host.readPaths(), read);
        QCOMPARE(s.host.messages(), messages);
        // The first document dropped into an empty list becomes active and loads.
        if (!listed.isEmpty()) {
            QCOMPARE(s.state.activeDocId, s.state.documents.first().id); // the first into an empty list opens
            QTRY_VERIFY(s.state.activePdf);
        }
    }

    void droppedNames_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("unix") << "/home/me/Jan.pdf" << "Jan.pdf";
        QTest::newRow("windows") << "D:\\bank\\2024\\Feb.PDF" << "Feb.PDF";
        QTest::newRow("mixed separators") << "D:\\bank/2024\\Mar.pdf" << "Mar.pdf";
        QTest::newRow("bare name") << "Apr.pdf" << "Apr.pdf";
        // A path that ends in a separator has no last part and falls back to "document.pdf".
        QTest::newRow("empty last part") << "/home/me/" << "document.pdf";
    }

    void droppedNames()
    {
        QFETCH(QString, path);
        QFETCH(QString, fileName);
        QCOMPARE(droppedFileName(path), fileName);
    }

    void droppingWhileOthersAreLoaded()
    {
        Setup s;
        s.manager.handleMultiUpload({{QStringLiteral("A.pdf"), QStringLiteral("application/pdf"), fakePdf("A")}});
        QTRY_VERIFY(s.state.activePdf);
        s.host.setFile(QStringLiteral("/d/B.pdf"), fakePdf("B"));
        s.host.setFile(QStringLiteral("/d/C.pdf"), fakePdf("C"));

        // Documents dropped while another is loaded are appended after it, and A stays active with
        // no open running.
        s.drop({QStringLiteral("/d/B.pdf"), QStringLiteral("/d/C.pdf")});

        QCOMPARE(names(s.state), QStringList({"A", "B", "C"}));
        QCOMPARE(s.state.activeDocId, s.state.documents.first().id);
        QVERIFY(!s.manager.isOpening());
        QCOMPARE(activeLabel(s.state.activePdf), QStringLiteral("A"));
    }

    void theLimitAppliesToDrops()
    {
        Setup s;
        // With a limit of one only A is added, and the refusal produces exactly one message
        // quoting the limit.
        s.manager.setDocumentLimit(1);
        for (const QString &path : {QStringLiteral("/d/A.pdf"), QStringLiteral("/d/B.pdf")})
            s.host.setFile(path, fakePdf(path));
        QSignalSpy shown(&s.manager, &DocumentManager::message);

        s.drop({QStringLiteral("/d/A.pdf"), QStringLiteral("/d/B.pdf")});

        QCOMPARE(names(s.state), QStringList({"A"}));
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().first().toString(),
                 QStringLiteral("PDF limit reached (1). Increase it in Settings → Performance."));
    }

    void twoDropsInARowKeepTheirOrder()
    {
        Setup s;
        for (const QString &path : {QStringLiteral("/d/A.pdf"), QStringLiteral("/d/B.pdf"), QStringLiteral("/d/C.pdf")})
            s.host.setFile(path, fakePdf(path));
        QSignalSpy handled(&s.dragDrop, &DragDropManager::dropHandled);

        // Both drops are queued: nothing is added during the emits, each drop later signals
        // dropHandled, and the files keep the order in which they were dropped.
        emit s.host.dropped({QStringLiteral("/d/A.pdf"), QStringLiteral("/d/B.pdf")});
        emit s.host.dropped({QStringLiteral("/d/C.pdf")});
        QVERIFY(s.state.documents.isEmpty()); // read afterwards, one file per turn
        QTRY_COMPARE(handled.size(), 2);

        QCOMPARE(names(s.state), QStringList({"A", "B", "C"}));
        QCOMPARE(s.state.activeDocId, s.state.documents.first().id);
    }
};

QTEST_GUILESS_MAIN(TestDragDrop)
#include "tst_drag_drop.moc"
