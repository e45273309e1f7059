#pragma once

#include "ExtractedRow.h"
#include "TextItems.h"
#include "Zone.h"

namespace tf {

// The preferences one page is extracted with.
struct PageExtractionSettings
{
    double rowTolerance = 10;   // page units
    double overlapShare = 0.65; // 0.05 to 0.95
    bool mergeRows = false;
    bool showPageBreaks = true;
    // Whether to list the rectangles of text taken, which only a window shows.
    bool highlights = true;
};

struct PageExtraction
{
    RowList rows;
    HighlightList highlights;
};

// Turns one page's text into rows: text inside each zone (character by
// character for strict zones, word by word for the others, each word going to
// the ordinary zone that covers most of it), clustered into rows by baseline,
// one field per trimmed zone name. A pure function of its arguments.
PageExtraction extractPage(const ZoneList &zones, const QList<TextItem> &items,
                           const PageExtractionSettings &settings, int pageNumber);

// The field merging rows goes by: the trimmed name of the leftmost zone. A
// row with it empty continues the row above.
QString anchorField(const ZoneList &zones);

// With rows merged, the first rows of a page whose anchor field is empty
// continue the last row of the page before (a description running over the
// page break), as they would within a page: they are folded into
// previousRows' last row, when that row has the anchor, and leave pageRows.
// The page mark stays on the row, with its first page.
void continueAcrossPageBreak(RowList &previousRows, RowList &pageRows, const QString &anchor);

} // namespace tf
