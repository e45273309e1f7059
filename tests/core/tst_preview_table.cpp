// Preview columns, column text and CSV output.

#include "CoreTestHelpers.h"

#include "core/PreviewNotice.h"
#include "core/PreviewTable.h"

#include <QTest>

// Registering these types with the meta-type system lets QTest::addColumn and QFETCH carry them as
// data-table columns; without it, those template calls do not compile for these types.
Q_DECLARE_METATYPE(tf::ZonesMap)
Q_DECLARE_METATYPE(tf::RowList)
Q_DECLARE_METATYPE(tf::PreviewNotice)

using namespace tf;

namespace {

// Builds a drawn zone whose name is kept untrimmed and whose horizontal position is x. The first
// argument is derived from x, so 0.05 gives 51 and 0.7 gives 701; zones at equal x share that
// value.
Zone zone(const QString &name, double x)
{
    return Zone::drawn(x * 1000 + 1, name, x, 0, 0.1, 1, 0);
}

// Fills the row with one set call per pair, in list order, so a key can be left out entirely to
// test a missing field.
ExtractedRow row(const QList<QPair<QString, QString>> &fields)
{
    ExtractedRow r;
    for (const auto &f : fields)
        r.set(f.first, f.second);
    return r;
}

// An empty string yields default prefs. Any JSON that mergeStored rejects aborts the whole run, so
// a mistyped test pref cannot silently fall back to defaults.
ExtractionPrefs prefsWith(const QString &json)
{
    ExtractionPrefs p;
    if (!json.isEmpty() && !p.mergeStored(json))
        qFatal("bad test prefs");
    return p;
}

// A small RFC 4180 reader, written independently of the writer: quoted
// fields may hold commas, doubled quotes and line breaks; records end at a
// line feed. Sets *ok false on malformed input (text after a closing quote,
// an unterminated quote, or a record not ended by a line feed).
QList<QStringList> readCsv(const QString &text, bool *ok)
{
    *ok = true;
    QList<QStringList> records;
    QStringList record;
    QString field;
    bool inQuotes = false;
    // Stays true after a field's closing quote until the next comma or line feed, so a plain
    // character there, as in "a"b, is rejected.
    bool wasQuoted = false;
    // Marks that the current field already has content. A quote arriving after content is then
    // rejected, and leftover text at end of input is caught.
    bool fieldStarted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (inQuotes) {
            if (c == u'"') {
                // A doubled quote inside a quoted field yields one quote character and skips the
                // second, so "" in the middle of a field reads as ".
                if (i + 1 < text.size() && text.at(i + 1) == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                field += c;
            }
            // Inside quotes, commas and line feeds are field data, so the separator checks below
            // are skipped.
            continue;
        }
        if (c == u'"') {
            // A quote may only open a field; in a"b the quote follows content and the input is
            // rejected.
            if (fieldStarted) {
                *ok = false;
                return records;
            }
            inQuotes = true;
            wasQuoted = true;
            fieldStarted = true;
        } else if (c == u',') {
            record.append(field);
            field.clear();
            wasQuoted = false;
            fieldStarted = false;
        } else if (c == u'\n') {
            record.append(field);
            records.append(record);
            record.clear();
            field.clear();
            wasQuoted = false;
            fieldStarted = false;
        } else {
            if (wasQuoted) {
                *ok = false;
                return records;
            }
            field += c;
            fieldStarted = true;
        }
    }
    // Catches unfinished input. "a" leaves fieldStarted set, "\"a\n" leaves inQuotes set, and "a,"
    // leaves one field pending in record. An empty text yields no records and stays ok.
    if (inQuotes || fieldStarted || !record.isEmpty())
        *ok = false;
    return records;
}

} // namespace

// QTest runs each private slot as a test; a slot ending in _data supplies the rows for the slot of
// the same name without the suffix.
class TestPreviewTable : public QObject
{
    Q_OBJECT

private slots:
    void csvReaderSelfCheck();

