#include "ZoneTemplate.h"

#include "ExtractedRow.h"
#include "Text.h"
#include "XmlText.h"

#include <QHash>
#include <QSet>

namespace tf {

QString templateTooLargeMessage()
{
    return QStringLiteral("the file holds more than %1 bytes (4 MB), the most a template may hold")
        .arg(kMaxTemplateBytes);
}

TemplateFile parseTemplateValue(const QByteArray &utf8)
{
    TemplateFile file;
    if (utf8.size() > kMaxTemplateBytes) {
        file.error = templateTooLargeMessage();
        return file;
    }
    QString error;
    // A number beyond the range of a double spoils only the element it is
    // in: it reads as null, so that element is skipped like any other whose
    // coordinates are not numbers.
    Json parsed = parseJson(overflowingNumbersAsNull(utf8.toStdString()), &error);
    if (parsed.is_discarded()) {
        file.error = error.isEmpty() ? QStringLiteral("Invalid JSON") : error;
        return file;
    }
    file.array = std::move(parsed);
    return file;
}

TemplateFile parseTemplate(const QByteArray &utf8)
{
    TemplateFile file = parseTemplateValue(utf8);
    if (file.ok() && !file.array.is_array()) {
        file.error = QStringLiteral("Invalid JSON");
        file.array = Json::array();
    }
    return file;
}

TemplateZones usableZones(const Json &array)
{
    TemplateZones result;
    QList<int> elementOf; // the element each usable zone comes from
    int index = 0;
    for (const Json &element : array) {
        ++index;
        ZoneParseResult parsed = zoneFromJson(element);
        if (parsed.zone) {
            result.zones.append(std::move(*parsed.zone));
            elementOf.append(index);
        } else {
            if (!result.firstSkipped)
                result.firstSkipped = TemplateZones::Skipped{index, parsed.kind, parsed.field};
            result.skipped.append(QStringLiteral("element %1: %2").arg(index).arg(parsed.problem));
        }
    }
    result.renamed = makeZoneNamesDistinct(result.zones);
    // Numbered as the file's elements, not as the usable zones.
    for (TemplateZones::Renamed &renamed : result.renamed)
        renamed.element = elementOf.value(renamed.element - 1, renamed.element);
    return result;
}

QString renamedText(const TemplateZones::Renamed &renamed)
{
    const QString from = cutToUnits(renamed.from, 40) + (renamed.from.size() > 40 ? QStringLiteral("…") : QString());
    switch (renamed.why) {
    case TemplateZones::Renamed::Why::TooLong:
        return QStringLiteral("element %1: a name of %2 characters was cut to %3")
            .arg(renamed.element)
            .arg(renamed.from.size())
            .arg(kMaxZoneNameLength);
    case TemplateZones::Renamed::Why::Reserved:
        return QStringLiteral("element %1: the name %2 is the page-break column's; it is now %3")
            .arg(renamed.element)
            .arg(from, renamed.to);
    case TemplateZones::Renamed::Why::Duplicate:
        break;
    }
    return QStringLiteral("element %1: the name %2 is taken by an earlier zone; it is now %3")
        .arg(renamed.element)
        .arg(from, cutToUnits(renamed.to, 60));
}

namespace {

// The first of "KEY (n)", "KEY (n+1)"... not in taken; n is left after it so
// that many zones of one name are numbered in one pass. The base is cut so
// that the whole stays within the length limit.
QString freeName(const QString &key, const QSet<QString> &taken, int &n)
{
    for (;; ++n) {
        const QString suffix = QStringLiteral(" (%1)").arg(n);
        const QString candidate = trimBlank(cutToUnits(key, kMaxZoneNameLength - suffix.size()) + suffix);
        if (!taken.contains(candidate))
            return candidate;
    }
}

} // namespace

QString distinctZoneName(const QString &wanted, const QSet<QString> &taken)
{
    const QString name = cutToUnits(wanted, kMaxZoneNameLength);
    const QString key = trimBlank(name);
    if (key != kPageNumberKey && !taken.contains(key))
        return name;
    int n = 2;
    return freeName(key, taken, n);
}

std::optional<QString> clashingZoneName(const ZoneList &zones)
{
    QSet<QString> seen;
    for (const Zone &zone : zones) {
        const QString key = trimBlank(zone.name);
        if (key == kPageNumberKey || seen.contains(key))
            return key;
        seen.insert(key);
    }
    return std::nullopt;
}

QList<TemplateZones::Renamed> makeZoneNamesDistinct(ZoneList &zones)
{
    using Renamed = TemplateZones::Renamed;
    QList<Renamed> renamed;
    // Names as they stand are kept first, so that a later "Debit (2)" of the
    // file is never the one renamed: a new name avoids all of them too.
    QSet<QString> avoided;
    avoided.reserve(zones.size() * 2);
    for (const Zone &zone : std::as_const(zones))
        avoided.insert(trimBlank(cutToUnits(zone.name, kMaxZoneNameLength)));
    QSet<QString> taken; // names of the zones before this one
    taken.reserve(zones.size());
    QHash<QString, int> nextSuffix;
    for (qsizetype i = 0; i < zones.size(); ++i) {
        Zone &zone = zones[i];
        const QString cut = cutToUnits(zone.name, kMaxZoneNameLength);
        const QString key = trimBlank(cut);
        const bool reserved = key == kPageNumberKey;
        const bool clash = reserved || taken.contains(key);
        QString name = cut;
        if (clash) {
            int &n = nextSuffix.insert(key, nextSuffix.value(key, 2)).value();
            name = freeName(key, avoided, n);
            avoided.insert(name);
        }
        if (name != zone.name) {
            const Renamed::Why why = reserved ? Renamed::Why::Reserved
                : clash                       ? Renamed::Why::Duplicate
                                              : Renamed::Why::TooLong;
            renamed.append({int(i + 1), why, zone.name, name});
            zone.name = name;
            if (!zone.hasKey("name"))
                zone.keyOrder.push_back("name");
        }
        taken.insert(trimBlank(name));
    }
    return renamed;
}

QString problemSummary(const QStringList &problems, qsizetype named)
{
    QStringList shown = problems.mid(0, named);
    if (problems.size() > named)
        shown.append(QStringLiteral("and %1 more").arg(problems.size() - named));
    return shown.join(QStringLiteral("; "));
}

QByteArray templateText(const ZoneList &zones)
{
    Json array = Json::array();
    for (const Zone &z : zones)
        array.push_back(z.toJson());
    return QByteArray::fromStdString(writeJson(array, 2));
}

namespace {

// Copies of the source zones whose ids are distinct from every id in used.
ZoneList copiesAvoiding(const ZoneList &source, QSet<double> &used)
{
    ZoneList copies;
    copies.reserve(source.size());
    for (const Zone &z : source) {
        Zone copy = copiedZone(z);
        while (used.contains(copy.id))
            copy.id = newCopiedZoneId();
        used.insert(copy.id);
        copies.append(std::move(copy));
    }
    return copies;
}

} // namespace

ZonesMap copiesForPages(const ZoneList &source, const QList<int> &pages)
{
    ZonesMap map;
    QSet<double> used; // ids stay distinct across all the pages of one application
    for (int page : pages)
        map.insert(page, copiesAvoiding(source, used));
    return map;
}

ZoneList copiesForPage(const ZoneList &source)
{
    // A set of the ids drawn so far: comparing each copy with every other
    // is quadratic in the zones of a page.
    QSet<double> used;
    used.reserve(source.size());
    return copiesAvoiding(source, used);
}

} // namespace tf
