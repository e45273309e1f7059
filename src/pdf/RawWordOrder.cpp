#include "RawWordOrder.h"

#include <algorithm>
#include <cmath>

namespace tf {

namespace {

// Poppler's own limits for what its reading-order analysis treats as one word
// or as a duplicate (TextOutputDev.cc): glyph spacing within a word, font
// size difference, and how far an overprinted copy may be offset.
constexpr double kMaxCharSpacing = 0.03;
constexpr double kMaxWordFontSizeDelta = 0.05;
constexpr double kMaxIntraLineDelta = 0.5;
constexpr double kDupMaxPriDelta = 0.1;
constexpr double kDupMaxSecDelta = 0.2;
constexpr double kTextPoolStep = 4;
constexpr double kMaxWideCharSpacingMul = 1.3;
constexpr double kMaxWideCharSpacing = 0.4;
constexpr double kMaxLineGap = 1.5; // words further apart along a baseline fall in separate lines

// A raw word with the box the run gets (grown when words join).
struct RawWord
{
    const PageWord *word = nullptr;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    int charEnd = 0; // one past the last character position
    bool dropped = false;
    const PageWord *last = nullptr; // the last word joined in, when any

    static RawWord of(const PageWord &w)
    {
        RawWord r;
        r.word = &w;
        r.xMin = w.xMin;
        r.yMin = w.yMin;
        r.xMax = w.xMax;
        r.yMax = w.yMax;
        r.charEnd = w.charEnd;
        return r;
    }

    void extendBy(const RawWord &other)
    {
        xMin = std::min(xMin, other.xMin);
        yMin = std::min(yMin, other.yMin);
        xMax = std::max(xMax, other.xMax);
        yMax = std::max(yMax, other.yMax);
        charEnd = other.charEnd;
        last = other.word;
    }