    void csvColumns_data();
    void csvColumns();
    void csvTextExample();
    void csvTextEmptyRowsAndMissingFields();
    void csvFieldQuoting_data();
    void csvFieldQuoting();
    void csvSameNameTwice();
    void csvColumnsOfExtractedPages_data();
    void csvColumnsOfExtractedPages();
    void csvHoldsEveryPreviewText();
    void notice_data();
    void notice();
    void csvHeaderQuoting_data();
    void csvHeaderQuoting();
    void csvAwkwardValuesReadBack();

    void previewColumnsOrder();
    void previewColumnsPageNumber_data();
    void previewColumnsPageNumber();
    void columnText();
    void rowShown();
};

// Checks the reader before other tests trust it. The input holds a comma, doubled quotes and a
// line feed inside one quoted field, then a line ",\n" that reads as two empty fields. The three
// failing inputs are text after a closing quote, a missing final line feed and an unterminated
// quote.
void TestPreviewTable::csvReaderSelfCheck()
{
    bool ok = false;
    const auto records = readCsv(QStringLiteral("a,\"b,\"\"c\"\"\nd\"\n,\n"), &ok);
    QVERIFY(ok);
    QCOMPARE(records, (QList<QStringList>{{"a", "b,\"c\"\nd"}, {"", ""}}));
    readCsv(QStringLiteral("\"a\"b\n"), &ok);
    QVERIFY(!ok);
    readCsv(QStringLiteral("a"), &ok);
    QVERIFY(!ok);
    readCsv(QStringLiteral("\"a\n"), &ok);
    QVERIFY(!ok);
}

// The PAGE NUMBER column is expected only when page breaks are shown in the column style; empty
// prefs count as that default, while the line or color style, or breaks turned off, drop it.
void TestPreviewTable::csvColumns_data()
{
    QTest::addColumn<QString>("prefs");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("defaults: page number column") << QString()
                                                  << QStringList{"Date", "Description", "Amount", "PAGE NUMBER"};
    QTest::newRow("page breaks off")
        << QStringLiteral(R"({"showPageBreaks":false})") << QStringList{"Date", "Description", "Amount"};
    QTest::newRow("style line") << QStringLiteral(R"({"pageBreakStyle":"line"})")
                                << QStringList{"Date", "Description", "Amount"};
    QTest::newRow("style color") << QStringLiteral(R"({"pageBreakStyle":"color"})")
                                 << QStringList{"Date", "Description", "Amount"};
    QTest::newRow("style column, explicitly")
        << QStringLiteral(R"({"pageBreakStyle":"column","showPageBreaks":true})")
        << QStringList{"Date", "Description", "Amount", "PAGE NUMBER"};
}

void TestPreviewTable::csvColumns()
{
    QFETCH(QString, prefs);
    QFETCH(QStringList, expected);
    // Listed out of x order, names with blanks around them.
    const ZoneList zones{zone(QStringLiteral(" Amount\u00a0"), 0.7), zone(QStringLiteral("Date"), 0.05),
                         zone(QStringLiteral("\tDescription "), 0.2)};
    // Names are expected trimmed of tabs, blanks and no-break spaces and ordered by x: Date at
    // 0.05, Description at 0.2, Amount at 0.7.
    QCOMPARE(tf::csvColumns(zones, prefsWith(prefs)), expected);
}

// Header names go out bare while every value is quoted, and each record ends with a single line
// feed.
void TestPreviewTable::csvTextExample()
{
    const ZoneList zones{zone("Date", 0.05), zone("Description", 0.2), zone("Amount", 0.7)};
    const RowList rows{row({{"Date", "01/02"}, {"Description", "Coffee"}, {"Amount", "3.50"},
                            {"PAGE NUMBER", "PAGE 1"}})};
    const QString csv = csvText(rows, tf::csvColumns(zones, ExtractionPrefs()));
    QCOMPARE(csv, QStringLiteral("Date,Description,Amount,PAGE NUMBER\n"
                                 "\"01/02\",\"Coffee\",\"3.50\",\"PAGE 1\"\n"));

    // Without any page mark the column is still there, empty.
    const RowList unmarked{row({{"Date", "01/02"}, {"Description", "Coffee"}, {"Amount", "3.50"}})};
    // A row with no PAGE NUMBER key still fills that column with an empty quoted value, because
    // the columns come from the zones and prefs, not from the rows.
    QCOMPARE(csvText(unmarked, tf::csvColumns(zones, ExtractionPrefs())),
             QStringLiteral("Date,Description,Amount,PAGE NUMBER\n"
                            "\"01/02\",\"Coffee\",\"3.50\",\"\"\n"));
}

