// Text set in an embedded TrueType font with Helvetica's widths: read back
// exactly like the same text in unembedded Helvetica, every glyph drawn from
// the font the file carries. Also checks the shipped sample statement.

#include "PdfFixture.h"
#include "pdf/PdfEngine.h"

#include <poppler/qt6/poppler-qt6.h>

#include <QFile>
#include <QtTest>

using namespace tf;
using fixture::FixturePage;
using fixture::PlacedText;

namespace {

// An empty array stands for "no file": it is what comes back when the path cannot be opened for
// reading.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Pages are numbered from 1 here, while Poppler's own page() takes an index from 0. A PDF that
// will not open gives an empty PageText, which compareRuns then rejects.
PageText textOf(const QByteArray &pdf, int pageNumber)
{
    const OpenResult opened = createPopplerEngine()->open(pdf, std::nullopt);
    if (!opened.document)
        return {};
    return opened.document->pageText(pageNumber);
}

// Elements 4 and 5 of the run's transform are its translation, so the message shows where the run
// starts on the page.
QString describe(const TextRun &r)
{
    return QStringLiteral("'%1' at %2,%3 size %4 x %5")
        .arg(r.str)
        .arg(r.transform[4])
        .arg(r.transform[5])
        .arg(r.width)
        .arg(r.height);
}

// The words, their boxes and baselines must be the same, to rounding.
void compareRuns(const PageText &actual, const PageText &expected)
{
    // QCOMPARE returns from this helper on failure, so the loop below never indexes past the
    // shorter list. The isEmpty check keeps two empty readings from passing as equal.
    QCOMPARE(actual.runs.size(), expected.runs.size());
    QVERIFY(!expected.runs.isEmpty());
    // An absolute tolerance in page units: the two PDFs must agree to well under a thousandth of a
    // point.
    auto close = [](double a, double b) { return std::abs(a - b) < 1e-6; };
    for (qsizetype i = 0; i < expected.runs.size(); ++i) {
        const TextRun &a = actual.runs.at(i);
        const TextRun &e = expected.runs.at(i);
        // Runs are paired by position, so the order in which the words are read back must match as
        // well as their text.
        QVERIFY2(a.str == e.str && close(a.width, e.width) && close(a.height, e.height)
                     && close(a.transform[4], e.transform[4]) && close(a.transform[5], e.transform[5]),
                 qPrintable(describe(a) + QStringLiteral(" instead of ") + describe(e)));
    }
}

std::unique_ptr<Poppler::Document> popplerDocument(const QByteArray &pdf)
{
    std::unique_ptr<Poppler::Document> doc = Poppler::Document::loadFromData(pdf);
    if (doc)
        doc->setRenderHint(Poppler::Document::Antialiasing);
    return doc;
}

// Every character of every word is drawn: its box on the rendered page holds
// ink. A glyph left out of the embedded subset would leave its box blank.
void verifyEveryCharacterInked(const Poppler::Document &doc, int pageIndex)
{
    // At 3 times 72 dpi, a character box in points maps to pixels by multiplying both corners by
    // kScale.
    constexpr double kScale = 3;
    const std::unique_ptr<Poppler::Page> page = doc.page(pageIndex);
    QVERIFY(page);
    const QImage image = page->renderToImage(72 * kScale, 72 * kScale).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!image.isNull());
    int characters = 0;
    for (const auto &word : page->textList()) {
        for (int i = 0; i < word->text().size(); ++i) {
            // toAlignedRect rounds outward, so a box never shrinks to nothing. Clipping it to the
            // image keeps pixel() inside bounds for boxes at the page edge.
            const QRect box = QRectF(word->charBoundingBox(i).topLeft() * kScale,
                                     word->charBoundingBox(i).bottomRight() * kScale)
                                  .toAlignedRect()
                                  .intersected(image.rect());
            int ink = 0;
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x)
                    ink += qGray(image.pixel(x, y)) < 160 ? 1 : 0;
            QVERIFY2(ink > 0, qPrintable(QStringLiteral("'%1' of '%2' is not drawn")
                                             .arg(word->text().at(i))
                                             .arg(word->text())));
            ++characters;
        }
    }
    // Without this check, a page from which Poppler reads no words would pass with nothing tested.
    QVERIFY(characters > 0);
}

FixturePage linesPage(const QStringList &lines, double size)
{
    FixturePage page;
    // Lines step down by twice the type size. For example, at size 11 the baselines fall at 740,
    // 718 and 696.
    double baseline = 740;
    for (const QString &line : lines) {
        page.texts.append(PlacedText{30, baseline, size, line});
        baseline -= 2 * size;
    }
    return page;
}

} // namespace

