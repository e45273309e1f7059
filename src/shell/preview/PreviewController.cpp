/*
 * Turns the extracted rows held in AppState into CSV text for a file, or into one column's text
 * for the clipboard. Saving is asynchronous: HostServices asks for a path, then writes the file,
 * and each step reports back through a callback, with the outcome shown as a host message.
 * Clipboard writes go through a replaceable writer function that falls back to the system
 * clipboard.
 */
#include "PreviewController.h"

#include "core/AppState.h"
#include "core/PreviewTable.h"
#include "host/HostServices.h"
#include "ui/Localizer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

#include <utility>

namespace tf {

PreviewController::PreviewController(AppState &state, HostServices &host, QObject *parent)
    : QObject(parent)
    , m_state(state)
    , m_host(host)
    , m_writeClipboard(writeToSystemClipboard)
{
}

PreviewController::~PreviewController() = default;

void PreviewController::setClipboardWriter(ClipboardWriter writer)
{
    // An empty writer falls back to the system one, so m_writeClipboard always holds a target;
    // calling an empty std::function would throw.
    m_writeClipboard = writer ? std::move(writer) : ClipboardWriter(writeToSystemClipboard);
}

QString PreviewController::savedMessagePrefix()
{
    return trKey("rs_saved_to", QStringLiteral("✅ Saved to: "));
}

QString PreviewController::failedMessagePrefix()
{
    return trKey("rs_save_failed", QStringLiteral("FAILED: "));
}

QString PreviewController::copyFailedMessage()
{
    return QStringLiteral("Error copying");
}

void PreviewController::downloadCSV()
{
    const AppState &state = m_state;
    if (state.extractedData.isEmpty())
        return;

    // Computed now: the dialog and the write answer later, and by then the user
    // may have extracted again, switched page or document.
    const QList<int> pages = state.extractedPages.isEmpty() ? QList<int>{state.pageNum} : state.extractedPages;
    const QString text = csvText(state.extractedData, csvColumns(state.extractedData, state.zonesMap, pages, state.prefs));

    // The callbacks may outlive this controller (the window closing while the
    // dialog is up); they then do nothing.
    const QPointer<PreviewController> self(this);
    m_host.pickSavePath(
        QStringLiteral("extract.csv"), {FileFilter{QStringLiteral("CSV"), {QStringLiteral("csv")}}},
        [self, text](const std::optional<QString> &path) {
            // A cancelled dialog gives no path and ends here without a message.
            if (!self || !path)
                return;
            const QString chosen = *path;
            // The path is captured by value because the outer callback's argument does not outlive
            // that call.
            self->m_host.writeTextFile(chosen, text, [self, chosen](const std::optional<QString> &error) {
                if (!self)
                    return;
                // For example "✅ Saved to: /home/me/extract.csv", or the failure prefix followed
                // by the host's error text.
                self->m_host.showMessage(error ? failedMessagePrefix() + *error
                                               : savedMessagePrefix() + chosen);
            });
        });
}

void PreviewController::copyColumnData(const QString &column)
{
    if (m_state.extractedData.isEmpty())
        return;
    // The writer's false return is the only failure reported; the copied text itself is not
    // checked.
    if (!m_writeClipboard(columnText(m_state.extractedData, column)))
        m_host.showMessage(copyFailedMessage());
}

bool writeToSystemClipboard(const QString &text)
{
    // Without a QGuiApplication there is no clipboard to reach, so the writer reports failure
    // instead.
    QClipboard *clipboard = qGuiApp ? QGuiApplication::clipboard() : nullptr;
    if (!clipboard)
        return false;
    clipboard->setText(text, QClipboard::Clipboard);
    return true;
}

} // namespace tf
