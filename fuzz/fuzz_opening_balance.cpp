// The opening-balance reader: any text is either refused or read as exactly
// one amount within exact cents, in ASCII digits, and the same as the
// balance column reads that text; the amount written plainly reads back the
// same.

#include "core/BalanceCheck.h"

#include <cstdint>
#include <cstdlib>

using namespace tf;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const OpeningBalanceRead read = readOpeningBalance(text);
    if (read.problem != OpeningBalanceRead::Problem::None) {
        if (read.cents)
            std::abort();
        return 0;
    }
    if (!read.cents || *read.cents > kMaxExactCents || *read.cents < -kMaxExactCents)
        std::abort();
    for (QChar c : text) {
        if (c.isDigit() && (c < u'0' || c > u'9'))
            std::abort();
    }
    // Read as the balance column reads a cell.
    const QList<double> asCell = amountsInCell(text.trimmed());
    if (asCell.size() != 1 || exactCents(asCell.first()) != read.cents)
        std::abort();
    const OpeningBalanceRead again = readOpeningBalance(plainCents(*read.cents));
    if (again.cents != read.cents)
        std::abort();
    return 0;
}
