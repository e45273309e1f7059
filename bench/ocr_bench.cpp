// Reading scanned statements: seconds to read one page alone at 300 dpi (the
// wait for a page, which the engine may split across the cores), pages per
// second with two pages read side by side, and how many words of a clean scan
// come out exactly, in place. Prints figures and the goals they are held
// against; it is not a test and does not fail on a missed goal. Then one
// page scanned as scans come (at a slant, coarse, speckled, blurred and
// coarsely coded, bilevel): the words read exactly and the time per page,
// with the engine's preparation of the image and without it.
//
//   ocr-bench [PAGES [KIND]]   (KIND: read only the scans whose name holds it)

#include "GeneratedStatement.h"
#include "ScanFixture.h"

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
#include <exception>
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

// A kind of scan, as the fixtures make it from the statement's first page.
struct ScanKind
{
    const char *name;
    int dotsPerInch;
    double turn;
    int damage;
};

struct KindFigures
{
    Accuracy accuracy;
    double seconds = 0;
    double cpuSeconds = 0;
    QString failed; // why the page was not read
};

KindFigures readKind(const tf::PdfDocument &digital, const ScanKind &kind, const tf::ScanPreparation &steps)
{
    KindFigures figures;
    const auto scan = open(tf::fixture::scannedPagePdf(digital, 1, kind.dotsPerInch, kind.turn, kind.damage));
    if (!scan)
        return figures;
    auto engines = readyEngines(1);
    const auto reader = tf::OcrDocument::wrap(scan, tf::OcrMode::PagesWithoutText, [engines, steps] {
        auto engine = engines();
        if (engine)
            engine->setPreparation(steps);
        return engine;
    });
    QElapsedTimer timer;
    const double cpuBefore = processCpuSeconds();
    timer.start();
    tf::PageText read;
    try {
        read = reader->pageText(1);
    } catch (const std::exception &error) {
        // A busy machine can take a page past the reading budget.
        figures.failed = QString::fromUtf8(error.what());
    }
    figures.seconds = secondsOf(timer);
    figures.cpuSeconds = processCpuSeconds() - cpuBefore;
    compare(tf::fixture::textAsScanned(digital, 1, kind.turn, scan->viewport(1, 1.0)), read, 1, figures.accuracy);
    return figures;
}

