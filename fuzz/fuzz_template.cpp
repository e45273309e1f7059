// The template reader: any bytes as a template file. Whatever parses must
// give zones whose template text reads back to the same zones.

#include "core/ZoneTemplate.h"

#include <cstdint>
#include <cstdlib>

using namespace tf;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const TemplateFile file = parseTemplate(bytes);
    if (!file.ok())
        return 0;
    const TemplateZones zones = usableZones(file.array);
    problemSummary(zones.skipped);
    const QByteArray text = templateText(zones.zones);
    const TemplateFile again = parseTemplate(text);
    if (!again.ok())
        std::abort(); // a template we wrote does not read back
    const TemplateZones reread = usableZones(again.array);
    if (!reread.skipped.isEmpty() || reread.zones.size() != zones.zones.size())
        std::abort();
    for (qsizetype i = 0; i < zones.zones.size(); ++i) {
        const Zone &a = zones.zones.at(i);
        const Zone &b = reread.zones.at(i);
        if (a.name != b.name || a.xPct != b.xPct || a.yPct != b.yPct || a.wPct != b.wPct || a.hPct != b.hPct
            || a.strict() != b.strict() || a.keyOrder != b.keyOrder)
            std::abort();
    }
    copiesForPage(zones.zones);
    return 0;
}