void TestPreviewTable::csvTextEmptyRowsAndMissingFields()
{
    const QStringList columns{"A", "B"};
    const RowList rows{ExtractedRow(), row({{"B", "x"}}), row({{"Other", "y"}})};
    // An empty row becomes a line of empty quoted fields, and the "Other" key is dropped because
    // it is not a listed column.
    QCOMPARE(csvText(rows, columns), QStringLiteral("A,B\n\"\",\"\"\n\"\",\"x\"\n\"\",\"\"\n"));
    // With no rows only the header line is written, still ended by a line feed.
    QCOMPARE(csvText({}, columns), QStringLiteral("A,B\n"));
    QVERIFY(!csvText(rows, columns).contains(u'\r'));
}

// Each value is wrapped in quotes with inner quotes doubled. The two-quote value becomes six
// quotes: the opening one, two doubled pairs and the closing one.
void TestPreviewTable::csvFieldQuoting_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("written");

    QTest::newRow("plain") << QStringLiteral("Coffee") << QStringLiteral("\"Coffee\"");
    QTest::newRow("quote inside") << QStringLiteral("12\" screen") << QStringLiteral("\"12\"\" screen\"");
    QTest::newRow("quotes at both ends") << QStringLiteral("\"ok\"") << QStringLiteral("\"\"\"ok\"\"\"");
    QTest::newRow("quotes only") << QStringLiteral("\"\"") << QStringLiteral("\"\"\"\"\"\"");
    QTest::newRow("comma and line break kept") << QStringLiteral("a,b\nc") << QStringLiteral("\"a,b\nc\"");
    QTest::newRow("beyond Latin") << QStringLiteral("Caf\u00e9 \"\u00fc\"") << QStringLiteral("\"Caf\u00e9 \"\"\u00fc\"\"\"");
}

void TestPreviewTable::csvFieldQuoting()
{
    QFETCH(QString, field);
    QFETCH(QString, written);
    const RowList rows{row({{"A", field}, {"B", "x"}})};
    // Column order comes from the list passed in, so the tested field is always first and "x"
    // second.
    QCOMPARE(csvText(rows, {"A", "B"}), "A,B\n" + written + ",\"x\"\n");
}

void TestPreviewTable::csvSameNameTwice()
{
    // "Text " trims to "Text", so both zones keep the same name. Ordered by x (Date 0.1, Text 0.3,
    // Text 0.5), they give two Text columns.
    const ZoneList zones{zone("Text", 0.5), zone("Date", 0.1), zone("Text ", 0.3)};
    const QStringList columns = tf::csvColumns(zones, prefsWith(R"({"showPageBreaks":false})"));
    QCOMPARE(columns, (QStringList{"Date", "Text", "Text"}));
    const RowList rows{row({{"Date", "01/02"}, {"Text", "Coffee shop"}})};
    // The row has one Text value, and each of the two Text columns repeats it.
    QCOMPARE(csvText(rows, columns),
             QStringLiteral("Date,Text,Text\n\"01/02\",\"Coffee shop\",\"Coffee shop\"\n"));
}

