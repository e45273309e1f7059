// Reading scanned pages: words read from a page's image land where the
// digital text was, once per page, and a read can be stopped.

#include "PdfFixture.h"
#include "ScanFixture.h"
#include "pdf/OcrBands.h"
#include "pdf/OcrDocument.h"
#include "pdf/PdfEngine.h"

#include <QFile>
#include <QFontDatabase>
#include <QPainter>
#include <QThread>
#include <QtConcurrent>
#include <QtTest>

#include <cmath>
#include <thread>

#ifdef Q_OS_UNIX
#include <dlfcn.h>
#endif

using namespace tf;
using fixture::FixturePage;
using fixture::PlacedText;

namespace {

std::shared_ptr<PdfDocument> openBytes(const QByteArray &bytes)
{
    const OpenResult opened = createPopplerEngine()->open(bytes, std::nullopt);
    if (opened.status != OpenStatus::Opened)
        qWarning() << "open failed:" << opened.message;
    return opened.document;
}

// A short statement set in an embedded face, so it draws the same everywhere.
QByteArray statementPage()
{
    FixturePage page;
    const auto put = [&page](double x, double top, const QString &text, double size = 11) {
        page.texts.append(PlacedText{x, 792 - top, size, text});
    };
    put(48, 60, QStringLiteral("Riverside Credit Union"), 16);
    put(48, 110, QStringLiteral("Date"));
    put(110, 110, QStringLiteral("Description"));
    put(400, 110, QStringLiteral("Amount"));
    put(490, 110, QStringLiteral("Balance"));
    const QStringList lines[] = {
        {"02/03", "Grocery market", "-45.20", "954.80"},
        {"05/03", "Salary payment", "2,500.00", "3,454.80"},
        {"09/03", "Rent April", "-1,200.00", "2,254.80"},
        {"14/03", "Pharmacy purchase", "-18.75", "2,236.05"},
        {"21/03", "Electricity bill", "-96.40", "2,139.65"},
    };
    double top = 140;
    for (const QStringList &line : lines) {
        put(48, top, line[0]);
        put(110, top, line[1]);
        put(400, top, line[2]);
        put(490, top, line[3]);
        top += 24;
    }
    fixture::PdfOptions options;
    QFile font(fixture::helveticaCompatibleFontPath());
    if (font.open(QIODevice::ReadOnly))
        options.embeddedTrueType = font.readAll();
    return fixture::buildPdf({page}, options);
}

// A statement page in 9-point Helvetica (drawn with the metric-compatible
// system face), references in a column of their own. The reader tends to
// hear a space between the "F" and a tabular "1" in such a column, and not
// always the same one: the whole page, as printed, shows it.
QByteArray referenceColumnPage()
{
    FixturePage page;
    const auto put = [&page](double x, double top, const QString &text, double size = 9) {
        page.texts.append(PlacedText{x, 792 - top, size, text});
    };
    const auto putRight = [&put](double right, double top, const QString &text) {
        if (!text.isEmpty())
            put(right - fixture::helveticaWidth(text, 9), top, text);
    };
    const char *const lines[][6] = {
        {"02 Feb 2025", "Card payment Fuelway Station", "REF298672", "98.66", "", "4,901.34"},
        {"03 Feb 2025", "Direct debit Fernbridge Water", "REF523195", "45.84", "", "4,855.50"},
        {"04 Feb 2025", "Card payment Corner Cafe", "REF107378", "1.23", "", "4,854.27"},
        {"05 Feb 2025", "Direct debit Brightline Energy", "REF982254", "354.89", "", "4,499.38"},
        {"06 Feb 2025", "Direct debit Fernbridge Water", "REF530455", "", "1,442.77", "5,942.15"},
        {"07 Feb 2025", "Card payment Corner Cafe", "REF441426", "248.95", "", "5,693.20"},
        {"08 Feb 2025", "Direct debit Kestrel Mobile", "REF980568", "78.72", "", "5,614.48"},
        {"09 Feb 2025", "Card payment Fuelway Station", "REF201609", "", "3,086.88", "8,701.36"},
        {"10 Feb 2025", "Card payment Greenleaf Grocers", "REF453780", "225.35", "", "8,476.01"},
        {"11 Feb 2025", "Direct debit Brightline Energy", "REF417922", "240.03", "", "8,235.98"},
        {"12 Feb 2025", "Card payment Greenleaf Grocers", "REF800147", "77.90", "", "8,158.08"},
        {"13 Feb 2025", "Direct debit Fernbridge Water", "REF992092", "345.20", "", "7,812.88"},
        {"14 Feb 2025", "Card payment Fuelway Station", "REF302808", "121.62", "", "7,691.26"},
        {"15 Feb 2025", "Card payment Cinema Royale", "REF950790", "383.33", "", "7,307.93"},
        {"16 Feb 2025", "Transfer to savings ****7730", "REF545686", "133.23", "", "7,174.70"},
        {"17 Feb 2025", "Cash withdrawal High Street", "REF754875", "150.01", "", "7,024.69"},
        {"18 Feb 2025", "Direct debit Kestrel Mobile", "REF597448", "262.76", "", "6,761.93"},
        {"19 Feb 2025", "Card payment Pagefold Books", "REF311307", "203.60", "", "6,558.33"},
        {"20 Feb 2025", "Direct debit Brightline Energy", "REF898909", "397.31", "", "6,161.02"},
        {"21 Feb 2025", "Card payment Rosemary Kitchen", "REF798860", "293.06", "", "5,867.96"},
        {"22 Feb 2025", "Card payment Corner Cafe", "REF486010", "203.22", "", "5,664.74"},
        {"23 Feb 2025", "Card payment Fuelway Station", "REF410094", "42.20", "", "5,622.54"},
        {"24 Feb 2025", "Card payment Greenleaf Grocers", "REF141992", "161.84", "", "5,460.70"},
        {"25 Feb 2025", "Card payment Pagefold Books", "REF489998", "330.72", "", "5,129.98"},
        {"26 Feb 2025", "Card payment Fuelway Station", "REF506586", "255.25", "", "4,874.73"},
        {"27 Feb 2025", "Card payment Corner Cafe", "REF892855", "327.19", "", "4,547.54"},
        {"28 Feb 2025", "Standing order Ashdown Lettings", "REF405250", "356.03", "", "4,191.51"},
        {"01 Feb 2025", "Standing order Ashdown Lettings", "REF497296", "188.17", "", "4,003.34"},
        {"02 Feb 2025", "Standing order Ashdown Lettings", "REF661129", "", "3,486.23", "7,489.57"},
        {"03 Feb 2025", "Direct debit Fernbridge Water", "REF674297", "148.82", "", "7,340.75"},
        {"04 Feb 2025", "Direct debit Brightline Energy", "REF517603", "22.71", "", "7,318.04"},
        {"05 Feb 2025", "Card payment Greenleaf Grocers", "REF124667", "330.81", "", "6,987.23"},
        {"06 Feb 2025", "Standing order Ashdown Lettings", "REF582083", "245.29", "", "6,741.94"},
        {"07 Feb 2025", "Card payment Cinema Royale", "REF495542", "158.13", "", "6,583.81"},
        {"08 Feb 2025", "Card payment Pagefold Books", "REF742579", "169.45", "", "6,414.36"},
        {"09 Feb 2025", "Card payment Rosemary Kitchen", "REF890532", "", "1,967.06", "8,381.42"},
        {"10 Feb 2025", "Cash withdrawal High Street", "REF869893", "", "763.57", "9,144.99"},
        {"11 Feb 2025", "Cash withdrawal High Street", "REF201181", "", "2,250.13", "11,395.12"},
        {"12 Feb 2025", "Card payment Corner Cafe", "REF168630", "399.28", "", "10,995.84"},
        {"13 Feb 2025", "Card payment Cinema Royale", "REF962501", "20.85", "", "10,974.99"},
    };
    put(36, 50, QStringLiteral("Northwind Savings Bank"), 16);
    put(36, 66, QStringLiteral("Ms Elena Marsh  -  account ****4821  -  statement 2025/02"), 8);
    put(36, 92, QStringLiteral("Date"));
    put(96, 92, QStringLiteral("Description"));
    put(300, 92, QStringLiteral("Reference"));
    putRight(420, 92, QStringLiteral("Debit"));
    putRight(490, 92, QStringLiteral("Credit"));
    putRight(576, 92, QStringLiteral("Balance"));
    double top = 110;
    for (const auto &line : lines) {
        put(36, top, QString::fromLatin1(line[0]));
        put(96, top, QString::fromLatin1(line[1]));
        put(300, top, QString::fromLatin1(line[2]));
        putRight(420, top, QString::fromLatin1(line[3]));
        putRight(490, top, QString::fromLatin1(line[4]));
        putRight(576, top, QString::fromLatin1(line[5]));
        top += 16;
    }
    put(36, 770, QStringLiteral("Northwind Savings Bank is fictional."), 7);
    putRight(576, 770, QStringLiteral("Page 1 of 3"));
    return fixture::buildPdf({page});
}

std::unique_ptr<OcrEngine> englishEngine()
{
    return createTesseractEngine(QStringLiteral("eng"));
}

// How many of the digital words the read words match: same text, centre
// within slack (a share of the page) of where the digital word was.
int wordsFoundInPlace(const PageText &digital, const PageText &read, double slack, QStringList *missing)
{
    const QList<TextItem> readItems = textItemsOf(read);
    int found = 0;
    for (const TextItem &word : textItemsOf(digital)) {
        const QPointF centre(word.x + word.w / 2, word.y + word.h / 2);
        const bool there = std::any_of(readItems.begin(), readItems.end(), [&](const TextItem &item) {
            const QPointF c(item.x + item.w / 2, item.y + item.h / 2);
            return item.str == word.str && std::abs(c.x() - centre.x()) < slack && std::abs(c.y() - centre.y()) < slack;
        });
        if (there)
            ++found;
        else
            missing->append(word.str);
    }
    return found;
}

// A white image with bars of grey level shade over the rows [top, bottom],
// each of letters strokes across most of the width, the way lines of print
// fill rows.
struct Bar
{
    int top = 0;
    int bottom = 0;
    int shade = 0;
    int letters = 1;
};

QImage barsImage(const QList<Bar> &bars, bool ruleDownThePage)
{
    QImage image(800, 1000, QImage::Format_Grayscale8);
    image.fill(255);
    QPainter painter(&image);
    for (const Bar &bar : bars) {
        const int pitch = 680 / bar.letters;
        for (int letter = 0; letter < bar.letters; ++letter)
            painter.fillRect(QRect(QPoint(60 + letter * pitch, bar.top), QPoint(60 + letter * pitch + pitch / 2, bar.bottom)),
                             QColor(bar.shade, bar.shade, bar.shade));
    }
    if (ruleDownThePage)
        painter.fillRect(QRect(20, 0, 3, image.height()), Qt::black);
    return image;
}

// A page of lines of print drawn at 300 dpi (11-point type), each line's
// words apart, the lines at the given tops.
struct DrawnLine
{
    QStringList words;
    int top = 0;
    int bottom = 0;
};

QList<DrawnLine> drawLines(QImage &image, const QList<int> &tops, const QString &family)
{
    static const QStringList kinds = {QStringLiteral("Grocery"), QStringLiteral("Salary"), QStringLiteral("Pharmacy"),
                                      QStringLiteral("Transfer"), QStringLiteral("Rent"), QStringLiteral("Insurance")};
    QPainter painter(&image);
    QFont font(family);
    font.setPixelSize(46);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QFontMetrics metrics(font);
    QList<DrawnLine> lines;
    for (int i = 0; i < tops.size(); ++i) {
        DrawnLine line;
        line.words = {QStringLiteral("%1/03").arg(i + 10), kinds[i % kinds.size()],
                      QStringLiteral("REF%1").arg(40217 + i * 137), QStringLiteral("%1.%2").arg(120 + i * 7).arg(i * 3 + 10)};
        line.top = tops[i];
        line.bottom = tops[i] + metrics.height();
        int x = 120;
        for (const QString &word : line.words) {
            painter.drawText(x, tops[i] + metrics.ascent(), word);
            x += 340;
        }
        lines.append(line);
    }
    return lines;
}

// A one-page PDF of pageWidth x pageHeight points (turned by rotate) whose
// content is as given, with /Im0 a 60 x 80 grey image (a black square at its
// top left, a grey bar along its foot: every turn and mirror shows), /Im1
// the same in colour with a red bar, and /F1 Helvetica.
QByteArray imagePagePdf(int pageWidth, int pageHeight, int rotate, const QByteArray &content)
{
    QByteArray pixels;
    QByteArray colour;
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 60; ++x) {
            const bool square = x < 20 && y < 20;
            pixels.append(char(square ? 0 : y >= 70 ? 128 : 255));
            for (const int level : {square ? 0 : 255, square || y >= 70 ? 0 : 255, square || y >= 70 ? 0 : 255})
                colour.append(char(level));
        }
    }
    const QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        QStringLiteral("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 %1 %2] /Rotate %3 /Contents 4 0 R "
                       "/Resources << /XObject << /Im0 5 0 R /Im1 7 0 R >> /Font << /F1 6 0 R >> >> >>")
            .arg(pageWidth)
            .arg(pageHeight)
            .arg(rotate)
            .toLatin1(),
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "\nendstream",
        "<< /Type /XObject /Subtype /Image /Width 60 /Height 80 /ColorSpace /DeviceGray /BitsPerComponent 8 /Length "
            + QByteArray::number(pixels.size()) + " >>\nstream\n" + pixels + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        "<< /Type /XObject /Subtype /Image /Width 60 /Height 80 /ColorSpace /DeviceRGB /BitsPerComponent 8 /Length "
            + QByteArray::number(colour.size()) + " >>\nstream\n" + colour + "\nendstream",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
        + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// Counts the engines made, so a test can tell whether a page was read again.
