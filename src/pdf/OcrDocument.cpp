/*
 * Decides page by page whether a document's words come from its text layer or from recognising the
 * page's image, and keeps every recognised page in a cache shared by all readers of the same
 * document. pageTextWithin checks the cache, reads the layer, asks readsFromImage, and then goes
 * through readFromImage, which lets only one reader recognise a page at a time, to recognise,
 * which surveys, draws and reads the page. ReadWatch turns the caller's cancel flag and the time
 * limit into one stop flag that drawing and the engine look at. RecognisingEngine wraps each
 * document it opens in an OcrDocument.
 */
#include "OcrDocument.h"

#include "RecognitionLimits.h"

#include <QDeadlineTimer>
#include <QScopeGuard>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace tf {

namespace {

// One flag that stops a page's drawing and its recognition, raised when the
// caller cancels or when the read's time limit passes. Drawing and the
// recogniser look at a flag, not at a clock, so a thread of its own watches
// both for the length of the read.
class ReadWatch
{
public:
    // With no positive time limit the deadline is Forever, so only cancelling can stop the read.
    ReadWatch(const PageReadBudget &budget, int pageNumber)
        : m_budget(budget)
        , m_pageNumber(pageNumber)
        , m_deadline(budget.timeLimit.count() > 0 ? QDeadlineTimer(budget.timeLimit)
                                                  : QDeadlineTimer(QDeadlineTimer::Forever))
    {
        // The thread is started only when there is something to watch; without it the stop flag
        // stays false. It starts in the body, after every member it uses is built.
        if (budget.timeLimit.count() > 0 || budget.cancel)
            m_thread = std::thread([this] { watch(); });
    }
    // m_done is set under the mutex and the watcher is woken, so it leaves at once instead of
    // after up to 20 ms. The join comes before the members the thread uses are destroyed.
    ~ReadWatch()
    {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }
    ReadWatch(const ReadWatch &) = delete;
    ReadWatch &operator=(const ReadWatch &) = delete;

    // The pointer is valid only while this watch lives, which is the length of recognise.
    const std::atomic_bool *flag() const { return &m_stop; }

    // Throws what a read stopped by this watch ends in.
    void throwIfStopped() const
    {
        // watch sets m_timedOut before m_stop, so once stop is seen, the kind of stop is already
        // known.
        if (!m_stop.load())
            return;
        if (!m_timedOut.load())
            throw DocumentError("The page read was cancelled.");
        // A limit of 1500 ms shows as 1.5 s.
        throw PageOverBudget(QStringLiteral("Page %1 took longer than %2 s to draw and read by text recognition")
                                 .arg(m_pageNumber)
                                 .arg(double(m_budget.timeLimit.count()) / 1000.0)
                                 .toStdString());
    }

private:
    // The cancel flag is looked at before the deadline, so a read that is both cancelled and late
    // reports a cancel. The flag, once raised, is never lowered.
    void watch()
    {
        std::unique_lock lock(m_mutex);
        while (!m_done) {
            if (m_budget.cancel && m_budget.cancel->load()) {
                m_stop = true;
                return;
            }
            if (m_deadline.hasExpired()) {
                m_timedOut = true;
                m_stop = true;
                return;
            }
            // The cancel flag sends no signal, so it is polled every 20 ms. The wait lets go of
            // the mutex, so the destructor can set m_done.
            m_wake.wait_for(lock, std::chrono::milliseconds(20));
        }
    }

    // A copy of the budget; the watch thread reads its cancel pointer for the whole read.
    const PageReadBudget m_budget;
    const int m_pageNumber;
    const QDeadlineTimer m_deadline;
    std::atomic_bool m_stop{false};
    std::atomic_bool m_timedOut{false};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    // Guarded by m_mutex.
    bool m_done = false;
    std::thread m_thread;
};

} // namespace

// A null text source means the layer is read from the document itself, as wrap does.
OcrDocument::OcrDocument(std::shared_ptr<const PdfDocument> document, std::shared_ptr<const PageSource> text,
                         std::shared_ptr<Shared> shared)
    : m_document(std::move(document))
    , m_text(text ? std::move(text) : m_document)
    , m_shared(std::move(shared))
{
}

