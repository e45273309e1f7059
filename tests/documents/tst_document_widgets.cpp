/*
 * Exercises the document widgets against a DocumentManager driven by a FakePdfEngine: the
 * documents drawer, password prompt, access-denied dialog, large-document notice, drop overlay and
 * language switching. Each widget is built on a shared Setup window and follows the manager's
 * state. Tests act through QTest clicks and key presses and then check both the widget and the
 * manager. Some widgets hide after a delay, so a closed state is checked at once but invisibility
 * is polled.
 */
#include "documents/DocumentManager.h"
#include "documents/DragDropManager.h"
#include "documents/widgets/AccessDeniedDialog.h"
#include "documents/widgets/DocumentEntryButton.h"
#include "documents/widgets/DocumentsDrawer.h"
#include "documents/widgets/DropOverlay.h"
#include "documents/widgets/LargeDocumentNotice.h"
#include "documents/widgets/PasswordPrompt.h"
#include "host/ScriptedHostServices.h"
#include "ui/Localizer.h"

#include "FakePdfEngine.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace tf;
using tf::testing::activeLabel;
using tf::testing::fakePdf;

namespace {

// Builds a picked file named after the label with a PDF mime type and a two-page fake document,
// optionally encrypted with the given password.
PickedFile fake(const QString &label, const QString &password = {})
{
    return {label + QStringLiteral(".pdf"), QStringLiteral("application/pdf"), fakePdf(label, 2, password)};
}

// The state, engine and manager are ordered so that the manager is constructed after what it uses;
// the 900 by 640 window is the parent for every widget under test.
struct Setup
{
    AppState state;
    std::shared_ptr<testing::FakePdfEngine> engine = std::make_shared<testing::FakePdfEngine>();
    DocumentManager manager{state, engine};
    QWidget window;

    Setup() { window.resize(900, 640); }
    ~Setup() { engine->releaseAll(); }

    // Returns whether the window became active; focus and mouse checks depend on it.
    bool showWindow()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
    QString idOf(const QString &name) const
    {
        for (const DocumentEntry &entry : state.documents) {
            if (entry.name == name)
                return entry.id;
        }
        return {};
    }
};

// Collects the non-empty texts of every QLabel below the widget, since findChildren searches
// recursively by default.
QStringList labelTexts(const QWidget *widget)
{
    QStringList texts;
    for (const QLabel *label : widget->findChildren<QLabel *>()) {
        if (!label->text().isEmpty())
            texts.append(label->text());
    }
    return texts;
}

} // namespace

class TestDocumentWidgets : public QObject
{
    Q_OBJECT

private slots:
    // Covers a press that opens an entry, a bin press that removes one, and the close button.
    void drawerOpensEntriesAndRemovesWithTheBin()
    {
        Setup s;
        DocumentsDrawer drawer(&s.window, s.manager);
        QVERIFY(s.showWindow());
        s.manager.handleMultiUpload({fake("January"), fake("February"), fake("March")});
        QTRY_VERIFY(s.state.activePdf);
        s.manager.openDocsPanel();
        QTRY_VERIFY(drawer.isVisible());
        QCOMPARE(drawer.entries().size(), 3);
        QVERIFY(drawer.entries().at(0)->row().active);
        QVERIFY(drawer.footer()->isVisible());
        QVERIFY(!drawer.emptyState()->isVisible());

        // A press on an entry opens it; the drawer stays open.
        QTest::mouseClick(drawer.entries().at(2), Qt::LeftButton, {}, QPoint(60, 20));
        QTRY_COMPARE(activeLabel(s.state.activePdf), QStringLiteral("March"));
        QVERIFY(s.manager.docsPanelOpen());
        QTRY_VERIFY(drawer.entries().at(2)->row().active);
        QVERIFY(!drawer.entries().at(0)->row().active);

        // A press on a bin removes that document and opens nothing.
        QSignalSpy switching(&s.manager, &DocumentManager::aboutToSwitch);
        QToolButton *bin = drawer.entries().at(1)->binButton();
        QTest::mouseClick(bin, Qt::LeftButton, {}, bin->rect().center());
        QCOMPARE(s.state.documents.size(), 2);
        QVERIFY(s.idOf("February").isEmpty());
        QCOMPARE(switching.size(), 0);
        QCOMPARE(s.state.activeDocId, s.idOf("March"));
        QCOMPARE(drawer.entries().size(), 2);
        QCOMPARE(drawer.entries().at(1)->row().name, QStringLiteral("March"));

        // The panel flag drops at once, while the drawer itself hides only later.
        QTest::mouseClick(drawer.closeButton(), Qt::LeftButton);
        QVERIFY(!s.manager.docsPanelOpen());
        QTRY_VERIFY(!drawer.isVisible());
    }