void TestPreviewTable::csvColumnsOfExtractedPages_data()
{
    QTest::addColumn<ZonesMap>("zonesMap");
    QTest::addColumn<QList<int>>("pages");
    QTest::addColumn<RowList>("rows");
    QTest::addColumn<QStringList>("expected");

    const ZoneList dateTextAmount{zone("Amount", 0.7), zone("Date", 0.05), zone("Text", 0.2)};
    // Page 2 has an empty zone list and adds no names, so page 1 alone decides the columns.
    QTest::newRow("zones on page 1 only, both pages read")
        << ZonesMap{{1, dateTextAmount}, {2, {}}} << QList<int>{1, 2} << RowList{}
        << QStringList{"Date", "Text", "Amount", "PAGE NUMBER"};
    QTest::newRow("the same zones on every page: that page's columns")
        << ZonesMap{{1, dateTextAmount}, {2, dateTextAmount}, {3, dateTextAmount}} << QList<int>{1, 2, 3}
        << RowList{} << QStringList{"Date", "Text", "Amount", "PAGE NUMBER"};
    QTest::newRow("a name twice on a page stays twice, in x order")
        << ZonesMap{{1, {zone("Text", 0.5), zone("Date", 0.1), zone("Text", 0.3)}},
                    {2, {zone("Text", 0.5), zone("Date", 0.1), zone("Text", 0.3)}}}
        << QList<int>{1, 2} << RowList{} << QStringList{"Date", "Text", "Text", "PAGE NUMBER"};
    // Page 3 is not among the read pages, so "Unread" is left out. Each name is placed by its
    // leftmost zone over pages 2 and 1: Date at 0.02 (the trimmed "Date "), Ref at 0.5, Amount at
    // 0.6 rather than 0.8.
    QTest::newRow("other names on other pages, by the leftmost zone bearing each")
        << ZonesMap{{1, {zone("Date", 0.1), zone("Amount", 0.8)}},
                    {2, {zone("Ref", 0.5), zone("Amount", 0.6), zone("Date ", 0.02)}},
                    {3, {zone("Unread", 0.0)}}}
        << QList<int>{2, 1} << RowList{} << QStringList{"Date", "Ref", "Amount", "PAGE NUMBER"};
    // Keys found only in rows follow the zone names in first-occurrence order, B before A. PAGE
    // NUMBER goes last even though the first row has it before A.
    QTest::newRow("keys the rows gained elsewhere follow, page number last")
        << ZonesMap{{1, {zone("Date", 0.1)}}} << QList<int>{1}
        << RowList{row({{"Date", "01/02"}, {"B", "x"}, {"PAGE NUMBER", "PAGE 1"}}), row({{"A", "y"}, {"B", "z"}})}
        << QStringList{"Date", "B", "A", "PAGE NUMBER"};
}

void TestPreviewTable::csvColumnsOfExtractedPages()
{
    QFETCH(ZonesMap, zonesMap);
    QFETCH(QList<int>, pages);
    QFETCH(RowList, rows);
    QFETCH(QStringList, expected);
    QCOMPARE(tf::csvColumns(rows, zonesMap, pages, ExtractionPrefs()), expected);
}

// Column names are looked up in the header by name, so the CSV may order them differently from the
// preview. The quoted comma text in the first row also exercises escaping on the way back.
void TestPreviewTable::csvHoldsEveryPreviewText()
{
    // Rows of two pages read with different zones: each text the preview shows
    // must come back from the CSV under the same column name.
    ZonesMap zonesMap;
    zonesMap.insert(1, {zone("Date", 0.05), zone("Text", 0.2), zone("Amount", 0.7)});
    zonesMap.insert(2, {zone("Booked", 0.05), zone("Text", 0.3), zone("Debit", 0.6), zone("Credit", 0.8)});
    zonesMap.insert(3, {});
    const RowList rows{row({{"Date", "01/02"}, {"Text", "Coffee, \"large\""}, {"Amount", "3.50"}}),
                       row({{"Date", "02/02"}, {"Text", "Rent"}, {"Amount", "900"}, {"PAGE NUMBER", "PAGE 1"}}),
                       row({{"Booked", "03/02"}, {"Text", "Salary"}, {"Credit", "2000"}}),
                       row({{"Booked", "04/02"}, {"Debit", "12"}, {"PAGE NUMBER", "PAGE 2"}})};
    const ExtractionPrefs prefs;
    const QStringList shown = previewColumns(rows, zonesMap, prefs);
    const QStringList columns = tf::csvColumns(rows, zonesMap, {1, 2, 3}, prefs);
    bool ok = false;
    const QList<QStringList> records = readCsv(csvText(rows, columns), &ok);
    QVERIFY(ok);
    // One header record plus one record per row; readCsv would report a stray line break in a
    // value as an extra record.
    QCOMPARE(records.size(), rows.size() + 1);
    const QStringList header = records.first();
    for (qsizetype r = 0; r < rows.size(); ++r) {
        for (const QString &column : shown) {
            const qsizetype at = header.indexOf(column);
            QVERIFY2(at >= 0, qPrintable(column));
            QCOMPARE(records.at(r + 1).at(at), rows.at(r).value(column));
        }
    }
}

