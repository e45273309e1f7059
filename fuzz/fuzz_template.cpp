// The template reader: any bytes as a template file. Whatever parses must
// give zones whose template text reads back to the same zones, in either
// form; a template read whole is placed on a few pages of text.

#include "core/StatementTemplate.h"
#include "core/TemplatePlacement.h"
#include "core/ZoneTemplate.h"

#include <cstdint>
#include <cstdlib>

using namespace tf;

namespace {

TextItem word(const char *str, double x, double y)
{
    TextItem t;
    t.str = QString::fromLatin1(str);
    t.x = x;
    t.y = y;
    t.w = 0.01 * double(t.str.size());
    t.h = 0.02;
    t.heightAlong = 0.02;
    return t;
}

// The object form: what is written reads back alike, and placing it on
// pages never fails.
void checkStatementTemplate(const QByteArray &bytes)
{
    const StatementTemplateFile file = readStatementTemplate(bytes);
    if (!file.ok())
        return;
    const QByteArray text = statementTemplateText(file.statement);
    const StatementTemplateFile again = readStatementTemplate(text);
    if (!again.ok() || again.statement.sets.size() != file.statement.sets.size() || again.zoneCount != file.zoneCount
        || statementTemplateText(again.statement) != text)
        std::abort();
    const QList<TextItem> items{word("Date", 0.1, 0.2), word("Amount", 0.5, 0.2), word("01/02", 0.1, 0.3),
                                word("Total", 0.1, 0.4), word("5.00", 0.5, 0.3)};
    for (int page = 1; page <= 3; ++page) {
        const PagePlan plan = planPage(file.statement, page, 3, items);
        extractPlannedPage(plan, items, PageExtractionSettings{}, page);
    }
    file.statement.columnZones();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    checkStatementTemplate(bytes);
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
