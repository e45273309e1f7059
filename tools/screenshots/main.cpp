// Renders the main window in a few states to PNG files, without a display:
//   tallyfold-screenshots OUTPUT_DIR
// (run with QT_QPA_PLATFORM=offscreen). States: the empty workspace, and the
// sample statement opened with its template's zones and rows extracted, each
// at the start size (800 x 600) and at a large, maximised-like size; then,
// at the large size, every dialog and drawer (documents, password, large
// document, drop, templates, clean-up, each settings view, shortcuts, the
// welcome dialog and steps of the tour). With
// TALLYFOLD_SHOT_LANGS=de,ja,... the extracted window, the template dialog
// and the settings language view are also shot in each of those languages.
#include "core/ZoneTemplate.h"
#include "editor/SmartCategorizer.h"
#include "editor/StatementBalanceCheck.h"
#include "editor/grid/SpreadsheetGrid.h"
#include "editor/widgets/DataEditorWindow.h"
#include "editor/widgets/SearchReplaceBox.h"
#include "pdf/PdfEngine.h"
#include "shell/AppIdentity.h"
#include "host/ScriptedHostServices.h"
#include "shell/window/AppController.h"
#include "shell/onboarding/TutorialController.h"
#include "shell/window/MainWindow.h"
#include "ui/Localizer.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QToolButton>
#include <QTextStream>

namespace {

// Spins the event loop until the condition holds, returning false once more than timeoutMs has
// passed. The condition is tested before the clock, so one already true returns at once. Each pass
// processes events for at most 20 ms, which lets queued work such as rendering and extraction move
// on in this thread.
bool waitFor(const std::function<bool()> &condition, int timeoutMs = 20000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Processes events for a fixed 400 ms with no condition to end early, so resizes, layouts and
// repaints have run before a grab.
void settle()
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 400)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Grabs the window's current rendering and saves it, with the image format taken from the path's
// extension. It prints a line on stdout either way and returns whether the save worked, so callers
// can fold each result into one exit code.
bool shoot(QWidget &window, const QSize &size, const QString &path)
{
    window.resize(size);
    settle();
    const bool ok = window.grab().save(path);
    QTextStream(stdout) << (ok ? "wrote " : "could not write ") << path << '\n';
    return ok;
}

// Gives an empty array when the file cannot be opened, and reports no error of its own.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    tf::AppIdentity::applyToApplication();
    app.setStyleSheet(tf::theme::styleSheet());
    // The output directory is the first argument, else "screenshots" relative to the working
    // directory. mkpath also creates missing parents and succeeds if the directory already exists.
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots"));
    QDir().mkpath(out.path());
    // TALLYFOLD_SAMPLES_DIR is a preprocessor macro, so the sample location is fixed when the tool
    // is built.
    const QDir samples(QStringLiteral(TALLYFOLD_SAMPLES_DIR));

    tf::ScriptedHostServices host;
    tf::AppController controller(host, tf::createPopplerEngine());
    tf::MainWindow window(controller);
    // The window is shown before any grab, so it is laid out as it would be on screen.
    window.show();

    // Later calls are written as `shoot(...) && ok` so each shot still runs after an earlier
    // failure; `ok && shoot(...)` would skip every remaining shot.
    bool ok = shoot(window, {800, 600}, out.filePath(QStringLiteral("empty-800x600.png")));
    ok = shoot(window, {1440, 900}, out.filePath(QStringLiteral("empty-1440x900.png"))) && ok;

