#include "ExtractionRun.h"

#include <QSemaphore>
#include <QtConcurrent/QtConcurrentRun>

namespace tf {

namespace {
// How many pages the worker may read ahead of the extraction.
constexpr int kReadAhead = 4;
}

ExtractionRun::ExtractionRun(std::shared_ptr<const PageSource> source, QList<int> pages,
                             ZonesProvider zones, SettingsProvider settings, QObject *parent)
    : QObject(parent)
    , m_source(std::move(source))
    , m_pages(std::move(pages))
    , m_zones(std::move(zones))
    , m_settings(std::move(settings))
    , m_readAhead(std::make_shared<QSemaphore>(kReadAhead))
{
    m_worker.setMaxThreadCount(1);
}

ExtractionRun::~ExtractionRun()
{
    cancel();
    m_worker.waitForDone();
}

void ExtractionRun::start()
{
    if (m_running)
        return;
    m_running = true;
    m_result = {};
    if (m_pages.isEmpty()) {
        m_running = false;
        emit finished(m_result);
        return;
    }
    readPages();
}

void ExtractionRun::cancel()
{
    if (m_cancelled->exchange(true))
        return;
    m_running = false;
    m_readAhead->release(kReadAhead * 2); // wake a waiting reader so it can stop
}

void ExtractionRun::readPages()
{
    // The worker always ends before this object is destroyed (see the
    // destructor), and events posted to a destroyed object are dropped.
    ExtractionRun *self = this;
    auto source = m_source;
    auto cancelled = m_cancelled;
    auto readAhead = m_readAhead;
    const QList<int> pages = m_pages;
    QThreadPool *pool = &m_worker;
    std::ignore = QtConcurrent::run(pool, [self, source, cancelled, readAhead, pages] {
        for (int index = 0; index < pages.size(); ++index) {
            readAhead->acquire();
            if (*cancelled)
                return;
            try {
                // Normalising the runs needs nothing but the page, so it
                // happens here rather than on the thread that owns the run.
                QList<TextItem> items = textItemsOf(source->pageText(pages.at(index)));
                QMetaObject::invokeMethod(self, [self, index, items = std::move(items)] {
                    self->onPageRead(index, items);
                }, Qt::QueuedConnection);
            } catch (const std::exception &e) {
                const QString message = QString::fromUtf8(e.what());
                QMetaObject::invokeMethod(self, [self, index, message] {
                    self->onReadFailed(index, message);
                }, Qt::QueuedConnection);
                return;
            }
        }
    });
}

void ExtractionRun::onPageRead(int index, const QList<TextItem> &items)
{
    if (!m_running || *m_cancelled)
        return;
    const int pageNumber = m_pages.at(index);
    try {
        const ZoneList zones = m_zones(pageNumber);
        if (!zones.isEmpty()) {
            if (items.isEmpty())
                emit pageWithoutText(pageNumber);
            PageExtraction page = extractPage(zones, items, m_settings(), pageNumber);
            m_result.rows.append(std::move(page.rows));
            if (!page.highlights.isEmpty())
                m_result.highlights.insert(pageNumber, std::move(page.highlights));
        }
        m_result.pagesDone.append(pageNumber);
    } catch (const std::exception &e) {
        onReadFailed(index, QString::fromUtf8(e.what()));
        return;
    }
    m_readAhead->release();
    emit progress(int(m_result.pagesDone.size()), int(m_pages.size()));
    if (index == m_pages.size() - 1) {
        m_running = false;
        emit finished(m_result);
    }
}

void ExtractionRun::onReadFailed(int index, const QString &message)
{
    Q_UNUSED(index);
    if (!m_running || *m_cancelled)
        return;
    m_running = false;
    m_cancelled->store(true);
    m_readAhead->release(kReadAhead * 2);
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
