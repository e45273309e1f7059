// The batch viewer's columns, the workbook's sheet names and the grid CSV text.

#include "core/BatchSheets.h"
#include "core/GridCsv.h"

#include <QTest>

using namespace tf;

namespace {

// Builds a row from "key=value" fields joined by '|'; each field splits at its first '=', so a
// value may itself contain '='. Keys are set in the given order.
ExtractedRow row(const QString &fields)
{
    ExtractedRow r;
    for (const QString &field : fields.split(u'|', Qt::SkipEmptyParts)) {
        const qsizetype eq = field.indexOf(u'=');
        r.set(field.left(eq), field.mid(eq + 1));
    }
    return r;
}

// Every zone sits at y 0.1 with width 0.05 and height 0.5, varying only in name and x; the first
// argument is x times 1000.
Zone zone(const QString &name, double x)
{
    return Zone::drawn(x * 1000, name, x, 0.1, 0.05, 0.5, 0);
}

// Page-break columns depend on two preferences: whether breaks are shown and in which style.
ExtractionPrefs pageBreaks(bool show, const QString &style)
{
    ExtractionPrefs prefs;
    prefs.set("showPageBreaks", show);
    prefs.set("pageBreakStyle", style.toStdString());
    return prefs;
}

// A document entry whose state carries the given extracted rows; id and name are what the sheets
// report back.
DocumentEntry document(const QString &id, const QString &name, const RowList &rows)
{
    DocumentEntry entry;
    entry.id = id;
    entry.name = name;
    entry.state.extractedData = rows;
    return entry;
}

} // namespace

class TestBatchSheets : public QObject
{
    Q_OBJECT
private slots:
    void columns_data();
    void columns();
    void sheetNames_data();
    void sheetNames();
    void sheetsSkipDocumentsWithoutRows();
    void csvText_data();
    void csvText();
    void clipboardText();
    void wideRowsUnderColumns();
};

void TestBatchSheets::columns_data()
{
    QTest::addColumn<ZonesMap>("zones");
    QTest::addColumn<RowList>("rows");
    QTest::addColumn<ExtractionPrefs>("prefs");
    QTest::addColumn<QStringList>("expected");

    // Only breaks shown in column style can add a PAGE NUMBER column, and only when some row
    // carries that key.
    const ExtractionPrefs column = pageBreaks(true, QStringLiteral("column"));
    const RowList plain{row("Date=1|Description=a|Amount=2")};
    const RowList broken{row("Date=1|Amount=2"), row("Date=3|Amount=4|PAGE NUMBER=1")};

    // Zone names come out in the order of their x positions, not the order in which they were
    // listed.
    QTest::newRow("zones in x order") << ZonesMap{{1, {zone("Amount", 0.7), zone("Date", 0.1), zone("Description", 0.4)}}}
                                      << plain << column << QStringList{"Date", "Description", "Amount"};
    // Names are trimmed before matching, so "  Date " on page 2 is the same column as "Date".
    QTest::newRow("blanks around a name give the same column")
        << ZonesMap{{1, {zone("Date", 0.1), zone("Amount", 0.7)}}, {2, {zone("  Date ", 0.05), zone("Amount", 0.7)}}}
        << RowList{row("Date=1|Amount=2")} << column << QStringList{"Date", "Amount"};
    // Amount sits at 0.1 on page 2, left of Date's 0.3, so it comes first even though page 1
    // places it at 0.5.
    QTest::newRow("a name on several pages is placed by its leftmost zone")
        << ZonesMap{{1, {zone("Amount", 0.5), zone("Date", 0.3)}}, {2, {zone("Amount", 0.1)}}}
        << RowList{row("Date=1|Amount=2")} << column << QStringList{"Amount", "Date"};
    // Extra and Other have no zone, so they follow Date in the order the row holds them.
    QTest::newRow("keys without a zone come after the zone names, in row order")
        << ZonesMap{{1, {zone("Date", 0.1)}}} << RowList{row("Extra=x|Date=1|Other=y")} << column
        << QStringList{"Date", "Extra", "Other"};
    QTest::newRow("zones without a name are left out")
        << ZonesMap{{1, {zone("  ", 0.0), zone("Date", 0.1)}}} << RowList{row("Date=1")} << column
        << QStringList{"Date"};
    QTest::newRow("page column style: PAGE NUMBER last")
        << ZonesMap{{1, {zone("Date", 0.1), zone("Amount", 0.7)}}} << broken << column
        << QStringList{"Date", "Amount", "PAGE NUMBER"};
    QTest::newRow("PAGE NUMBER first in the first row still goes last")
        << ZonesMap{{1, {zone("Date", 0.1)}}} << RowList{row("PAGE NUMBER=1|Date=1")} << column
        << QStringList{"Date", "PAGE NUMBER"};
    QTest::newRow("line style: no PAGE NUMBER column")
        << ZonesMap{{1, {zone("Date", 0.1), zone("Amount", 0.7)}}} << broken << pageBreaks(true, "line")
        << QStringList{"Date", "Amount"};
    QTest::newRow("color style: no PAGE NUMBER column")
        << ZonesMap{{1, {zone("Date", 0.1), zone("Amount", 0.7)}}} << broken << pageBreaks(true, "color")
        << QStringList{"Date", "Amount"};
    QTest::newRow("page breaks off: no PAGE NUMBER column")
        << ZonesMap{{1, {zone("Date", 0.1), zone("Amount", 0.7)}}} << broken << pageBreaks(false, "column")
        << QStringList{"Date", "Amount"};
    QTest::newRow("no mark in any row: no PAGE NUMBER column")
        << ZonesMap{{1, {zone("Date", 0.1)}}} << RowList{row("Date=1")} << column << QStringList{"Date"};
}

