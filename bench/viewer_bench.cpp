// Measures how the window feels on a generated statement: the time from a
// page change to the painted page at 150 % (which also reads the page's words
// for auto snap), the same with text bounds shown, and the longest stall of
// the user-interface thread while every page of a 300-page statement is
// extracted. Each text reader the build has (Poppler's core API and
// Poppler-Qt6) is measured in the same run, rounds alternating, so that their
// ratio shows whether the window's text reads got faster or slower. Prints
// figures and the goals they are held against.
//
//   QT_QPA_PLATFORM=offscreen viewer-bench [PAGES [qt|core]]

#include "GeneratedStatement.h"

#include "core/ZoneTemplate.h"
#include "pdf/PdfEngine.h"
#include "host/ScriptedHostServices.h"
#include "shell/window/AppController.h"
#include "shell/window/MainWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr double kGoalMs = 50;
constexpr int kRounds = 3;
constexpr int kPageChanges = 21; // the first only warms caches up

void waitUntil(const std::function<bool()> &condition)
{
    while (!condition())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    if (n == 0)
        return 0;
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Figures
{
    double pageChangeMs = 0;       // median, page change to painted page
    double boundsPageChangeMs = 0; // the same with text bounds shown
    double extractionMs = 0;       // every page, in the window
    double longestStallMs = 0;     // of the user-interface thread during it
    size_t rows = 0;
};

// Page change to painted page: the render and the text read on their
// worker, the delivery, and the repaint of the page surface.
double pageChangeMedian(tf::PageViewer &viewer)
{
    std::vector<double> times;
    for (int i = 0; i < kPageChanges; ++i) {
        QElapsedTimer timer;
        timer.start();
        viewer.changePage(i % 2 == 0 ? 1 : -1);
        waitUntil([&] { return !viewer.renderPending(); });
        QCoreApplication::processEvents(); // the repaint that shows it
        if (i > 0)
            times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return median(times);
}

// One window on the statement, its text read through reader.
Figures measure(tf::TextReader reader, const QByteArray &pdf, int pageCount)
{
    Figures figures;
    tf::ScriptedHostServices host;
    tf::AppController controller(host, tf::createPopplerEngine(reader));
    tf::MainWindow window(controller);
    window.resize(1440, 900);
    window.show();

    controller.documents().handleMultiUpload(
        {{QStringLiteral("statement.pdf"), QStringLiteral("application/pdf"), pdf}});
    tf::AppState &state = controller.state();
    tf::PageViewer &viewer = controller.viewer();
    waitUntil([&] { return state.activePdf && !viewer.renderPending() && !viewer.renderedImage().isNull(); });

    figures.pageChangeMs = pageChangeMedian(viewer);
    viewer.toggleDebugMode(true);
    figures.boundsPageChangeMs = pageChangeMedian(viewer);
    viewer.toggleDebugMode(false);

    // Longest stall of the user-interface thread during a full extraction: a
    // timer asks to run every millisecond; the longest gap between its runs
    // is the longest time the thread could not answer the user.
    const tf::TemplateFile zones = tf::parseTemplate(tf::bench::fiveZoneTemplate());
    const tf::ZoneList pageZones = tf::usableZones(zones.array).zones;
    for (int p = 1; p <= pageCount; ++p)
        state.zonesMap[p] = pageZones;
    state.pageNum = 1;
    controller.setPageMode(tf::PageMode::All);
    double longestGap = 0;
    QElapsedTimer sinceTick;
    QTimer ticker;
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, double(sinceTick.nsecsElapsed()) / 1e6);
        sinceTick.restart();
    });
    QElapsedTimer extraction;
    extraction.start();
    sinceTick.start();
    ticker.start();
    controller.extract();
    waitUntil([&] { return !controller.extraction().isBusy(); });
    ticker.stop();
    figures.extractionMs = double(extraction.nsecsElapsed()) / 1e6;
    figures.longestStallMs = longestGap;
    figures.rows = size_t(state.extractedData.size());
    return figures;
}

