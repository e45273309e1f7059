/*
 * Backs the command line's balance check: parses the zone triple and the opening balance, checks
 * the zone names against the template, runs the core balance check on the extracted rows and words
 * its result as one line. checkRowBalances narrows each row to three columns in a fixed order, so
 * the core check works by position, not by zone name. balanceVerdict returns the first message
 * that applies, from an unreadable amount down to an intact chain.
 */
#include "BalanceVerdict.h"

#include "OutputTarget.h"

#include "core/Text.h"

#include <QSet>

namespace tf::cli {

std::optional<BalanceZones> parseBalanceZones(const QString &text)
{
    // Exactly three parts are required: "Out,In,Bal" passes, while "Out,In" and "A,B,C,D" fail; "
    // Out , In , Bal " passes once trimmed.
    const QStringList parts = text.split(u',');
    if (parts.size() != 3)
        return std::nullopt;
    BalanceZones zones{parts.at(0).trimmed(), parts.at(1).trimmed(), parts.at(2).trimmed()};
    // An empty part such as the middle of "A,,C" is rejected too.
    if (zones.debit.isEmpty() || zones.credit.isEmpty() || zones.balance.isEmpty())
        return std::nullopt;
    return zones;
}

QString unknownBalanceZone(const BalanceZones &zones, const ZoneList &templateZones)
{
    QStringList names;
    QSet<QString> known;
    // names keeps first-seen order without duplicates for the message; known serves the lookups.
    for (const Zone &zone : templateZones) {
        // Columns are named by the trimmed zone name.
        const QString name = trimBlank(zone.name);
        if (!known.contains(name))
            names.append(name);
        known.insert(name);
    }
    // Checks debit, then credit, then balance, and reports only the first name that is missing.
    for (const QString &wanted : {zones.debit, zones.credit, zones.balance}) {
        if (!known.contains(wanted)) {
            // The names list is cut at 400 characters; the two-argument arg fills both values in
            // one pass, so a % in a zone name is not substituted again.
            return QStringLiteral("--check-balance: the template has no zone named %1 (its zones: %2)")
                .arg(shortened(wanted), shortened(names.join(QStringLiteral(", ")), 400));
        }
    }
    return QString();
}

std::optional<qint64> openingBalanceOption(const QString &text, QString *error)
{
    const OpeningBalanceRead read = readOpeningBalance(text);
    switch (read.problem) {
    case OpeningBalanceRead::Problem::None:
        return read.cents;
    case OpeningBalanceRead::Problem::TooLarge:
        *error = QStringLiteral("--opening-balance %1 is beyond the amounts read to the exact cent (at most %2)")
                     .arg(shortened(text), plainCents(kMaxExactCents));
        return std::nullopt;
    // Falls out of the switch to the general usage message below.
    case OpeningBalanceRead::Problem::NotAnAmount:
        break;
    }
    *error = QStringLiteral("--opening-balance takes one amount such as 1234.56, -12.50 or 100.00 DR, not %1")
                 .arg(shortened(text));
    return std::nullopt;
}

BalanceCheckResult checkRowBalances(const RowList &rows, const BalanceZones &zones,
                                    std::optional<qint64> openingCents)
{
    QList<QStringList> table;
    table.reserve(rows.size());
    for (const ExtractedRow &row : rows)
        table.append({row.value(zones.debit), row.value(zones.credit), row.value(zones.balance)});
    // When debit and credit name the same zone, both indexes point at column 0: zones
    // "Amount,Amount,Bal" give columns {0, 0, 2}.
    const BalanceCheckColumns columns{0, zones.debit == zones.credit ? 0 : 1, 2};
    return checkBalances(table, columns, openingCents);
}

QString balanceVerdict(const BalanceCheckResult &result, const BalanceZones &zones)
{
    // An amount that cannot be read exactly overrides every other outcome; rows are shown
    // one-based, so index 0 prints as row 1.
    if (const auto &unreadable = result.unreadable) {
        // Distinguishes a running total that grew too large from a single cell whose own text is
        // too large.
        if (unreadable->runningTotal) {
            return QStringLiteral("balance check: at row %1 the running balance passes the largest amount read "
                                  "to the exact cent (%2); nothing more could be checked")
                .arg(unreadable->row + 1)
                .arg(plainCents(kMaxExactCents));
        }
        return QStringLiteral("balance check: row %1 holds %2, beyond the amounts read to the exact cent "
                              "(at most %3); nothing more could be checked")
            .arg(unreadable->row + 1)
            .arg(shortened(unreadable->text.simplified(), 80), plainCents(kMaxExactCents));
    }
    if (!result.started || (result.startRow < 0 && result.balanceRowsChecked == 0))
        return QStringLiteral("balance check: no row prints a balance in zone %1; nothing could be checked")
            .arg(zones.balance);
    // A start row with no later balance row checked means a single printed balance, which proves
    // nothing.
    if (result.balanceRowsChecked == 0)
        return QStringLiteral("balance check: only row %1 prints a balance in zone %2; with nothing to compare it "
                              "with, nothing was proved")
            .arg(result.startRow + 1)
            .arg(zones.balance);
    QString figures;
    // Opening and closing figures are appended as a suffix to both final messages, each only when
    // present.
    if (result.openingCents)
        figures += QStringLiteral("; opening %1").arg(plainCents(*result.openingCents));
    if (result.closingCents)
        figures += QStringLiteral(", closing %1").arg(plainCents(*result.closingCents));
    // Only the first break is described in detail; the total number of breaks is given as a count.
    if (const auto broken = result.firstBreak()) {
        return QStringLiteral("balance check: the chain breaks at row %1: expected %2, the statement prints %3 "
                              "(%4 of %5 rows moving money reconcile before it; %6 break(s) in all)%7")
            .arg(broken->row + 1)
            .arg(plainCents(broken->expectedCents), plainCents(broken->foundCents))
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
