// A scanned statement in the whole window, over the real controllers, the
// Poppler engine and the text recogniser: the notice of a page without a text
// layer under each setting, reading the page on the user's click, stopping a
// read, and extracting the words read.

#include "HostileImages.h"
#include "PdfFixture.h"
#include "ScanFixture.h"

#include "host/ScriptedHostServices.h"
#include "pdf/OcrEngine.h"
#include "pdf/PdfEngine.h"
#include "shell/preview/DataPreviewPanel.h"
#include "shell/window/AppController.h"
#include "shell/window/MainWindow.h"
#include "viewer/canvas/ScanNotice.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

using namespace tf;

namespace {

using Notice = PageRecognition::Notice;

// Recognition takes seconds per page, more on a busy machine.
constexpr int kReadTimeoutMs = 120000;

// Builds a one-page digital statement of four rows, 24 points apart from y 700 down to 628, each
// with a date, a word and an amount. The amount is 100 + 7 × row with ".50" appended, so row 0
// reads "10/03/2024 Coffee 100.50" and row 1 carries "107.50"; the tests look for those values
// after recognition.
QByteArray statementPdf()
{
    fixture::FixturePage page;
    const QStringList words{"Coffee", "Rent", "Books", "Salary"};
    for (int line = 0; line < words.size(); ++line) {
        const double y = 700 - 24 * line;
        page.texts.append({72, y, 12, QStringLiteral("1%1/03/2024").arg(line)});
        page.texts.append({200, y, 12, words.at(line)});
        page.texts.append({450, y, 12, QStringLiteral("%1.50").arg(100 + line * 7)});
    }
    return fixture::buildPdf({page});
}

// Members are constructed in declaration order, so host exists before app takes it and app before
// window takes it; reordering them would hand uninitialised objects to the constructors.
struct Harness
{
    ScriptedHostServices host{ScriptedHostServices::Storage::Memory};
    AppController app{host, std::shared_ptr<const PdfEngine>(createPopplerEngine())};
    MainWindow window{app};

    // morePrefs: further preference entries, each after a comma.
    explicit Harness(const char *ocrMode, const char *morePrefs = "")
    {
        // Stored before loadPreferences so the controller already knows the mode when the scan
        // opens. With ocrMode "always" and morePrefs `,"pageTimeout":1` the entry is
        // {"ocrMode":"always","pageTimeout":1}; with the default empty morePrefs it is
        // {"ocrMode":"ask"}. A morePrefs without its leading comma would not be valid JSON.
        host.setPreference(QString::fromLatin1(ExtractionPrefs::kStoreKey),
                           QStringLiteral(R"({"ocrMode":"%1"%2})").arg(QLatin1String(ocrMode), QLatin1String(morePrefs)));
        app.loadPreferences();
        window.resize(1200, 800);
        window.show();
    }

    template<typename T = QWidget>
    T *named(const QString &name) const
    {
        // findChild returns null when no child has that name and type; callers that dereference
        // the result at once depend on the widget being there.
        return window.findChild<T *>(name);
    }

    void openScan(const QByteArray &bytes)
    {
        // The queued file is what the host hands back when the upload button asks for files, so no
        // real file dialog opens.
        host.queueOpenFiles({PickedFile{QStringLiteral("scan.pdf"), QStringLiteral("application/pdf"), bytes}});
        QTest::mouseClick(named<QPushButton>(QStringLiteral("upload-btn")), Qt::LeftButton);
    }

    // Opening and rendering run asynchronously, so the tests poll this. It holds only once a
    // document is loaded, no render is pending and no work is in flight.
    bool settled()
    {
        const PageViewer &viewer = app.viewer();
        return viewer.hasDocument() && !viewer.renderPending() && viewer.workInFlight() == 0;
    }

    // Reads the recognition controller's state rather than the band widget, so tests can check the
    // state and the widget's visibility apart.
    Notice notice() { return app.recognition().notice(); }
};

} // namespace

class TestScanWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void settingDecidesTheNotice_data();
    void settingDecidesTheNotice();
    void clickReadsThePageForSnapAndExtraction();
    void cancelLeavesThePageUnread();
    void extractionNamesPagesWithoutTextOnce();
    void pageOverItsLimitIsNamedAsInTheCli_data();
    void pageOverItsLimitIsNamedAsInTheCli();
    void blankPageIsCountedNotRead();

private:
    // Built once in initTestCase and reused by the tests that open the scanned statement.
    QByteArray m_scan;
};

void TestScanWindow::initTestCase()
{
    // A QSKIP in initTestCase skips every test of the class.
    if (fixture::helveticaCompatibleFontPath().isEmpty())
        QSKIP("Liberation Sans is not installed (fonts-liberation2)");
    // Unlike the font, a missing Tesseract or English data fails the run instead of skipping it.
    QVERIFY2(createTesseractEngine(QStringLiteral("eng")), "Tesseract or its English data is not installed");
    const auto engine = createPopplerEngine();
    const OpenResult digital = engine->open(statementPdf(), std::nullopt);
    QVERIFY(digital.document);
    // Page 1 of the digital statement becomes a page without a text layer, so its words can only
    // come back through recognition.
    m_scan = fixture::scannedPagePdf(*digital.document, 1, 300);
}

void TestScanWindow::settingDecidesTheNotice_data()
{
    // offersRead: the band shows its read button; readsOnItsOwn: the page is read without a click
    // and the band goes away.
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("offersRead");
    QTest::addColumn<bool>("readsOnItsOwn");
    QTest::newRow("never") << "never" << false << false;
    QTest::newRow("ask") << "ask" << true << false;
    QTest::newRow("always") << "always" << false << true;
}

void TestScanWindow::settingDecidesTheNotice()
{
    QFETCH(QString, mode);
    QFETCH(bool, offersRead);
    QFETCH(bool, readsOnItsOwn);
    // The temporary from toLatin1 lives until the end of this full expression, long enough for the
    // constructor to copy it into the preference string.
    Harness h(mode.toLatin1().constData());
    h.openScan(m_scan);
    QTRY_VERIFY_WITH_TIMEOUT(h.settled(), 20000);
    auto *notice = h.named<ScanNotice>(QStringLiteral("scan-notice"));
    auto *read = h.named<QPushButton>(QStringLiteral("scan-notice-read"));
    QVERIFY(notice && read);

    if (readsOnItsOwn) {
        // The page is read without a click; the band shows the progress and
        // goes once the words are there.
        QTRY_VERIFY_WITH_TIMEOUT(h.notice() == Notice::None && h.settled()
                                     && !h.app.state().pageWordBoxes.isEmpty(), kReadTimeoutMs);
        QVERIFY(notice->isHidden());
        return;
    }
    // "never" leaves the Off notice and "ask" the Offer notice; both keep the band visible, with
    // the read button shown only for Offer.
    QCOMPARE(h.notice(), offersRead ? Notice::Offer : Notice::Off);
    QVERIFY(notice->isVisible());
    QCOMPARE(read->isVisible(), offersRead);
    QVERIFY(!h.named<QLabel>(QStringLiteral("scan-notice-message"))->text().isEmpty());
    // Nothing has been read, so there are no word boxes.
    QVERIFY(h.app.state().pageWordBoxes.isEmpty());
}

