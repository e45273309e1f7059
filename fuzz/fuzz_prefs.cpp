// The preference merge: any stored text merged over the defaults. Every
// accessor answers within its documented range, and the record written back
// merges again to the same record.

#include "core/ExtractionPrefs.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

using namespace tf;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString stored = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    ExtractionPrefs prefs;
    QString error;
    if (!prefs.mergeStored(stored, &error))
        return 0;
    const double tolerance = prefs.rowTolerance();
    const double share = prefs.overlapShare();
    const double timeout = prefs.pageTimeoutSeconds();
    if (!std::isfinite(tolerance) || tolerance == 0 || !(share >= 0.05 && share <= 0.95)
        || !(timeout >= ExtractionPrefs::kPageTimeoutMin && timeout <= ExtractionPrefs::kPageTimeoutMax)
        || !std::isfinite(prefs.snapThresholdPercent()))
        std::abort();
    prefs.showPageBreaks();
    prefs.mergeRows();
    prefs.pageBreakStyle();
    prefs.pageBreakColor();

    const QString written = prefs.toStoredJson();
    ExtractionPrefs again;
    if (!again.mergeStored(written) || again.toStoredJson() != written)
        std::abort();
    return 0;
}
