#pragma once

#include "Zone.h"

#include <QByteArray>
#include <QStringList>

namespace tf {

// A template file as read: the JSON array, elements unchecked.
struct TemplateFile
{
    Json array = Json::array();
    QString error; // "Invalid JSON" or the parser's message; empty on success
    bool ok() const { return error.isEmpty(); }
};

TemplateFile parseTemplate(const QByteArray &utf8);

// The elements of a template array that make usable zones, in order; the
// others are listed in skipped as "element N: problem" (N counted from 1).
struct TemplateZones
{
    struct Skipped
    {
        int element = 0; // counted from 1
        ZoneParseResult::Problem problem = ZoneParseResult::Problem::None;
        QString field;
    };
    ZoneList zones;
    QStringList skipped;
    // The first element left out, for a message in the user's language.
    std::optional<Skipped> firstSkipped;
};

TemplateZones usableZones(const Json &array);

// Problems for one line of text: the first few as they are, then how many
// more ("element 1: ...; element 2: ...; and 99998 more").
QString problemSummary(const QStringList &problems, qsizetype named = 5);

// The template text of a page's zones: pretty-printed with two spaces, keys in
// each zone's order, no trailing newline.
QByteArray templateText(const ZoneList &zones);

// Fresh copies of the source zones for each page (each page its own ids).
ZonesMap copiesForPages(const ZoneList &source, const QList<int> &pages);

// Fresh copies of the source zones for one page, their ids distinct. For
// runs over many pages, made as each page is reached rather than all at once.
ZoneList copiesForPage(const ZoneList &source);

} // namespace tf
