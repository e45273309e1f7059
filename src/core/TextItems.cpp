#include "TextItems.h"

#include "Text.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tf {

namespace {

// Runs whose baseline turns less than this (degrees) run left to right.
constexpr double kUprightTolerance = 5;

} // namespace

TextItem normalizeTextItem(const TextRun &run, const Viewport &viewport, double boxFactor)
{
    const auto &t = run.transform;
    const double w0 = run.width > 0 ? run.width : double(run.str.size()) * t[0] * 0.5;
    const double h0 = run.height > 0 ? run.height : t[3];
    const QPointF origin = viewport.toViewport(t[4], t[5]);
    const double vw = viewport.width();
    const double vh = viewport.height();
    const double fw = w0 / vw;
    const double fh = h0 / vh;

    TextItem item;
    item.str = run.str;
    item.w = fw * boxFactor;
    item.h = fh * boxFactor;
    item.x = origin.x() / vw + (fw - item.w) / 2;
    item.y = (origin.y() - h0) / vh + (fh - item.h) / 2;
    item.rawY = origin.y();
    item.confidence = run.confidence;
    // Gaps along the page's width are gaps between letters only in text that
    // runs left to right; for turned text the height stays unknown (0).
    if (std::abs(run.angle) <= kUprightTolerance)
        item.heightAlong = h0 / vw * boxFactor;
    if (run.glyphEdges.size() == run.str.size() + 1) {
        const double scale = boxFactor / vw;
        item.glyphX.resize(run.glyphEdges.size());
        double *to = item.glyphX.data();
        for (const double edge : run.glyphEdges)
            *to++ = item.x + edge * scale;
    }
    return item;
}

namespace {

// How far a run's baseline may turn from the page's direction and still be
// read with it: slanted printing and rounding stay well inside, a watermark
// or a margin line far outside.
constexpr double kTurnTolerance = 5; // degrees

// The difference between two directions, 0 to 180 degrees.
double turnBetween(double a, double b)
{
    const double d = std::fmod(std::abs(a - b), 360.0);
    return d > 180 ? 360 - d : d;
}

} // namespace

std::vector<bool> runsAlongThePage(const QList<TextRun> &runs)
{
    std::vector<bool> kept(size_t(runs.size()), true);
    // Nearly every page runs one way throughout: nothing to weigh then.
    if (std::all_of(runs.begin(), runs.end(), [&runs](const TextRun &r) { return r.angle == runs.front().angle; }))
        return kept;
    // The page's direction: the whole degree most characters run in.
    std::array<qsizetype, 360> characters{};
    for (const TextRun &run : runs) {
        if (std::isfinite(run.angle))
            characters[size_t(std::lround(std::fmod(std::fmod(run.angle, 360.0) + 360.0, 360.0)) % 360)]
                += run.str.size();
    }
    const double direction = double(std::max_element(characters.begin(), characters.end()) - characters.begin());
    for (qsizetype i = 0; i < runs.size(); ++i) {
        const double angle = runs.at(i).angle;
        kept[size_t(i)] = !std::isfinite(angle) || turnBetween(angle, direction) <= kTurnTolerance;
    }
    return kept;
}

QList<TextItem> textItemsOf(const PageText &page)
{
    QList<TextItem> items;
    items.reserve(page.runs.size());
    const std::vector<bool> kept = runsAlongThePage(page.runs);
    for (qsizetype i = 0; i < page.runs.size(); ++i) {
        const TextRun &run = page.runs.at(i);
        if (kept[size_t(i)] && !isBlank(run.str))
            items.append(normalizeTextItem(run, page.viewport));
    }
    return items;
}

QList<WordBox> buildWordBoxes(const PageText &page)
{
    QList<WordBox> boxes;
    for (const TextItem &t : textItemsOf(page)) {
        const double c = t.w / double(t.str.size());
        const double charWidth = 0.9 * c;
        const double margin = 0.05 * c;
        for (const WordSpan &word : splitWords(t.str)) {
            boxes.append({t.str.mid(word.start, word.length), t.x + double(word.start) * c + margin,
                          t.y, double(word.length) * charWidth, t.h});
        }
    }
    return boxes;
}

QList<RunBox> buildRunBoxes(const PageText &page)
{
    QList<RunBox> boxes;
    for (const TextItem &t : textItemsOf(page))
        boxes.append({t.x, t.y, t.w, t.h});
    return boxes;
}

} // namespace tf
