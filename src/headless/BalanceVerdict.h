#pragma once

#include "core/BalanceCheck.h"
#include "core/ExtractedRow.h"

#include <optional>

namespace tf::cli {

// The zones holding money out, money in and the printed balance. Debit and
// credit may name the same zone: it then holds signed amounts.
struct BalanceZones
{
    QString debit;
    QString credit;
    QString balance;
};

// "DEBIT,CREDIT,BALANCE"; nullopt when it does not name three zones.
std::optional<BalanceZones> parseBalanceZones(const QString &text);

BalanceCheckResult checkRowBalances(const RowList &rows, const BalanceZones &zones,
                                    std::optional<double> openingBalance);

// One line saying whether the chain holds and, when not, where it breaks
// first, counting rows as the output does (1 = the first row under the header).
QString balanceVerdict(const BalanceCheckResult &result, const BalanceZones &zones);

} // namespace tf::cli
