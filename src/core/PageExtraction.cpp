#include "PageExtraction.h"

#include "Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <unordered_set>

namespace tf {

namespace {

struct ZoneItem
{
    QString str;
    QString zoneName;
    double rawY = 0;
    double x = 0;
};

struct WordCandidate
{
    std::string id;
    double score = 0;
    ZoneItem data;
    Highlight highlight;
};

struct RowCluster
{
    double y = 0;
    QList<ZoneItem> items;
};

void appendFixed6(std::string &out, double v)
{
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 6);
    out.append(buf, res.ptr);
}

// Identity of a word on a page: two runs drawn at the same place (to six
// decimals) give the same ids, so overprinted text is taken once.
std::string wordId(int page, const TextItem &item, qsizetype start)
{
    std::string id = std::to_string(page);
    id += '-';
    appendFixed6(id, item.x);
    id += '-';
    appendFixed6(id, item.y);
    id += '-';
    id += std::to_string(start);
    return id;
}

void takeStrict(const QString &name, const TextItem &item, double left,
                double right, double c, QList<ZoneItem> &taken, HighlightList &highlights)
{
    QString collected;
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype k = 0; k < item.str.size(); ++k) {
        const double centre = item.x + double(k) * c + c / 2;
        if (centre >= left && centre <= right) {
            collected.append(item.str.at(k));
            if (first < 0)
                first = k;
            last = k;
        }
    }
    const QString text = trimBlank(collected);
    if (text.isEmpty())
        return;
    taken.append({text, name, item.rawY, item.x});
    highlights.append({item.x + double(first) * c, item.y, double(last - first + 1) * c, item.h});
}

RowList clusterRows(QList<ZoneItem> taken, double tolerance)
{
    std::stable_sort(taken.begin(), taken.end(),
                     [](const ZoneItem &a, const ZoneItem &b) { return a.rawY < b.rawY; });

    QList<RowCluster> clusters;
    for (ZoneItem &item : taken) {
        if (clusters.isEmpty() || std::abs(item.rawY - clusters.last().y) > tolerance)
            clusters.append(RowCluster{item.rawY, {}});
        clusters.last().items.append(std::move(item));
    }

    RowList rows;
    rows.reserve(clusters.size());
    for (RowCluster &cluster : clusters) {
        QStringList names;
        QList<QList<ZoneItem>> groups;
        for (ZoneItem &item : cluster.items) {
            qsizetype g = names.indexOf(item.zoneName);
            if (g < 0) {
                names.append(item.zoneName);
                groups.append(QList<ZoneItem>());
                g = groups.size() - 1;
            }
            groups[g].append(std::move(item));
        }
        ExtractedRow row;
        for (qsizetype g = 0; g < groups.size(); ++g) {
            auto &group = groups[g];
            std::stable_sort(group.begin(), group.end(),
                             [](const ZoneItem &a, const ZoneItem &b) { return a.x < b.x; });
            QStringList parts;
            parts.reserve(group.size());
            for (const ZoneItem &item : group)
                parts.append(item.str);
            row.set(names.at(g), parts.join(u' '));
        }
        rows.append(std::move(row));
    }
    return rows;
}

RowList mergeIntoAnchors(const RowList &rows, const QString &anchor)
{
    RowList result;
    qsizetype lastAnchored = -1;
    for (const ExtractedRow &row : rows) {
        if (!row.value(anchor).isEmpty()) {
            result.append(row);
            lastAnchored = result.size() - 1;
        } else if (lastAnchored >= 0) {
            ExtractedRow &target = result[lastAnchored];
            for (const auto &field : row.fields()) {
                if (field.second.isEmpty())
                    continue;
                const QString old = target.value(field.first);
                target.set(field.first, old.isEmpty() ? field.second : old + u' ' + field.second);
            }
        } else {
            result.append(row);
        }
    }
    return result;
}

} // namespace

PageExtraction extractPage(const ZoneList &zones, const QList<TextItem> &items,
                           const PageExtractionSettings &settings, int pageNumber)
{
    PageExtraction out;
    if (zones.isEmpty())
        return out;

    const ZoneList ordered = zonesInXOrder(zones);
    QList<ZoneItem> taken;
    HighlightList strictHighlights;
    QList<WordCandidate> candidates;

    for (const Zone &zone : ordered) {
        const double left = zone.xPct;
        const double right = zone.xPct + zone.wPct;
        const double top = zone.yPct;
        const double bottom = zone.yPct + zone.hPct;
        const QString name = trimBlank(zone.name);
        const bool strict = zone.strict();

        for (const TextItem &item : items) {
            const double mid = item.y + item.h / 2;
            if (mid < top || mid > bottom)
                continue;
            const double c = item.w / double(item.str.size());
            if (strict) {
                takeStrict(name, item, left, right, c, taken, strictHighlights);
                continue;
            }
            for (const WordSpan &word : splitWords(item.str)) {
                const double wx = item.x + double(word.start) * c;
                const double ww = double(word.length) * c;
                const double share = std::max(0.0, std::min(wx + ww, right) - std::max(wx, left)) / ww;
                // A zero-width run gives NaN here and is never taken.
                if (!(share >= settings.overlapShare))
                    continue;
                candidates.append({wordId(pageNumber, item, word.start), share,
                                   {item.str.mid(word.start, word.length), name, item.rawY, wx},
                                   {wx, item.y, ww, item.h}});
            }
        }
    }

    out.highlights = strictHighlights;
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const WordCandidate &a, const WordCandidate &b) { return a.score > b.score; });
    std::unordered_set<std::string> takenIds;
    takenIds.reserve(size_t(candidates.size()));
    for (WordCandidate &candidate : candidates) {
        if (!takenIds.insert(candidate.id).second)
            continue;
        taken.append(std::move(candidate.data));
        out.highlights.append(candidate.highlight);
    }

    out.rows = clusterRows(std::move(taken), settings.rowTolerance);

    if (settings.mergeRows && !out.rows.isEmpty()) {
        const QString anchor = trimBlank(ordered.first().name);
        if (!anchor.isEmpty())
            out.rows = mergeIntoAnchors(out.rows, anchor);
    }

    if (settings.showPageBreaks && !out.rows.isEmpty())
        out.rows.last().set(kPageNumberKey, QStringLiteral("PAGE %1").arg(pageNumber));

    return out;
}

} // namespace tf
