#pragma once

#include "TextItems.h"

#include <QList>
#include <QRectF>
#include <QString>

namespace tf {

// A word read from a page image. box is in the image's pixels; its vertical
// extent is that of the word's line, so the words of one line share a
// baseline as a digital text layer's words do. confidence runs from 0 to 100.
struct OcrWord
{
    QString text;
    QRectF box;
    double confidence = 0;
};

// Words read below this confidence are worth a second look.
constexpr double kLowOcrConfidence = 80.0;

// The words of an image of the page as shown (the viewport, rotation applied)
// at pixelsPerUnit pixels per page unit, turned into text runs in the page's
// own space, the form every other reader gives: the zones, the text-bounds
// overlay and extraction then handle them like digital text.
PageText pageTextFromOcr(const QList<OcrWord> &words, const Viewport &viewport, double pixelsPerUnit);

// Whether the text names reading languages the way the recogniser does:
// plain names joined by "+" ("eng", "eng+deu"). Language names end up in a
// path under the language data folder, so nothing else is taken.
bool isOcrLanguageName(const QString &text);

// Whether a page's text layer gives nothing to extract: no run holds more
// than blanks.
bool hasNoText(const PageText &text);

} // namespace tf