struct CountingFactory
{
    std::shared_ptr<int> made = std::make_shared<int>(0);
    std::shared_ptr<std::atomic_int> reads = std::make_shared<std::atomic_int>(0);
    OcrDocument::EngineFactory factory()
    {
        return [made = made]() {
            ++*made;
            return englishEngine();
        };
    }
};

} // namespace

class TestOcr : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void scanReadsLikeTheTextLayer_data();
    void scanReadsLikeTheTextLayer();
    void modesDecideWhichPagesAreRead();
    void pageIsReadOnceAcrossReaders();
    void readersAtOnceShareOneRead();
    void cancelStopsTheRead();
    void missingLanguageIsAnError();
    void everyReadingThreadReadsAlone();
    void referencesReadWhole();
    void bandsAreCutInBlankGaps_data();
    void bandsAreCutInBlankGaps();
    void secondBandNeedsAFreeCore();
    void everyLineIsReadOnceInPlace_data();
    void everyLineIsReadOnceInPlace();
    void scanIsTakenOnlyWhenItIsThePage_data();
    void scanIsTakenOnlyWhenItIsThePage();

private:
    std::shared_ptr<PdfDocument> m_digital;
};

void TestOcr::initTestCase()
{
    if (fixture::helveticaCompatibleFontPath().isEmpty())
        QSKIP("Liberation Sans is not installed (fonts-liberation2)");
    QVERIFY2(englishEngine(), "Tesseract or its English data is not installed (libtesseract-dev, tesseract-ocr-eng)");
    m_digital = openBytes(statementPage());
    QVERIFY(m_digital);
}

