// tallyfold-cli with templates for a whole statement: page spans, regions
// found under their heading, pages whose heading is missing, and the template
// chosen from a folder.

#include "CliTestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

using namespace tf;
using namespace tf::clitest;

namespace {

// The page's width and height in points; region() divides by them to turn the heading's place into
// the fractions a template holds.
constexpr double kWidth = 612;
constexpr double kHeight = 792;
// The font size of every line addLine() writes; region() also subtracts it from the baseline to
// find the top of the heading's line.
constexpr double kFont = 10;

// A line of three columns: the date at 50, the text at 150, the amount
// right-aligned at 540; shifted sideways by `shift` points.
void addLine(fixture::FixturePage &page, double baseline, const QString &date, const QString &text,
             const QString &amount, double shift = 0)
{
    // An empty string adds no text at all, which is how the address and closing lines leave the
    // date column bare.
    if (!date.isEmpty())
        page.texts.append({50 + shift, baseline, kFont, date});
    if (!text.isEmpty())
        page.texts.append({150 + shift, baseline, kFont, text});
    // The amount's right edge lands at 540 plus the shift: an amount 25 points wide starts at 515,
    // so amounts of any length line up on the right.
    if (!amount.isEmpty())
        page.texts.append({540 + shift - fixture::helveticaWidth(amount, kFont), baseline, kFont, amount});
}

// Where the heading sits: lower on the first page, under a title block.
constexpr double kFirstHeading = 600;
// On later pages the heading is near the top; on the first it sits at 600, below the title at 740
// and the address line at 700.
constexpr double kOtherHeading = 735;

// What may change per page: the middle word of the heading line, which makes the template's
// heading unfindable when it is not Description, and a sideways shift for every text on that page.
struct PageSpec
{
    QString heading = QStringLiteral("Description");
    double shift = 0;
};

// Three pages: a title block and an address on the first, the heading on
// each, a footer on each, the closing balance on the last.
QByteArray statement(const QList<PageSpec> &specs = {{}, {}, {}})
{
    // Rows are numbered across pages, so page 1 holds items 1 to 3, page 2 items 4 to 6 and page 3
    // items 7 to 9; the date format keeps single digits only up to nine rows.
    QList<fixture::FixturePage> pages;
    int row = 0;
    for (qsizetype p = 0; p < specs.size(); ++p) {
        const PageSpec &spec = specs.at(p);
        fixture::FixturePage page;
        // y starts at the heading's baseline and drops 15 points per row: on the first page the
        // rows sit at 585, 570 and 555, on the others at 720, 705 and 690.
        double y = p == 0 ? kFirstHeading : kOtherHeading;
        if (p == 0) {
            page.texts.append({50 + spec.shift, 740, 14, QStringLiteral("Example Bank statement")});
            addLine(page, 700, QString(), QStringLiteral("Mr Example, 1 Road"), QStringLiteral("EUR"), spec.shift);
        }
        addLine(page, y, QStringLiteral("Date"), spec.heading, QStringLiteral("Amount"), spec.shift);
        for (int i = 0; i < 3; ++i) {
            y -= 15;
            ++row;
            addLine(page, y, QStringLiteral("0%1/03").arg(row), QStringLiteral("Item %1").arg(row),
                    QStringLiteral("%1.00").arg(row * 10), spec.shift);
        }
        // Only the last page gets the closing line, 15 points under its last row; the region's
        // "closing" text names it.
        if (p == specs.size() - 1)
            addLine(page, y - 15, QString(), QStringLiteral("Closing balance"), QStringLiteral("999.00"), spec.shift);
        // The footer is drawn at baseline 40 in 8 point on every page, with the 1-based page
        // number.
        page.texts.append({50 + spec.shift, 40, 8, QStringLiteral("Page %1").arg(p + 1)});
        pages.append(page);
    }
    return fixture::buildPdf(pages);
}

// Zones from near the top of the page down to above the footers: without
// anchors the title, the address and the headings would all be rows.
QByteArray zones()
{
    // Three side-by-side zones, 40 to 140, 140 to 400 and 400 to 560, hold the date at 50, the
    // text at 150 and the amounts ending at 540.
    return "[" + zoneJson(QStringLiteral("Date"), 40, 140, 20, 712) + ","
        + zoneJson(QStringLiteral("Description"), 140, 400, 20, 712) + ","
        + zoneJson(QStringLiteral("Amount"), 400, 560, 20, 712) + "]";
}

// One region of a whole-statement template: its heading text, the heading's left edge and top as
// fractions of the page, the closing text and the zones.
QByteArray region(const QString &heading, double baseline)
{
    // The heading's left edge and the top of its line as the page shows them.
    const double top = (kHeight - baseline - kFont) / kHeight;
    // For a baseline of 600 the top is (792 - 600 - 10) / 792, about 0.2298; for 735 it is 47 /
    // 792, about 0.0593. The x is always 50 / 612, about 0.0817; 'g' with 17 digits keeps each
    // double exact. The heading text is placed into the JSON as it stands.
    return QStringLiteral(R"({"heading": {"text": "%1", "xPct": %2, "yPct": %3}, "closing": "Closing balance", "zones": )")
               .arg(heading)
               .arg(50 / kWidth, 0, 'g', 17)
               .arg(top, 0, 'g', 17)
               .toUtf8()
        + zones() + "}";
}

// A version 2 template with two sets, the first page searched at the first page's heading place
// and pages 2 to the last at the other; the default heading is the three heading texts joined by
// spaces.
QByteArray wholeTemplate(const QString &heading = QStringLiteral("Date Description Amount"))
{
    return R"({"version": 2, "statement": {"currency": "EUR"}, "sets": [)"
           R"({"pages": "first", "regions": [)" + region(heading, kFirstHeading) + "]},"
           R"({"pages": "2-last", "regions": [)" + region(heading, kOtherHeading) + "]}]}";
}

// The rows statement() writes, in the form dataRows() returns: row 4 gives "04/03,Item 4,40.00".
QStringList expectedRows(const QList<int> &rows)
{
    QStringList lines;
    for (int row : rows)
        lines.append(QStringLiteral("0%1/03,Item %1,%2.00").arg(row).arg(row * 10));
    return lines;
}

// The CSV's data rows as "a,b,c" lines (every field is quoted in the output).
QStringList dataRows(const CliRun &run, QStringList *header = nullptr)
{
    // An unreadable CSV comes back as one line naming the problem, so a QCOMPARE against expected
    // rows fails and shows it.
    QStringList head;
    QList<QStringList> rows;
    QString problem;
    if (!parseOutputCsv(run.out, &head, &rows, &problem))
        return {QStringLiteral("unreadable CSV: ") + problem};
    if (header)
        *header = head;
    QStringList lines;
    for (const QStringList &row : rows)
        lines.append(row.join(u','));
    return lines;
}

} // namespace

