#include "DocumentManager.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

Q_LOGGING_CATEGORY(lcDocuments, "tallyfold.documents")

namespace tf {

DocumentManager::DocumentManager(AppState &state, std::shared_ptr<const PdfEngine> engine, QObject *parent)
    : QObject(parent)
    , m_state(state)
    , m_engine(std::move(engine))
{
}

DocumentManager::~DocumentManager() = default;

void DocumentManager::handleMultiUpload(const QList<PickedFile> &files)
{
    if (files.isEmpty())
        return;
    for (const PickedFile &file : files) {
        if (file.type != QLatin1String("application/pdf"))
            continue;
        if (m_limit > 0 && m_state.documents.size() >= m_limit) {
            emit limitReached(m_limit);
            break;
        }
        DocumentEntry entry;
        entry.id = newDocumentId(m_state.documents);
        entry.name = documentNameFromFile(file.name);
        entry.blob = file.bytes;
        m_state.documents.append(entry);
        if (m_state.documents.size() == 1)
            loadDocument(entry.id);
    }
    emit documentsChanged();
}

void DocumentManager::loadDocument(const QString &id, const std::optional<QString> &password)
{
    if (!password && m_state.activeDocId && *m_state.activeDocId != id)
        m_state.saveCurrentDocState();
    const DocumentEntry *entry = m_state.findDocument(id);
    if (!entry)
        return;

    if (!password) {
        emit aboutToSwitch();
        m_active.reset();
        m_state.resetForLoad();
        emit loaderVisibleChanged(true);
    }
    m_state.activeDocId = id;
    m_state.currentFileName = entry->name;

    const quint64 generation = ++m_generation;
    m_pendingOpen = generation;
    const std::optional<QString> usedPassword = password ? password : entry->password;
    const QByteArray bytes = entry->blob;
    auto engine = m_engine;
    QPointer<DocumentManager> self(this);
    // Parsing a large PDF takes a while: it happens on a worker, and the
    // answer comes back to this thread.
    auto future = QtConcurrent::run([engine, bytes, usedPassword] { return engine->open(bytes, usedPassword); });
    future.then(this, [self, generation, id, password](const OpenResult &result) {
        if (self)
            self->onOpened(generation, id, password, result);
    });
}

void DocumentManager::onOpened(quint64 generation, const QString &id, const std::optional<QString> &password,
                               const OpenResult &result)
{
    if (generation != m_generation)
        return; // a newer open has started since
    m_pendingOpen.reset();
    DocumentEntry *entry = m_state.findDocument(id);
    if (!entry || m_state.activeDocId != id) {
        emit loaderVisibleChanged(false);
        return;
    }

    switch (result.status) {
    case OpenStatus::Opened: {
        if (password)
            entry->password = password;
        m_active = result.document;
        m_state.activePdf = result.document;
        emit loaderVisibleChanged(false);
        emit documentOpened(result.document);
        m_state.restoreFromEntry(*entry, result.document->pageCount());
        emit documentsChanged();
        return;
    }
    case OpenStatus::PasswordRequired:
    case OpenStatus::WrongPassword:
        // A stored password that no longer opens the file is forgotten.
        if (!password && entry->password)
            entry->password.reset();
        emit loaderVisibleChanged(false);
        emit passwordNeeded(id, password.has_value());
        return;
    case OpenStatus::Failed:
        break;
    }
    qCWarning(lcDocuments) << "could not open" << entry->name << ":" << result.message;
    emit loaderVisibleChanged(false);
    emit message(QStringLiteral("Error loading PDF. File may be corrupted."));
}

} // namespace tf
