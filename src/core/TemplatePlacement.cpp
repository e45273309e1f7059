#include "TemplatePlacement.h"

#include <algorithm>
#include <numeric>

namespace tf {

namespace {

// One printed line: items whose baselines lie within half a letter's height.
struct Line
{
    QList<qsizetype> items;
    double top = 1;
    double bottom = 0;
    // The line's letters case-folded, spaces left out: anchors are matched on
    // this, so that a heading split into runs or spaced differently from one
    // month to the next is still found.
    QString letters;
};

QString anchorKey(const QString &text)
{
    QString key;
    const QString folded = text.toCaseFolded();
    key.reserve(folded.size());
    for (const QChar c : folded) {
        if (!c.isSpace())
            key.append(c);
    }
    return key;
}

QList<Line> linesOf(const QList<TextItem> &items)
{
    QList<qsizetype> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    auto baseline = [&](qsizetype i) { return items[i].y + items[i].h; };
    std::sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return baseline(a) < baseline(b); });

    QList<Line> lines;
    double lineBaseline = 0;
    double lineHeight = 0;
    for (const qsizetype i : order) {
        const TextItem &item = items[i];
        const double b = baseline(i);
        if (lines.isEmpty() || b - lineBaseline > 0.5 * std::max(lineHeight, item.h)) {
            lines.append(Line{});
            lineBaseline = b;
            lineHeight = item.h;
        }
        Line &line = lines.last();
        line.items.append(i);
        line.top = std::min(line.top, item.y);
        line.bottom = std::max(line.bottom, b);
    }
    for (Line &line : lines) {
        std::sort(line.items.begin(), line.items.end(), [&](qsizetype a, qsizetype b) { return items[a].x < items[b].x; });
        for (const qsizetype i : std::as_const(line.items)) {
            for (const QChar c : items[i].str.toCaseFolded()) {
                if (!c.isSpace())
                    line.letters.append(c);
            }
        }
    }
    return lines;
}

// Where the line's letter `at` (counted as in Line::letters) starts: at its
// glyph when the reader gave glyph positions, else at an equal share of its
// run's width. Worked out only for a line that holds an anchor.
double letterX(const QList<TextItem> &items, const Line &line, qsizetype at)
{
    for (const qsizetype i : line.items) {
        const TextItem &item = items[i];
        const QString folded = item.str.toCaseFolded();
        // Folding that changes the length (ß to ss) leaves no letter-to-glyph
        // map: such a run counts from its start.
        const bool mapped = folded.size() == item.str.size();
        const bool glyphs = mapped && item.glyphX.size() == item.str.size() + 1;
        const double share = item.str.isEmpty() ? 0 : item.w / double(item.str.size());
        for (qsizetype k = 0; k < folded.size(); ++k) {
            if (folded.at(k).isSpace())
                continue;
            if (at-- == 0)
                return glyphs ? item.glyphX[k] : mapped ? item.x + double(k) * share : item.x;
        }
    }
    return 0;
}

struct Found
{
    qsizetype line = -1;
    double x = 0;
    bool ok() const { return line >= 0; }
};

// The first line from `from` on that holds the anchor's words.
Found findLine(const QList<TextItem> &items, const QList<Line> &lines, const QString &key, qsizetype from)
{
    if (key.isEmpty())
        return {};
    for (qsizetype l = std::max<qsizetype>(from, 0); l < lines.size(); ++l) {
        const qsizetype at = lines[l].letters.indexOf(key);
        if (at >= 0)
            return {l, letterX(items, lines[l], at)};
    }
    return {};
}

QString quoted(const QString &text)
{
    return QStringLiteral("'%1'").arg(text.simplified());
}

} // namespace