class TestCliTemplates : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void wholeStatementInOneRun_data();
    void wholeStatementInOneRun();
    void missingHeadingNamesThePage();
    void templateChosenFromFolder();
    void noTemplateFits();
    void workbookOfSeveralStatements();
    void templateOptions_data();
    void templateOptions();

private:
    QString write(const QString &name, const QByteArray &bytes) const { return writeFixture(m_dir.path(), name, bytes); }
    QTemporaryDir m_dir;
};

// Each row gives a statement, extra options and the data rows expected; the shifted case checks
// that the heading is still found 30 points right of where the template places it.
void TestCliTemplates::wholeStatementInOneRun_data()
{
    QTest::addColumn<QByteArray>("pdf");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("rows");

    const QStringList all = expectedRows({1, 2, 3, 4, 5, 6, 7, 8, 9});
    QTest::newRow("three pages") << statement() << QStringList{} << all;
    QTest::newRow("printed 30 points further right")
        << statement({{QStringLiteral("Description"), 30}, {QStringLiteral("Description"), 30},
                      {QStringLiteral("Description"), 30}})
        << QStringList{} << all;
    QTest::newRow("pages 2 to 3") << statement() << QStringList{"--pages", "2-3"} << expectedRows({4, 5, 6, 7, 8, 9});
    // With page marks on, the fourth field is empty except on the last row of each page, which
    // holds PAGE and the page number.
    QTest::newRow("page marks")
        << statement() << QStringList{"--page-breaks", "column"}
        << QStringList{"01/03,Item 1,10.00,", "02/03,Item 2,20.00,", "03/03,Item 3,30.00,PAGE 1",
                       "04/03,Item 4,40.00,", "05/03,Item 5,50.00,", "06/03,Item 6,60.00,PAGE 2",
                       "07/03,Item 7,70.00,", "08/03,Item 8,80.00,", "09/03,Item 9,90.00,PAGE 3"};
}