void TestScanWindow::clickReadsThePageForSnapAndExtraction()
{
    Harness h("ask");
    h.openScan(m_scan);
    // Waiting for Offer as well as settled makes sure the read button is shown before it is
    // clicked.
    QTRY_VERIFY_WITH_TIMEOUT(h.settled() && h.notice() == Notice::Offer, 20000);
    QTest::mouseClick(h.named<QPushButton>(QStringLiteral("scan-notice-read")), Qt::LeftButton);
    // Checked without waiting: the click moves the notice to Reading at once.
    QCOMPARE(h.notice(), Notice::Reading);
    QVERIFY(h.named<QProgressBar>(QStringLiteral("scan-notice-progress"))->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(h.notice() == Notice::None && h.settled(), kReadTimeoutMs);
    QVERIFY(h.named<ScanNotice>(QStringLiteral("scan-notice"))->isHidden());

    // Auto snap sees the words read.
    QStringList words;
    // std::as_const keeps the range-for from detaching the shared list.
    for (const WordBox &box : std::as_const(h.app.state().pageWordBoxes))
        words.append(box.str);
    QVERIFY2(words.contains(QStringLiteral("Coffee")) && words.contains(QStringLiteral("107.50")),
             qPrintable(words.join(u' ')));

    // Extraction reads the same words.
    AppState &state = h.app.state();
    // Three zones side by side on page 1, one over each column of the statement.
    state.zonesMap[1] = ZoneList{Zone::drawn(1, QStringLiteral("Date"), 0.10, 0.08, 0.16, 0.16, 0),
                                 Zone::drawn(2, QStringLiteral("Text"), 0.30, 0.08, 0.30, 0.16, 0),
                                 Zone::drawn(3, QStringLiteral("Amount"), 0.70, 0.08, 0.15, 0.16, 0)};
    h.app.extract();
    QTRY_VERIFY_WITH_TIMEOUT(!h.app.extraction().isBusy() && !state.extractedData.isEmpty(), 20000);
    // The first extracted row is the top line, row 0: "Coffee" and 100 + 7 × 0 = "100.50".
    QCOMPARE(state.extractedData.first().value(QStringLiteral("Text")), QStringLiteral("Coffee"));
    QCOMPARE(state.extractedData.first().value(QStringLiteral("Amount")), QStringLiteral("100.50"));
}

void TestScanWindow::cancelLeavesThePageUnread()
{
    Harness h("ask");
    h.openScan(m_scan);
    QTRY_VERIFY_WITH_TIMEOUT(h.settled() && h.notice() == Notice::Offer, 20000);
    QTest::mouseClick(h.named<QPushButton>(QStringLiteral("scan-notice-read")), Qt::LeftButton);
    auto *cancel = h.named<QPushButton>(QStringLiteral("scan-notice-cancel"));
    QVERIFY(cancel->isVisible());
    QTest::mouseClick(cancel, Qt::LeftButton);
    // The stop returns the notice to Offer at once, so the user can start the read again.
    QCOMPARE(h.notice(), Notice::Offer);
    // Nothing read comes back after the stop.
    QTest::qWait(500);
    QCOMPARE(h.notice(), Notice::Offer);
    QVERIFY(h.app.state().pageWordBoxes.isEmpty());
    QVERIFY(!h.app.recognition().isReading());
}

void TestScanWindow::extractionNamesPagesWithoutTextOnce()
{
    // With "never" the page is never read, so extraction finds no text on it.
    Harness h("never");
    h.openScan(m_scan);
    QTRY_VERIFY_WITH_TIMEOUT(h.settled() && h.notice() == Notice::Off, 20000);
    AppState &state = h.app.state();
    state.zonesMap[1] = ZoneList{Zone::drawn(1, QStringLiteral("Text"), 0.30, 0.08, 0.30, 0.16, 0)};
    // Only messages posted after this point are counted.
    const qsizetype before = h.host.messages().size();
    h.app.extract();
    QTRY_VERIFY_WITH_TIMEOUT(!h.app.extraction().isBusy(), 20000);
    QVERIFY(state.extractedData.isEmpty());
    QCOMPARE(h.host.messages().size(), before + 1);
    // The message lists the pages without text (here ": 1.") and points the user to Settings.
    QVERIFY2(h.host.messages().last().contains(QStringLiteral(": 1.")), qPrintable(h.host.messages().last()));
    QVERIFY(h.host.messages().last().contains(QStringLiteral("Settings")));

    // Said once per document, not after every extraction.
    h.app.extract();
    QTRY_VERIFY_WITH_TIMEOUT(!h.app.extraction().isBusy(), 20000);
    // The second extraction adds no message: the count is still one above the starting count.
    QCOMPARE(h.host.messages().size(), before + 1);
}

void TestScanWindow::pageOverItsLimitIsNamedAsInTheCli_data()
{
    QTest::addColumn<QByteArray>("pdf");
    QTest::addColumn<QString>("error");
    // The same words as tallyfold-cli's warning (see tst_cli_limits).
    QTest::newRow("over the time limit") << fixture::rawPagesPdf({fixture::noisePage(1)})
                                         << QStringLiteral("Page 1 took longer than 1 s to draw and read by text recognition");
    // A scan page whose image data claims far more pixels than the 100 x 100 in its dictionary;
    // the expected message states the claimed count.
    QTest::newRow("an image claiming too much")
        << fixture::rawPagesPdf({fixture::scanPage(QSizeF(612, 792), 100, 100,
                                                   "/BitsPerComponent 8 /ColorSpace /DeviceGray /Filter /DCTDecode",
                                                   QByteArray("\xff\xd8\xff\xc0\x00\x11\x08\xea\x60\xea\x60\x01", 12))})
        << QStringLiteral("Page 1 holds an image of 100 x 100 pixels (3600000000 pixels");
}

void TestScanWindow::pageOverItsLimitIsNamedAsInTheCli()
{
    QFETCH(QByteArray, pdf);
    QFETCH(QString, error);
    // "always" starts recognition without a click, and pageTimeout 1 gives the one-second limit
    // the first row exceeds.
    Harness h("always", R"(,"pageTimeout":1)");
    h.openScan(pdf);
    QTRY_VERIFY_WITH_TIMEOUT(h.notice() == Notice::Failed, kReadTimeoutMs);
    // startsWith because the message carries on past the part compared.
    QVERIFY2(h.app.recognition().error().startsWith(error), qPrintable(h.app.recognition().error()));
    QVERIFY(h.named<QLabel>(QStringLiteral("scan-notice-message"))->text().contains(error));
}

void TestScanWindow::blankPageIsCountedNotRead()
{
    Harness h("always");
    fixture::FixturePage printed;
    printed.texts.append({72, 700, 12, QStringLiteral("Coffee")});
    // Two pages: one printed line on page 1, nothing on page 2.
    h.openScan(fixture::buildPdf({printed, fixture::FixturePage{}}));
    QTRY_VERIFY_WITH_TIMEOUT(h.settled(), 20000);
    AppState &state = h.app.state();
    // PageMode::All makes extraction cover both pages; page 2 gets a copy of page 1's zone, which
    // spans 0.05 to 0.95 of the page.
    state.pageMode = PageMode::All;
    state.zonesMap[1] = ZoneList{Zone::drawn(1, QStringLiteral("Text"), 0.05, 0.05, 0.9, 0.9, 0)};
    state.zonesMap[2] = state.zonesMap[1];
    const qsizetype before = h.host.messages().size();
    h.app.extract();
    QTRY_VERIFY_WITH_TIMEOUT(!h.app.extraction().isBusy(), 20000);
    // Page 2 is listed as blank and gives no row; only page 1's "Coffee" yields a row.
    QCOMPARE(state.extractionBlankPages, QList<int>{2});
    QCOMPARE(state.extractedData.size(), 1);
    // Counted as blank in the preview's notice, not named as a page without text.
    QTRY_VERIFY(h.window.preview()->noticeBar()->isVisible());
    QVERIFY2(h.window.preview()->noticeText()->text().contains(QStringLiteral("Blank pages, not read: 2.")),
             qPrintable(h.window.preview()->noticeText()->text()));
    // The blank page adds no host message, unlike a page without text under "never".
    QCOMPARE(h.host.messages().size(), before);
}

QTEST_MAIN(TestScanWindow)
#include "tst_scan_window.moc"
