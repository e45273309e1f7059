// Templates for a whole statement: page spans, the object form and its round
// trip, regions placed by their heading and closing lines, and runs that read
// every page with one template.

#include "CoreTestHelpers.h"

#include "core/ExtractionRun.h"
#include "core/StatementTemplate.h"
#include "core/TemplatePlacement.h"

#include <QSignalSpy>
#include <QTest>

using namespace tf;
using tftest::rowsText;

namespace {

// Character width 1/128 of the page and positions on binary fractions, so
// that shares inside zones are exact.
constexpr double kChar = 1.0 / 128;

// A word on the line whose top is `top` (page fractions), 0.02 high.
TextItem word(const QString &str, double x, double top)
{
    TextItem t;
    t.str = str;
    t.x = x;
    // Each character is 1/128 of the page wide, so "Rent" is 4/128 = 0.03125 wide. rawY is the
    // bottom edge on a 1000 scale, so a word with top 0.3 gets 320.
    t.w = kChar * double(str.size());
    t.y = top;
    t.h = 0.02;
    t.rawY = (top + 0.02) * 1000;
    t.heightAlong = 0.02;
    return t;
}

// Columns of one statement table: where each column's words start.
constexpr double kDateX = 0.0625;
constexpr double kTextX = 0.25;
constexpr double kAmountX = 0.625;

// An empty text leaves its word out, which gives dateless closing and footer lines. shift moves
// every word of the line right by the same amount.
QList<TextItem> tableLine(double top, const QString &date, const QString &text, const QString &amount,
                          double shift = 0)
{
    QList<TextItem> line;
    if (!date.isEmpty())
        line.append(word(date, kDateX + shift, top));
    if (!text.isEmpty())
        line.append(word(text, kTextX + shift, top));
    if (!amount.isEmpty())
        line.append(word(amount, kAmountX + shift, top));
    return line;
}

// Lays out the words of kHeading at the column starts. Another middle word gives a heading that no
// longer matches kHeading.
QList<TextItem> headingLine(double top, double shift = 0, const QString &middle = QStringLiteral("Description"))
{
    return tableLine(top, QStringLiteral("Date"), middle, QStringLiteral("Amount"), shift);
}

// By default the zones run from 0.2 down to 0.8, so they also cover the closing line and the
// footer of statementPage.
ZoneList tableZones(double top = 0.2, double height = 0.6, const QString &middle = QStringLiteral("Text"))
{
    return {Zone::drawn(1, QStringLiteral("Date"), 0.05, top, 0.15, height, 0),
            Zone::drawn(2, middle, 0.2, top, 0.4, height, 0),
            Zone::drawn(3, QStringLiteral("Amount"), 0.6, top, 0.2, height, 0)};
}

// The heading is expected by default at kDateX and 0.25, where headingLine(0.25) puts its first
// word. The closing carries a text and no position.
TemplateRegion anchoredRegion(const ZoneList &zones, const QString &heading, const QString &closing,
                              std::optional<double> headingX = kDateX, std::optional<double> headingY = 0.25)
{
    TemplateRegion region;
    region.zones = zones;
    region.heading = {heading, headingX, headingY};
    region.closing = {closing, {}, {}};
    return region;
}

// plainArray false marks the object form, not a bare array of zones.
StatementTemplate statementOf(QList<ZoneSet> sets)
{
    StatementTemplate statement;
    statement.plainArray = false;
    statement.sets = std::move(sets);
    return statement;
}

ZoneSet setOf(const QString &pages, QList<TemplateRegion> regions)
{
    ZoneSet set;
    // Each span given here must parse, since the result is dereferenced directly.
    set.pages = *PageSpan::parse(pages);
    set.regions = std::move(regions);
    return set;
}

// Matches the words of headingLine joined by single blanks.
const QString kHeading = QStringLiteral("Date Description Amount");

// One set for all pages holding one region: the default zones, placed between kHeading and the
// closing text.
StatementTemplate oneTable(const QString &closing = QStringLiteral("Closing balance"))
{
    return statementOf({setOf(QStringLiteral("all"), {anchoredRegion(tableZones(), kHeading, closing)})});
}

PageExtractionSettings plainSettings(bool merge = false, bool breaks = false)
{
    PageExtractionSettings s;
    s.mergeRows = merge;
    s.showPageBreaks = breaks;
    return s;
}

// Plans the given page out of pageCount, extracts with that plan, and renders the rows as
// "Name=value|..." joined by " / ".
QString extracted(const StatementTemplate &statement, const QList<TextItem> &items, int page = 1,
                  int pageCount = 1, const PageExtractionSettings &settings = plainSettings())
{
    const PagePlan plan = planPage(statement, page, pageCount, items);
    return rowsText(extractPlannedPage(plan, items, settings, page).rows);
}

// A page of one table: a title above, the heading, two rows, a closing
// line and a footer that the drawn zones would take.
QList<TextItem> statementPage(double shift = 0)
{
    // The title at 0.1 lies above the zones' top of 0.2, while the footer at 0.45 lies inside
    // them.
    QList<TextItem> items{word(QStringLiteral("Statement"), kTextX + shift, 0.1)};
    items += headingLine(0.25, shift);
    items += tableLine(0.3, QStringLiteral("01/02"), QStringLiteral("Rent"), QStringLiteral("600.00"), shift);
    items += tableLine(0.33, QStringLiteral("02/02"), QStringLiteral("Coffee"), QStringLiteral("3.50"), shift);
    items += tableLine(0.36, QString(), QStringLiteral("Closing balance"), QStringLiteral("596.50"), shift);
    items += tableLine(0.45, QString(), QStringLiteral("Page 1"), QString(), shift);
    return items;
}

const QString kTwoRows = QStringLiteral("Date=01/02|Text=Rent|Amount=600.00 / Date=02/02|Text=Coffee|Amount=3.50");

} // namespace

