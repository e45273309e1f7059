/*
 * Builds the page area as a resizable scroll area whose content widget centres the page frame in a
 * grid cell; the page surface and any overlay are children of the frame. The empty-workspace
 * message and the loader sit on the viewport instead, so they cover the visible area and never
 * scroll. PageViewer signals feed the surface and the frame size, the viewer's document picks
 * frame or empty message, and ZoneEditor signals drive scrolling and the cursor. In return it
 * reports the usable view area and the device pixel ratio to the viewer.
 */
#include "viewer/canvas/PageCanvasView.h"

#include "viewer/canvas/CanvasCursors.h"
#include "ui/Localizer.h"
#include "viewer/canvas/CanvasParts.h"
#include "viewer/canvas/PageViewer.h"

#include "ui/Theme.h"

#include <QGridLayout>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

namespace tf {

PageCanvasView::PageCanvasView(PageViewer &viewer, ZoneEditor &editor, QWidget *parent)
    : QScrollArea(parent)
    , m_viewer(viewer)
    , m_editor(editor)
{
    setObjectName(QStringLiteral("main-scroll-area"));
    setAccessibleName(QStringLiteral("Page area"));
    Localizer::instance().bindAccessibleName(this, "cv_page_area");
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);

    QPalette canvasPalette = palette();
    canvasPalette.setColor(QPalette::Window, theme::canvas);
    viewport()->setPalette(canvasPalette);
    viewport()->setAutoFillBackground(true);

    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("canvas-content"));
    m_content->setPalette(canvasPalette);
    auto *layout = new QGridLayout(m_content);
    // The shadow lies inside the frame; the page itself keeps the padding.
    const int inset = kPadding - PageFrame::kShadow;
    layout->setContentsMargins(inset, inset, inset, inset + kSpaceBelow);
    m_frame = new PageFrame(m_content);
    layout->addWidget(m_frame, 0, 0, Qt::AlignCenter);
    m_surface = new PageSurface(m_frame);
    m_surface->move(PageFrame::kShadow, PageFrame::kShadow);
    setWidget(m_content);
    m_content->setAutoFillBackground(true);

    // These are children of the viewport, not of the content. The loader is raised last, so it
    // stays above the empty message.
    m_empty = new EmptyWorkspace(viewport());
    m_loader = new LoaderOverlay(viewport());
    m_loader->hide();
    m_empty->raise();
    m_loader->raise();
    viewport()->installEventFilter(this);
    layoutViewportCovers();

    // The image goes to the surface before the frame is resized; the resize also moves the overlay
    // and tells the editor the new size.
    connect(&m_viewer, &PageViewer::pageRendered, this,
            [this](const QImage &image, const QSize &pageSize) {
                m_surface->setPage(image, pageSize);
                applyPageSize(pageSize);
            });
    connect(&m_viewer, &PageViewer::surfaceCleared, this, [this] {
        m_surface->clear();
        if (m_overlay)
            m_overlay->update();
    });
    connect(&m_viewer, &PageViewer::documentChanged, this, &PageCanvasView::followDocument);
    connect(&m_editor, &ZoneEditor::scrollRequested, this, &PageCanvasView::scrollTo);
    connect(&m_editor, &ZoneEditor::cursorChanged, this, &PageCanvasView::applyCursor);
    connect(&m_editor, &ZoneEditor::toolChanged, this, &PageCanvasView::applyCursor);

    followDocument();
    applyCursor();
}

// A repeated call does nothing. A replaced overlay is hidden, not deleted, and null leaves no
// overlay. m_overlay is a QPointer, so an overlay deleted elsewhere reads as null. Reparenting
// into the frame makes the overlay scroll with the page.
void PageCanvasView::setOverlay(QWidget *overlay)
{
    if (m_overlay == overlay)
        return;
    if (m_overlay)
        m_overlay->hide();
    m_overlay = overlay;
    if (!m_overlay)
        return;
    m_overlay->setParent(m_frame);
    m_overlay->setGeometry(m_surface->geometry());
    m_overlay->raise();
    m_overlay->show();
}

