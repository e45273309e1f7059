#pragma once

#include "ColumnRoles.h"
#include "StatementDates.h"

#include "core/JsonText.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tf {

enum class AccountType { Checking, Savings, CreditCard };
QString accountTypeKey(AccountType type); // "checking", "savings", "creditcard"
std::optional<AccountType> accountTypeFromKey(const QString &key);

// What a finance export needs beyond the table: from a template's
// "statement" object, the user or the command line.
struct StatementSettings
{
    QString account;
    AccountType accountType = AccountType::Checking;
    QString currency;
    QString dateFormat; // empty: chosen from the date column's cells
    std::optional<int> year;
    // Card statements print purchases as positive amounts; they are money out.
    bool invertSign = false;
};

// The "statement" object of a template's root (an object root; an array root
// has none). Keys it does not know, or of the wrong type, are left alone;
// problems lists what could not be taken, in words.
struct StatementSettingsRead
{
    StatementSettings settings;
    QStringList problems;
};
StatementSettingsRead statementSettingsFromTemplate(const Json &root);

// Where the years of dates printed without one come from: the year the user
// gave (for the first row), else the period the statement prints.
YearSource yearSource(const StatementSettings &settings, const std::optional<StatementPeriod> &printedPeriod);

// One row of money, ready for a finance file.
struct Transaction
{
    int row = -1; // index in the table
    QDate date;
    std::optional<QDate> valueDate;
    qint64 cents = 0; // signed: negative is money out
    QString description;
    QString reference;
    std::optional<qint64> balanceCents;
};

// A row that moves money but cannot be read, named before anything is written.
struct RowProblem
{
    enum class Field { Date, ValueDate, Amount, Balance };
    int row = -1;
    Field field = Field::Amount;
    QString column;
    QString text;
    QString why;
};
QString rowProblemText(const RowProblem &problem); // "row 4: date '31.04.' (not a date)"

struct Statement
{
    QList<Transaction> transactions;
    QList<RowProblem> problems;
    // From the period printed, else the first and last transaction's dates.
    QDate from;
    QDate to;
    std::optional<qint64> openingCents;
    std::optional<qint64> closingCents;
    QString dateFormat; // the format the dates were read with
};

// Reads a table by its column roles. Rows moving no money (blank, headings,
// continuation lines) are left out; a balance-only row before the first
// transaction opens the statement. A row with money whose date or amount
// cannot be read is named in problems and left out of transactions.
// When settings give no date format, the one known format reading every date
// cell is taken; when none or several do, every row is a problem and
// formatCandidates says which formats were possible.
struct StatementRead
{
    Statement statement;
    QStringList formatCandidates;
    QString error; // the table cannot be read at all (no date or money column...)
    bool ok() const { return error.isEmpty(); }
};
StatementRead readStatement(const QStringList &columns, const QList<QStringList> &rows, const ColumnRoles &roles,
                            const StatementSettings &settings, const std::optional<StatementPeriod> &printedPeriod);

} // namespace tf