    const QByteArray pdf = readFile(samples.filePath(QStringLiteral("statement.pdf")));
    // Each upload entry gives a file name, a MIME type and the bytes.
    controller.documents().handleMultiUpload({{QStringLiteral("statement.pdf"), QStringLiteral("application/pdf"), pdf}});
    // Opening finishes later, so this waits for an active PDF whose render is no longer pending.
    // On the 20 s timeout the tool exits with 1, since every later state needs the open document.
    if (!waitFor([&] { return controller.state().activePdf && !controller.viewer().renderPending(); })) {
        QTextStream(stderr) << "the sample statement did not open\n";
        return 1;
    }
    const tf::TemplateFile zonesFile = tf::parseTemplate(readFile(samples.filePath(QStringLiteral("statement_zones.json"))));
    tf::AppState &state = controller.state();
    // The usable zones from the template are copied for page 1, and value(1) takes that page's
    // list, or an empty one if it is absent. The selection and rename steps below index zone 1, so
    // they need at least two zones.
    state.pageZones() = tf::copiesForPages(tf::usableZones(zonesFile.array).zones, {1}).value(1);
    state.saveState();
    // Setting the fields does not notify anyone by itself; the two signals make the zone list and
    // the overlay redraw from the new selection.
    state.selectedZoneIds = {state.pageZones().at(1).id};
    emit state.zoneListChanged();
    emit state.overlayChanged();
    controller.extract();
    // Waits for the extraction to be idle and to have produced rows; otherwise the extracted shots
    // would show an empty table.
    if (!waitFor([&] { return !controller.extraction().isBusy() && !state.extractedData.isEmpty(); })) {
        QTextStream(stderr) << "the extraction gave no rows\n";
        return 1;
    }
    // Optional shots of single named child widgets, taken at their current size without shoot's
    // resize or settling. Names not found are skipped, and these saves never change ok.
    if (qEnvironmentVariableIsSet("TALLYFOLD_SHOT_PARTS")) {
        for (const char *name : {"pdf-render", "draw-layer", "canvas-wrapper"}) {
            if (auto *w = window.findChild<QWidget *>(QLatin1String(name)))
                w->grab().save(out.filePath(QLatin1String(name) + QStringLiteral(".png")));
        }
    }
    ok = shoot(window, {800, 600}, out.filePath(QStringLiteral("extracted-800x600.png"))) && ok;
    ok = shoot(window, {1440, 900}, out.filePath(QStringLiteral("extracted-1440x900.png"))) && ok;

    // The preview's notice when only the page shown was read while another
    // page has zones too.
    state.zonesMap[2] = tf::copiesForPages(state.pageZones(), {2}).value(2);
    // The preview is redrawn by hand after each change to the state, so the grab shows it.
    state.redrawPreview();
    ok = shoot(window, {800, 600}, out.filePath(QStringLiteral("extracted-page-only-800x600.png"))) && ok;
    // clear() leaves an empty list under page 2 rather than removing the key.
    state.zonesMap[2].clear();
    state.redrawPreview();

    // The preview's note on blank pages, and the zone list's warning when two
    // zones would give columns of the same name.
    state.extractionBlankPages = {2, 5};
    state.redrawPreview();
    ok = shoot(window, {1440, 900}, out.filePath(QStringLiteral("extracted-blank-pages.png"))) && ok;
    state.extractionBlankPages.clear();
    state.redrawPreview();
    // Zone 1 takes zone 0's name to bring up the clash, and its own name is put back after the
    // shot; each change is followed by zoneListChanged so the list refreshes.
    const QString secondName = state.pageZones().at(1).name;
    state.pageZones()[1].name = state.pageZones().at(0).name;
    emit state.zoneListChanged();
    ok = shoot(window, {1440, 900}, out.filePath(QStringLiteral("zone-list-name-clash.png"))) && ok;
    state.pageZones()[1].name = secondName;
    emit state.zoneListChanged();

    const QSize large(1440, 900);
    controller.dataEditor().openEditor();
    ok = shoot(window, large, out.filePath(QStringLiteral("editor-1440x900.png"))) && ok;
    ok = shoot(window, {800, 600}, out.filePath(QStringLiteral("editor-800x600.png"))) && ok;
    // Search and replace in use, and the cells' context menu (a window of its own).
    if (tf::DataEditorWindow *editorWindow = window.dataEditorWindow()) {
        tf::SearchReplaceBox *box = editorWindow->searchReplaceBox();
        tf::SpreadsheetGrid *grid = editorWindow->grid(tf::EditorTab::Extract);
        if (box && grid) {
            box->focusReplace();
            box->searchField()->setText(QStringLiteral("card"));
            box->wholeWordButton()->setChecked(true);
            ok = shoot(window, large, out.filePath(QStringLiteral("editor-search-1440x900.png"))) && ok;
            // The language is set to German for one shot and then set to "en", not to whatever was
            // active before.
            tf::Localizer::instance().setLanguage(QStringLiteral("de"));
            ok = shoot(window, large, out.filePath(QStringLiteral("editor-search-de-1440x900.png"))) && ok;
            tf::Localizer::instance().setLanguage(QStringLiteral("en"));
            box->searchField()->clear();
            grid->view()->setFocus();
            // Proxy row 2, column 1 is the third row's second cell; the menu opens at its centre
            // in view coordinates.
            const QRect cell = grid->view()->visualRect(grid->proxy()->index(2, 1));
            if (QMenu *menu = grid->openContextMenu(cell.center())) {
                // One pass of the event loop lets the menu lay out. The menu is grabbed on its own
                // because it is a separate window and is missing from the main window's grab.
                QCoreApplication::processEvents();
                menu->grab().save(out.filePath(QStringLiteral("editor-row-menu.png")));
                menu->close();
            }
        }
    }
    controller.dataEditor().closeEditor();

