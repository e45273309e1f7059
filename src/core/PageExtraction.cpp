#include "PageExtraction.h"

#include "Text.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <charconv>
#include <cmath>
#include <numeric>
#include <string>
#include <unordered_set>
#include <vector>

namespace tf {

namespace {

struct ZoneItem
{
    QString str;
    QString zoneName;
    double rawY = 0;
    double x = 0;
    double confidence = 100;
};

// Identity of a word on a page: the run's position written to six decimals
// and the word's start index. Two runs drawn at the same place (to six
// decimals) give the same identities, so overprinted text is taken once.
struct WordId
{
    std::int64_t x = 0;
    std::int64_t y = 0;
    qsizetype start = 0;
    friend bool operator==(const WordId &, const WordId &) = default;
};

struct WordIdHash
{
    size_t operator()(const WordId &id) const noexcept
    {
        size_t h = std::hash<std::int64_t>()(id.x);
        h = h * 1000003u ^ std::hash<std::int64_t>()(id.y);
        return h * 1000003u ^ std::hash<qsizetype>()(id.start);
    }
};

// The value written with six decimals, as a whole number of millionths; the
// same decimal text gives the same number. Beyond 1e12 the text no longer
// fits: there the double itself serves (only equal positions are equal).
std::int64_t sixDecimalKey(double v)
{
    if (!(std::abs(v) < 1e12))
        return std::bit_cast<std::int64_t>(v) | std::int64_t(1) << 62;
    // Page fractions and points: v * 1e6 is then within 1e-7 of the exact
    // product, so unless that product lies within a hair of half a
    // millionth, rounding it gives the digits the text would show.
    const double scaled = v * 1e6;
    if (std::abs(scaled) < 1e9) {
        const double fraction = scaled - std::floor(scaled);
        if (std::abs(fraction - 0.5) > 1e-6)
            return std::llround(scaled);
    }
    char buf[48];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 6);
    std::int64_t n = 0;
    bool negative = false;
    for (const char *p = buf; p != res.ptr; ++p) {
        if (*p == '-')
            negative = true;
        else if (*p != '.')
            n = n * 10 + (*p - '0');
    }
    return negative ? -n : n;
}

struct WordCandidate
{
    WordId id;
    double score = 0;
    ZoneItem data;
    Highlight highlight;
};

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
    taken.append({text, name, item.rawY, item.x, item.confidence});
    highlights.append({item.x + double(first) * c, item.y, double(last - first + 1) * c, item.h});
}

