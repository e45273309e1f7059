/*
 * Derives the tables the data editor shows from extracted rows. It picks the Extract grid's column
 * order, and fills the running-balance dialog from column titles. It computes the running-balance
 * column, and rebuilds column definitions for a restored tab.
 */
#include "EditorTables.h"

#include "core/Amounts.h"
#include "core/BatchSheets.h"
#include "core/Text.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace tf {

QStringList extractGridColumns(const RowList &rows, const ZoneList &pageZones, const ExtractionPrefs &prefs)
{
    QStringList keys;
    QSet<QString> seen;
    const auto collect = [&](const ExtractedRow &row) {
        for (const auto &field : row.fields()) {
            if (!seen.contains(field.first)) {
                seen.insert(field.first);
                keys.append(field.first);
            }
        }
    };
    // Only the first kDiscoveryRows rows define the leading keys. Their first-seen order, together
    // with the zones, fixes the front of the column list.
    const qsizetype scanned = std::min<qsizetype>(rows.size(), kDiscoveryRows);
    for (qsizetype i = 0; i < scanned; ++i)
        collect(rows.at(i));
    const bool pageNumberCollected = seen.contains(kPageNumberKey);

    ZoneList zones = pageZones;
    // Zones go left to right by xPct, and the stable sort keeps list order on ties. For example,
    // with zones Amount at 70 and Date at 10 and keys Date, Desc and Amount, the columns start
    // Date, Amount, Desc.
    std::stable_sort(zones.begin(), zones.end(), [](const Zone &a, const Zone &b) { return a.xPct < b.xPct; });
    QStringList columns;
    QSet<QString> taken;
    for (const Zone &zone : zones) {
        const QString name = trimBlank(zone.name);
        // A zone's name becomes a column only when the scanned rows use it as a key, and only
        // once.
        if (seen.contains(name) && !taken.contains(name) && name != kPageNumberKey) {
            columns.append(name);
            taken.insert(name);
        }
    }
    for (const QString &key : keys) {
        if (!taken.contains(key) && key != kPageNumberKey) {
            columns.append(key);
            taken.insert(key);
        }
    }
    // Keys first seen further down: after the others rather than lost on save.
    bool anyMark = false;
    // This scans every row, not just the discovery rows, so no key is lost on save; it also notes
    // any page-break row.
    for (const ExtractedRow &row : rows) {
        anyMark = anyMark || row.isPageBreak();
        for (const auto &field : row.fields()) {
            if (!taken.contains(field.first) && field.first != kPageNumberKey) {
                columns.append(field.first);
                taken.insert(field.first);
            }
        }
    }
    // The page-number key never appears in the middle. It comes last, and only in "column" style,
    // when the scanned rows carry it or some row is a page break.
    if (prefs.showPageBreaks() && prefs.pageBreakStyle() == QLatin1String("column")
        && (pageNumberCollected || anyMark))
        columns.append(kPageNumberKey);
    return columns;
}

QList<QStringList> extractGridRows(const RowList &rows, const QStringList &columns)
{
    return rowsUnderColumns(rows, columns);
}

bool isDataColumn(const QString &title)
{
    return !isBlank(title) && !title.startsWith(QLatin1String("_empty_")) && title != kPageNumberKey;
}

BalanceDialogState balanceDialogFor(const QStringList &titles)
{
    // Titles are lowercased before matching, and the first matching column wins. A title that
    // matches both patterns can become both debit and credit.
    static const QRegularExpression debitPattern(QStringLiteral("debit|débito|egreso|withdraw|cargo"));
    static const QRegularExpression creditPattern(QStringLiteral("credit|crédito|ingreso|deposit|abono"));
    BalanceDialogState dialog;
    for (int i = 0; i < titles.size(); ++i) {
        const QString &title = titles.at(i);
        // Empty titles are labelled by 1-based position, e.g. the first column becomes "Column 1".
        dialog.columnLabels.append(title.isEmpty() ? QStringLiteral("Column %1").arg(i + 1) : title);
        const QString lower = title.toLower();
        if (dialog.debit < 0 && debitPattern.match(lower).hasMatch())
            dialog.debit = i;
        if (dialog.credit < 0 && creditPattern.match(lower).hasMatch())
            dialog.credit = i;
        if (isDataColumn(title))
            dialog.insertColumns.append(i);
    }
    // The suggested place is after the last data column, or -1 when there is none, which means the
    // end.
    dialog.insertAfter = dialog.insertColumns.isEmpty() ? -1 : dialog.insertColumns.last();
    return dialog;
}

BalanceTable buildBalanceTable(const QStringList &titles, const QList<QStringList> &rows,
                               const BalanceChoice &choice)
{
    // A negative insertAfter puts the balance after the last title.
    const int position = choice.insertAfter >= 0 ? choice.insertAfter + 1 : int(titles.size());
    const auto cell = [](const QStringList &row, int column) {
        return column >= 0 && column < row.size() ? row.at(column) : QString();
    };

    BalanceTable table;
    table.rows.reserve(rows.size());
    double balance = parseAmount(choice.initialBalance);
    for (const QStringList &row : rows) {
        // Absolute values are taken, so a debit written as -20 still subtracts 20. For example, a
        // starting balance of 100, credit 50 and debit -20 give 130, shown with two decimals.
        const double credit = choice.credit >= 0 ? std::fabs(parseAmount(cell(row, choice.credit))) : 0.0;
        const double debit = choice.debit >= 0 ? std::fabs(parseAmount(cell(row, choice.debit))) : 0.0;
        balance = balance + credit - debit;
        QStringList cells = row;
        // Short rows are padded with empty cells up to the insert position, so the balance lands
        // in the right column.
        if (cells.size() < position)
            cells.resize(position);
        cells.insert(std::min<qsizetype>(position, cells.size()), formatAmount(balance, 2, 2));
        table.rows.append(cells);
    }

    QStringList newTitles = titles;
    // The title is inserted at a position clamped to the title count, so a row padded past that
    // count still gets its balance title at the end.
    const int at = std::min<int>(position, int(newTitles.size()));
    newTitles.insert(at, kRunningBalanceTitle);
    for (int i = 0; i < newTitles.size(); ++i) {
        if (i == at)
            table.columns.append(GridColumn::numeric(kRunningBalanceTitle, 140));
        else if (newTitles.at(i) == kPageNumberKey)
            table.columns.append(GridColumn::text(newTitles.at(i), 120));
        else
            table.columns.append(GridColumn::text(newTitles.at(i), 200));
    }
    return table;
}

QList<GridColumn> restoredColumns(const QStringList &titles, const QList<int> &widths,
                                  const QStringList &numericTitles, bool readOnly)
{
    QList<GridColumn> columns;
    for (int i = 0; i < titles.size(); ++i) {
        // A missing or non-positive saved width falls back to 100.
        const int width = i < widths.size() && widths.at(i) > 0 ? widths.at(i) : 100;
        GridColumn column = numericTitles.contains(titles.at(i)) ? GridColumn::numeric(titles.at(i), width)
                                                                 : GridColumn::text(titles.at(i), width);
        column.readOnly = readOnly;
        columns.append(column);
    }
    return columns;
}

} // namespace tf