void TestCliTemplates::wholeStatementInOneRun()
{
    QFETCH(QByteArray, pdf);
    QFETCH(QStringList, options);
    QFETCH(QStringList, rows);
    const QString input = write(QStringLiteral("whole.pdf"), pdf);
    const QString tmpl = write(QStringLiteral("whole.json"), wholeTemplate());
    // Without a --page-breaks choice the output gains a page-break column, so "none" is forced to
    // keep rows to the three fields expectedRows() gives.
    if (!options.contains(QStringLiteral("--page-breaks")))
        options << QStringLiteral("--page-breaks") << QStringLiteral("none");
    const CliRun run = runCli(QStringList{"extract", "--template", tmpl} + options + QStringList{input});
    QVERIFY2(run.exitCode == 0, qPrintable(run.describe()));
    QStringList header;
    QCOMPARE(dataRows(run, &header), rows);
    QCOMPARE(header.mid(0, 3), (QStringList{"Date", "Description", "Amount"}));

    // The same zones as a plain array read the title, headings and footers too.
    const QString plain = write(QStringLiteral("plain.json"), zones());
    // The bare zone array, with no heading to anchor on, also turns the heading line into a data
    // row, which the test looks for.
    const CliRun old = runCli(QStringList{"extract", "--template", plain} + options + QStringList{input});
    QCOMPARE(old.exitCode, 0);
    const QStringList oldRows = dataRows(old);
    QVERIFY(std::any_of(oldRows.begin(), oldRows.end(),
                        [](const QString &row) { return row.startsWith(QLatin1String("Date,Description,Amount")); }));
}

// Page 2's heading reads Details, so only that page fails: exit 6, a message naming page 2 and
// none for page 1, and rows 4 to 6 missing from the output.
void TestCliTemplates::missingHeadingNamesThePage()
{
    const QString input = write(QStringLiteral("changed.pdf"),
                                statement({{}, {QStringLiteral("Details")}, {}}));
    const QString tmpl = write(QStringLiteral("whole.json"), wholeTemplate());
    const CliRun run = runCli({"extract", "--template", tmpl, "--page-breaks", "none", input});
    QCOMPARE(run.exitCode, 6);
    QVERIFY2(run.err.contains("page 2: heading 'Date Description Amount' not found"), run.err.constData());
    QVERIFY(!run.err.contains("page 1:"));
    // Nothing is made up for page 2; the other pages are written.
    QCOMPARE(dataRows(run), expectedRows({1, 2, 3, 7, 8, 9}));
}

