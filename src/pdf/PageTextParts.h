#pragma once

#include "core/PageSource.h"

#include <QDeadlineTimer>
#include <QRectF>
#include <QString>

namespace tf::pdfparts {

// What the abort callback of a text read looks at, and what it found. Poppler
// asks every few content-stream operators, nested forms included.
struct TextReadWatch
{
    explicit TextReadWatch(const PageReadBudget &budget)
        : deadline(budget.timeLimit.count() > 0 ? QDeadlineTimer(budget.timeLimit)
                                                : QDeadlineTimer(QDeadlineTimer::Forever))
        , cancel(budget.cancel)
    {
    }

    bool aborted()
    {
        if (cancel && cancel->load())
            cancelled = true;
        else if (deadline.hasExpired())
            timedOut = true;
        return cancelled || timedOut;
    }

    // Throws what a read stopped by this watch ends in.
    void throwIfStopped(int pageNumber, const PageReadBudget &budget) const
    {
        if (cancelled)
            throw DocumentError("The page read was cancelled.");
        if (timedOut)
            throw PageOverBudget(QStringLiteral("Page %1 took longer than %2 s to read")
                                     .arg(pageNumber)
                                     .arg(double(budget.timeLimit.count()) / 1000.0)
                                     .toStdString());
    }

    QDeadlineTimer deadline;
    const std::atomic_bool *cancel = nullptr;
    bool timedOut = false;
    bool cancelled = false;
};

// The page space of this adapter: the unrotated crop box from (0, 0), shown
// turned by the page's rotation (0, 90, 180 or 270).
inline Viewport pageViewport(double unrotatedWidth, double unrotatedHeight, int rotation, double scale)
{
    return Viewport::forPage(QRectF(0, 0, unrotatedWidth, unrotatedHeight), rotation, scale);
}

// Poppler reports words, not the text runs that the extraction expects. Each
// word becomes one run: its text, its box width and height, and its origin at
// the box's bottom-left corner as the page is shown, which we take as the
// baseline. Poppler gives those boxes in the shown page's coordinates
// (rotation applied, origin at the top-left of the crop box), so the origin is
// mapped back into the page space of the viewport; the core maps it forward
// again. One run per word keeps character positions close to the truth, since
// the extraction spreads a run's width evenly over its characters.
inline TextRun wordRun(QString text, const QRectF &box, const Viewport &viewport)
{
    TextRun run;
    run.str = std::move(text);
    run.width = box.width();
    run.height = box.height();
    const QPointF origin = viewport.toPdf(box.left(), box.bottom());
    run.transform = {box.height(), 0, 0, box.height(), origin.x(), origin.y()};
    return run;
}

// The glyph edges of a word's run (TextRun::glyphEdges) from its box and its
// letters' boxes as Poppler gives them (charBox(i) for i below length, in the
// same coordinates as the box). Only upright words get them: each letter's box
// as high as the word's, the letters running left to right. Others (turned
// words, whose letters stack, or words written right to left) get none and
// keep the even spread. Both readers go through this, so they give the same.
template<typename CharBox>
QList<double> glyphEdges(qsizetype length, const QRectF &box, const CharBox &charBox)
{
    QList<double> edges;
    if (length < 1)
        return edges;
    // Written in place: appending one value at a time costs more than the
    // rest of the word's reading.
    edges.resize(length + 1);
    double *edge = edges.data();
    QRectF letter;
    for (qsizetype i = 0; i < length; ++i) {
        const double previousLeft = letter.left();
        letter = charBox(i);
        if (letter.isNull() || letter.top() != box.top() || letter.bottom() != box.bottom()
            || (i > 0 && letter.left() < previousLeft) || letter.right() < letter.left())
            return {};
        edge[i] = letter.left() - box.left();
    }
    edge[length] = letter.right() - box.left();
    return edges;
}

} // namespace tf::pdfparts
