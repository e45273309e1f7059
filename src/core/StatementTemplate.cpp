/*
 * Reads and writes statement templates in two JSON forms: a plain array of zones, or an object
 * with a "version" and "sets". In the object form, each set applies to a span of pages and holds
 * regions, and each region has optional heading and closing anchors and its own zones. PageSpan
 * parses page texts such as "first", "2-last" or "1,3-5" into parts. setFor picks, among the sets
 * that hold a page, the one that holds the fewest pages. readStatementTemplate fills a
 * StatementTemplateFile through Reader, which stops at the first error it records.
 * statementTemplateText starts each object, set and region from the JSON it was read from, so keys
 * this code does not know are written back.
 */
#include "StatementTemplate.h"

#include "Text.h"
#include "XmlText.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace tf {

namespace {

// Only whole numbers from 1 up count as pages; "0" or "x" give nothing, and the caller refuses the
// word.
std::optional<int> pageNumberOf(const QString &word)
{
    bool ok = false;
    const int n = word.toInt(&ok);
    if (!ok || n < 1)
        return std::nullopt;
    return n;
}

} // namespace

std::optional<PageSpan> PageSpan::parse(const QString &text, QString *error)
{
    // The error names the text, cut to 60 units, and the reason; it is only filled when the caller
    // passed a place for it.
    auto refuse = [&](const QString &why) -> std::optional<PageSpan> {
        if (error)
            *error = QStringLiteral("pages \"%1\": %2").arg(cutToUnits(text, 60), why);
        return std::nullopt;
    };
    PageSpan span;
    span.m_text = text.trimmed();
    const QStringList parts = span.m_text.split(u',');
    for (const QString &rawPart : parts) {
        // Lower-cased, so "First" and "ALL" are accepted too.
        const QString part = rawPart.trimmed().toLower();
        if (part.isEmpty())
            return refuse(QStringLiteral("an empty part"));
        if (part == QLatin1String("all")) {
            // "all" is stored as page 1 through the last page.
            span.m_parts.append({End{1, false}, End{1, true}});
            continue;
        }
        // "2-last" gives two ends and "1-2-3" is refused. In "-3" the first word is empty, which
        // pageNumberOf rejects.
        const QStringList ends = part.split(u'-');
        if (ends.size() > 2)
            return refuse(QStringLiteral("\"%1\" is no page or span").arg(part));
        Part p;
        for (int i = 0; i < ends.size(); ++i) {
            const QString word = ends.at(i).trimmed();
            End end;
            if (word == QLatin1String("first")) {
                end.number = 1;
            } else if (word == QLatin1String("last")) {
                end.last = true;
            } else if (const auto n = pageNumberOf(word)) {
                end.number = *n;
            } else {
                return refuse(QStringLiteral("\"%1\" is no page (first, last or a number from 1)").arg(word));
            }
            (i == 0 ? p.from : p.to) = end;
        }
        // A single page such as "3" becomes the part 3-3.
        if (ends.size() == 1)
            p.to = p.from;
        // "last-3" is refused, while "last-last" passes.
        if (p.from.last && !p.to.last)
            return refuse(QStringLiteral("a span cannot start at the last page and end before it"));
        // The numeric order is only checked when neither end is "last": "5-2" is refused, but
        // "5-last" passes and holds nothing in a three-page document.
        if (!p.from.last && !p.to.last && p.from.number > p.to.number)
            return refuse(QStringLiteral("%1 ends before it starts").arg(part));
        span.m_parts.append(p);
    }
    return span;
}

PageSpan PageSpan::all()
{
    PageSpan span;
    span.m_text = QStringLiteral("all");
    span.m_parts.append({End{1, false}, End{1, true}});
    return span;
}

bool PageSpan::holds(int page, int pageCount) const
{
    // Pages outside the document are never held, whatever the parts say.
    if (page < 1 || page > pageCount)
        return false;
    for (const Part &p : m_parts) {
        if (page >= p.from.resolved(pageCount) && page <= p.to.resolved(pageCount))
            return true;
    }
    return false;
}