    // The batch viewer over two documents (the same rows twice).
    state.saveCurrentDocState();
    // The copy gets a new id and name so it is listed as a second document. It is removed again
    // once the batch viewer closes.
    tf::DocumentEntry second = state.documents.first();
    second.id = QStringLiteral("second");
    second.name = QStringLiteral("statement March");
    state.documents.append(second);
    controller.batchViewer().openBatchEditor();
    ok = shoot(window, large, out.filePath(QStringLiteral("batch-viewer-1440x900.png"))) && ok;
    ok = shoot(window, {800, 600}, out.filePath(QStringLiteral("batch-viewer-800x600.png"))) && ok;
    controller.batchViewer().closeBatchEditor();
    state.documents.removeLast();
    // Every shot taken through this helper uses the large size and saves NAME.png into the output
    // directory.
    const auto shot = [&](const char *name) {
        ok = shoot(window, large, out.filePath(QLatin1String(name) + QStringLiteral(".png"))) && ok;
    };
    // The smart categorizer's two views, the categorised tab and the summary.
    controller.dataEditor().openEditor();
    tf::SmartCategorizer &categorizer = controller.dataEditor().categorizer();
    categorizer.openSmartCategorizer();
    shot("categorizer-setup");
    const tf::CategorizerSetup setup = categorizer.setup();
    // Runs the analysis on the source, position and debit and credit columns that the setup dialog
    // holds by default.
    categorizer.startCategorizerAnalysis(setup.source, setup.insertAfter, setup.debit, setup.credit);
    if (!categorizer.visibleConcepts().isEmpty()) {
        // visibleConcepts() holds indices into concepts(). The first visible concept is selected,
        // then a rule with an empty first argument files it under "Groceries".
        categorizer.toggleConcept(categorizer.concepts().at(categorizer.visibleConcepts().first()).text);
        categorizer.addSmartRule(QString(), QStringLiteral("Groceries"));
    }
    categorizer.setSmartScope(tf::kScopeDebit);
    // The second toggle runs only if the debit scope shows at least two concepts.
    if (categorizer.visibleConcepts().size() > 1)
        categorizer.toggleConcept(categorizer.concepts().at(categorizer.visibleConcepts().at(1)).text);
    shot("categorizer-work");
    categorizer.applyCategorization();
    shot("editor-categorized");
    categorizer.openSummaryReport();
    shot("summary");
    categorizer.closeSummary();
    // The rules and the scope are reset so that no later screen shows categoriser state.
    categorizer.clearSmartRules();
    categorizer.setSmartScope(tf::kScopeGlobal);
    // The balance check over the extracted table, with one balance misread.
    controller.dataEditor().switchTab(tf::EditorTab::Balance);
    tf::StatementBalanceCheck &check = controller.dataEditor().balanceCheck();
    check.openDialog();
    const tf::StatementBalanceCheck::Setup checkSetup = check.setup();
    // Row 4 of the balance column is overwritten so the check finds a mismatch. If the table is
    // missing or no balance column was found (index below 0), nothing changes and the check still
    // runs.
    if (tf::SheetModel *table = controller.dataEditor().grid(checkSetup.tab); table && checkSetup.columns.balance >= 0)
        table->setValueFromCoords(checkSetup.columns.balance, 4, QStringLiteral("9,999.99"));
    check.check(checkSetup.columns, QString());
    shot("balance-check");
    check.closeDialog();
    controller.dataEditor().switchTab(tf::EditorTab::Extract);
    // Taken on the Extract tab after the dialog closes, so the shot shows the table once the check
    // has run.
    shot("balance-check-marked");
    controller.dataEditor().closeEditor();
    tf::TemplateController &templates = controller.templates();
    templates.openTemplateModal(tf::TemplateMode::Internal);
    shot("dialog-template");
    templates.closeTemplateModal();
    // saveTemplate leaves a dialog open here, which closeSaveTemplate closes after the shot.
    templates.saveTemplate();
    shot("dialog-save-template");
    templates.closeSaveTemplate();
    templates.openAdvancedClearModal();
    templates.setCleanupScope(tf::CleanupScope::Range);
    shot("dialog-advanced-cleanup");
    templates.closeAdvancedClearModal();

