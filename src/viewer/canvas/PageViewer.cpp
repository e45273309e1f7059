/*
 * Holds the document shown and its page count, and turns page, zoom and device pixel ratio
 * requests into renders that run on a small thread pool and come back as RenderOutcome. Each
 * render carries a generation number and a shared cancel flag. cancelRender raises the flag and
 * bumps the generation, so deliver drops anything older than the latest request. A delivered
 * render writes word boxes, and debug run boxes, into AppState, keeps the image and page sizes,
 * and emits pageRendered, overlayChanged and pageTextKnown in that order. Page navigation, zoom
 * rounding, fit scales and the go-to-page field's state and parsing are handled here too.
 */
#include "viewer/canvas/PageViewer.h"

#include "core/OcrText.h"
#include "pdf/PdfEngine.h"

#include <QFutureWatcher>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>

// Render and text-read failures are diagnostics, never messages for the user.
Q_LOGGING_CATEGORY(lcViewer, "tallyfold.viewer", QtInfoMsg)

namespace tf {

// One render's result, carried back to the viewer's thread. The status decides whether the image
// and text fields mean anything.
struct PageViewer::RenderOutcome
{
    enum class Status { Completed, Cancelled, Failed };

    quint64 generation = 0;
    Status status = Status::Failed;
    QImage image;
    QSize pageSize;
    QSizeF pageSizeAtOne;
    QList<WordBox> wordBoxes;
    QList<RunBox> runBoxes;
    bool hasText = false;
    QString renderError;
    QString textError; // the raster is fine, only the text could not be read
};

namespace {

QString describe(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

struct RunBoxesRead
{
    QList<RunBox> boxes;
    QString error;
};

} // namespace

// Runs on a worker thread: everything it touches is its own or thread-safe.
PageViewer::RenderOutcome PageViewer::renderOnWorker(quint64 generation,
                                                     std::shared_ptr<const PdfDocument> document,
                                                     int pageNumber, double scale,
                                                     qreal devicePixelRatio,
                                                     std::shared_ptr<std::atomic_bool> cancel)
{
    using Status = RenderOutcome::Status;
    RenderOutcome out;
    out.generation = generation;
    // This check comes before any work, so a render cancelled while it waits in the queue costs
    // nothing.
    if (cancel->load()) {
        out.status = Status::Cancelled;
        return out;
    }
    try {
        const Viewport viewport = document->viewport(pageNumber, scale);
        out.pageSize = QSize(qRound(viewport.width()), qRound(viewport.height()));
        // The page size at scale 1 comes from dividing the scale out: a 918 × 1188 viewport at 1.5
        // gives 612 × 792. fitScale later uses this size.
        out.pageSizeAtOne = QSizeF(viewport.width() / scale, viewport.height() / scale);
        out.image = document->render(pageNumber, scale, cancel.get(), devicePixelRatio);
    } catch (...) {
        out.status = Status::Failed;
        out.renderError = describe(std::current_exception());
        return out;
    }
    // A render overtaken by a newer one is cancelled even if it got to the end.
    if (cancel->load()) {
        out.status = Status::Cancelled;
        out.image = {};
        return out;
    }
    if (out.image.isNull()) {
        out.status = Status::Failed;
        out.renderError = QStringLiteral("the engine returned no image");
        return out;
    }
    // From here on the render counts as done; a text failure only fills textError and leaves the
    // image usable.
    out.status = Status::Completed;
    try {
        // The text at hand: a page still to be read from its image shows
        // at once, its words follow once they have been read.
        const PageText text = document->textAtHand(pageNumber);
        out.hasText = !hasNoText(text);
        out.wordBoxes = buildWordBoxes(text);
        out.runBoxes = buildRunBoxes(text);
    } catch (...) {
        out.textError = describe(std::current_exception());
    }
    return out;
}

PageViewer::PageViewer(AppState &state, QObject *parent)
    : QObject(parent)
    , m_state(state)
{
    // Poppler serialises the calls on one document; more threads would only queue.
    m_pool.setMaxThreadCount(2);
    // Renders are asked for through AppState, always for its current page number.
    connect(&m_state, &AppState::pageRenderRequested, this, [this] { renderPage(m_state.pageNum); });
    connect(&m_state, &AppState::pageSurfaceCleared, this, [this] {
        cancelRender();
        m_image = {};
        m_imagePageSize = {};
        emit surfaceCleared();
    });
}

PageViewer::~PageViewer()
{
    cancelRender();
}

// Only the document and the page count change here; nothing is rendered until a render request
// comes.
void PageViewer::setDocument(std::shared_ptr<const PdfDocument> document)
{
    cancelRender();
    m_document = std::move(document);
    m_pageCount = m_document ? m_document->pageCount() : 0;
    emit documentChanged();
}

void PageViewer::clearDocument()
{
    cancelRender();
    m_document.reset();
    m_pageCount = 0;
    m_image = {};
    m_imagePageSize = {};
    // The jump field is closed too, and surfaceCleared is emitted before documentChanged.
    setJumpOpen(false);
    emit surfaceCleared();
    emit documentChanged();
}

bool PageViewer::hasDocument() const
{
    // The document must also be the one AppState holds as active; otherwise every request here is
    // ignored.
    return m_document && m_pageCount > 0 && m_state.activePdf.get() == m_document.get();
}

void PageViewer::renderPage(int pageNumber)
{
    if (!hasDocument())
        return;
    // Example with 12 pages: 0 becomes 1 and 50 becomes 12. The page's entry is ensured and the
    // zone selection is cleared before pageChanged is emitted.
    m_state.pageNum = std::clamp(pageNumber, 1, m_pageCount);
    m_state.ensurePageEntry();
    m_state.selectedZoneIds.clear();
    emit pageChanged(m_state.pageNum);
    emit m_state.zoneListChanged();
    startRender();
}

void PageViewer::changeZoom(double delta)
{
    if (!hasDocument() || !std::isfinite(delta))
        return;
    // Whole tenths: repeated 0.1 steps must land on 2.5, not 2.4999999.
    const double target = std::clamp(m_state.zoomScale + delta, kMinZoomTenths / 10.0,
                                     kMaxZoomTenths / 10.0);
    // Example: 2.4 plus 0.1 gives a value a hair off 2.5; times 10 and rounded, it is 25, stored
    // as exactly 25 / 10.
    const int tenths = std::clamp(int(std::lround(target * 10.0)), kMinZoomTenths, kMaxZoomTenths);
    m_state.zoomScale = tenths / 10.0;
    emit zoomChanged(m_state.zoomScale);
    renderPage(m_state.pageNum);
}

void PageViewer::setZoom(double scale)
{
    if (!hasDocument() || !std::isfinite(scale))
        return;
    // Unlike changeZoom, any scale is kept to the hundredth: 1.237 is stored as 1.24.
    const double hundredths = std::round(std::clamp(scale, kMinZoomTenths / 10.0, kMaxZoomTenths / 10.0) * 100.0);
    m_state.zoomScale = hundredths / 100.0;
    emit zoomChanged(m_state.zoomScale);
    renderPage(m_state.pageNum);
}

std::optional<double> PageViewer::fitScale(Fit fit) const
{
    if (!hasDocument() || m_pageSizeAtOne.isEmpty() || m_viewArea.isEmpty())
        return std::nullopt;
    const double widthScale = m_viewArea.width() / m_pageSizeAtOne.width();
    if (fit == Fit::Width)
        return widthScale;
    // Page fit takes the smaller of the two ratios. Example: an 821 × 636 area and a 612 × 792
    // page give 1.34 for the width and min(1.34, 0.80) = 0.80 for the page.
    return std::min(widthScale, m_viewArea.height() / m_pageSizeAtOne.height());
}

void PageViewer::fitTo(Fit fit)
{
    // Rounded down, so that the page never spills past the area by a pixel.
    if (const std::optional<double> scale = fitScale(fit))
        setZoom(std::floor(*scale * 100.0) / 100.0);
}

void PageViewer::changePage(int delta)
{
    if (!hasDocument())
        return;
    // The sum is taken in 64 bits, so a huge delta clamps to the last page instead of overflowing.
    // Staying on the same page renders nothing.
    const int target = int(std::clamp<qint64>(qint64(m_state.pageNum) + delta, 1, m_pageCount));
    if (target != m_state.pageNum)
        renderPage(target);
}

void PageViewer::setPageMode(PageMode mode)
{
    m_state.pageMode = mode;
    emit pageModeChanged(mode);
}

void PageViewer::toggleJumpInput(const QString &fieldText)
{
    // The first press opens the field; a press while it is open tries to jump to the field's text.
    if (!m_jumpOpen)
        setJumpOpen(true);
    else
        executeJump(fieldText);
}

void PageViewer::closeJumpInput(const QString &fieldText)
{
    // A field holding text stays open.
    if (fieldText.isEmpty())
        setJumpOpen(false);
}

std::optional<int> PageViewer::parsePageNumber(const QString &text)
{
    // The leading whole number, as a numeric field reads it: "2.7" is 2, "" is nothing.
    static const QRegularExpression leadingInteger(QStringLiteral("^\\s*([+-]?\\d+)"));
    // Examples: " 12abc" gives 12; "-3" gives −3, which the caller rejects; "abc" gives nothing;
    // and a number too large for int fails toInt and gives nothing.
    const QRegularExpressionMatch match = leadingInteger.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const int value = match.captured(1).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

PageViewer::JumpResult PageViewer::executeJump(const QString &fieldText)
{
    if (!hasDocument())
        return JumpResult::NoDocument;
    const std::optional<int> page = parsePageNumber(fieldText);
    // A rejected entry leaves the field open and its text unchanged; page 0 and negative numbers
    // are rejected here.
    if (!page || *page < 1 || *page > m_pageCount) {
        emit jumpRejected();
        return JumpResult::Rejected;
    }
    renderPage(*page);
    emit jumpAccepted();
    setJumpOpen(false);
    return JumpResult::Accepted;
}

void PageViewer::setJumpOpen(bool open)
{
    if (open == m_jumpOpen)
        return;
    m_jumpOpen = open;
    emit jumpInputOpenChanged(open);
}

void PageViewer::toggleDebugMode(bool on)
{
    m_state.showTextBounds = on;
    // Turning the mode on reads the run boxes in the background; turning it off only repaints the
    // overlay.
    if (on)
        processCurrentPageTextForDebug();
    else
        emit m_state.overlayChanged();
}

void PageViewer::processCurrentPageTextForDebug()
{
    if (!hasDocument())
        return;
    const std::shared_ptr<const PdfDocument> document = m_document;
    const int pageNumber = m_state.pageNum;
    auto *watcher = new QFutureWatcher<RunBoxesRead>(this);
    // m_workInFlight counts watchers not yet finished, render watchers and these reads alike.
    ++m_workInFlight;
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, document, pageNumber] {
        --m_workInFlight;
        watcher->deleteLater();
        const RunBoxesRead read = watcher->result();
        if (!read.error.isEmpty()) {
            qCDebug(lcViewer) << "Reading the text bounds failed:" << read.error;
            return;
        }
        // The page or the document may have changed while the text was read.
        if (!hasDocument() || m_document != document || m_state.pageNum != pageNumber)
            return;
        m_state.debugTextBoxes = read.boxes;
        emit m_state.overlayChanged();
    });
    watcher->setFuture(QtConcurrent::run(&m_pool, [document, pageNumber] {
        RunBoxesRead read;
        try {
            read.boxes = buildRunBoxes(document->textAtHand(pageNumber));
        } catch (...) {
            read.error = describe(std::current_exception());
        }
        return read;
    }));
}

void PageViewer::setDevicePixelRatio(qreal ratio)
{
    // Non-finite, non-positive or unchanged ratios are ignored, so moving between screens of the
    // same density does not re-render.
    if (!std::isfinite(ratio) || ratio <= 0 || qFuzzyCompare(ratio, m_devicePixelRatio))
        return;
    m_devicePixelRatio = ratio;
    if (hasDocument())
        startRender();
}

QString PageViewer::pageNumberText() const
{
    return QString::number(m_state.pageNum);
}

QString PageViewer::pageCountText() const
{
    return hasDocument() ? QString::number(m_pageCount) : QStringLiteral("--");
}

QString PageViewer::zoomText() const
{
    return zoomTextFor(m_state.zoomScale);
}

QString PageViewer::zoomTextFor(double scale)
{
    return QString::number(std::lround(scale * 100.0)) + u'%';
}

void PageViewer::cancelRender()
{
    if (m_cancel)
        m_cancel->store(true);
    m_cancel.reset();
    // Whatever is still on its way belongs to an older generation now.
    ++m_generation;
    // No render counts as pending afterwards, even though a worker may still be running; its
    // result will fail the generation check.
    m_renderPending = false;
}

void PageViewer::startRender()
{
    cancelRender();
    // The generation is read after cancelRender's increment, so this render's generation is the
    // current one.
    const quint64 generation = m_generation;
    m_cancel = std::make_shared<std::atomic_bool>(false);
    m_renderPending = true;

    auto *watcher = new QFutureWatcher<RenderOutcome>(this);
    ++m_workInFlight;
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        --m_workInFlight;
        watcher->deleteLater();
        deliver(watcher->result());
    });
    // The worker gets copies of the page number, zoom and ratio as they are now, plus shared
    // ownership of the document and the cancel flag.
    watcher->setFuture(QtConcurrent::run(&m_pool, &PageViewer::renderOnWorker, generation, m_document,
                                         m_state.pageNum, m_state.zoomScale, m_devicePixelRatio,
                                         m_cancel));
}

