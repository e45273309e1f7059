#include "DocumentManager.h"

#include "ui/Localizer.h"

#include <QLoggingCategory>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include <utility>

Q_LOGGING_CATEGORY(lcDocuments, "tallyfold.documents")

namespace tf {

namespace {

const char kPdfType[] = "application/pdf";

bool isPasswordFailure(const OpenResult &result)
{
    return result.status == OpenStatus::PasswordRequired || result.status == OpenStatus::WrongPassword
           || (result.status == OpenStatus::Failed && result.message.contains(QLatin1String("Password")));
}

} // namespace

DocumentManager::DocumentManager(AppState &state, std::shared_ptr<const PdfEngine> engine, QObject *parent)
    : QObject(parent)
    , m_state(state)
    , m_engine(std::move(engine))
{
}

DocumentManager::~DocumentManager() = default;

// --- adding

void DocumentManager::handleMultiUpload(const QList<PickedFile> &files)
{
    if (!files.isEmpty())
        addFiles(files);
}

void DocumentManager::loadDroppedFiles(const QList<PickedFile> &files)
{
    if (!files.isEmpty())
        addFiles(files);
}

void DocumentManager::addFiles(const QList<PickedFile> &files)
{
    const int limit = documentLimit();
    for (const PickedFile &file : files) {
        if (file.type != QLatin1String(kPdfType))
            continue;
        if (limit > 0 && m_state.documents.size() >= limit) {
            emit message(trKey("perf_max_hit",
                               QStringLiteral("PDF limit reached ({n}). Increase it in Settings → Performance."))
                             .replace(QLatin1String("{n}"), QString::number(limit)));
            emit limitReached(limit);
            break;
        }
        DocumentEntry entry;
        entry.id = newDocumentId(m_state.documents);
        entry.name = distinctDocumentName(documentNameFromFile(file.name), m_state.documents);
        entry.blob = file.bytes;
        const QString id = entry.id;
        m_state.documents.append(std::move(entry));
        // Only the first file added to an empty list opens; the others wait
        // in the drawer until they are chosen there.
        if (m_state.documents.size() == 1)
            loadDocument(id);
    }
    m_listChanged = true;
    emit documentsChanged();
}

// --- opening

void DocumentManager::openFromDrawer(const QString &id)
{
    saveActiveState();
    loadDocument(id);
}

void DocumentManager::loadDocument(const QString &id, const std::optional<QString> &password)
{
    if (!password && m_state.activeDocId && *m_state.activeDocId != id)
        saveActiveState();
    const DocumentEntry *entry = m_state.findDocument(id);
    if (!entry)
        return;
    const QString name = entry->name;
    const QByteArray bytes = entry->blob;
    const std::optional<QString> usedPassword = password ? password : entry->password;

    if (!password) {
        // A fresh open replaces any password question still up.
        m_passwordDocId.reset();
        setPasswordDialog(PasswordDialog::None);
        emit aboutToSwitch();
        m_active.reset();
        m_state.resetForLoad();
    }
    m_liveDocId.reset();
    m_state.activeDocId = id;
    m_state.currentFileName = name;
    setPageArea(PageArea::Loading);

    const quint64 generation = ++m_generation;
    m_pendingOpen = generation;
    // Parsing a large PDF takes a while: it happens on a worker, and the
    // answer comes back to this thread. The watcher goes with the manager, so
    // an open still running when the manager is destroyed answers no one.
    auto *watcher = new QFutureWatcher<OpenResult>(this);
    connect(watcher, &QFutureWatcher<OpenResult>::finished, this, [this, watcher, generation, id, password] {
        watcher->deleteLater();
        onOpened(generation, id, password, watcher->result());
    });
    auto engine = m_engine;
    watcher->setFuture(QtConcurrent::run([engine, bytes, usedPassword] { return engine->open(bytes, usedPassword); }));
}

void DocumentManager::onOpened(quint64 generation, const QString &id, const std::optional<QString> &password,
                               const OpenResult &result)
{
    if (generation != m_generation)
        return; // a newer open has started since, or the document was removed
    m_pendingOpen.reset();
    DocumentEntry *entry = m_state.findDocument(id);
    if (!entry || m_state.activeDocId != id) {
        setPageArea(restingArea());
        return;
    }

    if (result.status == OpenStatus::Opened && result.document) {
        if (password)
            entry->password = password;
        if (m_passwordDocId == id)
            m_passwordDocId.reset();
        m_active = result.document;
        m_state.activePdf = result.document;
        m_emptyMessage = false;
        setPageArea(PageArea::Page);
        emit documentOpened(result.document);
        const int pageCount = result.document->pageCount();
        checkPdfSize(pageCount);
        // Slots above may have changed the list: look the entry up again.
        if (DocumentEntry *opened = m_state.findDocument(id); opened && m_state.activeDocId == id) {
            m_state.restoreFromEntry(*opened, pageCount);
            m_liveDocId = id;
        }
        emit documentsChanged();
        return;
    }

    const bool passwordFailure = isPasswordFailure(result);
    // A stored password that no longer opens the file is forgotten.
    if (passwordFailure && !password && entry->password)
        entry->password.reset();
    if (!passwordFailure)
        qCWarning(lcDocuments) << "Could not open" << entry->name << ":" << result.message;

    // The previous document's page, highlights and editor tabs are still in
    // the live fields (the reset leaves them for the restore step, which does
    // not come now): they must neither show nor be saved for this document.
    clearLeftoverResults();

    if (passwordFailure) {
        if (password)
            handlePasswordError(id);
        else
            showPasswordInput(id);
        emit passwordNeeded(id, password.has_value());
        return;
    }
    setPageArea(restingArea());
    emit message(QStringLiteral("Error loading PDF. File may be corrupted."));
}

void DocumentManager::saveActiveState()
{
    // While a document opens, or after its open failed, the live fields are
    // only the reset values: saving them would wipe the document's work.
    if (m_liveDocId && m_state.activeDocId == m_liveDocId)
        m_state.saveCurrentDocState();
}

void DocumentManager::dropPendingOpen()
{
    ++m_generation;
    m_pendingOpen.reset();
}

void DocumentManager::clearLeftoverResults()
{
    m_state.pageNum = 1;
    m_state.clearHighlights();
    m_state.cachedBalanceData.reset();
    m_state.cachedCategoryData.reset();
    m_state.selectedZoneIds.clear();
    m_state.ensurePageEntry();
    // AppState has no redraw request of its own for these: its signals are it.
    emit m_state.zoneListChanged();
    emit m_state.overlayChanged();
    m_state.updateDataPreview();
}

void DocumentManager::returnToEmptyWorkspace()
{
    dropPendingOpen();
    emit aboutToSwitch();
    m_active.reset();
    m_liveDocId.reset();
    m_state.resetForLoad(); // history, open PDF, zones, rows, word boxes, page surface
    m_state.activeDocId.reset();
    m_state.currentFileName.reset();
    clearLeftoverResults();
    m_emptyMessage = true;
    setPageArea(PageArea::Empty);
}

void DocumentManager::setPageArea(PageArea area)
{
    if (m_pageArea == area)
        return;
    const bool wasLoading = m_pageArea == PageArea::Loading;
    m_pageArea = area;
    emit pageAreaChanged(area);
    if (wasLoading != (area == PageArea::Loading))
        emit loaderVisibleChanged(area == PageArea::Loading);
}

PageArea DocumentManager::restingArea() const
{
    return m_emptyMessage ? PageArea::Empty : PageArea::Blank;
}

// --- removing

void DocumentManager::removeDocument(const QString &id)
{
    const auto it = std::find_if(m_state.documents.cbegin(), m_state.documents.cend(),
                                 [&](const DocumentEntry &entry) { return entry.id == id; });
    if (it == m_state.documents.cend())
        return;
    const bool wasActive = m_state.activeDocId == id;
    if (m_passwordDocId == id) {
        m_passwordDocId.reset();
        setPasswordDialog(PasswordDialog::None);
    }
    m_state.documents.erase(it);
    m_listChanged = true;

    if (wasActive) {
        if (!m_state.documents.isEmpty())
            loadDocument(m_state.documents.first().id);
        else
            returnToEmptyWorkspace();
    }
    emit documentsChanged();
}

// --- passwords

void DocumentManager::setPasswordDialog(PasswordDialog dialog)
{
    if (m_passwordDialog == dialog)
        return;
    const PasswordDialog previous = m_passwordDialog;
    m_passwordDialog = dialog;
    emit passwordDialogChanged(dialog, previous);
}

void DocumentManager::showPasswordInput(const QString &id)
{
    m_passwordDocId = id;
    if (m_pageArea == PageArea::Loading)
        setPageArea(restingArea());
    setPasswordDialog(PasswordDialog::Prompt);
}

void DocumentManager::submitPdfPassword(const QString &password)
{
    if (password.isEmpty() || m_passwordDialog != PasswordDialog::Prompt || !m_passwordDocId)
        return;
    setPasswordDialog(PasswordDialog::None);
    loadDocument(*m_passwordDocId, password);
}

void DocumentManager::userHasNoPassword()
{
    if (m_passwordDialog == PasswordDialog::Prompt)
        setPasswordDialog(PasswordDialog::AccessDenied);
}

void DocumentManager::handlePasswordError(const QString &id)
{
    m_passwordDocId = id;
    if (m_pageArea == PageArea::Loading)
        setPageArea(restingArea());
    setPasswordDialog(PasswordDialog::AccessDenied);
}

void DocumentManager::retryPassword()
{
    if (m_passwordDialog == PasswordDialog::AccessDenied)
        setPasswordDialog(PasswordDialog::Prompt);
}

void DocumentManager::removeFileAndClose()
{
    setPasswordDialog(PasswordDialog::None);
    if (!m_passwordDocId)
        return;
    const QString id = *std::exchange(m_passwordDocId, std::nullopt);
    const bool wasActive = m_state.activeDocId == id;
    m_state.documents.removeIf([&](const DocumentEntry &entry) { return entry.id == id; });
    m_listChanged = true;
    if (wasActive) {
        if (m_state.documents.isEmpty()) {
            returnToEmptyWorkspace();
        } else {
            // No other document is opened: the page area stays empty until
            // the user picks one in the drawer.
            dropPendingOpen();
            m_active.reset();
            m_liveDocId.reset();
            m_state.activePdf.reset();
            m_state.activeDocId.reset();
            m_state.currentFileName.reset();
            setPageArea(restingArea());
        }
    }
    emit documentsChanged();
}

// --- large documents

void DocumentManager::checkPdfSize(int pageCount)
{
    if (pageCount <= kLargeDocumentPages || m_largeDocNoticeShown)
        return;
    m_largeDocNoticeShown = true;
    m_largeDocNoticeVisible = true;
    emit largeDocNoticeVisibleChanged(true);
}

void DocumentManager::closeLargePdfModal()
{
    if (!m_largeDocNoticeVisible)
        return;
    m_largeDocNoticeVisible = false;
    emit largeDocNoticeVisibleChanged(false);
}

// --- drawer and header

void DocumentManager::openDocsPanel()
{
    if (m_docsPanelOpen)
        return;
    m_docsPanelOpen = true;
    emit docsPanelOpenChanged(true);
}

void DocumentManager::closeDocsPanel()
{
    if (!m_docsPanelOpen)
        return;
    m_docsPanelOpen = false;
    emit docsPanelOpenChanged(false);
}

QString DocumentManager::headerSubtitle() const
{
    if (!m_listChanged)
        return trKey("head_sub", QStringLiteral("| PDF to CSV"));
    return documentCountSubtitle(m_state.documents.size());
}

} // namespace tf