void TestOcr::scanReadsLikeTheTextLayer_data()
{
    QTest::addColumn<double>("turn");
    QTest::newRow("upright") << 0.0;
    QTest::newRow("a few degrees off") << 2.0;
    QTest::newRow("upside down") << 180.0;
    QTest::newRow("quarter turn") << 90.0;
}

void TestOcr::scanReadsLikeTheTextLayer()
{
    QFETCH(double, turn);
    const auto scan = openBytes(fixture::scannedPagePdf(*m_digital, 1, 300, turn));
    QVERIFY(scan);
    QVERIFY(hasNoText(scan->pageText(1)));

    const auto reader = OcrDocument::wrap(scan, OcrMode::PagesWithoutText, englishEngine);
    const PageText read = reader->pageText(1);
    QVERIFY(reader->wasRead(1));

    // Where each digital word lies on the turned page: the digital page's
    // text turned the same way (about the page's centre, as the scan was).
    const PageText expected = fixture::textAsScanned(*m_digital, 1, turn, scan->viewport(1, 1.0));
    QStringList missing;
    const int total = int(textItemsOf(expected).size());
    const int found = wordsFoundInPlace(expected, read, 0.02, &missing);
    // A clean 300 dpi scan: every word, or at worst one, read exactly and in place.
    QVERIFY2(found >= total - 1, qPrintable(QStringLiteral("%1 of %2 words in place; missing: %3")
                                                .arg(found)
                                                .arg(total)
                                                .arg(missing.join(u' '))));
    if (turn == 0) {
        for (const TextRun &run : read.runs)
            QVERIFY2(run.confidence > 0 && run.confidence <= 100, qPrintable(run.str));
    }
}

