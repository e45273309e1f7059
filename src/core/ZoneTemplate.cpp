#include "ZoneTemplate.h"

#include <QSet>

namespace tf {

TemplateFile parseTemplate(const QByteArray &utf8)
{
    TemplateFile file;
    QString error;
    // A number beyond the range of a double spoils only the element it is
    // in: it reads as null, so that element is skipped like any other whose
    // coordinates are not numbers.
    Json parsed = parseJson(overflowingNumbersAsNull(utf8.toStdString()), &error);
    if (parsed.is_discarded()) {
        file.error = error.isEmpty() ? QStringLiteral("Invalid JSON") : error;
        return file;
    }
    if (!parsed.is_array()) {
        file.error = QStringLiteral("Invalid JSON");
        return file;
    }
    file.array = std::move(parsed);
    return file;
}

TemplateZones usableZones(const Json &array)
{
    TemplateZones result;
    int index = 0;
    for (const Json &element : array) {
        ++index;
        ZoneParseResult parsed = zoneFromJson(element);
        if (parsed.zone)
            result.zones.append(std::move(*parsed.zone));
        else {
            if (!result.firstSkipped)
                result.firstSkipped = TemplateZones::Skipped{index, parsed.kind, parsed.field};
            result.skipped.append(QStringLiteral("element %1: %2").arg(index).arg(parsed.problem));
        }
    }
    return result;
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

ZonesMap copiesForPages(const ZoneList &source, const QList<int> &pages)
{
    ZonesMap map;
    QSet<double> used; // ids stay distinct across all the pages of one application
    for (int page : pages) {
        ZoneList copies;
        copies.reserve(source.size());
        for (const Zone &z : source) {
            Zone copy = copiedZone(z);
            while (used.contains(copy.id))
                copy.id = newCopiedZoneId();
            used.insert(copy.id);
            copies.append(std::move(copy));
        }
        map.insert(page, copies);
    }
    return map;
}

ZoneList copiesForPage(const ZoneList &source)
{
    ZoneList copies;
    copies.reserve(source.size());
    for (const Zone &z : source)
        copies.append(copiedZone(z, copies));
    return copies;
}

} // namespace tf