    void drawerEntriesShowTheirState()
    {
        Setup s;
        DocumentsDrawer drawer(&s.window, s.manager);
        s.manager.handleMultiUpload({fake("Plain"), fake("Done")});
        ExtractedRow row;
        row.set(QStringLiteral("Date"), QStringLiteral("01.03."));
        // Extracted data is put straight into Done's stored state, so its entry reads "Data
        // Extracted" while Plain reads "No data yet".
        s.state.findDocument(s.idOf("Done"))->state.extractedData = {row};
        s.manager.openDocsPanel();

        QCOMPARE(drawer.entries().size(), 2);
        QVERIFY(labelTexts(drawer.entries().at(0)).contains(QStringLiteral("No data yet")));
        QVERIFY(labelTexts(drawer.entries().at(1)).contains(QStringLiteral("Data Extracted")));
        QVERIFY(labelTexts(drawer.entries().at(1)).contains(QStringLiteral("Done")));
    }

    void drawerEmptyStateAndButtons()
    {
        Setup s;
        DocumentsDrawer drawer(&s.window, s.manager);
        QVERIFY(s.showWindow());
        s.manager.handleMultiUpload({fake("Only")});
        s.manager.openDocsPanel();
        QSignalSpy add(&drawer, &DocumentsDrawer::addPdfRequested);
        QSignalSpy openAll(&drawer, &DocumentsDrawer::openAllRequested);

        // Open All and Add only emit drawer signals; removing the last document swaps the footer
        // for the empty state and leaves the panel open.
        QTest::mouseClick(drawer.openAllButton(), Qt::LeftButton);
        QCOMPARE(openAll.size(), 1);
        QToolButton *bin = drawer.entries().first()->binButton();
        QTest::mouseClick(bin, Qt::LeftButton, {}, bin->rect().center());
        QVERIFY(s.state.documents.isEmpty());
        QTRY_VERIFY(drawer.emptyState()->isVisible());
        QVERIFY(!drawer.footer()->isVisible());
        QVERIFY(labelTexts(drawer.emptyState()).contains(QStringLiteral("No documents loaded.")));
        QTest::mouseClick(drawer.addButton(), Qt::LeftButton);
        QCOMPARE(add.size(), 1);
        QVERIFY(s.manager.docsPanelOpen());
    }

    void passwordPromptTypedAndEntered()
    {
        Setup s;
        PasswordPrompt prompt(&s.window, s.manager);
        AccessDeniedDialog denied(&s.window, s.manager);
        QVERIFY(s.showWindow());

        s.manager.handleMultiUpload({fake("Locked", QStringLiteral("s3cret"))});
        // The prompt opens with focus in a masked field whose accessible name stays set after the
        // placeholder disappears.
        QTRY_VERIFY(prompt.isOpen());
        QTRY_VERIFY(prompt.field()->hasFocus());
        QCOMPARE(prompt.field()->echoMode(), QLineEdit::Password);
        QCOMPARE(prompt.field()->placeholderText(), QStringLiteral("Enter Password"));
        // Named for screen readers, also once the placeholder is gone.
        QCOMPARE(prompt.field()->accessibleName(), QStringLiteral("Password"));

        // Return on an empty field neither closes the prompt nor starts an open.
        QTest::keyClick(prompt.field(), Qt::Key_Return); // empty: nothing happens
        QVERIFY(prompt.isOpen());
        QVERIFY(!s.manager.isOpening());

        QTest::keyClicks(prompt.field(), QStringLiteral("wrong"));
        QTest::keyClick(prompt.field(), Qt::Key_Return);
        // Submitting closes the prompt and clears its field at once; AccessDenied appears only
        // after the attempt fails.
        QVERIFY(!prompt.isOpen());
        QVERIFY(prompt.field()->text().isEmpty()); // not kept once handed on
        QTRY_VERIFY(denied.isOpen());

        // Try Again closes the dialog and reopens the prompt with an empty field.
        QTest::mouseClick(denied.tryAgainButton(), Qt::LeftButton);
        QVERIFY(!denied.isOpen());
        QTRY_VERIFY(prompt.isOpen());
        QVERIFY(prompt.field()->text().isEmpty());

        QTest::keyClicks(prompt.field(), QStringLiteral("s3cret"));
        // The keypad Enter key submits as Return does; the right password loads the file and is
        // stored on the entry.
        QTest::keyClick(prompt.field(), Qt::Key_Enter);
        QTRY_COMPARE(activeLabel(s.state.activePdf), QStringLiteral("Locked"));
        QTRY_VERIFY(!prompt.isVisible());
        QVERIFY(!denied.isVisible());
        QCOMPARE(s.state.documents.first().password, QStringLiteral("s3cret"));
    }