void TestOcr::modesDecideWhichPagesAreRead()
{
    const auto scan = openBytes(fixture::scannedPagePdf(*m_digital, 1, 300));
    QVERIFY(scan);

    const auto never = OcrDocument::wrap(scan, OcrMode::Never, englishEngine);
    QVERIFY(hasNoText(never->pageText(1)));
    never->askForPage(1); // the user asks for this page only
    QVERIFY(!hasNoText(never->pageText(1)));

    // A page with a text layer keeps it unless every page is to be read.
    const auto digital = OcrDocument::wrap(m_digital, OcrMode::PagesWithoutText, englishEngine);
    QCOMPARE(digital->pageText(1).runs.size(), m_digital->pageText(1).runs.size());
    QVERIFY(!digital->wasRead(1));
    const auto always = OcrDocument::wrap(m_digital, OcrMode::Always, englishEngine);
    const PageText read = always->pageText(1);
    QVERIFY(always->wasRead(1));
    QStringList missing;
    QVERIFY2(wordsFoundInPlace(m_digital->pageText(1), read, 0.02, &missing) >= int(textItemsOf(read).size()) - 1,
             qPrintable(missing.join(u' ')));
}

void TestOcr::pageIsReadOnceAcrossReaders()
{
    const auto scan = openBytes(fixture::scannedPagePdf(*m_digital, 1, 300));
    CountingFactory counting;
    const auto reader = OcrDocument::wrap(scan, OcrMode::PagesWithoutText, counting.factory());
    const PageText first = reader->pageText(1);
    QCOMPARE(*counting.made, 1);
    const auto second = reader->independentReader();
    QVERIFY(second);
    const PageText again = second->pageText(1);
    QCOMPARE(*counting.made, 1); // the second reader found the page in the shared cache
    QCOMPARE(again.runs.size(), first.runs.size());
    QCOMPARE(reader->pagesRead(), QList<int>{1});
}