QPoint PageCanvasView::scrollPosition() const
{
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void PageCanvasView::scrollTo(QPoint position)
{
    horizontalScrollBar()->setValue(position.x());
    verticalScrollBar()->setValue(position.y());
}

void PageCanvasView::showLoader(bool show)
{
    m_loader->setVisible(show);
    if (show)
        m_loader->raise();
}

bool PageCanvasView::loaderShown() const
{
    return !m_loader->isHidden();
}

void PageCanvasView::setPageFrameVisible(bool visible)
{
    m_frame->setVisible(visible);
}

bool PageCanvasView::pageFrameVisible() const
{
    return !m_frame->isHidden();
}

void PageCanvasView::setEmptyWorkspaceVisible(bool visible)
{
    m_empty->setVisible(visible);
}

bool PageCanvasView::emptyWorkspaceVisible() const
{
    return !m_empty->isHidden();
}

void PageCanvasView::wheelEvent(QWheelEvent *event)
{
    // Ctrl (Cmd on macOS) turns the wheel into zoom steps and nothing else.
    if (event->modifiers().testFlag(Qt::ControlModifier)) {
        // Each event is one step of 0.1, whatever its size: a positive vertical delta zooms in,
        // anything else zooms out. Pixel deltas are used only when the angle delta has no vertical
        // part.
        const int vertical = event->angleDelta().y() != 0 ? event->angleDelta().y()
                                                           : event->pixelDelta().y();
        m_viewer.changeZoom(vertical > 0 ? 0.1 : -0.1);
        event->accept();
        return;
    }
    QScrollArea::wheelEvent(event);
}

bool PageCanvasView::eventFilter(QObject *watched, QEvent *event)
{
    // Viewport resizes come through this filter because the viewport is a separate widget; both
    // covers are refitted and the new area is sent to the viewer.
    if (watched == viewport() && event->type() == QEvent::Resize) {
        layoutViewportCovers();
        reportViewArea();
    }
    return QScrollArea::eventFilter(watched, event);
}

void PageCanvasView::showEvent(QShowEvent *event)
{
    QScrollArea::showEvent(event);
    reportDevicePixelRatio();
    reportViewArea();
}

void PageCanvasView::reportViewArea()
{
    // The page keeps its padding; a page fitted to the width will be taller
    // than the view, so the width is taken as if the scroll bar were there.
    int width = viewport()->width() - 2 * kPadding;
    // Example: a 900 × 700 viewport, no scroll bar shown and a 15 px bar extent give 900 − 64 − 15
    // = 821 by 700 − 64 = 636. Both sides are kept at 1 or more, because fitScale gives nothing
    // for an empty area.
    if (!verticalScrollBar()->isVisible())
        width -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    m_viewer.setViewArea(QSizeF(std::max(width, 1), std::max(viewport()->height() - 2 * kPadding, 1)));
}

bool PageCanvasView::event(QEvent *event)
{
    const bool handled = QScrollArea::event(event);
    // Moving to a screen of another density asks for a sharper or lighter render.
    if (event->type() == QEvent::ScreenChangeInternal
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
        || event->type() == QEvent::DevicePixelRatioChange
#endif
    )
        reportDevicePixelRatio();
    return handled;
}

void PageCanvasView::applyPageSize(const QSize &pageSize)
{
    const int shadow = PageFrame::kShadow;
    // A 600 × 800 page makes the frame 600 + 2 × kShadow by 800 + 2 × kShadow, and the surface is
    // moved in by kShadow so the shadow surrounds it. The editor is given the page size, not the
    // frame size.
    m_frame->setFixedSize(pageSize + QSize(2 * shadow, 2 * shadow));
    m_surface->move(shadow, shadow);
    if (m_overlay) {
        m_overlay->setGeometry(m_surface->geometry());
        m_overlay->raise();
    }
    m_editor.setOverlaySize(QSizeF(pageSize));
}

void PageCanvasView::applyCursor()
{
    // The cursor is set on the viewport, so the editor's pointer shape shows over the whole page
    // area, margins included.
    viewport()->setCursor(cursorFor(m_editor.cursor()));
}

void PageCanvasView::layoutViewportCovers()
{
    m_empty->setGeometry(viewport()->rect());
    m_loader->setGeometry(viewport()->rect());
}

void PageCanvasView::reportDevicePixelRatio()
{
    m_viewer.setDevicePixelRatio(devicePixelRatioF());
}

void PageCanvasView::followDocument()
{
    // Exactly one of the frame and the empty-workspace message is shown.
    const bool open = m_viewer.document() != nullptr;
    setPageFrameVisible(open);
    setEmptyWorkspaceVisible(!open);
}

} // namespace tf