class TestStatementTemplate : public QObject
{
    Q_OBJECT

private slots:
    void pageSpans_data();
    void pageSpans();
    void narrowestSetReadsThePage();

    void plainArrayReadAndWrittenAsBefore();
    void objectFormRoundTripKeepsUnknownKeys();
    void newObjectFormLayout();
    void refusedTemplates_data();
    void refusedTemplates();
    void namesDistinctWithinARegionOnly();

    void regionBetweenHeadingAndClosing();
    void columnsFollowAShiftedHeading();
    void regionWithoutClosingEndsWhereDrawn();
    void twoRegionsOnOnePage();
    void repeatedHeadingIsNoRow();
    void missingHeadingNamedAndNothingRead();
    void headingSplitIntoRunsStillFound();
    void templateFits();

    void runReadsEveryPageWithOneTemplate();
};

// Parts may overlap and are counted once, and an end past the last page is cut to 5. Letter case
// and blanks do not matter, and a span that cannot be read is refused.
void TestStatementTemplate::pageSpans_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("held"); // pages of a 5-page document, or "refused"

    QTest::newRow("first") << "first" << "1";
    QTest::newRow("last") << "last" << "5";
    QTest::newRow("all") << "all" << "1,2,3,4,5";
    QTest::newRow("number") << "3" << "3";
    QTest::newRow("to last") << "2-last" << "2,3,4,5";
    QTest::newRow("first to number") << "first-2" << "1,2";
    QTest::newRow("list") << "1, 3-4" << "1,3,4";
    QTest::newRow("overlapping parts") << "2-4,3,1-2,last" << "1,2,3,4,5";
    QTest::newRow("past the end") << "4-9" << "4,5";
    QTest::newRow("case and spaces") << " First - LAST " << "1,2,3,4,5";
    QTest::newRow("empty") << "" << "refused";
    QTest::newRow("zero") << "0" << "refused";
    QTest::newRow("negative") << "-2" << "refused";
    QTest::newRow("reversed") << "4-2" << "refused";
    // "last" may only close a span, so "last-2" is refused just like the reversed "4-2".
    QTest::newRow("last to number") << "last-2" << "refused";
    QTest::newRow("three ends") << "1-2-3" << "refused";
    QTest::newRow("trailing comma") << "2," << "refused";
    QTest::newRow("word") << "even" << "refused";
}

