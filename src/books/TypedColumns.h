#pragma once

#include "ColumnRoles.h"
#include "Statement.h"
#include "StatementDates.h"

#include <QDate>
#include <QList>
#include <QStringList>

#include <optional>

namespace tf {

// The cells of a table as numbers and dates, for a workbook of values: money
// columns (amount, debit, credit, balance) as numbers, date columns as dates
// with the year the statement gives them. A cell that cannot be read has no
// value and stays text, so nothing is lost or turned into zero.
struct TypedColumns
{
    // Per column: the spreadsheet number format, empty for a text column.
    QStringList formats;
    // Per row, per column: the value (a date as a spreadsheet day number).
    QList<QList<std::optional<double>>> values;
};

TypedColumns typedColumns(const QStringList &columns, const QList<QStringList> &rows, const ColumnRoles &roles,
                          const StatementSettings &settings, const std::optional<StatementPeriod> &printedPeriod);

// The spreadsheet format showing dates as the pattern prints them
// ("DD.MM.YYYY" gives "dd.mm.yyyy", "MMM DD" gives "mmm dd").
QString spreadsheetDateFormat(const QString &pattern);

// Days since 30 December 1899, as spreadsheets count dates.
double spreadsheetDay(const QDate &date);

} // namespace tf
