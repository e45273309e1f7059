// The two text readers, Poppler's core library and Poppler-Qt6, give the same
// words: run for run (text, box and baseline to the last bit), the same
// viewports and the same extracted rows, on fixtures, on the real-world
// sample PDFs and on generated statements, through the document and through
// its independent readers.

#include "GeneratedStatement.h"
#include "PdfFixture.h"
#include "TestDocuments.h"

#include "core/PageExtraction.h"
#include "core/Zone.h"
#include "pdf/PdfEngine.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace tf;
using fixture::FixturePage;
using fixture::PlacedText;

// ZoneList is a column type in zonesReadBothReadersAlike_data.
Q_DECLARE_METATYPE(tf::ZoneList)

namespace {

// 17 significant digits tell any two distinct doubles apart, so equal strings mean equal values.
QString exact(double v)
{
    return QString::number(v, 'g', 17);
}

// Every run as text with its full-precision geometry, sorted: the readers
// differ in the order of the words (content-stream order against reading
// order), which the extraction does not depend on, and nothing else.
QStringList runsOf(const PageText &page)
{
    QStringList runs;
    for (const TextRun &run : page.runs) {
        // Text, width, height, every transform entry, then the glyph edges joined by spaces as one
        // part. The parts are joined with '|', so any single difference changes the string.
        QStringList parts{run.str, exact(run.width), exact(run.height)};
        for (double t : run.transform)
            parts.append(exact(t));
        QStringList glyphs;
        for (double edge : run.glyphEdges)
            glyphs.append(exact(edge));
        parts.append(glyphs.join(u' '));
        runs.append(parts.join(u'|'));
    }
    runs.sort();
    return runs;
}

// Width, height, rotation and where the point (0, 0) lands. The origin shows a difference in
// offset or turn that the size alone would miss.
QString viewportOf(const Viewport &v)
{
    const QPointF origin = v.toViewport(0, 0);
    return QStringList{exact(v.width()), exact(v.height()), QString::number(v.rotation()), exact(origin.x()),
                       exact(origin.y())}
        .join(u'|');
}

// A grid of zones over the whole page, eight columns by twelve bands: every
// word lands in a zone, and rows form from baselines across the page.
ZoneList gridZones()
{
    ZoneList zones;
    int id = 1;
    for (int column = 0; column < 8; ++column) {
        for (int band = 0; band < 12; ++band) {
            // 96 zones with ids 1 to 96. The name c0 to c7 is shared by the twelve bands of a
            // column, position and size are fractions of the page, and the palette index wraps at
            // kPaletteSize.
            zones.append(Zone::drawn(id, QStringLiteral("c%1").arg(column), column / 8.0, band / 12.0, 1 / 8.0,
                                     1 / 12.0, id % kPaletteSize));
            ++id;
        }
    }
    return zones;
}

// Rows as "key=value|key=value", rows joined by the separator.
QString rowsText(const RowList &rows, const QString &separator)
{
    QStringList lines;
    for (const ExtractedRow &row : rows) {
        QStringList fields;
        // Each field is a pair of zone name and value.
        for (const auto &field : row.fields())
            fields.append(field.first + u'=' + field.second);
        lines.append(fields.join(u'|'));
    }
    return lines.join(separator);
}

QString rowsOf(const PageText &page, int pageNumber)
{
    // Default settings are used, and the page number is passed through to the extraction.
    const PageExtraction extraction = extractPage(gridZones(), textItemsOf(page), PageExtractionSettings{}, pageNumber);
    return rowsText(extraction.rows, QStringLiteral("\n"));
}

std::shared_ptr<PdfDocument> openWith(TextReader reader, const QByteArray &bytes, const std::optional<QString> &password)
{
    const OpenResult opened = createPopplerEngine(reader)->open(bytes, password);
    // On failure the message is only logged and a null document is returned; callers check for it
    // with QVERIFY.
    if (opened.status != OpenStatus::Opened)
        qWarning() << "open failed:" << opened.message;
    return opened.document;
}

// Compares what the two sources read, page by page; returns the number of runs.
qsizetype compareSources(const PageSource &qt, const PageSource &core)
{
    // Counts the Qt side's runs. Since the run lists must match, the core side has the same count.
    qsizetype runs = 0;
    if (qt.pageCount() != core.pageCount()) {
        QTest::qFail(qPrintable(QStringLiteral("page counts %1 and %2").arg(qt.pageCount()).arg(core.pageCount())),
                     __FILE__, __LINE__);
        // After qFail the function returns -1. Callers check QTest::currentTestFailed rather than
        // the value.
        return -1;
    }
    for (int p = 1; p <= qt.pageCount(); ++p) {
        const PageText a = qt.pageText(p);
        const PageText b = core.pageText(p);
        const QString where = QStringLiteral("page %1: ").arg(p);
        const QStringList runsA = runsOf(a);
        const QStringList runsB = runsOf(b);
        if (runsA != runsB) {
            // Collects the runs found on one side only, at most five from each, so the failure
            // shows the first differences.
            QStringList onlyQt;
            QStringList onlyCore;
            for (const QString &r : runsA)
                if (!runsB.contains(r))
                    onlyQt.append(r);
            for (const QString &r : runsB)
                if (!runsA.contains(r))
                    onlyCore.append(r);
            QTest::qFail(qPrintable(where + QStringLiteral("runs differ; Qt only: %1; core only: %2")
                                                .arg(onlyQt.mid(0, 5).join(QStringLiteral(" / ")),
                                                     onlyCore.mid(0, 5).join(QStringLiteral(" / ")))),
                         __FILE__, __LINE__);
            return -1;
        }
        // Compares the viewport each page text carries, and also the one asked for at scale 1.5.
        if (viewportOf(a.viewport) != viewportOf(b.viewport) || viewportOf(qt.viewport(p, 1.5)) != viewportOf(core.viewport(p, 1.5))) {
            QTest::qFail(qPrintable(where + QStringLiteral("viewports differ")), __FILE__, __LINE__);
            return -1;
        }
        // Rows from both texts come from the same 96-zone grid. Runs that are equal but in another
        // order must still give equal rows.
        const QString rowsA = rowsOf(a, p);
        const QString rowsB = rowsOf(b, p);
        if (rowsA != rowsB) {
            QTest::qFail(qPrintable(where + QStringLiteral("rows differ:\n%1\n---\n%2").arg(rowsA, rowsB)), __FILE__,
                         __LINE__);
            return -1;
        }
        runs += a.runs.size();
    }
    return runs;
}

// Two headings at y 700, the given text at 500 in 12 point, and a footer near the bottom of a 612
// by 792 page. sameWords_data shifts them by the media box origin.
QList<PlacedText> spreadWords(const QString &text = QStringLiteral("Opening balance 1,234.56"))
{
    return {PlacedText{40, 700, 10, QStringLiteral("Date")}, PlacedText{300, 700, 10, QStringLiteral("Amount")},
            PlacedText{40, 500, 12, text}, PlacedText{400, 80, 8, QStringLiteral("Page 1 of 1")}};
}

// A raw one-page PDF with the content stream given, in Helvetica; rotate is
// the page's /Rotate.
QByteArray pageWithContent(const QByteArray &content, int rotate = 0)
{
    // The objects refer to one another as 2 0 R, 4 0 R and 5 0 R, so their order in this list must
    // stay as it is; the content stream is fourth.
    return fixture::buildRawPdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                 "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Rotate "
                                     + QByteArray::number(rotate) + " /Resources << /Font << /F1 5 0 R >> >> >>",
                                 fixture::streamObject({}, content),
                                 "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"});
}

