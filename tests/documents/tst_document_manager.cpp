#include "documents/DocumentManager.h"

#include "PdfFixture.h"

#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace tf;

namespace {

QByteArray statementPdf(const QString &firstWord, int pages = 2)
{
    QList<fixture::FixturePage> list;
    for (int p = 0; p < pages; ++p) {
        fixture::FixturePage page;
        page.texts = {{72, 700, 12, QStringLiteral("%1 page %2").arg(firstWord).arg(p + 1)}};
        list.append(page);
    }
    return fixture::buildPdf(list);
}

PickedFile picked(const QString &name, const QByteArray &bytes)
{
    return {name, mimeTypeForFileName(name), bytes};
}

// Opens with Poppler, but holds back the answer for files whose bytes were
// gated until the test opens the gate: opens can then finish in any order.
class GatedEngine : public PdfEngine
{
public:
    OpenResult open(const QByteArray &bytes, const std::optional<QString> &password) const override
    {
        QSemaphore *gate = nullptr;
        {
            QMutexLocker lock(&m_mutex);
            gate = m_gates.value(bytes);
        }
        if (gate)
            gate->acquire();
        return m_poppler->open(bytes, password);
    }

    void gate(const QByteArray &bytes, QSemaphore *semaphore)
    {
        QMutexLocker lock(&m_mutex);
        m_gates.insert(bytes, semaphore);
    }

private:
    std::unique_ptr<PdfEngine> m_poppler = createPopplerEngine();
    mutable QMutex m_mutex;
    QHash<QByteArray, QSemaphore *> m_gates;
};

QString firstWordOfActive(const AppState &state)
{
    if (!state.activePdf)
        return {};
    const PageText text = state.activePdf->pageText(1);
    return text.runs.isEmpty() ? QString() : text.runs.first().str;
}

} // namespace

class TestDocumentManager : public QObject
{
    Q_OBJECT

private slots:
    void threeFilesIntoAnEmptyList()
    {
        AppState state;
        DocumentManager manager(state, createPopplerEngine());
        QSignalSpy opened(&manager, &DocumentManager::documentOpened);

        manager.handleMultiUpload({picked(QStringLiteral("January.pdf"), statementPdf("Jan")),
                                   picked(QStringLiteral("notes.txt"), "just text"),
                                   picked(QStringLiteral("February.PDF"), statementPdf("Feb")),
                                   picked(QStringLiteral("archive.pdf.pdf"), statementPdf("Mar"))});

        QCOMPARE(state.documents.size(), 3);
        QCOMPARE(state.documents.at(0).name, QStringLiteral("January"));
        QCOMPARE(state.documents.at(1).name, QStringLiteral("February"));
        QCOMPARE(state.documents.at(2).name, QStringLiteral("archive.pdf"));
        QCOMPARE(state.activeDocId, state.documents.at(0).id);
        QTRY_COMPARE(opened.size(), 1);
        QVERIFY(state.activePdf);
        QCOMPARE(firstWordOfActive(state), QStringLiteral("Jan"));
        QCOMPARE(state.currentFileName, QStringLiteral("January"));
        QCOMPARE(state.history.size(), 1); // the document's first state
        QCOMPARE(state.pageNum, 1);
    }

