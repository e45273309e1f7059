// Reading scanned statements: seconds per page at 300 dpi on one thread, pages
// per second with two pages read side by side, and how many words of a clean
// scan come out exactly, in place. Prints figures and the goals they are held
// against; it is not a test and does not fail on a missed goal.
//
//   ocr-bench [PAGES]

#include "GeneratedStatement.h"

#include "pdf/OcrDocument.h"
#include "pdf/PdfEngine.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <thread>

namespace {

constexpr int kDotsPerInch = tf::OcrDocument::kOcrDotsPerInch;
constexpr double kGoalSecondsPerPage = 2.0;
constexpr double kGoalExactShare = 1.0;

std::shared_ptr<tf::PdfDocument> open(const QByteArray &bytes)
{
    return tf::createPopplerEngine()->open(bytes, std::nullopt).document;
}

// Every page of the document drawn at the reading resolution and wrapped as
// the pages of a PDF without text: a clean scan of it.
QByteArray scannedDocument(const tf::PdfDocument &document)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(kDotsPerInch);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    for (int page = 1; page <= document.pageCount(); ++page) {
        const QImage scan = document.render(page, kDotsPerInch / 72.0).convertToFormat(QImage::Format_RGB32);
        writer.setPageSize(QPageSize(QSizeF(scan.width() * 72.0 / kDotsPerInch, scan.height() * 72.0 / kDotsPerInch),
                                     QPageSize::Point));
        if (page == 1)
            painter.begin(&writer);
        else
            writer.newPage();
        painter.drawImage(QRect(QPoint(0, 0), scan.size()), scan);
    }
    painter.end();
    return bytes;
}

// Processor time of the whole process (every thread).
double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

double secondsOf(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e9;
}

// Engines started before the clock runs, handed out one per reader: the
// figures are for reading pages, an engine's start is printed apart.
tf::OcrDocument::EngineFactory readyEngines(int count)
{
    auto engines = std::make_shared<std::vector<std::unique_ptr<tf::OcrEngine>>>();
    for (int i = 0; i < count; ++i)
        engines->push_back(tf::createTesseractEngine());
    return [engines]() -> std::unique_ptr<tf::OcrEngine> {
        if (engines->empty())
            return tf::createTesseractEngine();
        auto engine = std::move(engines->back());
        engines->pop_back();
        return engine;
    };
}

struct Accuracy
{
    int words = 0;
    int exact = 0;
    QStringList missed;
};

// A digital word counts when a read word has its text and its centre.
void compare(const tf::PageText &digital, const tf::PageText &read, int page, Accuracy &accuracy)
{
    const QList<tf::TextItem> readItems = tf::textItemsOf(read);
    for (const tf::TextItem &word : tf::textItemsOf(digital)) {
        ++accuracy.words;
        const double cx = word.x + word.w / 2;
        const double cy = word.y + word.h / 2;
        const bool found = std::any_of(readItems.begin(), readItems.end(), [&](const tf::TextItem &item) {
            return item.str == word.str && std::abs(item.x + item.w / 2 - cx) < 0.01
                && std::abs(item.y + item.h / 2 - cy) < 0.01;
        });
        if (found)
            ++accuracy.exact;
        else if (accuracy.missed.size() < 12)
            accuracy.missed.append(QStringLiteral("p%1 %2").arg(page).arg(word.str));
    }
}

