#include "TextItems.h"

#include "Text.h"

namespace tf {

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
    return item;
}

QList<TextItem> textItemsOf(const PageText &page)
{
    QList<TextItem> items;
    items.reserve(page.runs.size());
    for (const TextRun &run : page.runs) {
        if (!isBlank(run.str))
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
