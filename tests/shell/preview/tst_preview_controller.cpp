// PreviewController: the CSV save through the host's Save dialog and file
// write, and the column copy.

#include "PreviewTestSupport.h"

#include "core/AppState.h"
#include "host/ScriptedHostServices.h"
#include "shell/preview/PreviewController.h"
#include "ui/Localizer.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace tf;
using tftest::fillStatement;
using tftest::makeRow;

namespace {

// The CSV of the statement fixture: the page's zones by position (the trailing
// blank of "Date " dropped), then PAGE NUMBER; every field quoted.
const QString kStatementCsv = QStringLiteral(
    "Date,Amount,PAGE NUMBER\n"
    "\"01/02\",\"3,50 €\",\"\"\n"
    "\"02/02\",\"say \"\"hi\"\"\",\"\"\n"
    "\"\",\"\",\"PAGE 1\"\n");

// When the file cannot be opened it returns a marker, so the following comparison fails visibly
// instead of matching nothing against an empty array.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

// The controller is tested without any widget. Save dialogs and writes go through the scripted
// host, and the clipboard writer is replaced so every copied text lands in m_clipboard.
class TestPreviewController : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void saveOutcome_data();
    void saveOutcome();
    void savedFileIsTheCsvInUtf8WithoutBom();
    void textIsTakenWhenSaveIsRequested();
    void answersAfterControllerIsGoneAreIgnored();
    void withoutRowsNothingHappens();

    void copyPutsColumnOnClipboard_data();
    void copyPutsColumnOnClipboard();
    void copyFailureIsReported();

private:
    std::unique_ptr<AppState> m_state;
    std::unique_ptr<ScriptedHostServices> m_host;
    std::unique_ptr<PreviewController> m_controller;
    // One entry per clipboard write, in order; the writer installed in init() always reports
    // success.
    QStringList m_clipboard;
};

// The fixture is filled after the clipboard writer is installed. Tests that need another writer or
// another host build or set their own.
void TestPreviewController::init()
{
    m_state = std::make_unique<AppState>();
    m_host = std::make_unique<ScriptedHostServices>();
    m_controller = std::make_unique<PreviewController>(*m_state, *m_host);
    m_clipboard.clear();
    m_controller->setClipboardWriter([this](const QString &text) {
        m_clipboard.append(text);
        return true;
    });
    fillStatement(*m_state);
}

// Each case sets the language, whether the dialog is cancelled, and an optional write error. On
// failure the host's error text is passed through untranslated behind the localized prefix, and a
// failed write still counts as one write.
void TestPreviewController::saveOutcome_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("writeError");
    QTest::addColumn<int>("expectedWrites");
    QTest::addColumn<QStringList>("expectedMessages");

    const QString path = QStringLiteral("/statements/extract.csv");
    QTest::newRow("cancel") << "en" << true << QString() << 0 << QStringList();
    QTest::newRow("saved") << "en" << false << QString() << 1 << QStringList{QStringLiteral("✅ Saved to: ") + path};
    QTest::newRow("saved, Spanish") << "es" << false << QString() << 1
                                    << QStringList{QStringLiteral("✅ Guardado correctamente en: ") + path};
    QTest::newRow("saved, German") << "de" << false << QString() << 1
                                   << QStringList{QStringLiteral("✅ Gespeichert unter: ") + path};
    QTest::newRow("write fails") << "en" << false << QStringLiteral("Could not write: disk full") << 1
                                 << QStringList{QStringLiteral("FAILED: Could not write: disk full")};
    QTest::newRow("write fails, Spanish") << "es" << false << QStringLiteral("Could not write: disk full") << 1
                                          << QStringList{QStringLiteral("FALLO: Could not write: disk full")};
}

void TestPreviewController::saveOutcome()
{
    QFETCH(QString, language);
    QFETCH(bool, cancel);
    QFETCH(QString, writeError);
    QFETCH(int, expectedWrites);
    QFETCH(QStringList, expectedMessages);
    Localizer::instance().setLanguage(language);
    // QCOMPARE returns from the function on failure, so the scope guard is what restores English
    // for the tests that follow.
    const auto backToEnglish = qScopeGuard([] { Localizer::instance().setLanguage(QStringLiteral("en")); });

    // The snapshot checks that saving, in any outcome, leaves the extracted rows as they were.
    const RowList rowsBefore = m_state->extractedData;
    if (!writeError.isEmpty())
        m_host->queueWriteError(writeError);
    // std::nullopt stands for the user cancelling the Save dialog.
    m_host->queueSavePath(cancel ? std::nullopt
                                 : std::optional<QString>(QStringLiteral("/statements/extract.csv")));
    m_controller->downloadCSV();

    QCOMPARE(m_host->saveRequests().size(), 1);
    const auto request = m_host->saveRequests().constFirst();
    QCOMPARE(request.proposedName, QStringLiteral("extract.csv"));
    QCOMPARE(request.filters, (QList<FileFilter>{{QStringLiteral("CSV"), {QStringLiteral("csv")}}}));
    QCOMPARE(m_host->writes().size(), expectedWrites);
    // A write that happens is a text write.
    if (expectedWrites > 0)
        QVERIFY(m_host->writes().constFirst().asText);
    QCOMPARE(m_host->messages(), expectedMessages);
    QVERIFY(m_state->extractedData == rowsBefore);
}

