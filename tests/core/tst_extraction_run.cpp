// The asynchronous extraction run, with a fake PageSource.

#include "CoreTestHelpers.h"

#include "core/ExtractionRun.h"

#include <QHash>
#include <QMutex>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <atomic>

#include <memory>

using namespace tf;
using tftest::rowsText;

namespace {

// Pages of a 1000 x 1000 page unit square. Page p holds one run "p<p>" at the
// left, baseline 100 units from the top, unless it was made empty. Records
// every read and its thread; can fail on one page, and can hold one page's
// read until released.
class FakePageSource : public PageSource, public std::enable_shared_from_this<FakePageSource>
{
public:
    // Pages are numbered 1 to pages; pageText throws DocumentError for any number outside that
    // range.
    explicit FakePageSource(int pages)
        : m_pages(pages)
    {
    }

    int pageCount() const override { return m_pages; }

    Viewport viewport(int, double scale) const override
    {
        return Viewport::forPage(QRectF(0, 0, 1000, 1000), 0, scale);
    }

    // The checks run in a fixed order: record the read, wait if held, throw if failing, throw if
    // over budget, throw if out of range, and only then build text. A page that is both held and
    // failing, as in the read-ahead failure test, therefore waits first and throws once released.
    PageText pageText(int pageNumber) const override
    {
        {
            QMutexLocker lock(&m_mutex);
            m_reads.append(pageNumber);
            m_threads.append(QThread::currentThread());
        }
        // m_gate starts with no permits, so acquire blocks this reader until release. The read was
        // recorded before this point, so a test can see that the held read has begun.
        if (pageNumber == m_holdPage)
            m_gate.acquire();
        if (pageNumber == m_failPage)
            throw DocumentError(m_failMessage.toStdString());
        if (m_overBudgetPages.contains(pageNumber))
            throw PageOverBudget(QStringLiteral("Page %1 took longer than 20 s to read").arg(pageNumber).toStdString());
        // A page list that reaches past the document ends in a DocumentError rather than empty
        // text.
        if (pageNumber < 1 || pageNumber > m_pages)
            throw DocumentError("no such page");
        PageText text;
        text.viewport = viewport(pageNumber, 1);
        // A blank page comes back with no runs and the blank flag set; the run puts it in
        // pagesBlank instead of signalling a page without text.
        if (m_blankPages.contains(pageNumber)) {
            text.blank = true;
            return text;
        }
        // An empty page still has one run, at the default run's position inside leftZone, but the
        // run holds only spaces, so there is no text to extract.
        if (m_emptyPages.contains(pageNumber)) {
            TextRun blank;
            blank.str = QStringLiteral("   ");
            blank.transform = {10, 0, 0, 10, 100, 900};
            blank.width = 30;
            blank.height = 10;
            text.runs.append(blank);
            return text;
        }
        // Runs given through setRuns replace the default run and are returned as they are.
        if (m_pageRuns.contains(pageNumber)) {
            text.runs = m_pageRuns.value(pageNumber);
            return text;
        }
        // The default is one run "p<n>" at x = 100 with f = 900, a baseline 100 from the top, at
        // 10 units per character. For page 12, "p12" is 30 wide and lies inside leftZone's 0 to
        // 500.
        TextRun run;
        run.str = QStringLiteral("p%1").arg(pageNumber);
        run.transform = {10, 0, 0, 10, 100, 900};
        run.width = 10.0 * double(run.str.size());
        run.height = 10;
        text.runs.append(run);
        return text;
    }

    QList<int> reads() const
    {
        // The list is returned by value while the lock is held, so the test thread gets a snapshot
        // while readers may still be appending.
        QMutexLocker lock(&m_mutex);
        return m_reads;
    }
    QList<QThread *> threads() const
    {
        QMutexLocker lock(&m_mutex);
        return m_threads;
    }

    // Independent readers forward to this source, so that reads and holds
    // are recorded in one place whatever reader makes them.
    std::shared_ptr<const PageSource> independentReader() const override;
    // Must be called before start, because independentReader checks this flag whenever a reader is
    // asked for.
    void allowIndependentReaders() { m_independent = true; }
    // In the side-by-side test, setReaderCount(3) is expected to make this count reach 2.
    int independentReadersMade() const { return m_readersMade; }

