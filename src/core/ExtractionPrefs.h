#pragma once

#include "JsonText.h"

#include <QString>

#include <optional>

namespace tf {

// When pages are read from their images: never, when the user asks for a page,
// or on their own for every page without a text layer.
enum class OcrChoice { Never, Ask, Always };

// The extraction preferences: one record for the whole application. It is kept
// as the JSON object it is stored as (keys in the order of the defaults, then
// any other keys that were stored), so values of unexpected types survive a
// round trip; the accessors say how each value is used.
class ExtractionPrefs
{
public:
    ExtractionPrefs(); // defaults

    static inline const char *kStoreKey = "app_extraction_pref";

    // Merges a stored JSON object over the defaults, key by key: stored keys
    // replace defaults of the same name, other stored keys are carried along.
    // Text that is not JSON leaves the defaults and returns false with error set.
    // A value that is JSON but not an object changes nothing.
    bool mergeStored(const QString &storedJson, QString *error = nullptr);

    // The record as stored: one compact JSON object.
    QString toStoredJson() const;

    const Json &values() const { return m_values; }
    void set(const char *key, Json value);

    // Row tolerance in page units: 0, missing or unreadable gives 10.
    double rowTolerance() const;
    // Share of a word's width that must lie in an ordinary zone, 0.05 to 0.95.
    double overlapShare() const;
    // Auto snap's threshold in percent: the stored number, or 65 when it is not one.
    double snapThresholdPercent() const;
    bool showPageBreaks() const;
    bool mergeRows() const;
    QString pageBreakStyle() const; // "column", "line" or "color"
    QString pageBreakColor() const;
    // How long reading one page's text may take, in seconds (key
    // "pageTimeout"): the stored number held between 1 and 3600, or 20 when
    // it is missing or not a number above 0.
    double pageTimeoutSeconds() const;
    static constexpr double kPageTimeoutMin = 1;
    static constexpr double kPageTimeoutMax = 3600;

    // Key "ocrMode": "never", "ask" or "always"; anything else reads as "ask".
    OcrChoice ocrChoice() const;
    static QString ocrChoiceName(OcrChoice choice);
    // Key "ocrLanguages": the reading languages as the recogniser names them
    // ("eng", "eng+deu"); "eng" when missing or not such a name.
    QString ocrLanguages() const;

    // Whether an extraction with these preferences gives the same rows as
    // with other: the settings that decide rows, columns and which pages are
    // read agree (page-break look and colour only change how rows are shown).
    bool extractsSameRowsAs(const ExtractionPrefs &other) const;

    // A stored number (also one stored as text); nothing when the key is
    // missing or holds no finite number.
    std::optional<double> number(const char *key) const;

private:
    bool flag(const char *key, bool fallback) const;
    Json m_values;
};

} // namespace tf