// Current-page mode with rows expects Kind::PageShownOnly when another page has zones. An empty
// list on the other page, all-pages mode or no rows each expect the default notice.
void TestPreviewTable::notice_data()
{
    QTest::addColumn<ZonesMap>("zonesMap");
    QTest::addColumn<int>("pageMode"); // 0 current, 1 all
    QTest::addColumn<QList<int>>("pages");
    QTest::addColumn<int>("stoppedAt"); // 0: none
    QTest::addColumn<bool>("withRows");
    QTest::addColumn<QList<int>>("blankPages"); // found blank by the run
    QTest::addColumn<PreviewNotice>("expected");

    const ZoneList one{zone("Date", 0.1)};
    const PreviewNotice none;
    QTest::newRow("page shown only, other pages have zones")
        << ZonesMap{{1, one}, {2, one}} << 0 << QList<int>{2} << 0 << true << QList<int>{}
        << PreviewNotice{PreviewNotice::Kind::PageShownOnly, 0, 0, 0, 2};
    QTest::newRow("other pages have empty lists only")
        << ZonesMap{{1, {}}, {2, one}} << 0 << QList<int>{2} << 0 << true << QList<int>{} << none;
    QTest::newRow("all pages mode") << ZonesMap{{1, one}, {2, one}} << 1 << QList<int>{2} << 0 << true << QList<int>{} << none;
    QTest::newRow("no rows") << ZonesMap{{1, one}, {2, one}} << 0 << QList<int>{2} << 0 << false << QList<int>{} << none;
    // A run stopped at page 3 after reading pages 1 and 2 in all-pages mode expects Kind::Partial.
    QTest::newRow("stopped: partial")
        << ZonesMap{{1, one}, {2, one}, {3, one}} << 1 << QList<int>{1, 2} << 3 << true << QList<int>{}
        << PreviewNotice{PreviewNotice::Kind::Partial, 1, 2, 3, 0};
    // Blank pages are named with the rest of the story, and also when they
    // leave no rows at all.
    QTest::newRow("blank pages beside a partial table")
        << ZonesMap{{1, one}, {2, one}, {3, one}} << 1 << QList<int>{1, 2} << 3 << true << QList<int>{2}
        << PreviewNotice{PreviewNotice::Kind::Partial, 1, 2, 3, 0, {2}};
    // Blank pages are still listed when no rows were extracted, with the kind left at None.
    QTest::newRow("blank pages, no rows")
        << ZonesMap{{1, one}, {2, one}} << 1 << QList<int>{1, 2} << 0 << false << QList<int>{1, 2}
        << PreviewNotice{PreviewNotice::Kind::None, 0, 0, 0, 0, {1, 2}};
}

void TestPreviewTable::notice()
{
    QFETCH(ZonesMap, zonesMap);
    QFETCH(int, pageMode);
    QFETCH(QList<int>, pages);
    QFETCH(int, stoppedAt);
    QFETCH(bool, withRows);
    QFETCH(QList<int>, blankPages);
    QFETCH(PreviewNotice, expected);
    AppState state;
    state.zonesMap = zonesMap;
    state.pageMode = pageMode ? PageMode::All : PageMode::Current;
    state.extractedPages = pages;
    // Zero means the stop page is not assigned, so the AppState default is what previewNotice
    // sees.
    if (stoppedAt)
        state.extractionStoppedAt = stoppedAt;
    if (withRows)
        state.extractedData = {row({{"Date", "01/02"}})};
    state.extractionBlankPages = blankPages;
    QCOMPARE(previewNotice(state), expected);
}