// Pages 0 and 6 are tried too, so a span must hold nothing outside 1 to 5. pagesHeld must equal
// the count found, so overlapping parts count once. A refused span leaves a reason quoting `pages
// "`.
void TestStatementTemplate::pageSpans()
{
    QFETCH(QString, text);
    QFETCH(QString, held);
    QString why;
    const auto span = PageSpan::parse(text, &why);
    if (held == QLatin1String("refused")) {
        QVERIFY(!span);
        QVERIFY(why.contains(QStringLiteral("pages \"")));
        return;
    }
    QVERIFY2(span, qPrintable(why));
    QStringList pages;
    for (int page = 0; page <= 6; ++page) {
        if (span->holds(page, 5))
            pages.append(QString::number(page));
    }
    QCOMPARE(pages.join(u','), held);
    QCOMPARE(span->pagesHeld(5), int(pages.size()));
}

// setFor returns the holding set with the fewest pages. Page 4 of 4 is held by "2-last" (3 pages)
// and "last" (1 page), so "last" reads it. A page no set holds gets nullptr.
void TestStatementTemplate::narrowestSetReadsThePage()
{
    const StatementTemplate statement = statementOf({setOf(QStringLiteral("2-last"), {}),
                                                     setOf(QStringLiteral("first"), {}),
                                                     setOf(QStringLiteral("last"), {})});
    auto chosen = [&](int page, int count) {
        const ZoneSet *set = statement.setFor(page, count);
        return set ? set->pages.text() : QStringLiteral("none");
    };
    QCOMPARE(chosen(1, 4), QStringLiteral("first"));
    QCOMPARE(chosen(2, 4), QStringLiteral("2-last"));
    QCOMPARE(chosen(4, 4), QStringLiteral("last"));
    // One page is both first and last: the earlier set of equal width wins.
    QCOMPARE(chosen(1, 1), QStringLiteral("first"));
    QCOMPARE(chosen(5, 4), QStringLiteral("none"));
    QCOMPARE(statementOf({setOf(QStringLiteral("2"), {})}).setFor(1, 3), nullptr);
}

// A bare array of zones reads as one set holding any page, here page 7 of 9. It has one region and
// no heading, and is written back byte for byte.
void TestStatementTemplate::plainArrayReadAndWrittenAsBefore()
{
    const QByteArray text = "[\n  {\n    \"id\": 1,\n    \"name\": \"Date\",\n    \"xPct\": 0.1,\n    \"yPct\": 0.2,\n"
                            "    \"wPct\": 0.3,\n    \"hPct\": 0.4,\n    \"colorIdx\": 2,\n    \"role\": \"date\"\n  }\n]";
    const StatementTemplateFile file = readStatementTemplate(text);
    QVERIFY2(file.ok(), qPrintable(file.error));
    QVERIFY(file.statement.plainArray);
    QCOMPARE(file.statement.sets.size(), 1);
    QCOMPARE(file.statement.sets.first().regions.first().zones.size(), 1);
    QVERIFY(file.statement.setFor(7, 9));
    QVERIFY(!file.statement.hasAnchors());
    QCOMPARE(statementTemplateText(file.statement), text);

    // An empty array reads without error but is flagged empty, and writes back as "[]".
    const StatementTemplateFile empty = readStatementTemplate("[]");
    QVERIFY(empty.ok());
    QVERIFY(empty.empty);
    QCOMPARE(statementTemplateText(empty.statement), QByteArray("[]"));
}

