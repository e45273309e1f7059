#pragma once

#include <QMainWindow>
#include <QPointer>

namespace tf {

class AccessDeniedDialog;
class AppController;
class DocumentsDrawer;
class LargeDocumentNotice;
class PasswordPrompt;
class SettingsDrawer;
class TemplateDialogs;
class CanvasToolbar;
class DataPreviewPanel;
class DataEditorWindow;
class HeaderBar;
class KeyDispatcher;
class ShortcutsDialog;
class StartupReveal;
class TourOverlay;
class TutorialController;
class WelcomeDialog;
class PageCanvasView;
class ScanNotice;
class UnloadGuard;
class WorkspaceLayout;
class ZoneListPanel;
class ZoneOverlay;

// The one main window: header, zones sidebar, page viewer with its toolbar,
// and the data preview. It shows the controller's state and forwards input.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(AppController &app, QWidget *parent = nullptr);
    ~MainWindow() override;

    HeaderBar *header() const { return m_header; }
    ZoneListPanel *zoneList() const { return m_zoneList; }
    CanvasToolbar *canvasToolbar() const { return m_toolbar; }
    PageCanvasView *canvas() const { return m_canvas; }
    ZoneOverlay *overlay() const { return m_overlay; }
    DataPreviewPanel *preview() const { return m_preview; }
    WorkspaceLayout *workspace() const { return m_workspace; }
    DocumentsDrawer *documentsDrawer() const { return m_documentsDrawer; }
    PasswordPrompt *passwordPrompt() const { return m_passwordPrompt; }
    AccessDeniedDialog *accessDenied() const { return m_accessDenied; }
    LargeDocumentNotice *largeDocumentNotice() const { return m_largeNotice; }
    TemplateDialogs *templateDialogs() const { return m_templateDialogs; }
    SettingsDrawer *settingsDrawer() const { return m_settingsDrawer; }
    DataEditorWindow *dataEditorWindow() const { return m_dataEditorWindow; }
    KeyDispatcher *keyDispatcher() const { return m_keys; }
    ShortcutsDialog *shortcutsDialog() const { return m_shortcuts; }
    TutorialController &tutorial() const { return *m_tutorial; }
    WelcomeDialog *welcomeDialog() const { return m_welcome; }
    TourOverlay *tourOverlay() const { return m_tour; }
    // The start-up reveal while it runs, else null.
    StartupReveal *startupReveal() const;

    // The last step of start-up: reveals the window (at once when animations
    // are off or in low-spec mode) and greets a first-time user.
    void playHeaderAnimation();
    void openShortcuts();
    void closeShortcuts();

protected:
    // Keeps the window's size, place and maximised state for the next run.
    void closeEvent(QCloseEvent *event) override;

private:
    void connectHeader();
    void connectDocuments();
    void connectTemplates();
    // The keyboard: one dispatcher and the layers Escape closes (WindowKeys.cpp).
    void installKeys();
    // Welcome dialog and tour (WindowOnboarding.cpp).
    void installOnboarding();
    // The page area shows the empty workspace, the loader, the page or nothing.
    void showPageArea();
    void showSubtitle();

    AppController &m_app;
    HeaderBar *m_header = nullptr;
    ZoneListPanel *m_zoneList = nullptr;
    CanvasToolbar *m_toolbar = nullptr;
    PageCanvasView *m_canvas = nullptr;
    ScanNotice *m_scanNotice = nullptr;
    ZoneOverlay *m_overlay = nullptr;
    DataPreviewPanel *m_preview = nullptr;
    WorkspaceLayout *m_workspace = nullptr;
    UnloadGuard *m_unloadGuard = nullptr;
    DocumentsDrawer *m_documentsDrawer = nullptr;
    PasswordPrompt *m_passwordPrompt = nullptr;
    AccessDeniedDialog *m_accessDenied = nullptr;
    LargeDocumentNotice *m_largeNotice = nullptr;
    TemplateDialogs *m_templateDialogs = nullptr;
    SettingsDrawer *m_settingsDrawer = nullptr;
    DataEditorWindow *m_dataEditorWindow = nullptr;
    ShortcutsDialog *m_shortcuts = nullptr;
    KeyDispatcher *m_keys = nullptr;
    TutorialController *m_tutorial = nullptr;
    WelcomeDialog *m_welcome = nullptr;
    TourOverlay *m_tour = nullptr;
    QPointer<QWidget> m_reveal;
};

} // namespace tf
