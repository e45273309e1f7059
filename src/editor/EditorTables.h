#pragma once

#include "grid/GridTypes.h"

#include "core/ExtractedRow.h"
#include "core/ExtractionPrefs.h"
#include "core/Zone.h"

#include <QList>
#include <QStringList>

namespace tf {

inline const QString kRunningBalanceTitle = QStringLiteral("Running Balance");
inline const QString kCategoryAmountTitle = QStringLiteral("Category Amount");

// Columns of the extract grid: the keys of the rows in order of first
// appearance; first those named by a zone of the page shown (left to right),
// then the others; PAGE NUMBER last when page breaks show as a column and the
// rows carry it.
//
// The order comes from the first kDiscoveryRows rows. Keys that first appear
// further down are appended after them, so that saving (which writes back only
// the grid's columns) cannot drop their text.
inline constexpr int kDiscoveryRows = 100;
QStringList extractGridColumns(const RowList &rows, const ZoneList &pageZones, const ExtractionPrefs &prefs);

// The extract grid's cells: one row per extracted row, one text per column.
QList<QStringList> extractGridRows(const RowList &rows, const QStringList &columns);

// A column that holds data: titled, not a placeholder (_empty_...), not PAGE NUMBER.
bool isDataColumn(const QString &title);

// --- Running balance

// What the Auto-Balance dialog offers and preselects for a table.
struct BalanceDialogState
{
    bool open = false;
    QStringList columnLabels; // the debit and credit choices, by column index
    QList<int> insertColumns; // the insert-after choices (data columns)
    int debit = -1;           // -1: "(None)"
    int credit = -1;
    int insertAfter = -1;     // -1 when there is no data column
    QString initialBalance;
};

// The choices and preselection for these column titles.
BalanceDialogState balanceDialogFor(const QStringList &titles);

struct BalanceChoice
{
    int debit = -1;
    int credit = -1;
    int insertAfter = -1;
    QString initialBalance;
};

struct BalanceTable
{
    QList<GridColumn> columns;
    QList<QStringList> rows;
};

// The table with a Running Balance column after insertAfter: starting from
// the initial balance (signed), each row adds its credit and takes its debit,
// both read as magnitudes.
BalanceTable buildBalanceTable(const QStringList &titles, const QList<QStringList> &rows,
                               const BalanceChoice &choice);

// Columns of a table restored from a saved tab: numeric for the given titles,
// widths from the snapshot (100 when missing).
QList<GridColumn> restoredColumns(const QStringList &titles, const QList<int> &widths,
                                  const QStringList &numericTitles, bool readOnly);

} // namespace tf