void PageViewer::deliver(const RenderOutcome &outcome)
{
    if (outcome.generation != m_generation)
        return; // overtaken by a newer render or a document change
    // Only the latest render gets this far. Cancelled and Failed leave the previous image on
    // screen.
    m_renderPending = false;
    m_cancel.reset();
    switch (outcome.status) {
    case RenderOutcome::Status::Cancelled:
        return;
    case RenderOutcome::Status::Failed:
        qCDebug(lcViewer) << "Rendering page" << m_state.pageNum << "failed:" << outcome.renderError;
        return;
    case RenderOutcome::Status::Completed:
        break;
    }

    if (outcome.textError.isEmpty()) {
        m_state.pageWordBoxes = outcome.wordBoxes;
    } else {
        qCDebug(lcViewer) << "Auto-snap error:" << outcome.textError;
        // A text failure empties the word boxes rather than keeping the previous page's, and no
        // pageTextKnown is emitted for that render.
        m_state.pageWordBoxes.clear();
    }
    if (m_state.showTextBounds)
        m_state.debugTextBoxes = outcome.runBoxes;

    m_image = outcome.image;
    m_imagePageSize = outcome.pageSize;
    m_pageSizeAtOne = outcome.pageSizeAtOne;
    emit pageRendered(m_image, m_imagePageSize);
    emit m_state.overlayChanged();
    if (outcome.textError.isEmpty())
        emit pageTextKnown(m_state.pageNum, outcome.hasText);
}

void PageViewer::refreshPage()
{
    // The current page is rendered again at the current zoom, and its text is read afresh.
    if (hasDocument())
        startRender();
}

} // namespace tf
