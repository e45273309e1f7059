// Saving tables: the grid CSV save, the Export / Open menu, the batch viewer
// and its workbook. Files meant for the independent readers are written into
// TALLYFOLD_EXPORT_OUT with a description of what each must hold
// (tests/export/read_back.py checks them).

#include "EditorTestSupport.h"

#include "editor/BatchViewer.h"
#include "editor/DataEditor.h"
#include "editor/EditorExport.h"
#include "editor/NativeExport.h"
#include "host/ScriptedHostServices.h"

#include "TinyFilesystem.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QThreadPool>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace tf;
using namespace tftest;

namespace {

// Each value breaks CSV or workbook writing in its own way: a comma that forces quoting, embedded
// double quotes, a line break inside a cell, and characters outside Latin-1, including an emoji.
const QString kTricky = QString::fromUtf8("Smith, John");
const QString kQuote = QStringLiteral("say \"hi\"");
const QString kBreak = QStringLiteral("line one\nline two");
const QString kNonLatin = QString::fromUtf8("Überweisung 日本語 ₹ 😀");

// Rows with everything a CSV or workbook can get wrong.
RowList trickyRows()
{
    RowList list;
    ExtractedRow a;
    a.set(QStringLiteral("Date"), QStringLiteral("01/02"));
    // A header with a comma in it must be quoted in the titles as well.
    a.set(QStringLiteral("Description, long"), kTricky);
    a.set(QStringLiteral("Amount"), QStringLiteral("12.50"));
    ExtractedRow b;
    // "00123" keeps its leading zeros only if it is written as text rather than as a number. Row
    // b's description puts the quotes and the line break into one cell.
    b.set(QStringLiteral("Date"), QStringLiteral("00123"));
    b.set(QStringLiteral("Description, long"), kQuote + u' ' + kBreak);
    b.set(QStringLiteral("Amount"), kNonLatin);
    list << a << b;
    return list;
}

QList<Zone> trickyZones()
{
    // The three zones give the column titles in this order.
    return {zone(QStringLiteral("Date"), 0.1), zone(QStringLiteral("Description, long"), 0.3),
            zone(QStringLiteral("Amount"), 0.7)};
}

// Each row becomes a JSON array of its strings, the form stored for the read-back script to
// compare.
QJsonArray jsonRows(const QList<QStringList> &rows)
{
    QJsonArray array;
    for (const QStringList &row : rows)
        array.append(QJsonArray::fromStringList(row));
    return array;
}

// Where the read-back files go, or empty when the run did not ask for them.
QString readBackFolder()
{
    // Returns an empty string when the variable is unset, which filesForReadBack takes as the
    // signal to skip.
    return qEnvironmentVariable("TALLYFOLD_EXPORT_OUT");
}

struct Expected
{
    QJsonArray cases;
    // Appends one case per written file, with its name, its kind and each sheet's name and rows.
    // filesForReadBack writes all cases as expected.json at the end.
    void add(const QString &file, const QString &kind, const QList<std::pair<QString, QList<QStringList>>> &sheets)
    {
        QJsonArray list;
        for (const auto &sheet : sheets)
            list.append(QJsonObject{{"name", sheet.first}, {"rows", jsonRows(sheet.second)}});
        cases.append(QJsonObject{{"file", file}, {"kind", kind}, {"sheets", list}});
    }
};

// The zones go on page 1 of zonesMap, next to the document's extracted rows.
DocumentEntry document(const QString &id, const QString &name, const RowList &data, const QList<Zone> &zones)
{
    DocumentEntry entry;
    entry.id = id;
    entry.name = name;
    entry.state.extractedData = data;
    entry.state.zonesMap[1] = zones;
    return entry;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    // Returns empty bytes when the file cannot be opened, so a missing file compares as empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// host is built with the given storage in the initialiser list. It and state are declared before
// editor and actions, so both exist when the editor takes them. The clipboard writer records each
// text and reports success, and selectAll only counts its calls.
struct EditorFixture
{
    AppState state;
    ScriptedHostServices host;
    DataEditor editor{state, host};
    EditorExport actions{editor};
    QStringList clipboard;
    int selectAllCalls = 0;

    explicit EditorFixture(const RowList &data, const QList<Zone> &zones = {},
                           ScriptedHostServices::Storage storage = ScriptedHostServices::Storage::Memory)
        : host(storage)
    {
        setZones(state, zones);
        state.extractedData = data;
        actions.setClipboardWriter([this](const QString &text) {
            clipboard.append(text);
            return true;
        });
        actions.setSelectAll([this](SheetModel *) { ++selectAllCalls; });
    }
};

} // namespace

class TestExport : public QObject
{
    Q_OBJECT
private slots:
    void nativeExport_data();
    void nativeExport();
    void nativeExportWithoutTable();
    void failedSaveKeepsEarlierFile();
    void menuDownloads_data();
    void menuDownloads();
    void menuDownloadFailureIsShown();
    void proposedNames_data();
    void proposedNames();
    void onlineTargets_data();
    void onlineTargets();
    void noGrid();
    void batchTabsAndSheets();
    void batchPageBreaks_data();
    void batchPageBreaks();
    void batchWithoutData();
    void batchSaveMessages_data();
    void batchSaveMessages();
    void batchWorkbookOutlivesItsViewer();
    void filesForReadBack();
};

void TestExport::nativeExport_data()
{
    // An empty optional stands for the user cancelling the save dialog.
    QTest::addColumn<std::optional<QString>>("path");
    QTest::addColumn<QString>("writeError");
    QTest::addColumn<QStringList>("messages");

    QTest::newRow("saved") << std::optional<QString>(QStringLiteral("/out/b.csv")) << QString()
                           << QStringList{"File saved successfully!"};
    QTest::newRow("cancelled") << std::optional<QString>() << QString() << QStringList{};
    QTest::newRow("write failed") << std::optional<QString>(QStringLiteral("/out/b.csv")) << QStringLiteral("disk full")
                                  << QStringList{"Error saving file: disk full"};
}

void TestExport::nativeExport()
{
    QFETCH(std::optional<QString>, path);
    QFETCH(QString, writeError);
    QFETCH(QStringList, messages);

    ScriptedHostServices host;
    // The optional is queued as it is, so the cancelled row queues an empty answer.
    host.queueSavePath(path);
    if (!writeError.isEmpty())
        host.queueWriteError(writeError);
    // The second header and the second cell contain commas, so both must come out quoted.
    handleNativeExport(host, GridTable{{"A", "B, C"}, {{"1", kTricky}}, {}}, QStringLiteral("Balance_Sheet"));

    // The save dialog is asked for in every row, the cancelled one included, with .csv added to
    // the base name.
    QCOMPARE(host.saveRequests().size(), 1);
    QCOMPARE(host.saveRequests().first().proposedName, QStringLiteral("Balance_Sheet.csv"));
    QCOMPARE(host.saveRequests().first().filters,
             (QList<FileFilter>{FileFilter{QStringLiteral("CSV File"), {QStringLiteral("csv")}}}));
    QCOMPARE(host.messages(), messages);
    if (path && writeError.isEmpty()) {
        QCOMPARE(host.writes().size(), 1);
        QVERIFY(host.writes().first().asText);
        // Fields are joined by commas and rows by a single \n, with no break after the last row.
        // Only fields holding a comma are quoted, giving A,"B, C" and then 1,"Smith, John".
        QCOMPARE(host.file(*path).value(), QByteArray("A,\"B, C\"\n1,\"Smith, John\""));
    }
    if (!path)
        QVERIFY(host.writes().isEmpty());
}

void TestExport::nativeExportWithoutTable()
{
    ScriptedHostServices host;
    // With no table there is nothing to save: no dialog is asked for and no message is shown.
    handleNativeExport(host, std::nullopt, QStringLiteral("Balance_Sheet"));
    QVERIFY(host.saveRequests().isEmpty());
    QVERIFY(host.messages().isEmpty());
}

void TestExport::failedSaveKeepsEarlierFile()
{
    // A folder nobody may write to: permissions for a user; for root, who
    // ignores them, a small file system mounted read-only.
    QTemporaryDir temp;
    QString folder = temp.path();
    std::unique_ptr<fixture::TinyFilesystem> mounted;
#ifdef Q_OS_UNIX
    const bool root = geteuid() == 0;
#else
    const bool root = false;
#endif
    // As root, the folder is a small mounted file system; if it cannot be mounted, the test skips
    // with the reason.
    if (root) {
        mounted = std::make_unique<fixture::TinyFilesystem>();
        if (!mounted->mounted())
            QSKIP(qPrintable(mounted->whyNot()));
        folder = mounted->path();
    }
    const QString path = folder + QStringLiteral("/Balance_Sheet.csv");
    // The earlier file holds CRLF line breaks and quotes, so any rewrite would show as different
    // bytes.
    const QByteArray earlier("Earlier,file\r\nwith,\"its own\"\r\nbytes");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(earlier);
    }
    // The file is written first and the folder is locked only afterwards. It is remounted
    // read-only for root, or left with owner read and execute but no write for a user.
    if (root) {
        QCOMPARE(QProcess::execute(QStandardPaths::findExecutable(QStringLiteral("mount")),
                                   {"-o", "remount,ro", folder}),
                 0);
    } else {
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }

