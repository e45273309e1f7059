#pragma once

#include "ExtractionPrefs.h"

#include <QString>

#include <functional>
#include <optional>

namespace tf {

// The interface preferences: visual effects (off means low-spec mode),
// the start-up animations and the document limit. One record for the whole
// application.
struct GraphicsPrefs
{
    static inline const char *kStoreKey = "app_graphics_pref";

    bool effects = true;
    bool animations = true;
    int maxDocsPerSession = 0; // 0: no limit

    // The record as stored: one compact JSON object, keys in the order above.
    QString toStoredJson() const;

    // Reads a stored value. Unlike the extraction preferences the stored
    // object replaces the record as a whole: a missing or false-like effects
    // or animations reads as off, a missing or non-number limit as no limit.
    // Returns nothing with error set when the text is not JSON or not an object.
    static std::optional<GraphicsPrefs> fromStored(const QString &storedJson, QString *error = nullptr);

    // A document limit from any number: whole, 0 or more (fractions dropped,
    // negative numbers and non-finite values give 0).
    static int limitFromNumber(double value);

    friend bool operator==(const GraphicsPrefs &, const GraphicsPrefs &) = default;
};

// Reads one preference from the store; nothing when the key is absent.
using PreferenceReader = std::function<std::optional<QString>(const QString &key)>;

// Reads both stored preference records in one step, the graphics value first.
// A stored value that cannot be read leaves BOTH records at their defaults
// (even when the other one was fine) and returns false with the error text.
// Absent (or empty) values leave their record at its defaults.
bool readStoredPreferences(const PreferenceReader &read, GraphicsPrefs &graphics,
                           ExtractionPrefs &extraction, QString *error = nullptr);

} // namespace tf
