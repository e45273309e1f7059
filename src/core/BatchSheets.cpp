/*
 * Builds one worksheet per document for the consolidated workbook. batchColumns orders a
 * document's column names and rowsUnderColumns lays each row's values under them. SheetNamer gives
 * each sheet a name. batchSheets runs these steps for every document that has rows, in list order,
 * and shares one namer so names stay unique across the whole workbook.
 */
#include "BatchSheets.h"

#include "Text.h"
#include "XmlText.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace tf {

namespace {

// The place given to columns that no zone names, so the stable sort keeps them after the zone
// columns, in the first row's key order.
constexpr double kNoZonePlace = 999;
// The plain name is cut to 30 units. When a suffix is needed, the base is cut to 31 minus the
// suffix length instead, e.g. 27 for " (3)".
constexpr qsizetype kCutLength = 30;
constexpr qsizetype kMaxSheetName = 31;

QString withoutOuterApostrophes(QString name)
{
    while (name.startsWith(u'\''))
        name.remove(0, 1);
    while (name.endsWith(u'\''))
        name.chop(1);
    return name;
}

} // namespace

QStringList batchColumns(const ZonesMap &zonesMap, const RowList &rows, const ExtractionPrefs &prefs)
{
    struct Named
    {
        QString name;
        double x;
    };
    QList<Named> zones;
    for (auto page = zonesMap.cbegin(); page != zonesMap.cend(); ++page) {
        for (const Zone &zone : page.value()) {
            const QString name = trimBlank(zone.name);
            if (!name.isEmpty())
                zones.append(Named{name, zone.xPct});
        }
    }
    // The sort is stable, so among zones with equal xPct the one from the earlier page keeps its
    // place first.
    std::stable_sort(zones.begin(), zones.end(), [](const Named &a, const Named &b) { return a.x < b.x; });

    // Sorted by x, the first zone met with a name is its leftmost.
    QStringList columns;
    QHash<QString, double> place;
    for (const Named &zone : zones) {
        if (!place.contains(zone.name)) {
            place.insert(zone.name, zone.x);
            columns.append(zone.name);
        }
    }
    if (!rows.isEmpty()) {
        QSet<QString> known(columns.cbegin(), columns.cend());
        for (const QString &key : rows.first().keys()) {
            if (!known.contains(key)) {
                known.insert(key);
                columns.append(key);
            }
        }
    }
    // The page-number column is taken out of wherever it fell and put last. It is added even
    // without a zone or key of that name when any row is a page break.
    if (columns.removeAll(kPageNumberKey) > 0
        || std::any_of(rows.cbegin(), rows.cend(), [](const ExtractedRow &row) { return row.isPageBreak(); })) {
        columns.append(kPageNumberKey);
    }

    // Even when collected, the page-number column is dropped unless page breaks are shown as a
    // column.
    const bool pageColumn = prefs.showPageBreaks() && prefs.pageBreakStyle() == QLatin1String("column");
    QStringList ordered;
    for (const QString &name : std::as_const(columns)) {
        if (name != kPageNumberKey)
            ordered.append(name);
    }
    std::stable_sort(ordered.begin(), ordered.end(), [&](const QString &a, const QString &b) {
        return place.value(a, kNoZonePlace) < place.value(b, kNoZonePlace);
    });
    if (pageColumn && columns.contains(kPageNumberKey))
        ordered.append(kPageNumberKey);
    return ordered;
}

QList<QStringList> rowsUnderColumns(const RowList &rows, const QStringList &columns)
{
    QList<QStringList> cells;
    cells.reserve(rows.size());
    // A row of many fields is looked up through a hash: asking it for each
    // column in turn would be quadratic in the zones.
    constexpr qsizetype kFieldsScanned = 16;
    QHash<QString, QString> byName;
    for (const ExtractedRow &row : rows) {
        QStringList line;
        line.reserve(columns.size());
        // With up to 16 fields a linear lookup per column is cheap. Longer rows rebuild the hash,
        // which is declared outside the loop so each row reuses its storage.
        if (row.fields().size() <= kFieldsScanned) {
            for (const QString &column : columns)
                line.append(row.value(column));
        } else {
            // A row holds each key once (set() replaces).
            byName.clear();
            for (const auto &field : row.fields())
                byName.insert(field.first, field.second);
            for (const QString &column : columns)
                line.append(byName.value(column));
        }
        cells.append(std::move(line));
    }
    return cells;
}

bool SheetNamer::isTaken(const QString &name) const
{
    // The reserved name is refused in any letter case, like every other clash.
    if (name.compare(QLatin1String("History"), Qt::CaseInsensitive) == 0)
        return true;
    return std::any_of(m_names.cbegin(), m_names.cend(),
                       [&](const QString &taken) { return taken.compare(name, Qt::CaseInsensitive) == 0; });
}

QString SheetNamer::next(const QString &documentName)
{
    // k counts the names handed out so far. It numbers "Doc k+1" and is the first suffix tried:
    // for the third sheet (k = 2) a taken name tries " (2)", then " (3)", and so on.
    const int k = int(m_names.size());
    QString name;
    // Characters XML forbids (controls, U+FFFE, U+FFFF) have no place in
    // the workbook's XML either.
    for (QChar c : xmlSafeText(documentName)) {
        // Drops the characters sheet names forbid and every control character below U+0020.
        if (!QStringView(u"[]*/\\?:").contains(c) && c.unicode() >= 0x20)
            name.append(c);
    }
    // Apostrophes are stripped after the cut, so a cut cannot leave one at the end. A name of
    // apostrophes alone ends up empty.
    name = withoutOuterApostrophes(cutToUnits(name, kCutLength));
    if (name.isEmpty())
        name = QStringLiteral("Doc %1").arg(k + 1);
    if (isTaken(name)) {
        const QString base = name;
        for (int n = k;; ++n) {
            const QString suffix = QStringLiteral(" (%1)").arg(n);
            const QString candidate = cutToUnits(base, kMaxSheetName - suffix.size()) + suffix;
            if (!isTaken(candidate)) {
                name = candidate;
                break;
            }
        }
    }
    m_names.append(name);
    return name;
}

QList<BatchSheet> batchSheets(const QList<DocumentEntry> &documents, const ExtractionPrefs &prefs)
{
    QList<BatchSheet> sheets;
    SheetNamer namer;
    for (const DocumentEntry &document : documents) {
        const RowList &rows = document.state.extractedData;
        // A document without rows gets no sheet and uses no namer slot, so "Doc N" counts sheets,
        // not documents.
        if (rows.isEmpty())
            continue;
        BatchSheet sheet;
        sheet.documentId = document.id;
        sheet.columns = batchColumns(document.state.zonesMap, rows, prefs);
        sheet.rows = rowsUnderColumns(rows, sheet.columns);
        sheet.name = namer.next(document.name);
        sheets.append(std::move(sheet));
    }
    return sheets;
}

} // namespace tf