    // Disk storage makes the host write to the real path instead of to memory.
    ScriptedHostServices host(ScriptedHostServices::Storage::Disk);
    host.queueSavePath(path);
    handleNativeExport(host, GridTable{{"A"}, {{"new"}}, {}}, QStringLiteral("Balance_Sheet"));

    // Write permission comes back before the checks, so a failing check below does not leave the
    // temporary folder locked.
    if (!root)
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The earlier bytes are intact. One message reports the failure with a reason after the
    // prefix, and the folder still holds only the one file.
    QCOMPARE(contents(path), earlier);
    QCOMPARE(host.messages().size(), 1);
    QVERIFY2(host.messages().first().startsWith(QStringLiteral("Error saving file: ")),
             qPrintable(host.messages().first()));
    QVERIFY(host.messages().first().size() > QStringLiteral("Error saving file: ").size());
    QVERIFY(QDir(folder).entryList(QDir::Files).size() == 1); // no temporary file left behind
}

void TestExport::menuDownloads_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("asText");

    QTest::newRow("xlsx") << QStringLiteral("download-xlsx") << QStringLiteral("Export_EXTRACT.xlsx")
                          << QStringLiteral("Excel") << false;
    QTest::newRow("csv") << QStringLiteral("download-csv") << QStringLiteral("Export_EXTRACT.csv")
                         << QStringLiteral("CSV") << true;
}

