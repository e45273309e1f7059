#pragma once

#include "grid/SheetModel.h"

#include "core/ExtractedRow.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

namespace tf {

class AppState;
class HostServices;

// The batch viewer without its window: one read-only grid per document with
// extracted rows (a snapshot of the saved states taken when it opens), the
// tab shown, and the consolidated workbook with a sheet per document.
class BatchViewer : public QObject
{
    Q_OBJECT
public:
    struct Tab
    {
        QString documentId;
        QString name;
        RowList sourceRows; // the document's rows; page breaks are found through them
        std::unique_ptr<SheetModel> grid;
    };

    BatchViewer(AppState &state, HostServices &host, QObject *parent = nullptr);
    ~BatchViewer() override;

    bool isOpen() const { return m_open; }
    const std::vector<Tab> &tabs() const { return m_tabs; }
    const QString &activeDocumentId() const { return m_activeId; }
    SheetModel *batchGrid(const QString &documentId) const;
    HostServices &host() const { return m_host; }

    // "No extracted data found." when no document has rows; otherwise the
    // viewer opens on the first document's table.
    void openBatchEditor();
    void switchBatchTab(const QString &documentId);
    // Close: the grids go, the editor's window returns to normal.
    void closeBatchEditor();
    // Every document with rows as one workbook, saved through the Save dialog.
    void downloadBatchXLSX();

signals:
    // Asks the documents drawer to close (the viewer takes its place).
    void docsPanelCloseRequested();
    void openChanged(bool open);
    void activeTabChanged(const QString &documentId);

private:
    CellDecoration pageBreakDecoration(const Tab &tab, int row) const;

    AppState &m_state;
    HostServices &m_host;
    bool m_open = false;
    std::vector<Tab> m_tabs; // batchGrids, in list order
    QString m_activeId;
};

} // namespace tf