// Keys the reader does not use must survive reading and writing: at the top, in a set, in a region
// and in a heading. A closing given as plain text reads with no position.
void TestStatementTemplate::objectFormRoundTripKeepsUnknownKeys()
{
    const QByteArray text = R"({
  "version": 2,
  "statement": {
    "currency": "EUR",
    "dateFormat": "dd.MM.yyyy"
  },
  "sets": [
    {
      "label": "first page",
      "pages": "first",
      "regions": [
        {
          "heading": {
            "text": "Datum Text Betrag",
            "xPct": 0.0625,
            "yPct": 0.25,
            "note": "kept"
          },
          "closing": "Saldo neu",
          "zones": [
            {
              "id": 1,
              "name": "Datum",
              "xPct": 0.05,
              "yPct": 0.2,
              "wPct": 0.15,
              "hPct": 0.6,
              "colorIdx": 0,
              "role": "date"
            }
          ],
          "account": "savings"
        }
      ]
    },
    {
      "pages": "2-last",
      "regions": []
    }
  ],
  "author": "me"
})";
    const StatementTemplateFile file = readStatementTemplate(text);
    QVERIFY2(file.ok(), qPrintable(file.error));
    const StatementTemplate &statement = file.statement;
    QVERIFY(!statement.plainArray);
    QCOMPARE(statement.sets.size(), 2);
    const TemplateRegion &region = statement.sets.first().regions.first();
    QCOMPARE(region.heading.text, QStringLiteral("Datum Text Betrag"));
    QCOMPARE(region.heading.xPct, std::optional<double>(0.0625));
    QCOMPARE(region.closing.text, QStringLiteral("Saldo neu"));
    QVERIFY(!region.closing.xPct);
    QCOMPARE(statement.headings(), QStringList{QStringLiteral("Datum Text Betrag")});
    QVERIFY(statement.hasAnchors());
    QCOMPARE(statementTemplateText(statement), text);

    // Changed values are written in place, the other keys stay where they were.
    StatementTemplate changed = statement;
    // yPct and note must still follow xPct inside the heading, and the emptied closing must leave
    // no "Saldo neu" behind.
    changed.sets[0].regions[0].heading.xPct = 0.125;
    changed.sets[0].regions[0].closing = {};
    const QByteArray written = statementTemplateText(changed);
    QVERIFY(written.contains("\"xPct\": 0.125,\n            \"yPct\": 0.25,\n            \"note\": \"kept\""));
    QVERIFY(!written.contains("Saldo neu"));
    QVERIFY(written.indexOf("\"statement\"") < written.indexOf("\"sets\""));
    QVERIFY(written.indexOf("\"sets\"") < written.indexOf("\"author\""));
    QVERIFY(written.contains("\"role\": \"date\""));
    const StatementTemplateFile reread = readStatementTemplate(written);
    QVERIFY(reread.ok());
    QCOMPARE(reread.statement.sets[0].regions[0].heading.xPct, std::optional<double>(0.125));
}

// An empty json object leaves nothing to keep, so the writer lays out the template itself: version
// first, then sets, pages, regions, and the heading with its text. The result reads back with 3
// zones and writes back unchanged.
void TestStatementTemplate::newObjectFormLayout()
{
    StatementTemplate statement = oneTable();
    statement.json = Json::object();
    const QByteArray text = statementTemplateText(statement);
    QVERIFY(text.startsWith("{\n  \"version\": 2,\n  \"sets\": [\n    {\n      \"pages\": \"all\",\n"
                            "      \"regions\": [\n        {\n          \"heading\": {\n"
                            "            \"text\": \"Date Description Amount\",\n"));
    const StatementTemplateFile reread = readStatementTemplate(text);
    QVERIFY2(reread.ok(), qPrintable(reread.error));
    QCOMPARE(reread.zoneCount, 3);
    QCOMPARE(statementTemplateText(reread.statement), text);
}