// Two lines of a rent statement at baselines 600 and 580, amounts at x 300.
const QByteArray kTable = "BT /F1 10 Tf 1 0 0 1 72 600 Tm (MIETE) Tj 1 0 0 1 300 600 Tm (600.00) Tj "
                          "1 0 0 1 72 580 Tm (GEHALT) Tj 1 0 0 1 300 580 Tm (2500.00) Tj ET\n";
// "SAMPLE" at 60 points and 45 degrees across the table.
const QByteArray kWatermark = "BT /F1 60 Tf 0.7071 0.7071 -0.7071 0.7071 100 480 Tm (SAMPLE) Tj ET\n";
// A line printed up the left margin, beside the table.
const QByteArray kMarginLine = "BT /F1 8 Tf 0 1 -1 0 60 520 Tm (Printed up the margin 2026) Tj ET\n";

} // namespace

class TestPdfReaders : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sameWords_data();
    void sameWords();
    void zonesReadBothReadersAlike_data();
    void zonesReadBothReadersAlike();
    void rotatedPagesKeepTheirText_data();
    void rotatedPagesKeepTheirText();
    void samplesReadTheSame_data();
    void samplesReadTheSame();

private:
    QTemporaryDir m_dir;
};

void TestPdfReaders::initTestCase()
{
    // Without the core reader there is nothing to compare, so the whole test case is skipped.
    if (!textReaderAvailable(TextReader::Core))
        QSKIP("this build has no core text reader");
    QVERIFY(m_dir.isValid());
}