void TestExport::menuDownloads()
{
    QFETCH(QString, target);
    QFETCH(QString, proposed);
    QFETCH(QString, filter);
    QFETCH(bool, asText);

    EditorFixture f(trickyRows(), trickyZones());
    f.editor.openEditor();
    f.host.queueSavePath(QStringLiteral("/out/file"));
    // The target string chooses which download the menu runs.
    f.actions.handleOpenIn(target);

    QCOMPARE(f.host.saveRequests().size(), 1);
    QCOMPARE(f.host.saveRequests().first().proposedName, proposed);
    QCOMPARE(f.host.saveRequests().first().filters.first().name, filter);
    // QTRY_COMPARE, because the write and its message may arrive after handleOpenIn returns.
    QTRY_COMPARE(f.host.writes().size(), 1);
    QCOMPARE(f.host.writes().first().asText, asText);
    // Both saves are confirmed with the place of the file.
    QTRY_COMPARE(f.host.messages(), QStringList{"✅ Saved to: /out/file"});
    const QByteArray bytes = f.host.file(QStringLiteral("/out/file")).value();
    if (asText) {
        // The titles, two rows and eight filler rows; no final line break.
        QCOMPARE(bytes.count('\n') - 1 /* the line break inside a cell */, 10);
        QVERIFY(!bytes.endsWith('\n'));
    } else {
        // An xlsx file is a zip archive, whose bytes begin with PK.
        QVERIFY(bytes.startsWith("PK")); // a zip container
    }
}

void TestExport::menuDownloadFailureIsShown()
{
    EditorFixture f(trickyRows(), trickyZones());
    f.editor.openEditor();
    for (const QString target : {QStringLiteral("download-xlsx"), QStringLiteral("download-csv")}) {
        // clearRecords empties the host's records between the two targets, so each comparison sees
        // only that target's message.
        f.host.clearRecords();
        f.host.queueSavePath(QStringLiteral("/out/file"));
        f.host.queueWriteError(QStringLiteral("Permission denied"));
        f.actions.handleOpenIn(target);
        QTRY_COMPARE(f.host.messages(), QStringList{"Error saving file: Permission denied"});
    }
}