// A header name stays bare unless it holds a comma, quote, line feed or carriage return. Such a
// name is quoted with inner quotes doubled; a semicolon alone does not trigger quoting.
void TestPreviewTable::csvHeaderQuoting_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("header");

    QTest::newRow("plain") << "Amount" << "Amount";
    QTest::newRow("blank inside") << "Amount EUR" << "Amount EUR";
    QTest::newRow("semicolon") << "a;b" << "a;b";
    QTest::newRow("comma") << "Amount, EUR" << "\"Amount, EUR\"";
    QTest::newRow("quote") << "Say \"hi\"" << "\"Say \"\"hi\"\"\"";
    QTest::newRow("line feed") << "Two\nlines" << "\"Two\nlines\"";
    QTest::newRow("carriage return") << "Two\rlines" << "\"Two\rlines\"";
    QTest::newRow("empty") << "" << "";
}

void TestPreviewTable::csvHeaderQuoting()
{
    QFETCH(QString, name);
    QFETCH(QString, header);
    // "First" comes before the tested name, so even an empty name yields "First," in the header.
    // The row has no First key, so its value is written as "".
    const QString csv = csvText({row({{name, "v"}})}, {QStringLiteral("First"), name});
    QCOMPARE(csv, QStringLiteral("First,") + header + QStringLiteral("\n\"\",\"v\"\n"));
}

// Awkward names and values must survive csvText then readCsv unchanged, covering quotes, commas,
// line feeds, surrounding blanks, tabs and characters beyond Latin.
void TestPreviewTable::csvAwkwardValuesReadBack()
{
    const QStringList columns{"Amount, EUR", "Note \"x\"", "Multi\nline", "Plain", "PAGE NUMBER"};
    const QList<QStringList> values{
        {"1,50", "He said \"hi\"", "line1\nline2", "", "PAGE 1"},
        {"\"", "\"\"", "\n", ",", ""},
        {"", "", "", "", ""},
        {" lead and trail ", "a,\"b\",\nc", "\u00e9\u20ac", "x\ty", "PAGE 2"},
    };
    RowList rows;
    for (const QStringList &v : values) {
        ExtractedRow r;
        for (qsizetype i = 0; i < columns.size(); ++i) {
            // Empty values are left unset rather than stored, so the round trip also checks that a
            // missing key reads back as an empty string.
            if (!v.at(i).isEmpty())
                r.set(columns.at(i), v.at(i));
        }
        rows.append(r);
    }

    const QString csv = csvText(rows, columns);
    QVERIFY(csv.endsWith(u'\n'));
    QVERIFY(!csv.contains(u'\r'));
    bool ok = false;
    const QList<QStringList> read = readCsv(csv, &ok);
    QVERIFY2(ok, qPrintable(csv));
    QCOMPARE(read.size(), values.size() + 1);
    // The header must read back equal to the column list, even for names holding commas, quotes or
    // line feeds.
    QCOMPARE(read.at(0), columns);
    for (qsizetype i = 0; i < values.size(); ++i)
        QCOMPARE(read.at(i + 1), values.at(i));
}

void TestPreviewTable::previewColumnsOrder()
{
    // Page 2 has Date leftmost, but page 1 comes first: its " Date" at 0.7 counts.
    ZonesMap zonesMap;
    zonesMap.insert(2, {zone("Date", 0.05)});
    // Page 1 lists Amount twice; the comment below expects the first listed zone (0.6) to count,
    // not the smaller 0.01. " Date" trims to match the rows' Date key.
    zonesMap.insert(1, {zone("Text", 0.3), zone("Amount", 0.6), zone(" Date", 0.7),
                        zone("Amount", 0.01)});
    const RowList rows{row({{"Extra", "e"}, {"Date", "01/02"}}),
                       row({{"Text", "t"}, {"PAGE NUMBER", ""}, {"Zed", "z"}, {"Amount", "1"}})};
    // Page breaks are off, so the row's PAGE NUMBER key is left out of the columns.
    const QStringList columns = previewColumns(rows, zonesMap, prefsWith(R"({"showPageBreaks":false})"));
    // Matched by xPct (Amount: first in list order, 0.6), then unmatched in first-occurrence order.
    QCOMPARE(columns, (QStringList{"Text", "Amount", "Date", "Extra", "Zed"}));

    // With no rows the result is empty, even though the zones name several columns.
    QCOMPARE(previewColumns({}, zonesMap, ExtractionPrefs()), QStringList());
    // Keys equal in position keep their first-occurrence order.
    ZonesMap same;
    same.insert(1, {zone("B", 0.2), zone("A", 0.2)});
    QCOMPARE(previewColumns({row({{"A", "1"}, {"B", "2"}})}, same, ExtractionPrefs()),
             (QStringList{"A", "B"}));
}