// An object without version and a bare number both give "Invalid JSON". Other messages name the
// set and region, counted from 1.
void TestStatementTemplate::refusedTemplates_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("error");

    QTest::newRow("object without version") << QByteArray(R"({"sets": []})") << "Invalid JSON";
    QTest::newRow("number") << QByteArray("3") << "Invalid JSON";
    QTest::newRow("newer version") << QByteArray(R"({"version": 3, "sets": []})")
                                   << "version must be a whole number from 1 to 2";
    QTest::newRow("version as text") << QByteArray(R"({"version": "2", "sets": []})")
                                     << "version must be a whole number from 1 to 2";
    QTest::newRow("sets not an array") << QByteArray(R"({"version": 2, "sets": {}})") << "sets must be an array";
    QTest::newRow("set not an object") << QByteArray(R"({"version": 2, "sets": [1]})") << "set 1 is not an object";
    QTest::newRow("bad pages")
        << QByteArray(R"({"version": 2, "sets": [{"pages": "4-2"}]})") << "set 1: pages \"4-2\": 4-2 ends before it starts";
    QTest::newRow("pages as number")
        << QByteArray(R"({"version": 2, "sets": [{"pages": 2}]})")
        << "set 1: pages must be a text such as \"first\" or \"2-last\"";
    QTest::newRow("region not an object")
        << QByteArray(R"({"version": 2, "sets": [{"regions": [[]]}]})") << "set 1, region 1 is not an object";
    QTest::newRow("heading a number")
        << QByteArray(R"({"version": 2, "sets": [{"regions": [{"heading": 4}]}]})")
        << "set 1, region 1, heading must be a text or an object with a \"text\"";
    QTest::newRow("heading position not a number")
        << QByteArray(R"({"version": 2, "sets": [{"regions": [{"heading": {"text": "A", "xPct": "1"}}]}]})")
        << "set 1, region 1, heading: xPct must be a number";
    QTest::newRow("zones not an array")
        << QByteArray(R"({"version": 2, "sets": [{"regions": [{"zones": 1}]}]})") << "set 1, region 1: zones must be an array";
}

void TestStatementTemplate::refusedTemplates()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, error);
    const StatementTemplateFile file = readStatementTemplate(text);
    QCOMPARE(file.error, error);
    // A refused file yields no sets at all.
    QVERIFY(file.statement.sets.isEmpty());
}

// A second "Date" in the same region becomes "Date (2)", while the other region keeps its own
// "Date". Zone 3 of region 1 lacks yPct, so it is left out and named in file.skipped, and the file
// still reads.
void TestStatementTemplate::namesDistinctWithinARegionOnly()
{
    const QByteArray text = R"({"version": 2, "sets": [{"regions": [
        {"zones": [{"name": "Date", "xPct": 0, "yPct": 0, "wPct": 0.1, "hPct": 0.1},
                   {"name": "Date", "xPct": 0.1, "yPct": 0, "wPct": 0.1, "hPct": 0.1},
                   {"name": "Amount", "xPct": 0.2}]},
        {"zones": [{"name": "Date", "xPct": 0, "yPct": 0.5, "wPct": 0.1, "hPct": 0.1},
                   {"name": "Merchant", "xPct": 0.1, "yPct": 0.5, "wPct": 0.1, "hPct": 0.1}]}]}]})";
    const StatementTemplateFile file = readStatementTemplate(text);
    QVERIFY2(file.ok(), qPrintable(file.error));
    const auto &regions = file.statement.sets.first().regions;
    QCOMPARE(regions[0].zones[1].name, QStringLiteral("Date (2)"));
    QCOMPARE(regions[1].zones[0].name, QStringLiteral("Date"));
    QCOMPARE(file.skipped, QStringList{QStringLiteral("set 1, region 1, element 3: yPct is missing")});
    QStringList columns;
    // columnZones lists each name once, in order of first appearance across regions, so the second
    // region adds only Merchant.
    for (const Zone &zone : file.statement.columnZones())
        columns.append(zone.name);
    QCOMPARE(columns, (QStringList{"Date", "Date (2)", "Merchant"}));
}

void TestStatementTemplate::regionBetweenHeadingAndClosing()
{
    // The zones drawn from 0.2 to 0.8 would take the heading, the closing line
    // and the footer as rows; the anchors keep the table only.
    QCOMPARE(extracted(oneTable(), statementPage()), kTwoRows);
    // ofZones builds a template from zones alone. With no heading, the heading line falls inside
    // the zones and is read as the first row.
    const StatementTemplate plain = StatementTemplate::ofZones(tableZones());
    QVERIFY(extracted(plain, statementPage()).startsWith(QStringLiteral("Date=Date|Text=Description|Amount=Amount")));
}