// Medians over the rounds, figure by figure.
Figures medians(const std::vector<Figures> &rounds)
{
    auto of = [&rounds](double Figures::*field) {
        std::vector<double> values;
        for (const Figures &f : rounds)
            values.push_back(f.*field);
        return median(values);
    };
    Figures m;
    m.pageChangeMs = of(&Figures::pageChangeMs);
    m.boundsPageChangeMs = of(&Figures::boundsPageChangeMs);
    m.extractionMs = of(&Figures::extractionMs);
    m.longestStallMs = of(&Figures::longestStallMs);
    m.rows = rounds.empty() ? 0 : rounds.back().rows;
    return m;
}

const char *verdict(double ms)
{
    return ms < kGoalMs ? "met" : "MISSED";
}

const char *readerName(tf::TextReader reader)
{
    return reader == tf::TextReader::Qt ? "Qt" : "core";
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int pageCount = argc > 1 ? std::max(2, QString::fromLocal8Bit(argv[1]).toInt()) : 300;
    // viewer-bench [PAGES [qt|core]]: one reader only; by default every reader the build has.
    std::vector<tf::TextReader> readers;
    if (argc > 2)
        readers.push_back(qstrcmp(argv[2], "qt") == 0 ? tf::TextReader::Qt : tf::defaultTextReader());
    else if (tf::textReaderAvailable(tf::TextReader::Core))
        readers = {tf::TextReader::Core, tf::TextReader::Qt};
    else
        readers = {tf::TextReader::Qt};

    const QByteArray pdf = tf::bench::statementPdf(pageCount);
    std::printf("Viewer benchmark: %d-page generated statement, window 1440 x 900, zoom 150 %%; %d rounds, "
                "readers alternating, medians below\n",
                pageCount, kRounds);
    std::vector<std::vector<Figures>> rounds(readers.size());
    for (int round = 1; round <= kRounds; ++round) {
        for (size_t r = 0; r < readers.size(); ++r) {
            rounds[r].push_back(measure(readers[r], pdf, pageCount));
            const Figures &f = rounds[r].back();
            std::printf("  round %d, %s reader: page change %.1f ms, with text bounds %.1f ms, extraction %.0f ms, "
                        "longest stall %.1f ms\n",
                        round, readerName(readers[r]), f.pageChangeMs, f.boundsPageChangeMs, f.extractionMs,
                        f.longestStallMs);
            std::fflush(stdout);
        }
    }

    std::printf("\n");
    std::vector<Figures> results;
    for (size_t r = 0; r < readers.size(); ++r) {
        const Figures f = medians(rounds[r]);
        results.push_back(f);
        std::printf("%s text reader\n", readerName(readers[r]));
        std::printf("  page change to painted page, median of %d: %.1f ms   goal under %.0f ms: %s\n",
                    kPageChanges - 1, f.pageChangeMs, kGoalMs, verdict(f.pageChangeMs));
        std::printf("  the same with text bounds shown:          %.1f ms   goal under %.0f ms: %s\n",
                    f.boundsPageChangeMs, kGoalMs, verdict(f.boundsPageChangeMs));
        std::printf("  extraction of %d pages in the window: %.0f ms, %zu rows\n", pageCount, f.extractionMs, f.rows);
        std::printf("  longest user-interface stall during it: %.1f ms   goal under %.0f ms: %s\n",
                    f.longestStallMs, kGoalMs, verdict(f.longestStallMs));
    }
    if (results.size() == 2) {
        const Figures &core = results[0];
        const Figures &qt = results[1];
        std::printf("\ncore/Qt (under 1: the core reader is faster; goal at most 1, no figure worse)\n");
        std::printf("  page change %.2f   with text bounds %.2f   extraction %.2f   longest stall %.2f\n",
                    core.pageChangeMs / qt.pageChangeMs, core.boundsPageChangeMs / qt.boundsPageChangeMs,
                    core.extractionMs / qt.extractionMs, core.longestStallMs / qt.longestStallMs);
        if (core.rows != qt.rows)
            std::printf("the readers extracted different row counts: core %zu, Qt %zu\n", core.rows, qt.rows);
    }
    return 0;
}