    void limitStopsTheRestOfTheSelection_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("expectedCount");
        QTest::addColumn<bool>("limitHit");
        QTest::newRow("limit 2 with one loaded") << 2 << 2 << true;
        QTest::newRow("no limit") << 0 << 4 << false;
    }

    void limitStopsTheRestOfTheSelection()
    {
        QFETCH(int, limit);
        QFETCH(int, expectedCount);
        QFETCH(bool, limitHit);
        AppState state;
        DocumentManager manager(state, createPopplerEngine());
        manager.handleMultiUpload({picked(QStringLiteral("a.pdf"), statementPdf("A"))});
        manager.setDocumentLimit(limit);
        QSignalSpy limits(&manager, &DocumentManager::limitReached);

        manager.handleMultiUpload({picked(QStringLiteral("b.pdf"), statementPdf("B")),
                                   picked(QStringLiteral("c.pdf"), statementPdf("C")),
                                   picked(QStringLiteral("d.pdf"), statementPdf("D"))});

        QCOMPARE(state.documents.size(), expectedCount);
        QCOMPARE(limits.size(), limitHit ? 1 : 0);
        if (limitHit)
            QCOMPARE(limits.at(0).at(0).toInt(), limit);
        QTRY_VERIFY(!manager.isOpening());
        QCOMPARE(firstWordOfActive(state), QStringLiteral("A")); // additions do not switch
    }

    void onlyTheNewestOpenTakesEffect()
    {
        AppState state;
        auto engine = std::make_shared<GatedEngine>();
        const QByteArray slow = statementPdf("Slow");
        QSemaphore gate;
        engine->gate(slow, &gate);
        DocumentManager manager(state, engine);
        QSignalSpy opened(&manager, &DocumentManager::documentOpened);

        manager.handleMultiUpload({picked(QStringLiteral("slow.pdf"), slow),
                                   picked(QStringLiteral("fast.pdf"), statementPdf("Fast"))});
        const QString slowId = state.documents.at(0).id;
        const QString fastId = state.documents.at(1).id;
        manager.loadDocument(fastId); // started after the slow one
        QTRY_COMPARE(opened.size(), 1);
        QCOMPARE(firstWordOfActive(state), QStringLiteral("Fast"));

        gate.release(); // the older open finishes last
        QTest::qWait(100);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(state.activeDocId, fastId);
        QCOMPARE(firstWordOfActive(state), QStringLiteral("Fast"));
        QVERIFY(slowId != fastId);
    }

    void eachDocumentKeepsItsZones()
    {
        AppState state;
        DocumentManager manager(state, createPopplerEngine());
        manager.handleMultiUpload({picked(QStringLiteral("a.pdf"), statementPdf("A", 3)),
                                   picked(QStringLiteral("b.pdf"), statementPdf("B"))});
        QTRY_VERIFY(state.activePdf);
        const QString a = state.documents.at(0).id;
        const QString b = state.documents.at(1).id;
        state.pageNum = 3;
        state.pageZones().append(Zone::drawn(7, QStringLiteral("Date"), 0.1, 0.1, 0.2, 0.5, 0));
        state.saveState();

        manager.loadDocument(b);
        QTRY_COMPARE(firstWordOfActive(state), QStringLiteral("B"));
        QVERIFY(state.pageZones().isEmpty());
        QCOMPARE(state.pageNum, 1);
        QCOMPARE(state.history.size(), 1);

        manager.loadDocument(a);
        QTRY_COMPARE(firstWordOfActive(state), QStringLiteral("A"));
        QCOMPARE(state.pageNum, 3);
        QCOMPARE(state.pageZones().size(), 1);
        QCOMPARE(state.pageZones().first().name, QStringLiteral("Date"));
        QCOMPARE(state.history.size(), 2);
    }

    void damagedFileStaysListedAndActive()
    {
        AppState state;
        DocumentManager manager(state, createPopplerEngine());
        QSignalSpy messages(&manager, &DocumentManager::message);
        QSignalSpy loader(&manager, &DocumentManager::loaderVisibleChanged);

        manager.handleMultiUpload({picked(QStringLiteral("broken.pdf"), "%PDF-1.4\nthis is not a pdf")});

        QTRY_COMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("Error loading PDF. File may be corrupted."));
        QCOMPARE(state.documents.size(), 1);
        QCOMPARE(state.activeDocId, state.documents.at(0).id);
        QVERIFY(!state.activePdf);
        QCOMPARE(loader.last().at(0).toBool(), false);
    }

    void encryptedFileAsksForItsPassword()
    {
        QTemporaryDir dir;
        const QByteArray locked = fixture::encryptWithQpdf(statementPdf("Secret"), QStringLiteral("pw"),
                                                           QStringLiteral("owner"), dir.path());
        QVERIFY2(!locked.isEmpty(), "qpdf is needed for this test");
        AppState state;
        DocumentManager manager(state, createPopplerEngine());
        QSignalSpy asks(&manager, &DocumentManager::passwordNeeded);

        manager.handleMultiUpload({picked(QStringLiteral("secret.pdf"), locked)});
        QTRY_COMPARE(asks.size(), 1);
        QCOMPARE(asks.at(0).at(1).toBool(), false);

        const QString id = state.documents.first().id;
        manager.loadDocument(id, QStringLiteral("wrong"));
        QTRY_COMPARE(asks.size(), 2);
        QCOMPARE(asks.at(1).at(1).toBool(), true);
        QVERIFY(!state.documents.first().password);

        manager.loadDocument(id, QStringLiteral("pw"));
        QTRY_VERIFY(state.activePdf);
        QCOMPARE(state.documents.first().password, QStringLiteral("pw"));
        QCOMPARE(firstWordOfActive(state), QStringLiteral("Secret"));

        // A stored password that stops working is forgotten.
        state.documents.first().password = QStringLiteral("stale");
        manager.loadDocument(id);
        QTRY_COMPARE(asks.size(), 3);
        QVERIFY(!state.documents.first().password);
    }
};

QTEST_GUILESS_MAIN(TestDocumentManager)
#include "tst_document_manager.moc"