void TestStatementTemplate::columnsFollowAShiftedHeading()
{
    // Printed 16 characters further right: the date would fall across the
    // Date and Text zones as drawn.
    const double shift = 16 * kChar;
    QCOMPARE(extracted(oneTable(), statementPage(shift)), kTwoRows);
    // Without the heading's position the zones stay where they were drawn.
    StatementTemplate unplaced = oneTable();
    unplaced.sets[0].regions[0].heading.xPct.reset();
    QVERIFY(extracted(unplaced, statementPage(shift)) != kTwoRows);
    // A page printed lower: the region still starts under its heading.
    QList<TextItem> lower;
    for (TextItem item : statementPage()) {
        // Only y moves: every word lies 0.125 lower, with the heading at 0.375 instead of 0.25.
        item.y += 0.125;
        lower.append(item);
    }
    QCOMPARE(extracted(oneTable(), lower), kTwoRows);
}

void TestStatementTemplate::regionWithoutClosingEndsWhereDrawn()
{
    // With an empty closing text and zones ending at 0.35, the closing line at 0.36 and the footer
    // at 0.45 lie below the zones.
    StatementTemplate statement = oneTable(QString());
    statement.sets[0].regions[0].zones = tableZones(0.2, 0.15); // down to 0.35
    QCOMPARE(extracted(statement, statementPage()), kTwoRows);
    // A closing text the page does not hold leaves the drawn end.
    statement.sets[0].regions[0].closing = {QStringLiteral("Saldo neu"), {}, {}};
    QCOMPARE(extracted(statement, statementPage()), kTwoRows);
}

void TestStatementTemplate::twoRegionsOnOnePage()
{
    // Two accounts under the same heading, the second with other columns.
    const ZoneList second = tableZones(0.5, 0.3, QStringLiteral("Merchant"));
    // Both regions share the heading and closing texts. The second expects its heading at 0.55 but
    // finds it at 0.6, and names its middle column Merchant.
    const StatementTemplate statement = statementOf({setOf(
        QStringLiteral("all"),
        {anchoredRegion(tableZones(0.2, 0.3), kHeading, QStringLiteral("Closing balance")),
         anchoredRegion(second, kHeading, QStringLiteral("Closing balance"), kDateX, 0.55)})});
    QList<TextItem> items = headingLine(0.25);
    items += tableLine(0.3, QStringLiteral("01/02"), QStringLiteral("Rent"), QStringLiteral("600.00"));
    items += tableLine(0.33, QStringLiteral("02/02"), QStringLiteral("Coffee"), QStringLiteral("3.50"));
    // The first table runs longer than drawn: it ends at its closing line.
    items += tableLine(0.52, QStringLiteral("03/02"), QStringLiteral("Gas"), QStringLiteral("40.00"));
    items += tableLine(0.55, QString(), QStringLiteral("Closing balance"), QStringLiteral("556.50"));
    items += headingLine(0.6);
    items += tableLine(0.65, QStringLiteral("04/02"), QStringLiteral("Books"), QStringLiteral("12.00"));
    items += tableLine(0.7, QString(), QStringLiteral("Closing balance"), QStringLiteral("12.00"));

    // Page breaks are shown, so the page's last row carries PAGE NUMBER=PAGE 1.
    QCOMPARE(extracted(statement, items, 1, 1, plainSettings(false, true)),
             kTwoRows + QStringLiteral(" / Date=03/02|Text=Gas|Amount=40.00"
                                       " / Date=04/02|Merchant=Books|Amount=12.00|PAGE NUMBER=PAGE 1"));
}

void TestStatementTemplate::repeatedHeadingIsNoRow()
{
    const StatementTemplate statement = oneTable();
    QList<TextItem> items = headingLine(0.25);
    items += tableLine(0.3, QStringLiteral("01/02"), QStringLiteral("Rent"), QStringLiteral("600.00"));
    // The second heading at 0.33 lies between the two rows, inside the zones.
    items += headingLine(0.33);
    items += tableLine(0.36, QStringLiteral("02/02"), QStringLiteral("Coffee"), QStringLiteral("3.50"));
    QCOMPARE(extracted(statement, items), kTwoRows);
}

