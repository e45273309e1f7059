#pragma once

#include <QList>
#include <QStringList>

#include <optional>

namespace tf {

// Which columns of a table hold the money out, the money in and the balance
// the statement prints. Debit and credit may name the same column: it then
// holds signed amounts (negative for money out).
struct BalanceCheckColumns
{
    int debit = -1;
    int credit = -1;
    int balance = -1;
};

// Amounts are compared in whole cents, so long chains add up exactly. A
// double holds every cent only up to some 2^51 cents; beyond this bound an
// amount would be rounded to a figure the statement does not print, so it is
// unreadable instead, and so is a running balance that passes it.
inline constexpr qint64 kMaxExactCents = 999'999'999'999'999; // 9,999,999,999,999.99

// The amount in whole cents, or nothing when it is not finite or beyond
// kMaxExactCents.
std::optional<qint64> exactCents(double amount);

// a + b in cents, or nothing when the sum passes kMaxExactCents (or would
// overflow, whatever the arguments).
std::optional<qint64> addCents(qint64 a, qint64 b);

struct BalanceBreak
{
    int row = -1;
    qint64 expectedCents = 0;
    qint64 foundCents = 0;
};

// Where the check had to stop: an amount beyond kMaxExactCents, or a running
// balance that passed it.
struct UnreadableAmount
{
    int row = -1;
    QString text;              // the cell's text; empty for a running balance
    bool runningTotal = false;
};

struct BalanceCheckResult
{
    // The row the chain starts from: the first row printing a balance, or -1
    // when an opening balance was given (or no row prints one).
    int startRow = -1;
    bool started = false;
    // Rows after the start that print a balance, and how many of those agree
    // with the balance carried down to them.
    int balanceRowsChecked = 0;
    int balanceRowsMatching = 0;
    // Rows moving money after the start, and how many of them lie before the
    // first break (all of them when the chain holds).
    int movementRows = 0;
    int movementRowsReconciled = 0;
    // Every row whose printed balance disagrees with the chain; the chain goes
    // on from the printed figure, so one misread row is one break.
    QList<BalanceBreak> breaks;
    std::optional<qint64> openingCents;
    std::optional<qint64> closingCents;
    std::optional<UnreadableAmount> unreadable;

    // The chain holds only when at least one printed balance was compared
    // with it: a lone balance proves nothing.
    bool holds() const { return started && !unreadable && balanceRowsChecked > 0 && breaks.isEmpty(); }
    std::optional<BalanceBreak> firstBreak() const
    {
        return breaks.isEmpty() ? std::nullopt : std::optional<BalanceBreak>(breaks.first());
    }
};

// Every amount a cell holds, in order. A cell of two rows folded into one
// ("12.50 7.00") holds two; a cell with one amount gives exactly what
// parseAmount gives. A trailing DR marks an amount negative (an overdrawn
// balance), CR positive.
QList<double> amountsInCell(const QString &text);

// Proves a table against its own balance column: each row's printed balance
// must equal the previous balance plus its credits minus its debits, to the
// cent. Rows printing no balance carry the expected figure on. Without an
// opening balance the chain starts at the first row printing one (that row's
// own movements are already in it).
BalanceCheckResult checkBalances(const QList<QStringList> &rows, const BalanceCheckColumns &columns,
                                 std::optional<qint64> openingCents = std::nullopt);

// An opening balance typed by the user, read as the balance column reads a
// cell: "100.00 DR" is -100. Only one well-formed amount is accepted (ASCII
// digits, optional grouping, at most two decimals, an optional sign, brackets,
// currency sign or CR/DR marker); "1e3", "0x10" or "12abc34" are not amounts.
struct OpeningBalanceRead
{
    enum class Problem { None, NotAnAmount, TooLarge };
    std::optional<qint64> cents;
    Problem problem = Problem::None;
};
OpeningBalanceRead readOpeningBalance(const QString &text);

// An amount in cents as "-1234.56", without grouping.
QString plainCents(qint64 cents);

// The column preselected as the statement's balance: the first title naming
// a balance (balance, saldo, solde), other than a computed running balance.
int statementBalanceColumn(const QStringList &titles);

qint64 toCents(double amount);

} // namespace tf
