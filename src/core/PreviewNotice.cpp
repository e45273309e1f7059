/*
 * Chooses the notice the preview shows from the application state. The blank pages are always
 * copied. Partial wins when the run stopped and some pages were read. PageShownOnly applies only
 * in current-page mode with exactly one page read while another page has zones.
 */
#include "PreviewNotice.h"

#include <algorithm>

namespace tf {

PreviewNotice previewNotice(const AppState &state)
{
    PreviewNotice notice;
    notice.blankPages = state.extractionBlankPages;
    // With no rows only the blank pages are reported, and the kind stays None.
    if (state.extractedData.isEmpty())
        return notice;

    if (state.extractionStoppedAt && !state.extractedPages.isEmpty()) {
        notice.kind = PreviewNotice::Kind::Partial;
        notice.firstPage = *std::min_element(state.extractedPages.cbegin(), state.extractedPages.cend());
        notice.lastPage = *std::max_element(state.extractedPages.cbegin(), state.extractedPages.cend());
        notice.stoppedAt = *state.extractionStoppedAt;
        return notice;
    }

    if (state.pageMode != PageMode::Current || state.extractedPages.size() != 1)
        return notice;
    const int pageRead = state.extractedPages.first();
    for (auto page = state.zonesMap.cbegin(); page != state.zonesMap.cend(); ++page) {
        if (page.key() != pageRead && !page.value().isEmpty()) {
            notice.kind = PreviewNotice::Kind::PageShownOnly;
            notice.pageRead = pageRead;
            return notice;
        }
    }
    return notice;
}

} // namespace tf
