#pragma once

#include "core/ExtractionPrefs.h"
#include "core/GraphicsPrefs.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

namespace tf {

class HostServices;

// One preset colour of the page-break colour row.
struct ColorPreset
{
    QString color;   // "#475569"
    QString tooltip; // "Medium Grey"
};

// The Settings drawer's operations, without widgets. It holds the drawer's
// control values while the drawer is open (the draft) and acts on the live
// preference records: the page-break switch, style and colour change the
// extraction preferences at once; everything else only when saved. The
// drawer widget shows this state and forwards its input here.
class SettingsController : public QObject
{
    Q_OBJECT
public:
    enum class View { Main, Extraction, Graphics, Languages };
    Q_ENUM(View)

    static constexpr int kRowToleranceMin = 0;
    static constexpr int kRowToleranceMax = 40;
    static constexpr int kStrictnessMin = 5;
    static constexpr int kStrictnessMax = 95;
    static constexpr int kStrictnessStep = 5;
    static constexpr int kMaxDocsFieldMax = 500; // the field's arrows stop here; typing may go beyond

    SettingsController(ExtractionPrefs &prefs, GraphicsPrefs &graphics, HostServices &host,
                       QObject *parent = nullptr);

    // What saving needs to know about the rest of the window: whether rows
    // were extracted (they are extracted again with the new settings) and
    // whether the text-bounds overlay is on (it is rebuilt). Both default to no.
    void setHasRows(std::function<bool()> hasRows) { m_hasRows = std::move(hasRows); }
    void setTextBoundsShown(std::function<bool()> shown) { m_textBoundsShown = std::move(shown); }

    // Start-up: reads both stored records (graphics first) in one guarded
    // step, switches the low-spec mode on when effects are off and announces
    // the document limit. An unreadable value leaves both at their defaults,
    // logs "Error loading prefs" and returns false.
    bool loadStoredPreferences();

    const ExtractionPrefs &prefs() const { return m_prefs; }
    const GraphicsPrefs &graphics() const { return m_graphics; }

    // --- operations
    void openSettingsModal();
    void navigateSettings(View view);
    void highlightLang(const QString &code);
    void updateSettingsUI();
    void togglePageBreakOptions();
    void setPageBreakStyle(const QString &style);
    void setPageBreakColor(const QString &color);
    void saveSettings();
    void closeSettings();
    // A language button: applies (and stores) the language at once and marks it.
    void chooseLanguage(const QString &code);
    // The row-tolerance help button: shows or hides the demonstration.
    void toggleGif();
    void hideGif();

    // --- the controls (the draft); setters hold values in the controls' ranges
    int rowTolerance() const { return m_rowTolerance; }
    void setRowTolerance(int value);
    int strictness() const { return m_strictness; }
    void setStrictness(int value);
    bool showPageBreaksChecked() const { return m_showPageBreaks; }
    void setShowPageBreaksChecked(bool on); // applies it (togglePageBreakOptions)
    bool mergeRowsChecked() const { return m_mergeRows; }
    void setMergeRowsChecked(bool on) { m_mergeRows = on; }
    bool effectsChecked() const { return m_effects; }
    void setEffectsChecked(bool on) { m_effects = on; }
    bool animationsChecked() const { return m_animations; }
    void setAnimationsChecked(bool on) { m_animations = on; }
    QString maxDocsText() const { return m_maxDocsText; }
    void setMaxDocsText(const QString &text) { m_maxDocsText = text; }
    // Seconds a page's text may take to read before the page is skipped.
    QString pageTimeoutText() const { return m_pageTimeoutText; }
    void setPageTimeoutText(const QString &text) { m_pageTimeoutText = text; }
    // When pages are read from their images, and in which language.
    OcrChoice ocrChoice() const { return m_ocrChoice; }
    void setOcrChoice(OcrChoice choice) { m_ocrChoice = choice; }
    QString ocrLanguages() const { return m_ocrLanguages; }
    void setOcrLanguages(const QString &languages) { m_ocrLanguages = languages; }
    // The reading languages installed on this machine ("eng", "deu", ...).
    QStringList ocrLanguageChoices() const { return m_ocrLanguageChoices; }
    void setOcrLanguageChoices(const QStringList &languages) { m_ocrLanguageChoices = languages; }

    // --- what the drawer shows
    bool isOpen() const { return m_open; }
    View view() const { return m_view; }
    bool backVisible() const { return m_view != View::Main; }
    // The title of the view shown, in the current language.
    QString title() const;
    static const char *titleKey(View view);
    QString rowToleranceLabel() const { return m_rowToleranceLabel; } // "10 px"
    QString strictnessLabel() const { return m_strictnessLabel; }     // "65 %"
    bool pageBreakOptionsExpanded() const { return m_optionsExpanded; }
    QString pageBreakStyle() const; // as applied: "column", "line" or "color"
    bool colorRowVisible() const;
    // "Line Color" (translated) for the line style, "Background Color" otherwise.
    QString colorRowLabel() const;
    QList<ColorPreset> presets() const; // of the current style
    QString pickerColor() const;        // the colour the picker shows
    QString ringedPreset() const;       // the preset equal to the colour, or empty
    QString highlightedLanguage() const { return m_highlightedLanguage; }
    bool gifVisible() const { return m_gifVisible; }

    static QList<ColorPreset> presetsFor(const QString &style);
    // How a field text becomes a document limit: a whole number, or 0 when it
    // is not a number or below 0.
    static int maxDocsFromText(const QString &text);
    // How a field text becomes the page time limit: a whole number of
    // seconds held in range, or the default when it is not a number above 0.
    static int pageTimeoutFromText(const QString &text);

signals:
    void openChanged(bool open);
    void viewChanged(SettingsController::View view);
    // The controls were filled from the records (on opening).
    void controlsChanged();
    // updateSettingsUI: the slider value labels changed.
    void valueLabelsChanged();
    void pageBreakOptionsChanged(bool expanded);
    // Style, colour row, picker colour or ringed preset changed.
    void pageBreakLookChanged();
    // The page-break switch, style or colour changed the extraction
    // preferences in memory (views that show page breaks may redraw).
    void pageBreakPrefsChanged();
    void highlightedLanguageChanged(const QString &code);
    void gifVisibleChanged(bool visible);

    // After a save, in this order: saved, then the follow-ups that apply.
    void saved();
    void documentLimitChanged(int limit);
    void textBoundsRebuildRequested();
    void rerunExtractionRequested();

private:
    void setOpen(bool open);

    ExtractionPrefs &m_prefs;
    ExtractionPrefs m_prefsAtOpen;
    GraphicsPrefs &m_graphics;
    HostServices &m_host;
    std::function<bool()> m_hasRows;
    std::function<bool()> m_textBoundsShown;

    bool m_open = false;
    View m_view = View::Main;
    int m_rowTolerance = 10;
    int m_strictness = 65;
    bool m_showPageBreaks = true;
    bool m_mergeRows = false;
    bool m_effects = true;
    bool m_animations = true;
    QString m_maxDocsText = QStringLiteral("0");
    QString m_pageTimeoutText = QStringLiteral("20");
    OcrChoice m_ocrChoice = OcrChoice::Ask;
    QString m_ocrLanguages = QStringLiteral("eng");
    QStringList m_ocrLanguageChoices;
    QString m_rowToleranceLabel;
    QString m_strictnessLabel;
    bool m_optionsExpanded = true;
    QString m_highlightedLanguage;
    bool m_gifVisible = false;
};

} // namespace tf
