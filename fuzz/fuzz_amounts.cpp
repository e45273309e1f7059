// The money reader and writer: any cell text is read without crashing and
// never as NaN; a read amount written back and read again is the same amount
// to the cent; a plain number stored as a running-balance cell reads back to
// its value rounded to the cent.

#include "core/Amounts.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

using namespace tf;

namespace {

bool sameToTheCent(double a, double b)
{
    return std::abs(a - b) <= 0.0051 + std::abs(b) * 1e-12;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const double value = parseAmount(text);
    if (std::isnan(value))
        std::abort();

    // Amounts of a bank statement: well inside the range a double holds to the cent.
    if (std::isfinite(value) && std::abs(value) < 1e12) {
        const QString written = formatAmount(value, 2, 2);
        if (!sameToTheCent(parseAmount(written), value))
            std::abort();
    }

    const QString stored = normalizedBalanceCell(text);
    if (!isPlainNumber(text)) {
        if (stored != text)
            std::abort();
    } else {
        const double plain = text.trimmed().toDouble();
        if (std::isfinite(plain) && std::abs(plain) < 1e12 && !sameToTheCent(parseAmount(stored), plain))
            std::abort();
    }
    return 0;
}