void TestPdfReaders::sameWords_data()
{
    QTest::addColumn<QByteArray>("pdf");
    QTest::addColumn<QString>("password");

    // Moves every word by the box origin so it keeps its place within a box that does not start at
    // (0, 0). With the box from (100, -50), "Date" moves from (40, 700) to (140, 650).
    auto page = [](int rotate, QRectF box = QRectF(0, 0, 612, 792)) {
        FixturePage p;
        p.mediaBox = box;
        p.rotate = rotate;
        p.texts = spreadWords();
        for (PlacedText &t : p.texts) {
            t.x += box.x();
            t.y += box.y();
        }
        return p;
    };
    for (int rotate : {0, 90, 180, 270})
        QTest::addRow("fixture, rotate %d", rotate) << fixture::buildPdf({page(rotate)}) << QString();
    // Two pages with different boxes and rotations in one document.
    QTest::newRow("fixture, box from (100, -50), rotate 90")
        << fixture::buildPdf({page(90, QRectF(100, -50, 700, 600)), page(0, QRectF(-20, 30, 500, 800))}) << QString();
    FixturePage glyphs;
    const QString word = QStringLiteral("Withdrawal");
    // Each letter is its own run, placed at 72 plus the 10-point width of the letters before it,
    // so the runs abut as one word.
    for (qsizetype i = 0; i < word.size(); ++i)
        glyphs.texts.append(PlacedText{72 + fixture::helveticaWidth(word.left(i), 10), 600, 10, word.mid(i, 1)});
    QTest::newRow("fixture, one glyph per run") << fixture::buildPdf({glyphs}) << QString();
    const QString font = fixture::helveticaCompatibleFontPath();
    // Added only when a font file to embed is found; otherwise the row is left out.
    if (!font.isEmpty()) {
        QFile file(font);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QTest::newRow("fixture, embedded font")
            << fixture::buildPdf({page(0)}, fixture::PdfOptions{file.readAll()}) << QString();
    }
    // Glyphs of one word drawn right to left, each placed where it belongs.
    QTest::newRow("glyphs of a word drawn out of order")
        << pageWithContent("BT /F1 10 Tf 1 0 0 1 92.23 600 Tm (l) Tj 1 0 0 1 86.67 600 Tm (a) Tj "
                           "1 0 0 1 83.89 600 Tm (t) Tj 1 0 0 1 78.33 600 Tm (o) Tj 1 0 0 1 72 600 Tm (T) Tj ET\n"
                           "BT /F1 10 Tf 1 0 0 1 300 600 Tm (99.00) Tj ET")
        << QString();
    // Fake bold: the same word drawn twice, a fraction of a point apart.
    QTest::newRow("word overprinted as fake bold")
        << pageWithContent("BT /F1 10 Tf 1 0 0 1 72 600 Tm (Balance) Tj 1 0 0 1 72.3 600 Tm (Balance) Tj ET\n"
                           "BT /F1 10 Tf 1 0 0 1 300 600 Tm (12.00) Tj ET")
        << QString();
    // The copy's baseline falls in the band above the first's: Poppler keeps
    // the copy then, whose box differs.
    QTest::newRow("word overprinted across a baseline band")
        << pageWithContent("BT /F1 10 Tf 1 0 0 1 72 600 Tm (Balance) Tj 1 0 0 1 72.3 600.5 Tm (Balance) Tj ET\n"
                           "BT /F1 10 Tf 1 0 0 1 72 560 Tm (Total) Tj 1 0 0 1 71.8 559.6 Tm (Total) Tj ET")
        << QString();
    // Letters set apart by a fifth of the font size, each in its own run.
    QByteArray spaced = "BT /F1 10 Tf ";
    double x = 72;
    // Each letter goes at x, which then moves on by the letter's width plus 2 points.
    for (const char c : QByteArray("TOTAL")) {
        spaced += "1 0 0 1 " + QByteArray::number(x, 'f', 2) + " 600 Tm (" + QByteArray(1, c) + ") Tj ";
        x += fixture::helveticaWidth(QString(QLatin1Char(c)), 10) + 2;
    }
    QTest::newRow("letter-spaced heading") << pageWithContent(spaced + "ET") << QString();
    // The three amounts start at 140, 118 and 450 points, at different distances from the end of
    // the heading.
    QTest::newRow("letter-spaced heading beside an amount")
        << pageWithContent(spaced + "1 0 0 1 140 600 Tm (1,234.00) Tj ET") << QString();
    QTest::newRow("letter-spaced heading, amount close by")
        << pageWithContent(spaced + "1 0 0 1 118 600 Tm (1,234.00) Tj ET") << QString();
    QTest::newRow("letter-spaced heading, amount far off")
        << pageWithContent(spaced + "1 0 0 1 450 600 Tm (1,234.00) Tj ET") << QString();
    // In TJ the numbers are thousandths of text space. At 10 point, -150 moves the next word 1.5
    // points right and -400 moves it 4 points.
    QTest::newRow("words kerned apart in one TJ")
        << pageWithContent("BT /F1 10 Tf 1 0 0 1 72 600 Tm [(Card) -150 (payment) -400 (Greenleaf)] TJ ET")
        << QString();
    // Spacing set by the text state (character, word and horizontal
    // scaling), a size change inside a word, text turned within an upright
    // page, drawn backwards, and partly off the page.
    QTest::newRow("spacing, scaling and size changes")
        << pageWithContent("BT /F1 10 Tf 0.2 Tc 4 Tw 80 Tz 1 0 0 1 72 600 Tm (Opening balance 12.00) Tj ET\n"
                           "BT /F1 10 Tf 1.5 Tc 1 0 0 1 72 640 Tm (Closing balance 48.10) Tj ET\n"
                           "BT /F1 10 Tf 1 0 0 1 72 560 Tm (Tot) Tj /F1 12 Tf (al) Tj /F1 10 Tf ( 9.99) Tj ET")
        << QString();
    // On an upright page, the text matrices turn the words a quarter turn each way and a half
    // turn.
    QTest::newRow("text turned within the page")
        << pageWithContent("BT /F1 10 Tf 0 1 -1 0 300 300 Tm (Sideways up) Tj 0 -1 1 0 350 500 Tm (Sideways down) Tj "
                           "-1 0 0 -1 500 200 Tm (Upside down) Tj ET")
        << QString();
    // The -1 in the first entry mirrors "Mirrored". "Halfway" starts left of the page at -20, and
    // "Outside" starts beyond its 612-point width.
    QTest::newRow("text drawn backwards and off the page")
        << pageWithContent("BT /F1 10 Tf -1 0 0 1 300 600 Tm (Mirrored) Tj 1 0 0 1 -20 500 Tm (Halfway) Tj "
                           "1 0 0 1 700 400 Tm (Outside) Tj 1 0 0 1 72 400 Tm (Inside) Tj ET")
        << QString();
    // An accent drawn as a glyph of its own over its letter, which Poppler
    // merges into the word, and a span with replacement text.
    QTest::newRow("accent drawn over its letter")
        << pageWithContent("BT /F1 10 Tf 1 0 0 1 72 600 Tm (Cafe) Tj 1 0 0 1 88.68 600 Tm (\\264) Tj "
                           "1 0 0 1 120 600 Tm (4.50) Tj ET")
        << QString();
    // Proportional letters, whose edges the readers give one by one.
    QTest::newRow("proportional text")
        << pageWithContent("BT /F1 10 Tf 1 0 0 1 72 600 Tm (WWWWiiii MOORESTOWN) Tj 1 0 0 1 72 560 Tm "
                           "(*FLYENGLISHCHANNEL) Tj ET")
        << QString();
    // The 9-point "9" follows "999" with no gap, so the two runs touch.
    QTest::newRow("runs printed touching")
        << pageWithContent("BT /F1 10 Tf 1 0 0 1 72 600 Tm (999) Tj /F1 9 Tf (9) Tj ET") << QString();
    QTest::newRow("watermark and margin line over a table")
        << pageWithContent(kTable + kWatermark + kMarginLine) << QString();
    // The same watermark on a page stored with /Rotate 90.
    QTest::newRow("watermark over a table, rotate 90") << pageWithContent(kTable + kWatermark, 90) << QString();
    // The span's ActualText "Total" stands in for the drawn letters with spaces between them.
    QTest::newRow("replacement text span")
        << pageWithContent("BT /F1 10 Tf 1 0 0 1 72 600 Tm /Span << /ActualText (Total) >> BDC (T o t a l) Tj EMC "
                           "1 0 0 1 150 600 Tm (8.00) Tj ET")
        << QString();

    // Both readers must decrypt with the user password before reading.
    const QByteArray encrypted = fixture::encryptWithQpdf(bench::statementPdf(2), QStringLiteral("user-pw"),
                                                          QStringLiteral("owner-pw"), m_dir.path());
    QVERIFY2(!encrypted.isEmpty(), "qpdf could not encrypt the statement");
    QTest::newRow("statement, encrypted") << encrypted << QStringLiteral("user-pw");
    QTest::newRow("statement") << bench::statementPdf(3) << QString();
    for (int rotate : {90, 180, 270})
        QTest::addRow("statement, rotate %d", rotate) << bench::statementPdf(2, {rotate, false}) << QString();
    QTest::newRow("statement, one glyph per run") << bench::statementPdf(2, {0, true}) << QString();
    QTest::newRow("statement, one glyph per run, rotate 90") << bench::statementPdf(1, {90, true}) << QString();
}

