#pragma once

// Helpers of the editor tests: rows and zones written compactly, and a text
// form of a grid's filled rows.

#include "core/AppState.h"
#include "core/ExtractedRow.h"
#include "core/Zone.h"
#include "editor/grid/SheetModel.h"

#include <QStringList>

namespace tftest {

// "Date=01/02|Amount=3.50" -> a row with those fields in that order.
inline tf::ExtractedRow row(const QString &fields)
{
    tf::ExtractedRow r;
    for (const QString &field : fields.split(u'|', Qt::SkipEmptyParts)) {
        const qsizetype eq = field.indexOf(u'=');
        r.set(field.left(eq), field.mid(eq + 1));
    }
    return r;
}

inline tf::RowList rows(const QStringList &lines)
{
    tf::RowList list;
    for (const QString &line : lines)
        list.append(row(line));
    return list;
}

inline QString rowsText(const tf::RowList &rows)
{
    QStringList out;
    for (const tf::ExtractedRow &r : rows) {
        QStringList fields;
        for (const auto &field : r.fields())
            fields.append(field.first + u'=' + field.second);
        out.append(fields.join(u'|'));
    }
    return out.join(QStringLiteral(" / "));
}

// The grid's rows up to the last one holding text, cells joined by "|" and
// rows by ";".
inline QString gridText(const tf::SheetModel &grid)
{
    const QList<QStringList> data = grid.getData();
    QStringList lines;
    for (const QStringList &cells : data)
        lines.append(cells.join(u'|'));
    while (!lines.isEmpty() && lines.last().count(u'|') == lines.last().size())
        lines.removeLast();
    return lines.join(u';');
}

inline tf::Zone zone(const QString &name, double x)
{
    return tf::Zone::drawn(x * 1000, name, x, 0.1, 0.05, 0.5, 0);
}

inline void setZones(tf::AppState &state, const QList<tf::Zone> &zones)
{
    state.pageNum = 1;
    state.zonesMap[1] = zones;
}

} // namespace tftest