void TestBatchSheets::columns()
{
    QFETCH(ZonesMap, zones);
    QFETCH(RowList, rows);
    QFETCH(ExtractionPrefs, prefs);
    QFETCH(QStringList, expected);
    QCOMPARE(batchColumns(zones, rows, prefs), expected);
}

void TestBatchSheets::sheetNames_data()
{
    QTest::addColumn<QStringList>("documents");
    QTest::addColumn<QStringList>("expected");

    const QString thirtyFive = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345678");
    // SheetNamer remembers the names it has handed out, so next() is called once per document in
    // order; a repeat, compared without letter case, gets " (n)".
    QTest::newRow("same name twice") << QStringList{"statement", "statement"}
                                     << QStringList{"statement", "statement (1)"};
    QTest::newRow("same name in another letter case") << QStringList{"Statement", "STATEMENT"}
                                                       << QStringList{"Statement", "STATEMENT (1)"};
    QTest::newRow("brackets removed") << QStringList{"Statement [March]"} << QStringList{"Statement March"};
    QTest::newRow("every refused character removed") << QStringList{"a:b\\c/d?e*f[g]h"} << QStringList{"abcdefgh"};
    QTest::newRow("cut to 30 characters") << QStringList{thirtyFive} << QStringList{thirtyFive.left(30)};
    // A name left empty becomes "Doc n" with n the document's 1-based position, so the third
    // document gets Doc 3.
    QTest::newRow("only removed characters: Doc 1, Doc 2") << QStringList{"[]", "ok", "*?"}
                                                          << QStringList{"Doc 1", "ok", "Doc 3"};
    // The base is cut to 27 so that 27 characters plus " (1)" make 31.
    QTest::newRow("a cut name with a suffix stays within 31")
        << QStringList{thirtyFive, thirtyFive} << QStringList{thirtyFive.left(30), thirtyFive.left(27) + " (1)"};
    QTest::newRow("apostrophes at the ends go") << QStringList{"'quoted'", "it's"} << QStringList{"quoted", "it's"};
    QTest::newRow("only apostrophes: Doc 1") << QStringList{"'''"} << QStringList{"Doc 1"};
    // History counts as taken from the start, so even its first use gets a suffix.
    QTest::newRow("History is reserved in any letter case") << QStringList{"a", "history", "HISTORY"}
                                                            << QStringList{"a", "history (1)", "HISTORY (2)"};
    // "x (1)" is already in use, so the second "x" goes on to "x (2)".
    QTest::newRow("a suffixed name already taken") << QStringList{"x (1)", "x", "x"}
                                                   << QStringList{"x (1)", "x", "x (2)"};
    // 29 letters and an emoji (two UTF-16 units) make 31 units: the cut at 30
    // must not keep half of the emoji.
    QTest::newRow("a character is never cut in half")
        << QStringList{QString(29, u'a') + QString::fromUtf8("\xF0\x9F\x98\x80") + "b"} << QStringList{QString(29, u'a')};
    // Characters XML forbids would make the whole workbook unreadable.
    QTest::newRow("U+FFFE, U+FFFF and a lone surrogate dropped")
        << QStringList{QStringLiteral("March") + QChar(0xfffe) + QChar(0xffff) + QChar(0xdc00) + QStringLiteral("!")}
        << QStringList{"March!"};
    QTest::newRow("only forbidden characters: Doc 1") << QStringList{QString(QChar(0xffff))} << QStringList{"Doc 1"};
    QTest::newRow("non-Latin names stay") << QStringList{QString::fromUtf8("Выписка 日本")}
                                         << QStringList{QString::fromUtf8("Выписка 日本")};
}