// Each kind of damage read with each step of the preparation and without
// any: the figures each step is kept or dropped by.
void printScansAsTheyCome(const tf::PdfDocument &digital, const QString &only)
{
    using namespace tf::fixture;
    const ScanKind kinds[] = {
        {"clean, 300 dpi", 300, 0, Clean},
        {"turned 1.5 deg", 300, 1.5, Clean},
        {"turned -3 deg", 300, -3, Clean},
        {"turned 8 deg", 300, 8, Clean},
        {"150 dpi", 150, 0, Clean},
        {"100 dpi", 100, 0, Clean},
        {"speckled", 300, 0, Speckle},
        {"blurred, heavy JPEG", 300, 0, Blur | HeavyJpeg},
        {"speckled, blurred, JPEG", 300, 0, Speckle | Blur | HeavyJpeg},
        {"bilevel (fax-like) 200 dpi", 200, 0, Bilevel},
        {"turned 2 deg, speckled, JPEG", 300, 2, Speckle | Blur | HeavyJpeg},
    };
    const struct
    {
        const char *name;
        tf::ScanPreparation steps;
    } paths[] = {{"as given", {false, false}}, {"levelled", {true, false}}, {"cleaned", {false, true}},
                 {"both (default)", {true, true}}};
    std::printf("Scans as they come: the statement's first page, words read exactly / seconds per page "
                "(wall, processor)\n");
    std::printf("  %-30s", "");
    for (const auto &path : paths)
        std::printf(" %27s", path.name);
    std::printf("\n");
    for (const ScanKind &kind : kinds) {
        if (!QString::fromLatin1(kind.name).contains(only))
            continue;
        std::printf("  %-30s", kind.name);
        QStringList missed;
        for (const auto &path : paths) {
            const KindFigures figures = readKind(digital, kind, path.steps);
            const double share = figures.accuracy.words ? 100.0 * figures.accuracy.exact / figures.accuracy.words : 0;
            std::printf("   %5.1f %% %5.2f s %5.2f s", share, figures.seconds, figures.cpuSeconds);
            std::fflush(stdout);
            missed = figures.accuracy.missed;
            if (!figures.failed.isEmpty())
                missed.prepend(figures.failed);
        }
        std::printf("\n");
        if (!missed.isEmpty())
            std::printf("    missed with both: %s\n", qPrintable(missed.join(QStringLiteral(" | "))));
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    const int pages = argc > 1 ? std::max(2, atoi(argv[1])) : 4;
    if (argc > 2) {
        const auto digital = open(tf::bench::statementPdf(pages));
        if (!digital)
            return 1;
        printScansAsTheyCome(*digital, QString::fromLocal8Bit(argv[2]));
        return 0;
    }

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

    // One page at a time: each page from its empty text layer to its words,
    // its image included, as the extractor reads a scanned page, nothing else
    // reading beside it. Then its two parts apart: taking the page's image
    // (its scan, or the page drawn), and the engine reading it.
    const auto reader = tf::OcrDocument::wrap(scan, tf::OcrMode::PagesWithoutText, readyEngines(1));
    QList<tf::PageText> readOnOneThread;
    QList<double> pageSeconds;
    double seconds = 0;
    double cpuSeconds = 0;
    double drawSeconds = 0;
    int scansTaken = 0;
    double recognitionSeconds = 0;
    Accuracy accuracy;
    for (int page = 1; page <= pages; ++page) {
        QElapsedTimer timer;
        const double cpuBefore = processCpuSeconds();
        timer.start();
        readOnOneThread.append(reader->pageText(page));
        pageSeconds.append(secondsOf(timer));
        seconds += pageSeconds.last();
        cpuSeconds += processCpuSeconds() - cpuBefore;
        compare(digital->pageText(page), readOnOneThread.last(), page, accuracy);

        // The page's image as the reader takes it: the scan itself when the
        // page is one, else the page drawn.
        timer.start();
        const double slack = kDotsPerInch * tf::OcrDocument::kScanResolutionSlack;
        QImage image = scan->scannedImage(page, kDotsPerInch - slack, kDotsPerInch + slack);
        scansTaken += image.isNull() ? 0 : 1;
        if (image.isNull())
            image = scan->render(page, kDotsPerInch / 72.0);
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
    Accuracy twoAccuracy;
    for (int page = 1; page <= pages; ++page)
        compare(digital->pageText(page), readOnTwoThreads[page - 1], page, twoAccuracy);

    const double perPage = seconds / pages;
    std::sort(pageSeconds.begin(), pageSeconds.end());
    const double medianPage = pageSeconds.size() % 2 ? pageSeconds[pageSeconds.size() / 2]
                                                     : (pageSeconds[pageSeconds.size() / 2 - 1] + pageSeconds[pageSeconds.size() / 2]) / 2;
    const auto shareOf = [](const Accuracy &counted) {
        return counted.words > 0 ? double(counted.exact) / counted.words : 0.0;
    };
    const double share = shareOf(accuracy);
    const double twoShare = shareOf(twoAccuracy);
    std::printf("OCR of a generated statement scanned at %d dpi, %d pages (2,550 x 3,300 pixels)\n", kDotsPerInch,
                pages);
    std::printf("  engine start:               %.2f s   (once per reading thread)\n", engineStart);
    std::printf("One page at a time (the wait for a page; the engine may read it on every core)\n");
    std::printf("  time per page:              %.2f s   (goal: under %.1f s)   %s\n", perPage, kGoalSecondsPerPage,
                perPage < kGoalSecondsPerPage ? "met" : "NOT met");
    std::printf("    median page:              %.2f s   (fastest %.2f s, slowest %.2f s)\n", medianPage,
                pageSeconds.first(), pageSeconds.last());
    std::printf("    the page's image:         %.2f s   (%s)\n", drawSeconds / pages,
                scansTaken == pages ? "its scan, taken as stored" : "the page drawn");
    std::printf("    recognition:              %.2f s\n", recognitionSeconds / pages);
    std::printf("  processor time per page:    %.2f s   (wall time above rises on a busy machine)\n",
                cpuSeconds / pages);
    std::printf("  pages per second:           %.2f\n", 1.0 / perPage);
    std::printf("Two pages at a time: two threads, two engines, pages side by side\n");
    std::printf("  pages per second:           %.2f   (%.2f x one page at a time)\n", pages / twoSeconds,
                perPage * pages / twoSeconds);
    std::printf("  time per page:              %.2f s   (wall time / pages)\n", twoSeconds / pages);
    std::printf("  processor time per page:    %.2f s\n", twoCpuSeconds / pages);
    std::printf("Accuracy (goal: %.0f %% of words read exactly)\n", kGoalExactShare * 100);
    std::printf("  one page at a time:         %d of %d = %.1f %%   %s\n", accuracy.exact, accuracy.words,
                share * 100, share >= kGoalExactShare ? "met" : "NOT met");
    std::printf("  two pages at a time:        %d of %d = %.1f %%   %s\n", twoAccuracy.exact, twoAccuracy.words,
                twoShare * 100, twoShare >= kGoalExactShare ? "met" : "NOT met");
    for (const Accuracy *counted : {&accuracy, &twoAccuracy}) {
        if (!counted->missed.isEmpty())
            std::printf("  first words missed:         %s\n", qPrintable(counted->missed.join(QStringLiteral(" | "))));
    }
    printScansAsTheyCome(*digital, QString());
    return 0;
}
