/*
 * Carries out the Export / Open menu on the active tab's grid. Downloads build an XLSX or CSV from
 * the grid's table and write it to a path the user picks; the XLSX bytes are built in the
 * background. Online targets put the grid's text on the clipboard, then open an online spreadsheet
 * service's new-sheet address in the browser. HostServices supplies the file picker, file writing,
 * messages and opening the browser. Each of these runs through asynchronous callbacks.
 */
#include "EditorExport.h"

#include "DataEditor.h"
#include "NativeExport.h"
#include "grid/SheetModel.h"

#include "core/AppState.h"
#include "host/HostServices.h"
#include "ui/Localizer.h"
#include "WorkbookInBackground.h"
#include "xlsx/Workbook.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPointer>

namespace tf {

Q_DECLARE_LOGGING_CATEGORY(lcExport)

EditorExport::EditorExport(DataEditor &editor, QObject *parent)
    : QObject(parent)
    , m_editor(editor)
    , m_writeClipboard([](const QString &text) { return !writeTextToClipboard(text); })
{
}

QUrl EditorExport::onlineAddress(const QString &target)
{
    // The services' own shortcuts to a new, empty sheet.
    if (target == QLatin1String("google"))
        return QUrl(QStringLiteral("https://sheets.new"));
    if (target == QLatin1String("excel-web"))
        return QUrl(QStringLiteral("https://excel.new"));
    if (target == QLatin1String("zoho"))
        return QUrl(QStringLiteral("https://sheet.zoho.com/sheet/new"));
    // Unknown keys give an empty URL, which handleOpenIn treats as nothing to do.
    return QUrl();
}

QString EditorExport::baseName() const
{
    const std::optional<QString> &name = m_editor.state().currentFileName;
    // For example, a current file named "Statement" on the Balance tab gives "Statement_BALANCE";
    // with no file name it gives "Export_BALANCE".
    return (name ? *name : QStringLiteral("Export")) + u'_' + DataEditor::tabKey(m_editor.activeTab()).toUpper();
}

void EditorExport::handleOpenIn(const QString &target)
{
    SheetModel *grid = m_editor.activeGrid();
    if (!grid) {
        m_editor.host().showMessage(QStringLiteral("Editor not initialized properly."));
        return;
    }
    // Download targets return without requesting the menu to close.
    if (target == QLatin1String("download-xlsx")) {
        downloadXlsx(*grid);
        return;
    }
    if (target == QLatin1String("download-csv")) {
        downloadCsv(*grid);
        return;
    }
    const QUrl address = onlineAddress(target);
    if (address.isEmpty())
        return;
    openOnline(*grid, address);
    // Emitted after every online attempt, including one that stopped on an empty table or a
    // clipboard failure.
    emit menuCloseRequested();
}

namespace {

// A save is confirmed with where the file went, as the preview's CSV is.
QString savedTo(const QString &path)
{
    return trKey("rs_saved_to", QStringLiteral("✅ Saved to: ")) + path;
}

} // namespace

void EditorExport::downloadXlsx(SheetModel &grid)
{
    HostServices &host = m_editor.host();
    const GridTable table = gridTableOf(grid);
    Workbook book;
    // The whole grid goes into one sheet called "Sheet1", with the grid's column widths.
    book.addSheet(Workbook::Sheet{QStringLiteral("Sheet1"), table.titles, table.rows, table.widths});
    // A failed save is shown: the user must not believe the file was written.
    auto fail = [&host](const QString &error) {
        qCWarning(lcExport) << "Excel Error:" << error;
        host.showMessage(QStringLiteral("Error saving file: ") + error);
    };
    // The file is built once its place is chosen, away from the window's thread.
    host.pickSavePath(baseName() + QStringLiteral(".xlsx"), {FileFilter{QStringLiteral("Excel"), {QStringLiteral("xlsx")}}},
                      [this, &host, book = std::move(book), fail](const std::optional<QString> &path) {
                          // A cancelled picker gives no path, and nothing is built or shown.
                          if (!path)
                              return;
                          buildWorkbookInBackground(book, this, [&host, path = *path, fail](const Workbook::Bytes &built) {
                              if (!built.ok()) {
                                  fail(built.error);
                                  return;
                              }
                              // The bytes are written only after a successful build; a build error
                              // goes to the same failure message as a write error.
                              host.writeBytesFile(path, built.bytes,
                                                  [&host, fail, path, notice = cutCellsNotice(built)](const std::optional<QString> &error) {
                                                      // The notice of cut cells says it was saved as well.
                                                      if (error)
                                                          fail(*error);
                                                      else
                                                          host.showMessage(notice.isEmpty() ? savedTo(path) : notice);
                                                  });
                          });
                      });
}

void EditorExport::downloadCsv(SheetModel &grid)
{
    HostServices &host = m_editor.host();
    const GridTable table = gridTableOf(grid);
    // The CSV text is made before the picker opens, so it reflects the grid at the moment the
    // action was chosen.
    const QString text = gridCsvText(table.titles, table.rows);
    host.pickSavePath(baseName() + QStringLiteral(".csv"), {FileFilter{QStringLiteral("CSV"), {QStringLiteral("csv")}}},
                      [&host, text](const std::optional<QString> &path) {
                          if (!path)
                              return;
                          host.writeTextFile(*path, text, [&host, path = *path](const std::optional<QString> &error) {
                              if (!error) {
                                  host.showMessage(savedTo(path));
                                  return;
                              }
                              qCWarning(lcExport) << "CSV Error:" << *error;
                              host.showMessage(QStringLiteral("Error saving file: ") + *error);
                          });
                      });
}

void EditorExport::openOnline(SheetModel &grid, const QUrl &address)
{
    HostServices &host = m_editor.host();
    // The empty check uses the grid's rows only, so a grid with headers but no rows is not copied.
    if (grid.rowCount() == 0) {
        host.showMessage(QStringLiteral("Table is empty."));
        return;
    }
    if (m_selectAll)
        m_selectAll(&grid);
    // A missing writer counts as a failure, just like a writer that returns false.
    if (!m_writeClipboard || !m_writeClipboard(gridClipboardText(grid.getData()))) {
        // Opening an empty online sheet would only leave the user wondering.
        host.showMessage(QStringLiteral("Error copying to clipboard."));
        return;
    }
    host.showMessage(QStringLiteral("✅ Data copied to clipboard!\n\nOpening browser..."));
    // A failed browser launch is only logged; the data is already on the clipboard.
    if (!host.openExternal(address))
        qCWarning(lcExport) << "Opening" << address.toString() << "failed";
}

} // namespace tf
