#pragma once

#include "DocumentList.h"
#include "core/AppState.h"
#include "pdf/PdfEngine.h"
#include "host/FileTypes.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace tf {

// Which password dialog is up for the document awaiting a password.
enum class PasswordDialog { None, Prompt, AccessDenied };

// What the page area shows.
enum class PageArea {
    Empty,   // the empty-workspace message: no document has been shown yet, or none is left
    Loading, // the loader, while a document opens
    Page,    // the page frame with the active document's page
    Blank,   // nothing: the active document did not open, or it was removed
};

// The list of loaded PDF files and which of them is active: adding chosen or
// dropped files, opening one (on a worker), switching between them through the
// document snapshots of AppState, removing them, the password questions, the
// large-document notice and the state of the documents drawer.
//
// Only the most recently started open may take effect: every open gets a
// generation number, and an older one that finishes later is dropped without
// touching the state. Widgets render the state kept here and call the
// operations; every operation works without them.
class DocumentManager : public QObject
{
    Q_OBJECT
public:
    // Documents with more pages than this get the large-document notice.
    static constexpr int kLargeDocumentPages = 70;

    DocumentManager(AppState &state, std::shared_ptr<const PdfEngine> engine, QObject *parent = nullptr);
    ~DocumentManager() override;

    AppState &state() const { return m_state; }

    // --- adding
    // The most documents the list may hold; 0 or less means no limit. Either
    // a fixed number or a source read at every addition (the preference as
    // it is at that moment).
    void setDocumentLimit(int limit)
    {
        m_limit = limit;
        m_limitSource = nullptr;
    }
    void setDocumentLimitSource(std::function<int()> source) { m_limitSource = std::move(source); }
    int documentLimit() const { return m_limitSource ? m_limitSource() : m_limit; }
    // Adds the PDF files of an Open-dialog selection (other types are skipped).
    // The first file added to an empty list is opened at once; the rest wait
    // in the list. The limit stops the rest of the selection with a message.
    void handleMultiUpload(const QList<PickedFile> &files);
    // The same for files dropped on the window.
    void loadDroppedFiles(const QList<PickedFile> &files);

    // --- opening
    // Opens the document and makes it active. Without a password the active
    // document's state is saved first and the live fields are reset; with one
    // (the retry from the password prompt) nothing is saved or reset.
    void loadDocument(const QString &id, const std::optional<QString> &password = std::nullopt);
    // A press on a drawer entry, the active one included: saves the active
    // document's state, then opens the pressed one from its saved state.
    void openFromDrawer(const QString &id);
    bool isOpening() const { return m_pendingOpen.has_value(); }
    PageArea pageArea() const { return m_pageArea; }
    bool loaderVisible() const { return m_pageArea == PageArea::Loading; }
    const std::shared_ptr<const PdfDocument> &activeDocument() const { return m_active; }

    // --- removing
    // Removes the document without asking. Removing the active one opens the
    // first remaining document, or returns to the empty workspace.
    void removeDocument(const QString &id);

    // --- passwords
    // The document awaiting a password (while a dialog is up or a typed
    // password is being tried).
    std::optional<QString> passwordDocId() const { return m_passwordDocId; }
    PasswordDialog passwordDialog() const { return m_passwordDialog; }
    void showPasswordInput(const QString &id);
    // Tries the typed password; an empty one does nothing. The password is
    // kept only in the document's entry once it has opened the file.
    void submitPdfPassword(const QString &password);
    void userHasNoPassword();
    void handlePasswordError(const QString &id);
    void retryPassword();
    // Removes the document awaiting a password. If it was active, no document
    // is active afterwards and none other is opened.
    void removeFileAndClose();

    // --- large documents
    // Shows the notice for a document of more than 70 pages, once per run.
    void checkPdfSize(int pageCount);
    bool largeDocNoticeShown() const { return m_largeDocNoticeShown; }
    bool largeDocNoticeVisible() const { return m_largeDocNoticeVisible; }
    void closeLargePdfModal();

    // --- drawer and header
    bool docsPanelOpen() const { return m_docsPanelOpen; }
    void openDocsPanel();
    void closeDocsPanel();
    QList<DocumentRow> docsList() const { return documentRows(m_state); }
    // The header's subtitle: the translated "head_sub" until the list first
    // changes, then the document count.
    QString headerSubtitle() const;

signals:
    void loaderVisibleChanged(bool visible);
    void pageAreaChanged(tf::PageArea area);
    // The active document is about to change or close: renders and
    // extractions in progress stop, the page is cleared.
    void aboutToSwitch();
    // The file opened; the state's restore step follows at once.
    void documentOpened(const std::shared_ptr<const tf::PdfDocument> &document);
    // The file needs a (correct) password; a password dialog is up now.
    void passwordNeeded(const QString &id, bool wrongPassword);
    void passwordDialogChanged(tf::PasswordDialog dialog, tf::PasswordDialog previous);
    void largeDocNoticeVisibleChanged(bool visible);
    void docsPanelOpenChanged(bool open);
    // The list, the active document or a document's results changed: the
    // drawer's list and the header subtitle are redrawn.
    void documentsChanged();
    // A message for the user (a box with an OK button).
    void message(const QString &text);
    // The document limit stopped an addition (the message has been sent).
    void limitReached(int limit);

private:
    void addFiles(const QList<PickedFile> &files);
    void onOpened(quint64 generation, const QString &id, const std::optional<QString> &password,
                  const OpenResult &result);
    void saveActiveState();
    void dropPendingOpen();
    void clearLeftoverResults();
    void returnToEmptyWorkspace();
    void setPageArea(PageArea area);
    PageArea restingArea() const;
    void setPasswordDialog(PasswordDialog dialog);

    AppState &m_state;
    std::shared_ptr<const PdfEngine> m_engine;
    std::shared_ptr<const PdfDocument> m_active;
    // The document whose saved state is in the live fields; none while a
    // document opens or after an open failed, when the live fields hold
    // nothing of it that could be saved.
    std::optional<QString> m_liveDocId;
    int m_limit = 0;
    std::function<int()> m_limitSource;
    quint64 m_generation = 0;
    std::optional<quint64> m_pendingOpen;
    PageArea m_pageArea = PageArea::Empty;
    bool m_emptyMessage = true; // hidden once a document has been shown
    std::optional<QString> m_passwordDocId;
    PasswordDialog m_passwordDialog = PasswordDialog::None;
    bool m_largeDocNoticeShown = false;
    bool m_largeDocNoticeVisible = false;
    bool m_docsPanelOpen = false;
    bool m_listChanged = false; // the header shows the count from the first change on
};

} // namespace tf
