// The dialogs and drawers of the main window, driven through the real window
// with mouse and key events: a protected statement, the settings drawer's
// language choice, applying the current page's zones to all pages, and
// dropping files on the window.
#include "PdfFixture.h"
#include "documents/widgets/AccessDeniedDialog.h"
#include "documents/widgets/DocumentsDrawer.h"
#include "documents/widgets/PasswordPrompt.h"
#include "pdf/PdfEngine.h"
#include "host/ScriptedHostServices.h"
#include "shell/settings/SettingsDrawer.h"
#include "shell/settings/SettingsViews.h"
#include "shell/settings/SettingsWidgets.h"
#include "shell/window/AppController.h"
#include "shell/window/MainWindow.h"
#include "ui/Localizer.h"
#include "viewer/templates/TemplateDialog.h"
#include "viewer/templates/TemplateDialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace tf;

namespace {

// Builds three pages, each with one line "Page N line" at (72, 700) in size 10, so page numbers
// can be told apart.
QByteArray threePagePdf()
{
    QList<fixture::FixturePage> pages;
    for (int page = 1; page <= 3; ++page) {
        fixture::FixturePage p;
        p.texts.append({72, 700, 10, QStringLiteral("Page %1 line").arg(page)});
        pages.append(p);
    }
    return fixture::buildPdf(pages);
}

// Unlike the scan harness, the host uses its default storage and no preferences are set before
// opening. Members are built in declaration order: host, then app, then window.
struct Window
{
    ScriptedHostServices host;
    AppController app{host, createPopplerEngine()};
    MainWindow window{app};

    Window()
    {
        window.resize(1280, 800);
        window.show();
        // Activating the window lets focus checks pass; shown() waits until the window is actually
        // active.
        window.activateWindow();
    }
    bool shown() { return QTest::qWaitForWindowActive(&window); }
    void choose(const QString &name, const QByteArray &bytes)
    {
        // The inner braces build one PickedFile of name, MIME type and bytes, returned when the
        // upload button asks for files.
        host.queueOpenFiles({{name, QStringLiteral("application/pdf"), bytes}});
        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("upload-btn")), Qt::LeftButton);
    }
    bool pageShown() { return app.viewer().hasDocument() && !app.viewer().renderPending(); }
};

} // namespace

