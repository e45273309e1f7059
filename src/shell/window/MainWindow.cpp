#include "MainWindow.h"

#include "AppController.h"
#include "HeaderBar.h"
#include "WorkspaceLayout.h"

#include "shell/AppIdentity.h"
#include "shell/UnloadGuard.h"
#include "shell/preview/DataPreviewPanel.h"
#include "ui/ModalOverlay.h"
#include "ui/Theme.h"
#include "viewer/canvas/CanvasToolbar.h"
#include "viewer/canvas/PageCanvasView.h"
#include "viewer/zones/ZoneListPanel.h"
#include "viewer/zones/ZoneOverlay.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QAbstractSpinBox>
#include <QVBoxLayout>

namespace tf {

MainWindow::MainWindow(AppController &app, QWidget *parent)
    : QMainWindow(parent)
    , m_app(app)
{
    AppIdentity::applyToMainWindow(this);

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("window-content"));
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
    m_overlay->setScrollPositionSource([this] { return m_canvas->scrollPosition(); });
    centreColumn->addWidget(m_toolbar);
    centreColumn->addWidget(m_canvas, 1);

    m_preview = new DataPreviewPanel(app.state(), app.preview());

    m_workspace = new WorkspaceLayout(m_zoneList, centre, m_preview, central);
    column->addWidget(m_workspace, 1);
    setCentralWidget(central);
    setMinimumSize(760, 480);

    // While a sidebar is resized the zone editor ignores the mouse.
    connect(m_workspace, &WorkspaceLayout::resizingChanged, &app.zoneEditor(), &ZoneEditor::setSidebarResizing);
    connect(&app, &AppController::loaderVisibleChanged, m_canvas, &PageCanvasView::showLoader);
    connect(&app.viewer(), &PageViewer::pageChanged, m_zoneList, &ZoneListPanel::setPage);
    connectHeader();

    // Space held anywhere in the window (outside text fields) brings the hand
    // tool in for as long as it is held.
    qApp->installEventFilter(this);

    m_unloadGuard = new UnloadGuard(this, &app.host(), [this] { return !m_app.state().documents.isEmpty(); });
}

MainWindow::~MainWindow()
{
    qApp->removeEventFilter(this);
}

namespace {

// Dialogs and drawers keep Space for their own buttons.
bool insideOverlay(const QWidget *widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (qobject_cast<const ModalOverlay *>(widget))
            return true;
    }
    return false;
}

} // namespace

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    const bool press = event->type() == QEvent::KeyPress;
    if ((press || event->type() == QEvent::KeyRelease) && isActiveWindow()) {
        auto *key = static_cast<QKeyEvent *>(event);
        QWidget *focus = QApplication::focusWidget();
        const bool typing = qobject_cast<QLineEdit *>(focus) || qobject_cast<QAbstractSpinBox *>(focus);
        if (key->key() == Qt::Key_Space && !typing && !insideOverlay(focus)) {
            if (!key->isAutoRepeat())
                m_app.zoneEditor().setSpaceHeld(press);
            return true; // Space is not a button press here
        }
    }
    return QMainWindow::eventFilter(watched, event);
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
    connect(&m_app, &AppController::documentsChanged, this,
            [this] { m_header->setDocumentCount(int(m_app.state().documents.size())); });
}

} // namespace tf
