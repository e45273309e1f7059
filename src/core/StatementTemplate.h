#pragma once

#include "ZoneTemplate.h"

#include <QList>
#include <QString>

#include <optional>

namespace tf {

// The version written into the object form of a template. A plain JSON array
// of zones is the older form and stays valid.
inline constexpr int kStatementTemplateVersion = 2;

// Which pages of a statement a set of zones reads: "first", "last", "all", a
// page number, or spans "A-B" of those ("2-last"), joined by commas ("1,3-4").
class PageSpan
{
public:
    // Nothing (and the reason) when the text is no span.
    static std::optional<PageSpan> parse(const QString &text, QString *error = nullptr);
    static PageSpan all();

    bool holds(int page, int pageCount) const;
    // How many pages of a document of pageCount pages it holds: a narrower
    // span wins over a wider one that also holds a page.
    int pagesHeld(int pageCount) const;
    const QString &text() const { return m_text; }

    friend bool operator==(const PageSpan &a, const PageSpan &b) { return a.m_text == b.m_text; }

private:
    struct End
    {
        int number = 1;
        bool last = false;
        int resolved(int pageCount) const { return last ? pageCount : number; }
    };
    struct Part
    {
        End from;
        End to;
    };
    QList<Part> m_parts;
    QString m_text;
};

// A text that marks where a region starts (the line holding its heading) or
// ends (the line holding its closing text). The heading's left edge and top
// when the template was made let the columns follow a table printed a little
// further along.
struct RegionAnchor
{
    QString text;
    std::optional<double> xPct;
    std::optional<double> yPct;
    bool isSet() const { return !text.trimmed().isEmpty(); }
};

// One table on a page: its zones, and optionally the heading line it starts
// below and the closing line it ends above.
struct TemplateRegion
{
    ZoneList zones;
    RegionAnchor heading;
    RegionAnchor closing;
    Json json = Json::object(); // the record as read: its other keys, in order
};

// The regions read on the pages of one span.
struct ZoneSet
{
    PageSpan pages = PageSpan::all();
    QList<TemplateRegion> regions;
    Json json = Json::object();
};

// A template for a whole statement. Read from a plain array of zones it is one
// set for all pages with one region, and is written back as that array.
struct StatementTemplate
{
    QList<ZoneSet> sets;
    bool plainArray = true;
    Json json = Json::object(); // the object as read: its other keys, in order

    static StatementTemplate ofZones(const ZoneList &zones);

    // The set that reads the page: of the sets whose span holds it, the one
    // holding the fewest pages, the earlier on a tie. Null when none does.
    const ZoneSet *setFor(int page, int pageCount) const;
    // One zone per column name, in order of first appearance: the table's columns.
    ZoneList columnZones() const;
    bool hasAnchors() const;
    // "heading 'Date Amount'", the anchors named for messages, in order.
    QStringList headings() const;
};

// A template file as read, with what was left out or renamed on the way.
struct StatementTemplateFile
{
    StatementTemplate statement;
    QStringList skipped; // "element 3: ..." or "set 1, region 2, element 3: ..."
    QList<TemplateZones::Renamed> renamed;
    std::optional<TemplateZones::Skipped> firstSkipped;
    int zoneCount = 0;    // zones read
    int elementCount = 0; // zone elements in the file, usable or not
    bool empty = false;   // an empty array, or an object without zone elements
    QString error;      // "Invalid JSON", the parser's message, or what is wrong
    bool ok() const { return error.isEmpty(); }
};

// Reads either form. An object needs "version" (a whole number, at most
// kStatementTemplateVersion) and "sets"; zone elements that make no zone are
// skipped as in a plain array; a set or region that is not an object, or a
// span that cannot be read, fails the file.
StatementTemplateFile readStatementTemplate(const QByteArray &utf8);

// The text of a template: a plain array exactly as templateText writes it, or
// the object with its unknown keys kept in their places.
QByteArray statementTemplateText(const StatementTemplate &statement);

} // namespace tf