    const PageWord &tail() const { return last ? *last : *word; }
};

// The gap along the writing direction from a to b, as Poppler measures it.
double primaryDelta(const RawWord &a, const RawWord &b, int rotation)
{
    switch (rotation) {
    case 1: return b.yMin - a.yMax;
    case 2: return a.xMin - b.xMax;
    case 3: return a.yMin - b.yMax;
    default: return b.xMin - a.xMax;
    }
}

// Whether reading order makes next part of the word a: drawn right after it,
// after it on its line, in the same font and size, with no gap between them. Poppler
// splits such words while reading when a glyph overlaps the one before it
// (a kerned pair, a word set over a ligature), and joins them again when it
// builds the lines; the raw list keeps them split.
bool joins(const RawWord &a, const RawWord &next)
{
    const PageWord &last = a.tail();
    const PageWord &first = *next.word;
    const int rotation = first.rotation;
    if (rotation != a.word->rotation || first.charPos != a.charEnd)
        return false;
    if (last.lastFont != first.firstFont)
        return false;
    const double size = a.word->fontSize;
    if (std::abs(last.fontSize - first.fontSize) >= kMaxWordFontSizeDelta * size)
        return false;
    if (std::abs(first.baseline - a.word->baseline) > kMaxIntraLineDelta * size)
        return false;
    // Reading order sorts a line's words along it: only a word that starts
    // no earlier than a's start can follow it there.
    const bool inLineOrder = rotation == 0 ? next.xMin >= a.xMin
        : rotation == 1                    ? next.yMin >= a.yMin
        : rotation == 2                    ? next.xMax <= a.xMax
                                           : next.yMax <= a.yMax;
    return inLineOrder && primaryDelta(a, next, rotation) < kMaxCharSpacing * size;
}

bool sameText(const PageWords &page, const PageWord &a, const PageWord &b)
{
    return a.length == b.length
        && std::equal(page.letters.begin() + a.textStart, page.letters.begin() + a.textStart + a.length,
                      page.letters.begin() + b.textStart);
}

// Reading order drops a word drawn again over itself, slightly offset (fake
// bold, drop shadows): of two words with the same text and nearly the same
// box, it keeps the one that comes first by baseline band (Poppler's pools),
// then along the line, and looks for copies in that band and, for rotations
// 0 and 3, the bands up to a fifth of the font size further. The raw list
// keeps both; this drops the same one. Words are sorted by band and position,
// so only near neighbours are compared.
void dropOverprints(const PageWords &page, std::vector<RawWord> &words)
{
    struct Placed
    {
        int rotation;
        int band;
        double along; // Poppler's order of words within a band
        size_t index;
        bool operator<(const Placed &o) const
        {
            if (rotation != o.rotation)
                return rotation < o.rotation;
            return band != o.band ? band < o.band : along < o.along;
        }
    };
    std::vector<Placed> order;
    order.reserve(words.size());
    for (size_t i = 0; i < words.size(); ++i) {
        const RawWord &r = words[i];
        const int rotation = r.word->rotation;
        const double along = rotation == 0 ? r.xMin : rotation == 1 ? r.yMin : rotation == 2 ? -r.xMax : -r.yMax;
        order.push_back({rotation, int(r.word->baseline / kTextPoolStep), along, i});
    }
    std::sort(order.begin(), order.end());

    auto isCopy = [&page](const RawWord &keep, const RawWord &other, int rotation, double pri, double sec) {
        if (other.dropped || !sameText(page, *keep.word, *other.word))
            return false;
        const bool horizontal = rotation == 0 || rotation == 2;
        const double dx = std::max(std::abs(keep.xMin - other.xMin), std::abs(keep.xMax - other.xMax));
        const double dy = std::max(std::abs(keep.yMin - other.yMin), std::abs(keep.yMax - other.yMax));
        return horizontal ? (dx < pri && dy < sec) : (dy < pri && dx < sec);
    };
    for (size_t i = 0; i < order.size(); ++i) {
        const Placed &p = order[i];
        const RawWord &keep = words[p.index];
        if (keep.dropped || keep.word->length == 0)
            continue;
        const double size = keep.word->fontSize;
        const double pri = kDupMaxPriDelta * size;
        const double sec = kDupMaxSecDelta * size;
        const int lastBand = (p.rotation == 0 || p.rotation == 3) ? int((keep.word->baseline + sec) / kTextPoolStep)
                                                                  : p.band;
        // Later in the same band: along the line, within the offset.
        for (size_t j = i + 1; j < order.size() && order[j].rotation == p.rotation && order[j].band == p.band
             && order[j].along - p.along < pri;
             ++j) {
            if (isCopy(keep, words[order[j].index], p.rotation, pri, sec))
                words[order[j].index].dropped = true;
        }
        // The bands after it, on either side along the line.
        for (int band = p.band + 1; band <= lastBand; ++band) {
            auto j = std::lower_bound(order.begin(), order.end(), Placed{p.rotation, band, p.along - pri, 0});
            for (; j != order.end() && j->rotation == p.rotation && j->band == band && j->along - p.along < pri; ++j) {
                if (isCopy(keep, words[j->index], p.rotation, pri, sec))
                    words[j->index].dropped = true;
            }
        }
    }
}

// Reading order joins the letters of a line made only of single letters set
// apart evenly (a letter-spaced heading, "T O T A L", or a line set with wide
// character spacing, words and all) into words: letters closer than 1.3
// times the smallest gap of the line (and less than 0.4 of the font size)
// are joined when they are in one font and drawn one after the other. A line
// here is what Poppler gathers into one: words on the same baseline, of
// nearly the same size, each within one and a half font sizes of the next.
// With a longer word in it, Poppler keeps the letters apart. Marks
// joinsNext[i] for each letter i whose next surviving word joins it.
void markLetterSpacing(const std::vector<RawWord> &words, std::vector<char> &joinsNext)
{
    struct OnBaseline
    {
        int rotation;
        double baseline;
        size_t index;
        bool operator<(const OnBaseline &o) const
        {
            return rotation != o.rotation ? rotation < o.rotation : baseline < o.baseline;
        }
    };
    std::vector<OnBaseline> byBaseline;
    for (size_t i = 0; i < words.size(); ++i) {
        if (!words[i].dropped)
            byBaseline.push_back({words[i].word->rotation, words[i].word->baseline, i});
    }
    std::sort(byBaseline.begin(), byBaseline.end());
    auto along = [&words](size_t i, int rotation) {
        const RawWord &w = words[i];
        return rotation == 0 ? w.xMin : rotation == 1 ? w.yMin : rotation == 2 ? -w.xMax : -w.yMax;
    };

    std::vector<char> seen(words.size(), 0);
    std::vector<size_t> line;
    for (const OnBaseline &start : byBaseline) {
        const RawWord &first = words[start.index];
        if (seen[start.index] || first.word->length != 1)
            continue;
        const int rotation = start.rotation;
        const double size = first.word->fontSize;
        const double base = start.baseline;
        // The words that may share the letter's line, in order along it.
        line.clear();
        auto it = std::lower_bound(byBaseline.begin(), byBaseline.end(),
                                   OnBaseline{rotation, base - kMaxIntraLineDelta * size, 0});
        for (; it != byBaseline.end() && it->rotation == rotation && it->baseline <= base + kMaxIntraLineDelta * size;
             ++it) {
            if (std::abs(words[it->index].word->fontSize - size) < kMaxWordFontSizeDelta * size)
                line.push_back(it->index);
        }
        std::sort(line.begin(), line.end(), [&](size_t a, size_t b) { return along(a, rotation) < along(b, rotation); });
        // Keep the stretch around the letter where each word is near the one before.
        const auto at = std::find(line.begin(), line.end(), start.index);
        auto from = at;
        while (from != line.begin() && primaryDelta(words[*(from - 1)], words[*from], rotation) < kMaxLineGap * size)
            --from;
        auto to = at;
        while (to + 1 != line.end() && primaryDelta(words[*to], words[*(to + 1)], rotation) < kMaxLineGap * size)
            ++to;
        for (auto k = from; k <= to; ++k)
            seen[*k] = 1;
        if (to == from)
            continue;
        double minSpace = primaryDelta(words[*from], words[*(from + 1)], rotation);
        for (auto k = from; k != to && minSpace > 0; ++k) {
            if (words[*k].word->length != 1 || words[*(k + 1)].word->length != 1)
                minSpace = 0;
            minSpace = std::min(minSpace, primaryDelta(words[*k], words[*(k + 1)], rotation));
        }
        if (minSpace <= 0)
            continue; // Poppler joins only glyphs that touch then, as joins() does
        const double space = std::min(kMaxWideCharSpacingMul * minSpace, kMaxWideCharSpacing * size);
        // Letters of one word: close, in one font, drawn one after the other.
        for (auto k = from; k != to; ++k) {
            const RawWord &a = words[*k];
            const RawWord &b = words[*(k + 1)];
            if (primaryDelta(a, b, rotation) < space && a.word->lastFont == b.word->firstFont
                && b.word->charPos == a.charEnd)
                joinsNext[*k] = 1;
        }
    }
}

} // namespace

std::vector<JoinedWord> joinAsReadingOrderDoes(const PageWords &page)
{
    std::vector<RawWord> words;
    words.reserve(page.words.size());
    for (const PageWord &word : page.words)
        words.push_back(RawWord::of(word));
    dropOverprints(page, words);
    std::vector<char> joinsNext(words.size(), 0);
    markLetterSpacing(words, joinsNext);

    std::vector<JoinedWord> joinedWords;
    joinedWords.reserve(words.size());
    for (size_t i = 0; i < words.size(); ++i) {
        if (words[i].dropped)
            continue;
        // A word that Poppler split only because its glyphs overlap, and
        // that reading order joins again, is joined here too.
        RawWord joined = words[i];
        JoinedWord out;
        out.parts.push_back(std::uint32_t(i));
        size_t last = i; // the last word joined in
        size_t next = i + 1;
        while (next < words.size() && (words[next].dropped || joinsNext[last] || joins(joined, words[next]))) {
            if (!words[next].dropped) {
                joined.extendBy(words[next]);
                out.parts.push_back(std::uint32_t(next));
                last = next;
            }
            ++next;
        }
        // Trailing dropped words stay dropped; the loop goes on after the joined ones.
        i = next - 1;
        out.box = QRectF(joined.xMin, joined.yMin, joined.xMax - joined.xMin, joined.yMax - joined.yMin);
        joinedWords.push_back(std::move(out));
    }
    return joinedWords;
}

} // namespace tf
