// The window's keyboard: the one key dispatcher and, in order, what Escape
// closes.
#include "MainWindow.h"

#include "editor/StatementBalanceCheck.h"

#include "AppController.h"
#include "KeyDispatcher.h"
#include "editor/SmartCategorizer.h"
#include "ShortcutsDialog.h"

#include "shell/onboarding/TourOverlay.h"
#include "shell/onboarding/TutorialController.h"

namespace tf {

void MainWindow::installKeys()
{
    DataEditor &editor = m_app.dataEditor();
    TemplateController &templates = m_app.templates();
    DocumentManager &documents = m_app.documents();
    SettingsController &settings = m_app.settings();
    TutorialController &tutorial = *m_tutorial;
    BatchViewer &batch = m_app.batchViewer();
    m_keys = new KeyDispatcher(m_app, this, this);

    // Escape closes the first open layer, top to bottom. Each dialog is only
    // hidden: none of its own closing steps run. A new dialog is one more
    // line here, in its place in the order.
    m_keys->setEscapeLayers({
        {QStringLiteral("tour"), [&tutorial] { return tutorial.tourActive(); },
         [&tutorial] { tutorial.endTutorial(); }},
        {QStringLiteral("summary"), [&editor] { return editor.categorizer().isSummaryOpen(); },
         [&editor] { editor.categorizer().closeSummary(); }},
        {QStringLiteral("balance"), [&editor] { return editor.balanceDialog().open; },
         [&editor] { editor.hideBalanceModal(); }},
        {QStringLiteral("balance-check"), [&editor] { return editor.balanceCheck().isDialogOpen(); },
         [&editor] { editor.balanceCheck().closeDialog(); }},
        {QStringLiteral("categorizer"), [&editor] { return editor.categorizer().isOpen(); },
         [&editor] { editor.categorizer().closeDialog(); }},
        {QStringLiteral("template"), [&templates] { return templates.templateDialogOpen(); },
         [&templates] { templates.hideTemplateModal(); }},
        {QStringLiteral("save-template"), [&templates] { return templates.saveDialogOpen(); },
         [&templates] { templates.closeSaveTemplate(); }},
        {QStringLiteral("shortcuts"), [this] { return m_shortcuts->isOpen(); }, [this] { closeShortcuts(); }},
        {QStringLiteral("large-document"), [&documents] { return documents.largeDocNoticeVisible(); },
         [&documents] { documents.closeLargePdfModal(); }},
        // The batch viewer shares the editor's window and edits nothing: it
        // closes at once. The editor asks first when it holds unsaved edits.
        {QStringLiteral("batch"), [&batch] { return batch.isOpen(); }, [&batch] { batch.closeBatchEditor(); }},
        {QStringLiteral("editor"), [&editor] { return editor.isOpen(); }, [&editor] { editor.requestClose(); }},
        // Last: both drawers, open or not.
        {QStringLiteral("drawers"), [] { return true; },
         [&documents, &settings] {
             documents.closeDocsPanel();
             settings.closeSettings();
         }},
    });
    // The clean-up dialog goes with any Escape.
    m_keys->setAlsoOnEscape({
        {QStringLiteral("advanced-cleanup"), [&templates] { return templates.cleanupDialogOpen(); },
         [&templates] { templates.closeAdvancedClearModal(); }},
    });
}

void MainWindow::openShortcuts()
{
    m_shortcuts->openShortcuts();
}

void MainWindow::closeShortcuts()
{
    m_shortcuts->closeShortcuts();
}

} // namespace tf
