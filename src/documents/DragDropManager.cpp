/*
 * Turns the host's drag notifications into the overlay state and a queue of drops. Each drop keeps
 * its PDF paths, a cursor into them and the files read so far. readNext works only on the drop at
 * the head of the queue: it asks the host for one file, and the read callback calls readNext
 * again. Once the head's paths run out, it hands the collected files to
 * DocumentManager::loadDroppedFiles, emits dropHandled and schedules the next drop. A new drop
 * starts reading only when the queue was empty, so drops are handed on in the order they arrived.
 */
#include "DragDropManager.h"

#include "DocumentList.h"
#include "DocumentManager.h"
#include "host/HostServices.h"
#include "ui/Localizer.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>

Q_LOGGING_CATEGORY(lcDragDrop, "tallyfold.documents.drop")

namespace tf {

DragDropManager::DragDropManager(HostServices &host, DocumentManager &documents, QObject *parent)
    : QObject(parent)
    , m_host(host)
    , m_documents(documents)
{
    connect(&host, &HostServices::dragEntered, this, &DragDropManager::dragEntered);
    connect(&host, &HostServices::dragLeft, this, &DragDropManager::dragLeft);
    connect(&host, &HostServices::dropped, this, &DragDropManager::handleDrop);
}

DragDropManager::~DragDropManager() = default;

void DragDropManager::dragEntered()
{
    setOverlayVisible(true);
}

void DragDropManager::dragLeft()
{
    setOverlayVisible(false);
}

void DragDropManager::handleDrop(const QStringList &paths)
{
    // A drop ends the drag, so the overlay goes away whatever the drop holds.
    setOverlayVisible(false);
    Drop drop;
    for (const QString &path : paths) {
        if (isPdfPath(path))
            drop.paths.append(path);
    }
    // Nothing is queued when no path is a PDF. The message appears only when something was
    // dropped, so an empty drop stays silent.
    if (drop.paths.isEmpty()) {
        if (!paths.isEmpty())
            m_host.showMessage(trKey("dz_only_pdf", QStringLiteral("Only PDF files are supported.")));
        return;
    }
    m_drops.enqueue(drop);
    if (m_drops.size() == 1) // otherwise the drop before it is still being read
        QTimer::singleShot(0, this, &DragDropManager::readNext);
}

void DragDropManager::readNext()
{
    if (m_drops.isEmpty())
        return;
    // Only the head drop is being read; later drops wait untouched in the queue.
    Drop &drop = m_drops.head();
    if (drop.next < drop.paths.size()) {
        // The cursor advances before the read starts, so the callback's readNext continues at the
        // following path.
        const QString path = drop.paths.at(drop.next++);
        // One file after the other, each read off the user-interface thread.
        QPointer<DragDropManager> self(this);
        // The callback stops if the manager has been destroyed or no drop is left to fill.
        m_host.readBytesFile(path, [self, path](const FileRead &read) {
            if (!self || self->m_drops.isEmpty())
                return;
            if (read.ok()) {
                self->m_drops.head().files.append(
                    {droppedFileName(path), QStringLiteral("application/pdf"), read.bytes});
            } else {
                qCWarning(lcDragDrop).noquote() << "[DragDropManager] Could not read file:" << path << "-"
                                                << read.error;
            }
            self->readNext();
        });
        return;
    }
    // Unreadable files were skipped. For example, a drop of three paths whose second read failed
    // hands on two files.
    const QList<PickedFile> files = m_drops.dequeue().files;
    // A drop whose every read failed reaches no document, but dropHandled is still emitted.
    if (!files.isEmpty())
        m_documents.loadDroppedFiles(files);
    emit dropHandled();
    // The next drop starts in a later turn of the event loop, not inside this call.
    if (!m_drops.isEmpty())
        QTimer::singleShot(0, this, &DragDropManager::readNext);
}

void DragDropManager::setOverlayVisible(bool visible)
{
    // overlayVisibleChanged fires only on a real change, so repeated drag notifications stay
    // quiet.
    if (m_overlayVisible == visible)
        return;
    m_overlayVisible = visible;
    emit overlayVisibleChanged(visible);
}

} // namespace tf