PagePlan planPage(const StatementTemplate &statement, int page, int pageCount, const QList<TextItem> &items)
{
    PagePlan plan;
    const ZoneSet *set = statement.setFor(page, pageCount);
    if (!set)
        return plan;
    plan.readsPage = true;
    const bool anchored = std::any_of(set->regions.begin(), set->regions.end(), [](const TemplateRegion &r) {
        return r.heading.isSet() || r.closing.isSet();
    });
    if (!anchored) {
        for (const TemplateRegion &region : set->regions)
            plan.regions.append({region.zones});
        return plan;
    }

    const QList<Line> lines = linesOf(items);
    QList<QString> headingKeys;
    for (const TemplateRegion &region : set->regions)
        headingKeys.append(region.heading.isSet() ? anchorKey(region.heading.text) : QString());
    qsizetype searchFrom = 0;
    QList<qsizetype> startLines; // the heading lines regions start under
    for (qsizetype r = 0; r < set->regions.size(); ++r) {
        const TemplateRegion &region = set->regions[r];
        if (!region.heading.isSet() && !region.closing.isSet()) {
            plan.regions.append({region.zones});
            continue;
        }
        double drawnTop = 1;
        double drawnBottom = 0;
        for (const Zone &z : region.zones) {
            drawnTop = std::min(drawnTop, z.yPct);
            drawnBottom = std::max(drawnBottom, z.yPct + z.hPct);
        }
        double top = 0;
        double dx = 0;
        double dy = 0;
        qsizetype headingLine = -1;
        if (region.heading.isSet()) {
            const Found heading = findLine(items, lines, headingKeys[r], searchFrom);
            if (!heading.ok()) {
                plan.problems.append(QStringLiteral("heading %1 not found").arg(quoted(region.heading.text)));
                continue;
            }
            headingLine = heading.line;
            startLines.append(heading.line);
            searchFrom = heading.line + 1;
            const Line &line = lines[heading.line];
            top = line.bottom;
            if (region.heading.xPct)
                dx = heading.x - *region.heading.xPct;
            if (region.heading.yPct)
                dy = line.top - *region.heading.yPct;
        }
        double bottom = std::min(1.0, drawnBottom + dy);
        // The next region's heading ends this one.
        for (qsizetype next = r + 1; next < set->regions.size(); ++next) {
            if (headingKeys[next].isEmpty())
                continue;
            const Found following = findLine(items, lines, headingKeys[next], headingLine + 1);
            if (following.ok())
                bottom = std::min(bottom, lines[following.line].top);
            break;
        }
        if (region.closing.isSet()) {
            // The closing line is looked for below the region's start, so
            // that the same words higher up (a summary above the table) do
            // not cut it off.
            const double start = headingLine >= 0 ? top : drawnTop + dy;
            qsizetype from = headingLine + 1;
            while (from < lines.size() && lines[from].top < start)
                ++from;
            const Found closing = findLine(items, lines, anchorKey(region.closing.text), from);
            if (closing.ok())
                bottom = headingLine >= 0 ? lines[closing.line].top : std::min(bottom, lines[closing.line].top);
        }
        PlacedRegion placed;
        for (Zone zone : region.zones) {
            const double zoneTop = std::max(top, zone.yPct + dy);
            zone.xPct += dx;
            zone.yPct = zoneTop;
            zone.hPct = std::max(0.0, bottom - zoneTop);
            placed.zones.append(std::move(zone));
        }
        plan.regions.append(std::move(placed));
    }
    // A heading printed again further down (a table that goes on under a
    // repeated heading) is no row either. The lines regions start under lie
    // outside their zones already, and on most pages there is no other.
    for (qsizetype l = 0; l < lines.size(); ++l) {
        if (startLines.contains(l))
            continue;
        const bool heading = std::any_of(headingKeys.begin(), headingKeys.end(), [&](const QString &key) {
            return !key.isEmpty() && lines[l].letters.contains(key);
        });
        if (heading)
            plan.headingItems.append(lines[l].items);
    }
    return plan;
}

PageExtraction extractPlannedPage(const PagePlan &plan, const QList<TextItem> &items,
                                  const PageExtractionSettings &settings, int pageNumber)
{
    QList<TextItem> kept;
    if (!plan.headingItems.isEmpty()) {
        QList<bool> drop(items.size(), false);
        for (const qsizetype i : plan.headingItems)
            drop[i] = true;
        kept.reserve(items.size());
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (!drop[i])
                kept.append(items[i]);
        }
    }
    const QList<TextItem> &read = plan.headingItems.isEmpty() ? items : kept;
    if (plan.regions.size() == 1)
        return extractPage(plan.regions.first().zones, read, settings, pageNumber);

    PageExtractionSettings each = settings;
    each.showPageBreaks = false;
    PageExtraction out;
    for (const PlacedRegion &region : plan.regions) {
        PageExtraction part = extractPage(region.zones, read, each, pageNumber);
        out.rows.append(std::move(part.rows));
        out.highlights.append(std::move(part.highlights));
    }
    if (settings.showPageBreaks && !out.rows.isEmpty())
        out.rows.last().set(kPageNumberKey, QStringLiteral("PAGE %1").arg(pageNumber));
    return out;
}

TemplateFit templateFits(const StatementTemplate &statement, const QList<int> &pages, int pageCount,
                         const std::function<QList<TextItem>(int page)> &pageText)
{
    TemplateFit fit;
    for (const int page : pages) {
        const ZoneSet *set = statement.setFor(page, pageCount);
        if (!set)
            continue;
        const bool headed = std::any_of(set->regions.begin(), set->regions.end(),
                                        [](const TemplateRegion &r) { return r.heading.isSet(); });
        if (!headed)
            continue;
        const PagePlan plan = planPage(statement, page, pageCount, pageText(page));
        ++fit.pagesChecked;
        if (!plan.placed()) {
            fit.problem = QStringLiteral("page %1: %2").arg(page).arg(plan.problems.join(QStringLiteral("; ")));
            return fit;
        }
    }
    fit.fits = fit.pagesChecked > 0;
    return fit;
}

} // namespace tf
