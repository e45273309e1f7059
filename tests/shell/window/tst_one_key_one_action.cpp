// One key press is one action: Return and Escape in every dialog of the real
// window, through the platform's whole key path, change exactly what they are
// meant to and nothing behind the dialog; Tab leaves tables; the editor asks
// before Escape throws edits away; the password dialogs' Return opens the
// file and nothing else.
#include "PdfFixture.h"

#include "documents/DocumentManager.h"
#include "documents/widgets/AccessDeniedDialog.h"
#include "documents/widgets/DocumentEntryButton.h"
#include "documents/widgets/PasswordPrompt.h"
#include "editor/SmartCategorizer.h"
#include "editor/StatementBalanceCheck.h"
#include "host/ScriptedHostServices.h"
#include "pdf/PdfEngine.h"
#include "shell/window/AppController.h"
#include "shell/window/MainWindow.h"
#include "shell/window/ShortcutsDialog.h"
#include "ui/Localizer.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <functional>

using namespace tf;

namespace {

// Builds a statement-like PDF through the fixture helper, with the same two dated rows on every
// page: "01/03" with "12.50" and "02/03" with "800.00". The dates sit at x 72 and the amounts at x
// 200, at heights 700 and 680. For example, statementPdf(3) gives three identical pages with four
// text items each.
QByteArray statementPdf(int pages = 1)
{
    QList<fixture::FixturePage> list;
    for (int page = 1; page <= pages; ++page) {
        fixture::FixturePage p;
        p.texts.append({72, 700, 10, QStringLiteral("01/03")});
        p.texts.append({200, 700, 10, QStringLiteral("12.50")});
        p.texts.append({72, 680, 10, QStringLiteral("02/03")});
        p.texts.append({200, 680, 10, QStringLiteral("800.00")});
        list.append(p);
    }
    return fixture::buildPdf(list);
}

// Members are built in declaration order, so host must come before app, which takes it, and app
// before window and state, which read from it. Reordering them would hand a member an object that
// has not been built yet.
struct Harness
{
    // The scripted host records every message, question and file dialog asked of it, and
    // snapshot() counts these.
    ScriptedHostServices host;
    AppController app{host, createPopplerEngine()};
    MainWindow window{app};
    // Bound after app is built, so it refers to the controller's own state for the harness's whole
    // life.
    AppState &state = app.state();

    // Every layer that Return or Escape may open or close.
    const QMap<QString, std::function<bool()>> layers{
        {QStringLiteral("editor"), [this] { return app.dataEditor().isOpen(); }},
        {QStringLiteral("batch"), [this] { return app.batchViewer().isOpen(); }},
        {QStringLiteral("balance"), [this] { return app.dataEditor().balanceDialog().open; }},
        {QStringLiteral("balance-check"), [this] { return app.dataEditor().balanceCheck().isDialogOpen(); }},
        {QStringLiteral("categorizer"), [this] { return app.dataEditor().categorizer().isOpen(); }},
        {QStringLiteral("docs"), [this] { return app.documents().docsPanelOpen(); }},
        {QStringLiteral("settings"), [this] { return app.settings().isOpen(); }},
        {QStringLiteral("shortcuts"), [this] { return window.shortcutsDialog()->isOpen(); }},
        {QStringLiteral("template"), [this] { return app.templates().templateDialogOpen(); }},
        {QStringLiteral("save-template"), [this] { return app.templates().saveDialogOpen(); }},
        {QStringLiteral("cleanup"), [this] { return app.templates().cleanupDialogOpen(); }},
        {QStringLiteral("large-document"), [this] { return app.documents().largeDocNoticeVisible(); }},
    };

