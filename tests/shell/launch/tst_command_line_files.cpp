/*
 * Checks how paths from a command line become documents: CommandLineFiles takes a list of paths
 * and works through the DragDropManager and DocumentManager it is built on, which load them into a
 * shared AppState through a fake PDF engine. Each test builds a Setup, registers file contents
 * with the scripted host by path, adds paths, then compares the listed names, the active
 * document's label and the messages the host showed. Adding finishes later; the handled signal
 * marks the end of a non-empty request, and isBusy reports one still in progress.
 */
#include "documents/DocumentManager.h"
#include "documents/DragDropManager.h"
#include "host/ScriptedHostServices.h"
#include "shell/launch/CommandLineFiles.h"

#include "../../documents/FakePdfEngine.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace tf;
using tf::testing::activeLabel;
using tf::testing::fakePdf;

namespace {

// The exact text the host shows when a request holds no PDF at all; several tests compare the
// host's messages against it.
const QString kOnlyPdf = QStringLiteral("Only PDF files are supported.");

// Keeps the documents' order, so every comparison against it also checks where new entries landed,
// e.g. {"A", "B", "C"}.
QStringList names(const AppState &state)
{
    QStringList list;
    for (const DocumentEntry &entry : state.documents)
        list.append(entry.name);
    return list;
}

// Members are built in declaration order, so state and engine exist before manager takes them,
// manager before dragDrop, and dragDrop before files; reordering these lines would hand a
// constructor an object not yet built.
struct Setup
{
    AppState state;
    std::shared_ptr<testing::FakePdfEngine> engine = std::make_shared<testing::FakePdfEngine>();
    DocumentManager manager{state, engine};
    ScriptedHostServices host;
    DragDropManager dragDrop{host, manager};
    CommandLineFiles files{dragDrop, manager};

    Setup()
    {
        // The limit's message reaches the user as the window shows it.
        QObject::connect(&manager, &DocumentManager::message, &host, &HostServices::showMessage);
    }
    // The destructor body runs before any member is destroyed, so the engine is released while
    // manager and files still exist.
    ~Setup() { engine->releaseAll(); }

    // Adds the paths and waits until they have been handled.
    void add(const QStringList &paths)
    {
        // The spy is set up before add so that a handled signal emitted at once is still counted;
        // exactly one is expected per call, and nothing may still be busy afterwards.
        QSignalSpy handled(&files, &CommandLineFiles::handled);
        files.add(paths);
        QTRY_COMPARE(handled.size(), 1);
        QVERIFY(!files.isBusy());
    }

    // Loads a document through the manager's upload path, not through CommandLineFiles, so a test
    // can start from a window that already has one; activePdf is set only once loading has
    // finished, hence the wait.
    void loadFirst(const QString &label)
    {
        manager.handleMultiUpload({{label + QStringLiteral(".pdf"), QStringLiteral("application/pdf"), fakePdf(label)}});
        QTRY_VERIFY(state.activePdf);
    }
};

} // namespace

class TestCommandLineFiles : public QObject
{
    Q_OBJECT

private slots:
    // Files named on the command line of a start with no document loaded.
    void intoAnEmptyWindow_data()
    {
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("active");
        QTest::addColumn<QStringList>("messages");
        // "Feb.PDF" checks that an upper-case extension still counts as a PDF; only the first path
        // becomes active.
        QTest::newRow("two PDFs: both listed, the first opened")
            << QStringList{"/d/Jan.pdf", "/d/Feb.PDF"} << QStringList{"Jan", "Feb"} << "Jan" << QStringList{};
        QTest::newRow("a text file alone: the drop's message")
            << QStringList{"/d/notes.txt"} << QStringList{} << "" << QStringList{kOnlyPdf};
        QTest::newRow("a text file with a PDF: no message")
            << QStringList{"/d/notes.txt", "/d/Mar.pdf"} << QStringList{"Mar"} << "Mar" << QStringList{};
        // Paths containing "gone" are never registered with the host, so reading them fails as an
        // unreadable drop would.
        QTest::newRow("a missing PDF is skipped like an unreadable drop")
            << QStringList{"/d/gone.pdf", "/d/Apr.pdf"} << QStringList{"Apr"} << "Apr" << QStringList{};
        QTest::newRow("only a missing PDF: nothing, no message")
            << QStringList{"/d/gone.pdf"} << QStringList{} << "" << QStringList{};
    }