// PAGE NUMBER is expected only in the column style and only when some row carries a non-empty
// mark.
void TestPreviewTable::previewColumnsPageNumber_data()
{
    QTest::addColumn<QString>("prefs");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<bool>("shown");

    QTest::newRow("column, marked") << QString() << true << true;
    QTest::newRow("column, no mark") << QString() << false << false;
    QTest::newRow("line, marked") << QStringLiteral(R"({"pageBreakStyle":"line"})") << true << false;
    QTest::newRow("color, marked") << QStringLiteral(R"({"pageBreakStyle":"color"})") << true << false;
    QTest::newRow("breaks off, marked") << QStringLiteral(R"({"showPageBreaks":false})") << true
                                        << false;
}

void TestPreviewTable::previewColumnsPageNumber()
{
    QFETCH(QString, prefs);
    QFETCH(bool, marked);
    QFETCH(bool, shown);

    ZonesMap zonesMap;
    zonesMap.insert(1, {zone("Date", 0.05), zone("Text", 0.3)});
    // The first row's PAGE NUMBER is empty and does not count as a mark; only the second row can
    // make the column appear.
    const RowList rows{row({{"Date", "01/02"}, {"PAGE NUMBER", ""}}),
                       row({{"Text", "t"}, {"PAGE NUMBER", marked ? "PAGE 1" : ""}}),
                       row({{"Date", "02/02"}})};
    QStringList expected{"Date", "Text"};
    if (shown)
        expected.append(QStringLiteral("PAGE NUMBER"));
    QCOMPARE(previewColumns(rows, zonesMap, prefsWith(prefs)), expected);
}

// One line per row, joined by line feeds with no trailing one, so three rows give two separators.
// A missing key gives an empty line, as for C, and no rows give an empty string.
void TestPreviewTable::columnText()
{
    const RowList rows{row({{"A", "1"}}), row({{"B", "2"}}), row({{"A", "3"}, {"B", "x"}})};
    QCOMPARE(tf::columnText(rows, "A"), QStringLiteral("1\n\n3"));
    QCOMPARE(tf::columnText(rows, "B"), QStringLiteral("\n2\nx"));
    QCOMPARE(tf::columnText(rows, "C"), QStringLiteral("\n\n"));
    QCOMPARE(tf::columnText({}, "A"), QString());
    QCOMPARE(tf::columnText({row({{"A", "only"}})}, "A"), QStringLiteral("only"));
    // A value holding a line feed is written unchanged, so the line count can exceed the row
    // count.
    QCOMPARE(tf::columnText({row({{"A", "a\nb"}})}, "A"), QStringLiteral("a\nb"));
}

// A row is shown when a listed column holds a non-empty value. An empty A with a value only under
// the unlisted C stays hidden.
void TestPreviewTable::rowShown()
{
    const QStringList columns{"A", "B"};
    QVERIFY(isRowShown(row({{"A", "1"}}), columns));
    QVERIFY(!isRowShown(row({{"A", ""}, {"C", "x"}}), columns));
    QVERIFY(!isRowShown(ExtractedRow(), columns));
}

// Runs the tests under a QCoreApplication with no GUI. The moc include that follows is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestPreviewTable)
#include "tst_preview_table.moc"
