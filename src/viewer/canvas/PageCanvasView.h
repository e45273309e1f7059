#pragma once

#include "viewer/ZoneEditor.h"

#include <QPointer>
#include <QScrollArea>

namespace tf {

class EmptyWorkspace;
class LoaderOverlay;
class PageFrame;
class PageSurface;
class PageViewer;

// The scrollable page area (`main-scroll-area`): the page frame
// (`canvas-wrapper`) centred with 32 px around it and 80 px more below,
// holding the page raster (`pdf-render`) and, stacked exactly over it, the
// zone overlay given to setOverlay (`draw-layer`). Also the empty-workspace
// message and the loader.
//
// It renders what the PageViewer delivers, sizes the surfaces to the page at
// the zoom (and tells the ZoneEditor the overlay size), turns Ctrl+wheel into
// zoom steps, scrolls for the editor's pans and shows the editor's pointer
// shape over the whole page area. The overlay must leave wheel events to its
// parents (the QWidget default) and should not set a cursor of its own.
class PageCanvasView : public QScrollArea
{
    Q_OBJECT
public:
    static constexpr int kPadding = 32;
    static constexpr int kSpaceBelow = 80;

    PageCanvasView(PageViewer &viewer, ZoneEditor &editor, QWidget *parent = nullptr);

    // Takes the overlay into the page frame, sized to the page and on top.
    void setOverlay(QWidget *overlay);
    QWidget *overlay() const { return m_overlay; }
    PageSurface *surface() const { return m_surface; }
    PageFrame *pageFrame() const { return m_frame; }

    // Scroll offsets of the page area: what the overlay passes to
    // ZoneEditor::press as the start of a pan.
    QPoint scrollPosition() const;
    void scrollTo(QPoint position);

    // While a document is read. The loader covers the page area and takes
    // the mouse.
    void showLoader(bool show);
    bool loaderShown() const;

    // Shown and hidden with the document by default; the document manager
    // may hide the frame while a document is being opened.
    void setPageFrameVisible(bool visible);
    bool pageFrameVisible() const;
    void setEmptyWorkspaceVisible(bool visible);
    bool emptyWorkspaceVisible() const;

protected:
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    void applyPageSize(const QSize &pageSize);
    void applyCursor();
    void layoutViewportCovers();
    void reportDevicePixelRatio();
    void reportViewArea();
    void followDocument();

    PageViewer &m_viewer;
    ZoneEditor &m_editor;
    QWidget *m_content = nullptr;
    PageFrame *m_frame = nullptr;
    PageSurface *m_surface = nullptr;
    QPointer<QWidget> m_overlay;
    EmptyWorkspace *m_empty = nullptr;
    LoaderOverlay *m_loader = nullptr;
};

} // namespace tf