    // Keys are later sent to the window handle, so the window must really be active. A false
    // result means it never became active, and callers stop with QVERIFY.
    bool shown()
    {
        window.resize(1280, 800);
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
    // A statement with two columns extracted.
    bool openStatement()
    {
        // One upload: file name, MIME type and the bytes of a three-page statement.
        app.documents().handleMultiUpload({{QStringLiteral("march.pdf"), QStringLiteral("application/pdf"),
                                            statementPdf(3)}});
        // Waits up to 20 s for a document to be active and its rendering to finish, and returns
        // false on timeout rather than going on half-loaded.
        if (!QTest::qWaitFor([&] { return state.activePdf && !app.viewer().renderPending(); }, 20000))
            return false;
        // Replaces the current page's zones with two named "Date" and "Debit". The column names
        // are what later checks read back, for example the "Date" value of the first extracted
        // row.
        state.pageZones() = {Zone::drawn(1, QStringLiteral("Date"), 0.05, 0.05, 0.2, 0.2, 0),
                             Zone::drawn(2, QStringLiteral("Debit"), 0.28, 0.05, 0.2, 0.2, 1)};
        // The zones were assigned directly, so the state is saved and both change signals are
        // emitted here by hand.
        state.saveState();
        emit state.zoneListChanged();
        emit state.overlayChanged();
        // Returns true only once extraction is idle and has produced at least one row, again
        // within 20 s.
        app.extract();
        return QTest::qWaitFor([&] { return !app.extraction().isBusy() && !state.extractedData.isEmpty(); }, 20000);
    }
    // Sends the key to the platform window, not to a widget, so it takes the same route as a real
    // key press to whatever has the focus.
    void type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(window.windowHandle(), key, modifiers);
    }

    // What a key may have done: the layers open, and what was asked of the host.
    QStringList snapshot()
    {
        // Lists the names of the open layers in the QMap's key order, which is alphabetical, then
        // five counters. For example, with only the editor open and nothing asked yet: "editor",
        // "messages=0", "questions=0", "open-dialogs=0", "save-dialogs=0", "verdicts=0".
        QStringList seen;
        for (auto it = layers.cbegin(); it != layers.cend(); ++it) {
            if (it.value()())
                seen << it.key();
        }
        // The verdict entry is 0 or 1, whether a balance-check verdict exists at all, not a count.
        seen << QStringLiteral("messages=%1").arg(host.messages().size())
             << QStringLiteral("questions=%1").arg(host.questions().size())
             << QStringLiteral("open-dialogs=%1").arg(host.openRequests().size())
             << QStringLiteral("save-dialogs=%1").arg(host.saveRequests().size())
             << QStringLiteral("verdicts=%1").arg(app.dataEditor().balanceCheck().verdict().isEmpty() ? 0 : 1);
        return seen;
    }
};

// The differences between two snapshots: "-layer" closed, "+layer" opened,
// "name=n" for a count that changed.
QStringList changes(const QStringList &before, const QStringList &after)
{
    // The counter entries are present in both snapshots, so a changed one shows up only on the
    // after side, where it is kept as its new "name=n". The before-side copy is dropped.
    QStringList out;
    for (const QString &item : before) {
        if (!after.contains(item) && !item.contains(u'='))
            out << u'-' + item;
    }
    // Example: before {"docs", "settings", "messages=0"} and after {"messages=0"} gives {"-docs",
    // "-settings"}. If messages rose to 1, "messages=1" would be added.
    for (const QString &item : after) {
        if (!before.contains(item))
            out << (item.contains(u'=') ? item : u'+' + item);
    }
    // Sorted so that the expected lists in the data tables can be compared with ==, whatever order
    // the changes came in.
    out.sort();
    return out;
}

// Opens the comma-separated layers from left to right, so later ones sit on top. For example,
// "docs,settings" puts the settings drawer over the documents drawer. Empty parts and names not
// listed here do nothing.
void openLayers(Harness &h, const QString &setup)
{
    for (const QString &layer : setup.split(u',', Qt::SkipEmptyParts)) {
        DataEditor &editor = h.app.dataEditor();
        if (layer == QLatin1String("editor"))
            editor.openEditor();
        else if (layer == QLatin1String("balance"))
            editor.openBalanceModal();
        else if (layer == QLatin1String("balance-check"))
            editor.balanceCheck().openDialog();
        else if (layer == QLatin1String("categorizer"))
            editor.categorizer().openSmartCategorizer();
        else if (layer == QLatin1String("batch"))
            h.app.batchViewer().openBatchEditor();
        else if (layer == QLatin1String("docs"))
            h.app.documents().openDocsPanel();
        else if (layer == QLatin1String("settings"))
            h.app.settings().openSettingsModal();
        else if (layer == QLatin1String("settings-extraction")) {
            // Opens settings and then moves straight to the Extraction view, where the
            // "page-timeout" field lives.
            h.app.settings().openSettingsModal();
            h.app.settings().navigateSettings(SettingsController::View::Extraction);
        } else if (layer == QLatin1String("shortcuts"))
            h.window.openShortcuts();
        else if (layer == QLatin1String("template"))
            h.app.templates().openTemplateModal(TemplateMode::Internal);
        else if (layer == QLatin1String("save-template"))
            h.app.templates().saveTemplate();
        else if (layer == QLatin1String("cleanup"))
            h.app.templates().openAdvancedClearModal();
        else if (layer == QLatin1String("large-document"))
            h.app.documents().checkPdfSize(120);
    }
}

} // namespace

