/*
 * Tests the password flow of DocumentManager. Opening an encrypted PDF raises a Prompt dialog
 * state, and a submitted password starts a new open that ends either with the document shown or in
 * AccessDenied. From AccessDenied, retryPassword goes back to the prompt, and userHasNoPassword
 * followed by removeFileAndClose drops the file. One test uses the Poppler engine on a file
 * encrypted by qpdf. The others use FakeSetup, which builds AppState, a FakePdfEngine and the
 * manager together. Opens finish asynchronously, so the QTRY_ macros poll until the state settles.
 */
#include "documents/DocumentManager.h"

#include "FakePdfEngine.h"
#include "PdfFixture.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

using namespace tf;
using tf::testing::activeLabel;
using tf::testing::fakePdf;
using tf::testing::picked;
using tf::testing::statementPdf;

namespace {

// Returns the first text run on page 1 of the active PDF, or an empty string when nothing is
// active or the page has no runs, so tests can tell which document's content is loaded.
QString firstWordOfActive(const AppState &state)
{
    if (!state.activePdf)
        return {};
    const PageText text = state.activePdf->pageText(1);
    return text.runs.isEmpty() ? QString() : text.runs.first().str;
}

// Linear search of the document list by name, returning an empty id when none matches; names carry
// no extension, so "secret.pdf" is found as "secret".
QString idOf(const AppState &state, const QString &name)
{
    for (const DocumentEntry &entry : state.documents) {
        if (entry.name == name)
            return entry.id;
    }
    return {};
}

// Members are initialised in declaration order, so state and engine exist before the manager is
// built on them; the destructor calls releaseAll on the engine before the members are torn down.
struct FakeSetup
{
    AppState state;
    std::shared_ptr<testing::FakePdfEngine> engine = std::make_shared<testing::FakePdfEngine>();
    DocumentManager manager{state, engine};
    ~FakeSetup() { engine->releaseAll(); }
};

} // namespace

class TestDocumentPasswords : public QObject
{
    Q_OBJECT

private slots:
    // Fixes the global pool at eight threads for every test here; the overtaking test later waits
    // for this pool to drain.
    void initTestCase() { QThreadPool::globalInstance()->setMaxThreadCount(8); }

    // The whole way through a real encrypted file with the real engine.
    void protectedFileFromPromptToOpenAndBack()
    {
        // The temporary directory holds qpdf's work files and must outlive the call; an empty
        // result fails with a message instead of running without an encrypted file.
        QTemporaryDir dir;
        const QByteArray locked = fixture::encryptWithQpdf(statementPdf("Secret"), QStringLiteral("pw"),
                                                           QStringLiteral("owner"), dir.path());
        QVERIFY2(!locked.isEmpty(), "qpdf is needed for this test");
        AppState state;
        DocumentManager manager(state, createPopplerEngine());
        manager.handleMultiUpload({picked(QStringLiteral("plain.pdf"), statementPdf("Plain", 3))});
        QTRY_VERIFY(state.activePdf);
        // Work on the plain document that must not leak into the protected one.
        state.pageNum = 2;
        state.pageZones().append(Zone::drawn(4, QStringLiteral("Date"), 0.1, 0.1, 0.2, 0.3, 0));
        state.saveState();
        manager.handleMultiUpload({picked(QStringLiteral("secret.pdf"), locked)});
        const QString secret = idOf(state, QStringLiteral("secret"));
        const QString plain = idOf(state, QStringLiteral("plain"));

        // The document becomes active before any password is known, and the prompt is shown with
        // the loader hidden.
        manager.openFromDrawer(secret);
        QTRY_COMPARE(manager.passwordDialog(), PasswordDialog::Prompt);
        QCOMPARE(manager.passwordDocId(), secret);
        QVERIFY(!manager.loaderVisible());
        QCOMPARE(state.activeDocId, secret);

        // An empty submission keeps the prompt and starts no open.
        manager.submitPdfPassword(QString()); // an empty field does nothing
        QCOMPARE(manager.passwordDialog(), PasswordDialog::Prompt);
        QVERIFY(!manager.isOpening());

        // A non-empty password closes the prompt and shows the loader while the engine tries it; a
        // wrong one ends in AccessDenied, stores nothing and leaves no active PDF.
        manager.submitPdfPassword(QStringLiteral("wrong"));
        QCOMPARE(manager.passwordDialog(), PasswordDialog::None);
        QVERIFY(manager.loaderVisible());
        QTRY_COMPARE(manager.passwordDialog(), PasswordDialog::AccessDenied);
        QVERIFY(!state.findDocument(secret)->password);
        QVERIFY(!state.activePdf);

        manager.retryPassword();
        QCOMPARE(manager.passwordDialog(), PasswordDialog::Prompt);

        // The right password loads the file, is stored on the entry, and clears the dialog state
        // and pending id.
        manager.submitPdfPassword(QStringLiteral("pw"));
        QTRY_VERIFY(state.activePdf);
        QCOMPARE(firstWordOfActive(state), QStringLiteral("Secret"));
        QCOMPARE(manager.passwordDialog(), PasswordDialog::None);
        QVERIFY(!manager.passwordDocId());
        QCOMPARE(state.findDocument(secret)->password, QStringLiteral("pw"));
        // The protected file starts fresh on page 1 with no zones, a single zones map entry and a
        // single history entry, unaffected by the plain document's saved work.
        QCOMPARE(state.pageNum, 1);
        QVERIFY(state.pageZones().isEmpty());
        QCOMPARE(state.zonesMap.size(), 1);
        QCOMPARE(state.history.size(), 1);
        QCOMPARE(manager.pageArea(), PageArea::Page);

        // Away and back: the stored password opens it without a question.
        QSignalSpy dialogs(&manager, &DocumentManager::passwordDialogChanged);
        manager.openFromDrawer(plain);
        QTRY_COMPARE(firstWordOfActive(state), QStringLiteral("Plain"));
        QCOMPARE(state.pageNum, 2);
        QCOMPARE(state.pageZones().size(), 1);
        manager.openFromDrawer(secret);
        QTRY_COMPARE(firstWordOfActive(state), QStringLiteral("Secret"));
        QCOMPARE(dialogs.size(), 0);
    }