void TestPdfReaders::sameWords()
{
    QFETCH(QByteArray, pdf);
    QFETCH(QString, password);
    // An empty password column means no password.
    const std::optional<QString> pw = password.isEmpty() ? std::nullopt : std::optional<QString>(password);
    const auto qt = openWith(TextReader::Qt, pdf, pw);
    const auto core = openWith(TextReader::Core, pdf, pw);
    QVERIFY(qt && core);
    const qsizetype runs = compareSources(*qt, *core);
    // compareSources has already recorded the failure, and runs is -1.
    if (QTest::currentTestFailed())
        return;
    // Guards against a fixture that reads no text on either side, which would pass the comparison
    // trivially.
    QVERIFY2(runs > 0, "the fixture has no text");
    const auto coreReader = core->independentReader();
    QVERIFY(coreReader);
    // The core document's independent reader must read the same as the Qt reader, down to the run
    // count.
    QCOMPARE(compareSources(*qt, *coreReader), runs);
}

void TestPdfReaders::zonesReadBothReadersAlike_data()
{
    QTest::addColumn<QByteArray>("pdf");
    QTest::addColumn<ZoneList>("zones");
    QTest::addColumn<QString>("expected");

    // Zones from left and right edges in points on the 612-point page.
    const auto zoneAt = [](const char *name, double left, double right, bool strict = false) {
        // Position is given as fractions of the 612-point width over the full height. The left
        // edge in points is passed as the first argument, where gridZones passes an id.
        Zone z = Zone::drawn(left, QString::fromLatin1(name), left / 612, 0, (right - left) / 612, 1, 0);
        if (strict)
            z.setStrict(true);
        return z;
    };
    // W is four times as wide as i: an even share per letter would put the
    // cut two letters further right.
    const double fourW = 72 + fixture::helveticaWidth(QStringLiteral("WWWW"), 10);
    // fourW is the x where WWWW ends at 10 point, and the cut lies half a point past it.
    QTest::newRow("strict zones over proportional text")
        << pageWithContent("BT /F1 10 Tf 1 0 0 1 72 600 Tm (WWWWiiii) Tj ET")
        << ZoneList{zoneAt("L", 40, fourW + 0.5, true), zoneAt("R", fourW + 0.5, 300, true)}
        << QStringLiteral("L=WWWW|R=iiii");
    const QString word = QStringLiteral("*FLYENGLISHCHANNEL");
    // The cut lies 40 percent into the word. Yet the expected row keeps the whole word in
    // Location, where most of it lies, joined with MOORESTOWN.
    const double edge = 72 + 0.4 * fixture::helveticaWidth(word, 10);
    QTest::newRow("a word across two zones")
        << pageWithContent("BT /F1 10 Tf 1 0 0 1 72 600 Tm (*FLYENGLISHCHANNEL) Tj "
                           "1 0 0 1 300 600 Tm (MOORESTOWN) Tj ET")
        << ZoneList{zoneAt("Description", 40, edge), zoneAt("Location", edge, 400)}
        << QStringLiteral("Location=*FLYENGLISHCHANNEL MOORESTOWN");
    // The touching runs read as one word, 9999, beside 42.
    QTest::newRow("runs printed touching")
        << pageWithContent("BT /F1 10 Tf 1 0 0 1 72 600 Tm (999) Tj /F1 9 Tf (9) Tj 1 0 0 1 150 600 Tm (42) Tj ET")
        << ZoneList{zoneAt("Reference", 40, 200)} << QStringLiteral("Reference=9999 42");
    const ZoneList columns{zoneAt("Text", 40, 250), zoneAt("Amount", 250, 400)};
    const QString rows = QStringLiteral("Text=MIETE|Amount=600.00 / Text=GEHALT|Amount=2500.00");
    // Both tables must come out with neither the watermark nor the margin line in their rows.
    QTest::newRow("a 45 degree watermark over a table") << pageWithContent(kTable + kWatermark) << columns << rows;
    QTest::newRow("a line up the margin") << pageWithContent(kTable + kMarginLine) << columns << rows;
    // Both words are turned a quarter. The expected rows put 12.00, set higher on the page, before
    // Opening.
    QTest::newRow("a page whose whole text reads upwards")
        << pageWithContent("BT /F1 10 Tf 0 1 -1 0 300 300 Tm (Opening) Tj 0 1 -1 0 300 500 Tm (12.00) Tj ET")
        << ZoneList{zoneAt("T", 0, 612)} << QStringLiteral("T=12.00 / T=Opening");
}

