#pragma once

#include "Viewport.h"

#include <QList>
#include <QString>

#include <array>

namespace tf {

// A positioned run of text as the PDF engine reports it: the transform's
// (e, f) is the start of the baseline in PDF space; width and height are in
// page units, 0 or less when unknown.
struct TextRun
{
    QString str;
    std::array<double, 6> transform{1, 0, 0, 1, 0, 0};
    double width = 0;
    double height = 0;
    // How sure a reader of a page image was of the run, 0 to 100; digital
    // text is certain.
    double confidence = 100;
};

// The text of one page: its runs in the engine's order and its viewport at scale 1.
struct PageText
{
    Viewport viewport;
    QList<TextRun> runs;
    // Nothing shows on the page that could be read (no text, nothing drawn,
    // no image but a logo): it was not given to text recognition.
    bool blank = false;
};

// A run in page fractions; rawY is the baseline in page units.
struct TextItem
{
    QString str;
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;
    double rawY = 0;
    double confidence = 100; // as the run's
};

struct WordBox
{
    QString str;
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;
};

// Outline of one run for the text-bounds overlay.
struct RunBox
{
    double normX = 0;
    double normY = 0;
    double normW = 0;
    double normH = 0;
};

TextItem normalizeTextItem(const TextRun &run, const Viewport &viewport, double boxFactor = 1.0);

// The items of every run whose text is not blank, in the engine's order.
QList<TextItem> textItemsOf(const PageText &page);

QList<WordBox> buildWordBoxes(const PageText &page);
QList<RunBox> buildRunBoxes(const PageText &page);

} // namespace tf
