#pragma once

// Fixtures shared by the data preview tests: rows and zones written inline.

#include "core/AppState.h"
#include "core/ExtractedRow.h"
#include "core/Zone.h"

#include <QString>

#include <initializer_list>
#include <utility>

namespace tftest {

inline tf::ExtractedRow makeRow(std::initializer_list<std::pair<const char *, const char *>> fields)
{
    tf::ExtractedRow row;
    for (const auto &[key, text] : fields)
        row.set(QString::fromUtf8(key), QString::fromUtf8(text));
    return row;
}

inline tf::Zone makeZone(const QString &name, double xPct)
{
    static double nextId = 1000;
    return tf::Zone::drawn(nextId++, name, xPct, 0.1, 0.2, 0.5, 0);
}

// Page 1 holds "Amount" right of "Date " (listed first, named with a trailing
// blank); three rows: two statement lines and an otherwise empty row that only
// carries a page mark.
inline void fillStatement(tf::AppState &state)
{
    state.zonesMap[1] = {makeZone(QStringLiteral("Amount"), 0.6), makeZone(QStringLiteral("Date "), 0.1)};
    state.pageNum = 1;
    state.extractedData = {
        makeRow({{"Date", "01/02"}, {"Amount", "3,50 €"}}),
        makeRow({{"Date", "02/02"}, {"Amount", "say \"hi\""}}),
        makeRow({{"Date", ""}, {"Amount", ""}, {"PAGE NUMBER", "PAGE 1"}}),
    };
}

} // namespace tftest