void TestExport::proposedNames_data()
{
    QTest::addColumn<std::optional<QString>>("fileName");
    QTest::addColumn<QString>("expected");
    // Without a current file name the proposed name starts with Export; with one, the name takes
    // Export's place before _EXTRACT.
    QTest::newRow("no document") << std::optional<QString>() << QStringLiteral("Export_EXTRACT.csv");
    QTest::newRow("a document") << std::optional<QString>(QStringLiteral("March 2025"))
                                << QStringLiteral("March 2025_EXTRACT.csv");
}

void TestExport::proposedNames()
{
    QFETCH(std::optional<QString>, fileName);
    QFETCH(QString, expected);
    EditorFixture f(trickyRows(), trickyZones());
    f.state.currentFileName = fileName;
    f.editor.openEditor();
    f.actions.handleOpenIn(QStringLiteral("download-csv"));
    QCOMPARE(f.host.saveRequests().first().proposedName, expected);
}

void TestExport::onlineTargets_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("host");
    QTest::newRow("google") << QStringLiteral("google") << QStringLiteral("sheets.new");
    QTest::newRow("excel-web") << QStringLiteral("excel-web") << QStringLiteral("excel.new");
    QTest::newRow("zoho") << QStringLiteral("zoho") << QStringLiteral("sheet.zoho.com");
}

void TestExport::onlineTargets()
{
    QFETCH(QString, target);
    QFETCH(QString, host);
    // Only blank rows: still copied and opened ("Table is empty." is for a
    // grid without any row, which the editor's grids never are).
    EditorFixture f(rows({"Date="}), {zone(QStringLiteral("Date"), 0.1)});
    f.editor.openEditor();
    QSignalSpy closed(&f.actions, &EditorExport::menuCloseRequested);
    f.actions.handleOpenIn(target);

    // Select all runs once before the copy. Then come the message, one https URL to the target's
    // host, and one request to close the menu.
    QCOMPARE(f.selectAllCalls, 1);
    QCOMPARE(f.clipboard.size(), 1);
    // The copied text has kMinimumRows lines joined by CRLF, with none after the last line, so
    // there is one CRLF fewer than lines.
    QCOMPARE(f.clipboard.first().count(QStringLiteral("\r\n")), SheetModel::kMinimumRows - 1);
    QCOMPARE(f.host.messages(), QStringList{QString::fromUtf8("✅ Data copied to clipboard!\n\nOpening browser...")});
    QCOMPARE(f.host.openedUrls().size(), 1);
    QCOMPARE(f.host.openedUrls().first().scheme(), QStringLiteral("https"));
    QCOMPARE(f.host.openedUrls().first().host(), host);
    QCOMPARE(closed.size(), 1);
}

void TestExport::noGrid()
{
    EditorFixture f(trickyRows());
    f.actions.handleOpenIn(QStringLiteral("google")); // the editor was never opened
    QCOMPARE(f.host.messages(), QStringList{"Editor not initialized properly."});
    QVERIFY(f.host.openedUrls().isEmpty());
    QVERIFY(f.clipboard.isEmpty());
}

