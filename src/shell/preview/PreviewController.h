#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace tf {

class AppState;
class HostServices;

// The operations of the data preview: saving the extracted rows as a CSV file
// and copying one column to the clipboard. No widgets: the panel forwards the
// user's clicks here.
class PreviewController : public QObject
{
    Q_OBJECT
public:
    // Puts plain text on the clipboard; false when that failed.
    using ClipboardWriter = std::function<bool(const QString &text)>;

    PreviewController(AppState &state, HostServices &host, QObject *parent = nullptr);
    ~PreviewController() override;

    // Replaces the system clipboard (tests, or a host with its own clipboard).
    void setClipboardWriter(ClipboardWriter writer);

    // Asks for a path ("extract.csv", one "CSV" filter) and writes the rows as
    // CSV. The text is the one of the moment of the request: rows, zones or page
    // changed while the dialog is open do not alter what is written. Nothing
    // happens without rows; a cancel says nothing.
    void downloadCSV();

    // Copies the column's text of every row (hidden empty rows too), one value
    // per line. Nothing happens without rows.
    void copyColumnData(const QString &column);

    // In the interface language ("✅ Guardado correctamente en: " in Spanish).
    static QString savedMessagePrefix();
    static QString failedMessagePrefix();
    static QString copyFailedMessage();   // "Error copying"

private:
    AppState &m_state;
    HostServices &m_host;
    ClipboardWriter m_writeClipboard;
};

// The default clipboard writer: the application's clipboard, as plain text.
bool writeToSystemClipboard(const QString &text);

} // namespace tf
