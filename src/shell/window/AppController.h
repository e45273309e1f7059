#pragma once

#include "core/AppState.h"
#include "core/ExtractionController.h"
#include "core/GraphicsPrefs.h"
#include "documents/DocumentManager.h"
#include "documents/DragDropManager.h"
#include "editor/BatchViewer.h"
#include "editor/DataEditor.h"
#include "host/HostServices.h"
#include "shell/preview/PreviewController.h"
#include "shell/settings/SettingsController.h"
#include "viewer/ZoneEditor.h"
#include "viewer/canvas/PageRecognition.h"
#include "viewer/canvas/PageViewer.h"
#include "viewer/templates/TemplateController.h"

#include <QObject>
#include <QSet>

#include <memory>

namespace tf {

// The application without its widgets: one AppState and the controllers that
// act on it, connected to each other and to the host. The main window shows
// this and forwards input to it; tests drive it directly.
class AppController : public QObject
{
    Q_OBJECT
public:
    AppController(HostServices &host, std::shared_ptr<const PdfEngine> engine, QObject *parent = nullptr);
    ~AppController() override;

    AppState &state() { return m_state; }
    HostServices &host() { return m_host; }
    DocumentManager &documents() { return m_documents; }
    ExtractionController &extraction() { return m_extraction; }
    ZoneEditor &zoneEditor() { return m_zoneEditor; }
    PageViewer &viewer() { return m_viewer; }
    PageRecognition &recognition() { return m_recognition; }
    PreviewController &preview() { return m_preview; }
    DragDropManager &dragDrop() { return m_dragDrop; }
    TemplateController &templates() { return m_templates; }
    SettingsController &settings() { return m_settings; }
    DataEditor &dataEditor() { return m_dataEditor; }
    BatchViewer &batchViewer() { return m_batchViewer; }
    const GraphicsPrefs &graphics() const { return m_graphics; }

    // Reads the stored graphics and extraction preferences (a stored value
    // that is not JSON leaves both at their defaults and is logged).
    void loadPreferences();
    // Applies the language kept in the store ("en" when none or unknown).
    void applyStoredLanguage();

    // The header's Upload PDF: the Open dialog for several PDF files.
    void uploadPdf();
    void extract();
    void setPageMode(PageMode mode);
    // Switches to every page and extracts them.
    void extractAllPages();
    void setAutoSnap(bool on);
    void setShowTextBounds(bool on);

signals:
    void documentsChanged();

private:
    void connectParts();
    // Gives the documents opened from now on, and the one shown, the
    // recognition setting of the preferences.
    void applyTextRecognition();

    HostServices &m_host;
    AppState m_state;
    // Opens the documents, as ones that can read their page images.
    std::shared_ptr<RecognisingEngine> m_engine;
    DocumentManager m_documents;
    ExtractionController m_extraction;
    ZoneEditor m_zoneEditor;
    PageViewer m_viewer;
    PageRecognition m_recognition;
    PreviewController m_preview;
    DragDropManager m_dragDrop;
    TemplateController m_templates;
    GraphicsPrefs m_graphics;
    SettingsController m_settings;
    DataEditor m_dataEditor;
    BatchViewer m_batchViewer;
    // Documents whose pages without text were pointed out already.
    QSet<QString> m_toldAboutScans;
};

} // namespace tf
