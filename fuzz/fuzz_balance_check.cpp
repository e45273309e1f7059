// The balance check on any table: lines are rows, tabs part cells, the first
// byte picks the columns (signed or separate, with or without an opening
// balance). The check never overflows (the sanitizers stop on signed
// overflow), and every figure it reports is one read to the exact cent; a
// chain that holds has compared at least one printed balance.

#include "core/BalanceCheck.h"

#include <cstdint>
#include <cstdlib>

using namespace tf;

namespace {

bool withinExactCents(qint64 cents)
{
    return cents >= -kMaxExactCents && cents <= kMaxExactCents;
}

bool withinExactCents(const std::optional<qint64> &cents)
{
    return !cents || withinExactCents(*cents);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t mode = data[0];
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    QList<QStringList> rows;
    for (const QString &line : text.split(u'\n'))
        rows.append(line.split(u'\t'));

    const BalanceCheckColumns columns = (mode & 1) ? BalanceCheckColumns{0, 0, 1} : BalanceCheckColumns{0, 1, 2};
    std::optional<qint64> opening;
    if (mode & 2)
        opening = (mode & 4) ? kMaxExactCents : qint64(100000);
    const BalanceCheckResult result = checkBalances(rows, columns, opening);

    if (!withinExactCents(result.openingCents) || !withinExactCents(result.closingCents))
        std::abort();
    for (const BalanceBreak &broken : result.breaks) {
        if (!withinExactCents(broken.expectedCents) || !withinExactCents(broken.foundCents)
            || broken.row < 0 || broken.row >= rows.size())
            std::abort();
    }
    if (result.holds() && (result.balanceRowsChecked == 0 || result.unreadable || !result.breaks.isEmpty()))
        std::abort();
    if (result.balanceRowsMatching > result.balanceRowsChecked
        || result.movementRowsReconciled > result.movementRows || result.movementRowsReconciled < 0)
        std::abort();
    if (result.unreadable && (result.unreadable->row < 0 || result.unreadable->row >= rows.size()))
        std::abort();
    return 0;
}
