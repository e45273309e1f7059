#include "BalanceCheck.h"

#include "Amounts.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tf {

namespace {

// One amount as statements print them: an optional sign or bracket, an
// optional currency sign, digits grouped by blanks, dots, commas or
// apostrophes, two decimals at most, then an optional closing bracket,
// trailing minus or CR/DR marker. Groups need three digits, so "12.50 7.00"
// is two amounts while "1 234,56" is one.
const QRegularExpression &amountPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("\\(?[-\u2212+]?\\s?[$€£]?\\s?\\d{1,3}(?:[ \u00a0.,']\\d{3})*(?:\\d+)?(?:[.,]\\d{1,2})?(?!\\d)"
                       "\\)?(?:\\s?-(?!\\d))?(?:\\s?(?:CR|DR|Cr|Dr|cr|dr)\\b)?"));
    return pattern;
}

bool endsWithDebitMarker(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.endsWith(QLatin1String("DR"), Qt::CaseInsensitive);
}

double signedAmount(const QString &text)
{
    const double value = parseAmount(text);
    return endsWithDebitMarker(text) ? -std::fabs(value) : value;
}

QString cellAt(const QStringList &row, int column)
{
    return column >= 0 && column < row.size() ? row.at(column) : QString();
}

qint64 sumCents(const QList<double> &amounts, bool magnitudes)
{
    qint64 sum = 0;
    for (double amount : amounts)
        sum += toCents(magnitudes ? std::fabs(amount) : amount);
    return sum;
}

} // namespace

qint64 toCents(double amount)
{
    if (!std::isfinite(amount))
        return 0;
    const double cents = std::round(amount * 100.0);
    constexpr double limit = double(std::numeric_limits<qint64>::max() / 4);
    return qint64(std::clamp(cents, -limit, limit));
}

QList<double> amountsInCell(const QString &text)
{
    QList<double> amounts;
    if (text.trimmed().isEmpty())
        return amounts;
    QStringList pieces;
    auto matches = amountPattern().globalMatch(text);
    while (matches.hasNext())
        pieces.append(matches.next().captured(0));
    if (pieces.size() <= 1) {
        // One amount (or text the pattern does not know): read the whole
        // cell, as everywhere else in the editor.
        if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }))
            amounts.append(signedAmount(text));
        return amounts;
    }
    for (const QString &piece : pieces)
        amounts.append(signedAmount(piece));
    return amounts;
}

BalanceCheckResult checkBalances(const QList<QStringList> &rows, const BalanceCheckColumns &columns,
                                 std::optional<double> openingBalance)
{
    BalanceCheckResult result;
    qint64 running = 0;
    if (openingBalance) {
        running = toCents(*openingBalance);
        result.started = true;
        result.openingCents = running;
    }
    const bool signedColumn = columns.debit >= 0 && columns.debit == columns.credit;

    for (int i = 0; i < rows.size(); ++i) {
        const QStringList &row = rows.at(i);
        qint64 movement = 0;
        if (signedColumn) {
            movement = sumCents(amountsInCell(cellAt(row, columns.debit)), false);
        } else {
            movement = sumCents(amountsInCell(cellAt(row, columns.credit)), true)
                - sumCents(amountsInCell(cellAt(row, columns.debit)), true);
        }
        const QList<double> printed = amountsInCell(cellAt(row, columns.balance));

        if (!result.started) {
            if (printed.isEmpty())
                continue;
            // The first printed balance already holds this row's movements.
            result.started = true;
            result.startRow = i;
            running = toCents(printed.last());
            result.openingCents = running - movement;
            result.closingCents = running;
            continue;
        }

        const bool movesMoney = !signedColumn
            ? !cellAt(row, columns.credit).trimmed().isEmpty() || !cellAt(row, columns.debit).trimmed().isEmpty()
            : !cellAt(row, columns.debit).trimmed().isEmpty();
        if (movesMoney) {
            ++result.movementRows;
            if (result.breaks.isEmpty())
                ++result.movementRowsReconciled;
        }
        running += movement;
        if (printed.isEmpty())
            continue;

        // Two rows folded into one print two balances: the last one closes it.
        const qint64 found = toCents(printed.last());
        ++result.balanceRowsChecked;
        if (found == running) {
            ++result.balanceRowsMatching;
        } else {
            if (result.breaks.isEmpty() && movesMoney)
                --result.movementRowsReconciled;
            result.breaks.append(BalanceBreak{i, running, found});
            running = found;
        }
        result.closingCents = found;
    }
    return result;
}

int statementBalanceColumn(const QStringList &titles)
{
    static const QRegularExpression balancePattern(QStringLiteral("balance|saldo|solde"),
                                                   QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression computedPattern(QStringLiteral("running"),
                                                    QRegularExpression::CaseInsensitiveOption);
    for (int i = 0; i < titles.size(); ++i) {
        const QString &title = titles.at(i);
        if (balancePattern.match(title).hasMatch() && !computedPattern.match(title).hasMatch())
            return i;
    }
    return -1;
}

} // namespace tf
