#include "AppController.h"

#include "ui/Localizer.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcApp, "tallyfold.app")

namespace tf {

AppController::AppController(HostServices &host, std::shared_ptr<const PdfEngine> engine, QObject *parent)
    : QObject(parent)
    , m_host(host)
    , m_documents(m_state, std::move(engine))
    , m_extraction(m_state)
    , m_zoneEditor(m_state)
    , m_viewer(m_state)
    , m_preview(m_state, host)
{
    m_zoneEditor.setConfirmFunction([this](const QString &question, std::function<void(bool)> answer) {
        m_host.askConfirmation(question, std::move(answer));
    });
    // The chosen language is kept in the preferences store between runs.
    Localizer::instance().setStore([this](const QString &code) {
        m_host.setPreference(QStringLiteral("app_lang"), code);
    });
    connectParts();
}

AppController::~AppController()
{
    Localizer::instance().setStore({});
}

void AppController::applyStoredLanguage()
{
    Localizer::instance().setLanguage(
        m_host.preference(QStringLiteral("app_lang")).value_or(QStringLiteral("en")));
}

void AppController::connectParts()
{
    const auto show = [this](const QString &text) { m_host.showMessage(text); };
    connect(&m_documents, &DocumentManager::message, this, show);
    connect(&m_extraction, &ExtractionController::message, this, show);
    connect(&m_documents, &DocumentManager::limitReached, this, [this](int limit) {
        m_host.showMessage(QStringLiteral("PDF limit reached ({n}). Increase it in Settings → Performance.")
                               .replace(QStringLiteral("{n}"), QString::number(limit)));
    });
    connect(&m_documents, &DocumentManager::passwordNeeded, this, [this](const QString &, bool wrong) {
        // The password prompt arrives with the documents drawer; until then
        // the user at least learns why nothing opened.
        m_host.showMessage(wrong ? QStringLiteral("The password is not correct.")
                                 : QStringLiteral("This PDF is protected by a password."));
    });

    // Switching documents stops what belonged to the one before.
    connect(&m_documents, &DocumentManager::aboutToSwitch, this, [this] {
        m_extraction.abandon();
        m_viewer.clearDocument();
    });
    connect(&m_documents, &DocumentManager::documentOpened, this,
            [this](const std::shared_ptr<const PdfDocument> &document) { m_viewer.setDocument(document); });
    connect(&m_documents, &DocumentManager::loaderVisibleChanged, this, &AppController::loaderVisibleChanged);
    connect(&m_documents, &DocumentManager::documentsChanged, this, &AppController::documentsChanged);
}

void AppController::loadPreferences()
{
    const std::optional<QString> stored = m_host.preference(QString::fromLatin1(ExtractionPrefs::kStoreKey));
    if (!stored)
        return;
    ExtractionPrefs prefs;
    QString error;
    if (!prefs.mergeStored(*stored, &error)) {
        qCWarning(lcApp) << "Error loading prefs" << error;
        return;
    }
    m_state.prefs = prefs;
}

void AppController::uploadPdf()
{
    m_host.pickOpenFiles(FileFilter{QStringLiteral("PDF"), {QStringLiteral("pdf")}}, true,
                         [this](const QList<PickedFile> &files) {
                             // When no listed file opened (damaged, or waiting for a
                             // password) nothing shows, and the window has no list to
                             // pick another from yet: the first new file is opened.
                             const qsizetype before = m_state.documents.size();
                             const bool nothingShown = before > 0 && !m_documents.activeDocument()
                                                       && !m_documents.isOpening();
                             m_documents.handleMultiUpload(files);
                             if (nothingShown && m_state.documents.size() > before)
                                 m_documents.loadDocument(m_state.documents.at(before).id);
                         });
}

void AppController::extract()
{
    m_extraction.processExtraction();
}

void AppController::setPageMode(PageMode mode)
{
    m_viewer.setPageMode(mode);
}

void AppController::setAutoSnap(bool on)
{
    m_zoneEditor.setAutoSnap(on);
}

void AppController::setShowTextBounds(bool on)
{
    m_viewer.toggleDebugMode(on);
}

} // namespace tf
