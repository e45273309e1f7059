#include "OcrBands.h"

#include <QList>

#include <algorithm>

#include <cstdlib>

namespace tf {

namespace {

// A row counts as blank when no pixel in it is darker than this: paper, a
// pale tint and the faint edge of a letter's smoothing are lighter, while
// even pale grey print, which the reader still reads, is darker.
constexpr int kBlankLevel = 200;

bool rowIsBlank(const uchar *line, int width)
{
    for (int x = 0; x < width; ++x) {
        if (line[x] < kBlankLevel)
            return false;
    }
    return true;
}

} // namespace

int bandCutRow(const QImage &gray, int minimumGap)
{
    if (gray.isNull() || gray.format() != QImage::Format_Grayscale8)
        return -1;
    const int height = gray.height();
    QList<bool> blank(height);
    int printRows = 0;
    for (int y = 0; y < height; ++y) {
        blank[y] = rowIsBlank(gray.constScanLine(y), gray.width());
        printRows += blank[y] ? 0 : 1;
    }
    if (printRows == 0)
        return -1;
    int best = -1;
    int bestAbove = 0;
    int printAbove = 0;
    for (int y = 0; y < height;) {
        if (!blank[y]) {
            ++printAbove;
            ++y;
            continue;
        }
        const int gapTop = y;
        while (y < height && blank[y])
            ++y;
        // Margins above the first print and below the last are no gaps.
        if (printAbove == 0 || y == height || y - gapTop < std::max(minimumGap, 1))
            continue;
        if (best < 0 || std::abs(2 * printAbove - printRows) < std::abs(2 * bestAbove - printRows)) {
            best = gapTop + (y - gapTop) / 2;
            bestAbove = printAbove;
        }
    }
    if (best < 0 || bestAbove * 4 < printRows || (printRows - bestAbove) * 4 < printRows)
        return -1;
    return best;
}

} // namespace tf