int PageSpan::pagesHeld(int pageCount) const
{
    // Counted from the parts clipped to the document and merged, not page by
    // page: it is asked for every page of a run.
    QList<std::pair<int, int>> spans;
    spans.reserve(m_parts.size());
    for (const Part &p : m_parts) {
        // Each part is clipped to the document before merging. For example, with parts 1-3 and 2-5
        // and four pages, the spans are (1,3) and (2,4); the first adds 3 and the second adds 4 -
        // max(2,4) + 1 = 1, so 4 pages are held.
        const int from = std::max(1, p.from.resolved(pageCount));
        const int to = std::min(pageCount, p.to.resolved(pageCount));
        if (from <= to)
            spans.append({from, to});
    }
    std::sort(spans.begin(), spans.end());
    int held = 0;
    int end = 0; // the last page counted
    for (const auto &[from, to] : spans) {
        // Because the spans are sorted by start, a span lying wholly inside pages already counted
        // adds nothing.
        if (to > end) {
            held += to - std::max(from, end + 1) + 1;
            end = to;
        }
    }
    return held;
}

// Wraps a plain zone list as one set with PageSpan's default pages, holding one region with all
// the zones.
StatementTemplate StatementTemplate::ofZones(const ZoneList &zones)
{
    StatementTemplate statement;
    ZoneSet set;
    TemplateRegion region;
    region.zones = zones;
    set.regions.append(std::move(region));
    statement.sets.append(std::move(set));
    return statement;
}

// The narrowest matching set wins. On page 1 of 10, a "first" set (1 page held) beats an "all" set
// (10 pages held). Ties keep the earlier set, because the comparison is strict. The result is null
// when no set holds the page.
const ZoneSet *StatementTemplate::setFor(int page, int pageCount) const
{
    const ZoneSet *best = nullptr;
    int bestHeld = 0;
    for (const ZoneSet &set : sets) {
        if (!set.pages.holds(page, pageCount))
            continue;
        const int held = set.pages.pagesHeld(pageCount);
        if (!best || held < bestHeld) {
            best = &set;
            bestHeld = held;
        }
    }
    return best;
}

// One zone per trimmed name across all sets and regions, in that order; the first zone of a name
// is the one kept.
ZoneList StatementTemplate::columnZones() const
{
    ZoneList columns;
    QSet<QString> seen;
    for (const ZoneSet &set : sets) {
        for (const TemplateRegion &region : set.regions) {
            for (const Zone &zone : region.zones) {
                const QString key = trimBlank(zone.name);
                if (!seen.contains(key)) {
                    seen.insert(key);
                    columns.append(zone);
                }
            }
        }
    }
    return columns;
}

bool StatementTemplate::hasAnchors() const
{
    for (const ZoneSet &set : sets) {
        for (const TemplateRegion &region : set.regions) {
            if (region.heading.isSet() || region.closing.isSet())
                return true;
        }
    }
    return false;
}

// Distinct heading texts in order of first appearance, compared exactly.
QStringList StatementTemplate::headings() const
{
    QStringList texts;
    for (const ZoneSet &set : sets) {
        for (const TemplateRegion &region : set.regions) {
            if (region.heading.isSet() && !texts.contains(region.heading.text))
                texts.append(region.heading.text);
        }
    }
    return texts;
}

namespace {

// Fills the referenced file. Each read step sets file.error at its first problem and returns
// failure, and every caller stops there, so only one error is ever reported.
struct Reader
{
    StatementTemplateFile &file;

    // The zones of one array; names made distinct within it, since each
    // region is a table of its own and two regions share columns by name.
    ZoneList zonesOf(const Json &array, const QString &where)
    {
        // Skipped entries are prefixed with where. firstSkipped keeps the first one across all
        // arrays, and the counts add up over every array read.
        TemplateZones zones = usableZones(array);
        for (const QString &skipped : std::as_const(zones.skipped))
            file.skipped.append(where + skipped);
        if (!file.firstSkipped)
            file.firstSkipped = zones.firstSkipped;
        file.renamed.append(zones.renamed);
        file.zoneCount += int(zones.zones.size());
        file.elementCount += int(array.size());
        return zones.zones;
    }

