// Per-page extraction over random text items and zones: any positions and
// sizes (NaN, infinities and negative boxes included), any texts. Rows carry
// only the zones' trimmed names and the page mark.

#include "core/PageExtraction.h"
#include "core/Text.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <limits>

using namespace tf;

namespace {

// Each draw is one in ten NaN, one in ten an infinity of random sign, one in ten any finite
// double, and otherwise a value from -0.2 to 1.2, so most positions and sizes stay near 0 to 1
// while the extremes still reach the extraction.
double takeNumber(FuzzedDataProvider &input)
{
    switch (input.ConsumeIntegralInRange(0, 9)) {
    case 0: return std::numeric_limits<double>::quiet_NaN();
    case 1: return std::numeric_limits<double>::infinity() * (input.ConsumeBool() ? 1 : -1);
    case 2: return input.ConsumeFloatingPoint<double>();
    default: return input.ConsumeFloatingPointInRange<double>(-0.2, 1.2);
    }
}

QString takeText(FuzzedDataProvider &input, size_t maxBytes)
{
    const std::string bytes = input.ConsumeRandomLengthString(maxBytes);
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    ZoneList zones;
    const int zoneCount = input.ConsumeIntegralInRange(0, 5);
    for (int z = 0; z < zoneCount; ++z) {
        // Zone numbers start at 1 and each zone's last argument is its index; the name is random
        // text, so it may be empty or blank.
        Zone zone = Zone::drawn(z + 1, takeText(input, 12), takeNumber(input), takeNumber(input), takeNumber(input),
                                takeNumber(input), z);
        if (input.ConsumeBool())
            zone.setStrict(true);
        zones.append(zone);
    }
    PageExtractionSettings settings;
    // Half the runs get a row tolerance from 0 to 50; the rest get any value takeNumber gives, NaN
    // and negatives included.
    settings.rowTolerance = input.ConsumeBool() ? input.ConsumeFloatingPointInRange<double>(0, 50) : takeNumber(input);
    settings.overlapShare = input.ConsumeFloatingPointInRange<double>(0.05, 0.95);
    settings.mergeRows = input.ConsumeBool();
    settings.showPageBreaks = input.ConsumeBool();
    const int pageNumber = input.ConsumeIntegralInRange(1, 100000);

    QList<TextItem> items;
    // Items stop at 200 or when the input runs out, which bounds each run's work.
    while (input.remaining_bytes() > 0 && items.size() < 200) {
        TextItem item;
        item.str = takeText(input, 16);
        item.x = takeNumber(input);
        item.y = takeNumber(input);
        item.w = takeNumber(input);
        item.h = takeNumber(input);
        item.rawY = input.ConsumeBool() ? input.ConsumeFloatingPointInRange<double>(0, 1000) : takeNumber(input);
        items.append(item);
    }

    const PageExtraction page = extractPage(zones, items, settings, pageNumber);
    // The names are trimmed here because the check expects rows to carry the zones' trimmed names.
    QStringList names;
    for (const Zone &z : zones)
        names.append(trimBlank(z.name));
    for (const ExtractedRow &row : page.rows) {
        for (const QString &key : row.keys()) {
            // Any key that is neither the page mark nor one of those names aborts the run.
            if (key != kPageNumberKey && !names.contains(key))
                std::abort();
        }
    }
    return 0;
}