    void noPasswordThenRemoveFile()
    {
        Setup s;
        PasswordPrompt prompt(&s.window, s.manager);
        AccessDeniedDialog denied(&s.window, s.manager);
        QVERIFY(s.showWindow());
        s.manager.handleMultiUpload({fake("Locked", QStringLiteral("pw"))});
        QTRY_VERIFY(prompt.isOpen());

        // Text typed before No Password is ignored; the prompt reports closed at once but becomes
        // invisible only after AccessDenied has opened.
        QTest::keyClicks(prompt.field(), QStringLiteral("half"));
        QTest::mouseClick(prompt.noPasswordButton(), Qt::LeftButton);
        QVERIFY(!prompt.isOpen());
        QTRY_VERIFY(denied.isOpen());
        QTRY_VERIFY(!prompt.isVisible()); // the prompt has faded out first

        // Remove hides the dialog without delay and drops the only document, returning the header
        // to its empty-app text.
        QTest::mouseClick(denied.removeButton(), Qt::LeftButton);
        QVERIFY(!denied.isVisible()); // hidden at once
        QVERIFY(s.state.documents.isEmpty());
        QCOMPARE(s.manager.headerSubtitle(), QStringLiteral("| PDF to CSV"));
    }

    void largeDocumentNotice()
    {
        Setup s;
        LargeDocumentNotice notice(&s.window, s.manager);
        QVERIFY(s.showWindow());
        // A fake document of 71 pages is enough to raise the large-document notice.
        s.manager.handleMultiUpload({{QStringLiteral("Long.pdf"), QStringLiteral("application/pdf"), fakePdf("Long", 71)}});
        QTRY_VERIFY(notice.isOpen());
        QVERIFY(labelTexts(&notice).contains(QStringLiteral("Large Document Detected")));

        // Understood clears the manager's flag at once; the widget hides later.
        QTest::mouseClick(notice.understoodButton(), Qt::LeftButton);
        QVERIFY(!s.manager.largeDocNoticeVisible());
        QTRY_VERIFY(!notice.isVisible());
    }

    void dropOverlayFollowsTheDragAndLetsTheMouseThrough()
    {
        Setup s;
        ScriptedHostServices host;
        DragDropManager dragDrop(host, s.manager);
        auto *area = new QWidget(&s.window);
        area->setGeometry(100, 50, 500, 400);
        DropOverlay overlay(area, dragDrop);
        QVERIFY(s.showWindow());
        QVERIFY(!overlay.isVisible());
        // The overlay lets mouse events through to the widgets below while it is shown.
        QVERIFY(overlay.testAttribute(Qt::WA_TransparentForMouseEvents));

        emit host.dragEntered();
        QVERIFY(overlay.isVisible());
        // The overlay keeps covering its parent's full rect, also after the parent is resized.
        QCOMPARE(overlay.geometry(), area->rect());
        area->resize(600, 420);
        QCOMPARE(overlay.geometry(), area->rect());
        QVERIFY(labelTexts(&overlay).contains(QStringLiteral("Drop PDF Here")));
        QVERIFY(labelTexts(&overlay).contains(QStringLiteral("Release to load document")));

        // Both leaving and dropping hide the overlay, possibly after a delay.
        emit host.dragLeft();
        QTRY_VERIFY(!overlay.isVisible());
        emit host.dragEntered();
        emit host.dropped({});
        QTRY_VERIFY(!overlay.isVisible());
    }

    void keyedLabelsFollowTheLanguage()
    {
        Setup s;
        DocumentsDrawer drawer(&s.window, s.manager);
        LargeDocumentNotice notice(&s.window, s.manager);
        ScriptedHostServices host;
        DragDropManager dragDrop(host, s.manager);
        DropOverlay overlay(&s.window, dragDrop);

        // English is restored before any assertion, so a failing check cannot leave later tests in
        // German.
        Localizer::instance().setLanguage(QStringLiteral("de"));
        const QStringList german = labelTexts(&drawer) + labelTexts(&notice) + labelTexts(&overlay);
        const QString add = drawer.addButton()->text();
        Localizer::instance().setLanguage(QStringLiteral("en"));

        QVERIFY2(german.contains(QStringLiteral("Meine Dokumente")), qPrintable(german.join(", ")));
        QVERIFY(german.contains(QStringLiteral("Großes Dokument erkannt")));
        QVERIFY(german.contains(QStringLiteral("PDF hier ablegen")));
        QVERIFY(add != QStringLiteral("Add PDF"));
        QVERIFY(labelTexts(&drawer).contains(QStringLiteral("My Documents")));
        // Texts that are not translated stay English.
        QVERIFY(german.contains(QStringLiteral("View and edit all extracted data at once.")));
    }
};

QTEST_MAIN(TestDocumentWidgets)
#include "tst_document_widgets.moc"
