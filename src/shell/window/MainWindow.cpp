/*
 * Builds the main window's widget tree and wires its parts to the application controller, which
 * holds the state; the window shows that state and forwards clicks and choices. The constructor
 * stacks the header over a workspace whose middle column holds the canvas toolbar, the scan notice
 * and the page canvas, then runs the connect helpers, onboarding and keys in a fixed order. Two
 * slots, showPageArea and showSubtitle, re-read the document manager whenever it signals and push
 * the result into the canvas and the header.
 */
#include "MainWindow.h"

#include "AppController.h"
#include "HeaderBar.h"
#include "WindowPlacement.h"
#include "WorkspaceLayout.h"

#include "documents/widgets/AccessDeniedDialog.h"
#include "documents/widgets/DocumentsDrawer.h"
#include "documents/widgets/DropOverlay.h"
#include "documents/widgets/LargeDocumentNotice.h"
#include "documents/widgets/PasswordPrompt.h"
#include "editor/widgets/DataEditorWindow.h"
#include "shell/AppIdentity.h"
#include "shell/UnloadGuard.h"
#include "shell/preview/DataPreviewPanel.h"
#include "shell/settings/SettingsDrawer.h"
#include "ui/Localizer.h"
#include "ui/Theme.h"
#include "viewer/canvas/CanvasToolbar.h"
#include "viewer/canvas/PageCanvasView.h"
#include "viewer/canvas/ScanNotice.h"
#include "viewer/templates/TemplateDialogs.h"
#include "viewer/zones/ZoneListPanel.h"
#include "viewer/zones/ZoneOverlay.h"

#include <QApplication>
#include <QCloseEvent>
#include <QVBoxLayout>

namespace tf {

MainWindow::MainWindow(AppController &app, QWidget *parent)
    : QMainWindow(parent)
    , m_app(app)
{
    AppIdentity::applyToMainWindow(this);
    // Where the user left it, or a size that suits the screen.
    WindowPlacement::restore(this, app.host());

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("window-content"));
    // Zero margins and spacing on the outer column and the centre column let the header, toolbar,
    // notice and canvas sit flush against each other.
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_header = new HeaderBar(central);
    column->addWidget(m_header);

    m_zoneList = new ZoneListPanel(app.state(), app.zoneEditor());

    auto *centre = new QWidget;
    centre->setObjectName(QStringLiteral("centre-panel"));
    auto *centreColumn = new QVBoxLayout(centre);
    centreColumn->setContentsMargins(0, 0, 0, 0);
    centreColumn->setSpacing(0);
    m_toolbar = new CanvasToolbar(app.viewer(), app.zoneEditor(), centre);
    m_canvas = new PageCanvasView(app.viewer(), app.zoneEditor(), centre);
    m_overlay = new ZoneOverlay(app.state(), app.zoneEditor());
    m_canvas->setOverlay(m_overlay);
    // The overlay pulls the canvas's scroll position through this lambda when it needs it instead
    // of being handed it, and the lambda reads m_canvas at each call.
    m_overlay->setScrollPositionSource([this] { return m_canvas->scrollPosition(); });
    m_scanNotice = new ScanNotice(app.recognition(), centre);
    m_scanNotice->hide();
    centreColumn->addWidget(m_toolbar);
    centreColumn->addWidget(m_scanNotice);
    // Stretch 1 gives the canvas all the height that the toolbar and the notice leave over.
    centreColumn->addWidget(m_canvas, 1);

    m_preview = new DataPreviewPanel(app.state(), app.preview());
    connect(m_preview, &DataPreviewPanel::extractAllPagesRequested, &app, &AppController::extractAllPages);

    m_workspace = new WorkspaceLayout(m_zoneList, centre, m_preview, central);
    column->addWidget(m_workspace, 1);
    setCentralWidget(central);
    setMinimumSize(760, 480);

    // While a sidebar is resized the zone editor ignores the mouse.
    connect(m_workspace, &WorkspaceLayout::resizingChanged, &app.zoneEditor(), &ZoneEditor::setSidebarResizing);
    connect(&app.viewer(), &PageViewer::pageChanged, m_zoneList, &ZoneListPanel::setPage);
    // connectDocuments creates m_documentsDrawer, which the openAllRequested connection below
    // uses, and it needs m_canvas for the drop overlay, so it stays after the canvas is built and
    // before that connection.
    connectHeader();
    connectDocuments();
    connectTemplates();
    m_settingsDrawer = new SettingsDrawer(app.settings(), this);
    // The preview's Edit opens the data editor; its Save redraws the preview.
    m_dataEditorWindow = new DataEditorWindow(app.dataEditor(), this);
    m_dataEditorWindow->attachBatchViewer(app.batchViewer());
    connect(m_documentsDrawer, &DocumentsDrawer::openAllRequested, &app.batchViewer(), &BatchViewer::openBatchEditor);
    connect(m_preview, &DataPreviewPanel::editRequested, &app.dataEditor(), &DataEditor::openEditor);

