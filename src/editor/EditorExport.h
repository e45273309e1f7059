#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

namespace tf {

class DataEditor;
class SheetModel;

// The "Export / Open" menu's actions on the active tab's grid: the grid as an
// XLSX or CSV file, or copied to the clipboard and an online spreadsheet
// service opened in the browser to paste it into.
class EditorExport : public QObject
{
    Q_OBJECT
public:
    // Puts plain text on the clipboard; false when that failed.
    using ClipboardWriter = std::function<bool(const QString &text)>;
    // Selects every cell of the grid in its view, so the user sees what was copied.
    using SelectAll = std::function<void(SheetModel *grid)>;

    explicit EditorExport(DataEditor &editor, QObject *parent = nullptr);

    void setClipboardWriter(ClipboardWriter writer) { m_writeClipboard = std::move(writer); }
    void setSelectAll(SelectAll selectAll) { m_selectAll = std::move(selectAll); }

    // target: "download-xlsx", "download-csv", "google", "excel-web" or "zoho".
    void handleOpenIn(const QString &target);

    // The address a target key opens, or an empty URL for any other key.
    static QUrl onlineAddress(const QString &target);
    // currentFileName (or "Export"), "_" and the active tab in capitals.
    QString baseName() const;

signals:
    // The menu closes after an online target or the empty-table message.
    void menuCloseRequested();

private:
    void downloadXlsx(SheetModel &grid);
    void downloadCsv(SheetModel &grid);
    void openOnline(SheetModel &grid, const QUrl &address);

    DataEditor &m_editor;
    ClipboardWriter m_writeClipboard;
    SelectAll m_selectAll;
};

} // namespace tf