    // Only one page can fail; a second call replaces the first.
    void failOn(int page, const QString &message)
    {
        m_failPage = page;
        m_failMessage = message;
    }
    void emptyPage(int page) { m_emptyPages.append(page); }
    void setRuns(int page, const QList<TextRun> &runs) { m_pageRuns.insert(page, runs); }
    // Nothing shows on the page: its reader says it is blank.
    void blankPage(int page) { m_blankPages.append(page); }
    void overBudget(int page) { m_overBudgetPages.append(page); }
    // Only one page can be held. Each release lets one read past the gate, and the scope guards in
    // the tests call release again on exit so that no reader stays blocked.
    void holdPage(int page) { m_holdPage = page; }
    void release() { m_gate.release(); }

private:
    int m_pages;
    int m_failPage = 0;
    QString m_failMessage;
    QList<int> m_emptyPages;
    QHash<int, QList<TextRun>> m_pageRuns;
    QList<int> m_blankPages;
    QList<int> m_overBudgetPages;
    int m_holdPage = 0;
    bool m_independent = false;
    // Mutable because independentReader is const; atomic so the test can read the count while
    // readers are being made.
    mutable std::atomic_int m_readersMade{0};
    mutable QSemaphore m_gate;
    // Guards m_reads and m_threads, which readers on worker threads append to.
    mutable QMutex m_mutex;
    mutable QList<int> m_reads;
    mutable QList<QThread *> m_threads;
};

class ForwardingReader : public PageSource
{
public:
    // The reader holds a shared pointer to the fake source and forwards page count, viewport and
    // text to it. Every read by an extra reader is therefore recorded, held or failed by the same
    // source, and the source lives at least as long as the reader.
    explicit ForwardingReader(std::shared_ptr<const FakePageSource> source)
        : m_source(std::move(source))
    {
    }
    int pageCount() const override { return m_source->pageCount(); }
    Viewport viewport(int page, double scale) const override { return m_source->viewport(page, scale); }
    PageText pageText(int page) const override { return m_source->pageText(page); }

private:
    std::shared_ptr<const FakePageSource> m_source;
};

std::shared_ptr<const PageSource> FakePageSource::independentReader() const
{
    // Returns an empty pointer unless readers are allowed, so by default the source makes no extra
    // readers. shared_from_this needs the source to be owned by a shared_ptr, which each test's
    // make_shared provides.
    if (!m_independent)
        return {};
    ++m_readersMade;
    return std::make_shared<ForwardingReader>(shared_from_this());
}

// A zone covering the left half of every page.
ZoneList leftZone(const QString &name)
{
    // x from 0 to 0.5 of the width over the full height; the default runs at x = 100 of 1000 fall
    // inside it.
    return {Zone::drawn(1, name, 0, 0, 0.5, 1, 0)};
}

PageExtractionSettings noBreaks()
{
    // Used directly as the settings callback; with breaks off, rows carry only zone values, such
    // as "T=p1".
    PageExtractionSettings s;
    s.showPageBreaks = false;
    return s;
}

// A run of 10-unit characters whose baseline lies y units from the top.
TextRun runAt(const QString &str, double x, double y)
{
    // runAt("01/02", 20, 100) gives the transform {10, 0, 0, 10, 20, 900} and a width of 50 for
    // five characters.
    TextRun run;
    run.str = str;
    run.transform = {10, 0, 0, 10, x, 1000 - y};
    run.width = 10.0 * double(str.size());
    run.height = 10;
    return run;
}

// A statement line on the fake page: a date at the left and a description
// beside it; an empty date leaves the date out.
QList<TextRun> lineAt(double y, const QString &date, const QString &text)
{
    // With the zones of rowsContinueAcrossPageBreaks, a date at x = 20 lies in the Date zone (0 to
    // 250) and text at x = 300 lies in the Text zone (250 to 950).
    QList<TextRun> runs;
    if (!date.isEmpty())
        runs.append(runAt(date, 20, y));
    runs.append(runAt(text, 300, y));
    return runs;
}

QList<int> pagesUpTo(int n)
{
    // Gives the one-based list 1 to n, or an empty list when n is below 1.
    QList<int> pages;
    for (int p = 1; p <= n; ++p)
        pages.append(p);
    return pages;
}

} // namespace

class TestExtractionRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void readsEachPageOnceInOrderOnAWorker();
    void zonesAreAskedForWhenEachPageIsReached();
    void failureKeepsThePagesBefore();
    void failureOnTheFirstPage();
    void cancelStopsEverything();
    void cancelBeforeAnyPage();
    void pageWithoutText();
    void noPages();
    void readersSideBySideKeepPageOrder();
    void failureBehindPagesReadAheadByOtherReaders();
    void pagesOverBudgetAreSkipped_data();
    void pagesOverBudgetAreSkipped();
    void characterCapOfTheBudget();
    void pageRange();
    void rowsContinueAcrossPageBreaks_data();
    void rowsContinueAcrossPageBreaks();
};

void TestExtractionRun::initTestCase()
{
    // Registering the type lets QSignalSpy keep ExtractionResult arguments and lets
    // value<ExtractionResult>() read them back.
    qRegisterMetaType<tf::ExtractionResult>();
}

void TestExtractionRun::readsEachPageOnceInOrderOnAWorker()
{
    // Without allowIndependentReaders the source makes no extra readers, and pages 1 to 6 are
    // expected to be read once each, in order.
    auto source = std::make_shared<FakePageSource>(6);
    ExtractionRun run(source, pagesUpTo(6), [](int) { return leftZone(QStringLiteral("T")); },
                      [] {
                          PageExtractionSettings s;
                          s.showPageBreaks = true;
                          return s;
                      });
    QSignalSpy finished(&run, &ExtractionRun::finished);
    QSignalSpy failed(&run, &ExtractionRun::failed);
    QSignalSpy progress(&run, &ExtractionRun::progress);
    run.start();
    QVERIFY(run.isRunning());
    // finished.wait spins the event loop until the signal arrives or 10 s pass.
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(failed.count(), 0);
    QVERIFY(!run.isRunning());

    QCOMPARE(source->reads(), pagesUpTo(6));
    // Every read must happen on some thread other than the test thread.
    for (QThread *t : source->threads()) {
        QVERIFY(t != QThread::currentThread());
        QVERIFY(t != nullptr);
    }

    const ExtractionResult result = finished.at(0).at(0).value<ExtractionResult>();
    // showPageBreaks adds a PAGE NUMBER mark to each page's row; each page has exactly one row
    // here.
    QCOMPARE(rowsText(result.rows),
             QStringLiteral("T=p1|PAGE NUMBER=PAGE 1 / T=p2|PAGE NUMBER=PAGE 2 / T=p3|PAGE NUMBER=PAGE 3 / "
                            "T=p4|PAGE NUMBER=PAGE 4 / T=p5|PAGE NUMBER=PAGE 5 / T=p6|PAGE NUMBER=PAGE 6"));
    QCOMPARE(result.highlights.keys(), pagesUpTo(6));
    QCOMPARE(result.pagesDone, pagesUpTo(6));
    // After the run, result() must hold the same rows as the finished signal.
    QCOMPARE(run.result().rows, result.rows);

    // progress carries pages done and pages in the run: (1, 6) through (6, 6).
    QCOMPARE(progress.count(), 6);
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(progress.at(i).at(0).toInt(), i + 1);
        QCOMPARE(progress.at(i).at(1).toInt(), 6);
    }
}

void TestExtractionRun::zonesAreAskedForWhenEachPageIsReached()
{
    auto source = std::make_shared<FakePageSource>(4);
    QString name = QStringLiteral("First");
    bool merge = false;
    QList<int> asked;
    QList<QThread *> askedOn;
    // The callbacks capture locals by reference. The test expects both to run on the test thread,
    // not on a reader's thread, once per page.
    ExtractionRun run(
        source, {1, 2, 3, 4},
        [&](int page) {
            asked.append(page);
            askedOn.append(QThread::currentThread());
            return leftZone(name);
        },
        [&] {
            PageExtractionSettings s = noBreaks();
            s.mergeRows = merge;
            return s;
        });
    QSignalSpy finished(&run, &ExtractionRun::finished);
    // Change the answer once page 2 is done.
    connect(&run, &ExtractionRun::progress, this, [&](int done, int) {
        // Zones are asked for only when each page is reached, so the name changed after progress
        // (2, 4) applies to pages 3 and 4.
        if (done == 2)
            name = QStringLiteral("Second");
    });
    run.start();
    QVERIFY(finished.wait(10000));

    QCOMPARE(asked, (QList<int>{1, 2, 3, 4}));
    for (QThread *t : askedOn)
        QCOMPARE(t, QThread::currentThread());
    const ExtractionResult result = finished.at(0).at(0).value<ExtractionResult>();
    QCOMPARE(rowsText(result.rows), QStringLiteral("First=p1 / First=p2 / Second=p3 / Second=p4"));
}