void TestOcr::readersAtOnceShareOneRead()
{
    // The viewer and an extraction often want the same page at the same
    // time: one of them reads it, the other waits for that read.
    const auto scan = openBytes(fixture::scannedPagePdf(*m_digital, 1, 300));
    CountingFactory counting;
    const auto reader = OcrDocument::wrap(scan, OcrMode::PagesWithoutText, counting.factory());
    QVERIFY(hasNoText(reader->textAtHand(1))); // at hand: the empty text layer, nothing is read
    QCOMPARE(*counting.made, 0);
    const auto second = reader->independentReader();
    QVERIFY(second);
    QFuture<PageText> one = QtConcurrent::run([reader] { return reader->pageText(1); });
    QFuture<PageText> two = QtConcurrent::run([second] { return second->pageText(1); });
    QCOMPARE(one.result().runs.size(), two.result().runs.size());
    QVERIFY(!hasNoText(one.result()));
    QCOMPARE(*counting.made, 1);
    QCOMPARE(reader->textAtHand(1).runs.size(), one.result().runs.size());
}

void TestOcr::cancelStopsTheRead()
{
    const auto scan = openBytes(fixture::scannedPagePdf(*m_digital, 1, 300));
    const auto reader = OcrDocument::wrap(scan, OcrMode::PagesWithoutText, englishEngine);
    std::atomic_bool cancel{false};
    int progressSeen = 0;
    reader->setProgressHandler([&](int page, int percent) {
        QCOMPARE(page, 1);
        progressSeen = std::max(progressSeen, percent);
        if (percent > 0)
            cancel = true; // stop part way through
    });
    PageReadBudget budget;
    budget.cancel = &cancel;
    QVERIFY_THROWS_EXCEPTION(DocumentError, reader->pageTextWithin(1, budget));
    QVERIFY(progressSeen > 0);
    QVERIFY(!reader->wasRead(1)); // nothing half-read is kept
    reader->setProgressHandler({});
    QVERIFY(!hasNoText(reader->pageText(1)));
}

void TestOcr::missingLanguageIsAnError()
{
    QVERIFY(!createTesseractEngine(QStringLiteral("xx-not-a-language")));
    const auto scan = openBytes(fixture::scannedPagePdf(*m_digital, 1, 300));
    const auto reader = OcrDocument::wrap(scan, OcrMode::PagesWithoutText,
                                          [] { return createTesseractEngine(QStringLiteral("xx-not-a-language")); });
    QVERIFY_THROWS_EXCEPTION(DocumentError, reader->pageText(1));
    QVERIFY(installedOcrLanguages().contains(QStringLiteral("eng")));
    QVERIFY(!installedOcrLanguages().contains(QStringLiteral("osd")));
}

