#pragma once

#include "Statement.h"

#include <QList>
#include <QString>

namespace tf {

// What is wrong between two statements of one account, taken in the order of
// their periods: the opening balance of one is not the closing balance of
// the one before, days lie between them, or they cover the same days.
struct ChainFinding
{
    enum class Kind { BalanceMismatch, Gap, Overlap };
    Kind kind = Kind::Gap;
    int previous = -1; // indexes in the list given
    int next = -1;
    qint64 expectedCents = 0; // BalanceMismatch: the closing balance before
    qint64 foundCents = 0;    // and the opening balance after
    QDate from;               // Gap and Overlap: the days concerned
    QDate to;
};

QList<ChainFinding> checkStatementChain(const QList<Statement> &statements);

// A finding in words, naming the statements by the names given.
QString chainFindingText(const ChainFinding &finding, const QStringList &names);

} // namespace tf
