// Measures how the window feels on a generated statement: the time from a
// page change to the painted page at 150 %, and the longest stall of the
// user-interface thread while every page of a 300-page statement is
// extracted. Prints figures and the goals they are held against.
//
//   QT_QPA_PLATFORM=offscreen viewer-bench [PAGES]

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

void waitUntil(const std::function<bool()> &condition)
{
    while (!condition())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int pageCount = argc > 1 ? std::max(2, QString::fromLocal8Bit(argv[1]).toInt()) : 300;
    // viewer-bench [PAGES [qt|core]]: the text reader behind the window's text reads.
    const tf::TextReader reader = argc > 2 && qstrcmp(argv[2], "qt") == 0 ? tf::TextReader::Qt : tf::defaultTextReader();

    tf::ScriptedHostServices host;
    tf::AppController controller(host, tf::createPopplerEngine(reader));
    tf::MainWindow window(controller);
    window.resize(1440, 900);
    window.show();

    controller.documents().handleMultiUpload(
        {{QStringLiteral("statement.pdf"), QStringLiteral("application/pdf"), tf::bench::statementPdf(pageCount)}});
    tf::AppState &state = controller.state();
    tf::PageViewer &viewer = controller.viewer();
    waitUntil([&] { return state.activePdf && !viewer.renderPending() && !viewer.renderedImage().isNull(); });

    // Page change to painted page: the render on its worker, the delivery,
    // and the repaint of the page surface.
    std::vector<double> pageChanges;
    for (int i = 0; i < 21; ++i) {
        QElapsedTimer timer;
        timer.start();
        viewer.changePage(i % 2 == 0 ? 1 : -1);
        waitUntil([&] { return !viewer.renderPending(); });
        QCoreApplication::processEvents(); // the repaint that shows it
        if (i > 0) // the first change warms caches up
            pageChanges.push_back(double(timer.nsecsElapsed()) / 1e6);
    }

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
    const double extractionMs = double(extraction.nsecsElapsed()) / 1e6;

    std::printf("Viewer benchmark: %d-page generated statement, window 1440 x 900, zoom 150 %%, %s text reader\n",
                pageCount, reader == tf::TextReader::Qt ? "Qt" : "core");
    std::printf("page change to painted page, median of %zu: %.1f ms   goal under %.0f ms: %s\n",
                pageChanges.size(), median(pageChanges), kGoalMs, median(pageChanges) < kGoalMs ? "met" : "MISSED");
    std::printf("extraction of %d pages: %.0f ms, %zu rows\n", pageCount, extractionMs,
                size_t(state.extractedData.size()));
    std::printf("longest user-interface stall during it: %.1f ms   goal under %.0f ms: %s\n", longestGap, kGoalMs,
                longestGap < kGoalMs ? "met" : "MISSED");
    return 0;
}
