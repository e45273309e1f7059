// Reading scanned statements: seconds per page at 300 dpi and how many words
// of a clean scan come out exactly, in place. Prints figures and the goals
// they are held against; it is not a test and does not fail on a missed goal.
//
//   ocr-bench [PAGES]

#include "GeneratedStatement.h"
#include "ScanFixture.h"

#include "pdf/OcrDocument.h"
#include "pdf/PdfEngine.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

constexpr double kGoalSecondsPerPage = 2.0;
constexpr double kGoalExactShare = 1.0;

std::shared_ptr<tf::PdfDocument> open(const QByteArray &bytes)
{
    return tf::createPopplerEngine()->open(bytes, std::nullopt).document;
}

// Processor time of the whole process (every thread the reader starts).
double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    const int pages = argc > 1 ? std::max(1, atoi(argv[1])) : 3;

    if (!tf::createTesseractEngine()) {
        std::fprintf(stderr, "Tesseract or its English data is not installed\n");
        return 1;
    }
    const auto digital = open(tf::bench::statementPdf(pages));
    if (!digital) {
        std::fprintf(stderr, "the generated statement does not open\n");
        return 1;
    }

    int words = 0;
    int exact = 0;
    double seconds = 0;
    double cpuSeconds = 0;
    QStringList misread;
    for (int page = 1; page <= pages; ++page) {
        const auto scan = open(tf::fixture::scannedPagePdf(*digital, page, 300));
        const auto reader = tf::OcrDocument::wrap(scan, tf::OcrMode::PagesWithoutText,
                                                  [] { return tf::createTesseractEngine(); });
        // Timed from the scan's text layer being found empty to its words:
        // drawing the page at 300 dpi, the engine's start and the reading.
        QElapsedTimer timer;
        const double cpuBefore = processCpuSeconds();
        timer.start();
        const tf::PageText read = reader->pageText(1);
        seconds += double(timer.nsecsElapsed()) / 1e9;
        cpuSeconds += processCpuSeconds() - cpuBefore;

        const QList<tf::TextItem> readItems = tf::textItemsOf(read);
        for (const tf::TextItem &word : tf::textItemsOf(digital->pageText(page))) {
            ++words;
            const double cx = word.x + word.w / 2;
            const double cy = word.y + word.h / 2;
            const bool found = std::any_of(readItems.begin(), readItems.end(), [&](const tf::TextItem &item) {
                return item.str == word.str && std::abs(item.x + item.w / 2 - cx) < 0.01
                    && std::abs(item.y + item.h / 2 - cy) < 0.01;
            });
            if (found)
                ++exact;
            else if (misread.size() < 12)
                misread.append(word.str);
        }
    }

    const double perPage = seconds / pages;
    const double share = words > 0 ? double(exact) / words : 0;
    std::printf("OCR of a generated statement scanned at 300 dpi, %d page(s), one thread\n", pages);
    std::printf("  time per page:        %.2f s   (goal: under %.1f s)\n", perPage, kGoalSecondsPerPage);
    std::printf("  processor time/page:  %.2f s   (all threads; wall time above rises on a busy machine)\n",
                cpuSeconds / pages);
    std::printf("  words read exactly:   %d of %d = %.1f %%   (goal: %.0f %%)\n", exact, words, share * 100,
                kGoalExactShare * 100);
    if (!misread.isEmpty())
        std::printf("  first words missed:   %s\n", qPrintable(misread.join(QStringLiteral(" | "))));
    return 0;
}
