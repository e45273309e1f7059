// Measures what a full headless extraction costs beside reading the pages'
// text alone (through each text reader, Poppler-Qt6 and Poppler's core), and
// beside Poppler's own pdftotext -bbox, on a generated 300-page statement, and
// how much memory the extractor needs. Prints figures and the goals they are
// held against; it is not a test and does not fail on a missed goal.
//
//   extraction-bench [PAGES [WORK_DIR]]

#include "GeneratedStatement.h"
#include "PdfFixture.h"

#include "core/ExtractionRun.h"
#include "core/Zone.h"
#include "core/ZoneTemplate.h"
#include "headless/CliCommands.h"
#include "pdf/PdfEngine.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <vector>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {


constexpr int kDefaultPages = 300;
constexpr int kRounds = 3;
constexpr int kLinesPerPage = 40;
constexpr double kGoalRatio = 1.25;
constexpr double kGoalPeakMb = 100;
// The fastest peer library's bare word pass over the same statement here.
constexpr double kGoalPeerMs = 270;
// At most this share of what pdftotext -bbox takes over the same file.
constexpr double kGoalPdftotextShare = 0.7;

using tf::bench::fiveZoneTemplate;
using tf::bench::statementPdf;

// Runs the extractor from a small launcher process (this program started
// with kLauncherOption) and reports the extractor's peak resident memory.
constexpr char kLauncherOption[] = "--launch-and-measure";

#ifdef Q_OS_UNIX
double maxRssBytes(const rusage &usage)
{
#ifdef Q_OS_DARWIN
    return double(usage.ru_maxrss); // bytes on macOS
#else
    return double(usage.ru_maxrss) * 1024.0; // kilobytes elsewhere
#endif
}

// Launcher: runs tallyfold-cli with the remaining arguments, then prints its
// peak resident memory and this launcher's own, in bytes. On Linux a child's
// peak also counts what its parent held when it forked, so the figure is only
// the extractor's when the parent is small: this launcher, not the benchmark.
int launchAndMeasure(int argc, char *argv[])
{
    std::vector<char *> args{const_cast<char *>(TALLYFOLD_CLI_PATH)};
    for (int i = 2; i < argc; ++i)
        args.push_back(argv[i]);
    args.push_back(nullptr);
    // What the launcher holds now; getrusage would also count the benchmark
    // that started it. Elsewhere than Linux the floor stays unknown.
    double launcherBytes = 0;
#ifdef Q_OS_LINUX
    if (FILE *status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status)) {
            long kilobytes = 0;
            if (std::sscanf(line, "VmHWM: %ld kB", &kilobytes) == 1)
                launcherBytes = double(kilobytes) * 1024.0;
        }
        std::fclose(status);
    }
#endif
    const pid_t pid = fork();
    if (pid < 0)
        return 1;
    if (pid == 0) {
        execv(args.front(), args.data());
        _exit(127);
    }
    int status = 0;
    rusage child{};
    if (wait4(pid, &status, 0, &child) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return 1;
    std::printf("%.0f %.0f\n", maxRssBytes(child), launcherBytes);
    return 0;
}
#endif

// Peak resident memory of this process, in bytes.
std::optional<double> ownPeakMemory()
{
#ifdef Q_OS_UNIX
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) == 0)
        return maxRssBytes(usage);
#endif
    return std::nullopt;
}

