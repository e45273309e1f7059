#include "PreviewTable.h"

#include "Text.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace tf {

namespace {

QString quoted(const QString &field)
{
    QString out = field;
    out.replace(u'"', QStringLiteral("\"\""));
    return u'"' + out + u'"';
}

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

QStringList csvColumns(const ZoneList &pageZones, const ExtractionPrefs &prefs)
{
    QStringList columns;
    for (const Zone &z : zonesInXOrder(pageZones))
        columns.append(trimBlank(z.name));
    if (pageBreaksAsColumn(prefs))
        columns.append(kPageNumberKey);
    return columns;
}

QString csvText(const RowList &rows, const QStringList &columns)
{
    QString out;
    QStringList header;
    for (const QString &c : columns)
        header.append(headerName(c));
    out += header.join(u',') + u'\n';
    for (const ExtractedRow &row : rows) {
        QStringList fields;
        fields.reserve(columns.size());
        for (const QString &c : columns)
            fields.append(quoted(row.value(c)));
        out += fields.join(u',') + u'\n';
    }
    return out;
}

} // namespace tf
