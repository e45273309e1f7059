#pragma once

#include "SettingsController.h"

#include "ui/ModalOverlay.h"

QT_BEGIN_NAMESPACE
class QLabel;
class QPushButton;
class QToolButton;
QT_END_NAMESPACE

namespace tf {

class ExtractionSettingsView;
class LanguageSettingsView;
class PerformanceSettingsView;
class RowToleranceDemo;
class SlidingStack;

// The Settings drawer: slides in from the right edge of the host window over
// a dimming backdrop. A header (back button, the view's title, close button),
// four sliding views and a footer with "Save Changes". It opens and closes
// when the controller says so; Escape, the backdrop and the close button ask
// the controller to close it without saving.
class SettingsDrawer : public ModalOverlay
{
    Q_OBJECT
public:
    static constexpr int kWidth = 400;

    SettingsDrawer(SettingsController &controller, QWidget *host);
    ~SettingsDrawer() override;

    QLabel *titleLabel() const { return m_title; }
    QToolButton *backButton() const { return m_back; }
    QToolButton *closeButton() const { return m_close; }
    QPushButton *saveButton() const { return m_save; }
    SlidingStack *views() const { return m_views; }
    ExtractionSettingsView *extractionView() const { return m_extraction; }
    PerformanceSettingsView *performanceView() const { return m_performance; }
    LanguageSettingsView *languageView() const { return m_languages; }
    RowToleranceDemo *demo() const { return m_demo; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildHeader(QWidget *parent);
    QWidget *buildFooter(QWidget *parent);
    void showView(SettingsController::View view);
    void showDemo(bool visible);

    SettingsController &m_controller;
    QLabel *m_title = nullptr;
    QToolButton *m_back = nullptr;
    QToolButton *m_close = nullptr;
    QPushButton *m_save = nullptr;
    SlidingStack *m_views = nullptr;
    ExtractionSettingsView *m_extraction = nullptr;
    PerformanceSettingsView *m_performance = nullptr;
    LanguageSettingsView *m_languages = nullptr;
    RowToleranceDemo *m_demo = nullptr;
    QWidget *m_firstFocus = nullptr;
};

} // namespace tf
