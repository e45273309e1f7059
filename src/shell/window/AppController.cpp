#include "AppController.h"

#include "ui/Localizer.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcApp, "tallyfold.app")

namespace tf {

AppController::AppController(HostServices &host, std::shared_ptr<const PdfEngine> engine, QObject *parent)
    : QObject(parent)
    , m_host(host)
    , m_engine(std::make_shared<RecognisingEngine>(std::move(engine), OcrMode::Never, nullptr))
    , m_documents(m_state, m_engine)
    , m_extraction(m_state)
    , m_zoneEditor(m_state)
    , m_viewer(m_state)
    , m_recognition(m_viewer, [this] { return m_state.prefs.ocrChoice(); })
    , m_preview(m_state, host)
    , m_dragDrop(host, m_documents)
    , m_templates(m_state, host, [this] { return m_viewer.pageCount(); })
    , m_settings(m_state.prefs, m_graphics, host)
    , m_dataEditor(m_state, host)
    , m_batchViewer(m_state, host)
{
    m_zoneEditor.setConfirmFunction([this](const QString &question, std::function<void(bool)> answer) {
        m_host.askConfirmation(question, std::move(answer));
    });
    // The chosen language is kept in the preferences store between runs.
    Localizer::instance().setStore(this, [this](const QString &code) {
        m_host.setPreference(QStringLiteral("app_lang"), code);
    });
    m_settings.setOcrLanguageChoices(installedOcrLanguages());
    connectParts();
    applyTextRecognition();
}

AppController::~AppController() = default;

void AppController::applyTextRecognition()
{
    const QString languages = m_state.prefs.ocrLanguages();
    OcrDocument::EngineFactory factory = [languages] { return createTesseractEngine(languages); };
    m_engine->setReading(ocrModeFor(m_state.prefs.ocrChoice()), factory);
    m_recognition.applyChoice(std::move(factory));
}

void AppController::applyStoredLanguage()
{
    Localizer::instance().setLanguage(
        m_host.preference(QStringLiteral("app_lang")).value_or(QStringLiteral("en")));
    m_settings.highlightLang(Localizer::instance().language());
}

void AppController::connectParts()
{
    const auto show = [this](const QString &text) { m_host.showMessage(text); };
    connect(&m_documents, &DocumentManager::message, this, show);
    connect(&m_extraction, &ExtractionController::message, this, show);
    // Switching documents stops what belonged to the one before.
    connect(&m_documents, &DocumentManager::aboutToSwitch, this, [this] {
        m_extraction.abandon();
        m_viewer.clearDocument();
    });
    connect(&m_documents, &DocumentManager::documentOpened, this,
            [this](const std::shared_ptr<const PdfDocument> &document) { m_viewer.setDocument(document); });
    connect(&m_documents, &DocumentManager::documentsChanged, this, &AppController::documentsChanged);
    connect(&m_batchViewer, &BatchViewer::docsPanelCloseRequested, &m_documents, &DocumentManager::closeDocsPanel);
    // The preview's notice about the pages read follows the page mode.
    connect(&m_viewer, &PageViewer::pageModeChanged, &m_state, &AppState::redrawPreview);

    // The document limit is read at every addition, so a saved change applies at once.
    m_documents.setDocumentLimitSource([this] { return m_graphics.maxDocsPerSession; });
    m_recognition.setTimeLimitSource([this] {
        return std::chrono::milliseconds(qint64(m_state.prefs.pageTimeoutSeconds() * 1000));
    });

    // Scanned pages an extraction could not read: say what would read them.
    // Once per document: a statement with blank pages under its zones would
    // otherwise say so after every extraction.
    connect(&m_extraction, &ExtractionController::pagesWithoutText, this, [this](const QList<int> &pages) {
        if (!m_state.activeDocId || m_toldAboutScans.contains(*m_state.activeDocId))
            return;
        m_toldAboutScans.insert(*m_state.activeDocId);
        QStringList numbers;
        for (int page : pages)
            numbers.append(QString::number(page));
        QString text = trKey("ocr_pages_no_text", QStringLiteral("These pages have no text layer and gave no rows: %1."))
                           .arg(numbers.join(QStringLiteral(", ")));
        switch (m_state.prefs.ocrChoice()) {
        case OcrChoice::Never:
            text += u' ' + trKey("ocr_turn_on", QStringLiteral("To read scanned pages, choose “Always” or “Ask for each page” under Text Recognition (OCR) in Settings."));
            break;
        case OcrChoice::Ask:
            text += u' ' + trKey("ocr_read_hint", QStringLiteral("Use “Read this page with OCR” above such a page, or choose “Always” under Text Recognition (OCR) in Settings."));
            break;
        case OcrChoice::Always:
            break; // they were read, and nothing was found on them
        }
        m_host.showMessage(text);
    });

    // A page read by an extraction may be the one shown.
    connect(&m_extraction, &ExtractionController::busyChanged, this, [this](bool busy) {
        if (!busy && m_recognition.notice() != PageRecognition::Notice::None)
            m_recognition.recheckShownPage();
    });

    // Saving the settings brings what is on show up to date.
    // A run in progress counts: it would otherwise finish with the old settings.
    m_settings.setHasRows([this] { return !m_state.extractedData.isEmpty() || m_extraction.isBusy(); });
    m_settings.setTextBoundsShown([this] { return m_state.showTextBounds; });
    connect(&m_settings, &SettingsController::textBoundsRebuildRequested, &m_viewer,
            &PageViewer::processCurrentPageTextForDebug);
    // Before the follow-ups of a save: an extraction run again reads with the new setting.
    connect(&m_settings, &SettingsController::saved, this, &AppController::applyTextRecognition);
    m_extraction.setConfirm([this](const QString &question, std::function<void(bool)> answer) {
        m_host.askConfirmation(question, std::move(answer));
    });
    connect(&m_settings, &SettingsController::rerunExtractionRequested, &m_extraction,
            &ExtractionController::restart);
    // Page-break marks change how the rows are shown (and the CSV's columns).
    connect(&m_settings, &SettingsController::pageBreakPrefsChanged, &m_state, &AppState::redrawPreview);
}

void AppController::loadPreferences()
{
    m_settings.loadStoredPreferences();
    applyTextRecognition();
}

void AppController::uploadPdf()
{
    m_host.pickOpenFiles(FileFilter{QStringLiteral("PDF"), {QStringLiteral("pdf")}}, true,
                         [this](const QList<PickedFile> &files) { m_documents.handleMultiUpload(files); });
}

void AppController::extract()
{
    m_extraction.processExtraction();
}

void AppController::setPageMode(PageMode mode)
{
    m_viewer.setPageMode(mode);
}

void AppController::extractAllPages()
{
    setPageMode(PageMode::All);
    extract();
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
