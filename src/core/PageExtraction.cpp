#include "PageExtraction.h"

#include "Text.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <charconv>
#include <cmath>
#include <numeric>
#include <string>
#include <tuple>
#include <unordered_set>
#include <vector>

namespace tf {

namespace {

struct ZoneItem
{
    QString str;
    QString zoneName;
    double rawY = 0;
    double x = 0; // where the field orders it
    double confidence = 100;
    // Where the text itself starts and ends (page fractions), the height of
    // its run in page widths, and the run it came from: what decides whether
    // two pieces of a field are one word.
    double left = 0;
    double right = 0;
    double heightAlong = 0;
    qsizetype run = -1;
    // The run's box bottom (its baseline) and height, in page heights.
    double bottom = 0;
    double height = 0;
};

// Two pieces of a field closer than this share of the taller one's height are
// one word printed as two runs ("999" and "9" set touching): they join without
// a space. A space is a quarter of the font size or more, and Poppler itself
// breaks a word at a tenth of it.
constexpr double kTouchingShare = 0.1;
// Pieces on one line: baselines closer than this share of the taller one's
// height. A row gathers lines within the row tolerance, and pieces of two of
// its lines can meet end to start by chance.
constexpr double kSameLineShare = 0.25;

// The run's height as a width on the page; 0 for text that does not run left
// to right (and items made without a page), whose pieces never touch.
double heightAlongOf(const TextItem &item)
{
    return item.heightAlong;
}

// Character k's left and right edges: the glyph positions the reader gave, or
// an equal share c of the run's width each.
struct GlyphEdges
{
    const TextItem &item;
    double c;
    bool known() const { return item.glyphX.size() == item.str.size() + 1; }
    double left(qsizetype k) const { return known() ? item.glyphX[k] : item.x + double(k) * c; }
    double right(qsizetype k) const { return known() ? item.glyphX[k + 1] : item.x + double(k + 1) * c; }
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

void takeStrict(const QString &name, const TextItem &item, qsizetype run, double left,
                double right, double c, QList<ZoneItem> &taken, HighlightList &highlights)
{
    const GlyphEdges edges{item, c};
    const bool known = edges.known();
    QString collected;
    qsizetype first = -1;
    qsizetype last = -1;
    qsizetype firstSolid = -1; // the first and last characters trimming keeps
    qsizetype lastSolid = -1;
    for (qsizetype k = 0; k < item.str.size(); ++k) {
        // Without glyph positions, the centre as it has always been computed,
        // so that a character on a zone's edge stays on the same side.
        const double centre = known ? (item.glyphX[k] + item.glyphX[k + 1]) / 2
                                    : item.x + double(k) * c + c / 2;
        if (centre >= left && centre <= right) {
            const QChar ch = item.str.at(k);
            collected.append(ch);
            if (first < 0)
                first = k;
            last = k;
            if (!isBlankChar(ch.unicode())) {
                if (firstSolid < 0)
                    firstSolid = k;
                lastSolid = k;
            }
        }
    }
    const QString text = trimBlank(collected);
    if (text.isEmpty())
        return;
    taken.append({text, name, item.rawY, item.x, item.confidence, edges.left(firstSolid), edges.right(lastSolid),
                  heightAlongOf(item), run, item.y + item.h, item.h});
    const double from = edges.left(first);
    highlights.append({from, item.y, known ? edges.right(last) - from : double(last - first + 1) * c, item.h});
}

// Whether b follows a with no real space between them: pieces of different
// runs, b starting where a ends give or take a small share of their height.
// Words of one run were split at a space, which they keep.
bool touching(const ZoneItem &a, const ZoneItem &b)
{
    if (a.run == b.run || std::min(a.heightAlong, b.heightAlong) <= 0
        || std::abs(a.bottom - b.bottom) > kSameLineShare * std::max(a.height, b.height))
        return false;
    return std::abs(b.left - a.right) < kTouchingShare * std::max(a.heightAlong, b.heightAlong);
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
                if (k > 0 && !touching(taken[group[k - 1]], taken[group[k]]))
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

void foldRowInto(ExtractedRow &target, const ExtractedRow &row)
{
    for (const auto &field : row.fields()) {
        // A page mark stays with the row it was set on.
        if (field.second.isEmpty() || field.first == kPageNumberKey)
            continue;
        const QString old = target.value(field.first);
        target.set(field.first, old.isEmpty() ? field.second : old + u' ' + field.second);
        target.setConfidence(field.first, std::min(target.confidence(field.first), row.confidence(field.first)));
    }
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
            foldRowInto(result[lastAnchored], row);
        } else {
            result.append(row);
        }
    }
    return result;
}

// A word an ordinary zone holds less than the strictness share of.
struct PartialWord
{
    WordId id;
    qsizetype zone = 0; // in x order
    qsizetype item = 0;
    size_t word = 0;
    double share = 0;
    double from = 0; // the part of the word inside the zone
    double to = 0;
    double wx = 0; // the whole word
    double ww = 0;
};

// A word across the edge between ordinary zones, none of which holds the
// strictness share of it, would be lost; when the zones together hold that
// share, it goes to the one holding the largest part (the leftmost of equal
// parts). Such a candidate scores below every word a zone holds on its own,
// so it never takes a word from one.
void rescueSplitWords(std::vector<PartialWord> &partials, const QList<TextItem> &items,
                      const std::vector<WordSpan> &words, const std::vector<QString> &names, double share,
                      QList<WordCandidate> &candidates)
{
    if (partials.size() < 2)
        return;
    std::stable_sort(partials.begin(), partials.end(), [](const PartialWord &a, const PartialWord &b) {
        return std::tie(a.id.x, a.id.y, a.id.start) < std::tie(b.id.x, b.id.y, b.id.start);
    });
    for (size_t begin = 0; begin < partials.size();) {
        size_t end = begin + 1;
        while (end < partials.size() && partials[end].id == partials[begin].id)
            ++end;
        if (end - begin > 1) {
            // The parts inside the zones, overlaps counted once; ordered by
            // where they start, ties in zone order.
            std::vector<std::pair<double, double>> spans;
            size_t best = begin;
            for (size_t k = begin; k < end; ++k) {
                spans.emplace_back(partials[k].from, partials[k].to);
                if (partials[k].share > partials[best].share)
                    best = k;
            }
            std::sort(spans.begin(), spans.end());
            double covered = 0;
            double reach = spans.front().first;
            for (const auto &[from, to] : spans) {
                const double start = std::max(from, reach);
                if (to > start)
                    covered += to - start;
                reach = std::max(reach, to);
            }
            const PartialWord &p = partials[best];
            if (covered / p.ww >= share) {
                const TextItem &item = items.at(p.item);
                const WordSpan word = words[p.word];
                candidates.append({p.id, p.share,
                                   {item.str.mid(word.start, word.length), names[size_t(p.zone)], item.rawY, p.wx,
                                    item.confidence, p.wx, p.wx + p.ww, heightAlongOf(item), p.item,
                                    item.y + item.h, item.h},
                                   {p.wx, item.y, p.ww, item.h}});
            }
        }
        begin = end;
    }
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

    std::vector<PartialWord> partials;
    std::vector<QString> names;
    names.reserve(size_t(ordered.size()));
    for (qsizetype zoneIndex = 0; zoneIndex < ordered.size(); ++zoneIndex) {
        const Zone &zone = ordered.at(zoneIndex);
        names.push_back(trimBlank(zone.name));
        const double left = zone.xPct;
        const double right = zone.xPct + zone.wPct;
        const double top = zone.yPct;
        const double bottom = zone.yPct + zone.hPct;
        const QString &name = names.back();
        const bool strict = zone.strict();

        for (qsizetype i = 0; i < items.size(); ++i) {
            const TextItem &item = items.at(i);
            const double mid = item.y + item.h / 2;
            if (mid < top || mid > bottom)
                continue;
            const double c = item.w / double(item.str.size());
            if (strict) {
                takeStrict(name, item, i, left, right, c, taken, strictHighlights);
                continue;
            }
            prepare(i);
            const auto &key = itemKeys[size_t(i)];
            const auto [firstWord, endWord] = itemWords[size_t(i)];
            const GlyphEdges edges{item, c};
            const bool glyphs = edges.known();
            for (size_t w = firstWord; w < endWord; ++w) {
                const WordSpan word = words[w];
                const double wx = glyphs ? item.glyphX[word.start] : item.x + double(word.start) * c;
                const double ww = glyphs ? item.glyphX[word.start + word.length] - wx : double(word.length) * c;
                // A word wholly inside has share 1 exactly; computed through the
                // edges it can come out a hair above or below, which would let
                // rounding decide which field of a row comes first.
                const double share = (wx >= left && wx + ww <= right && ww > 0)
                    ? 1.0
                    : std::max(0.0, std::min(wx + ww, right) - std::max(wx, left)) / ww;
                // A zero-width run gives NaN here and is never taken.
                if (!(share >= settings.overlapShare)) {
                    if (share > 0)
                        partials.push_back({WordId{key.first, key.second, word.start}, zoneIndex, i, w, share,
                                            std::max(wx, left), std::min(wx + ww, right), wx, ww});
                    continue;
                }
                candidates.append({WordId{key.first, key.second, word.start}, share,
                                   {item.str.mid(word.start, word.length), name, item.rawY, wx, item.confidence,
                                    wx, wx + ww, heightAlongOf(item), i, item.y + item.h, item.h},
                                   {wx, item.y, ww, item.h}});
            }
        }
    }

    rescueSplitWords(partials, items, words, names, settings.overlapShare, candidates);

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
        const QString &anchor = names.front();
        if (!anchor.isEmpty())
            out.rows = mergeIntoAnchors(out.rows, anchor);
    }

    if (settings.showPageBreaks && !out.rows.isEmpty())
        out.rows.last().set(kPageNumberKey, QStringLiteral("PAGE %1").arg(pageNumber));

    return out;
}

QString anchorField(const ZoneList &zones)
{
    return zones.isEmpty() ? QString() : trimBlank(zonesInXOrder(zones).first().name);
}

void continueAcrossPageBreak(RowList &previousRows, RowList &pageRows, const QString &anchor)
{
    if (anchor.isEmpty() || previousRows.isEmpty() || previousRows.last().value(anchor).isEmpty())
        return;
    ExtractedRow &target = previousRows.last();
    // The mark stays the row's last key, after any field the page adds.
    const QString mark = target.value(kPageNumberKey);
    qsizetype continued = 0;
    while (continued < pageRows.size() && pageRows.at(continued).value(anchor).isEmpty())
        foldRowInto(target, pageRows.at(continued++));
    if (continued == 0)
        return;
    pageRows.remove(0, continued);
    if (!mark.isEmpty()) {
        target.remove(kPageNumberKey);
        target.set(kPageNumberKey, mark);
    }
}

} // namespace tf