    // installKeys dereferences m_tutorial, so that pointer has to be set before it runs;
    // onboarding is installed first.
    installOnboarding();
    installKeys();

    // The guard's predicate returns true while the state holds at least one document and false
    // when the document list is empty.
    m_unloadGuard = new UnloadGuard(this, &app.host(), [this] { return !m_app.state().documents.isEmpty(); });

    // The window opens with the page area focused: Space pans, Tab leads on.
    m_canvas->setFocus(Qt::OtherFocusReason);
}

MainWindow::~MainWindow() = default;

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Reached only once the close guard has let the close through.
    WindowPlacement::save(this, m_app.host());
    QMainWindow::closeEvent(event);
}

void MainWindow::connectHeader()
{
    connect(m_header, &HeaderBar::uploadClicked, &m_app, &AppController::uploadPdf);
    connect(m_header, &HeaderBar::extractClicked, &m_app, &AppController::extract);
    connect(m_header, &HeaderBar::pageModeChosen, &m_app, &AppController::setPageMode);
    connect(m_header, &HeaderBar::autoSnapToggled, &m_app, &AppController::setAutoSnap);
    connect(m_header, &HeaderBar::textBoundsToggled, &m_app, &AppController::setShowTextBounds);
    connect(&m_app.viewer(), &PageViewer::pageModeChanged, m_header, &HeaderBar::setPageMode);
    connect(&m_app.extraction(), &ExtractionController::busyChanged, m_header, &HeaderBar::setExtracting);
    connect(&m_app.extraction(), &ExtractionController::progress, m_header, &HeaderBar::setExtractionProgress);
    connect(m_header, &HeaderBar::brandClicked, &m_app.documents(), &DocumentManager::openDocsPanel);
    connect(m_header, &HeaderBar::settingsClicked, &m_app.settings(), &SettingsController::openSettingsModal);
    connect(m_header, &HeaderBar::shortcutsClicked, this, &MainWindow::openShortcuts);
}

void MainWindow::connectDocuments()
{
    DocumentManager &documents = m_app.documents();
    m_documentsDrawer = new DocumentsDrawer(this, documents);
    connect(m_documentsDrawer, &DocumentsDrawer::addPdfRequested, &m_app, &AppController::uploadPdf);
    m_passwordPrompt = new PasswordPrompt(this, documents);
    m_accessDenied = new AccessDeniedDialog(this, documents);
    m_largeNotice = new LargeDocumentNotice(this, documents);
    // The drop overlay sits on the canvas and is not kept in a member; the host registers the
    // whole window as the drop target.
    new DropOverlay(m_canvas, m_app.dragDrop());
    m_app.host().installDropTarget(this);

    connect(&documents, &DocumentManager::pageAreaChanged, this, &MainWindow::showPageArea);
    // After the canvas's own handler, which knows only whether a page is there.
    connect(&m_app.viewer(), &PageViewer::documentChanged, this, &MainWindow::showPageArea);
    // Called once directly so the page area matches the manager's state before either signal
    // fires.
    showPageArea();
    connect(&documents, &DocumentManager::documentsChanged, this, &MainWindow::showSubtitle);
    // The same subtitle refresh is also registered with the localizer, tied to the header.
    Localizer::instance().bind(m_header, [this] { showSubtitle(); });
}

void MainWindow::showPageArea()
{
    // Only one area value comes back, so at most one of loader, empty workspace and page frame is
    // shown, and the frame also needs a loaded document. For example, area Page while the viewer
    // has no document yet shows none of the three, and the later documentChanged call turns the
    // frame on.
    const PageArea area = m_app.documents().pageArea();
    m_canvas->showLoader(area == PageArea::Loading);
    m_canvas->setEmptyWorkspaceVisible(area == PageArea::Empty);
    m_canvas->setPageFrameVisible(area == PageArea::Page && m_app.viewer().hasDocument());
}

void MainWindow::showSubtitle()
{
    // The second argument tells the header whether any document is open at all.
    m_header->setSubtitle(m_app.documents().headerSubtitle(), !m_app.state().documents.isEmpty());
}

void MainWindow::connectTemplates()
{
    TemplateController &templates = m_app.templates();
    m_templateDialogs = new TemplateDialogs(templates, this);
    // The template controller is the connection's context, so the connection ends when it is
    // destroyed and the captured reference is not used afterwards; this button always opens the
    // template dialog in Internal mode.
    connect(m_zoneList, &ZoneListPanel::applyTemplateClicked, &templates,
            [&templates] { templates.openTemplateModal(TemplateMode::Internal); });
    connect(m_zoneList, &ZoneListPanel::saveTemplateClicked, &templates, &TemplateController::saveTemplate);
    connect(m_zoneList, &ZoneListPanel::loadTemplateClicked, &templates, &TemplateController::chooseTemplateFile);
    connect(m_zoneList, &ZoneListPanel::cleanPageClicked, &templates, &TemplateController::clearCurrentPage);
    connect(m_zoneList, &ZoneListPanel::advancedCleanupClicked, &templates,
            &TemplateController::openAdvancedClearModal);
}

} // namespace tf