void TestExport::batchTabsAndSheets()
{
    AppState state;
    ScriptedHostServices host;
    BatchViewer viewer(state, host);
    // Document b has no rows and gets no tab; the other two keep their list order.
    state.documents = {document("a", "January", trickyRows(), trickyZones()),
                       document("b", "Nothing", {}, trickyZones()),
                       document("c", "March", rows({"Date=1|Amount=2", "Date=3|Amount=4"}),
                                {zone("Date", 0.1), zone("Amount", 0.5)})};
    QSignalSpy closePanel(&viewer, &BatchViewer::docsPanelCloseRequested);
    viewer.openBatchEditor();

    QVERIFY(viewer.isOpen());
    // Opening asks the documents panel to close exactly once.
    QCOMPARE(closePanel.size(), 1);
    QCOMPARE(viewer.tabs().size(), size_t(2));
    QCOMPARE(viewer.tabs().at(0).name, QStringLiteral("January"));
    QCOMPARE(viewer.tabs().at(1).name, QStringLiteral("March"));
    // The first tab's document starts active.
    QCOMPARE(viewer.activeDocumentId(), QStringLiteral("a"));
    SheetModel *march = viewer.batchGrid(QStringLiteral("c"));
    QCOMPARE(march->getHeaders(), (QStringList{"Date", "Amount"}));
    QCOMPARE(march->rowCount(), 10); // two rows and eight empty ones
    QCOMPARE(gridText(*march), QStringLiteral("1|2;3|4"));
    // Batch grids are read only: their cells carry no editable flag.
    QVERIFY(!(march->flags(march->index(0, 0)) & Qt::ItemIsEditable));

    viewer.switchBatchTab(QStringLiteral("c"));
    QCOMPARE(viewer.activeDocumentId(), QStringLiteral("c"));
    viewer.switchBatchTab(QStringLiteral("b")); // no tab: nothing changes
    QCOMPARE(viewer.activeDocumentId(), QStringLiteral("c"));

    // The proposed name and the Excel filter are fixed.
    host.queueSavePath(QStringLiteral("/out/all.xlsx"));
    viewer.downloadBatchXLSX();
    QCOMPARE(host.saveRequests().first().proposedName, QStringLiteral("Consolidated_Extraction.xlsx"));
    QCOMPARE(host.saveRequests().first().filters,
             (QList<FileFilter>{FileFilter{QStringLiteral("Excel"), {QStringLiteral("xlsx")}}}));
    // The workbook is built away from the window's thread, then written.
    QTRY_COMPARE(host.messages(), QStringList{QString::fromUtf8("✅ Consolidated Excel saved successfully!")});
    QVERIFY(viewer.isOpen()); // Download All may be pressed again

    viewer.closeBatchEditor();
    QVERIFY(!viewer.isOpen());
    QVERIFY(viewer.tabs().empty());
    // Closing empties the tab list, and the documents' own rows are unchanged.
    QCOMPARE(state.documents.at(0).state.extractedData, trickyRows()); // nothing written back
}

void TestExport::batchPageBreaks_data()
{
    QTest::addColumn<bool>("show");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("color");
    QTest::addColumn<bool>("pageColumn");
    QTest::addColumn<QColor>("border");
    QTest::addColumn<QColor>("background");

    // Each row sets the three page-break preferences. It then expects a page column or not, a
    // bottom border colour and a background colour, where an invalid QColor means none.
    QTest::newRow("column") << true << "column" << "" << true << QColor() << QColor();
    QTest::newRow("line, default colour") << true << "line" << "" << false << QColor("#475569") << QColor();
    QTest::newRow("line, own colour") << true << "line" << "#ff0000" << false << QColor("#ff0000") << QColor();
    QTest::newRow("color, default colour") << true << "color" << "" << false << QColor() << QColor("#eff6ff");
    QTest::newRow("off") << false << "line" << "" << false << QColor() << QColor();
}

void TestExport::batchPageBreaks()
{
    QFETCH(bool, show);
    QFETCH(QString, style);
    QFETCH(QString, color);
    QFETCH(bool, pageColumn);
    QFETCH(QColor, border);
    QFETCH(QColor, background);

    AppState state;
    ScriptedHostServices host;
    state.prefs.set("showPageBreaks", show);
    state.prefs.set("pageBreakStyle", style.toStdString());
    state.prefs.set("pageBreakColor", color.toStdString()); // empty: unset
    // Only row 0 carries a page mark, so only it can show a break.
    state.documents = {document("a", "A", rows({"Date=1|PAGE NUMBER=1", "Date=2"}), {zone("Date", 0.1)})};
    BatchViewer viewer(state, host);
    viewer.openBatchEditor();
    SheetModel *grid = viewer.batchGrid(QStringLiteral("a"));
    // Only the column style adds the page column. It is placed last with width 120, while the
    // first column has width 150.
    QCOMPARE(grid->getHeaders().contains(kPageNumberKey), pageColumn);
    if (pageColumn) {
        QCOMPARE(grid->getHeaders().last(), kPageNumberKey);
        QCOMPARE(grid->columns().last().width, 120);
        QCOMPARE(grid->columns().first().width, 150);
    }
    // Row 0's border and background roles must equal the expected colours, or be invalid where the
    // style sets none.
    QCOMPARE(grid->data(grid->index(0, 0), SheetModel::BottomBorderRole).value<QColor>(), border);
    QCOMPARE(grid->data(grid->index(0, 0), Qt::BackgroundRole).value<QColor>(), background);
    // The row without a mark is never marked.
    QCOMPARE(grid->data(grid->index(1, 0), SheetModel::BottomBorderRole).value<QColor>(), QColor());

    // Copy with Styles takes the marks along.
    DataEditor editor{state, host};
    QString html;
    editor.setClipboardWriter([&html](const QString &copied, const QString &) {
        html = copied;
        return true;
    });
    editor.copyGridWithStyles(std::nullopt, grid);
    // Splitting on <tr> and dropping the part before the first gives one string per table row.
    const QStringList tableRows = html.split(QStringLiteral("<tr>")).mid(1);
    QVERIFY(tableRows.size() >= 2);
    // Row 0's style text appears exactly when the expected colour is valid, and row 1 never
    // carries any.
    QCOMPARE(tableRows.at(0).contains(QStringLiteral("border-bottom: 1px solid ") + border.name()), border.isValid());
    QCOMPARE(tableRows.at(0).contains(QStringLiteral("background-color: ") + background.name()), background.isValid());
    QVERIFY(!tableRows.at(1).contains(QStringLiteral("border-bottom")));
    QVERIFY(!tableRows.at(1).contains(QStringLiteral("background-color")));

    // The workbook must also build and be written with these marks in place.
    host.queueSavePath(QStringLiteral("/out/a.xlsx"));
    viewer.downloadBatchXLSX();
    QTRY_COMPARE(host.writes().size(), 1);
}

