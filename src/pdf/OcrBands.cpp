#include "OcrBands.h"

#include <QList>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstdlib>

namespace tf {

namespace {

// A row counts as blank when no pixel in it is darker than this: paper, a
// pale tint and the faint edge of a letter's smoothing are lighter, while
// even pale grey print, which the reader still reads, is darker.
constexpr int kBlankLevel = 200;

std::atomic_int g_readingThreads{0};

// How many runs of print the row crosses (0 for a blank row). Across a line
// of type that is about two for each letter, whatever the type size.
int printRuns(const uchar *line, int width)
{
    int runs = 0;
    bool inPrint = false;
    for (int x = 0; x < width; ++x) {
        const bool print = line[x] < kBlankLevel;
        runs += print && !inPrint ? 1 : 0;
        inPrint = print;
    }
    return runs;
}

} // namespace

int bandCutRow(const QImage &gray, int minimumGap)
{
    if (gray.isNull() || gray.format() != QImage::Format_Grayscale8)
        return -1;
    // The reader's time goes with the letters it reads: each stretch of rows
    // with print weighs as the most runs any of its rows crosses.
    struct Gap
    {
        int top = 0;
        int bottom = 0;       // one past its last row
        qint64 weightAbove = 0; // of the print above it
    };
    const int height = gray.height();
    QList<int> runs(height);
    for (int y = 0; y < height; ++y)
        runs[y] = printRuns(gray.constScanLine(y), gray.width());
    QList<Gap> gaps;
    qint64 weight = 0;
    int stretchRuns = 0;
    bool seenPrint = false;
    for (int y = 0; y < height;) {
        if (runs[y] > 0) {
            stretchRuns = std::max(stretchRuns, runs[y]);
            seenPrint = true;
            ++y;
            continue;
        }
        weight += stretchRuns;
        stretchRuns = 0;
        const int top = y;
        while (y < height && runs[y] == 0)
            ++y;
        // Margins above the first print and below the last are no gaps.
        if (seenPrint && y < height && y - top >= std::max(minimumGap, 1))
            gaps.append({top, y, weight});
    }
    weight += stretchRuns;
    const Gap *best = nullptr;
    for (const Gap &gap : gaps) {
        if (!best || std::abs(2 * gap.weightAbove - weight) < std::abs(2 * best->weightAbove - weight))
            best = &gap;
    }
    if (!best || best->weightAbove * 4 < weight || (weight - best->weightAbove) * 4 < weight)
        return -1;
    return best->top + (best->bottom - best->top) / 2;
}

void ReadingThread::take()
{
    if (!m_held)
        g_readingThreads.fetch_add(1);
    m_held = true;
}

bool ReadingThread::takeIfCoreFree()
{
    if (m_held)
        return true;
    static const int cores = std::max(1, QThread::idealThreadCount());
    int held = g_readingThreads.load();
    while (held < cores) {
        if (g_readingThreads.compare_exchange_weak(held, held + 1)) {
            m_held = true;
            return true;
        }
    }
    return false;
}

void ReadingThread::release()
{
    if (m_held)
        g_readingThreads.fetch_sub(1);
    m_held = false;
}

} // namespace tf