// Processor time (user and system) used so far by this process, or by its
// waited-for children, in milliseconds.
std::optional<double> processorMs(bool children)
{
#ifdef Q_OS_UNIX
    rusage usage{};
    if (getrusage(children ? RUSAGE_CHILDREN : RUSAGE_SELF, &usage) != 0)
        return std::nullopt;
    auto ms = [](const timeval &t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
#else
    Q_UNUSED(children);
    return std::nullopt;
#endif
}

// Wall-clock and processor time of one measured piece of work. On a busy
// machine the two threads of an extraction may not run side by side, and the
// processor time tells how much work there was.
struct Measure
{
    double wallMs = 0;
    std::optional<double> processorMs;
};

class Stopwatch
{
public:
    explicit Stopwatch(bool children)
        : m_children(children)
        , m_processorAtStart(processorMs(children))
    {
        m_timer.start();
    }

    Measure stop() const
    {
        Measure m{double(m_timer.nsecsElapsed()) / 1e6, std::nullopt};
        const std::optional<double> now = processorMs(m_children);
        if (now && m_processorAtStart)
            m.processorMs = *now - *m_processorAtStart;
        return m;
    }

private:
    bool m_children;
    std::optional<double> m_processorAtStart;
    QElapsedTimer m_timer;
};

struct Paths
{
    QString pdf;
    QString zones;
    QString outChild;
    QString outInProcess;
    QString outOneReader;
    QString anchoredZones;
    QString outAnchored;
    QString outBaseline;
};

// (a), (a') Open the document and read every page's text, in order, on this
// thread, through one text reader.
Measure adapterOnly(const QString &pdfPath, int pageCount, tf::TextReader reader, qsizetype *runCount)
{
    const Stopwatch watch(false);
    QFile file(pdfPath);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(pdfPath));
    const tf::OpenResult opened = tf::createPopplerEngine(reader)->open(file.readAll(), std::nullopt);
    if (opened.status != tf::OpenStatus::Opened)
        qFatal("the generated statement does not open: %s", qPrintable(opened.message));
    qsizetype runs = 0;
    for (int p = 1; p <= pageCount; ++p)
        runs += opened.document->pageText(p).runs.size();
    *runCount = runs;
    return watch.stop();
}

QStringList extractArguments(const Paths &paths, const QString &output, const QString &zones = {})
{
    return {QStringLiteral("extract"), QStringLiteral("--pages"), QStringLiteral("all"),
            QStringLiteral("--template"), zones.isEmpty() ? paths.zones : zones, QStringLiteral("--output"), output,
            paths.pdf};
}

// (b) The whole extraction as a user runs it: a tallyfold-cli process, with
// extra options (such as one reading thread only), another template, or
// another build of the program.
Measure childProcess(const Paths &paths, const QString &output, const QStringList &extra = {},
                     const QString &zones = {}, const QString &program = QStringLiteral(TALLYFOLD_CLI_PATH))
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const Stopwatch watch(true);
    process.start(program, extractArguments(paths, output, zones) + extra);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        qFatal("tallyfold-cli failed (exit code %d)", process.exitCode());
    return watch.stop();
}

// (b') The same extraction in this process, without process start-up.
Measure inProcess(const Paths &paths)
{
    QBuffer out;
    QBuffer err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    const Stopwatch watch(false);
    const int code = tf::cli::run(extractArguments(paths, paths.outInProcess), out, err, false);
    const Measure measure = watch.stop();
    if (code != tf::cli::kOk)
        qFatal("in-process extraction failed (%d): %s", code, err.data().constData());
    return measure;
}

// Poppler's own word dump of the same file (pdftotext -bbox), started the
// same way; nullopt when pdftotext is not installed.
std::optional<Measure> pdftotextBbox(const Paths &paths, const QString &output)
{
    static const QString program = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (program.isEmpty())
        return std::nullopt;
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const Stopwatch watch(true);
    process.start(program, {QStringLiteral("-bbox"), paths.pdf, output});
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return watch.stop();
}

// The peer's bare word pass: PyMuPDF (Debian's python3-fitz) opening the
// same file and listing every page's words, timed inside Python so that the
// interpreter's start-up is left out. Prints "WORDS WALL_MS PROCESSOR_MS".
constexpr char kPeerWordPass[] = R"(import sys, time
import fitz
wall = time.perf_counter()
processor = time.process_time()
words = 0
with fitz.open(sys.argv[1]) as document:
    for page in document:
        words += len(page.get_text("words"))
print(words, (time.perf_counter() - wall) * 1000, (time.process_time() - processor) * 1000)
)";