void TestExport::batchWithoutData()
{
    AppState state;
    ScriptedHostServices host;
    // The only document has neither rows nor zones, so there is nothing to view.
    state.documents = {document("a", "A", {}, {})};
    BatchViewer viewer(state, host);
    QSignalSpy closePanel(&viewer, &BatchViewer::docsPanelCloseRequested);
    viewer.openBatchEditor();
    // The viewer stays closed, the documents panel is not asked to close, and the host shows the
    // message.
    QVERIFY(!viewer.isOpen());
    QCOMPARE(closePanel.size(), 0);
    QCOMPARE(host.messages(),
             QStringList{"No extracted data found.\nPlease extract data from at least one PDF first."});
}

void TestExport::batchSaveMessages_data()
{
    QTest::addColumn<bool>("rowsAtSave");
    QTest::addColumn<std::optional<QString>>("path");
    QTest::addColumn<QString>("writeError");
    QTest::addColumn<QStringList>("messages");

    QTest::newRow("cancelled") << true << std::optional<QString>() << QString() << QStringList{};
    QTest::newRow("write failed") << true << std::optional<QString>("/out/x.xlsx") << QStringLiteral("No space left")
                                  << QStringList{"Error saving file: No space left"};
    QTest::newRow("no rows any more") << false << std::optional<QString>("/out/x.xlsx") << QString()
                                      << QStringList{"No data to export."};
}

void TestExport::batchSaveMessages()
{
    QFETCH(bool, rowsAtSave);
    QFETCH(std::optional<QString>, path);
    QFETCH(QString, writeError);
    QFETCH(QStringList, messages);

    AppState state;
    ScriptedHostServices host;
    state.documents = {document("a", "A", rows({"Date=1"}), {zone("Date", 0.1)})};
    BatchViewer viewer(state, host);
    viewer.openBatchEditor();
    // Emptying the rows after opening shows that the download checks for data when pressed. It
    // then reports that there is no data and never asks for a path.
    if (!rowsAtSave)
        state.documents.first().state.extractedData.clear();
    host.queueSavePath(path);
    if (!writeError.isEmpty())
        host.queueWriteError(writeError);
    viewer.downloadBatchXLSX();
    QTRY_COMPARE(host.messages(), messages);
    // In every row the viewer stays open after the download attempt.
    QVERIFY(viewer.isOpen());
    if (!rowsAtSave)
        QVERIFY(host.saveRequests().isEmpty());
}

void TestExport::batchWorkbookOutlivesItsViewer()
{
    // The workbook is built on a worker; a viewer closed meanwhile writes
    // nothing and shows nothing when the build ends.
    AppState state;
    ScriptedHostServices host;
    state.documents = {document("a", "A", rows({"Date=1"}), {zone("Date", 0.1)})};
    // Held on the heap so it can be destroyed while the worker is still building.
    auto viewer = std::make_unique<BatchViewer>(state, host);
    viewer->openBatchEditor();
    host.queueSavePath(QStringLiteral("/out/gone.xlsx"));
    viewer->downloadBatchXLSX();
    QCOMPARE(host.saveRequests().size(), 1); // the place is asked for at once
    // The viewer is destroyed before the build ends. waitForDone lets the worker finish, and
    // processEvents delivers anything it posted back to this thread. After that, nothing may have
    // been written or shown.
    viewer.reset();
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QVERIFY(host.writes().isEmpty());
    QVERIFY(host.messages().isEmpty());
}

