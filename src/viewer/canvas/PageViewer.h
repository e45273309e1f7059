#pragma once

#include "core/AppState.h"
#include "core/TextItems.h"

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <optional>
#include <memory>

namespace tf {

class PdfDocument;

// Shows one page of the active document: page number, zoom, navigation and
// the go-to-page entry, and the page renders themselves. No widgets here; the
// canvas and the toolbar render what this class reports.
//
// The document in use is the one given to setDocument() while it is also the
// AppState's activePdf: a document that the state no longer names (after the
// reset step of a document load) is not rendered any more.
//
// Renders run on worker threads. Every render gets a generation number and a
// cancel flag; a newer render sets the older one's flag, and a result whose
// generation is not the newest is dropped on arrival, so only the newest
// request ever paints. A completed render also reads the page's text (once)
// and rebuilds the word boxes for auto snap and, with text bounds on, the run
// boxes.
//
// The AppState's pageRenderRequested (restore step of a document load)
// renders the current page; pageSurfaceCleared (reset step) cancels the
// render in progress and clears the page.
class PageViewer : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMinZoomTenths = 5;  // 50 %
    static constexpr int kMaxZoomTenths = 40; // 400 %

    enum class JumpResult { NoDocument, Accepted, Rejected };
    Q_ENUM(JumpResult)

    explicit PageViewer(AppState &state, QObject *parent = nullptr);
    ~PageViewer() override;

    AppState &state() const { return m_state; }

    // The document manager hands over the opened document (and sets
    // AppState::activePdf to the same object).
    void setDocument(std::shared_ptr<const PdfDocument> document);
    void clearDocument();
    // The document given to setDocument, whether or not the state still names it.
    std::shared_ptr<const PdfDocument> document() const { return m_document; }
    // A document is open: set here and named by AppState::activePdf.
    bool hasDocument() const;
    int pageCount() const { return hasDocument() ? m_pageCount : 0; }

    // Shows page n (held in 1..page count): the page number, the page's zone
    // entry, the cleared selection and the labels change at once; the raster
    // follows when the render completes.
    void renderPage(int pageNumber);
    // Zoom steps in scale units (0.1 = 10 %); the result is held in 0.5..4 on
    // whole tenths. Re-renders even when the scale did not change.
    void changeZoom(double delta);
    // Sets the zoom (held in 0.5..4, on whole hundredths) and re-renders.
    void setZoom(double scale);
    // Fit Width, Fit Page: the zoom at which the page shown fills the width,
    // or the whole, of the area the page is shown in; none before the first
    // render or while that area is unknown.
    enum class Fit { Width, Page };
    std::optional<double> fitScale(Fit fit) const;
    void fitTo(Fit fit);
    // The room the canvas gives the page, in logical pixels (its margins taken off).
    void setViewArea(const QSizeF &area) { m_viewArea = area; }
    void changePage(int delta);
    void setPageMode(PageMode mode);

    // Go-to-page entry. executeJump reads a whole number ("2.7" reads 2); a
    // page in range is rendered and the entry closes; anything else is
    // rejected (jumpRejected) and the entry stays open.
    bool jumpInputOpen() const { return m_jumpOpen; }
    void toggleJumpInput(const QString &fieldText);
    void closeJumpInput(const QString &fieldText);
    JumpResult executeJump(const QString &fieldText);
    static std::optional<int> parsePageNumber(const QString &text);

    // Text-bounds overlay: sets showTextBounds and, when on, reads the run
    // boxes of the current page.
    void toggleDebugMode(bool on);
    void processCurrentPageTextForDebug();

    // Renders are made at zoom x this ratio so that the page is sharp on
    // high-density screens; a change re-renders the current page.
    void setDevicePixelRatio(qreal ratio);
    // Renders the current page again and reads its text anew (after its
    // words were read from its image), keeping the selection.
    void refreshPage();
    qreal devicePixelRatio() const { return m_devicePixelRatio; }

    // Labels of the toolbar.
    QString pageNumberText() const;
    QString pageCountText() const; // "--" without a document
    QString zoomText() const;
    static QString zoomTextFor(double scale);

    // The last delivered page (null before the first one or after a clear)
    // and its size in logical pixels: the page's viewport at the zoom it was
    // rendered at.
    QImage renderedImage() const { return m_image; }
    QSize renderedPageSize() const { return m_imagePageSize; }
    // The newest render has not delivered yet.
    bool renderPending() const { return m_renderPending; }
    // Worker jobs (renders, text reads) whose results have not come back,
    // overtaken ones included.
    int workInFlight() const { return m_workInFlight; }

signals:
    void documentChanged();
    void pageChanged(int pageNumber);
    void zoomChanged(double scale);
    void pageModeChanged(tf::PageMode mode);
    // The newest render completed; image has devicePixelRatio() set and
    // pageSize is its size in logical pixels.
    void pageRendered(const QImage &image, const QSize &pageSize);
    // The newest render read the page's text at hand (see
    // PageSource::textAtHand): whether it holds any text.
    void pageTextKnown(int pageNumber, bool hasText);
    // The page surface should show nothing.
    void surfaceCleared();
    void jumpInputOpenChanged(bool open);
    void jumpAccepted();
    void jumpRejected();

private:
    struct RenderOutcome;
    static RenderOutcome renderOnWorker(quint64 generation,
                                        std::shared_ptr<const PdfDocument> document,
                                        int pageNumber, double scale, qreal devicePixelRatio,
                                        std::shared_ptr<std::atomic_bool> cancel);

    void startRender();
    void cancelRender();
    void deliver(const RenderOutcome &outcome);
    void setJumpOpen(bool open);

    AppState &m_state;
    std::shared_ptr<const PdfDocument> m_document;
    int m_pageCount = 0;
    qreal m_devicePixelRatio = 1.0;

    quint64 m_generation = 0;
    std::shared_ptr<std::atomic_bool> m_cancel;
    bool m_renderPending = false;
    int m_workInFlight = 0;
    QImage m_image;
    QSize m_imagePageSize;
    QSizeF m_pageSizeAtOne; // the page shown, at zoom 1
    QSizeF m_viewArea;

    bool m_jumpOpen = false;

    // Last member: destroyed first, it waits for the workers still running
    // (their cancel flags are set by then).
    QThreadPool m_pool;
};

} // namespace tf