// A Python that has PyMuPDF, or an empty string.
QString pythonWithPyMuPdf()
{
    QStringList candidates{QStandardPaths::findExecutable(QStringLiteral("python3")),
                           QStringLiteral("/usr/bin/python3")};
    for (const QString &python : candidates) {
        if (python.isEmpty() || !QFileInfo(python).isExecutable())
            continue;
        QProcess probe;
        probe.start(python, {QStringLiteral("-c"), QStringLiteral("import fitz")});
        if (probe.waitForFinished(30000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0)
            return python;
    }
    return {};
}

struct PeerPass
{
    Measure pass;    // the word pass alone
    Measure process; // the whole Python process, start-up included
    qsizetype words = 0;
};

// (m) The peer's word pass over the file; nullopt when PyMuPDF is missing.
std::optional<PeerPass> peerWordPass(const QString &python, const Paths &paths)
{
    if (python.isEmpty())
        return std::nullopt;
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const Stopwatch watch(true);
    process.start(python, {QStringLiteral("-c"), QLatin1String(kPeerWordPass), paths.pdf});
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    PeerPass peer;
    peer.process = watch.stop();
    const QList<QByteArray> figures = process.readAllStandardOutput().simplified().split(' ');
    if (figures.size() != 3)
        return std::nullopt;
    peer.words = figures.at(0).toLongLong();
    peer.pass = Measure{figures.at(1).toDouble(), figures.at(2).toDouble()};
    return peer;
}

struct ChildPeak
{
    double bytes = 0;
    double launcherBytes = 0; // the least the method can report; 0 when unknown
};

// One more extraction, through the launcher, for the extractor's peak memory.
std::optional<ChildPeak> childPeakMemory(const Paths &paths)
{
#ifdef Q_OS_UNIX
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(),
                  QStringList{QLatin1String(kLauncherOption)} + extractArguments(paths, paths.outChild));
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        qFatal("the extraction run for the memory figure failed");
    const QList<QByteArray> figures = process.readAllStandardOutput().simplified().split(' ');
    if (figures.size() != 2)
        return std::nullopt;
    return ChildPeak{figures.at(0).toDouble(), figures.at(1).toDouble()};
#else
    Q_UNUSED(paths);
    return std::nullopt;
#endif
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Medians of one kind of measure over the rounds, per page.
struct PerPage
{
    double wallMs = 0;
    std::optional<double> processorMs;
};

PerPage perPage(const std::vector<Measure> &measures, int pageCount)
{
    std::vector<double> wall;
    std::vector<double> processor;
    for (const Measure &m : measures) {
        wall.push_back(m.wallMs);
        if (m.processorMs)
            processor.push_back(*m.processorMs);
    }
    PerPage result{median(wall) / pageCount, std::nullopt};
    if (!processor.empty() && processor.size() == measures.size())
        result.processorMs = median(processor) / pageCount;
    return result;
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString megabytes(std::optional<double> bytes)
{
    return bytes ? QStringLiteral("%1 MB").arg(*bytes / (1024.0 * 1024.0), 0, 'f', 1)
                 : QStringLiteral("not available");
}

void print(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
#ifdef Q_OS_UNIX
    // Before anything else, so that the launcher stays small.
    if (argc > 1 && qstrcmp(argv[1], kLauncherOption) == 0)
        return launchAndMeasure(argc, argv);
#endif
    QCoreApplication app(argc, argv);
    const int pageCount = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : kDefaultPages;

    // The files go to a temporary directory, or to one named on the command
    // line, where they stay (for profiling the extractor on them).
    QTemporaryDir temporary;
    const QDir dir(argc > 2 ? QString::fromLocal8Bit(argv[2]) : temporary.path());
    if ((argc <= 2 && !temporary.isValid()) || !QDir().mkpath(dir.path()))
        qFatal("no directory to work in");
    const Paths paths{dir.filePath(QStringLiteral("statement.pdf")), dir.filePath(QStringLiteral("five-zones.json")),
                      dir.filePath(QStringLiteral("out.csv")), dir.filePath(QStringLiteral("out-in-process.csv")),
                      dir.filePath(QStringLiteral("out-one-reader.csv")), dir.filePath(QStringLiteral("anchored.json")),
                      dir.filePath(QStringLiteral("out-anchored.csv")), dir.filePath(QStringLiteral("out-baseline.csv"))};
    // An earlier build of tallyfold-cli to measure beside this one, (b0).
    const QString baseline = qEnvironmentVariable("TALLYFOLD_BASELINE_CLI");

    QElapsedTimer timer;
    timer.start();
    const QByteArray pdf = statementPdf(pageCount);
    if (!tf::fixture::writeFile(paths.pdf, pdf) || !tf::fixture::writeFile(paths.zones, fiveZoneTemplate())
        || !tf::fixture::writeFile(paths.anchoredZones, tf::bench::anchoredFiveZoneTemplate()))
        qFatal("cannot write into %s", qPrintable(dir.path()));
    print(QStringLiteral("Extraction benchmark: %1 pages, %2 transaction lines per page, 6 columns, 5 zones")
              .arg(pageCount).arg(kLinesPerPage));
    print(QStringLiteral("statement %1 generated in %2 ms; %3 rounds, medians below")
              .arg(megabytes(double(pdf.size()))).arg(timer.elapsed()).arg(kRounds));

    const bool coreBuilt = tf::textReaderAvailable(tf::TextReader::Core);
    std::vector<Measure> adapter;
    std::vector<Measure> adapterCore;
    std::vector<Measure> pdftotext;
    std::vector<Measure> child;
    std::vector<Measure> childOneReader;
    std::vector<Measure> anchored;
    std::vector<Measure> baselineOneReader;
    std::vector<Measure> inThisProcess;
    std::vector<Measure> peerPass;
    std::vector<Measure> peerProcess;
    qsizetype peerWords = 0;
    const QString python = pythonWithPyMuPdf();
    qsizetype runCount = 0;
    for (int round = 1; round <= kRounds; ++round) {
        // Alternating the measures spreads the machine's drift over all of them.
        adapter.push_back(adapterOnly(paths.pdf, pageCount, tf::TextReader::Qt, &runCount));
        qsizetype coreRuns = 0;
        if (coreBuilt) {
            adapterCore.push_back(adapterOnly(paths.pdf, pageCount, tf::TextReader::Core, &coreRuns));
            if (coreRuns != runCount)
                qFatal("the core reader read %lld runs, the Qt reader %lld", qlonglong(coreRuns), qlonglong(runCount));
        }
        child.push_back(childProcess(paths, paths.outChild));
        inThisProcess.push_back(inProcess(paths));
        childOneReader.push_back(childProcess(paths, paths.outOneReader, {QStringLiteral("--jobs"), QStringLiteral("1")}));
        anchored.push_back(childProcess(paths, paths.outAnchored, {QStringLiteral("--jobs"), QStringLiteral("1")},
                                        paths.anchoredZones));
        if (!baseline.isEmpty())
            baselineOneReader.push_back(childProcess(paths, paths.outBaseline,
                                                     {QStringLiteral("--jobs"), QStringLiteral("1")}, {}, baseline));
        if (const std::optional<Measure> poppler = pdftotextBbox(paths, dir.filePath(QStringLiteral("bbox.html"))))
            pdftotext.push_back(*poppler);
        if (const std::optional<PeerPass> peer = peerWordPass(python, paths)) {
            peerPass.push_back(peer->pass);
            peerProcess.push_back(peer->process);
            peerWords = peer->words;
        }
        print(QStringLiteral("  round %1: (a) %2 ms  (a') %3 ms  (b) %4 ms  (b') %5 ms  (b1) %6 ms  (p) %7 ms  (m) %8 ms")
                  .arg(round).arg(adapter.back().wallMs, 0, 'f', 0)
                  .arg(coreBuilt ? adapterCore.back().wallMs : 0.0, 0, 'f', 0).arg(child.back().wallMs, 0, 'f', 0)
                  .arg(inThisProcess.back().wallMs, 0, 'f', 0).arg(childOneReader.back().wallMs, 0, 'f', 0)
                  .arg(pdftotext.empty() ? 0.0 : pdftotext.back().wallMs, 0, 'f', 0)
                  .arg(peerPass.empty() ? 0.0 : peerPass.back().wallMs, 0, 'f', 0));
    }

    // The figures only count if the extraction did its job.
    const QByteArray csv = fileBytes(paths.outChild);
    const qsizetype expectedLines = qsizetype(pageCount) * kLinesPerPage + 1;
    if (csv.count('\n') != expectedLines || csv != fileBytes(paths.outInProcess)
        || csv != fileBytes(paths.outOneReader) || csv != fileBytes(paths.outAnchored)
        || (!baseline.isEmpty() && csv != fileBytes(paths.outBaseline))) {
        print(QStringLiteral("extraction output is wrong: %1 lines, expected %2 (or the outputs differ)")
                  .arg(csv.count('\n')).arg(expectedLines));
        return 1;
    }

    // Also the Qt reader's, when the default reader is another.
    const QString qtCsv = dir.filePath(QStringLiteral("out-qt.csv"));
    childProcess(paths, qtCsv, {QStringLiteral("--reader"), QStringLiteral("qt")});
    if (fileBytes(qtCsv) != csv) {
        print(QStringLiteral("extraction output differs between the Qt and the default reader"));
        return 1;
    }

    const PerPage a = perPage(adapter, pageCount);
    const PerPage b = perPage(child, pageCount);
    const PerPage bIn = perPage(inThisProcess, pageCount);
    const PerPage bOne = perPage(childOneReader, pageCount);
    const std::optional<ChildPeak> childPeak = childPeakMemory(paths);
    auto verdict = [](bool met) { return met ? QStringLiteral("met") : QStringLiteral("MISSED"); };

    print(QString());
    auto processor = [](const PerPage &m) {
        return m.processorMs ? QStringLiteral("%1").arg(*m.processorMs, 8, 'f', 3) : QStringLiteral("       -");
    };
    print(QStringLiteral("                                     wall ms/page  processor ms/page"));
    print(QStringLiteral("(a)  Qt reader, open + pageText      %1      %2   (%3 text runs)")
              .arg(a.wallMs, 8, 'f', 3).arg(processor(a)).arg(runCount));
    std::optional<PerPage> aCore;
    if (coreBuilt) {
        aCore = perPage(adapterCore, pageCount);
        print(QStringLiteral("(a') core reader, open + pageText    %1      %2").arg(aCore->wallMs, 8, 'f', 3).arg(processor(*aCore)));
    } else {
        print(QStringLiteral("(a') core reader                     not in this build"));
    }
    print(QStringLiteral("(b)  tallyfold-cli extract, process  %1      %2").arg(b.wallMs, 8, 'f', 3).arg(processor(b)));
    print(QStringLiteral("(b') tf::cli::run, in this process   %1      %2").arg(bIn.wallMs, 8, 'f', 3).arg(processor(bIn)));
    print(QStringLiteral("(b1) tallyfold-cli --jobs 1, process %1      %2").arg(bOne.wallMs, 8, 'f', 3).arg(processor(bOne)));
    const PerPage tOne = perPage(anchored, pageCount);
    print(QStringLiteral("(t1) (b1), template with anchors    %1      %2").arg(tOne.wallMs, 8, 'f', 3).arg(processor(tOne)));
    std::optional<PerPage> bZero;
    if (!baselineOneReader.empty()) {
        bZero = perPage(baselineOneReader, pageCount);
        print(QStringLiteral("(b0) (b1) by TALLYFOLD_BASELINE_CLI  %1      %2").arg(bZero->wallMs, 8, 'f', 3).arg(processor(*bZero)));
    }
    std::optional<PerPage> p;
    if (pdftotext.size() == adapter.size()) {
        p = perPage(pdftotext, pageCount);
        print(QStringLiteral("(p)  pdftotext -bbox, process        %1      %2").arg(p->wallMs, 8, 'f', 3).arg(processor(*p)));
    } else {
        print(QStringLiteral("(p)  pdftotext -bbox                 not available (install poppler-utils)"));
    }
    std::optional<PerPage> m;
    if (!peerPass.empty() && peerPass.size() == adapter.size()) {
        m = perPage(peerPass, pageCount);
        const PerPage mProcess = perPage(peerProcess, pageCount);
        print(QStringLiteral("(m)  PyMuPDF get_text(\"words\")     %1      %2   (%3 words; the pass alone)")
                  .arg(m->wallMs, 8, 'f', 3).arg(processor(*m)).arg(peerWords));
        print(QStringLiteral("(m+) the same, Python process        %1      %2   (interpreter start-up included)")
                  .arg(mProcess.wallMs, 8, 'f', 3).arg(processor(mProcess)));
    } else {
        print(QStringLiteral("(m)  PyMuPDF word pass               not available (python3 -c \"import fitz\" fails)"));
    }
    print(QString());
    const double oneReaderMs = bOne.wallMs * pageCount;
    print(QStringLiteral("whole file: (a) %1 ms, (a') %2, (b1) %3 ms, (b) %4 ms, (p) %5")
              .arg(a.wallMs * pageCount, 0, 'f', 0)
              .arg(aCore ? QStringLiteral("%1 ms").arg(aCore->wallMs * pageCount, 0, 'f', 0) : QStringLiteral("-"))
              .arg(oneReaderMs, 0, 'f', 0).arg(b.wallMs * pageCount, 0, 'f', 0)
              .arg(p ? QStringLiteral("%1 ms").arg(p->wallMs * pageCount, 0, 'f', 0) : QStringLiteral("-")));
    print(QStringLiteral("b1 whole file %1 ms   goal under %2 ms (fastest peer's bare word pass): %3")
              .arg(oneReaderMs, 0, 'f', 0).arg(kGoalPeerMs).arg(verdict(oneReaderMs < kGoalPeerMs)));
    if (m) {
        print(QStringLiteral("b1/m  %1   goal under 1 (the peer's word pass, measured beside it): %2")
                  .arg(bOne.wallMs / m->wallMs, 0, 'f', 2).arg(verdict(bOne.wallMs < m->wallMs)));
        if (bOne.processorMs && m->processorMs)
            print(QStringLiteral("processor time b1/m  %1").arg(*bOne.processorMs / *m->processorMs, 0, 'f', 2));
    }
    if (p)
        print(QStringLiteral("b1/p  %1   goal at most %2: %3")
                  .arg(bOne.wallMs / p->wallMs, 0, 'f', 2).arg(kGoalPdftotextShare)
                  .arg(verdict(bOne.wallMs / p->wallMs <= kGoalPdftotextShare)));
    if (aCore)
        print(QStringLiteral("a'/a  %1   (core reader against the Qt reader)").arg(aCore->wallMs / a.wallMs, 0, 'f', 2));
    print(QStringLiteral("b/a   %1   goal at most %2: %3")
              .arg(b.wallMs / a.wallMs, 0, 'f', 2).arg(kGoalRatio).arg(verdict(b.wallMs / a.wallMs <= kGoalRatio)));
    print(QStringLiteral("b'/a  %1").arg(bIn.wallMs / a.wallMs, 0, 'f', 2));
    print(QStringLiteral("t1/b1 %1   (anchors looked for on every page against the plain template)")
              .arg(tOne.wallMs / bOne.wallMs, 0, 'f', 2));
    if (tOne.processorMs && bOne.processorMs)
        print(QStringLiteral("processor time t1/b1  %1").arg(*tOne.processorMs / *bOne.processorMs, 0, 'f', 2));
    if (bZero) {
        print(QStringLiteral("b1/b0 %1   (this build against the baseline build)").arg(bOne.wallMs / bZero->wallMs, 0, 'f', 2));
        if (bZero->processorMs && bOne.processorMs)
            print(QStringLiteral("processor time b1/b0  %1").arg(*bOne.processorMs / *bZero->processorMs, 0, 'f', 2));
    }
    print(QStringLiteral("b1/a  %1   (one reading thread against the Qt reader alone; b reads with %2)")
              .arg(bOne.wallMs / a.wallMs, 0, 'f', 2).arg(tf::ExtractionRun::defaultReaderCount()));
    if (a.processorMs && b.processorMs)
        print(QStringLiteral("processor time b/a  %1").arg(*b.processorMs / *a.processorMs, 0, 'f', 2));
    if (childPeak) {
        print(QStringLiteral("peak memory of tallyfold-cli          %1   goal under %2 MB: %3%4")
                  .arg(megabytes(childPeak->bytes)).arg(kGoalPeakMb)
                  .arg(verdict(childPeak->bytes < kGoalPeakMb * 1024 * 1024))
                  .arg(childPeak->launcherBytes > 0
                           ? QStringLiteral("  (launcher %1: the least it can show)").arg(megabytes(childPeak->launcherBytes))
                           : QString()));
    } else {
        print(QStringLiteral("peak memory of tallyfold-cli          not available"));
    }
    print(QStringLiteral("peak memory of this benchmark         %1").arg(megabytes(ownPeakMemory())));
    return 0;
}