    std::optional<RegionAnchor> anchorOf(const Json &value, const QString &where)
    {
        // A null or absent anchor stays empty; a text sets only the text; an object needs a text
        // "text" and may carry finite numbers xPct and yPct.
        RegionAnchor anchor;
        if (value.is_null())
            return anchor;
        if (value.is_string()) {
            anchor.text = fromStd(value.get<std::string>());
            return anchor;
        }
        if (!value.is_object() || !value.contains("text") || !value["text"].is_string()) {
            file.error = QStringLiteral("%1 must be a text or an object with a \"text\"").arg(where);
            return std::nullopt;
        }
        anchor.text = fromStd(value["text"].get<std::string>());
        for (const char *key : {"xPct", "yPct"}) {
            if (!value.contains(key))
                continue;
            const Json &v = value[key];
            if (!v.is_number() || !std::isfinite(v.get<double>())) {
                file.error = QStringLiteral("%1: %2 must be a number").arg(where, QLatin1String(key));
                return std::nullopt;
            }
            (std::string(key) == "xPct" ? anchor.xPct : anchor.yPct) = v.get<double>();
        }
        return anchor;
    }

    bool isObject(const Json &value, const QString &where)
    {
        if (!value.is_object())
            file.error = QStringLiteral("%1 is not an object").arg(where);
        return value.is_object();
    }

    // The array under key (empty when the key is absent); nothing, with the
    // error set, when the key holds something else.
    std::optional<Json> arrayAt(const Json &object, const char *key, const QString &where)
    {
        // A missing key reads as an empty array, so a set without "regions" or a region without
        // "zones" is accepted.
        Json array = object.value(key, Json::array());
        if (!array.is_array()) {
            file.error = QStringLiteral("%1%2 must be an array").arg(where, QLatin1String(key));
            return std::nullopt;
        }
        return array;
    }

    bool readRegion(const Json &value, const QString &where, TemplateRegion &region)
    {
        if (!isObject(value, where))
            return false;
        // The whole object is kept so that writing back keeps the keys not read here.
        region.json = value;
        const auto heading = anchorOf(value.value("heading", Json()), where + QStringLiteral(", heading"));
        const auto closing = anchorOf(value.value("closing", Json()), where + QStringLiteral(", closing"));
        if (!heading || !closing)
            return false;
        region.heading = *heading;
        region.closing = *closing;
        const auto zones = arrayAt(value, "zones", where + QStringLiteral(": "));
        if (!zones)
            return false;
        region.zones = zonesOf(*zones, where + QStringLiteral(", "));
        return true;
    }

    bool readSet(const Json &value, const QString &where, ZoneSet &set)
    {
        if (!isObject(value, where))
            return false;
        set.json = value;
        // A set without "pages" holds every page.
        const Json pages = value.value("pages", Json("all"));
        if (!pages.is_string()) {
            file.error = QStringLiteral("%1: pages must be a text such as \"first\" or \"2-last\"").arg(where);
            return false;
        }
        QString why;
        const auto span = PageSpan::parse(fromStd(pages.get<std::string>()), &why);
        if (!span) {
            file.error = QStringLiteral("%1: %2").arg(where, why);
            return false;
        }
        set.pages = *span;
        const auto regions = arrayAt(value, "regions", where + QStringLiteral(": "));
        if (!regions)
            return false;
        int index = 0;
        for (const Json &r : *regions) {
            TemplateRegion region;
            // Regions are numbered from 1 in messages, giving for example "set 2, region 1,
            // heading must be ...".
            if (!readRegion(r, QStringLiteral("%1, region %2").arg(where).arg(++index), region))
                return false;
            set.regions.append(std::move(region));
        }
        return true;
    }