void TestPdfReaders::zonesReadBothReadersAlike()
{
    QFETCH(QByteArray, pdf);
    QFETCH(ZoneList, zones);
    QFETCH(QString, expected);
    PageExtractionSettings settings;
    settings.showPageBreaks = false;
    // Each reader is checked against the same expected string, not just against the other.
    for (TextReader reader : {TextReader::Qt, TextReader::Core}) {
        const auto document = openWith(reader, pdf, std::nullopt);
        QVERIFY(document);
        const PageExtraction page = extractPage(zones, textItemsOf(document->pageText(1)), settings, 1);
        QCOMPARE(rowsText(page.rows, QStringLiteral(" / ")), expected);
    }
}

void TestPdfReaders::rotatedPagesKeepTheirText_data()
{
    QTest::addColumn<QByteArray>("pdf");
    for (int rotate : {0, 90, 180, 270})
        QTest::addRow("statement, rotate %d", rotate) << bench::statementPdf(1, {rotate, false});
    // The cm matrix turns the whole table a quarter, and the 612 shift keeps it on the page.
    QTest::newRow("table turned a quarter within the page")
        << pageWithContent("q 0 1 -1 0 612 0 cm " + kTable + "Q");
    // Half a turn, shifted by 612 and 792, on a page that is itself stored with /Rotate 180.
    QTest::newRow("table turned upside down within the page, rotate 180")
        << pageWithContent("q -1 0 0 -1 612 792 cm " + kTable + "Q", 180);
}

