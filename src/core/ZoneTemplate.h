#pragma once

#include "Zone.h"

#include <QByteArray>
#include <QSet>
#include <QStringList>

namespace tf {

// The largest template file read. A real template of a few hundred zones is
// a few tens of kilobytes; larger files are refused before they are parsed.
inline constexpr qint64 kMaxTemplateBytes = 4 * 1024 * 1024;

// The longest zone name kept; a longer one is cut (with a warning), since
// every row and every header carries it.
inline constexpr qsizetype kMaxZoneNameLength = 256;

// A template file as read: the JSON array, elements unchecked.
struct TemplateFile
{
    Json array = Json::array();
    QString error; // "Invalid JSON" or the parser's message; empty on success
    bool ok() const { return error.isEmpty(); }
};

// Refuses (with a message naming the limit) more than kMaxTemplateBytes.
TemplateFile parseTemplate(const QByteArray &utf8);
// The same without asking for an array: `array` holds whatever value the
// text is (the object form of a template is read from it).
TemplateFile parseTemplateValue(const QByteArray &utf8);

// Why a file over kMaxTemplateBytes is refused, in words.
QString templateTooLargeMessage();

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
    // A zone whose name was changed so that every column has its own name:
    // names are compared trimmed, as columns are named; PAGE NUMBER is the
    // page-break column's; a name is at most kMaxZoneNameLength long.
    struct Renamed
    {
        enum class Why { Duplicate, Reserved, TooLong };
        int element = 0; // counted from 1
        Why why = Why::Duplicate;
        QString from;
        QString to;
    };
    ZoneList zones;
    QStringList skipped;
    QList<Renamed> renamed;
    // The first element left out, for a message in the user's language.
    std::optional<Skipped> firstSkipped;
};

TemplateZones usableZones(const Json &array);

// A renamed zone in words, for logs and the headless extractor:
// "element 3: the name Debit is taken by an earlier zone; it is now Debit (2)".
QString renamedText(const TemplateZones::Renamed &renamed);

// The name a zone may bear beside zones whose (trimmed) names are taken: cut
// to kMaxZoneNameLength, and when its trimmed form is taken or PAGE NUMBER,
// the first free "NAME (2)", "NAME (3)"... The wanted text when it is fine.
QString distinctZoneName(const QString &wanted, const QSet<QString> &taken);

// The first (trimmed) name that two of the zones bear, or PAGE NUMBER when a
// zone bears it; nothing when every zone's column has a name of its own.
std::optional<QString> clashingZoneName(const ZoneList &zones);

// Makes zone names distinct as the columns see them (trimmed), never
// PAGE NUMBER and at most kMaxZoneNameLength long; the renamed list names
// each zone changed (element = its index in zones plus one).
QList<TemplateZones::Renamed> makeZoneNamesDistinct(ZoneList &zones);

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