void TestExtractionRun::failureKeepsThePagesBefore()
{
    auto source = std::make_shared<FakePageSource>(5);
    source->failOn(3, QStringLiteral("Page 3 could not be read: damaged stream"));
    ExtractionRun run(source, pagesUpTo(5), [](int) { return leftZone(QStringLiteral("T")); }, noBreaks);
    QSignalSpy finished(&run, &ExtractionRun::finished);
    QSignalSpy failed(&run, &ExtractionRun::failed);
    run.start();
    // failed arrives instead of finished, carrying the message and the partial result.
    QVERIFY(failed.wait(10000));
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.at(0).at(0).toString(), QStringLiteral("Page 3 could not be read: damaged stream"));
    const ExtractionResult partial = failed.at(0).at(1).value<ExtractionResult>();
    // Only the pages before the failure count as done; page 3 has no row and no highlight.
    QCOMPARE(partial.pagesDone, (QList<int>{1, 2}));
    QCOMPARE(rowsText(partial.rows), QStringLiteral("T=p1 / T=p2"));
    QCOMPARE(partial.highlights.keys(), (QList<int>{1, 2}));
    QVERIFY(!run.isRunning());

    // Nothing follows the failure.
    QTest::qWait(200);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(finished.count(), 0);
    // Pages after the failing one are not read.
    QCOMPARE(source->reads(), (QList<int>{1, 2, 3}));
}

void TestExtractionRun::failureOnTheFirstPage()
{
    auto source = std::make_shared<FakePageSource>(2);
    source->failOn(1, QStringLiteral("The file is damaged"));
    ExtractionRun run(source, {1, 2}, [](int) { return leftZone(QStringLiteral("T")); }, noBreaks);
    QSignalSpy failed(&run, &ExtractionRun::failed);
    run.start();
    QVERIFY(failed.wait(10000));
    QCOMPARE(failed.at(0).at(0).toString(), QStringLiteral("The file is damaged"));
    const ExtractionResult partial = failed.at(0).at(1).value<ExtractionResult>();
    // A failure before any page completes still delivers a result, with no rows, pages or
    // highlights.
    QVERIFY(partial.rows.isEmpty());
    QVERIFY(partial.pagesDone.isEmpty());
    QVERIFY(partial.highlights.isEmpty());
}

