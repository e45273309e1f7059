#pragma once

#include "AppState.h"

namespace tf {

// A line the preview shows above the rows when the table is not the whole
// story: the run stopped at a page, or only the page shown was read while
// other pages have zones too; and a line naming the blank pages it did not
// read, with either or alone.
struct PreviewNotice
{
    enum class Kind { None, Partial, PageShownOnly };
    Kind kind = Kind::None;
    int firstPage = 0;   // Partial: the pages the rows come from
    int lastPage = 0;
    int stoppedAt = 0;   // Partial: the page that could not be read
    int pageRead = 0;    // PageShownOnly: the one page read
    QList<int> blankPages; // pages on which nothing that could be read shows

    friend bool operator==(const PreviewNotice &, const PreviewNotice &) = default;
};

PreviewNotice previewNotice(const AppState &state);

} // namespace tf