    // A "No Password given" load failure is treated like an encrypted file, while any other
    // failure shows the corrupted-file message and no dialog.
    void failureKinds_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<PasswordDialog>("dialog");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("encrypted") << fakePdf("P", 2, "pw") << PasswordDialog::Prompt << QStringList{};
        QTest::newRow("failure naming a password")
            << fakePdf("P", 2, {}, "No Password given") << PasswordDialog::Prompt << QStringList{};
        QTest::newRow("damaged") << fakePdf("P", 2, {}, "damaged xref") << PasswordDialog::None
                                 << QStringList{"Error loading PDF. File may be corrupted."};
    }

    void failureKinds()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(PasswordDialog, dialog);
        QFETCH(QStringList, messages);
        FakeSetup s;
        QSignalSpy shown(&s.manager, &DocumentManager::message);
        s.manager.handleMultiUpload({picked(QStringLiteral("P.pdf"), bytes)});
        QTRY_VERIFY(!s.manager.isOpening());
        QCOMPARE(s.manager.passwordDialog(), dialog);
        QStringList texts;
        for (const QList<QVariant> &args : shown)
            texts.append(args.at(0).toString());
        QCOMPARE(texts, messages);
        // In every row the failed document stays the active one and the loader is hidden once
        // opening stops.
        QCOMPARE(s.state.activeDocId, s.state.documents.first().id);
        QVERIFY(!s.manager.loaderVisible());
    }

    // Removing the only file after declining a password clears the dialog, the list and the active
    // id, and returns the header and page area to the empty-app state.
    void noPasswordThenRemoveTheOnlyFile()
    {
        FakeSetup s;
        s.manager.handleMultiUpload({picked(QStringLiteral("P.pdf"), fakePdf("P", 2, "pw"))});
        QTRY_COMPARE(s.manager.passwordDialog(), PasswordDialog::Prompt);

        s.manager.userHasNoPassword();
        QCOMPARE(s.manager.passwordDialog(), PasswordDialog::AccessDenied);
        s.manager.removeFileAndClose();

        QCOMPARE(s.manager.passwordDialog(), PasswordDialog::None);
        QVERIFY(!s.manager.passwordDocId());
        QVERIFY(s.state.documents.isEmpty());
        QVERIFY(!s.state.activeDocId);
        QVERIFY(s.manager.docsList().isEmpty());
        QCOMPARE(s.manager.headerSubtitle(), QStringLiteral("| PDF to CSV"));
        QCOMPARE(s.manager.pageArea(), PageArea::Empty);
    }

    void removeFileWhileOthersRemainOpensNothing()
    {
        FakeSetup s;
        s.manager.handleMultiUpload({picked(QStringLiteral("A.pdf"), fakePdf("A")),
                                     picked(QStringLiteral("P.pdf"), fakePdf("P", 2, "pw"))});
        QTRY_VERIFY(s.state.activePdf);
        s.manager.openFromDrawer(idOf(s.state, QStringLiteral("P")));
        QTRY_COMPARE(s.manager.passwordDialog(), PasswordDialog::Prompt);
        s.manager.userHasNoPassword();
        // The engine's open count is taken before removal; comparing it afterwards proves that
        // removing the file opens no other document.
        const int opens = s.engine->opens();

        s.manager.removeFileAndClose();

        QCOMPARE(s.state.documents.size(), 1);
        QVERIFY(!s.state.activeDocId);
        QVERIFY(!s.state.currentFileName);
        QVERIFY(!s.state.activePdf);
        QVERIFY(!s.manager.isOpening());
        QCOMPARE(s.engine->opens(), opens);
        // With A still listed but nothing active, the page area is Blank rather than Empty.
        QCOMPARE(s.manager.pageArea(), PageArea::Blank);
        QCOMPARE(s.manager.headerSubtitle(), QStringLiteral("| 1 Document"));
        QCOMPARE(s.manager.docsList().first().active, false);
    }

    void aStoredPasswordThatStopsWorkingIsForgotten()
    {
        FakeSetup s;
        s.manager.handleMultiUpload({picked(QStringLiteral("P.pdf"), fakePdf("P", 2, "pw"))});
        QTRY_COMPARE(s.manager.passwordDialog(), PasswordDialog::Prompt);
        s.manager.submitPdfPassword(QStringLiteral("pw"));
        QTRY_VERIFY(s.state.activePdf);
        DocumentEntry &entry = s.state.documents.first();
        QCOMPARE(entry.password, QStringLiteral("pw"));

        // The stored password is changed through the reference; a stored password that fails is
        // cleared and leads to the prompt rather than AccessDenied.
        entry.password = QStringLiteral("stale");
        s.manager.openFromDrawer(entry.id);
        QTRY_COMPARE(s.manager.passwordDialog(), PasswordDialog::Prompt); // the prompt, not Access Denied
        QVERIFY(!s.state.documents.first().password);
    }

    // With no pending password document, each step is ignored and the manager stays idle.
    void stepsOutOfTurnDoNothing()
    {
        FakeSetup s;
        s.manager.retryPassword();
        s.manager.userHasNoPassword();
        s.manager.submitPdfPassword(QStringLiteral("pw"));
        s.manager.removeFileAndClose();
        QCOMPARE(s.manager.passwordDialog(), PasswordDialog::None);
        QVERIFY(!s.manager.isOpening());
    }

    // A typed password still being tried when another document is chosen
    // must not take effect when it finishes.
    void aPasswordRetryOvertakenByAnotherOpen()
    {
        FakeSetup s;
        s.manager.handleMultiUpload({picked(QStringLiteral("A.pdf"), fakePdf("A")),
                                     picked(QStringLiteral("P.pdf"), fakePdf("P", 2, "pw"))});
        QTRY_VERIFY(s.state.activePdf);
        const QString p = idOf(s.state, QStringLiteral("P"));
        s.manager.openFromDrawer(p);
        QTRY_COMPARE(s.manager.passwordDialog(), PasswordDialog::Prompt);
        // Holding P keeps the password open from finishing until A has been chosen.
        s.engine->hold(QStringLiteral("P"));
        s.manager.submitPdfPassword(QStringLiteral("pw"));

        s.manager.openFromDrawer(idOf(s.state, QStringLiteral("A")));
        QTRY_COMPARE(activeLabel(s.state.activePdf), QStringLiteral("A"));
        s.engine->release(QStringLiteral("P"));
        // Waits for the worker to finish, then delivers its queued result so that a late
        // completion would have had its chance to act.
        QTRY_COMPARE(QThreadPool::globalInstance()->activeThreadCount(), 0);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();

        QCOMPARE(activeLabel(s.state.activePdf), QStringLiteral("A"));
        QCOMPARE(s.state.activeDocId, idOf(s.state, QStringLiteral("A")));
        // The overtaken attempt leaves A active, shows no dialog and stores no password, even
        // though it was right.
        QCOMPARE(s.manager.passwordDialog(), PasswordDialog::None);
        QVERIFY(!s.state.findDocument(p)->password);
    }
};

QTEST_GUILESS_MAIN(TestDocumentPasswords)
#include "tst_document_passwords.moc"
