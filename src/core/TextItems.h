#pragma once

#include "Viewport.h"

#include <QList>
#include <QString>

#include <array>
#include <vector>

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
    // Where each character of str starts along the run, in page units from
    // the run's start, then where the last one ends: str.size() + 1 values,
    // or none when the reader does not know them (each character then gets
    // an equal share of the width).
    QList<double> glyphEdges;
    // The direction the run's baseline runs in on the page as shown, in
    // degrees counter-clockwise from left-to-right (0 for upright text, 90
    // for text reading upwards).
    double angle = 0;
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
    // The run's height measured in page widths (h is measured in page
    // heights), to weigh gaps along the line against; 0 when unknown.
    double heightAlong = 0;
    // The run's glyph edges (TextRun::glyphEdges) as page fractions; empty
    // when unknown.
    QList<double> glyphX;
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

// The items of every run whose text is not blank, in the engine's order,
// leaving out text turned against the page's reading direction (see
// runsAlongThePage).
QList<TextItem> textItemsOf(const PageText &page);

// Runs whose baseline is more than a few degrees off the direction most of
// the page's characters run in (a diagonal watermark, a line printed up the
// margin) are not read as part of the page's lines: for each run, whether it
// is kept. A page whose text is all turned alike keeps all of it.
std::vector<bool> runsAlongThePage(const QList<TextRun> &runs);

QList<WordBox> buildWordBoxes(const PageText &page);
QList<RunBox> buildRunBoxes(const PageText &page);

} // namespace tf