void TestOcr::everyReadingThreadReadsAlone()
{
#ifdef Q_OS_UNIX
    // Tesseract's OpenMP teams busy-wait beside the other reading threads and
    // double the processor time of a page; each thread that reads must keep
    // them off, not only the one that made the engine.
    // The engine first: it loads the reader, and OpenMP with it.
    const auto engine = englishEngine();
    QVERIFY(engine);
    using GetLevels = int (*)();
    const auto levels = reinterpret_cast<GetLevels>(dlsym(RTLD_DEFAULT, "omp_get_max_active_levels"));
    if (!levels)
        QSKIP("the reader is built without OpenMP");
    if (qEnvironmentVariableIsSet("OMP_THREAD_LIMIT"))
        QSKIP("OMP_THREAD_LIMIT hands the choice to OpenMP");
    QImage line(600, 120, QImage::Format_RGB32);
    line.fill(Qt::white);
    {
        QPainter painter(&line);
        QFont font = painter.font();
        font.setPixelSize(40);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(line.rect(), Qt::AlignCenter, QStringLiteral("Opening balance"));
    }
    for (int reader = 0; reader < 2; ++reader) {
        int levelsWhileReading = -1;
        QStringList words;
        std::thread thread([&] {
            for (const OcrWord &word : engine->read(line, 300).words)
                words.append(word.text);
            levelsWhileReading = levels();
        });
        thread.join();
        QCOMPARE(words, QStringList({QStringLiteral("Opening"), QStringLiteral("balance")}));
        QCOMPARE(levelsWhileReading, 0);
    }
#else
    QSKIP("OpenMP is kept off on Unix systems only");
#endif
}

void TestOcr::referencesReadWhole()
{
    const auto digital = openBytes(referenceColumnPage());
    QVERIFY(digital);
    const auto scan = openBytes(fixture::scannedPagePdf(*digital, 1, 300));
    QVERIFY(scan);
    const auto reader = OcrDocument::wrap(scan, OcrMode::PagesWithoutText, englishEngine);
    const PageText read = reader->pageText(1);
    // Every word whole and in place: neither a reference cut in two nor two
    // words a printed space parts run together.
    QStringList missing;
    const int total = int(textItemsOf(digital->pageText(1)).size());
    const int found = wordsFoundInPlace(digital->pageText(1), read, 0.01, &missing);
    QVERIFY2(found == total, qPrintable(QStringLiteral("%1 of %2 words in place; missing: %3")
                                            .arg(found)
                                            .arg(total)
                                            .arg(missing.join(u' '))));
}

void TestOcr::bandsAreCutInBlankGaps_data()
{
    QTest::addColumn<QList<Bar>>("bars");
    QTest::addColumn<bool>("rule");
    QTest::addColumn<int>("gapTop"); // the blank rows the cut must fall in; -1: no cut
    QTest::addColumn<int>("gapBottom");
    QList<Bar> even;
    for (int top = 100; top < 900; top += 60)
        even.append({top, top + 40, 0});
    // 14 lines alike: half the print lies above the gap after the seventh.
    QTest::newRow("even lines") << even << false << 501 << 519;
    // The middle of the print falls inside a line: the cut takes the gap
    // nearest to it, never the line.
    QTest::newRow("line across the middle")
        << QList<Bar>{{100, 450, 0, 12}, {480, 520, 0, 4}, {560, 900, 0, 10}} << false << 451 << 479;
    // Print weighs by its letters, not its height: a tall heading of a few
    // letters is a small part of the reading.
    QTest::newRow("tall heading")
        << QList<Bar>{{100, 400, 0, 4}, {440, 480, 0, 10}, {520, 560, 0, 10}, {600, 640, 0, 10}, {680, 720, 0, 10}}
        << false << 561 << 599;
    QTest::newRow("tinted paper between lines")
        << QList<Bar>{{100, 450, 0}, {451, 479, 235}, {480, 900, 0}} << false << 451 << 479;
    // Pale print is still print: no gap runs through it.
    QTest::newRow("pale print across the middle")
        << QList<Bar>{{100, 450, 0}, {451, 549, 170}, {550, 900, 0}} << false << -1 << -1;
    QTest::newRow("rule down the page") << even << true << -1 << -1;
    QTest::newRow("one block of print") << QList<Bar>{{100, 900, 0}} << false << -1 << -1;
    QTest::newRow("gap thinner than a point")
        << QList<Bar>{{100, 499, 0}, {502, 900, 0}} << false << -1 << -1;
    QTest::newRow("gap near the top only")
        << QList<Bar>{{100, 180, 0, 2}, {200, 900, 0, 10}} << false << -1 << -1;
    QTest::newRow("blank page") << QList<Bar>{} << false << -1 << -1;
}