QStringList wordsOf(const tf::PageText &page)
{
    QStringList words;
    for (const tf::TextItem &item : tf::textItemsOf(page))
        words.append(item.str);
    return words;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    const int pages = argc > 1 ? std::max(2, atoi(argv[1])) : 4;

    QElapsedTimer startTimer;
    startTimer.start();
    const auto probe = tf::createTesseractEngine();
    const double engineStart = secondsOf(startTimer);
    if (!probe) {
        std::fprintf(stderr, "Tesseract or its English data is not installed\n");
        return 1;
    }
    const auto digital = open(tf::bench::statementPdf(pages));
    const auto scan = digital ? open(scannedDocument(*digital)) : nullptr;
    if (!scan || scan->pageCount() != pages) {
        std::fprintf(stderr, "the generated statement or its scan does not open\n");
        return 1;
    }

    // One thread: each page from its empty text layer to its words, drawing
    // included, as the extractor reads a scanned page. Then its two parts
    // apart: drawing the page, and the engine reading the drawn image.
    const auto reader = tf::OcrDocument::wrap(scan, tf::OcrMode::PagesWithoutText, readyEngines(1));
    QList<tf::PageText> readOnOneThread;
    double seconds = 0;
    double cpuSeconds = 0;
    double drawSeconds = 0;
    double recognitionSeconds = 0;
    Accuracy accuracy;
    for (int page = 1; page <= pages; ++page) {
        QElapsedTimer timer;
        const double cpuBefore = processCpuSeconds();
        timer.start();
        readOnOneThread.append(reader->pageText(page));
        seconds += secondsOf(timer);
        cpuSeconds += processCpuSeconds() - cpuBefore;
        compare(digital->pageText(page), readOnOneThread.last(), page, accuracy);

        timer.start();
        const QImage image = scan->render(page, kDotsPerInch / 72.0);
        drawSeconds += secondsOf(timer);
        timer.start();
        probe->read(image, kDotsPerInch);
        recognitionSeconds += secondsOf(timer);
    }

    // Two threads: two readers of one document (two engines) take the pages
    // in turn, as the extractor's reading threads do.
    const auto shared = tf::OcrDocument::wrap(scan, tf::OcrMode::PagesWithoutText, readyEngines(2));
    std::shared_ptr<const tf::PageSource> second = shared->independentReader();
    if (!second)
        second = tf::OcrDocument::wrap(open(scannedDocument(*digital)), tf::OcrMode::PagesWithoutText, readyEngines(1));
    std::atomic_int nextPage{1};
    QList<tf::PageText> readOnTwoThreads(pages);
    const auto readPages = [&](const tf::PageSource &source) {
        for (int page = nextPage++; page <= pages; page = nextPage++)
            readOnTwoThreads[page - 1] = source.pageText(page);
    };
    QElapsedTimer twoTimer;
    const double twoCpuBefore = processCpuSeconds();
    twoTimer.start();
    std::thread other([&] { readPages(*second); });
    readPages(*shared);
    other.join();
    const double twoSeconds = secondsOf(twoTimer);
    const double twoCpuSeconds = processCpuSeconds() - twoCpuBefore;
    int pagesReadAlike = 0;
    for (int page = 0; page < pages; ++page)
        pagesReadAlike += wordsOf(readOnTwoThreads[page]) == wordsOf(readOnOneThread[page]) ? 1 : 0;

    const double perPage = seconds / pages;
    const double share = accuracy.words > 0 ? double(accuracy.exact) / accuracy.words : 0;
    std::printf("OCR of a generated statement scanned at %d dpi, %d pages (2,550 x 3,300 pixels)\n", kDotsPerInch,
                pages);
    std::printf("  engine start:               %.2f s   (once per reading thread)\n", engineStart);
    std::printf("One thread\n");
    std::printf("  time per page:              %.2f s   (goal: under %.1f s)   %s\n", perPage, kGoalSecondsPerPage,
                perPage < kGoalSecondsPerPage ? "met" : "NOT met");
    std::printf("    drawing the page:         %.2f s\n", drawSeconds / pages);
    std::printf("    recognition:              %.2f s\n", recognitionSeconds / pages);
    std::printf("  processor time per page:    %.2f s   (wall time above rises on a busy machine)\n",
                cpuSeconds / pages);
    std::printf("  pages per second:           %.2f\n", 1.0 / perPage);
    std::printf("Two threads, two engines, pages side by side\n");
    std::printf("  pages per second:           %.2f   (%.2f x one thread)\n", pages / twoSeconds,
                perPage * pages / twoSeconds);
    std::printf("  time per page:              %.2f s   (wall time / pages)\n", twoSeconds / pages);
    std::printf("  processor time per page:    %.2f s\n", twoCpuSeconds / pages);
    std::printf("  pages read as on one thread: %d of %d\n", pagesReadAlike, pages);
    std::printf("Accuracy\n");
    std::printf("  words read exactly:         %d of %d = %.1f %%   (goal: %.0f %%)   %s\n", accuracy.exact,
                accuracy.words, share * 100, kGoalExactShare * 100, share >= kGoalExactShare ? "met" : "NOT met");
    if (!accuracy.missed.isEmpty())
        std::printf("  first words missed:         %s\n", qPrintable(accuracy.missed.join(QStringLiteral(" | "))));
    return 0;
}
