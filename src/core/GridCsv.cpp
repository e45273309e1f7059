/*
 * Builds CSV and clipboard text from grid cells. Each cell is first checked by holdsAny, and any
 * cell holding a separator, a quote or a line break is wrapped by quoted. CSV splits cells with
 * commas and lines with line feeds. Clipboard text splits cells with tabs and lines with CR LF.
 */
#include "GridCsv.h"

namespace tf {

namespace {

QString quoted(const QString &text)
{
    QString inner = text;
    // Inner quotes are doubled, so a"b becomes "a""b".
    inner.replace(u'"', QStringLiteral("\"\""));
    return u'"' + inner + u'"';
}

bool holdsAny(const QString &text, QStringView characters)
{
    for (QChar c : characters) {
        if (text.contains(c))
            return true;
    }
    return false;
}

} // namespace

QString gridCsvField(const QString &text)
{
    return holdsAny(text, u",\"\n\r") ? quoted(text) : text;
}

QString gridCsvText(const QStringList &titles, const QList<QStringList> &rows)
{
    QStringList lines;
    // The one extra slot is for the title line.
    lines.reserve(rows.size() + 1);
    auto line = [](const QStringList &cells) {
        QStringList fields;
        fields.reserve(cells.size());
        for (const QString &cell : cells)
            fields.append(gridCsvField(cell));
        return fields.join(u',');
    };
    lines.append(line(titles));
    for (const QStringList &row : rows)
        lines.append(line(row));
    return lines.join(u'\n');
}

QString gridClipboardText(const QList<QStringList> &rows)
{
    QStringList lines;
    lines.reserve(rows.size());
    for (const QStringList &row : rows) {
        QStringList cells;
        cells.reserve(row.size());
        for (const QString &cell : row)
            cells.append(holdsAny(cell, u"\t,\n\r\"") ? quoted(cell) : cell);
        lines.append(cells.join(u'\t'));
    }
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace tf
