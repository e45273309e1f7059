#pragma once

#include "core/BalanceCheck.h"
#include "core/ExtractedRow.h"
#include "core/Zone.h"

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

// Why the zones cannot be checked against the template: the first name that
// no zone bears, with the names there are; empty when all three are zones.
QString unknownBalanceZone(const BalanceZones &zones, const ZoneList &templateZones);

// The --opening-balance value in cents, or a usage message in error.
std::optional<qint64> openingBalanceOption(const QString &text, QString *error);

BalanceCheckResult checkRowBalances(const RowList &rows, const BalanceZones &zones,
                                    std::optional<qint64> openingCents);

// One line saying whether the chain holds and, when not, where it breaks
// first, counting rows as the output does (1 = the first row under the header).
QString balanceVerdict(const BalanceCheckResult &result, const BalanceZones &zones);

} // namespace tf::cli