    void readObject(const Json &object)
    {
        StatementTemplate &statement = file.statement;
        // Marks the statement for the object form when it is written back.
        statement.plainArray = false;
        statement.json = object;
        const Json &version = object["version"];
        // The version must be an integer from 1 to kStatementTemplateVersion; 0, 1.5 or a text are
        // refused.
        if (!version.is_number_integer() || version.get<std::int64_t>() < 1
            || version.get<std::int64_t>() > kStatementTemplateVersion) {
            file.error = QStringLiteral("version must be a whole number from 1 to %1").arg(kStatementTemplateVersion);
            return;
        }
        const auto sets = arrayAt(object, "sets", QString());
        if (!sets)
            return;
        int index = 0;
        for (const Json &s : *sets) {
            ZoneSet set;
            if (!readSet(s, QStringLiteral("set %1").arg(++index), set))
                return;
            statement.sets.append(std::move(set));
        }
        // Empty only when no zone array in any region had an element.
        file.empty = file.elementCount == 0;
    }
};

// An anchor as written: the text alone when nothing else is known of it and
// it was read as a text, otherwise an object.
Json anchorJson(const RegionAnchor &anchor, const Json &before)
{
    // A form read as a bare text stays a bare text until a position is known. Otherwise the
    // earlier object is updated, so its other keys survive, and the missing positions are removed.
    if (before.is_string() && !anchor.xPct && !anchor.yPct)
        return toStd(anchor.text);
    Json out = before.is_object() ? before : Json::object();
    out["text"] = toStd(anchor.text);
    for (const auto &[key, value] : {std::pair{"xPct", anchor.xPct}, std::pair{"yPct", anchor.yPct}}) {
        if (value)
            out[key] = *value;
        else
            out.erase(key);
    }
    return out;
}

Json zonesJson(const ZoneList &zones)
{
    Json array = Json::array();
    for (const Zone &z : zones)
        array.push_back(z.toJson());
    return array;
}

} // namespace

StatementTemplateFile readStatementTemplate(const QByteArray &utf8)
{
    StatementTemplateFile file;
    const TemplateFile value = parseTemplateValue(utf8);
    if (!value.ok()) {
        file.error = value.error;
        return file;
    }
    const Json &parsed = value.array;
    Reader reader{file};
    if (parsed.is_array()) {
        // The plain array form gets no location prefix for skipped zones, and is empty when the
        // array has no elements.
        file.statement = StatementTemplate::ofZones(reader.zonesOf(parsed, QString()));
        file.empty = parsed.empty();
    } else if (parsed.is_object() && parsed.contains("version")) {
        reader.readObject(parsed);
        // On error the partly read statement is dropped, so callers never see half the sets.
        if (!file.ok())
            file.statement = {};
    } else {
        file.error = QStringLiteral("Invalid JSON");
    }
    return file;
}

QByteArray statementTemplateText(const StatementTemplate &statement)
{
    // Only the zones go out in this form, all regions' zones in order; pages and anchors have no
    // place in it.
    if (statement.plainArray) {
        ZoneList zones;
        for (const ZoneSet &set : statement.sets) {
            for (const TemplateRegion &region : set.regions)
                zones.append(region.zones);
        }
        return templateText(zones);
    }
    Json out = statement.json.is_object() ? statement.json : Json::object();
    // A whole-number version is kept as read; anything else is replaced by the current one.
    if (!out.contains("version") || !out["version"].is_number_integer())
        out["version"] = kStatementTemplateVersion;
    Json sets = Json::array();
    for (const ZoneSet &set : statement.sets) {
        Json s = set.json.is_object() ? set.json : Json::object();
        // The pages are always rewritten from the span's text.
        s["pages"] = toStd(set.pages.text());
        Json regions = Json::array();
        for (const TemplateRegion &region : set.regions) {
            Json r = region.json.is_object() ? region.json : Json::object();
            for (const auto &[key, anchor] : {std::pair{"heading", &region.heading}, std::pair{"closing", &region.closing}}) {
                // Anchors that are not set are removed from the region; set ones are merged into
                // their earlier form.
                if (anchor->isSet())
                    r[key] = anchorJson(*anchor, r.value(key, Json()));
                else
                    r.erase(key);
            }
            r["zones"] = zonesJson(region.zones);
            regions.push_back(std::move(r));
        }
        s["regions"] = std::move(regions);
        sets.push_back(std::move(s));
    }
    out["sets"] = std::move(sets);
    return QByteArray::fromStdString(writeJson(out, 2));
}

} // namespace tf
