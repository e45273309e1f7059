/*
 * Turns a table's money and date columns into spreadsheet values and number formats. Money cells
 * become amounts in units from cents. Date cells are read with the configured pattern, or the only
 * known one that reads the whole column. completeDates gives them years and they become day
 * numbers. Cells that cannot be read keep no value.
 */
#include "TypedColumns.h"

#include "MoneyText.h"

namespace tf {

// Escapes every character that is neither a date letter nor a common separator with a backslash,
// so it is shown literally.
QString spreadsheetDateFormat(const QString &pattern)
{
    QString out;
    for (QChar c : pattern) {
        const QChar upper = c.toUpper();
        if (upper == u'D' || upper == u'M' || upper == u'Y')
            out.append(upper.toLower());
        else if (c == u'.' || c == u'/' || c == u'-' || c == u' ' || c == u',')
            out.append(c);
        else
            out.append(u'\\').append(c); // shown as it is
    }
    return out;
}

double spreadsheetDay(const QDate &date)
{
    // Day 0 is 30 December 1899, so 31 December 1899 is 1.
    return double(QDate(1899, 12, 30).daysTo(date));
}

TypedColumns typedColumns(const QStringList &columns, const QList<QStringList> &rows, const ColumnRoles &roles,
                          const StatementSettings &settings, const std::optional<StatementPeriod> &printedPeriod)
{
    TypedColumns typed;
    typed.formats = QStringList(columns.size(), QString());
    typed.values = QList<QList<std::optional<double>>>(rows.size(), QList<std::optional<double>>(columns.size()));
    // A row shorter than the header gives empty text for the missing cells.
    const auto cell = [&](qsizetype r, qsizetype c) { return c < rows.at(r).size() ? rows.at(r).at(c) : QString(); };

    for (ColumnRole role : {ColumnRole::Amount, ColumnRole::Debit, ColumnRole::Credit, ColumnRole::Balance}) {
        // A role not assigned, or assigned to a name not in the header, is skipped.
        const qsizetype c = roles.has(role) ? columns.indexOf(roles.column(role)) : -1;
        if (c < 0)
            continue;
        typed.formats[c] = QStringLiteral("#,##0.00");
        for (qsizetype r = 0; r < rows.size(); ++r) {
            // The column gets its number format even when no cell reads as money.
            if (const MoneyRead read = readMoney(cell(r, c)); read.ok())
                typed.values[r][c] = double(*read.cents) / 100.0;
        }
    }

    for (ColumnRole role : {ColumnRole::Date, ColumnRole::ValueDate}) {
        const qsizetype c = roles.has(role) ? columns.indexOf(roles.column(role)) : -1;
        if (c < 0)
            continue;
        QString pattern = settings.dateFormat;
        if (pattern.isEmpty()) {
            QStringList cells;
            for (qsizetype r = 0; r < rows.size(); ++r)
                cells.append(cell(r, c));
            const QStringList candidates = formatsReadingAll(cells);
            // Which of two formats is meant is the user's choice: without it
            // the dates stay text rather than be read the wrong way round.
            if (candidates.size() != 1)
                continue;
            pattern = candidates.first();
        }
        // A configured pattern that does not parse leaves the column as text with no format.
        const auto format = DateFormat::parse(pattern);
        if (!format)
            continue;
        // read keeps the row of each printed date, since completeDates returns one entry per
        // printed date in the same order. Rows that did not read are left out of the sequence, so
        // they do not affect the year rollover.
        QList<qsizetype> read;
        QList<PrintedDate> printed;
        for (qsizetype r = 0; r < rows.size(); ++r) {
            if (const auto date = format->read(cell(r, c))) {
                read.append(r);
                printed.append(*date);
            }
        }
        const YearSource years = yearSource(settings, printedPeriod);
        const QList<std::optional<QDate>> dates = completeDates(printed, years);
        for (qsizetype k = 0; k < read.size(); ++k) {
            if (dates.at(k))
                typed.values[read.at(k)][c] = spreadsheetDay(*dates.at(k));
        }
        // Values are full dates, so the shown format always includes a year, even when the cells
        // printed none.
        typed.formats[c] = spreadsheetDateFormat(format->hasYear() ? format->pattern()
                                                                   : DateFormat::patternWithYear(format->pattern()));
    }
    return typed;
}

} // namespace tf