void TestBatchSheets::sheetNames()
{
    QFETCH(QStringList, documents);
    QFETCH(QStringList, expected);
    SheetNamer namer;
    QStringList names;
    for (const QString &name : documents)
        names.append(namer.next(name));
    QCOMPARE(names, expected);
    for (const QString &name : names) {
        // Every name, whatever the row, must keep within 31 characters and must not start or end
        // with an apostrophe.
        QVERIFY2(name.size() <= 31, qPrintable(name));
        QVERIFY(!name.startsWith(u'\'') && !name.endsWith(u'\''));
    }
}

void TestBatchSheets::sheetsSkipDocumentsWithoutRows()
{
    // Document b has no rows and so yields no sheet.
    const QList<DocumentEntry> documents{document("a", "January", {row("Date=1")}), document("b", "Empty", {}),
                                         document("c", "March", {row("Date=2|Amount=3"), row("Date=4")})};
    const QList<BatchSheet> sheets = batchSheets(documents, pageBreaks(false, "column"));
    QCOMPARE(sheets.size(), 2);
    QCOMPARE(sheets.at(0).documentId, QStringLiteral("a"));
    QCOMPARE(sheets.at(1).name, QStringLiteral("March"));
    QCOMPARE(sheets.at(1).columns, (QStringList{"Date", "Amount"}));
    // Rows are laid out under the sheet's columns; the second row has no Amount, so that cell is
    // empty.
    QCOMPARE(sheets.at(1).rows, (QList<QStringList>{{"2", "3"}, {"4", ""}}));
}

void TestBatchSheets::csvText_data()
{
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QString>("expected");

    // A field is quoted only when it holds a comma, a quote or a line break, with inner quotes
    // doubled; the empty last field stays bare.
    QTest::newRow("bare, quoted only when needed")
        << QStringList{"Name", "Amount"} << QList<QStringList>{{"Smith, John", "12.50"}, {"say \"hi\"", ""}}
        << QStringLiteral("Name,Amount\n\"Smith, John\",12.50\n\"say \"\"hi\"\"\",");
    QTest::newRow("a title with a comma is one field") << QStringList{"Amount, EUR"} << QList<QStringList>{{"1"}}
                                                      << QStringLiteral("\"Amount, EUR\"\n1");
    QTest::newRow("line breaks inside a cell are quoted")
        << QStringList{"A"} << QList<QStringList>{{"one\ntwo"}, {"three\r\nfour"}}
        << QStringLiteral("A\n\"one\ntwo\"\n\"three\r\nfour\"");
    // Lines are joined with \n and no break follows the last, so a grid without rows is the title
    // line alone.
    QTest::newRow("no rows: the title line alone, no line break") << QStringList{"A", "B"} << QList<QStringList>{}
                                                                  << QStringLiteral("A,B");
    QTest::newRow("blank rows give lines of empty fields")
        << QStringList{"A", "B"} << QList<QStringList>{{"1", "2"}, {"", ""}, {"", ""}}
        << QStringLiteral("A,B\n1,2\n,\n,");
}