void TestExtractionRun::cancelStopsEverything()
{
    auto source = std::make_shared<FakePageSource>(5);
    // Page 3 blocks inside pageText, so the test can cancel while a read is in flight.
    source->holdPage(3);
    ExtractionRun run(source, pagesUpTo(5), [](int) { return leftZone(QStringLiteral("T")); }, noBreaks);
    QSignalSpy finished(&run, &ExtractionRun::finished);
    QSignalSpy failed(&run, &ExtractionRun::failed);
    QSignalSpy progress(&run, &ExtractionRun::progress);
    QSignalSpy noText(&run, &ExtractionRun::pageWithoutText);
    // Never leave the reader waiting, even when a check below fails.
    const auto releaseOnExit = qScopeGuard([&] { source->release(); });
    run.start();
    // Waits until pages 1 and 2 are reported and page 3's read has begun.
    QTRY_COMPARE_WITH_TIMEOUT(progress.count(), 2, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(source->reads().contains(3), 10000);

    run.cancel();
    // cancel ends the run at once, even while the reader is still blocked.
    QVERIFY(!run.isRunning());
    source->release(); // page 3 now arrives, and is dropped
    QTest::qWait(300);
    QCOMPARE(progress.count(), 2);
    QCOMPARE(finished.count(), 0);
    QCOMPARE(failed.count(), 0);
    QCOMPARE(noText.count(), 0);
    // result() keeps the two pages finished before the cancel.
    QCOMPARE(run.result().pagesDone, (QList<int>{1, 2}));
    // The reader stopped after the page it was reading.
    QCOMPARE(source->reads(), (QList<int>{1, 2, 3}));
}

void TestExtractionRun::cancelBeforeAnyPage()
{
    auto source = std::make_shared<FakePageSource>(3);
    source->failOn(2, QStringLiteral("would fail"));
    int asked = 0;
    ExtractionRun run(source, pagesUpTo(3), [&](int) {
        ++asked;
        return leftZone(QStringLiteral("T"));
    }, noBreaks);
    QSignalSpy finished(&run, &ExtractionRun::finished);
    QSignalSpy failed(&run, &ExtractionRun::failed);
    QSignalSpy progress(&run, &ExtractionRun::progress);
    run.start();
    // Cancelling straight after start, before the event loop runs, means the failure on page 2 is
    // never reported and the zone callback is never called.
    run.cancel();
    QTest::qWait(300);
    QCOMPARE(finished.count(), 0);
    QCOMPARE(failed.count(), 0);
    QCOMPARE(progress.count(), 0);
    QCOMPARE(asked, 0);
}

void TestExtractionRun::pageWithoutText()
{
    auto source = std::make_shared<FakePageSource>(5);
    source->emptyPage(2);
    source->emptyPage(3);
    // A blank page is counted as blank, not as a page without text.
    source->blankPage(5);
    // Page 3 has no zones: no signal for it even though it has no text.
    ExtractionRun run(source, pagesUpTo(5), [](int page) {
        return page == 3 ? ZoneList() : leftZone(QStringLiteral("T"));
    }, noBreaks);
    QSignalSpy finished(&run, &ExtractionRun::finished);
    QSignalSpy noText(&run, &ExtractionRun::pageWithoutText);
    run.start();
    QVERIFY(finished.wait(10000));
    // Only page 2 signals, since page 3 has no zones and page 5 is blank.
    QCOMPARE(noText.count(), 1);
    QCOMPARE(noText.at(0).at(0).toInt(), 2);
    const ExtractionResult result = finished.at(0).at(0).value<ExtractionResult>();
    QCOMPARE(rowsText(result.rows), QStringLiteral("T=p1 / T=p4"));
    QCOMPARE(result.highlights.keys(), (QList<int>{1, 4}));
    // Pages with no text, no zones or a blank page all still count as done; only the blank page
    // also goes into pagesBlank.
    QCOMPARE(result.pagesDone, pagesUpTo(5));
    QCOMPARE(result.pagesBlank, QList<int>{5});
}

void TestExtractionRun::noPages()
{
    auto source = std::make_shared<FakePageSource>(3);
    ExtractionRun run(source, {}, [](int) { return leftZone(QStringLiteral("T")); }, noBreaks);
    QSignalSpy finished(&run, &ExtractionRun::finished);
    run.start();
    // An empty page list still ends with finished and reads nothing.
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 5000);
    QVERIFY(finished.at(0).at(0).value<ExtractionResult>().rows.isEmpty());
    QVERIFY(source->reads().isEmpty());
}

void TestExtractionRun::readersSideBySideKeepPageOrder()
{
    auto source = std::make_shared<FakePageSource>(8);
    source->allowIndependentReaders();
    source->holdPage(2);
    ExtractionRun run(source, pagesUpTo(8), [](int) { return leftZone(QStringLiteral("T")); }, noBreaks);
    // Three readers are asked for; the test expects the run to make two independent readers for
    // them.
    run.setReaderCount(3);
    QSignalSpy finished(&run, &ExtractionRun::finished);
    QSignalSpy progress(&run, &ExtractionRun::progress);
    const auto releaseOnExit = qScopeGuard([&] { source->release(); });
    run.start();

    // While page 2 is held, the other readers read the pages after it...
    QTRY_VERIFY_WITH_TIMEOUT(source->reads().contains(6), 10000);
    QCOMPARE(source->independentReadersMade(), 2);
    // ...but nothing after page 1 is extracted before page 2 arrives.
    QTest::qWait(100);
    // qWait gives the other readers time to finish the pages after page 2, yet progress must still
    // report only page 1.
    QCOMPARE(progress.count(), 1);

    source->release();
    QVERIFY(finished.wait(10000));
    const ExtractionResult result = finished.at(0).at(0).value<ExtractionResult>();
    // After the release, rows come out in page order whichever reader read each page.
    QCOMPARE(rowsText(result.rows), QStringLiteral("T=p1 / T=p2 / T=p3 / T=p4 / T=p5 / T=p6 / T=p7 / T=p8"));
    QCOMPARE(result.pagesDone, pagesUpTo(8));
    for (int i = 0; i < progress.count(); ++i)
        QCOMPARE(progress.at(i).at(0).toInt(), i + 1);

    QList<int> reads = source->reads();
    std::sort(reads.begin(), reads.end());
    QCOMPARE(reads, pagesUpTo(8)); // each page once
    const QList<QThread *> threads = source->threads();
    // At least two distinct reader threads took part, and none of them is the test thread.
    QVERIFY(QSet<QThread *>(threads.begin(), threads.end()).size() >= 2);
    QVERIFY(!threads.contains(QThread::currentThread()));
}