class TestEmbeddedFont : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sameWordsAtSamePlaces_data();
    void sameWordsAtSamePlaces();
    void embedsCompressedSubset();
    void unembeddedHelveticaByDefault();
    void unusableFontGivesNoPdf_data();
    void unusableFontGivesNoPdf();
    void sampleStatementCarriesItsFont();

private:
    // Holds the bytes of the Helvetica-compatible font file. It stays empty when no such font is
    // found, and the tests that need it then skip.
    QByteArray m_font;
};

void TestEmbeddedFont::initTestCase()
{
    const QString path = fixture::helveticaCompatibleFontPath();
    if (!path.isEmpty())
        m_font = readAll(path);
}

void TestEmbeddedFont::sameWordsAtSamePlaces_data()
{
    QTest::addColumn<FixturePage>("page");

    QString printable;
    // Codes 33 to 126 give 94 characters, split below into two lines of 47.
    for (char16_t c = 33; c <= 126; ++c)
        printable += QChar(c);

    QTest::newRow("statement lines")
        << linesPage({QStringLiteral("Northwind Savings Bank"),
                      QStringLiteral("01 Feb 2025 Card payment Greenleaf Grocers 1,234.56"),
                      QStringLiteral("Direct debit Willowmere Vets pet plan -16.50")},
                     11);
    QTest::newRow("every printable ASCII character")
        << linesPage({printable.left(47), printable.mid(47)}, 14);
    QTest::newRow("Latin-1 letters and signs")
        << linesPage({QStringLiteral("Café Müller Straße £12.50 ©2025 ½ naïve Ørsted ¿Qué? «ñ» µ±°")}, 12);
    FixturePage rotated = linesPage({QStringLiteral("Balance brought forward 1,502.64")}, 10);
    rotated.rotate = 90;
    QTest::newRow("rotated page") << rotated;
    FixturePage shifted;
    // Text positions are absolute page coordinates, so both words here lie inside a box that
    // starts at 100,200 rather than at the origin.
    shifted.mediaBox = QRectF(100, 200, 400, 300);
    shifted.texts = {{120, 450, 9, QStringLiteral("Reference TFR449728")}, {300, 260, 20, QStringLiteral("Total")}};
    QTest::newRow("media box away from the origin") << shifted;
}

void TestEmbeddedFont::sameWordsAtSamePlaces()
{
    if (m_font.isEmpty())
        QSKIP("Liberation Sans is not installed (Debian: fonts-liberation2)");
    QFETCH(FixturePage, page);

    // Passing the font embeds it. The call without it, on the next line, sets the same page in
    // unembedded Helvetica as the reference.
    const QByteArray embedded = fixture::buildPdf({page}, {m_font});
    QVERIFY(!embedded.isEmpty());
    compareRuns(textOf(embedded, 1), textOf(fixture::buildPdf({page}), 1));

    const auto doc = popplerDocument(embedded);
    QVERIFY(doc);
    verifyEveryCharacterInked(*doc, 0);
}

void TestEmbeddedFont::embedsCompressedSubset()
{
    if (m_font.isEmpty())
        QSKIP("Liberation Sans is not installed (Debian: fonts-liberation2)");
    const FixturePage page = linesPage({QStringLiteral("Opening balance 3,126.72")}, 10);
    // Two pages share one font, so the font list must still hold a single entry.
    const QByteArray pdf = fixture::buildPdf({page, page}, {m_font});
    const auto doc = popplerDocument(pdf);
    QVERIFY(doc);
    const QList<Poppler::FontInfo> fonts = doc->fonts();
    QCOMPARE(fonts.size(), 1);
    QVERIFY(fonts.first().isEmbedded());
    QVERIFY(fonts.first().isSubset());
    QCOMPARE(fonts.first().type(), Poppler::FontInfo::TrueType);
    // Embedded subsets carry a tag and a "+" before the base name, as the PDF standard lays down.
    QVERIFY2(fonts.first().name().endsWith(QLatin1String("+LiberationSans")), qPrintable(fonts.first().name()));
    // /FontFile2 holds a TrueType font program, and /FlateDecode shows the stream is compressed.
    QVERIFY(pdf.contains("/FontFile2") && pdf.contains("/FlateDecode"));
    // A subset of a few glyphs, compressed: far smaller than the font file.
    QVERIFY2(pdf.size() < m_font.size() / 8, qPrintable(QString::number(pdf.size())));
}