// Of the folder's files, a-german's heading is never found, c-plain has no heading, d-broken is
// not JSON and notes.txt is not a .json file, so b-example is the one that fits all three pages.
void TestCliTemplates::templateChosenFromFolder()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    writeFixture(folder.path(), QStringLiteral("a-german.json"), wholeTemplate(QStringLiteral("Datum Text Betrag")));
    writeFixture(folder.path(), QStringLiteral("b-example.json"), wholeTemplate());
    writeFixture(folder.path(), QStringLiteral("c-plain.json"), zones());
    writeFixture(folder.path(), QStringLiteral("d-broken.json"), "{");
    writeFixture(folder.path(), QStringLiteral("notes.txt"), "not a template");
    const QString input = write(QStringLiteral("choose.pdf"), statement());
    const CliRun run = runCli({"extract", "--template-dir", folder.path(), "--page-breaks", "none", input});
    QVERIFY2(run.exitCode == 0, qPrintable(run.describe()));
    QVERIFY2(run.err.contains("template b-example.json chosen (its headings found on 3 page(s))"), run.err.constData());
    QVERIFY(run.err.contains("d-broken.json: not valid JSON"));
    QCOMPARE(dataRows(run), expectedRows({1, 2, 3, 4, 5, 6, 7, 8, 9}));

    // A second template that fits is named beside the one taken.
    writeFixture(folder.path(), QStringLiteral("e-copy.json"), wholeTemplate());
    // With both b-example and e-copy fitting, the test expects b-example, the earlier name, to be
    // taken and e-copy to be named beside it.
    const CliRun both = runCli({"extract", "--template-dir", folder.path(), input});
    QCOMPARE(both.exitCode, 0);
    QVERIFY2(both.err.contains("template b-example.json chosen (its headings found on 3 page(s)); e-copy.json fit(s) too"),
             both.err.constData());
}

// When no template fits, the run ends with 7, nothing on standard output and no output file made.
void TestCliTemplates::noTemplateFits()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    writeFixture(folder.path(), QStringLiteral("a-german.json"), wholeTemplate(QStringLiteral("Datum Text Betrag")));
    writeFixture(folder.path(), QStringLiteral("c-plain.json"), zones());
    const QString input = write(QStringLiteral("nofit.pdf"), statement());
    const QString output = m_dir.filePath(QStringLiteral("nofit.csv"));
    const CliRun run = runCli({"extract", "--template-dir", folder.path(), "--output", output, input});
    QCOMPARE(run.exitCode, 7);
    QVERIFY2(run.err.contains("a-german.json: page 1: heading 'Datum Text Betrag' not found"), run.err.constData());
    QVERIFY(run.err.contains("c-plain.json: has no heading to look for"));
    QVERIFY(run.err.contains("nothing was guessed"));
    QVERIFY(run.out.isEmpty());
    QVERIFY(!QFile::exists(output));

    // Only some pages fit: no choice either.
    const QString changed = write(QStringLiteral("changed3.pdf"), statement({{}, {}, {QStringLiteral("Details")}}));
    writeFixture(folder.path(), QStringLiteral("b-example.json"), wholeTemplate());
    const CliRun partly = runCli({"extract", "--template-dir", folder.path(), changed});
    QCOMPARE(partly.exitCode, 7);
    QVERIFY2(partly.err.contains("b-example.json: page 3: heading 'Date Description Amount' not found"),
             partly.err.constData());
}