// Each wrapped document starts with its own fresh Shared: no pages asked, read or cached.
std::shared_ptr<OcrDocument> OcrDocument::wrap(std::shared_ptr<const PdfDocument> document, OcrMode mode,
                                               EngineFactory makeEngine)
{
    auto shared = std::make_shared<Shared>();
    shared->mode = mode;
    shared->makeEngine = std::move(makeEngine);
    return std::make_shared<OcrDocument>(std::move(document), nullptr, std::move(shared));
}

void OcrDocument::setMode(OcrMode mode) const
{
    QMutexLocker lock(&m_shared->mutex);
    m_shared->mode = mode;
}

// Bumping the version makes each reader build a new engine on its next recognition; cached pages
// keep their words.
void OcrDocument::setEngineFactory(EngineFactory makeEngine) const
{
    QMutexLocker lock(&m_shared->mutex);
    m_shared->makeEngine = std::move(makeEngine);
    ++m_shared->engineVersion;
}

OcrMode OcrDocument::mode() const
{
    QMutexLocker lock(&m_shared->mutex);
    return m_shared->mode;
}

void OcrDocument::askForPage(int pageNumber) const
{
    QMutexLocker lock(&m_shared->mutex);
    m_shared->pagesAsked.insert(pageNumber);
}

bool OcrDocument::wasAskedFor(int pageNumber) const
{
    QMutexLocker lock(&m_shared->mutex);
    return m_shared->pagesAsked.contains(pageNumber);
}

// QHash keys come in no set order, so they are sorted ascending.
QList<int> OcrDocument::pagesRead() const
{
    QMutexLocker lock(&m_shared->mutex);
    QList<int> pages = m_shared->cache.keys();
    std::sort(pages.begin(), pages.end());
    return pages;
}

bool OcrDocument::wasRead(int pageNumber) const
{
    QMutexLocker lock(&m_shared->mutex);
    return m_shared->cache.contains(pageNumber);
}

void OcrDocument::setProgressHandler(std::function<void(int, int)> progress) const
{
    QMutexLocker lock(&m_shared->mutex);
    m_shared->progress = std::move(progress);
}

int OcrDocument::pageCount() const
{
    return m_document->pageCount();
}

int OcrDocument::listedPageCount() const
{
    return m_document->listedPageCount();
}

Viewport OcrDocument::viewport(int pageNumber, double scale) const
{
    return m_document->viewport(pageNumber, scale);
}

QImage OcrDocument::render(int pageNumber, double scale, const std::atomic_bool *cancel, double devicePixelRatio) const
{
    return m_document->render(pageNumber, scale, cancel, devicePixelRatio);
}

QImage OcrDocument::scannedImage(int pageNumber, double minDotsPerInch, double maxDotsPerInch,
                                 const std::atomic_bool *cancel) const
{
    return m_document->scannedImage(pageNumber, minDotsPerInch, maxDotsPerInch, cancel);
}

PageText OcrDocument::pageText(int pageNumber) const
{
    return pageTextWithin(pageNumber, PageReadBudget{});
}

// With no engine factory no page is read from its image, not even one asked for. Under
// PagesWithoutText a page with text still goes by whether it was asked for.
bool OcrDocument::readsFromImage(int pageNumber, const PageText &layer) const
{
    QMutexLocker lock(&m_shared->mutex);
    if (!m_shared->makeEngine)
        return false;
    switch (m_shared->mode) {
    case OcrMode::Always:
        return true;
    case OcrMode::PagesWithoutText:
        if (hasNoText(layer))
            return true;
        break;
    case OcrMode::Never:
        break;
    }
    return m_shared->pagesAsked.contains(pageNumber);
}

// A cached page returns its recognised words even if the mode changed since then. Otherwise the
// layer is read first, because under PagesWithoutText the decision depends on it.
PageText OcrDocument::pageTextWithin(int pageNumber, const PageReadBudget &budget) const
{
    {
        QMutexLocker lock(&m_shared->mutex);
        const auto cached = m_shared->cache.constFind(pageNumber);
        if (cached != m_shared->cache.cend())
            return *cached;
    }
    PageText layer = m_text->pageTextWithin(pageNumber, budget);
    if (!readsFromImage(pageNumber, layer))
        return layer;
    return readFromImage(pageNumber, layer, budget);
}

