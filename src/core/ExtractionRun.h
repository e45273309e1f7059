#pragma once

#include "ExtractedRow.h"
#include "PageExtraction.h"
#include "PageSource.h"
#include "TemplatePlacement.h"

#include <QHash>
#include <QObject>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace tf {

struct ExtractionResult
{
    RowList rows;
    HighlightMap highlights; // entries only for pages that produced text
    QList<int> pagesDone;    // pages read and extracted
    QList<int> pagesSkipped; // pages given up as unreadable (over their read budget)
    QList<int> pagesBlank;   // pages on which nothing could be read shows (see PageText::blank)
    // Pages a template could not place (its anchors not found), each with
    // why: "page 3: heading 'Date Amount' not found".
    QList<int> pagesNotPlaced;
    QStringList notPlaced;
};

// One extraction over a range of pages of one document. The pages' text is
// read on workers (each page once, a few pages ahead): by the source itself
// and, when the source can make independent readers, by as many more as the
// reader count allows, side by side. Each page is then extracted in page
// order on the thread that owns the run, with the zones and settings its
// providers give at that moment. A page whose read goes over its budget
// (PageOverBudget) is skipped and the run goes on; any other read failure
// ends the run. Emits exactly one of finished, failed or nothing (after
// cancel).
class ExtractionRun : public QObject
{
    Q_OBJECT
public:
    using ZonesProvider = std::function<ZoneList(int pageNumber)>;
    using SettingsProvider = std::function<PageExtractionSettings()>;
    // Plans a page from its text, for a template whose regions find their
    // tables; when set it is used instead of the zones provider.
    using PagePlanner = std::function<PagePlan(int pageNumber, const QList<TextItem> &items)>;

    ExtractionRun(std::shared_ptr<const PageSource> source, QList<int> pages,
                  ZonesProvider zones, SettingsProvider settings, QObject *parent = nullptr);
    ~ExtractionRun() override;

    // Threads that read pages at once, counting the source itself; at most
    // the processor count (up to four) by default. Set before start().
    void setReaderCount(int count);
    int readerCount() const { return m_readerCount; }
    static int defaultReaderCount();

    // The time limit and character cap of each page read. Set before start().
    void setReadBudget(const PageReadBudget &budget);
    // Set before start().
    void setPagePlanner(PagePlanner planner) { m_planner = std::move(planner); }
    const PageReadBudget &readBudget() const { return m_budget; }

    // A run starts once.
    void start();
    // Stops reading; results that arrive afterwards are dropped and no signal follows.
    void cancel();
    bool isRunning() const { return m_running; }
    const QList<int> &pages() const { return m_pages; }
    const ExtractionResult &result() const { return m_result; }

signals:
    void progress(int pagesDone, int pageCount);
    // The page gives no text (a blank page does not count: see pagesBlank).
    void pageWithoutText(int pageNumber);
    // The page could not be read within its budget and gives no rows.
    void pageSkipped(int pageNumber, const QString &reason);
    // The template's anchors were not found on the page; its regions that
    // could not be placed give no rows. problem: "page 3: heading 'X' not found".
    void pageNotPlaced(int pageNumber, const QString &problem);
    void finished(const tf::ExtractionResult &result);
    // message: the failure's own text; partial: the pages finished before it.
    void failed(const QString &message, const tf::ExtractionResult &partial);

private:
    struct ReadQueue;
    // A page's text as a reader delivered it, or why it could not be read.
    struct ReadPage
    {
        QList<TextItem> items;
        bool blank = false;
        std::optional<QString> error;
        std::optional<QString> overBudget;
    };

    static void readPages(ExtractionRun *self, std::shared_ptr<const PageSource> source,
                          std::shared_ptr<ReadQueue> queue, bool independent);
    void startReader(bool independent);
    void onPageRead(int index, ReadPage page);
    void extractReadyPages();
    bool extractPageAt(int index, const ReadPage &page);
    void fail(const QString &message);

    std::shared_ptr<const PageSource> m_source;
    QList<int> m_pages;
    ZonesProvider m_zones;
    PagePlanner m_planner;
    SettingsProvider m_settings;
    ExtractionResult m_result;
    bool m_running = false;
    int m_readerCount = defaultReaderCount();
    PageReadBudget m_budget;
    std::shared_ptr<ReadQueue> m_queue;
    // Pages read out of order wait here until the pages before them are done.
    QHash<int, ReadPage> m_readPages;
    int m_nextIndex = 0;
    // Whether the page extracted last gave rows, which the next page's first
    // lines may continue.
    bool m_previousPageGaveRows = false;
    QThreadPool m_workers;
};

// The pages a run covers: the page shown, or every page.
QList<int> pageRange(bool allPages, int pageShown, int pageCount);

} // namespace tf

Q_DECLARE_METATYPE(tf::ExtractionResult)