void TestStatementTemplate::missingHeadingNamedAndNothingRead()
{
    const StatementTemplate statement = oneTable();
    QList<TextItem> items = headingLine(0.25, 0, QStringLiteral("Details"));
    items += tableLine(0.3, QStringLiteral("01/02"), QStringLiteral("Rent"), QStringLiteral("600.00"));
    // The only set holds page 1, so readsPage is true, but the reworded heading cannot be placed.
    // The plan names the problem, and nothing is read, not even by the drawn zones.
    const PagePlan plan = planPage(statement, 1, 1, items);
    QVERIFY(plan.readsPage);
    QVERIFY(!plan.placed());
    QCOMPARE(plan.problems, QStringList{QStringLiteral("heading 'Date Description Amount' not found")});
    QVERIFY(extractPlannedPage(plan, items, plainSettings(), 1).rows.isEmpty());
    // A page no set reads is not read, and is no problem.
    const StatementTemplate firstOnly = statementOf({setOf(QStringLiteral("first"), {anchoredRegion(tableZones(), kHeading, {})})});
    // Page 2 of 2 lies outside "first", so the plan does not read it and, having nothing to place,
    // counts as placed.
    const PagePlan other = planPage(firstOnly, 2, 2, items);
    QVERIFY(!other.readsPage);
    QVERIFY(other.placed());
}

void TestStatementTemplate::headingSplitIntoRunsStillFound()
{
    // "Desc" and "ription" as two runs, in capitals, the heading spaced otherwise.
    StatementTemplate statement = oneTable();
    statement.sets[0].regions[0].heading.text = QStringLiteral("  DATE   description amount ");
    QList<TextItem> items = statementPage();
    items.removeIf([](const TextItem &t) { return t.str == QLatin1String("Description"); });
    items.append(word(QStringLiteral("Desc"), kTextX, 0.25));
    // "ription" starts 4 characters right of kTextX, exactly where the 4-character "Desc" ends, so
    // the two runs touch.
    items.append(word(QStringLiteral("ription"), kTextX + 4 * kChar, 0.25));
    QCOMPARE(extracted(statement, items), kTwoRows);
}

void TestStatementTemplate::templateFits()
{
    const StatementTemplate statement = oneTable();
    QList<TextItem> changed = headingLine(0.25, 0, QStringLiteral("Details"));
    auto pageText = [&](int page) { return page == 3 ? changed : statementPage(); };
    // pageText returns each page's words, with page 3 carrying the reworded heading. Checking
    // pages 1 and 2 of 3 fits and counts 2 pages. Adding page 3 fails with its problem prefixed
    // "page 3: ".
    const TemplateFit fit = tf::templateFits(statement, {1, 2}, 3, pageText);
    QVERIFY(fit.fits);
    QCOMPARE(fit.pagesChecked, 2);
    const TemplateFit broken = tf::templateFits(statement, {1, 2, 3}, 3, pageText);
    QVERIFY(!broken.fits);
    QCOMPARE(broken.problem, QStringLiteral("page 3: heading 'Date Description Amount' not found"));
    // Nothing proves a template without headings.
    QVERIFY(!tf::templateFits(StatementTemplate::ofZones(tableZones()), {1}, 1, pageText).fits);
}

namespace {

// A 1000 x 1000 page per entry, built from words given in page fractions.
class PagesSource : public PageSource
{
public:
    // Serves each list of words as one page. Pages are numbered from 1, so page n is entry n - 1.
    explicit PagesSource(QList<QList<TextItem>> pages)
        : m_pages(std::move(pages))
    {
    }
    int pageCount() const override { return int(m_pages.size()); }
    Viewport viewport(int, double scale) const override { return Viewport::forPage(QRectF(0, 0, 1000, 1000), 0, scale); }
    PageText pageText(int pageNumber) const override
    {
        PageText text;
        text.viewport = viewport(pageNumber, 1);
        for (const TextItem &item : m_pages.at(pageNumber - 1)) {
            TextRun run;
            run.str = item.str;
            // Runs use a y axis counted up from the bottom: x is scaled by 1000, and y is 1000
            // minus the word's bottom. A word at top 0.3 that is 0.02 high sits at 680.
            run.transform = {20, 0, 0, 20, item.x * 1000, 1000 - (item.y + item.h) * 1000};
            run.width = item.w * 1000;
            run.height = item.h * 1000;
            text.runs.append(run);
        }
        return text;
    }

private:
    QList<QList<TextItem>> m_pages;
};

} // namespace