// Never starts a recognition: it is either the cached words or the plain layer.
PageText OcrDocument::textAtHand(int pageNumber) const
{
    {
        QMutexLocker lock(&m_shared->mutex);
        const auto cached = m_shared->cache.constFind(pageNumber);
        if (cached != m_shared->cache.cend())
            return *cached;
    }
    return m_text->pageText(pageNumber);
}

PageText OcrDocument::readFromImage(int pageNumber, const PageText &layer, const PageReadBudget &budget) const
{
    const std::atomic_bool *cancel = budget.cancel;
    // One read per page: a reader that finds the page being read waits for
    // that read (looking at its own cancel flag now and then).
    {
        QMutexLocker lock(&m_shared->mutex);
        // The wait times out every 100 ms, so this reader's own cancel is noticed while another
        // read goes on.
        while (m_shared->reading.contains(pageNumber)) {
            if (cancel && cancel->load())
                throw DocumentError("The page read was cancelled.");
            m_shared->readDone.wait(&m_shared->mutex, 100);
        }
        // Checked again after waiting: the other read may have filled the cache. If it threw, the
        // cache is still empty and this reader reads the page itself.
        const auto cached = m_shared->cache.constFind(pageNumber);
        if (cached != m_shared->cache.cend())
            return *cached;
        // The page is marked under the same lock as the check, so two readers cannot both start
        // it.
        m_shared->reading.insert(pageNumber);
    }
    // The mark is cleared even when recognise throws; otherwise readers waiting on this page would
    // wait forever.
    const auto finished = qScopeGuard([this, pageNumber] {
        QMutexLocker lock(&m_shared->mutex);
        m_shared->reading.remove(pageNumber);
        m_shared->readDone.wakeAll();
    });
    return recognise(pageNumber, layer, budget);
}

PageText OcrDocument::recognise(int pageNumber, const PageText &layer, const PageReadBudget &budget) const
{
    // The time limit covers the look at the page, its drawing and its reading.
    const ReadWatch watch(budget, pageNumber);
    const std::atomic_bool *stop = watch.flag();
    // At scale 1 the viewport is in page units; it sets the reading resolution and maps the words
    // back onto the page.
    const Viewport shown = m_document->viewport(pageNumber, 1.0);
    const PageSurvey survey = m_document->surveyPage(pageNumber, stop);
    watch.throwIfStopped();
    // A page with nothing to recognise is still cached, so pagesRead lists it and later calls skip
    // the survey.
    if (survey.nothingToRecognise()) {
        PageText text = layer;
        text.blank = hasNoText(layer);
        remember(pageNumber, text);
        return text;
    }
    if (survey.largestImagePixels > recognition::kMaxImagePixels) {
        throw PageOverBudget(QStringLiteral("Page %1 holds an image of %2 x %3 pixels (%4 pixels, counting what its "
                                            "data claims), more than the %5 text recognition reads")
                                 .arg(pageNumber)
                                 .arg(survey.largestImage.width())
                                 .arg(survey.largestImage.height())
                                 .arg(survey.largestImagePixels)
                                 .arg(recognition::kMaxImagePixels)
                                 .toStdString());
    }

    // The engine lock is held through the engine's creation and the whole read, since one engine
    // reads one image at a time; independent readers have their own engines and read side by side.
    QMutexLocker engineLock(&m_engineMutex);
    EngineFactory make;
    quint64 version = 0;
    {
        QMutexLocker lock(&m_shared->mutex);
        make = m_shared->makeEngine;
        version = m_shared->engineVersion;
    }
    // A failed build leaves m_engine null, so the next read tries the factory again.
    if (!m_engine || m_engineVersion != version) {
        m_engine = make ? make() : nullptr;
        m_engineVersion = version;
        if (!m_engine)
            throw DocumentError("The text recognition engine or its language data is not installed.");
    }
    // A page larger than A3 is drawn at a lower resolution, so the image
    // keeps within what recognition takes.
    double dotsPerInch = recognition::readingDotsPerInch(QSizeF(shown.width(), shown.height()), kOcrDotsPerInch);
    QImage image = scanAtReadingResolution(pageNumber, shown, stop, &dotsPerInch);
    // Drawing is skipped when the read is already stopped; the check that follows then throws.
    if (image.isNull() && !stop->load())
        image = m_document->render(pageNumber, dotsPerInch / 72.0, stop);
    watch.throwIfStopped();
    if (image.isNull())
        throw DocumentError(QStringLiteral("Page %1 could not be drawn for text recognition.").arg(pageNumber).toStdString());
    // Checked after drawing, because a scan's resolution can differ from the one asked for.
    if (!recognition::fits(image.size()))
        throw PageOverBudget(QStringLiteral("Page %1: %2").arg(pageNumber).arg(recognition::tooLarge(image.size())).toStdString());
    std::function<void(int, int)> progress;
    {
        QMutexLocker lock(&m_shared->mutex);
        progress = m_shared->progress;
    }
    const OcrResult read = m_engine->read(image, qRound(dotsPerInch), stop, [&](int percent) {
        if (progress)
            progress(pageNumber, percent);
    });
    // Checked before read.cancelled, so a read stopped by the time limit ends in PageOverBudget
    // rather than in a cancel.
    watch.throwIfStopped();
    if (read.cancelled)
        throw DocumentError("The page read was cancelled.");
    if (!read.refused.isEmpty())
        throw PageOverBudget(QStringLiteral("Page %1 could not be read: %2").arg(pageNumber).arg(read.refused).toStdString());
    // The image is the page as shown, scan or drawing: its pixels per page unit.
    const double pixelsPerUnit = shown.width() > 0 ? double(image.width()) / shown.width() : dotsPerInch / 72.0;
    PageText text = pageTextFromOcr(read.words, shown, pixelsPerUnit);
    remember(pageNumber, text);
    return text;
}