void TestExtractionRun::failureBehindPagesReadAheadByOtherReaders()
{
    auto source = std::make_shared<FakePageSource>(12);
    source->allowIndependentReaders();
    source->holdPage(3);
    source->failOn(3, QStringLiteral("Page 3 could not be read"));
    ExtractionRun run(source, pagesUpTo(12), [](int) { return leftZone(QStringLiteral("T")); }, noBreaks);
    // With two readers, the second runs ahead while page 3 is held; the test waits until page 5
    // has been read.
    run.setReaderCount(2);
    QSignalSpy finished(&run, &ExtractionRun::finished);
    QSignalSpy failed(&run, &ExtractionRun::failed);
    const auto releaseOnExit = qScopeGuard([&] { source->release(); });
    run.start();
    QTRY_VERIFY_WITH_TIMEOUT(source->reads().contains(5), 10000);

    source->release(); // page 3 now fails
    QVERIFY(failed.wait(10000));
    QCOMPARE(failed.at(0).at(0).toString(), QStringLiteral("Page 3 could not be read"));
    const ExtractionResult partial = failed.at(0).at(1).value<ExtractionResult>();
    // Pages 4 and 5 were already read but are left out: the partial result stops at the last page
    // before the failure.
    QCOMPARE(partial.pagesDone, (QList<int>{1, 2}));
    QCOMPARE(rowsText(partial.rows), QStringLiteral("T=p1 / T=p2"));
    QTest::qWait(200);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(finished.count(), 0);
    // After the failure, result() matches the partial result.
    QCOMPARE(run.result().pagesDone, (QList<int>{1, 2}));
}

void TestExtractionRun::pagesOverBudgetAreSkipped_data()
{
    // Each row gives a reader count, the pages over budget and the expected rows; the every-page
    // row expects no rows at all.
    QTest::addColumn<int>("readers");
    QTest::addColumn<QList<int>>("overBudget");
    QTest::addColumn<QString>("rows");

    QTest::newRow("page 3, one reader") << 1 << QList<int>{3} << QStringLiteral("T=p1 / T=p2 / T=p4 / T=p5 / T=p6");
    QTest::newRow("page 3, three readers") << 3 << QList<int>{3} << QStringLiteral("T=p1 / T=p2 / T=p4 / T=p5 / T=p6");
    QTest::newRow("first and last") << 2 << QList<int>{1, 6} << QStringLiteral("T=p2 / T=p3 / T=p4 / T=p5");
    QTest::newRow("every page") << 2 << QList<int>{1, 2, 3, 4, 5, 6} << QString();
}

void TestExtractionRun::pagesOverBudgetAreSkipped()
{
    QFETCH(int, readers);
    QFETCH(QList<int>, overBudget);
    QFETCH(QString, rows);

    auto source = std::make_shared<FakePageSource>(6);
    source->allowIndependentReaders();
    for (int page : overBudget)
        source->overBudget(page);
    ExtractionRun run(source, pagesUpTo(6), [](int) { return leftZone(QStringLiteral("T")); }, noBreaks);
    run.setReaderCount(readers);
    QSignalSpy finished(&run, &ExtractionRun::finished);
    QSignalSpy failed(&run, &ExtractionRun::failed);
    QSignalSpy skipped(&run, &ExtractionRun::pageSkipped);
    QSignalSpy progress(&run, &ExtractionRun::progress);
    run.start();
    QVERIFY(finished.wait(10000));
    QCOMPARE(failed.count(), 0);

    const ExtractionResult result = finished.at(0).at(0).value<ExtractionResult>();
    QCOMPARE(rowsText(result.rows), rows);
    // pagesSkipped lists the refused pages in page order and pagesDone the rest: for {1, 6}, done
    // is {2, 3, 4, 5}.
    QCOMPARE(result.pagesSkipped, overBudget);
    QList<int> done = pagesUpTo(6);
    done.removeIf([&](int p) { return overBudget.contains(p); });
    QCOMPARE(result.pagesDone, done);
    // One pageSkipped per refused page, in page order, each carrying the reader's message as its
    // second argument.
    QCOMPARE(skipped.count(), overBudget.size());
    for (qsizetype i = 0; i < skipped.count(); ++i) {
        QCOMPARE(skipped.at(i).at(0).toInt(), overBudget.at(i));
        QCOMPARE(skipped.at(i).at(1).toString(),
                 QStringLiteral("Page %1 took longer than 20 s to read").arg(overBudget.at(i)));
    }
    // Progress counts skipped pages too, so that it reaches the end.
    QCOMPARE(progress.count(), 6);
    QCOMPARE(progress.last().at(0).toInt(), 6);
}

