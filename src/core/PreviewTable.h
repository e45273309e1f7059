#pragma once

#include "ExtractedRow.h"
#include "ExtractionPrefs.h"
#include "Zone.h"

#include <QString>
#include <QStringList>

namespace tf {

// Columns of the preview table: every key of every row except PAGE NUMBER,
// in order of first occurrence, sorted by the xPct of the first zone with that
// trimmed name (pages ascending); unmatched keys last. PAGE NUMBER is added
// last when page breaks show as a column and some row carries a mark.
QStringList previewColumns(const RowList &rows, const ZonesMap &zonesMap, const ExtractionPrefs &prefs);

// A preview row is shown unless every one of its cells is empty.
bool isRowShown(const ExtractedRow &row, const QStringList &columns);

// One column of the rows, one value per line (no header, no final line feed).
QString columnText(const RowList &rows, const QString &column);

// Columns of the CSV: the trimmed names of the zones of every extracted page,
// each name as often as one page bears it, ordered by the xPct of the leftmost
// zone that bears it (a zone without text still gives its column); then any
// other key the rows carry, in order of first occurrence; then PAGE NUMBER
// when page breaks show as a column. With the same zones on every page this
// is that page's zones in x order.
QStringList csvColumns(const RowList &rows, const ZonesMap &zonesMap, const QList<int> &pages,
                       const ExtractionPrefs &prefs);
// The same for rows taken with one list of zones on every page.
QStringList csvColumns(const ZoneList &zones, const ExtractionPrefs &prefs);

// The CSV text: header names bare unless they need quotes, every data field
// quoted, every line ended by a line feed.
QString csvText(const RowList &rows, const QStringList &columns);

} // namespace tf