void OcrDocument::remember(int pageNumber, const PageText &text) const
{
    QMutexLocker lock(&m_shared->mutex);
    m_shared->cache.insert(pageNumber, text);
}

// At 300 dpi the slack is 15, so scans from 285 to 315 dpi are taken.
QImage OcrDocument::scanAtReadingResolution(int pageNumber, const Viewport &shown, const std::atomic_bool *cancel,
                                            double *dotsPerInch) const
{
    // Scans at other resolutions are drawn at the reading one, as the reader
    // reads best at it: a coarser scan gains from the smoothing, a finer one
    // would only take longer.
    const double slack = *dotsPerInch * kScanResolutionSlack;
    QImage scan = m_document->scannedImage(pageNumber, *dotsPerInch - slack, *dotsPerInch + slack, cancel);
    if (scan.isNull() || shown.width() <= 0)
        return {};
    *dotsPerInch = double(scan.width()) / shown.width() * 72.0;
    return scan;
}

std::shared_ptr<const PageSource> OcrDocument::independentReader() const
{
    // The text layer is read by an independent reader; drawing a page for
    // recognition goes through the document (one at a time), and the
    // recognition itself, the long part, runs side by side.
    auto reader = m_text->independentReader();
    if (!reader)
        return {};
    // The new reader shares the document and the reading state, but has its own engine and engine
    // lock.
    return std::make_shared<OcrDocument>(m_document, std::move(reader), m_shared);
}

RecognisingEngine::RecognisingEngine(std::shared_ptr<const PdfEngine> engine, OcrMode mode,
                                     OcrDocument::EngineFactory factory)
    : m_engine(std::move(engine))
    , m_mode(mode)
    , m_factory(std::move(factory))
{
}

// Only documents opened after this call get the new mode and factory.
void RecognisingEngine::setReading(OcrMode mode, OcrDocument::EngineFactory factory)
{
    QMutexLocker lock(&m_mutex);
    m_mode = mode;
    m_factory = std::move(factory);
}

OpenResult RecognisingEngine::open(const QByteArray &bytes, const std::optional<QString> &password) const
{
    OpenResult result = m_engine->open(bytes, password);
    // Only an opened document is wrapped; the mode and factory are read together under the lock,
    // so a document never gets one of one call and the other of another.
    if (result.document) {
        QMutexLocker lock(&m_mutex);
        result.document = OcrDocument::wrap(std::move(result.document), m_mode, m_factory);
    }
    return result;
}

} // namespace tf