void TestStatementTemplate::runReadsEveryPageWithOneTemplate()
{
    // Page 1 has a title block; pages 2 and 3 carry the heading at the top; page
    // 3's heading was reworded, so it cannot be placed. Page 2's first line
    // continues the description of page 1's last row.
    ZoneSet first = setOf(QStringLiteral("first"), {anchoredRegion(tableZones(), kHeading, QStringLiteral("Closing balance"))});
    // Page 1 is read by "first", with its heading expected at 0.25. Pages 2 and 3 are read by
    // "2-last", whose zones start at 0.05 and whose heading is expected at 0.1.
    ZoneSet rest = setOf(QStringLiteral("2-last"),
                         {anchoredRegion(tableZones(0.05, 0.8), kHeading, QStringLiteral("Closing balance"), kDateX, 0.1)});
    const StatementTemplate statement = statementOf({first, rest});

    QList<TextItem> page1 = headingLine(0.25);
    page1 += tableLine(0.3, QStringLiteral("01/02"), QStringLiteral("Rent"), QStringLiteral("600.00"));
    page1 += tableLine(0.33, QStringLiteral("02/02"), QStringLiteral("Card"), QStringLiteral("3.50"));
    QList<TextItem> page2 = headingLine(0.1);
    page2 += tableLine(0.15, QString(), QStringLiteral("Shop"), QString());
    page2 += tableLine(0.2, QStringLiteral("03/02"), QStringLiteral("Gas"), QStringLiteral("40.00"));
    page2 += tableLine(0.25, QString(), QStringLiteral("Closing balance"), QStringLiteral("556.50"));
    QList<TextItem> page3 = headingLine(0.1, 0, QStringLiteral("Details"));
    page3 += tableLine(0.15, QStringLiteral("04/02"), QStringLiteral("Books"), QStringLiteral("12.00"));

    auto source = std::make_shared<PagesSource>(QList<QList<TextItem>>{page1, page2, page3});
    // The zone callback returns no zones, and the planner set below plans each page from the
    // statement. Rows are merged and page breaks shown.
    ExtractionRun run(
        source, {1, 2, 3}, [](int) { return ZoneList(); }, [] { return plainSettings(true, true); });
    run.setReaderCount(1);
    // Each page is planned as one of 3, the run's page count.
    run.setPagePlanner([&](int page, const QList<TextItem> &items) { return planPage(statement, page, 3, items); });
    QSignalSpy notPlaced(&run, &ExtractionRun::pageNotPlaced);
    QSignalSpy finished(&run, &ExtractionRun::finished);
    run.start();
    // wait() returns false if finished was emitted before it began, so one recorded signal also
    // counts as done. Otherwise it waits up to 5 s.
    QVERIFY(finished.wait(5000) || finished.size() == 1);
    const ExtractionResult &result = run.result();
    // Page 3's heading cannot be placed, so page 3 is listed and its message is prefixed "page 3:
    // ". The signal fires once with 3, and page 3 adds no rows.
    QCOMPARE(result.pagesNotPlaced, QList<int>{3});
    QCOMPARE(result.notPlaced, QStringList{QStringLiteral("page 3: heading 'Date Description Amount' not found")});
    QCOMPARE(notPlaced.size(), 1);
    QCOMPARE(notPlaced.first().at(0).toInt(), 3);
    // Merging joins page 2's dateless "Shop" line onto page 1's last row, giving "Card Shop". Each
    // page's last row carries its PAGE NUMBER.
    QCOMPARE(rowsText(result.rows),
             QStringLiteral("Date=01/02|Text=Rent|Amount=600.00 / Date=02/02|Text=Card Shop|Amount=3.50|PAGE NUMBER=PAGE 1"
                            " / Date=03/02|Text=Gas|Amount=40.00|PAGE NUMBER=PAGE 2"));
}

QTEST_GUILESS_MAIN(TestStatementTemplate)
#include "tst_statement_template.moc"