void TestExtractionRun::characterCapOfTheBudget()
{
    // Pages read "p1" ... "p12": two characters up to page 9, three after.
    auto source = std::make_shared<FakePageSource>(12);
    ExtractionRun run(source, pagesUpTo(12), [](int) { return leftZone(QStringLiteral("T")); }, noBreaks);
    // FakePageSource has no character cap of its own, so any skip here comes from the budget given
    // through setReadBudget.
    PageReadBudget budget;
    budget.maxCharacters = 2;
    run.setReadBudget(budget);
    QSignalSpy finished(&run, &ExtractionRun::finished);
    QSignalSpy skipped(&run, &ExtractionRun::pageSkipped);
    run.start();
    QVERIFY(finished.wait(10000));
    const ExtractionResult result = finished.at(0).at(0).value<ExtractionResult>();
    // A cap of 2 allows exactly two characters: pages 1 to 9 pass, and pages 10 to 12, with three
    // characters each, are skipped, which leaves 9 rows.
    QCOMPARE(result.pagesSkipped, (QList<int>{10, 11, 12}));
    QCOMPARE(result.rows.size(), 9);
    QCOMPARE(skipped.at(0).at(1).toString(), QStringLiteral("Page 10 holds more than 2 characters of text"));
}

void TestExtractionRun::pageRange()
{
    // With the first argument false, only the second argument is returned; with true, the pages
    // run from 1 up to the third argument, and a count of 0 gives none.
    QCOMPARE(tf::pageRange(false, 3, 10), (QList<int>{3}));
    QCOMPARE(tf::pageRange(true, 3, 4), (QList<int>{1, 2, 3, 4}));
    QCOMPARE(tf::pageRange(true, 1, 0), QList<int>());
}

void TestExtractionRun::rowsContinueAcrossPageBreaks_data()
{
    // Each page: lines of "date:text" (an empty date is a continuation line)
    // separated by ";"; "-" a page without text, "!" a page over its budget.
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<bool>("merge");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QList<int>>("run"); // the pages the run covers; empty: all

    // Page 1 ends with a dated row and page 2 opens with a dateless line, which a merge is
    // expected to join across the break.
    const QStringList overBreak{"01/02:Coffee;02/02:Card payment", ":to Greenleaf Ltd;03/02:Rent"};
    QTest::newRow("a description runs over the page break")
        << overBreak << true
        << "Date=01/02|Text=Coffee / Date=02/02|Text=Card payment to Greenleaf Ltd|PAGE NUMBER=PAGE 1 / "
           "Date=03/02|Text=Rent|PAGE NUMBER=PAGE 2" << QList<int>{};
    // Without merging, the dateless line is its own row, and each PAGE mark sits on the last row
    // of its page.
    QTest::newRow("without merging the line stays a row")
        << overBreak << false
        << "Date=01/02|Text=Coffee / Date=02/02|Text=Card payment|PAGE NUMBER=PAGE 1 / "
           "Text=to Greenleaf Ltd / Date=03/02|Text=Rent|PAGE NUMBER=PAGE 2" << QList<int>{};
    QTest::newRow("several continuation lines, then rows of the page")
        << QStringList{"01/02:Transfer", ":from savings;:account 42;02/02:Fee"} << true
        << "Date=01/02|Text=Transfer from savings account 42|PAGE NUMBER=PAGE 1 / "
           "Date=02/02|Text=Fee|PAGE NUMBER=PAGE 2" << QList<int>{};
    // Page 2 holds only a continuation, so it joins page 1's last row and no PAGE 2 mark appears;
    // the next row is marked PAGE 3.
    QTest::newRow("a page of continuation lines only leaves no mark of its own")
        << QStringList{"01/02:Standing order", ":to J Smith", "02/02:Fee"} << true
        << "Date=01/02|Text=Standing order to J Smith|PAGE NUMBER=PAGE 1 / Date=02/02|Text=Fee|PAGE NUMBER=PAGE 3"
        << QList<int>{};
    // Continuations on pages 2 and 3 both join the row from page 1.
    QTest::newRow("a page of continuation lines only goes on to the next")
        << QStringList{"01/02:Standing order", ":to J Smith", ":monthly;02/02:Fee"} << true
        << "Date=01/02|Text=Standing order to J Smith monthly|PAGE NUMBER=PAGE 1 / "
           "Date=02/02|Text=Fee|PAGE NUMBER=PAGE 3" << QList<int>{};
    // A dateless row ending page 1 does not take in page 2's opening continuation; "carried over"
    // stays a row with no mark.
    QTest::newRow("the previous page ended without a date")
        << QStringList{":Opening balance", ":carried over;01/02:Coffee"} << true
        << "Text=Opening balance|PAGE NUMBER=PAGE 1 / Text=carried over / Date=01/02|Text=Coffee|PAGE NUMBER=PAGE 2"
        << QList<int>{};
    // Merging never reaches back over an empty page, a page over its budget or a page the run
    // leaves out: "shop" stays a row of its own in each case.
    QTest::newRow("not over a page without text")
        << QStringList{"01/02:Coffee", "-", ":shop;02/02:Rent"} << true
        << "Date=01/02|Text=Coffee|PAGE NUMBER=PAGE 1 / Text=shop / Date=02/02|Text=Rent|PAGE NUMBER=PAGE 3"
        << QList<int>{};
    QTest::newRow("not over a page over its budget")
        << QStringList{"01/02:Coffee", "!", ":shop;02/02:Rent"} << true
        << "Date=01/02|Text=Coffee|PAGE NUMBER=PAGE 1 / Text=shop / Date=02/02|Text=Rent|PAGE NUMBER=PAGE 3"
        << QList<int>{};
    // The run covers {1, 3} and leaves out page 2, so page 3's opening line is not joined to
    // anything before it.
    QTest::newRow("not over a page the run leaves out")
        << QStringList{"01/02:Coffee", "02/02:Rent", ":shop;03/02:Fee"} << true
        << "Date=01/02|Text=Coffee|PAGE NUMBER=PAGE 1 / Text=shop / Date=03/02|Text=Fee|PAGE NUMBER=PAGE 3"
        << QList<int>{1, 3};
}

