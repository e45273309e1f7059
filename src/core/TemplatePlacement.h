#pragma once

#include "PageExtraction.h"
#include "StatementTemplate.h"

namespace tf {

// A region placed on one page: its zones moved and cut to where its table is.
struct PlacedRegion
{
    ZoneList zones;
};

// How a template reads one page: the regions it could place, and for each it
// could not, why ("heading 'Date Amount' not found").
struct PagePlan
{
    bool readsPage = false; // a set of the template holds the page
    QList<PlacedRegion> regions;
    QStringList problems;
    // Items on the lines that hold a heading: a heading repeated on a page is
    // never a row.
    QList<qsizetype> headingItems;
    bool placed() const { return problems.isEmpty(); }
};

// Places the regions of the set that reads the page. An anchored region
// starts under the first line (below the region before it) holding its
// heading's words, and ends above the next line holding its closing words,
// or at the next region's heading, or where its zones were drawn to; its
// zones follow the heading sideways (and down, for that last end) by as much
// as the heading moved from where it was when the template was made.
PagePlan planPage(const StatementTemplate &statement, int page, int pageCount, const QList<TextItem> &items);

// Extracts the page as planned: each region on its own, rows in region
// order; the page-break mark on the page's last row.
PageExtraction extractPlannedPage(const PagePlan &plan, const QList<TextItem> &items,
                                  const PageExtractionSettings &settings, int pageNumber);

// Whether the template's anchors are found on every page of the list that it
// reads with anchors (and there is at least one such page); pageText gives a
// page's items. Stops at the first page that does not fit.
struct TemplateFit
{
    bool fits = false;
    int pagesChecked = 0;
    QString problem; // "page 3: heading 'X' not found", when it does not fit
};
TemplateFit templateFits(const StatementTemplate &statement, const QList<int> &pages, int pageCount,
                         const std::function<QList<TextItem>(int page)> &pageText);

} // namespace tf
