#pragma once

#include "core/AppState.h"
#include "pdf/PdfEngine.h"
#include "shell/FileTypes.h"

#include <QObject>

#include <memory>
#include <optional>

namespace tf {

// The list of loaded PDF files and which of them is active: adding chosen
// files, opening one (asynchronously, on a worker) and switching between them
// through the document snapshots of AppState. Only the most recently started
// open may take effect; an older one that finishes later is dropped.
class DocumentManager : public QObject
{
    Q_OBJECT
public:
    DocumentManager(AppState &state, std::shared_ptr<const PdfEngine> engine, QObject *parent = nullptr);
    ~DocumentManager() override;

    // 0 means no limit.
    void setDocumentLimit(int limit) { m_limit = limit; }
    int documentLimit() const { return m_limit; }

    // Adds the PDF files of an Open-dialog selection; the first file added
    // to an empty list is opened at once.
    void handleMultiUpload(const QList<PickedFile> &files);

    // Opens the document and makes it active. Without a password the active
    // document's state is saved first and the live fields are reset.
    void loadDocument(const QString &id, const std::optional<QString> &password = std::nullopt);

    bool isOpening() const { return m_pendingOpen.has_value(); }
    const std::shared_ptr<const PdfDocument> &activeDocument() const { return m_active; }

signals:
    // The page area shows its loader while a file is being opened.
    void loaderVisibleChanged(bool visible);
    // The active document is about to change: renders in progress stop.
    void aboutToSwitch();
    void documentOpened(const std::shared_ptr<const tf::PdfDocument> &document);
    // The file needs a password (wrongPassword: the one given did not open it).
    void passwordNeeded(const QString &id, bool wrongPassword);
    void documentsChanged();
    void message(const QString &text);
    // The document limit stopped an addition.
    void limitReached(int limit);

private:
    void onOpened(quint64 generation, const QString &id, const std::optional<QString> &password,
                  const OpenResult &result);

    AppState &m_state;
    std::shared_ptr<const PdfEngine> m_engine;
    std::shared_ptr<const PdfDocument> m_active;
    int m_limit = 0;
    quint64 m_generation = 0;
    std::optional<quint64> m_pendingOpen;
};

} // namespace tf