// Each test builds a fresh Harness, so no window, host record or state carries over between test
// functions or data rows.
class TestOneKeyOneAction : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test function and each data row, so a language set by one test never leaks
    // into the next.
    void cleanup() { Localizer::instance().setLanguage(QStringLiteral("en")); }

    // Escape closes the topmost dialog and nothing else; Return in a field or
    // drop-down presses that dialog's default button and nothing behind it.
    void eachDialogTakesItsKeyOnce_data()
    {
        // Each row gives the layers to open, the field to type in, the key, and the exact
        // changes() output the key must cause. Any extra change fails the row.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("focus"); // object name of the control typed in; empty: as opened
        // Stored as int and cast back to Qt::Key when the key is typed.
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("expected");

        // Both keys are kept as int to match the "key" column's type.
        const int esc = Qt::Key_Escape;
        const int ret = Qt::Key_Return;
        // With nothing focused, Escape closes the drawer it was opened with.
        QTest::newRow("Escape: documents drawer") << "docs" << "" << esc << QStringList{"-docs"};
        // Both drawers go with one Escape, as the shortcut table has it.
        QTest::newRow("Escape: settings over the documents drawer")
            << "docs,settings" << "" << esc << QStringList{"-docs", "-settings"};
        // The Escape rows each expect only the top layer to leave, so any key that also closes or
        // opens something behind it shows up as an extra entry.
        QTest::newRow("Escape: shortcuts") << "shortcuts" << "" << esc << QStringList{"-shortcuts"};
        QTest::newRow("Escape: template dialog") << "template" << "" << esc << QStringList{"-template"};
        // Escape typed inside the name field still closes the dialog rather than being swallowed
        // by the field.
        QTest::newRow("Escape: save template") << "save-template" << "template-name" << esc
                                               << QStringList{"-save-template"};
        QTest::newRow("Escape: large document") << "large-document" << "" << esc << QStringList{"-large-document"};
        // The editor stays open behind the balance dialog: only "-balance" may appear.
        QTest::newRow("Escape: balance over the editor") << "editor,balance" << "balance-debit" << esc
                                                         << QStringList{"-balance"};
        // As with the balance dialog, focus sits in a drop-down inside the check dialog.
        QTest::newRow("Escape: balance check") << "editor,balance-check" << "check-debit" << esc
                                               << QStringList{"-balance-check"};
        // The categorizer closes and the editor under it stays.
        QTest::newRow("Escape: categorizer") << "editor,categorizer" << "" << esc << QStringList{"-categorizer"};
        // An editor with no edits closes at once, without asking the host anything.
        QTest::newRow("Escape: unedited editor") << "editor" << "" << esc << QStringList{"-editor"};
        // The batch viewer is opened on its own here, with no editor under it.
        QTest::newRow("Escape: batch viewer") << "batch" << "" << esc << QStringList{"-batch"};

        // Return on a drop-down must not just open or change the list; it presses the default
        // button, which closes the balance dialog.
        QTest::newRow("Return: balance, from a drop-down")
            << "editor,balance" << "balance-debit" << ret << QStringList{"-balance"};
        // The same result when Return starts from the opening-balance field instead of a
        // drop-down.
        QTest::newRow("Return: balance, from the opening field")
            << "editor,balance" << "balance-initial" << ret << QStringList{"-balance"};
        // Here Return yields a verdict and nothing else: the check dialog is expected to stay
        // open.
        QTest::newRow("Return: balance check, from a drop-down")
            << "editor,balance-check" << "check-balance" << ret << QStringList{"verdicts=1"};
        // The same single verdict when Return starts from the opening field.
        QTest::newRow("Return: balance check, from the opening field")
            << "editor,balance-check" << "check-opening" << ret << QStringList{"verdicts=1"};
        // Return asks the host for a save location once, and the save dialog is expected to stay
        // open while it does.
        QTest::newRow("Return: save template, from the name field")
            << "save-template" << "template-name" << ret << QStringList{"save-dialogs=1"};
        // Return in the page time limit field presses Save, which closes settings.
        QTest::newRow("Return: settings, from the page time limit")
            << "settings-extraction" << "page-timeout" << ret << QStringList{"-settings"};
        // Unlike the Escape row above, Return here closes only settings; the documents drawer
        // stays open.
        QTest::newRow("Return: settings over the documents drawer")
            << "docs,settings-extraction" << "page-timeout" << ret << QStringList{"-settings"};
    }

    void eachDialogTakesItsKeyOnce()
    {
        QFETCH(QString, setup);
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(QStringList, expected);
        Harness h;
        QVERIFY(h.shown());
        // A statement is opened first so that the editor, balance and template layers have data to
        // work on.
        QVERIFY(h.openStatement());
        openLayers(h, setup);
        if (!focus.isEmpty()) {
            auto *control = h.window.findChild<QWidget *>(focus);
            QVERIFY2(control, qPrintable(focus));
            // The control may become visible only after the layer's layout settles, so visibility
            // and then focus are polled rather than assumed.
            QTRY_VERIFY(control->isVisible());
            control->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(control->hasFocus());
        }
        // Taken after the setup has finished, so only the key's own effects are compared.
        const QStringList before = h.snapshot();
        h.type(Qt::Key(key));
        // Lets events posted by the key be handled before the second snapshot.
        QCoreApplication::processEvents();
        const QStringList changed = changes(before, h.snapshot());
        // On failure the message shows the actual changes, space-separated.
        QVERIFY2(changed == expected, qPrintable(changed.join(u' ')));
    }

    // The Return that unlocks a protected file opens it and reaches nothing
    // behind the dialog (it once opened the documents drawer as well).
    void theUnlockingReturnOnlyOpensTheFile()
    {
        QTemporaryDir work;
        // Encrypts the statement with a user and an owner password. The helper gives empty bytes
        // when qpdf cannot be run, and the test is skipped then.
        const QByteArray locked = fixture::encryptWithQpdf(statementPdf(), QStringLiteral("s3cret"),
                                                           QStringLiteral("owner"), work.path());
        if (locked.isEmpty())
            QSKIP("qpdf is not installed");
        Harness h;
        QVERIFY(h.shown());
        // The focus sits on the header's brand, which opens the documents
        // drawer: the button the dialogs hand the focus back to.
        auto *brand = h.window.findChild<QWidget *>(QStringLiteral("brand"));
        QVERIFY(brand);
        // Focus starts on the brand so that a Return leaking past the dialogs would open the
        // documents drawer.
        brand->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(brand->hasFocus());
        // Nothing but the two password dialogs may open on the way.
        QSignalSpy drawer(&h.app.documents(), &DocumentManager::docsPanelOpenChanged);
        // The scripted host answers the upload's file dialog with this file.
        h.host.queueOpenFiles({{QStringLiteral("locked.pdf"), QStringLiteral("application/pdf"), locked}});
        h.app.uploadPdf();
        PasswordPrompt *prompt = h.window.passwordPrompt();
        QTRY_VERIFY(prompt->isOpen());
        QTRY_VERIFY(prompt->field()->hasFocus());
        // The wrong password is typed into the field, and Return then goes through the window, so
        // the access-denied dialog must appear.
        QTest::keyClicks(prompt->field(), QStringLiteral("wrong"));
        h.type(Qt::Key_Return);
        AccessDeniedDialog *denied = h.window.accessDenied();
        QTRY_VERIFY(denied->isOpen());
        // Try Again must bring the prompt back with the focus in its field before the right
        // password is typed.
        QTest::mouseClick(denied->tryAgainButton(), Qt::LeftButton);
        QTRY_VERIFY(prompt->isOpen());
        QTRY_VERIFY(prompt->field()->hasFocus());
        QTest::keyClicks(prompt->field(), QStringLiteral("s3cret"));
        // Taken after the upload's file dialog request, so that request does not count as a
        // change.
        const QStringList before = h.snapshot();
        h.type(Qt::Key_Return);
        // At once, before opening the file closes any drawer again.
        QCOMPARE(changes(before, h.snapshot()), QStringList());
        // Then waits until the prompt has closed and the file has finished opening.
        QTRY_VERIFY(!prompt->isOpen());
        QTRY_VERIFY(h.state.activePdf && !h.app.documents().isOpening());
        QCoreApplication::processEvents();
        // Compared again once loading has settled, so a late drawer or dialog would still be
        // caught.
        QCOMPARE(changes(before, h.snapshot()), QStringList());
        QVERIFY(!denied->isOpen());
        QCOMPARE(drawer.size(), 0);
    }

    // Escape or Close over unsaved edits asks; Escape in the question keeps
    // editing (the real host's box answers Escape so); the edits survive.
    void closingTheEditorOverEditsAsks()
    {
        Harness h;
        QVERIFY(h.shown());
        QVERIFY(h.openStatement());
        DataEditor &editor = h.app.dataEditor();
        editor.openEditor();
        SheetModel *grid = editor.grid(EditorTab::Extract);
        // Changing the first cell makes the editor hold unsaved edits.
        grid->setValueFromCoords(0, 0, QStringLiteral("31/12"));

        // Escape over edits must put one question to the host and leave the editor open.
        h.type(Qt::Key_Escape);
        QCOMPARE(h.host.pendingChoices(), 1);
        QVERIFY(editor.isOpen());
        h.type(Qt::Key_Escape); // pressed again while asking: still one question
        QCOMPARE(h.host.questions().size(), 1);
        QVERIFY(h.host.answerChoice(2)); // Keep editing
        QVERIFY(editor.isOpen());
        // Keeping the edits leaves the changed cell in the grid.
        QCOMPARE(editor.grid(EditorTab::Extract)->getData().first().first(), QStringLiteral("31/12"));

        auto *close = h.window.findChild<QPushButton *>(QStringLiteral("editor-close"));
        QVERIFY(close);
        // The Close button asks the same question as Escape.
        QTest::mouseClick(close, Qt::LeftButton);
        QCOMPARE(h.host.pendingChoices(), 1);
        QVERIFY(h.host.answerChoice(0)); // Save changes
        QVERIFY(!editor.isOpen());
        // Saving writes the grid back: column 0 of the first row lands in the "Date" field of the
        // extracted data.
        QCOMPARE(h.state.extractedData.first().value(QStringLiteral("Date")), QStringLiteral("31/12"));

        // Extracting again over the saved corrections asks first; No keeps them.
        h.host.queueConfirmation(false);
        QTest::mouseClick(h.window.findChild<QPushButton *>(QStringLiteral("extract-btn")), Qt::LeftButton);
        QCOMPARE(h.host.questions().last(), QStringLiteral("Extract again and replace your edited rows?"));
        // No answer stops extraction from starting at all, so the corrected date survives.
        QVERIFY(!h.app.extraction().isBusy());
        QCOMPARE(h.state.extractedData.first().value(QStringLiteral("Date")), QStringLiteral("31/12"));
        // Settings saved without a change leave them alone and ask nothing.
        const qsizetype asked = h.host.questions().size();
        h.app.settings().openSettingsModal();
        QTest::mouseClick(h.window.findChild<QPushButton *>(QStringLiteral("settings-save")), Qt::LeftButton);
        QCOMPARE(h.host.questions().size(), asked);
        QVERIFY(!h.app.extraction().isBusy());
        QCOMPARE(h.state.extractedData.first().value(QStringLiteral("Date")), QStringLiteral("31/12"));
    }

    // Tab and Ctrl+Tab move on from a table to the next control; the arrow
    // keys move within it.
    void tabLeavesTables_data()
    {
        // The modifiers are stored as int and cast back when Tab is typed.
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("preview, Tab") << "preview-table" << int(Qt::NoModifier);
        QTest::newRow("preview, Ctrl+Tab") << "preview-table" << int(Qt::ControlModifier);
        QTest::newRow("editor grid, Tab") << "grid-table" << int(Qt::NoModifier);
        QTest::newRow("editor grid, Ctrl+Tab") << "grid-table" << int(Qt::ControlModifier);
    }

    void tabLeavesTables()
    {
        QFETCH(QString, table);
        QFETCH(int, modifiers);
        Harness h;
        QVERIFY(h.shown());
        QVERIFY(h.openStatement());
        // The editor grid exists only once the editor is open.
        if (table == QLatin1String("grid-table"))
            h.app.dataEditor().openEditor();
        QAbstractItemView *view = nullptr;
        // Several views may share an object name, so the last visible one is used.
        for (auto *candidate : h.window.findChildren<QAbstractItemView *>(table)) {
            if (candidate->isVisible())
                view = candidate;
        }
        QVERIFY(view);
        view->setFocus(Qt::TabFocusReason);
        // Starts on the first cell; Down must then reach row 1, so the table needs at least two
        // rows.
        view->setCurrentIndex(view->model()->index(0, 0));
        QTRY_VERIFY(view->hasFocus());

        h.type(Qt::Key_Down);
        QCOMPARE(view->currentIndex().row(), 1);
        QVERIFY(view->hasFocus());
        h.type(Qt::Key_Tab, Qt::KeyboardModifiers(modifiers));
        // Tab must hand the focus to some other control outside the view, not to a cell editor
        // inside it.
        QTRY_VERIFY(!view->hasFocus());
        QVERIFY(QApplication::focusWidget());
        QVERIFY(!view->isAncestorOf(QApplication::focusWidget()));
        // Tab moved the focus without also moving the current row.
        QCOMPARE(view->currentIndex().row(), 1); // Tab did not move inside
    }

    // The icon-only controls found without a name: every language names them.
    void iconControlsHaveNames_data()
    {
        QTest::addColumn<QString>("language");
        // One data row for each language the localizer lists, named by its code.
        for (const Language &language : Localizer::languages())
            QTest::newRow(qPrintable(language.code)) << language.code;
    }

    void iconControlsHaveNames()
    {
        QFETCH(QString, language);
        Harness h;
        QVERIFY(h.shown());
        QVERIFY(h.openStatement());
        // The language is changed after the window is built, so the names must follow a live
        // language switch.
        Localizer::instance().setLanguage(language);
        h.app.documents().openDocsPanel();
        auto *entry = h.window.findChild<DocumentEntryButton *>();
        QVERIFY(entry);
        auto *bin = entry->findChild<QToolButton *>(QStringLiteral("doc-remove"));
        QVERIFY(bin);
        // The remove button's name carries the file name without ".pdf": the language's template
        // with "{name}" replaced by "march". value() throws if the key is missing.
        QVERIFY(bin->accessibleName().contains(QStringLiteral("march")));
        QCOMPARE(bin->accessibleName(), Localizer::instance()
                                            .lookup(language, "doc_remove_named")
                                            .value()
                                            .replace(QStringLiteral("{name}"), QStringLiteral("march")));

        h.app.dataEditor().openEditor();
        auto *search = h.window.findChild<QLineEdit *>(QStringLiteral("grid-search"));
        QVERIFY(search);
        // Every tool button inside the search field needs a name, and at least one must carry the
        // language's "field_clear" text.
        const QList<QToolButton *> inside = search->findChildren<QToolButton *>();
        QVERIFY(!inside.isEmpty());
        for (QToolButton *button : inside)
            QVERIFY2(!button->accessibleName().isEmpty(), qPrintable(button->objectName()));
        const QString clear = *Localizer::instance().lookup(language, "field_clear");
        QVERIFY(std::any_of(inside.cbegin(), inside.cend(),
                            [&](QToolButton *button) { return button->accessibleName() == clear; }));
    }
};

// Q_OBJECT is used in this .cpp, so the moc output for it is included here.
QTEST_MAIN(TestOneKeyOneAction)
#include "tst_one_key_one_action.moc"