void TestEmbeddedFont::unembeddedHelveticaByDefault()
{
    // With no font given, buildPdf falls back to unembedded Helvetica.
    const QByteArray pdf = fixture::buildPdf({linesPage({QStringLiteral("Money in")}, 10)});
    const auto doc = popplerDocument(pdf);
    QVERIFY(doc);
    const QList<Poppler::FontInfo> fonts = doc->fonts();
    QCOMPARE(fonts.size(), 1);
    QCOMPARE(fonts.first().name(), QStringLiteral("Helvetica"));
    QVERIFY(!fonts.first().isEmbedded());
}

void TestEmbeddedFont::unusableFontGivesNoPdf_data()
{
    QTest::addColumn<QByteArray>("font");
    QTest::addColumn<bool>("needsRealFont");

    QTest::newRow("not a font") << QByteArray("%PDF-1.4 not a font at all") << false;
    // An sfnt header tagged "OTTO" marks CFF outlines rather than TrueType ones, which this
    // embedding refuses.
    QTest::newRow("CFF outlines") << QByteArray("OTTO\x00\x01\x00\x00\x00\x00\x00\x00", 12) << false;
    // This row and the next are built from the real font at run time, so they start empty here.
    QTest::newRow("cut off") << QByteArray() << true;
    QTest::newRow("directory only") << QByteArray() << true;
}

void TestEmbeddedFont::unusableFontGivesNoPdf()
{
    QFETCH(QByteArray, font);
    QFETCH(bool, needsRealFont);
    if (needsRealFont) {
        if (m_font.isEmpty())
            QSKIP("Liberation Sans is not installed (Debian: fonts-liberation2)");
        const bool directoryOnly = QByteArray(QTest::currentDataTag()) == "directory only";
        // Bytes 4 and 5 of the sfnt header hold the table count, big-endian. The directory is a
        // 12-byte header plus 16 bytes per table, so 16 tables give 268 bytes: all the table
        // records and none of the tables.
        const int tableCount = uchar(m_font.at(4)) << 8 | uchar(m_font.at(5));
        font = m_font.left(directoryOnly ? 12 + 16 * tableCount : m_font.size() / 2);
    }
    // An empty byte array is how buildPdf reports a font it cannot use.
    QVERIFY(fixture::buildPdf({linesPage({QStringLiteral("Debit")}, 10)}, {font}).isEmpty());
}

// The sample embeds its font, and with that font swapped for unembedded
// Helvetica every word is read at the same place.
void TestEmbeddedFont::sampleStatementCarriesItsFont()
{
    const QByteArray sample = readAll(QStringLiteral(TALLYFOLD_SAMPLE_STATEMENT));
    QVERIFY(!sample.isEmpty());
    const auto doc = popplerDocument(sample);
    QVERIFY(doc);
    const QList<Poppler::FontInfo> fonts = doc->fonts();
    QVERIFY(!fonts.isEmpty());
    for (const Poppler::FontInfo &font : fonts)
        QVERIFY2(font.isEmbedded(), qPrintable(font.name()));

    // Object 3 is the font; the Helvetica dictionary, padded to the same
    // length, keeps every offset in the cross-reference table right.
    const qsizetype start = sample.indexOf("\n3 0 obj\n") + 9;
    // The 9 added to start skips the 9 characters of "\n3 0 obj\n". If that marker is missing,
    // start is -1 + 9 = 8, which the next check catches.
    const qsizetype end = sample.indexOf("\nendobj", start);
    QVERIFY(start > 9 && end > start);
    QByteArray helvetica = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding";
    // At least one space of padding plus the closing ">>" must fit into the old object's length.
    QVERIFY(helvetica.size() + 3 <= end - start);
    // The dictionary is 78 bytes. For a 200-byte object body, 120 spaces and ">>" bring it back to
    // 200, so no later offset moves.
    helvetica += QByteArray(end - start - helvetica.size() - 2, ' ') + ">>";
    QByteArray unembedded = sample;
    unembedded.replace(start, end - start, helvetica);
    const auto plain = popplerDocument(unembedded);
    QVERIFY(plain);
    // Only one font is checked, since the replaced object is the one font the sample was seen to
    // carry.
    QVERIFY(!plain->fonts().first().isEmbedded());

    QCOMPARE(doc->numPages(), 2);
    for (int page = 1; page <= doc->numPages(); ++page) {
        // textOf counts pages from 1, and Poppler's page() counts from 0, hence page - 1.
        compareRuns(textOf(sample, page), textOf(unembedded, page));
        verifyEveryCharacterInked(*doc, page - 1);
    }
}

QTEST_GUILESS_MAIN(TestEmbeddedFont)
#include "tst_embeddedfont.moc"