// The Disk-storage host writes real files, so a second host and controller are built over the same
// state. The bytes on disk must be the UTF-8 CSV with no byte-order mark and only "\n" line ends.
void TestPreviewController::savedFileIsTheCsvInUtf8WithoutBom()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    ScriptedHostServices diskHost(ScriptedHostServices::Storage::Disk);
    PreviewController controller(*m_state, diskHost);
    const QString path = dir.filePath(QStringLiteral("extract.csv"));
    diskHost.queueSavePath(path);

    controller.downloadCSV();

    const QByteArray bytes = readFile(path);
    QCOMPARE(bytes, kStatementCsv.toUtf8());
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
    QVERIFY(!bytes.contains('\r'));
    QCOMPARE(diskHost.messages(), QStringList{QStringLiteral("✅ Saved to: ") + path});
}

// With queued delivery, downloadCSV returns while the dialog is pending. The state is then changed
// under it. The saved file still matching kStatementCsv shows the CSV text was fixed when the save
// was requested.
void TestPreviewController::textIsTakenWhenSaveIsRequested()
{
    // Answers come from the event loop, as with the real dialog.
    m_host->setDelivery(ScriptedHostServices::Delivery::Queued);
    m_controller->downloadCSV();
    QCOMPARE(m_host->pendingSavePaths(), 1);

    // While the dialog is up: a new extraction, a renamed zone, another page.
    m_state->extractedData = {makeRow({{"Date", "31/12"}, {"Amount", "99"}})};
    // zonesMap[1][1] is the fixture's "Date " zone, the second in the list.
    m_state->zonesMap[1][1].name = QStringLiteral("When");
    m_state->pageNum = 2;
    m_state->updateDataPreview();

    const QString path = QStringLiteral("/statements/extract.csv");
    QVERIFY(m_host->answerSavePath(path));
    // The path, then the write's completion, each come from the event loop.
    for (int round = 0; round < 4 && m_host->messages().isEmpty(); ++round)
        QCoreApplication::processEvents();
    QCOMPARE(m_host->messages(), QStringList{QStringLiteral("✅ Saved to: ") + path});
    // value_or turns a missing file into an empty array, so the failure shows as a comparison
    // instead of an exception or a crash.
    QCOMPARE(m_host->file(path).value_or(QByteArray()), kStatementCsv.toUtf8());
}

// The controller is destroyed while its Save dialog is pending. The host still accepts the answer,
// but no write and no message may follow.
void TestPreviewController::answersAfterControllerIsGoneAreIgnored()
{
    m_controller->downloadCSV();
    QCOMPARE(m_host->pendingSavePaths(), 1);
    m_controller.reset();

    QVERIFY(m_host->answerSavePath(QStringLiteral("/statements/extract.csv")));
    QVERIFY(m_host->writes().isEmpty());
    QVERIFY(m_host->messages().isEmpty());
}

// With no rows, neither entry point does anything visible: no dialog, no write, no message and no
// clipboard text.
void TestPreviewController::withoutRowsNothingHappens()
{
    m_state->extractedData.clear();
    m_host->queueSavePath(QStringLiteral("/statements/extract.csv"));

    m_controller->downloadCSV();
    m_controller->copyColumnData(QStringLiteral("Date"));

    QVERIFY(m_host->saveRequests().isEmpty());
    QVERIFY(m_host->writes().isEmpty());
    QVERIFY(m_host->messages().isEmpty());
    QVERIFY(m_clipboard.isEmpty());
}

void TestPreviewController::copyPutsColumnOnClipboard_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("expected");

    // Every row counts, the empty one the preview hides included.
    QTest::newRow("Date") << QStringLiteral("Date") << QStringLiteral("01/02\n02/02\n");
    // Values are joined with "\n" without a trailing separator. The two empty marks and "PAGE 1"
    // give "\n\nPAGE 1", and Date's "01/02", "02/02", "" give the trailing newline above.
    QTest::newRow("page marks") << QStringLiteral("PAGE NUMBER") << QStringLiteral("\n\nPAGE 1");
}

void TestPreviewController::copyPutsColumnOnClipboard()
{
    QFETCH(QString, column);
    QFETCH(QString, expected);

    m_controller->copyColumnData(column);

    // Exactly one clipboard write, holding the whole column.
    QCOMPARE(m_clipboard, QStringList{expected});
    QVERIFY(m_host->messages().isEmpty());
}

// A writer that returns false makes the controller post "Error copying" and leaves the rows
// untouched.
void TestPreviewController::copyFailureIsReported()
{
    const RowList rowsBefore = m_state->extractedData;
    m_controller->setClipboardWriter([](const QString &) { return false; });

    m_controller->copyColumnData(QStringLiteral("Amount"));

    QCOMPARE(m_host->messages(), QStringList{QStringLiteral("Error copying")});
    QVERIFY(m_state->extractedData == rowsBefore);
}

QTEST_MAIN(TestPreviewController)

#include "tst_preview_controller.moc"
