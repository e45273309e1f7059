#include "ExtractionRun.h"

#include <QSemaphore>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <climits>

namespace tf {

namespace {
// How many pages each reader may read ahead of the extraction.
constexpr int kReadAheadPerReader = 4;
constexpr int kMaxReaders = 4;
// Enough permits to wake every waiting reader so that it can stop.
constexpr int kWakeAll = kMaxReaders * kReadAheadPerReader * 2;
} // namespace

// What the readers of one run share. Readers take the next unread index, so
// pages are read roughly in order whatever the number of readers.
struct ExtractionRun::ReadQueue
{
    ReadQueue(QList<int> pages, int permits, const PageReadBudget &budget)
        : pages(std::move(pages))
        , budget(budget)
        , readAhead(permits)
    {
        this->budget.cancel = &cancelled;
    }

    const QList<int> pages;
    PageReadBudget budget;
    std::atomic_int next{0};
    // The first index whose read failed: no reader takes a page after it.
    std::atomic_int failedAt{INT_MAX};
    std::atomic_bool cancelled{false};
    QSemaphore readAhead;
};

ExtractionRun::ExtractionRun(std::shared_ptr<const PageSource> source, QList<int> pages,
                             ZonesProvider zones, SettingsProvider settings, QObject *parent)
    : QObject(parent)
    , m_source(std::move(source))
    , m_pages(std::move(pages))
    , m_zones(std::move(zones))
    , m_settings(std::move(settings))
{
}

ExtractionRun::~ExtractionRun()
{
    cancel();
    m_workers.waitForDone();
}

int ExtractionRun::defaultReaderCount()
{
    return std::clamp(QThread::idealThreadCount(), 1, kMaxReaders);
}

void ExtractionRun::setReaderCount(int count)
{
    if (!m_running)
        m_readerCount = std::clamp(count, 1, kMaxReaders);
}

void ExtractionRun::setReadBudget(const PageReadBudget &budget)
{
    if (!m_running)
        m_budget = budget;
}

void ExtractionRun::start()
{
    if (m_running || m_queue)
        return;
    m_running = true;
    m_result = {};
    m_queue = std::make_shared<ReadQueue>(m_pages, kReadAheadPerReader * m_readerCount, m_budget);
    if (m_pages.isEmpty()) {
        m_running = false;
        emit finished(m_result);
        return;
    }
    m_workers.setMaxThreadCount(m_readerCount);
    startReader(false);
}

void ExtractionRun::cancel()
{
    m_running = false;
    if (!m_queue || m_queue->cancelled.exchange(true))
        return;
    m_queue->readAhead.release(kWakeAll);
}

void ExtractionRun::startReader(bool independent)
{
    // The workers always end before this object is destroyed (see the
    // destructor), and events posted to a destroyed object are dropped.
    std::ignore = QtConcurrent::run(&m_workers, &ExtractionRun::readPages, this, m_source, m_queue, independent);
}

void ExtractionRun::readPages(ExtractionRun *self, std::shared_ptr<const PageSource> source,
                              std::shared_ptr<ReadQueue> queue, bool independent)
{
    if (independent) {
        // Opening a second reader parses the document again, so it happens
        // here rather than on the thread that owns the run. Without one, the
        // other readers read this reader's share.
        try {
            source = source->independentReader();
        } catch (const std::exception &) {
            source.reset();
        }
        if (!source)
            return;
    }
    for (;;) {
        queue->readAhead.acquire();
        if (queue->cancelled)
            return;
        const int index = queue->next.fetch_add(1);
        if (index >= queue->pages.size() || index > queue->failedAt)
            return;
        ReadPage page;
        try {
            // Normalising the runs needs nothing but the page, so it happens
            // here rather than on the thread that owns the run.
            const PageText text = source->pageTextWithin(queue->pages.at(index), queue->budget);
            page.blank = text.blank;
            page.items = textItemsOf(text);
        } catch (const PageOverBudget &e) {
            page.overBudget = QString::fromUtf8(e.what());
        } catch (const std::exception &e) {
            page.error = QString::fromUtf8(e.what());
            int failed = queue->failedAt;
            while (index < failed && !queue->failedAt.compare_exchange_weak(failed, index)) {
            }
        }
        const bool stop = page.error.has_value();
        QMetaObject::invokeMethod(self, [self, index, page = std::move(page)]() mutable {
            self->onPageRead(index, std::move(page));
        }, Qt::QueuedConnection);
        if (stop)
            return;
    }
}

void ExtractionRun::onPageRead(int index, ReadPage page)
{
    if (!m_running || m_queue->cancelled)
        return;
    m_readPages.insert(index, std::move(page));
    extractReadyPages();
}

void ExtractionRun::extractReadyPages()
{
    while (m_running) {
        const auto found = m_readPages.find(m_nextIndex);
        if (found == m_readPages.end())
            return;
        const ReadPage page = std::move(found.value());
        m_readPages.erase(found);
        const int index = m_nextIndex++;
        if (page.error) {
            fail(*page.error);
            return;
        }
        if (page.overBudget) {
            m_previousPageGaveRows = false;
            m_result.pagesSkipped.append(m_pages.at(index));
            emit pageSkipped(m_pages.at(index), *page.overBudget);
            if (!m_running)
                return;
        } else if (!extractPageAt(index, page)) {
            return;
        }
        // The first page has been read, so whatever the PDF library sets up
        // once on a first read is in place before other readers start.
        if (index == 0 && m_pages.size() > 1) {
            for (int reader = 1; reader < m_readerCount; ++reader)
                startReader(true);
        }
        m_queue->readAhead.release();
        emit progress(index + 1, int(m_pages.size()));
        // A receiver may have cancelled the run.
        if (m_running && index == m_pages.size() - 1) {
            m_running = false;
            emit finished(m_result);
        }
    }
}

bool ExtractionRun::extractPageAt(int index, const ReadPage &read)
{
    const int pageNumber = m_pages.at(index);
    try {
        if (read.blank)
            m_result.pagesBlank.append(pageNumber);
        std::optional<PagePlan> plan;
        if (m_planner) {
            plan = m_planner(pageNumber, read.items);
            if (!plan->placed()) {
                const QString problem = QStringLiteral("page %1: %2")
                                            .arg(pageNumber)
                                            .arg(plan->problems.join(QStringLiteral("; ")));
                m_result.pagesNotPlaced.append(pageNumber);
                m_result.notPlaced.append(problem);
                emit pageNotPlaced(pageNumber, problem);
                if (!m_running)
                    return false;
            }
        }
        ZoneList zones;
        if (!plan) {
            zones = m_zones(pageNumber);
        } else {
            // The first region's columns lead the rows that run on from the page before.
            for (const PlacedRegion &region : std::as_const(plan->regions)) {
                if (!region.zones.isEmpty()) {
                    zones = region.zones;
                    break;
                }
            }
        }
        if (!zones.isEmpty()) {
            if (read.items.isEmpty() && !read.blank)
                emit pageWithoutText(pageNumber);
            const PageExtractionSettings settings = m_settings();
            PageExtraction page = plan ? extractPlannedPage(*plan, read.items, settings, pageNumber)
                                       : extractPage(zones, read.items, settings, pageNumber);
            const bool gaveRows = !page.rows.isEmpty();
            // Only the page right before may be continued: after a page
            // without rows, or one left out of the run, the rows so far end
            // somewhere else.
            if (settings.mergeRows && m_previousPageGaveRows && m_pages.at(index - 1) == pageNumber - 1)
                continueAcrossPageBreak(m_result.rows, page.rows, anchorField(zones));
            m_previousPageGaveRows = gaveRows;
            m_result.rows.append(std::move(page.rows));
            if (!page.highlights.isEmpty())
                m_result.highlights.insert(pageNumber, std::move(page.highlights));
        } else {
            m_previousPageGaveRows = false;
        }
        m_result.pagesDone.append(pageNumber);
    } catch (const std::exception &e) {
        fail(QString::fromUtf8(e.what()));
        return false;
    }
    return m_running;
}

void ExtractionRun::fail(const QString &message)
{
    if (!m_running)
        return;
    cancel();
    m_readPages.clear();
    emit failed(message.isEmpty() ? QStringLiteral("unknown error") : message, m_result);
}

QList<int> pageRange(bool allPages, int pageShown, int pageCount)
{
    QList<int> pages;
    if (!allPages) {
        pages.append(pageShown);
        return pages;
    }
    for (int p = 1; p <= pageCount; ++p)
        pages.append(p);
    return pages;
}

} // namespace tf