// A page stored turned, or whose text is all turned alike, loses no word to
// the check for turned text.
void TestPdfReaders::rotatedPagesKeepTheirText()
{
    QFETCH(QByteArray, pdf);
    for (TextReader reader : {TextReader::Qt, TextReader::Core}) {
        const auto document = openWith(reader, pdf, std::nullopt);
        QVERIFY(document);
        const PageText page = document->pageText(1);
        // Counts the runs whose text is not blank.
        const auto words = std::count_if(page.runs.begin(), page.runs.end(),
                                         [](const TextRun &run) { return !run.str.trimmed().isEmpty(); });
        QVERIFY(words > 0);
        // textItemsOf must keep every one of them.
        QCOMPARE(textItemsOf(page).size(), words);
    }
}

void TestPdfReaders::samplesReadTheSame_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("password");
    const QString dir = testing::samplesDir();
    // QSKIP in a data function skips the whole test function.
    if (dir.isEmpty())
        QSKIP("the sample PDFs are not there");
    // Passwords for the two encrypted samples. Every other file gets an empty string from value,
    // which means none.
    const QHash<QString, QString> passwords{{QStringLiteral("tabula__encrypted.pdf"), QStringLiteral("userpassword")},
                                            {QStringLiteral("camelot__health_protected.pdf"), QStringLiteral("userpass")}};
    // One row per PDF in the folder, sorted by name.
    for (const QFileInfo &file : QDir(dir).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name))
        QTest::newRow(qPrintable(file.fileName())) << file.filePath() << passwords.value(file.fileName());
}

void TestPdfReaders::samplesReadTheSame()
{
    QFETCH(QString, path);
    QFETCH(QString, password);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const std::optional<QString> pw = password.isEmpty() ? std::nullopt : std::optional<QString>(password);
    const auto qt = openWith(TextReader::Qt, bytes, pw);
    const auto core = openWith(TextReader::Core, bytes, pw);
    QVERIFY(qt && core);
    // At least one run must read, so a sample with no text fails.
    QVERIFY(compareSources(*qt, *core) > 0);
}

QTEST_GUILESS_MAIN(TestPdfReaders)
#include "tst_pdfreaders.moc"
