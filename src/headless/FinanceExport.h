#pragma once

#include "books/ColumnRoles.h"
#include "books/Statement.h"
#include "core/TextItems.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tf::cli {

enum class FinanceFormat { Ofx, Qif, Camt053 };
std::optional<FinanceFormat> financeFormatFromName(const QString &name);

// The statement settings of a run: the template's "statement" object, then
// --account, --account-type, --currency, --date-format and --year over it.
struct FinanceSettings
{
    StatementSettings settings;
    QStringList warnings;
    QString usageError; // an option's value is wrong
};
FinanceSettings financeSettings(const QString &templatePath, const QHash<QString, QString> &options);

// One input's table, with the text of its first page (where statements
// print their period).
struct FinanceInput
{
    QString name;
    QStringList columns;
    QList<QStringList> rows;
    QString pageText;
};

struct FinanceOutput
{
    QByteArray bytes;
    QStringList messages; // rows left out, chain findings: one line each
    bool rowsLeftOut = false;
    qsizetype transactions = 0; // written, over all statements
    QString error; // nothing could be written
};

// One statement per input, in one file. Rows whose date or amount cannot be
// read are named in messages and left out.
FinanceOutput financeFile(FinanceFormat format, const QList<FinanceInput> &inputs, const ColumnRoles &roles,
                          const StatementSettings &settings);

// The period a page states, its slashed dates read in the order the date
// format gives (month first for MM/DD/YY).
std::optional<StatementPeriod> printedPeriod(const QString &pageText, const StatementSettings &settings);

// The words of a page, in reading order, for finding the statement's period.
QString plainPageText(const PageText &page);

} // namespace tf::cli