void TestOcr::bandsAreCutInBlankGaps()
{
    QFETCH(QList<Bar>, bars);
    QFETCH(bool, rule);
    QFETCH(int, gapTop);
    QFETCH(int, gapBottom);
    const int cut = bandCutRow(barsImage(bars, rule), 4);
    if (gapTop < 0) {
        QCOMPARE(cut, -1);
        return;
    }
    QVERIFY2(cut >= gapTop && cut <= gapBottom, qPrintable(QString::number(cut)));
}

void TestOcr::secondBandNeedsAFreeCore()
{
    // Pages read side by side on every core read whole: a page is cut in
    // two only while a core has nothing to read.
    const int cores = std::max(1, QThread::idealThreadCount());
    std::vector<std::unique_ptr<ReadingThread>> reading;
    for (int i = 0; i < cores - 1; ++i) {
        reading.push_back(std::make_unique<ReadingThread>());
        reading.back()->take();
    }
    ReadingThread second;
    QVERIFY(second.takeIfCoreFree()); // one core left
    ReadingThread third;
    QVERIFY(!third.takeIfCoreFree());
    second.release();
    QVERIFY(third.takeIfCoreFree());
}

void TestOcr::everyLineIsReadOnceInPlace_data()
{
    QTest::addColumn<QList<int>>("tops");
    QTest::addColumn<bool>("rule");
    QList<int> even;
    for (int top = 80; top < 1500; top += 110)
        even.append(top);
    QTest::newRow("lines evenly apart") << even << false;
    // Lines set close together around the middle of the print, the last
    // ones far apart: the cut falls in a gap a few pixels high.
    QTest::newRow("tight lines at the middle")
        << QList<int>{80, 190, 300, 410, 520, 580, 640, 700, 760, 820, 880, 1100, 1300, 1500} << false;
    // No blank row at all: the page is read whole.
    QTest::newRow("rule down the page") << even << true;
}

void TestOcr::everyLineIsReadOnceInPlace()
{
    // The engine reads a page in bands when it can: whichever way it read
    // this one, every word comes back once, in place on its own line.
    QFETCH(QList<int>, tops);
    QFETCH(bool, rule);
    const int fontId = QFontDatabase::addApplicationFont(fixture::helveticaCompatibleFontPath());
    QVERIFY(fontId >= 0);
    const QString family = QFontDatabase::applicationFontFamilies(fontId).value(0);
    QImage page(1500, 1700, QImage::Format_RGB32);
    page.fill(Qt::white);
    const QList<DrawnLine> lines = drawLines(page, tops, family);
    if (rule) {
        QPainter painter(&page);
        painter.fillRect(QRect(40, 0, 4, page.height()), Qt::black);
    }
    const auto engine = englishEngine();
    QVERIFY(engine);
    const OcrResult read = engine->read(page, 300);
    QCOMPARE(read.turned, 0);

    int expectedWords = 0;
    for (const DrawnLine &line : lines) {
        expectedWords += int(line.words.size());
        QList<OcrWord> found;
        for (const OcrWord &word : read.words) {
            const double centre = word.box.center().y();
            if (centre > line.top && centre < line.bottom)
                found.append(word);
        }
        QStringList texts;
        for (const OcrWord &word : found)
            texts.append(word.text);
        QCOMPARE(texts, line.words);
    }
    QCOMPARE(int(read.words.size()), expectedWords);
}