// Two inputs, one statement good and one with page 2 changed, written as one workbook.
void TestCliTemplates::workbookOfSeveralStatements()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    writeFixture(folder.path(), QStringLiteral("b-example.json"), wholeTemplate());
    const QString good = write(QStringLiteral("good.pdf"), statement());
    const QString changed = write(QStringLiteral("changed2.pdf"), statement({{}, {QStringLiteral("Details")}, {}}));
    const QString book = m_dir.filePath(QStringLiteral("book.xlsx"));

    // One template for both: the changed statement's page is named, the
    // workbook is written, and the exit code says a page was not placed.
    const QString tmpl = write(QStringLiteral("whole.json"), wholeTemplate());
    // With one template given, a page not placed gives exit 6 and the workbook is still written;
    // it is removed so the next run's file is its own.
    const CliRun given = runCli({"extract", "--template", tmpl, "--output", book, good, changed});
    QCOMPARE(given.exitCode, 6);
    QVERIFY2(given.err.contains("page 2: heading 'Date Description Amount' not found"), given.err.constData());
    QVERIFY(QFile::exists(book));
    QVERIFY(QFile::remove(book));

    // Chosen for each input: the changed statement fits no template and is
    // left out; the other sheet is written.
    const CliRun chosen = runCli({"extract", "--template-dir", folder.path(), "--output", book, good, changed});
    // With templates chosen per input, the unfitting statement makes the exit 7, yet the workbook
    // is written with the good sheet.
    QCOMPARE(chosen.exitCode, 7);
    QVERIFY2(chosen.err.contains("good.pdf: template b-example.json chosen"), chosen.err.constData());
    QVERIFY(chosen.err.contains("changed2.pdf: no template in"));
    QVERIFY(chosen.err.contains("(left out of the workbook)"));
    QVERIFY(QFile::exists(book));
}

// The arguments hold placeholders, T, D, NOWHERE, EMPTY, BADSPAN, NEWER and NOZONES, which
// templateOptions() swaps for real paths before the run.
void TestCliTemplates::templateOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    QTest::newRow("both options") << QStringList{"--template", "T", "--template-dir", "D"} << 1
                                  << "give either --template or --template-dir, not both";
    QTest::newRow("no such folder") << QStringList{"--template-dir", "NOWHERE"} << 2 << "nowhere: no such folder";
    QTest::newRow("empty folder") << QStringList{"--template-dir", "EMPTY"} << 7 << "holds no .json template";
    QTest::newRow("bad span") << QStringList{"--template", "BADSPAN"} << 2
                              << "set 1: pages \"last-1\": a span cannot start at the last page and end before it";
    QTest::newRow("newer version") << QStringList{"--template", "NEWER"} << 2
                                   << "version must be a whole number from 1 to 2";
    QTest::newRow("object without zones") << QStringList{"--template", "NOZONES"} << 2
                                          << "holds no usable zone (its sets hold no zones)";
}

void TestCliTemplates::templateOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    // The empty folder is made before each row; mkpath succeeds when it already exists.
    QDir(m_dir.path()).mkpath(QStringLiteral("empty"));
    // D is the test's own folder, which holds the fixtures written so far; nowhere is never made.
    const QHash<QString, QString> files{
        {QStringLiteral("T"), write(QStringLiteral("t.json"), zones())},
        {QStringLiteral("D"), m_dir.path()},
        {QStringLiteral("NOWHERE"), m_dir.filePath(QStringLiteral("nowhere"))},
        {QStringLiteral("EMPTY"), m_dir.filePath(QStringLiteral("empty"))},
        {QStringLiteral("BADSPAN"), write(QStringLiteral("badspan.json"), R"({"version": 2, "sets": [{"pages": "last-1"}]})")},
        {QStringLiteral("NEWER"), write(QStringLiteral("newer.json"), R"({"version": 3, "sets": []})")},
        {QStringLiteral("NOZONES"), write(QStringLiteral("nozones.json"), R"({"version": 2, "sets": [{"regions": []}]})")},
    };
    // Arguments that name no placeholder, such as the option names, are kept as they are.
    for (QString &argument : arguments)
        argument = files.value(argument, argument);
    const QString input = write(QStringLiteral("options.pdf"), statement());
    const CliRun run = runCli(QStringList{"extract"} + arguments + QStringList{input});
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(QString::fromUtf8(run.err).contains(message), run.err.constData());
    // Each of these rows is refused before any output is written to standard output.
    QVERIFY(run.out.isEmpty());
}

// A test main without a GUI application; the tests only start the command-line program and read
// files.
QTEST_GUILESS_MAIN(TestCliTemplates)
#include "tst_cli_templates.moc"
