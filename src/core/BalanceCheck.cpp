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
QString amountPatternText(const QString &digit)
{
    return QStringLiteral("\\(?[-\u2212+]?\\s?[$€£]?\\s?%1{1,3}(?:[ \u00a0.,']%1{3})*(?:%1+)?(?:[.,]%1{1,2})?(?!%1)"
                          "\\)?(?:\\s?-(?!%1))?(?:\\s?(?:CR|DR|Cr|Dr|cr|dr)\\b)?")
        .arg(digit);
}

const QRegularExpression &amountPattern()
{
    static const QRegularExpression pattern(amountPatternText(QStringLiteral("\\d")));
    return pattern;
}

// One amount and nothing else, in ASCII digits: what a typed opening balance
// must be. parseAmount reads only ASCII digits, so other digits would read as 0.
const QRegularExpression &wholeAmountPattern()
{
    static const QRegularExpression pattern(QStringLiteral("\\A(?:%1)\\z").arg(amountPatternText(QStringLiteral("[0-9]"))));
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

// The cents of a cell's amounts, summed; nothing when one of them or the
// sum is beyond exact cents.
std::optional<qint64> sumCents(const QList<double> &amounts, bool magnitudes)
{
    qint64 sum = 0;
    for (double amount : amounts) {
        const std::optional<qint64> cents = exactCents(magnitudes ? std::fabs(amount) : amount);
        const std::optional<qint64> next = cents ? addCents(sum, *cents) : std::nullopt;
        if (!next)
            return std::nullopt;
        sum = *next;
    }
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

std::optional<qint64> exactCents(double amount)
{
    if (!std::isfinite(amount))
        return std::nullopt;
    const double cents = std::round(amount * 100.0);
    if (std::fabs(cents) > double(kMaxExactCents))
        return std::nullopt;
    return qint64(cents);
}

std::optional<qint64> addCents(qint64 a, qint64 b)
{
    qint64 sum = 0;
#if defined(__GNUC__) || defined(__clang__)
    if (__builtin_add_overflow(a, b, &sum))
        return std::nullopt;
#else
    if ((b > 0 && a > std::numeric_limits<qint64>::max() - b) || (b < 0 && a < std::numeric_limits<qint64>::min() - b))
        return std::nullopt;
    sum = a + b;
#endif
    if (sum > kMaxExactCents || sum < -kMaxExactCents)
        return std::nullopt;
    return sum;
}

QString plainCents(qint64 cents)
{
    // Through unsigned arithmetic, so that even the most negative value has a magnitude.
    const quint64 magnitude = cents < 0 ? quint64(0) - quint64(cents) : quint64(cents);
    return QStringLiteral("%1%2.%3")
        .arg(cents < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

OpeningBalanceRead readOpeningBalance(const QString &text)
{
    const QString trimmed = text.trimmed();
    // The pattern lets a bracket stand alone; a typed amount has both or neither.
    if (!wholeAmountPattern().match(trimmed).hasMatch() || trimmed.count(u'(') != trimmed.count(u')'))
        return {std::nullopt, OpeningBalanceRead::Problem::NotAnAmount};
    const QList<double> amounts = amountsInCell(trimmed);
    if (amounts.size() != 1)
        return {std::nullopt, OpeningBalanceRead::Problem::NotAnAmount};
    const std::optional<qint64> cents = exactCents(amounts.first());
    if (!cents)
        return {std::nullopt, OpeningBalanceRead::Problem::TooLarge};
    return {cents, OpeningBalanceRead::Problem::None};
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
                                 std::optional<qint64> openingCents)
{
    BalanceCheckResult result;
    qint64 running = 0;
    if (openingCents) {
        if (*openingCents > kMaxExactCents || *openingCents < -kMaxExactCents) {
            result.unreadable = UnreadableAmount{-1, plainCents(*openingCents), false};
            return result;
        }
        running = *openingCents;
        result.started = true;
        result.openingCents = running;
    }
    const bool signedColumn = columns.debit >= 0 && columns.debit == columns.credit;
    // The first cell of the row whose amounts are beyond exact cents, if any.
    const auto unreadableCell = [&](const QStringList &row, std::initializer_list<int> cells) {
        for (int column : cells) {
            if (column >= 0 && !sumCents(amountsInCell(cellAt(row, column)), false))
                return cellAt(row, column);
        }
        return QString();
    };

    for (int i = 0; i < rows.size(); ++i) {
        const QStringList &row = rows.at(i);
        std::optional<qint64> movement;
        if (signedColumn) {
            movement = sumCents(amountsInCell(cellAt(row, columns.debit)), false);
        } else {
            const std::optional<qint64> in = sumCents(amountsInCell(cellAt(row, columns.credit)), true);
            const std::optional<qint64> out = sumCents(amountsInCell(cellAt(row, columns.debit)), true);
            if (in && out)
                movement = addCents(*in, -*out);
        }
        const QList<double> printedAmounts = amountsInCell(cellAt(row, columns.balance));
        // Two rows folded into one print two balances: the last one closes it.
        std::optional<qint64> printed;
        if (!printedAmounts.isEmpty())
            printed = exactCents(printedAmounts.last());
        if (!movement || (!printedAmounts.isEmpty() && !printed)) {
            const QString text = unreadableCell(row, {columns.debit, columns.credit, columns.balance});
            result.unreadable = UnreadableAmount{i, text, text.isEmpty()};
            return result;
        }

        if (!result.started) {
            if (!printed)
                continue;
            // The first printed balance already holds this row's movements.
            const std::optional<qint64> opening = addCents(*printed, -*movement);
            if (!opening) {
                result.unreadable = UnreadableAmount{i, QString(), true};
                return result;
            }
            result.started = true;
            result.startRow = i;
            running = *printed;
            result.openingCents = opening;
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
        const std::optional<qint64> carried = addCents(running, *movement);
        if (!carried) {
            result.unreadable = UnreadableAmount{i, QString(), true};
            return result;
        }
        running = *carried;
        if (!printed)
            continue;

        const qint64 found = *printed;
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
