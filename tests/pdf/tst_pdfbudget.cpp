// Page reads within a budget: a page that would keep Poppler busy for
// minutes is given up at its time limit or on cancel, and one with more text
// than the cap is refused.

#include "PdfFixture.h"
#include "pdf/PdfEngine.h"

#include <QElapsedTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <QtTest>

#include <chrono>

using namespace tf;
using namespace std::chrono_literals;

namespace {

// Opens with the default Poppler engine and no password. When the open fails, the returned pointer
// is null, which each test checks with QVERIFY before using it.
std::shared_ptr<PdfDocument> open(const QByteArray &pdf)
{
    const OpenResult opened = createPopplerEngine()->open(pdf, std::nullopt);
    return opened.document;
}

// One line of three words at (72, 700) in 12 point; characterCap counts its characters and runs.
QByteArray ordinaryPage()
{
    fixture::FixturePage page;
    page.texts = {{72, 700, 12, QStringLiteral("Opening balance 120.00")}};
    return fixture::buildPdf({page});
}

} // namespace

class TestPdfBudget : public QObject
{
    Q_OBJECT

private slots:
    void endlessPageStopsAtTimeLimit();
    void cancelStopsRead();
    void characterCap_data();
    void characterCap();
};

void TestPdfBudget::endlessPageStopsAtTimeLimit()
{
    // Both reads below use this one document, so the second read also shows it survived the first
    // one being given up.
    const auto doc = open(fixture::formBombPdf(7, 8));
    QVERIFY(doc);
    PageReadBudget budget;
    budget.timeLimit = 500ms;
    QElapsedTimer clock;
    clock.start();
    try {
        // If this read returns at all, the time limit did not hold, so QFAIL follows it directly.
        doc->pageTextWithin(1, budget);
        QFAIL("an endless page was read to the end");
    } catch (const PageOverBudget &e) {
        // The 500 ms limit is expected in the message as "0.5 s", next to the 1-based page number.
        QVERIFY2(QString::fromUtf8(e.what()).contains(QStringLiteral("Page 1 took longer than 0.5 s")), e.what());
    }
    // Unbounded, this page takes minutes; given up, it ends near its limit.
    QVERIFY2(clock.elapsed() < 30000, qPrintable(QString::number(clock.elapsed())));
    // The document is still usable afterwards.
    QVERIFY_THROWS_EXCEPTION(PageOverBudget, doc->pageTextWithin(1, budget));
}

void TestPdfBudget::cancelStopsRead()
{
    const auto doc = open(fixture::formBombPdf(7, 8));
    QVERIFY(doc);
    std::atomic_bool cancel{false};
    PageReadBudget budget;
    budget.timeLimit = 0ms; // no time limit: only the cancel ends it
    budget.cancel = &cancel;
    // The budget is copied into the lambda, but its cancel pointer still refers to the local flag.
    // PageOverBudget is caught before DocumentError, so only a stop reported as DocumentError
    // gives "cancelled".
    QFuture<QString> read = QtConcurrent::run([doc, budget]() -> QString {
        try {
            doc->pageTextWithin(1, budget);
            return QStringLiteral("finished");
        } catch (const PageOverBudget &) {
            return QStringLiteral("over budget");
        } catch (const DocumentError &) {
            return QStringLiteral("cancelled");
        }
    });
    // After 300 ms the read must still be running, which shows that the flag is what stops it, not
    // the read ending on its own.
    QTest::qWait(300);
    QVERIFY(!read.isFinished());
    cancel = true;
    // Gives the worker up to 30 s to notice the flag.
    QTRY_VERIFY_WITH_TIMEOUT(read.isFinished(), 30000);
    QCOMPARE(read.result(), QStringLiteral("cancelled"));
}

void TestPdfBudget::characterCap_data()
{
    QTest::addColumn<qsizetype>("maxCharacters");
    QTest::addColumn<bool>("refused");

    // "Opening", "balance", "120.00": 20 characters.
    QTest::newRow("no cap") << qsizetype(0) << false;
    // The cap is inclusive: 20 characters pass a cap of 20, while a cap of 19 refuses them. A cap
    // of 0 means no cap.
    QTest::newRow("cap 20") << qsizetype(20) << false;
    QTest::newRow("cap 19") << qsizetype(19) << true;
    QTest::newRow("cap 5") << qsizetype(5) << true;
}

void TestPdfBudget::characterCap()
{
    QFETCH(qsizetype, maxCharacters);
    QFETCH(bool, refused);
    const auto doc = open(ordinaryPage());
    QVERIFY(doc);
    PageReadBudget budget;
    budget.maxCharacters = maxCharacters;
    if (refused) {
        try {
            doc->pageTextWithin(1, budget);
            QFAIL("a page over the character cap was read");
        } catch (const PageOverBudget &e) {
            // The message names the cap of the row, for example "more than 19 characters".
            QVERIFY2(QString::fromUtf8(e.what()).contains(QStringLiteral("more than %1 characters").arg(maxCharacters)),
                     e.what());
        }
    } else {
        // Within the cap the page reads as three runs, one per word.
        QCOMPARE(doc->pageTextWithin(1, budget).runs.size(), 3);
    }
}

QTEST_GUILESS_MAIN(TestPdfBudget)
#include "tst_pdfbudget.moc"
