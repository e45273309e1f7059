/*
 * Checks that a series of statements fits together. The statements are ordered by their first day,
 * and each neighbouring pair is checked for days no statement covers, days covered twice, and an
 * opening balance that differs from the previous closing. chainFindingText turns each finding into
 * a sentence. Findings name statements by their index in the given list, so names must follow the
 * same order.
 */
#include "StatementChain.h"

#include "core/BalanceCheck.h"

#include <numeric>

namespace tf {

QList<ChainFinding> checkStatementChain(const QList<Statement> &statements)
{
    QList<int> order(statements.size());
    // Indices are sorted rather than statements, so each finding can point back to the caller's
    // list.
    std::iota(order.begin(), order.end(), 0);
    // Statements without dates say nothing about the chain.
    order.removeIf([&](int i) { return !statements.at(i).from.isValid() || !statements.at(i).to.isValid(); });
    // A stable sort keeps the given order for statements that start on the same day.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return statements.at(a).from < statements.at(b).from; });

    QList<ChainFinding> findings;
    for (qsizetype k = 1; k < order.size(); ++k) {
        const int p = order.at(k - 1);
        const int n = order.at(k);
        const Statement &before = statements.at(p);
        const Statement &after = statements.at(n);
        // Adjacent days give nothing. Traced: one statement ending on the 31st, with the next
        // starting on the 3rd, reports a gap from the 1st to the 2nd.
        if (after.from > before.to.addDays(1)) {
            findings.append({ChainFinding::Kind::Gap, p, n, 0, 0, before.to.addDays(1), after.from.addDays(-1)});
        } else if (after.from <= before.to) {
            // The overlap ends at the earlier of the two last days, which covers a statement lying
            // wholly inside the one before it.
            findings.append({ChainFinding::Kind::Overlap, p, n, 0, 0, after.from, std::min(before.to, after.to)});
        }
        // The balances are compared whether or not the dates meet, and only when both are known.
        if (before.closingCents && after.openingCents && *before.closingCents != *after.openingCents)
            findings.append({ChainFinding::Kind::BalanceMismatch, p, n, *before.closingCents, *after.openingCents, {}, {}});
    }
    return findings;
}

QString chainFindingText(const ChainFinding &finding, const QStringList &names)
{
    // names.value gives an empty string for an index without a name.
    const QString previous = names.value(finding.previous);
    const QString next = names.value(finding.next);
    switch (finding.kind) {
    case ChainFinding::Kind::BalanceMismatch:
        // foundCents is the later statement's opening; expectedCents is the earlier one's closing.
        return QStringLiteral("%1 opens at %2, but %3 closed at %4")
            .arg(next, plainCents(finding.foundCents), previous, plainCents(finding.expectedCents));
    case ChainFinding::Kind::Gap:
        return QStringLiteral("no statement covers %1 to %2 (between %3 and %4)")
            .arg(finding.from.toString(Qt::ISODate), finding.to.toString(Qt::ISODate), previous, next);
    case ChainFinding::Kind::Overlap:
        return QStringLiteral("%1 and %2 both cover %3 to %4")
            .arg(previous, next, finding.from.toString(Qt::ISODate), finding.to.toString(Qt::ISODate));
    }
    return QString();
}

} // namespace tf