void TestExport::filesForReadBack()
{
    const QString out = readBackFolder();
    if (out.isEmpty())
        QSKIP("TALLYFOLD_EXPORT_OUT is not set (CTest sets it for the read-back test)");
    QVERIFY(QDir().mkpath(out));
    Expected expected;
    // titles and tricky mirror trickyZones and trickyRows. tenRows pads them with empty cells up
    // to kMinimumRows, as the grid does.
    const QStringList titles{"Date", "Description, long", "Amount"};
    const QList<QStringList> tricky{{"01/02", kTricky, "12.50"}, {"00123", kQuote + u' ' + kBreak, kNonLatin}};
    QList<QStringList> tenRows = tricky;
    while (tenRows.size() < SheetModel::kMinimumRows)
        tenRows.append(QStringList{"", "", ""});

    // The Balance tab's save (any table goes the same way).
    {
        ScriptedHostServices host(ScriptedHostServices::Storage::Disk);
        host.queueSavePath(out + QStringLiteral("/native.csv"));
        handleNativeExport(host, GridTable{titles, tricky, {}}, QStringLiteral("Balance_Sheet"));
        QCOMPARE(host.messages(), QStringList{"File saved successfully!"});
        // A CSV has no sheets, so its single sheet has an empty name, with the titles as its first
        // row.
        expected.add("native.csv", "csv", {{QString(), QList<QStringList>{titles} + tricky}});
    }
    // The menu's downloads: the grid with its filler rows.
    for (const QString kind : {QStringLiteral("csv"), QStringLiteral("xlsx")}) {
        EditorFixture f(trickyRows(), trickyZones(), ScriptedHostServices::Storage::Disk);
        f.editor.openEditor();
        const QString file = QStringLiteral("menu.") + kind;
        f.host.queueSavePath(out + u'/' + file);
        f.actions.handleOpenIn(QStringLiteral("download-") + kind);
        // A workbook is written once a worker has built it.
        QTRY_COMPARE(f.host.writes().size(), 1);
        QTRY_COMPARE(f.host.messages(), QStringList{QString::fromUtf8("✅ Saved to: ") + out + u'/' + file});
        // The menu's files hold the padded rows in a sheet named Sheet1.
        expected.add(file, kind, {{QStringLiteral("Sheet1"), QList<QStringList>{titles} + tenRows}});
    }
    // The consolidated workbook.
    {
        AppState state;
        ScriptedHostServices host(ScriptedHostServices::Storage::Disk);
        // Repeated and bracketed names exercise sheet naming. Document b uses trickyZones although
        // its rows hold only two of the keys.
        state.documents = {document("a", "statement", trickyRows(), trickyZones()),
                           document("b", "statement", rows({"Date=2|Amount=3"}), trickyZones()),
                           document("c", "Statement [March]", rows({"Amount=9"}), {zone("Amount", 0.2)}),
                           document("d", "history", rows({"Amount=1"}), {zone("Amount", 0.2)})};
        BatchViewer viewer(state, host);
        viewer.openBatchEditor();
        host.queueSavePath(out + QStringLiteral("/batch.xlsx"));
        viewer.downloadBatchXLSX();
        QTRY_COMPARE(host.messages(), QStringList{QString::fromUtf8("✅ Consolidated Excel saved successfully!")});
        // A zone without rows still gives its column; a row without the key an empty cell.
        expected.add("batch.xlsx", "xlsx",
                     {{QStringLiteral("statement"), QList<QStringList>{titles} + tricky},
                      {QStringLiteral("statement (1)"), QList<QStringList>{titles, {"2", "", "3"}}},
                      {QStringLiteral("Statement March"), QList<QStringList>{{"Amount"}, {"9"}}},
                      {QStringLiteral("history (3)"), QList<QStringList>{{"Amount"}, {"1"}}}});
    }
    QFile description(out + QStringLiteral("/expected.json"));
    QVERIFY(description.open(QIODevice::WriteOnly));
    // expected.json lists every case, for the read-back script to check the files against.
    description.write(QJsonDocument(expected.cases).toJson());
}

QTEST_MAIN(TestExport)
#include "tst_export.moc"
