// The host's hooks into the main window (drop target, close guard) and the
// scripted host that widget tests use.

#include "shell/AppIdentity.h"
#include "shell/QtHostServices.h"
#include "host/ScriptedHostServices.h"
#include "shell/UnloadGuard.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using namespace tf;

namespace {

// A main window stand-in: a plain child, a text field (which takes drops of its
// own) and a grandchild inside a panel.
struct TestWindow
{
    QWidget window;
    QWidget *plain = nullptr;
    QLineEdit *field = nullptr;
    QWidget *grandchild = nullptr;

    TestWindow()
    {
        auto layout = new QVBoxLayout(&window);
        plain = new QWidget;
        field = new QLineEdit;
        auto panel = new QWidget;
        grandchild = new QWidget(panel);
        layout->addWidget(plain);
        layout->addWidget(field);
        layout->addWidget(panel);
        AppIdentity::applyToMainWindow(&window);
    }

    // Maps a data-row name to its widget, and any other name to the top-level window. The
    // const_cast is needed because this method is const while window is a member object.
    QWidget *child(const QString &name) const
    {
        if (name == "plain")
            return plain;
        if (name == "field")
            return field;
        if (name == "grandchild")
            return grandchild;
        return const_cast<QWidget *>(&window);
    }
};

// Returns drag data whose URL list holds the local file URLs first and then `others`, in order.
// For example, paths {a, b} plus one web link give three URLs, of which only a and b should be
// reported as files.
std::unique_ptr<QMimeData> fileDrag(const QStringList &paths, const QList<QUrl> &others = {})
{
    auto mime = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls.append(QUrl::fromLocalFile(path));
    mime->setUrls(urls + others);
    return mime;
}

// Sends a synthetic drag enter straight to the widget, with no real drag session, and returns
// whether some handler accepted it. Copy and Move are both offered.
bool sendEnter(QWidget *target, const QMimeData *mime)
{
    QDragEnterEvent event(QPoint(2, 2), Qt::CopyAction | Qt::MoveAction, mime, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(target, &event);
    return event.isAccepted();
}

bool sendMove(QWidget *target, const QMimeData *mime)
{
    QDragMoveEvent event(QPoint(3, 3), Qt::CopyAction | Qt::MoveAction, mime, Qt::LeftButton,
                         Qt::NoModifier);
    QApplication::sendEvent(target, &event);
    return event.isAccepted();
}

void sendLeave(QWidget *target)
{
    QDragLeaveEvent event;
    QApplication::sendEvent(target, &event);
}

bool sendDrop(QWidget *target, const QMimeData *mime)
{
    QDropEvent event(QPointF(3, 3), Qt::CopyAction | Qt::MoveAction, mime, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(target, &event);
    // A drop only counts when it is accepted and its action ends up as Copy. An accepted drop with
    // any other action returns false.
    return event.isAccepted() && event.dropAction() == Qt::CopyAction;
}

// Lets queued calls (the deferred drag leave, deleteLater) run.
void processQueued()
{
    QCoreApplication::processEvents();
    // processEvents alone does not run deleteLater requests, so DeferredDelete events are flushed
    // explicitly afterwards.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Each slot builds its own window and host, so no state is carried from one slot or data row to
// the next.
class TestWindowHost : public QObject
{
    Q_OBJECT

private slots:
    void mainWindowIdentity();

    void dropAnywhereOnTheWindowIsReported_data();
    void dropAnywhereOnTheWindowIsReported();
    void leavingTheWindowIsReportedOnce();
    void dragsOfOtherDataOrOtherWindowsAreLeftAlone();

    void closeGuard_data();
    void closeGuard();
    void closeGuardAsksOnceWhileTheQuestionIsUp();
    void closeGuardWithMessageBox();

    void scriptedAnswersFromQueueOrWhenTold();
    void scriptedWritesInMemoryOrOnDisk();
};

// Builds a fresh window and checks what AppIdentity::applyToMainWindow set on it: object name
// "main", title "tallyfold", an 800x600 size and a non-null icon.
void TestWindowHost::mainWindowIdentity()
{
    TestWindow w;
    QCOMPARE(w.window.objectName(), QStringLiteral("main"));
    QCOMPARE(w.window.windowTitle(), QStringLiteral("tallyfold"));
    QCOMPARE(w.window.size(), QSize(800, 600));
    QVERIFY(!w.window.windowIcon().isNull());
}

// Each row names the widget that receives the drag. "window" is not one of the names child()
// knows, so it falls through to the window itself. "late" is built after the drop target is
// installed, to check that widgets added later are covered too.
void TestWindowHost::dropAnywhereOnTheWindowIsReported_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("window itself") << "window";
    QTest::newRow("plain child") << "plain";
    QTest::newRow("text field that takes drops") << "field";
    QTest::newRow("grandchild") << "grandchild";
    QTest::newRow("child added after install") << "late";
}

void TestWindowHost::dropAnywhereOnTheWindowIsReported()
{
    QFETCH(QString, target);
    TestWindow w;
    ScriptedHostServices host;
    // Installed before the window is shown, and before the "late" child exists.
    host.installDropTarget(&w.window);
    w.window.show();
    // The late widget is parented to plain, which makes it a grandchild of the window created
    // after installation.
    QWidget *receiver = target == "late" ? new QWidget(w.plain) : w.child(target);

    QSignalSpy entered(&host, &HostServices::dragEntered);
    QSignalSpy moved(&host, &HostServices::dragMoved);
    QSignalSpy left(&host, &HostServices::dragLeft);
    QSignalSpy dropped(&host, &HostServices::dropped);
    // The space in the first name checks that the path survives the local-file URL round trip
    // unchanged.
    const QString a = QDir::temp().filePath("a statement.pdf");
    const QString b = QDir::temp().filePath("b.pdf");
    // Web links in the same drag are not files and are not reported.
    const auto mime = fileDrag({a, b}, {QUrl("https://example.com/c.pdf")});

    // Enter is reported once, and each of the two moves is reported. After the drop and the queued
    // calls, exactly one drop arrives, carrying only the local paths in drag order. No leave is
    // reported, because the drag ended with a drop.
    QVERIFY(sendEnter(receiver, mime.get()));
    QCOMPARE(entered.count(), 1);
    QVERIFY(sendMove(receiver, mime.get()));
    QVERIFY(sendMove(receiver, mime.get()));
    QCOMPARE(moved.count(), 2);
    QVERIFY(sendDrop(receiver, mime.get()));
    processQueued();

    QCOMPARE(dropped.count(), 1);
    QCOMPARE(dropped.first().first().toStringList(), (QStringList{a, b}));
    QCOMPARE(entered.count(), 1);
    QCOMPARE(left.count(), 0);
    // The text field did not take the file names as text.
    QVERIFY(w.field->text().isEmpty());
}

void TestWindowHost::leavingTheWindowIsReportedOnce()
{
    TestWindow w;
    ScriptedHostServices host;
    host.installDropTarget(&w.window);
    w.window.show();
    QSignalSpy entered(&host, &HostServices::dragEntered);
    QSignalSpy left(&host, &HostServices::dragLeft);
    const auto mime = fileDrag({QDir::temp().filePath("x.pdf")});

    // Moving from one child to the next: Qt sends a leave, then an enter.
    QVERIFY(sendEnter(w.plain, mime.get()));
    sendLeave(w.plain);
    QVERIFY(sendEnter(w.field, mime.get()));
    sendLeave(w.field);
    QVERIFY(sendEnter(w.grandchild, mime.get()));
    // Runs the deferred leaves. Each leave was followed by an enter on another child of the same
    // window, so none of them is reported, and the enter count stays at 1.
    processQueued();
    QCOMPARE(entered.count(), 1);
    QCOMPARE(left.count(), 0);

    // Leaving the window for good.
    sendLeave(w.grandchild);
    // This leave has no enter after it, so once the queued call runs it is reported as the drag
    // leaving the window.
    processQueued();
    QCOMPARE(left.count(), 1);

    // A new drag over the window is a new enter.
    QVERIFY(sendEnter(w.plain, mime.get()));
    // Once a leave has been reported, the next enter on any child counts again, which brings the
    // total to 2.
    QCOMPARE(entered.count(), 2);
}

void TestWindowHost::dragsOfOtherDataOrOtherWindowsAreLeftAlone()
{
    TestWindow w;
    QWidget otherWindow;
    auto otherChild = new QWidget(&otherWindow);
    ScriptedHostServices host;
    host.installDropTarget(&w.window);
    w.window.show();
    otherWindow.show();
    QSignalSpy entered(&host, &HostServices::dragEntered);
    QSignalSpy dropped(&host, &HostServices::dropped);

    QMimeData text;
    text.setText(QStringLiteral("Groceries"));
    // The return values are ignored; only the host's signals matter here. Plain text and a
    // web-only URL list carry no local files.
    sendEnter(w.plain, &text);
    sendDrop(w.plain, &text);
    QMimeData webLink;
    webLink.setUrls({QUrl("https://example.com/statement.pdf")});
    sendEnter(w.plain, &webLink);
    sendDrop(w.plain, &webLink);

    const auto files = fileDrag({QDir::temp().filePath("x.pdf")});
    // The other window accepts drops by itself. The host, installed only on w.window, must still
    // not see a drag or drop on otherChild.
    otherWindow.setAcceptDrops(true);
    sendEnter(otherChild, files.get());
    sendDrop(otherChild, files.get());
    processQueued();

    QCOMPARE(entered.count(), 0);
    QCOMPARE(dropped.count(), 0);
}

void TestWindowHost::closeGuard_data()
{
    // documentsLoaded feeds the guard's predicate. answeredAtOnce queues the answer before the
    // close, so the scripted host answers inside the question. leave is the answer given, and
    // closed is the expected end state.
    QTest::addColumn<bool>("documentsLoaded");
    QTest::addColumn<bool>("answeredAtOnce");
    QTest::addColumn<bool>("leave");
    QTest::addColumn<bool>("closed");
    QTest::newRow("no documents: closes without a question") << false << false << false << true;
    QTest::newRow("documents, OK later") << true << false << true << true;
    QTest::newRow("documents, Cancel later") << true << false << false << false;
    QTest::newRow("documents, OK at once") << true << true << true << true;
    QTest::newRow("documents, Cancel at once") << true << true << false << false;
}

void TestWindowHost::closeGuard()
{
    QFETCH(bool, documentsLoaded);
    QFETCH(bool, answeredAtOnce);
    QFETCH(bool, leave);
    QFETCH(bool, closed);
    TestWindow w;
    ScriptedHostServices host;
    // The lambda captures documentsLoaded by reference, so the guard reads the fetched row value
    // when the close happens. No pointer to the guard is kept.
    new UnloadGuard(&w.window, &host, [&] { return documentsLoaded; });
    w.window.show();
    if (answeredAtOnce)
        host.queueConfirmation(leave);

    // With no documents the window closes without a question. Otherwise exactly one question, the
    // guard's leaveQuestion(), is recorded before anything is decided.
    w.window.close();
    if (!documentsLoaded) {
        QVERIFY(host.questions().isEmpty());
    } else {
        QCOMPARE(host.questions(), QStringList{UnloadGuard::leaveQuestion()});
        if (!answeredAtOnce) {
            // Still open while the question is up.
            QVERIFY(w.window.isVisible());
            // This returns true only because a question is waiting; the scripted tests show it
            // returns false when none is pending.
            QVERIFY(host.answerConfirmation(leave));
        }
    }
    // Queued work runs before the check, so it holds whether the close that follows the answer
    // runs at once or from the event loop.
    processQueued();
    // For example, the row "documents, Cancel later" expects closed == false, so the window must
    // still be visible.
    QCOMPARE(!w.window.isVisible(), closed);
}

void TestWindowHost::closeGuardAsksOnceWhileTheQuestionIsUp()
{
    TestWindow w;
    ScriptedHostServices host;
    new UnloadGuard(&w.window, &host, [] { return true; });
    w.window.show();

    // The second close comes while the first question is still up, and it must not ask again:
    // exactly one question is recorded.
    w.window.close();
    w.window.close();
    QCOMPARE(host.questions().size(), 1);
    QVERIFY(host.answerConfirmation(false));
    QVERIFY(w.window.isVisible());

    // Asked again on the next close, and OK closes.
    w.window.close();
    // After a Cancel, the next close asks again (two questions so far). An OK hides the window
    // straight away, with no queued calls run first.
    QCOMPARE(host.questions().size(), 2);
    QVERIFY(host.answerConfirmation(true));
    QVERIFY(!w.window.isVisible());
}

void TestWindowHost::closeGuardWithMessageBox()
{
    // Keeps the preferences file for QtHostServices in a directory that is removed when the test
    // ends.
    QTemporaryDir dir;
    TestWindow w;
    QtHostServices host(&w.window, dir.filePath("prefs.ini"));
    new UnloadGuard(&w.window, &host, [] { return true; });
    w.window.show();

    w.window.close();
    QMessageBox *box = nullptr;
    // topLevelWidgets() also lists hidden widgets, so only a visible QMessageBox is taken to be
    // the question on screen.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto candidate = qobject_cast<QMessageBox *>(widget); candidate && candidate->isVisible())
            box = candidate;
    }
    QVERIFY(box);
    QCOMPARE(box->text(), UnloadGuard::leaveQuestion());
    QVERIFY(w.window.isVisible());
    // Clicking OK on the real message box closes the window synchronously, as the very next check
    // shows.
    box->button(QMessageBox::Ok)->click();
    QVERIFY(!w.window.isVisible());
}

void TestWindowHost::scriptedAnswersFromQueueOrWhenTold()
{
    ScriptedHostServices host;
    QList<bool> answers;
    const auto record = [&answers](bool ok) { answers.append(ok); };

    host.queueConfirmation(true);
    // A queued answer is used at once, so the callback has already run when askConfirmation
    // returns.
    host.askConfirmation("first?", record);
    QCOMPARE(answers, QList<bool>{true});

    // Nothing scripted: the caller waits until the test answers.
    host.askConfirmation("second?", record);
    // With nothing queued, the request waits. The callback has not run until answerConfirmation
    // supplies false, and a second answer returns false because nothing is waiting any more.
    QCOMPARE(host.pendingConfirmations(), 1);
    QCOMPARE(answers.size(), 1);
    QVERIFY(host.answerConfirmation(false));
    QCOMPARE(answers, (QList<bool>{true, false}));
    QVERIFY(!host.answerConfirmation(true));

    // Queued delivery answers from the event loop, like the real host.
    host.setDelivery(ScriptedHostServices::Delivery::Queued);
    QList<std::optional<QString>> paths;
    // A queued nullopt is the picker's "no path" answer. In Queued delivery it reaches the
    // callback only once the event loop runs.
    host.queueSavePath(std::nullopt);
    host.pickSavePath("extract.csv", {{"CSV", {"csv"}}},
                      [&paths](const std::optional<QString> &path) { paths.append(path); });
    QVERIFY(paths.isEmpty());
    processQueued();
    QCOMPARE(paths, QList<std::optional<QString>>{std::nullopt});
    // The request is still logged with its proposed name and filters. The questions list holds
    // every question asked, whether it was answered from the queue or by hand.
    QCOMPARE(host.saveRequests().size(), 1);
    QCOMPARE(host.saveRequests().first().proposedName, QStringLiteral("extract.csv"));
    QCOMPARE(host.saveRequests().first().filters, (QList<FileFilter>{{"CSV", {"csv"}}}));
    QCOMPARE(host.questions(), (QStringList{"first?", "second?"}));
}

void TestWindowHost::scriptedWritesInMemoryOrOnDisk()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("extract.csv");
    QList<std::optional<QString>> results;
    const auto record = [&results](const std::optional<QString> &error) { results.append(error); };

    // The default storage keeps files in memory. writeTextFile stores UTF-8, so "Café" becomes
    // five bytes, with é as C3 A9, and nothing appears on disk.
    ScriptedHostServices memory;
    memory.writeTextFile(path, "Café", record);
    QCOMPARE(memory.file(path), std::optional<QByteArray>("Caf\xc3\xa9"));
    QVERIFY(!QFileInfo::exists(path));
    // The queued error makes only the next write fail. Its callback gets "Disk full", and the
    // stored bytes keep the earlier content.
    memory.queueWriteError("Disk full");
    memory.writeBytesFile(path, "other", record);
    QCOMPARE(results, (QList<std::optional<QString>>{std::nullopt, QString("Disk full")}));
    QCOMPARE(memory.file(path), std::optional<QByteArray>("Caf\xc3\xa9"));
    // Failed writes are logged too. asText tells writeTextFile apart from writeBytesFile, and
    // readBytesNow returns the stored bytes without a callback.
    QCOMPARE(memory.writes().size(), 2);
    QVERIFY(memory.writes().at(0).asText);
    QVERIFY(!memory.writes().at(1).asText);
    QCOMPARE(memory.readBytesNow(path).bytes, QByteArray("Caf\xc3\xa9"));

    results.clear();
    // Disk storage writes a real file, reported with a nullopt error, and QFile then reads the
    // same bytes back.
    ScriptedHostServices disk(ScriptedHostServices::Storage::Disk);
    disk.writeTextFile(path, "on disk", record);
    QCOMPARE(results, QList<std::optional<QString>>{std::nullopt});
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("on disk"));
}

QTEST_MAIN(TestWindowHost)
#include "tst_window_host.moc"