    tf::SettingsController &settings = controller.settings();
    settings.openSettingsModal();
    shot("settings-main");
    using View = tf::SettingsController::View;
    // Each settings view is paired with its file name; the Graphics view is saved as
    // settings-performance.
    for (auto [view, name] : {std::pair{View::Extraction, "settings-extraction"},
                              std::pair{View::Graphics, "settings-performance"},
                              std::pair{View::Languages, "settings-languages"}}) {
        settings.navigateSettings(view);
        shot(name);
    }
    settings.closeSettings();

    tf::DocumentManager &documents = controller.documents();
    // Two more uploads reuse the sample bytes under different names, which fills the documents
    // drawer.
    documents.handleMultiUpload({{QStringLiteral("Current account March 2025 with a long name.pdf"),
                                  QStringLiteral("application/pdf"), pdf},
                                 {QStringLiteral("savings.pdf"), QStringLiteral("application/pdf"), pdf}});
    documents.openDocsPanel();
    shot("drawer-documents");
    documents.closeDocsPanel();
    controller.dragDrop().dragEntered();
    shot("drop-overlay");
    controller.dragDrop().dragLeft();
    documents.checkPdfSize(120);
    shot("notice-large-document");
    documents.closeLargePdfModal();
    // The last document serves for the password prompt and the access-denied dialog, and
    // removeFileAndClose ends that flow.
    const QString spare = state.documents.last().id;
    documents.showPasswordInput(spare);
    shot("dialog-password");
    documents.handlePasswordError(spare);
    shot("dialog-access-denied");
    documents.removeFileAndClose();

    // The keyboard shortcuts, the first-run welcome and the tour's steps.
    window.openShortcuts();
    shot("dialog-shortcuts");
    window.closeShortcuts();
    tf::TutorialController &tutorial = window.tutorial();
    tutorial.showWelcomeIfFirstRun();
    shot("dialog-welcome");
    ok = shoot(window, {800, 600}, out.filePath(QStringLiteral("dialog-welcome-800x600.png"))) && ok;
    tutorial.startTutorial();
    shot("tour-step-1");
    // Two steps pass between shots, so the files show steps 1, 3 and 5.
    tutorial.nextTutorialStep();
    tutorial.nextTutorialStep();
    shot("tour-step-3");
    tutorial.nextTutorialStep();
    tutorial.nextTutorialStep();
    shot("tour-step-5");
    ok = shoot(window, {800, 600}, out.filePath(QStringLiteral("tour-step-5-800x600.png"))) && ok;
    tutorial.endTutorial();

    // With the variable unset or empty, the split skips empty parts and the list is empty, so no
    // language shots are taken. The codes go into file names and setLanguage as given, without
    // checks.
    const QStringList languages = qEnvironmentVariable("TALLYFOLD_SHOT_LANGS").split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &code : languages) {
        tf::Localizer::instance().setLanguage(code);
        ok = shoot(window, large, out.filePath(QStringLiteral("lang-%1-extracted.png").arg(code))) && ok;
        ok = shoot(window, {800, 600}, out.filePath(QStringLiteral("lang-%1-800x600.png").arg(code))) && ok;
        templates.openTemplateModal(tf::TemplateMode::Internal);
        ok = shoot(window, large, out.filePath(QStringLiteral("lang-%1-template.png").arg(code))) && ok;
        templates.closeTemplateModal();
        settings.openSettingsModal();
        settings.navigateSettings(View::Languages);
        ok = shoot(window, large, out.filePath(QStringLiteral("lang-%1-settings.png").arg(code))) && ok;
        settings.closeSettings();
    }
    // The exit code is 0 only if every shoot call saved its file. The part shots and the menu grab
    // are not counted.
    return ok ? 0 : 1;
}
