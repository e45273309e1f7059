/*
 * Backs the Settings drawer by keeping a draft of control values between opening and saving, while
 * the page-break switch, style and colour are written into the live extraction preferences as soon
 * as they change. openSettingsModal copies both records into the draft, snapping slider values
 * onto their ranges, and snapshots the extraction preferences. saveSettings writes the draft back,
 * stores both records through the host, closes the drawer and then emits its follow-up signals.
 * openSettingsModal must run before saveSettings, because that snapshot decides whether extraction
 * reruns. Low-spec motion follows the effects flag both at load and at save.
 */
#include "SettingsController.h"

#include "core/OcrText.h"

#include "host/HostServices.h"
#include "ui/Localizer.h"
#include "ui/Motion.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cmath>
#include <optional>

Q_LOGGING_CATEGORY(lcSettings, "tallyfold.settings")

namespace tf {

namespace {

// The fallback colours for the line and color styles; each is also one of its style's presets, so
// ringedPreset rings it.
const QString kLineDefault = QStringLiteral("#475569");
const QString kColorDefault = QStringLiteral("#eff6ff");

// Where a slider lands for a value: held in range, on the nearest step.
int sliderPosition(double value, int min, int max, int step)
{
    // Example: value 67, min 5, step 5 gives (62/5 = 12.4) → 12 steps → 65; value 100 gives 5 +
    // 19·5 = 100, which is clamped to 95.
    const double snapped = min + std::round((value - min) / step) * step;
    return int(std::clamp(snapped, double(min), double(max)));
}

// Light colours (background presets) begin with "#f"; hex digits read the
// same in either case.
bool isLightColor(const QString &color)
{
    // "#eff6ff" counts as light and "#475569" as dark; any colour not starting with "#f" counts as
    // dark, however pale it is.
    return color.startsWith(QLatin1String("#f"), Qt::CaseInsensitive);
}

} // namespace

SettingsController::SettingsController(ExtractionPrefs &prefs, GraphicsPrefs &graphics, HostServices &host,
                                       QObject *parent)
    : QObject(parent)
    , m_prefs(prefs)
    , m_graphics(graphics)
    , m_host(host)
{
    // Fills the value labels from the defaults ("10 px", "65 %") so they are not empty before the
    // first open.
    updateSettingsUI();
}

bool SettingsController::loadStoredPreferences()
{
    QString error;
    // The records read their stored values by key through the host's preference store.
    const bool ok = readStoredPreferences([this](const QString &key) { return m_host.preference(key); },
                                          m_graphics, m_prefs, &error);
    if (!ok)
        qCWarning(lcSettings) << "Error loading prefs" << error;
    // Applied whether or not loading succeeded, so it reflects the effects value the record holds
    // after the read.
    Motion::instance().setLowSpec(!m_graphics.effects);
    emit documentLimitChanged(m_graphics.maxDocsPerSession);
    return ok;
}

void SettingsController::openSettingsModal()
{
    // Returns the drawer to the main view on every open, whichever view was shown last.
    navigateSettings(View::Main);
    // Some choices apply while the drawer is open (the page-break look):
    // what Save compares with is the state before any of them.
    m_prefsAtOpen = m_prefs;

    // Stored values may be missing, off-step or out of range; for example a stored row tolerance
    // of 42 shows as 40, and a missing one shows as 10.
    m_rowTolerance = sliderPosition(m_prefs.number("rowTolerance").value_or(10), kRowToleranceMin,
                                    kRowToleranceMax, 1);
    m_strictness = sliderPosition(m_prefs.number("overlapThreshold").value_or(65), kStrictnessMin,
                                  kStrictnessMax, kStrictnessStep);
    m_showPageBreaks = m_prefs.showPageBreaks();
    m_mergeRows = m_prefs.mergeRows();
    m_effects = m_graphics.effects;
    m_animations = m_graphics.animations;
    m_maxDocsText = QString::number(m_graphics.maxDocsPerSession);
    // The field shows whole seconds; for example 12.6 becomes "13".
    m_pageTimeoutText = QString::number(qRound(m_prefs.pageTimeoutSeconds()));
    m_ocrChoice = m_prefs.ocrChoice();
    m_ocrLanguages = m_prefs.ocrLanguages();
    // Emitted once, after every draft field is set, so views read a consistent draft.
    emit controlsChanged();

    // Writes the draft switch straight back into the live preferences and reports whether the
    // options are expanded.
    togglePageBreakOptions();
    const QString style = m_prefs.pageBreakStyle();
    // The style is applied first because it may replace the colour; the colour is then read again
    // and only defaulted if it is still empty.
    setPageBreakStyle(style.isEmpty() ? QStringLiteral("column") : style);
    const QString color = m_prefs.pageBreakColor();
    setPageBreakColor(color.isEmpty() ? kColorDefault : color);
    updateSettingsUI();

    // Opening is announced last, after all the state above is ready.
    setOpen(true);
}

void SettingsController::navigateSettings(View view)
{
    // The view signal fires only on a change, but the language highlight is refreshed on every
    // request for the Languages view.
    if (m_view != view) {
        m_view = view;
        emit viewChanged(view);
    }
    if (view == View::Languages)
        highlightLang(Localizer::instance().language());
}

void SettingsController::highlightLang(const QString &code)
{
    if (m_highlightedLanguage == code)
        return;
    m_highlightedLanguage = code;
    emit highlightedLanguageChanged(code);
}

void SettingsController::chooseLanguage(const QString &code)
{
    Localizer::instance().setLanguage(code);
    highlightLang(Localizer::instance().language()); // an unknown code became "en"
}

void SettingsController::updateSettingsUI()
{
    m_rowToleranceLabel = QStringLiteral("%1 px").arg(m_rowTolerance);
    m_strictnessLabel = QStringLiteral("%1 %").arg(m_strictness);
    emit valueLabelsChanged();
}

void SettingsController::setRowTolerance(int value)
{
    // Steps of 1 need only clamping; for example -3 becomes 0.
    m_rowTolerance = std::clamp(value, kRowToleranceMin, kRowToleranceMax);
    updateSettingsUI();
}

void SettingsController::setStrictness(int value)
{
    m_strictness = sliderPosition(value, kStrictnessMin, kStrictnessMax, kStrictnessStep);
    updateSettingsUI();
}

void SettingsController::setShowPageBreaksChecked(bool on)
{
    m_showPageBreaks = on;
    // This takes effect in the live preferences immediately, not at save.
    togglePageBreakOptions();
}

void SettingsController::togglePageBreakOptions()
{
    m_optionsExpanded = m_showPageBreaks;
    m_prefs.set("showPageBreaks", m_showPageBreaks);
    emit pageBreakOptionsChanged(m_optionsExpanded);
    emit pageBreakPrefsChanged();
}

void SettingsController::setPageBreakStyle(const QString &style)
{
    m_prefs.set("pageBreakStyle", style.toStdString());
    const QString color = m_prefs.pageBreakColor(); // empty when unset
    // Switching to "line" replaces an empty or light colour (for example "#fef2f2" becomes
    // "#475569"); "color" replaces an empty or dark one; "column" and other styles leave the
    // colour unchanged.
    if (style == QLatin1String("line")) {
        // A background colour would be all but invisible as a line.
        if (color.isEmpty() || isLightColor(color))
            setPageBreakColor(kLineDefault);
    } else if (style == QLatin1String("color")) {
        if (color.isEmpty() || !isLightColor(color))
            setPageBreakColor(kColorDefault);
    }
    emit pageBreakLookChanged();
    emit pageBreakPrefsChanged();
}

void SettingsController::setPageBreakColor(const QString &color)
{
    m_prefs.set("pageBreakColor", color.toStdString());
    emit pageBreakLookChanged();
    emit pageBreakPrefsChanged();
}

QString SettingsController::pageBreakStyle() const
{
    return m_prefs.pageBreakStyle();
}

bool SettingsController::colorRowVisible() const
{
    const QString style = pageBreakStyle();
    return style == QLatin1String("line") || style == QLatin1String("color");
}

QString SettingsController::colorRowLabel() const
{
    // The English text is the fallback that trKey is given for this key.
    if (pageBreakStyle() == QLatin1String("line"))
        return trKey("pb_line_col", QStringLiteral("Line Color"));
    return trKey("pb_bg_col", QStringLiteral("Background Color"));
}

QList<ColorPreset> SettingsController::presetsFor(const QString &style)
{
    if (style == QLatin1String("line"))
        return {{QStringLiteral("#94a3b8"), trKey("pb_light_grey", QStringLiteral("Light Grey"))},
                {QStringLiteral("#475569"), trKey("pb_medium_grey", QStringLiteral("Medium Grey"))},
                {QStringLiteral("#1e293b"), trKey("pb_dark_grey", QStringLiteral("Dark Grey"))}};
    if (style == QLatin1String("color"))
        return {{QStringLiteral("#eff6ff"), trKey("pb_blue", QStringLiteral("Blue"))},
                {QStringLiteral("#f0fdf4"), trKey("pb_green", QStringLiteral("Green"))},
                {QStringLiteral("#fef2f2"), trKey("pb_red", QStringLiteral("Red"))}};
    // "column" or any unknown style has no presets, so ringedPreset returns an empty string.
    return {};
}

QList<ColorPreset> SettingsController::presets() const
{
    return presetsFor(pageBreakStyle());
}

QString SettingsController::pickerColor() const
{
    return m_prefs.pageBreakColor();
}

QString SettingsController::ringedPreset() const
{
    const QString color = m_prefs.pageBreakColor();
    for (const ColorPreset &preset : presets()) {
        // The match ignores case and returns the preset's own spelling, so "#EFF6FF" rings
        // "#eff6ff".
        if (preset.color.compare(color, Qt::CaseInsensitive) == 0)
            return preset.color;
    }
    return QString();
}

int SettingsController::maxDocsFromText(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // Text that is not a number gives 0; every other value goes through the record's own
    // conversion.
    return ok ? GraphicsPrefs::limitFromNumber(value) : 0;
}

int SettingsController::pageTimeoutFromText(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // A fresh record applies the preference's own range and default, so empty or non-numeric text
    // yields the default number of seconds.
    ExtractionPrefs probe;
    if (ok)
        probe.set("pageTimeout", value);
    return qRound(probe.pageTimeoutSeconds());
}

void SettingsController::saveSettings()
{
    m_prefs.set("rowTolerance", m_rowTolerance);
    m_prefs.set("showPageBreaks", m_showPageBreaks);
    m_prefs.set("mergeRows", m_mergeRows);
    m_prefs.set("overlapThreshold", std::clamp(m_strictness, kStrictnessMin, kStrictnessMax));
    m_prefs.set("pageTimeout", pageTimeoutFromText(m_pageTimeoutText));
    m_prefs.set("ocrMode", ExtractionPrefs::ocrChoiceName(m_ocrChoice).toStdString());
    // Languages that isOcrLanguageName rejects are not stored, so the previously stored value is
    // kept.
    if (isOcrLanguageName(m_ocrLanguages))
        m_prefs.set("ocrLanguages", m_ocrLanguages.toStdString());

    m_graphics.effects = m_effects;
    m_graphics.animations = m_animations;
    m_graphics.maxDocsPerSession = maxDocsFromText(m_maxDocsText);

    Motion::instance().setLowSpec(!m_graphics.effects);

    // Each record is stored as JSON under its own key.
    m_host.setPreference(QString::fromLatin1(GraphicsPrefs::kStoreKey), m_graphics.toStoredJson());
    m_host.setPreference(QString::fromLatin1(ExtractionPrefs::kStoreKey), m_prefs.toStoredJson());

    // The drawer is closed before any follow-up signal, so listeners react with it already hidden.
    closeSettings();

    emit saved();
    emit documentLimitChanged(m_graphics.maxDocsPerSession);
    // If no callback was set, the answer is treated as no and nothing is rebuilt.
    if (m_textBoundsShown && m_textBoundsShown())
        emit textBoundsRebuildRequested();
    // Rows (perhaps corrected in the editor) are replaced only when the
    // settings that made them changed.
    if (m_hasRows && m_hasRows() && !m_prefs.extractsSameRowsAs(m_prefsAtOpen))
        emit rerunExtractionRequested();
}

void SettingsController::closeSettings()
{
    // The help demonstration is hidden along with the drawer, so it is not visible the next time
    // the drawer opens.
    hideGif();
    setOpen(false);
}

void SettingsController::toggleGif()
{
    m_gifVisible = !m_gifVisible;
    emit gifVisibleChanged(m_gifVisible);
}

void SettingsController::hideGif()
{
    if (!m_gifVisible)
        return;
    m_gifVisible = false;
    emit gifVisibleChanged(false);
}

QString SettingsController::title() const
{
    static const char *const english[] = {"Configuration", "Extraction Engine", "Performance", "Language"};
    // The array index relies on the enum order Main, Extraction, Graphics, Languages matching
    // these four strings.
    return trKey(titleKey(m_view), QString::fromLatin1(english[int(m_view)]));
}

const char *SettingsController::titleKey(View view)
{
    switch (view) {
    case View::Main:
        return "set_title";
    case View::Extraction:
        return "set_eng_title";
    case View::Graphics:
        return "set_perf_title";
    case View::Languages:
        return "set_lang_title";
    }
    // Reached only for a value outside the four enumerators.
    return "set_title";
}

void SettingsController::setOpen(bool open)
{
    // Repeated calls with the same state emit nothing.
    if (m_open == open)
        return;
    m_open = open;
    emit openChanged(open);
}

} // namespace tf