void TestOcr::scanIsTakenOnlyWhenItIsThePage_data()
{
    QTest::addColumn<QSize>("page");
    QTest::addColumn<int>("rotate");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("taken");
    const QByteArray upright = "q 60 0 0 80 0 0 cm /Im0 Do Q";
    QTest::newRow("upright") << QSize(60, 80) << 0 << upright << true;
    QTest::newRow("colour") << QSize(60, 80) << 0 << QByteArray("q 60 0 0 80 0 0 cm /Im1 Do Q") << true;
    QTest::newRow("colour, page turned") << QSize(60, 80) << 270 << QByteArray("q 60 0 0 80 0 0 cm /Im1 Do Q") << true;
    QTest::newRow("page turned") << QSize(60, 80) << 90 << upright << true;
    QTest::newRow("page upside down") << QSize(60, 80) << 180 << upright << true;
    QTest::newRow("image drawn a quarter turn") << QSize(80, 60) << 0 << QByteArray("q 0 60 -80 0 80 0 cm /Im0 Do Q")
                                                << true;
    QTest::newRow("image drawn upside down") << QSize(60, 80) << 0 << QByteArray("q -60 0 0 -80 60 80 cm /Im0 Do Q")
                                             << true;
    QTest::newRow("invisible text over it") << QSize(60, 80) << 0
                                            << upright + " BT 3 Tr /F1 12 Tf 5 5 Td (Paid) Tj ET" << true;
    QTest::newRow("text over it") << QSize(60, 80) << 0 << upright + " BT /F1 12 Tf 5 5 Td (Paid) Tj ET" << false;
    QTest::newRow("a line over it") << QSize(60, 80) << 0 << upright + " 0 0 m 60 80 l S" << false;
    QTest::newRow("drawn twice") << QSize(60, 80) << 0 << upright + " " + upright << false;
    QTest::newRow("mirrored") << QSize(60, 80) << 0 << QByteArray("q -60 0 0 80 60 0 cm /Im0 Do Q") << false;
    QTest::newRow("short of the page") << QSize(60, 80) << 0 << QByteArray("q 50 0 0 70 5 5 cm /Im0 Do Q") << false;
    QTest::newRow("clipped") << QSize(60, 80) << 0 << "0 0 30 80 re W n " + upright << false;
    QTest::newRow("at a slant") << QSize(60, 80) << 0 << QByteArray("q 59.95 1.4 -1.05 79.95 0.5 -0.5 cm /Im0 Do Q")
                                << false;
    QTest::newRow("pixels not square") << QSize(120, 80) << 0 << QByteArray("q 120 0 0 80 0 0 cm /Im0 Do Q") << false;
}

void TestOcr::scanIsTakenOnlyWhenItIsThePage()
{
    // A page that is one image over the whole page is read from that image
    // as stored: it must be the page as drawn, pixel for pixel, whichever
    // way the page or the image is turned. Any other page is drawn.
    QFETCH(QSize, page);
    QFETCH(int, rotate);
    QFETCH(QByteArray, content);
    QFETCH(bool, taken);
    const auto document = openBytes(imagePagePdf(page.width(), page.height(), rotate, content));
    QVERIFY(document);
    const QImage scan = document->scannedImage(1, 70, 75);
    if (!taken) {
        QVERIFY(scan.isNull());
        return;
    }
    if (scan.isNull() && !textReaderAvailable(TextReader::Core))
        QSKIP("this build does not read page content through Poppler's core library");
    QVERIFY(!scan.isNull());
    // The image is at 72 dpi: a reader that wants other resolutions draws the page.
    QVERIFY(document->scannedImage(1, 75, 600).isNull());
    QVERIFY(document->scannedImage(1, 10, 70).isNull());
    // The image's pixels are page units here: the page drawn at 72 dpi. The
    // drawing smooths each edge over a pixel: every drawn pixel lies within
    // the range of the scan's pixels around it.
    const QImage drawn = document->render(1, 1.0).convertToFormat(QImage::Format_Grayscale8);
    const QImage gray = scan.convertToFormat(QImage::Format_Grayscale8);
    QCOMPARE(gray.size(), drawn.size());
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            int darkest = 255;
            int lightest = 0;
            for (int ny = std::max(0, y - 1); ny <= std::min(gray.height() - 1, y + 1); ++ny) {
                for (int nx = std::max(0, x - 1); nx <= std::min(gray.width() - 1, x + 1); ++nx) {
                    darkest = std::min(darkest, int(gray.constScanLine(ny)[nx]));
                    lightest = std::max(lightest, int(gray.constScanLine(ny)[nx]));
                }
            }
            const int shown = drawn.constScanLine(y)[x];
            QVERIFY2(shown >= darkest - 8 && shown <= lightest + 8,
                     qPrintable(QStringLiteral("pixel %1,%2: drawn %3, scan %4 to %5")
                                    .arg(x)
                                    .arg(y)
                                    .arg(shown)
                                    .arg(darkest)
                                    .arg(lightest)));
        }
    }
}

QTEST_MAIN(TestOcr)
#include "tst_ocr.moc"
