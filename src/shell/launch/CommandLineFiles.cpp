#include "CommandLineFiles.h"

#include "documents/DocumentManager.h"
#include "documents/DragDropManager.h"

#include <QLoggingCategory>
#include <QTimer>

Q_LOGGING_CATEGORY(lcLaunchFiles, "tallyfold.launch.files", QtInfoMsg)

namespace tf {

CommandLineFiles::CommandLineFiles(DragDropManager &dragDrop, DocumentManager &documents, QObject *parent)
    : QObject(parent)
    , m_dragDrop(dragDrop)
    , m_documents(documents)
{
    connect(&m_dragDrop, &DragDropManager::dropHandled, this, &CommandLineFiles::onDropHandled);
}

CommandLineFiles::~CommandLineFiles() = default;

void CommandLineFiles::add(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    m_requests.enqueue(paths);
    if (m_stage == Stage::Idle)
        startNext();
}

void CommandLineFiles::startNext()
{
    if (m_stage == Stage::ReadingOurs)
        return;
    while (!m_requests.isEmpty()) {
        if (m_dragDrop.isReading()) {
            // A drop is being read: ours follows it, once it has been added.
            m_stage = Stage::WaitingForOtherDrops;
            return;
        }
        const QStringList paths = m_requests.dequeue();
        m_idsBefore = documentIds();
        m_dragDrop.handleDrop(paths);
        if (m_dragDrop.isReading()) {
            m_stage = Stage::ReadingOurs;
            return;
        }
        // Nothing to read (no PDF among the paths; the drop path has told the
        // user so).
        emit handled({});
    }
    m_stage = Stage::Idle;
}

void CommandLineFiles::onDropHandled()
{
    switch (m_stage) {
    case Stage::Idle:
        return;
    case Stage::WaitingForOtherDrops:
        break;
    case Stage::ReadingOurs:
        // The queue of drops is first in, first out, and ours was alone in it
        // when it started: this is ours.
        finish();
        break;
    }
    // The next request starts once the drop manager has finished the turn
    // that announced this drop (a drop started from inside it would be read
    // twice over).
    QTimer::singleShot(0, this, &CommandLineFiles::startNext);
}

void CommandLineFiles::finish()
{
    m_stage = Stage::Idle;
    QStringList added;
    for (const QString &id : documentIds()) {
        if (!m_idsBefore.contains(id))
            added.append(id);
    }
    m_idsBefore.clear();
    // The first file added to an empty list is already opening; otherwise the
    // user asked for this file by name, so it is shown.
    if (!added.isEmpty() && m_documents.state().activeDocId != added.first())
        m_documents.loadDocument(added.first());
    QStringList names;
    for (const DocumentEntry &entry : m_documents.state().documents)
        names.append(entry.name);
    qCDebug(lcLaunchFiles).noquote() << "documents:" << names.join(QLatin1String(", "))
                                     << "| active:" << m_documents.state().currentFileName.value_or(QString());
    emit handled(added);
}

QStringList CommandLineFiles::documentIds() const
{
    QStringList ids;
    for (const DocumentEntry &entry : m_documents.state().documents)
        ids.append(entry.id);
    return ids;
}

} // namespace tf
