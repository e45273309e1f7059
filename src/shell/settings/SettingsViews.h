#pragma once

#include <QColorDialog>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

QT_BEGIN_NAMESPACE
class QGraphicsOpacityEffect;
class QComboBox;
class QLabel;
class QVBoxLayout;
class QPushButton;
class QSlider;
class QToolButton;
class QVariantAnimation;
QT_END_NAMESPACE

namespace tf {

class ColorSwatch;
class CountField;
class LanguageButton;
class SettingsController;
class ToggleSwitch;

// The four views of the Settings drawer. Each shows the controller's state
// and forwards its input to it; none changes a preference itself.

// Three large buttons leading to the other views.
class SettingsMainView : public QWidget
{
    Q_OBJECT
public:
    explicit SettingsMainView(SettingsController &controller, QWidget *parent = nullptr);
};

// Row tolerance, strictness, page breaks, forced row merge and the page time limit.
class ExtractionSettingsView : public QWidget
{
    Q_OBJECT
public:
    explicit ExtractionSettingsView(SettingsController &controller, QWidget *parent = nullptr);

    QToolButton *helpButton() const { return m_help; }
    QWidget *pageBreakOptions() const { return m_options; }
    // The options panel's dimming (1 shown, 0.5 collapsed).
    qreal optionsOpacity() const;
    QColorDialog *colorDialog() const { return m_colorDialog; }

private:
    QWidget *buildPageBreakOptions();
    void buildTextRecognition(QVBoxLayout *column);
    void showOcrChoices();
    void showControls();
    void showValueLabels();
    void showPageBreakLook();
    void setOptionsExpanded(bool expanded, bool animate);
    void openColorDialog();

    SettingsController &m_controller;
    QToolButton *m_help;
    QLabel *m_rowValue;
    QLabel *m_strictValue;
    QSlider *m_rowTolerance;
    QSlider *m_strictness;
    ToggleSwitch *m_pageBreaks;
    ToggleSwitch *m_merge;
    CountField *m_pageTimeout;
    QComboBox *m_ocrChoice;
    QComboBox *m_ocrLanguage;
    QWidget *m_options;
    QGraphicsOpacityEffect *m_optionsDim;
    QVariantAnimation *m_optionsHeight;
    QHash<QString, QPushButton *> m_styleButtons;
    QWidget *m_colorRow;
    QLabel *m_colorLabel;
    QPushButton *m_picker;
    QList<ColorSwatch *> m_presets;
    QPointer<QColorDialog> m_colorDialog;
};

// Visual effects, animations, the document limit and a tip.
class PerformanceSettingsView : public QWidget
{
    Q_OBJECT
public:
    explicit PerformanceSettingsView(SettingsController &controller, QWidget *parent = nullptr);

private:
    void showControls();

    SettingsController &m_controller;
    ToggleSwitch *m_effects;
    ToggleSwitch *m_animations;
    CountField *m_maxDocs;
};

// The interface languages; a press applies one at once.
class LanguageSettingsView : public QWidget
{
    Q_OBJECT
public:
    explicit LanguageSettingsView(SettingsController &controller, QWidget *parent = nullptr);

    LanguageButton *button(const QString &code) const;

private:
    QList<LanguageButton *> m_buttons;
};

} // namespace tf