void TestBatchSheets::csvText()
{
    QFETCH(QStringList, titles);
    QFETCH(QList<QStringList>, rows);
    QFETCH(QString, expected);
    QCOMPARE(gridCsvText(titles, rows), expected);
}

void TestBatchSheets::clipboardText()
{
    const QList<QStringList> rows{{"a\tb", "c,d", "plain"}, {"say \"x\"", "one\ntwo", ""}};
    // The clipboard form has no title line and separates fields by tabs and rows by \r\n; a tab,
    // comma, quote or line break gets the field quoted, and the empty last cell leaves a trailing
    // tab.
    QCOMPARE(gridClipboardText(rows),
             QStringLiteral("\"a\tb\"\t\"c,d\"\tplain\r\n\"say \"\"x\"\"\"\t\"one\ntwo\"\t"));
}

void TestBatchSheets::wideRowsUnderColumns()
{
    // A row of many fields is read through a hash of its fields; every cell
    // must be what the row holds under the column's name.
    ExtractedRow row;
    QStringList columns;
    // columns is built by prepend, so column i names Zone 39 - i: index 0 is Zone 39, 36 is Zone 3
    // and 39 is Zone 0.
    for (int i = 0; i < 40; ++i) {
        const QString key = QStringLiteral("Zone %1").arg(i);
        row.set(key, QStringLiteral("text %1").arg(i));
        columns.prepend(key);
    }
    // Setting an existing key replaces its value; removing Zone 0 and setting it again moves it to
    // the end of the key order.
    row.set(QStringLiteral("Zone 3"), QStringLiteral("again"));
    row.remove(QStringLiteral("Zone 0"));
    row.set(QStringLiteral("Zone 0"), QStringLiteral("back"));
    // A column the row lacks yields an empty cell, making 41 cells for 41 columns.
    columns.append(QStringLiteral("missing"));
    const QStringList line = rowsUnderColumns({row}, columns).first();
    QCOMPARE(line.size(), 41);
    QCOMPARE(line.at(0), QStringLiteral("text 39"));
    QCOMPARE(line.at(36), QStringLiteral("again"));
    QCOMPARE(line.at(39), QStringLiteral("back"));
    QCOMPARE(line.at(40), QString());
    // The set() after remove() appended, so Zone 0 is now last among the 40 keys.
    QCOMPARE(row.keys().last(), QStringLiteral("Zone 0"));
    QCOMPARE(row.fields().size(), 40);
    QVERIFY(!row.contains(QStringLiteral("missing")));
    // Shrinking back to a few fields drops the index and still finds them.
    for (int i = 1; i < 39; ++i)
        row.remove(QStringLiteral("Zone %1").arg(i));
    // After Zone 1 to Zone 38 are removed only Zone 39 and the re-added Zone 0 remain, in that
    // order.
    QCOMPARE(row.keys(), (QStringList{"Zone 39", "Zone 0"}));
    QCOMPARE(row.value(QStringLiteral("Zone 39")), QStringLiteral("text 39"));
}

// QTEST_APPLESS_MAIN builds no application object, unlike the GUI-less main of the other suites.
QTEST_APPLESS_MAIN(TestBatchSheets)
#include "tst_batch_sheets.moc"