class TestWindowDialogs : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test. The Localizer is a single shared instance, so without this a test that
    // switches to German would leave later tests in German.
    void cleanup() { Localizer::instance().setLanguage(QStringLiteral("en")); }

    void aProtectedStatementOpensThroughThePasswordDialogs()
    {
        QTemporaryDir work;
        // qpdf encrypts the statement with a user and an owner password; an empty result means
        // qpdf is missing, and the test skips.
        const QByteArray locked = fixture::encryptWithQpdf(threePagePdf(), QStringLiteral("s3cret"),
                                                           QStringLiteral("owner"), work.path());
        if (locked.isEmpty())
            QSKIP("qpdf is not installed");
        Window w;
        QVERIFY(w.shown());
        w.choose(QStringLiteral("locked.pdf"), locked);
        PasswordPrompt *prompt = w.window.passwordPrompt();
        QTRY_VERIFY(prompt->isOpen());
        QTRY_VERIFY(prompt->field()->hasFocus());

        QTest::keyClicks(prompt->field(), QStringLiteral("wrong"));
        // Submitting a wrong password closes the prompt and opens the access-denied dialog.
        QTest::keyClick(prompt->field(), Qt::Key_Return);
        AccessDeniedDialog *denied = w.window.accessDenied();
        QTRY_VERIFY(denied->isOpen());
        QVERIFY(!prompt->isOpen());

        QTest::mouseClick(denied->tryAgainButton(), Qt::LeftButton);
        QTRY_VERIFY(prompt->isOpen());
        // Try again reopens the prompt with the field cleared, so the wrong entry is not kept.
        QVERIFY(prompt->field()->text().isEmpty());
        QTest::keyClicks(prompt->field(), QStringLiteral("s3cret"));
        QTest::mouseClick(prompt->unlockButton(), Qt::LeftButton);
        QTRY_VERIFY(w.pageShown());
        QCOMPARE(w.app.state().pageNum, 1);
        QVERIFY(!prompt->isOpen() && !denied->isOpen());
        // The password stays in memory only.
        for (const QString &value : w.host.preferences())
            QVERIFY(!value.contains(QLatin1String("s3cret")));
    }

    void choosingDeutschInSettingsRelabelsTheWindowAtOnce()
    {
        Window w;
        QVERIFY(w.shown());
        // The starting language comes from stored preferences, as at start-up.
        w.app.applyStoredLanguage();
        QTest::mouseClick(w.window.findChild<QToolButton *>(QStringLiteral("header-settings")), Qt::LeftButton);
        SettingsDrawer *drawer = w.window.settingsDrawer();
        QTRY_VERIFY(drawer->isOpen());
        QTest::mouseClick(drawer->findChild<QPushButton *>(QStringLiteral("nav-languages")), Qt::LeftButton);
        QTRY_VERIFY(drawer->languageView()->isVisible());
        LanguageButton *deutsch = drawer->languageView()->button(QStringLiteral("de"));
        QTRY_VERIFY(deutsch->isVisible());
        QTest::mouseClick(deutsch, Qt::LeftButton);

        // The expected label is looked up in the Localizer rather than written out, so a change of
        // wording does not break the test; the dereference assumes the key exists.
        const QString extract = *Localizer::instance().lookup(QStringLiteral("de"), "btn_extract");
        QCOMPARE(w.window.findChild<QPushButton *>(QStringLiteral("extract-btn"))->text(), extract);
        QCOMPARE(drawer->titleLabel()->text(), *Localizer::instance().lookup(QStringLiteral("de"), "set_lang_title"));
        // The choice is stored under "app_lang" at once.
        QCOMPARE(w.host.preferences().value(QStringLiteral("app_lang")), QStringLiteral("de"));
        // A closed dialog is relabelled too.
        TemplateDialog *templateDialog = w.window.templateDialogs()->templateDialog();
        QVERIFY(!templateDialog->isVisible());
        QCOMPARE(templateDialog->cancelButton()->text(), *Localizer::instance().lookup(QStringLiteral("de"), "tm_cancel"));
    }

    void currentZonesGoToAllPagesFromTheTemplateDialog()
    {
        Window w;
        QVERIFY(w.shown());
        w.choose(QStringLiteral("three.pdf"), threePagePdf());
        QTRY_VERIFY(w.pageShown());
        Zone zone;
        zone.id = 1;
        zone.name = QStringLiteral("Date");
        zone.xPct = 0.1;
        zone.yPct = 0.1;
        zone.wPct = 0.2;
        zone.hPct = 0.5;
        // The zone is set directly on the current page, saved, then announced with zoneListChanged
        // so the window reacts as if it had been drawn.
        w.app.state().pageZones() = {zone};
        w.app.state().saveState();
        emit w.app.state().zoneListChanged();

        QTest::mouseClick(w.window.findChild<QPushButton *>(QStringLiteral("apply-template-btn")), Qt::LeftButton);
        TemplateDialog *dialog = w.window.templateDialogs()->templateDialog();
        QTRY_VERIFY(dialog->isOpen());
        // The "all" choice copies the current page's zones to every page and closes the dialog.
        QTest::mouseClick(dialog->allChoice(), Qt::LeftButton);
        QTRY_VERIFY(!dialog->isOpen());
        for (int page = 1; page <= 3; ++page) {
            const ZoneList zones = w.app.state().zonesMap.value(page);
            QCOMPARE(zones.size(), 1);
            QCOMPARE(zones.first().name, QStringLiteral("Date"));
            // Every copy gets an id other than the source zone's 1.
            QVERIFY(zones.first().id != 1); // fresh copies
        }
    }

    void droppedFilesJoinTheListOrAreRefused()
    {
        QTemporaryDir dir;
        const QString text = dir.filePath(QStringLiteral("notes.txt"));
        const QString pdf = dir.filePath(QStringLiteral("March.PDF"));
        QVERIFY(fixture::writeFile(text, "hello"));
        QVERIFY(fixture::writeFile(pdf, threePagePdf()));
        Window w;
        QVERIFY(w.shown());

        // A drag entering the window raises the drop overlay.
        emit w.host.dragEntered();
        QTRY_VERIFY(w.app.dragDrop().overlayVisible());
        // A drop holding only a text file is refused with a message, the overlay goes away and no
        // document is added.
        emit w.host.dropped({text});
        QTRY_VERIFY(w.host.messages().contains(QStringLiteral("Only PDF files are supported.")));
        QVERIFY(!w.app.dragDrop().overlayVisible());
        QVERIFY(w.app.state().documents.isEmpty());

        // In a mixed drop the PDF is added; the upper-case ".PDF" extension is accepted and
        // stripped from the name.
        emit w.host.dropped({text, pdf});
        QTRY_COMPARE(w.app.state().documents.size(), 1);
        QCOMPARE(w.app.state().documents.first().name, QStringLiteral("March"));
        // The refusal message is still counted only once after the mixed drop.
        QCOMPARE(w.host.messages().count(QStringLiteral("Only PDF files are supported.")), 1);
        QTRY_VERIFY(w.pageShown());
        auto *count = w.window.findChild<QLabel *>(QStringLiteral("header-subtitle"));
        // One document makes the header read "1 Document" with a menu arrow.
        QCOMPARE(count->text(), QStringLiteral("| 1 Document  ▾"));
        // The count reads like a menu and opens the documents drawer.
        QVERIFY(!w.app.documents().docsPanelOpen());
        QTest::mouseClick(count, Qt::LeftButton);
        QTRY_VERIFY(w.app.documents().docsPanelOpen());
    }
};

QTEST_MAIN(TestWindowDialogs)
#include "tst_window_dialogs.moc"