RowList clusterRows(const QList<ZoneItem> &taken, double tolerance)
{
    // Positions are sorted rather than the items, which moves no strings.
    std::vector<qsizetype> order(size_t(taken.size()));
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::stable_sort(order.begin(), order.end(),
                     [&taken](qsizetype a, qsizetype b) { return taken[a].rawY < taken[b].rawY; });

    RowList rows;
    std::vector<const QString *> names; // the row's zones, in the order first met
    std::vector<qsizetype> group;
    size_t begin = 0;
    while (begin < order.size()) {
        // A row: the items within the tolerance of its first item's baseline.
        const double y = taken[order[begin]].rawY;
        size_t end = begin + 1;
        while (end < order.size() && !(std::abs(taken[order[end]].rawY - y) > tolerance))
            ++end;

        names.clear();
        for (size_t k = begin; k < end; ++k) {
            const QString &name = taken[order[k]].zoneName;
            if (std::none_of(names.begin(), names.end(), [&name](const QString *n) { return *n == name; }))
                names.push_back(&name);
        }
        ExtractedRow row;
        for (const QString *name : names) {
            group.clear();
            for (size_t k = begin; k < end; ++k) {
                if (taken[order[k]].zoneName == *name)
                    group.push_back(order[k]);
            }
            std::stable_sort(group.begin(), group.end(),
                             [&taken](qsizetype a, qsizetype b) { return taken[a].x < taken[b].x; });
            qsizetype length = qsizetype(group.size()) - 1;
            double confidence = 100;
            for (qsizetype i : group) {
                length += taken[i].str.size();
                confidence = std::min(confidence, taken[i].confidence);
            }
            QString text;
            text.reserve(length);
            for (size_t k = 0; k < group.size(); ++k) {
                if (k > 0)
                    text.append(u' ');
                text.append(taken[group[k]].str);
            }
            row.set(*name, text);
            row.setConfidence(*name, confidence);
        }
        rows.append(std::move(row));
        begin = end;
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
                target.setConfidence(field.first,
                                     std::min(target.confidence(field.first), row.confidence(field.first)));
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

    // Several zones may look at one item: its words and position key are
    // found once, and only for items some ordinary zone reaches.
    // The words of all items share one list; an item's are words[begin, end).
    std::vector<WordSpan> words;
    words.reserve(size_t(items.size()) * 2);
    std::vector<std::pair<size_t, size_t>> itemWords(size_t(items.size()));
    std::vector<std::pair<std::int64_t, std::int64_t>> itemKeys(size_t(items.size()));
    std::vector<bool> itemPrepared(size_t(items.size()), false);
    const auto prepare = [&](qsizetype i) {
        if (itemPrepared[size_t(i)])
            return;
        itemPrepared[size_t(i)] = true;
        const TextItem &item = items.at(i);
        const size_t begin = words.size();
        appendWords(item.str, words);
        itemWords[size_t(i)] = {begin, words.size()};
        itemKeys[size_t(i)] = {sixDecimalKey(item.x), sixDecimalKey(item.y)};
    };
    // Most words go to one zone at most; growing a list of candidates moves them all.
    candidates.reserve(items.size() * 2);

    for (const Zone &zone : ordered) {
        const double left = zone.xPct;
        const double right = zone.xPct + zone.wPct;
        const double top = zone.yPct;
        const double bottom = zone.yPct + zone.hPct;
        const QString name = trimBlank(zone.name);
        const bool strict = zone.strict();

        for (qsizetype i = 0; i < items.size(); ++i) {
            const TextItem &item = items.at(i);
            const double mid = item.y + item.h / 2;
            if (mid < top || mid > bottom)
                continue;
            const double c = item.w / double(item.str.size());
            if (strict) {
                takeStrict(name, item, left, right, c, taken, strictHighlights);
                continue;
            }
            prepare(i);
            const auto &key = itemKeys[size_t(i)];
            const auto [firstWord, endWord] = itemWords[size_t(i)];
            for (size_t w = firstWord; w < endWord; ++w) {
                const WordSpan word = words[w];
                const double wx = item.x + double(word.start) * c;
                const double ww = double(word.length) * c;
                // A word wholly inside has share 1 exactly; computed through the
                // edges it can come out a hair above or below, which would let
                // rounding decide which field of a row comes first.
                const double share = (wx >= left && wx + ww <= right && ww > 0)
                    ? 1.0
                    : std::max(0.0, std::min(wx + ww, right) - std::max(wx, left)) / ww;
                // A zero-width run gives NaN here and is never taken.
                if (!(share >= settings.overlapShare))
                    continue;
                candidates.append({WordId{key.first, key.second, word.start}, share,
                                   {item.str.mid(word.start, word.length), name, item.rawY, wx, item.confidence},
                                   {wx, item.y, ww, item.h}});
            }
        }
    }

    if (settings.highlights)
        out.highlights = strictHighlights;
    // Best share first; positions are sorted rather than the candidates.
    std::vector<qsizetype> byScore(size_t(candidates.size()));
    std::iota(byScore.begin(), byScore.end(), qsizetype(0));
    std::stable_sort(byScore.begin(), byScore.end(),
                     [&scored = std::as_const(candidates)](qsizetype a, qsizetype b) {
                         return scored[a].score > scored[b].score;
                     });
    std::unordered_set<WordId, WordIdHash> takenIds;
    takenIds.reserve(size_t(candidates.size()));
    taken.reserve(taken.size() + candidates.size());
    if (settings.highlights)
        out.highlights.reserve(out.highlights.size() + candidates.size());
    for (qsizetype index : byScore) {
        WordCandidate &candidate = candidates[index];
        if (!takenIds.insert(candidate.id).second)
            continue;
        taken.append(std::move(candidate.data));
        if (settings.highlights)
            out.highlights.append(candidate.highlight);
    }

    out.rows = clusterRows(taken, settings.rowTolerance);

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
