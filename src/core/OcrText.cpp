/*
 * Turns OCR words into text runs in the page's own space, and tests whether a page's runs are all
 * blank and whether a language string is plain names joined by plus signs.
 */
#include "OcrText.h"

#include "Text.h"

#include <QRegularExpression>

namespace tf {

PageText pageTextFromOcr(const QList<OcrWord> &words, const Viewport &viewport, double pixelsPerUnit)
{
    PageText text;
    text.viewport = viewport;
    // A zero or negative scale would divide by zero, so only the viewport comes back, with no
    // runs.
    if (pixelsPerUnit <= 0)
        return text;
    text.runs.reserve(words.size());
    for (const OcrWord &word : words) {
        if (isBlank(word.text) || word.box.isEmpty())
            continue;
        // At 2 pixels per unit, a box at (100,40) sized 60x20 becomes (50,20) sized 30x10.
        const QRectF box(word.box.topLeft() / pixelsPerUnit, word.box.size() / pixelsPerUnit);
        TextRun run;
        run.str = word.text;
        run.width = box.width();
        run.height = box.height();
        // As for digital words: the origin is the box's bottom-left corner on
        // the page as shown, mapped back into the page's own space.
        const QPointF origin = viewport.toPdf(box.left(), box.bottom());
        // The box height scales both axes, and the run has no rotation.
        run.transform = {box.height(), 0, 0, box.height(), origin.x(), origin.y()};
        run.confidence = word.confidence;
        text.runs.append(std::move(run));
    }
    return text;
}

bool hasNoText(const PageText &text)
{
    for (const TextRun &run : text.runs) {
        if (!isBlank(run.str))
            return false;
    }
    return true;
}

bool isOcrLanguageName(const QString &text)
{
    static const QRegularExpression plainNames(QStringLiteral("^[A-Za-z_]+(\\+[A-Za-z_]+)*$"));
    return plainNames.match(text).hasMatch();
}

} // namespace tf
