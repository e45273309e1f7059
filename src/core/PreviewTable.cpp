/*
 * Builds the column lists and text exports of the extracted table. previewColumns orders the keys
 * the rows carry by where their zones sit, while csvColumns starts from the zones themselves, so a
 * column appears even when no row filled it. csvText writes a header whose names are quoted only
 * when needed, then every field quoted, with embedded quotes doubled.
 */
#include "PreviewTable.h"

#include "Text.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace tf {

namespace {

// Doubles each quote and wraps the field in quotes, e.g. a"b becomes "a""b".
QString quoted(const QString &field)
{
    QString out = field;
    out.replace(u'"', QStringLiteral("\"\""));
    return u'"' + out + u'"';
}

// Gives the same result as quoted but writes into out: each slice up to and including a quote is
// copied, then a second quote is added.
void appendQuoted(QString &out, const QString &field)
{
    out += u'"';
    const QStringView text(field);
    qsizetype from = 0;
    for (qsizetype quote = text.indexOf(u'"'); quote >= 0; quote = text.indexOf(u'"', from)) {
        out += text.sliced(from, quote + 1 - from);
        out += u'"';
        from = quote + 1;
    }
    out += text.sliced(from);
    out += u'"';
}

// A name holding a comma, quote or line break would split or mangle the header line, so only such
// names are quoted.
QString headerName(const QString &name)
{
    const bool needsQuotes = name.contains(u',') || name.contains(u'"') || name.contains(u'\n')
        || name.contains(u'\r');
    return needsQuotes ? quoted(name) : name;
}

bool pageBreaksAsColumn(const ExtractionPrefs &prefs)
{
    return prefs.showPageBreaks() && prefs.pageBreakStyle() == QLatin1String("column");
}

} // namespace

QStringList previewColumns(const RowList &rows, const ZonesMap &zonesMap, const ExtractionPrefs &prefs)
{
    QStringList keys;
    QSet<QString> seen;
    // Notes whether any row has a non-empty page mark; the mark key itself is kept out of the
    // sorted columns.
    bool anyMark = false;
    for (const ExtractedRow &row : rows) {
        for (const auto &field : row.fields()) {
            if (field.first == kPageNumberKey) {
                anyMark = anyMark || !field.second.isEmpty();
                continue;
            }
            if (!seen.contains(field.first)) {
                seen.insert(field.first);
                keys.append(field.first);
            }
        }
    }

    // Keys with no zone of the same trimmed name sort after every zone's key, and the stable sort
    // keeps their first-occurrence order.
    constexpr double kUnmatched = 999999;
    QHash<QString, double> position;
    for (auto page = zonesMap.cbegin(); page != zonesMap.cend(); ++page) {
        for (const Zone &z : page.value()) {
            const QString key = trimBlank(z.name);
            if (!position.contains(key))
                position.insert(key, z.xPct);
        }
    }
    std::stable_sort(keys.begin(), keys.end(), [&](const QString &a, const QString &b) {
        return position.value(a, kUnmatched) < position.value(b, kUnmatched);
    });

    if (pageBreaksAsColumn(prefs) && anyMark)
        keys.append(kPageNumberKey);
    return keys;
}

// False only when every listed column is empty for the row; with no columns, nothing is shown.
bool isRowShown(const ExtractedRow &row, const QStringList &columns)
{
    return std::any_of(columns.begin(), columns.end(),
                       [&](const QString &c) { return !row.value(c).isEmpty(); });
}

QString columnText(const RowList &rows, const QString &column)
{
    QStringList lines;
    lines.reserve(rows.size());
    for (const ExtractedRow &row : rows)
        lines.append(row.value(column));
    return lines.join(u'\n');
}

QStringList csvColumns(const RowList &rows, const ZonesMap &zonesMap, const QList<int> &pages,
                       const ExtractionPrefs &prefs)
{
    struct Column
    {
        QString name;
        double x;
    };
    QList<Column> columns;
    // Where the columns of each name are, in order: a look-up per zone
    // instead of a pass over every column.
    QHash<QString, QList<qsizetype>> columnsNamed;
    // Sorting and dropping duplicates make the columns independent of the order and repeats of the
    // given pages.
    QList<int> pagesAscending = pages;
    std::sort(pagesAscending.begin(), pagesAscending.end());
    pagesAscending.erase(std::unique(pagesAscending.begin(), pagesAscending.end()), pagesAscending.end());
    for (int page : pagesAscending) {
        // The n-th zone of a name on a page is the n-th column of that name, so
        // a page with two zones of one name gives two columns, as before.
        QHash<QString, int> occurrencesOnPage;
        for (const Zone &z : zonesInXOrder(zonesMap.value(page))) {
            const QString key = trimBlank(z.name);
            // Counts the zones of this name already met on this page: the second zone named X maps
            // to the second X column, which is made if no earlier page had two.
            const int occurrence = occurrencesOnPage[key]++;
            QList<qsizetype> &named = columnsNamed[key];
            if (occurrence < named.size()) {
                Column &match = columns[named.at(occurrence)];
                // A column keeps the leftmost xPct any page gives it, e.g. 40 on page 1 and 35 on
                // page 2 gives 35.
                match.x = std::min(match.x, z.xPct);
            } else {
                named.append(columns.size());
                columns.append({key, z.xPct});
            }
        }
    }
    std::stable_sort(columns.begin(), columns.end(),
                     [](const Column &a, const Column &b) { return a.x < b.x; });

    QStringList names;
    QSet<QString> known;
    for (const Column &c : columns) {
        names.append(c.name);
        known.insert(c.name);
    }
    // Columns the rows gained elsewhere (the data editor) follow the zones'.
    for (const ExtractedRow &row : rows) {
        for (const auto &field : row.fields()) {
            if (field.first == kPageNumberKey || known.contains(field.first))
                continue;
            known.insert(field.first);
            names.append(field.first);
        }
    }
    if (pageBreaksAsColumn(prefs))
        names.append(kPageNumberKey);
    return names;
}

QStringList csvColumns(const ZoneList &zones, const ExtractionPrefs &prefs)
{
    // Treats the zones as those of a single page 1 with no rows, so only zone names and the
    // page-number key can appear.
    return csvColumns({}, ZonesMap{{1, zones}}, {1}, prefs);
}

QString csvText(const RowList &rows, const QStringList &columns)
{
    QString out;
    QStringList header;
    for (const QString &c : columns)
        header.append(headerName(c));
    out += header.join(u',') + u'\n';
    // Written straight into the text: a field made on its own and then
    // joined would cost several copies of every cell.
    for (const ExtractedRow &row : rows) {
        for (qsizetype i = 0; i < columns.size(); ++i) {
            if (i > 0)
                out += u',';
            // Every field is quoted whatever it holds, so commas and line breaks inside cells stay
            // within one field.
            appendQuoted(out, row.value(columns.at(i)));
        }
        out += u'\n';
    }
    return out;
}

} // namespace tf