    void intoAnEmptyWindow()
    {
        QFETCH(QStringList, paths);
        QFETCH(QStringList, listed);
        QFETCH(QString, active);
        QFETCH(QStringList, messages);
        Setup s;
        for (const QString &path : paths) {
            // Each unregistered path must produce one "Could not read file" warning; the path is
            // escaped because its dots would otherwise match any character.
            if (!path.contains(QLatin1String("gone")))
                s.host.setFile(path, fakePdf(QFileInfo(path).completeBaseName()));
            else
                QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Could not read file: ")
                                                                      + QRegularExpression::escape(path)));
        }

        s.add(paths);

        QCOMPARE(names(s.state), listed);
        QCOMPARE(s.host.messages(), messages);
        // An empty expected label means nothing was loaded, so no document id may be active;
        // otherwise activePdf arrives after loading, so it is polled.
        if (active.isEmpty()) {
            QVERIFY(!s.state.activeDocId);
        } else {
            QTRY_VERIFY(s.state.activePdf);
            QCOMPARE(activeLabel(s.state.activePdf), active);
        }
    }

    // A later start hands its files to a window with documents: they are
    // added at the end and the first of them is shown, the other documents
    // keeping their place.
    void intoAWindowWithDocuments()
    {
        Setup s;
        s.loadFirst(QStringLiteral("A"));
        s.host.setFile(QStringLiteral("/d/B.pdf"), fakePdf("B"));
        s.host.setFile(QStringLiteral("/d/C.pdf"), fakePdf("C"));
        QSignalSpy handled(&s.files, &CommandLineFiles::handled);

        s.add({QStringLiteral("/d/B.pdf"), QStringLiteral("/d/C.pdf")});

        QCOMPARE(names(s.state), QStringList({"A", "B", "C"}));
        // The switch to B happens after its load completes, so the label is polled rather than
        // read once.
        QTRY_COMPARE(activeLabel(s.state.activePdf), QStringLiteral("B"));
        QCOMPARE(s.host.messages(), QStringList{});
    }

    // The same file again is a second entry, as with the Open dialog, and it
    // is the new entry that is shown.
    void theSameFileAgainIsANewEntry()
    {
        Setup s;
        s.host.setFile(QStringLiteral("/d/A.pdf"), fakePdf("A"));
        s.add({QStringLiteral("/d/A.pdf")});
        QTRY_VERIFY(s.state.activePdf);
        // Both entries carry the label A, so the first id is kept to tell the new entry from the
        // old.
        const QString firstId = s.state.documents.first().id;

        s.add({QStringLiteral("/d/A.pdf")});

        QCOMPARE(s.state.documents.size(), 2);
        QCOMPARE(s.state.activeDocId, s.state.documents.last().id);
        QVERIFY(s.state.activeDocId != firstId);
    }

    // The document limit stops the rest with its message; nothing is
    // switched to when nothing was added.
    void theLimitApplies()
    {
        Setup s;
        // With a limit of 2 and A already loaded, the first add has room for one more: B is added,
        // C and D are refused, and the host shows the limit message once.
        s.manager.setDocumentLimit(2);
        s.loadFirst(QStringLiteral("A"));
        for (const QString &label : {QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")})
            s.host.setFile(QStringLiteral("/d/%1.pdf").arg(label), fakePdf(label));

        s.add({QStringLiteral("/d/B.pdf"), QStringLiteral("/d/C.pdf"), QStringLiteral("/d/D.pdf")});
        QCOMPARE(names(s.state), QStringList({"A", "B"}));
        QCOMPARE(s.host.messages(),
                 QStringList{QStringLiteral("PDF limit reached (2). Increase it in Settings → Performance.")});
        QTRY_COMPARE(activeLabel(s.state.activePdf), QStringLiteral("B"));

        // At the limit, D is refused again: a second message appears and the active document stays
        // B.
        s.add({QStringLiteral("/d/D.pdf")});
        QCOMPARE(names(s.state), QStringList({"A", "B"}));
        QCOMPARE(s.host.messages().size(), 2);
        QCOMPARE(activeLabel(s.state.activePdf), QStringLiteral("B"));
    }

    // An encrypted file asks for its password as a dropped one does.
    void aProtectedFileAsksForItsPassword()
    {
        Setup s;
        s.loadFirst(QStringLiteral("A"));
        s.host.setFile(QStringLiteral("/d/Locked.pdf"), fakePdf("Locked", 2, QStringLiteral("pw")));

        s.add({QStringLiteral("/d/Locked.pdf")});

        // The prompt belongs to the newly added entry, the last one, and only after the right
        // password is submitted does it become the active document.
        QTRY_COMPARE(s.manager.passwordDialog(), PasswordDialog::Prompt);
        QCOMPARE(s.manager.passwordDocId(), s.state.documents.last().id);
        s.manager.submitPdfPassword(QStringLiteral("pw"));
        QTRY_COMPARE(activeLabel(s.state.activePdf), QStringLiteral("Locked"));
    }

    // Files handed over while a drop is still being read wait for it, so the
    // dropped files keep their place and the handed-over one is shown.
    void waitsForADropBeingRead()
    {
        Setup s;
        s.loadFirst(QStringLiteral("A"));
        for (const QString &label : {QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")})
            s.host.setFile(QStringLiteral("/d/%1.pdf").arg(label), fakePdf(label));
        QSignalSpy handled(&s.files, &CommandLineFiles::handled);

        // The drop is emitted and the add is made before the drop has been read, so the add must
        // be busy and wait; D therefore lands after B and C.
        emit s.host.dropped({QStringLiteral("/d/B.pdf"), QStringLiteral("/d/C.pdf")});
        s.files.add({QStringLiteral("/d/D.pdf")});
        QVERIFY(s.files.isBusy());
        QTRY_COMPARE(handled.size(), 1);

        QCOMPARE(names(s.state), QStringList({"A", "B", "C", "D"}));
        // The handled signal's first argument lists the ids added by that request, here only D's.
        QCOMPARE(handled.first().first().toStringList(), QStringList{s.state.documents.last().id});
        QTRY_COMPARE(activeLabel(s.state.activePdf), QStringLiteral("D"));
    }

    // Two hand-overs in a row are handled in order; the last one shown wins.
    void twoRequestsInARow()
    {
        Setup s;
        for (const QString &label : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")})
            s.host.setFile(QStringLiteral("/d/%1.pdf").arg(label), fakePdf(label));
        QSignalSpy handled(&s.files, &CommandLineFiles::handled);

        // Three requests are made without waiting; the middle one holds only a text file, so its
        // handled carries an empty id list and the host shows the PDF-only message once, while C,
        // shown last, ends active.
        s.files.add({QStringLiteral("/d/A.pdf"), QStringLiteral("/d/B.pdf")});
        s.files.add({QStringLiteral("/d/notes.txt")});
        s.files.add({QStringLiteral("/d/C.pdf")});
        QTRY_COMPARE(handled.size(), 3);

        QCOMPARE(names(s.state), QStringList({"A", "B", "C"}));
        QCOMPARE(handled.at(1).first().toStringList(), QStringList{});
        QCOMPARE(s.host.messages(), QStringList{kOnlyPdf});
        QTRY_COMPARE(activeLabel(s.state.activePdf), QStringLiteral("C"));
    }

    // An empty list returns at once: no signal, no file read, no message.
    void anEmptyListDoesNothing()
    {
        Setup s;
        QSignalSpy handled(&s.files, &CommandLineFiles::handled);
        s.files.add({});
        QVERIFY(!s.files.isBusy());
        QCOMPARE(handled.size(), 0);
        QCOMPARE(s.host.messages(), QStringList{});
        QCOMPARE(s.host.readPaths(), QStringList{});
    }
};

QTEST_GUILESS_MAIN(TestCommandLineFiles)
#include "tst_command_line_files.moc"
