/*
 * Holds the batch editor's state without a window. openBatchEditor copies each document that has
 * extracted rows into a Tab that owns a SheetModel grid. It then signals openChanged and
 * activeTabChanged so views can attach. On closing or reopening, openChanged(false) is emitted
 * before the tabs are destroyed, so views let go of the grids first. The paint hook on each grid
 * reads the page-break preferences at paint time. downloadBatchXLSX works from AppState's
 * documents rather than the tabs: it chooses a save path, builds the workbook in the background,
 * writes the bytes and reports through host messages.
 */
#include "BatchViewer.h"

#include "core/AppState.h"
#include "core/BatchSheets.h"
#include "core/Text.h"
#include "host/HostServices.h"
#include "ui/Localizer.h"
#include "WorkbookInBackground.h"
#include "xlsx/Workbook.h"

#include <QLoggingCategory>

namespace tf {

// This only declares the category that qCWarning uses below.
Q_DECLARE_LOGGING_CATEGORY(lcExport)

namespace {

// Column widths are shared by the grids and the exported sheets; the page-number column is
// narrower.
constexpr int kColumnWidth = 150;
constexpr int kPageColumnWidth = 120;

} // namespace

BatchViewer::BatchViewer(AppState &state, HostServices &host, QObject *parent)
    : QObject(parent)
    , m_state(state)
    , m_host(host)
{
}

BatchViewer::~BatchViewer() = default;

SheetModel *BatchViewer::batchGrid(const QString &documentId) const
{
    // Linear search by document id; returns nullptr when no tab matches, which switchBatchTab uses
    // to reject unknown ids.
    for (const Tab &tab : m_tabs) {
        if (tab.documentId == documentId)
            return tab.grid.get();
    }
    return nullptr;
}

void BatchViewer::openBatchEditor()
{
    // These are pointers into m_state.documents and are only used within this call.
    QList<const DocumentEntry *> withData;
    for (const DocumentEntry &document : m_state.documents) {
        if (!document.state.extractedData.isEmpty())
            withData.append(&document);
    }
    if (withData.isEmpty()) {
        m_host.showMessage(trKey("be_alert_no_data", QStringLiteral("No extracted data found.\n"
                                                                     "Please extract data from at least one PDF first.")));
        return;
    }
    // Emitted only after the empty check, so the drawer stays open when the alert is shown
    // instead.
    emit docsPanelCloseRequested();

    // Views drop their pointers to the old grids when openChanged(false) arrives.
    if (m_open) {
        m_open = false;
        emit openChanged(false);
    }
    m_tabs.clear();
    for (const DocumentEntry *document : std::as_const(withData)) {
        Tab tab;
        tab.documentId = document->id;
        tab.name = document->name;
        // Copies the rows, so the grid is a snapshot; later extraction on the document does not
        // reach an open viewer.
        tab.sourceRows = document->state.extractedData;
        const QStringList columns = batchColumns(document->state.zonesMap, tab.sourceRows, m_state.prefs);
        QList<GridColumn> gridColumns;
        for (const QString &name : columns)
            gridColumns.append(GridColumn::text(name, name == kPageNumberKey ? kPageColumnWidth : kColumnWidth, true));
        // Grid row i starts mapped to source index i (three rows give 0, 1, 2);
        // pageBreakDecoration turns a grid row back into its source row through this list.
        QList<int> sourceIds;
        for (int i = 0; i < tab.sourceRows.size(); ++i)
            sourceIds.append(i);
        tab.grid = std::make_unique<SheetModel>(gridColumns, rowsUnderColumns(tab.sourceRows, columns), sourceIds);
        m_tabs.push_back(std::move(tab));
    }
    // Hooks are set in a second pass because push_back can reallocate and move the Tabs; addresses
    // taken during the first loop could go stale.
    for (Tab &tab : m_tabs) {
        const Tab *tabPtr = &tab; // the vector no longer grows
        // The hook reads the preferences on every paint, so page-break setting changes apply at
        // the next repaint.
        tab.grid->setPaintHook([this, tabPtr](int, int row) { return pageBreakDecoration(*tabPtr, row); });
    }
    // At least one tab exists, because withData was not empty.
    m_activeId = m_tabs.front().documentId;
    m_open = true;
    emit openChanged(true);
    emit activeTabChanged(m_activeId);
}

// Returns an empty decoration unless page breaks are shown and the row's source has a non-blank
// page number. Style "line" sets a bottom border and "color" a background, each with a fallback
// colour when none is set; any other style gives no decoration.
CellDecoration BatchViewer::pageBreakDecoration(const Tab &tab, int row) const
{
    CellDecoration decoration;
    const ExtractionPrefs &prefs = m_state.prefs;
    const int source = tab.grid->sourceId(row);
    // The bounds check covers a grid row whose sourceId falls outside sourceRows.
    if (!prefs.showPageBreaks() || source < 0 || source >= tab.sourceRows.size()
        || isBlank(tab.sourceRows.at(source).value(kPageNumberKey))) {
        return decoration;
    }
    const QString style = prefs.pageBreakStyle();
    const QString color = prefs.pageBreakColor();
    if (style == QLatin1String("line"))
        decoration.bottomBorder = QColor(color.isEmpty() ? QStringLiteral("#475569") : color);
    else if (style == QLatin1String("color"))
        decoration.background = QColor(color.isEmpty() ? QStringLiteral("#eff6ff") : color);
    return decoration;
}

void BatchViewer::switchBatchTab(const QString &documentId)
{
    // Ignored when the viewer is closed or the id has no tab, so m_activeId always names an
    // existing tab.
    if (!m_open || !batchGrid(documentId))
        return;
    m_activeId = documentId;
    emit activeTabChanged(documentId);
}

void BatchViewer::closeBatchEditor()
{
    if (!m_open)
        return;
    // Same order as in openBatchEditor: views are told first, and only then are the grids
    // destroyed.
    m_open = false;
    emit openChanged(false);
    m_tabs.clear();
    m_activeId.clear();
}

void BatchViewer::downloadBatchXLSX()
{
    Workbook book;
    // Built from the live documents and preferences, not the tabs, so it works whether or not the
    // viewer is open.
    for (BatchSheet &sheet : batchSheets(m_state.documents, m_state.prefs)) {
        const bool hasPageColumn = sheet.columns.contains(kPageNumberKey);
        QList<int> widths(sheet.columns.size(), kColumnWidth);
        // When the sheet has a page-number column, the narrower width goes to its last column.
        if (hasPageColumn)
            widths.last() = kPageColumnWidth;
        book.addSheet(Workbook::Sheet{sheet.name, sheet.columns, std::move(sheet.rows), widths});
    }
    // With nothing to export, a message is shown and the save dialog never appears.
    if (book.sheets().isEmpty()) {
        m_host.showMessage(QStringLiteral("No data to export."));
        return;
    }
    HostServices &host = m_host;
    // Both failure paths, building and writing, log under lcExport and show the error after a
    // fixed prefix.
    auto fail = [&host](const QString &error) {
        qCWarning(lcExport) << "Error saving consolidated Excel:" << error;
        host.showMessage(QStringLiteral("Error saving file: ") + error);
    };
    // The file is built once its place is chosen, away from the window's thread.
    host.pickSavePath(QStringLiteral("Consolidated_Extraction.xlsx"),
                      {FileFilter{QStringLiteral("Excel"), {QStringLiteral("xlsx")}}},
                      [this, &host, book = std::move(book), fail](const std::optional<QString> &path) {
                          // An empty optional means the save dialog was cancelled; nothing is
                          // built.
                          if (!path)
                              return;
                          buildWorkbookInBackground(book, this, [&host, path = *path, fail](const Workbook::Bytes &built) {
                              if (!built.ok()) {
                                  fail(built.error);
                                  return;
                              }
                              host.writeBytesFile(path, built.bytes,
                                                  [&host, fail, notice = cutCellsNotice(built)](const std::optional<QString> &error) {
                                                      if (error) {
                                                          fail(*error);
                                                          return;
                                                      }
                                                      host.showMessage(QStringLiteral("✅ Consolidated Excel saved successfully!"));
                                                      if (!notice.isEmpty())
                                                          host.showMessage(notice);
                                                  });
                          });
                      });
}

} // namespace tf
