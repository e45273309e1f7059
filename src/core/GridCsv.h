#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tf {

// A table as the editor's grids hold it: column titles and rows of cell texts.
struct GridTable
{
    QStringList titles;
    QList<QStringList> rows;
    QList<int> widths; // pixels per column; may be empty
};

// One CSV field of a grid: bare unless it holds a comma, a double quote or a
// line break, then quoted with inner quotes doubled. A carriage return counts
// as a line break too, or a spreadsheet would split the cell.
QString gridCsvField(const QString &text);

// The grid's CSV text: the title line, then one line per row, lines joined by
// a single line feed, no line break after the last line.
QString gridCsvText(const QStringList &titles, const QList<QStringList> &rows);

// The grid's rows as spreadsheets take them from the clipboard: cells joined
// by tabs, rows by CR LF; a cell holding a tab, comma, line break or double
// quote quoted with inner quotes doubled.
QString gridClipboardText(const QList<QStringList> &rows);

} // namespace tf
