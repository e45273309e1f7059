#include "BalanceVerdict.h"

#include <cstdlib>

namespace tf::cli {

namespace {

QString money(qint64 cents)
{
    const qint64 whole = std::llabs(cents) / 100;
    const qint64 rest = std::llabs(cents) % 100;
    return QStringLiteral("%1%2.%3").arg(cents < 0 ? QStringLiteral("-") : QString()).arg(whole).arg(rest, 2, 10, QLatin1Char('0'));
}

} // namespace

std::optional<BalanceZones> parseBalanceZones(const QString &text)
{
    const QStringList parts = text.split(u',');
    if (parts.size() != 3)
        return std::nullopt;
    BalanceZones zones{parts.at(0).trimmed(), parts.at(1).trimmed(), parts.at(2).trimmed()};
    if (zones.debit.isEmpty() || zones.credit.isEmpty() || zones.balance.isEmpty())
        return std::nullopt;
    return zones;
}

BalanceCheckResult checkRowBalances(const RowList &rows, const BalanceZones &zones,
                                    std::optional<double> openingBalance)
{
    QList<QStringList> table;
    table.reserve(rows.size());
    for (const ExtractedRow &row : rows)
        table.append({row.value(zones.debit), row.value(zones.credit), row.value(zones.balance)});
    const BalanceCheckColumns columns{0, zones.debit == zones.credit ? 0 : 1, 2};
    return checkBalances(table, columns, openingBalance);
}

QString balanceVerdict(const BalanceCheckResult &result, const BalanceZones &zones)
{
    if (!result.started)
        return QStringLiteral("balance check: no row prints a balance in zone %1; nothing could be checked")
            .arg(zones.balance);
    QString figures;
    if (result.openingCents)
        figures += QStringLiteral("; opening %1").arg(money(*result.openingCents));
    if (result.closingCents)
        figures += QStringLiteral(", closing %1").arg(money(*result.closingCents));
    if (const auto broken = result.firstBreak()) {
        return QStringLiteral("balance check: the chain breaks at row %1: expected %2, the statement prints %3 "
                              "(%4 of %5 rows moving money reconcile before it; %6 break(s) in all)%7")
            .arg(broken->row + 1)
            .arg(money(broken->expectedCents), money(broken->foundCents))
            .arg(result.movementRowsReconciled)
            .arg(result.movementRows)
            .arg(result.breaks.size())
            .arg(figures);
    }
    return QStringLiteral("balance check: the chain holds: %1 rows moving money, %2 printed balances agree%3")
        .arg(result.movementRows)
        .arg(result.balanceRowsMatching)
        .arg(figures);
}

} // namespace tf::cli
