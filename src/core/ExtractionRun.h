#pragma once

#include "ExtractedRow.h"
#include "PageExtraction.h"
#include "PageSource.h"

#include <QObject>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <memory>

class QSemaphore;

namespace tf {

struct ExtractionResult
{
    RowList rows;
    HighlightMap highlights; // entries only for pages that produced text
    QList<int> pagesDone;
};

// One extraction over a range of pages of one document. The pages' text is
// read in ascending order on a worker (each page once, a few pages ahead);
// each page is then extracted on the thread that owns the run, with the zones
// and settings its providers give at that moment. Emits exactly one of
// finished, failed or nothing (after cancel).
class ExtractionRun : public QObject
{
    Q_OBJECT
public:
    using ZonesProvider = std::function<ZoneList(int pageNumber)>;
    using SettingsProvider = std::function<PageExtractionSettings()>;

    ExtractionRun(std::shared_ptr<const PageSource> source, QList<int> pages,
                  ZonesProvider zones, SettingsProvider settings, QObject *parent = nullptr);
    ~ExtractionRun() override;

    void start();
    // Stops reading; results that arrive afterwards are dropped and no signal follows.
    void cancel();
    bool isRunning() const { return m_running; }
    const QList<int> &pages() const { return m_pages; }
    const ExtractionResult &result() const { return m_result; }

signals:
    void progress(int pagesDone, int pageCount);
    void pageWithoutText(int pageNumber);
    void finished(const tf::ExtractionResult &result);
    // message: the failure's own text; partial: the pages finished before it.
    void failed(const QString &message, const tf::ExtractionResult &partial);

private:
    void readPages();
    void onPageRead(int index, const QList<TextItem> &items);
    void onReadFailed(int index, const QString &message);

    std::shared_ptr<const PageSource> m_source;
    QList<int> m_pages;
    ZonesProvider m_zones;
    SettingsProvider m_settings;
    ExtractionResult m_result;
    bool m_running = false;
    std::shared_ptr<std::atomic_bool> m_cancelled = std::make_shared<std::atomic_bool>(false);
    std::shared_ptr<QSemaphore> m_readAhead;
    QThreadPool m_worker;
};

// The pages a run covers: the page shown, or every page.
QList<int> pageRange(bool allPages, int pageShown, int pageCount);

} // namespace tf

Q_DECLARE_METATYPE(tf::ExtractionResult)