void TestExtractionRun::rowsContinueAcrossPageBreaks()
{
    QFETCH(QStringList, pages);
    QFETCH(bool, merge);
    QFETCH(QString, expected);
    QFETCH(QList<int>, run);
    // An empty run column means every page of the document.
    if (run.isEmpty())
        run = pagesUpTo(int(pages.size()));

    auto source = std::make_shared<FakePageSource>(int(pages.size()));
    for (qsizetype p = 0; p < pages.size(); ++p) {
        const int page = int(p) + 1;
        // A page string of exactly "-" or "!" marks an empty or over-budget page instead of
        // listing lines.
        if (pages.at(p) == u'-') {
            source->emptyPage(page);
            continue;
        }
        if (pages.at(p) == u'!') {
            source->overBudget(page);
            continue;
        }
        QList<TextRun> runs;
        // Lines start 100 units from the top and step 40 down the page, so each line gets its own
        // baseline.
        double y = 100;
        for (const QString &line : pages.at(p).split(u';')) {
            // Each line needs a colon; an empty part before it leaves the date out, which makes a
            // continuation line.
            const QStringList parts = line.split(u':');
            runs.append(lineAt(y, parts.at(0), parts.at(1)));
            y += 40;
        }
        source->setRuns(page, runs);
    }
    // Date covers 0 to 0.25 of the width and Text covers 0.25 to 0.95, which matches lineAt's x of
    // 20 and 300 on the 1000-wide page.
    const ZoneList zones{Zone::drawn(1, QStringLiteral("Text"), 0.25, 0, 0.7, 1, 0),
                         Zone::drawn(2, QStringLiteral("Date"), 0, 0, 0.25, 1, 1)};
    ExtractionRun extraction(source, run, [&](int) { return zones; }, [merge] {
        PageExtractionSettings s;
        s.mergeRows = merge;
        s.showPageBreaks = true;
        return s;
    });
    extraction.setReaderCount(1);
    QSignalSpy finished(&extraction, &ExtractionRun::finished);
    extraction.start();
    QVERIFY(finished.wait(10000));
    QCOMPARE(rowsText(finished.at(0).at(0).value<ExtractionResult>().rows), expected);
}

// Provides the event loop without a GUI that the signal waits and QTRY macros rely on.
QTEST_GUILESS_MAIN(TestExtractionRun)
#include "tst_extraction_run.moc"
