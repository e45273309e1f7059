/*
 * Holds the extraction preferences as one JSON object seeded with defaults, merges stored JSON
 * over it and writes it back. It also turns the loosely typed values into the numbers, flags and
 * choices that extraction uses. Each accessor falls back to a default when its key is missing or
 * holds an unusable type, so a hand-edited stored record still yields usable settings.
 * extractsSameRowsAs compares accessor results rather than the raw JSON.
 */
#include "ExtractionPrefs.h"

#include <tuple>

#include "OcrText.h"
#include "PageSource.h"

#include <algorithm>
#include <cmath>

namespace tf {

ExtractionPrefs::ExtractionPrefs()
{
    m_values = Json::object();
    m_values["rowTolerance"] = 10;
    m_values["boxScale"] = 1;
    m_values["columnIsolation"] = 0;
    m_values["showPageBreaks"] = true;
    m_values["overlapThreshold"] = 65;
    m_values["mergeRows"] = false;
    m_values["pageBreakStyle"] = "column";
    m_values["pageBreakColor"] = "#eff6ff";
}

bool ExtractionPrefs::mergeStored(const QString &storedJson, QString *error)
{
    QString parseError;
    const Json stored = parseJson(storedJson.toStdString(), &parseError);
    if (stored.is_discarded()) {
        if (error)
            *error = parseError;
        return false;
    }
    // Valid JSON that is not an object is ignored but still counts as success.
    if (!stored.is_object())
        return true;
    for (auto it = stored.begin(); it != stored.end(); ++it)
        m_values[it.key()] = it.value();
    return true;
}

QString ExtractionPrefs::toStoredJson() const
{
    return QString::fromStdString(writeJson(m_values));
}

void ExtractionPrefs::set(const char *key, Json value)
{
    m_values[key] = std::move(value);
}

std::optional<double> ExtractionPrefs::number(const char *key) const
{
    const auto it = m_values.find(key);
    if (it == m_values.end())
        return std::nullopt;
    double d = 0;
    // Example: 12, "12" and " 12 " all read as 12; "abc", true, null, or an infinite or NaN value
    // read as nothing.
    if (it->is_number()) {
        d = it->get<double>();
    } else if (it->is_string()) {
        // A number stored as text still reads as that number.
        bool ok = false;
        d = QString::fromStdString(it->get<std::string>()).trimmed().toDouble(&ok);
        if (!ok)
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    if (!std::isfinite(d))
        return std::nullopt;
    return d;
}

bool ExtractionPrefs::flag(const char *key, bool fallback) const
{
    const auto it = m_values.find(key);
    if (it == m_values.end())
        return fallback;
    // Loose truthiness: null and 0 are false, while any non-empty string (even "false") and any
    // array or object are true. Only a missing key uses the fallback.
    if (it->is_null())
        return false;
    if (it->is_boolean())
        return it->get<bool>();
    if (it->is_number())
        return it->get<double>() != 0;
    if (it->is_string())
        return !it->get<std::string>().empty();
    return true;
}

double ExtractionPrefs::rowTolerance() const
{
    const auto r = number("rowTolerance");
    // Zero counts as unset, so a stored 0 gives 10; negative values pass through unchanged.
    return (r && *r != 0) ? *r : 10.0;
}

double ExtractionPrefs::overlapShare() const
{
    const auto t = number("overlapThreshold");
    const double percent = (t && *t != 0) ? *t : 65.0;
    // Example: 65 gives 0.65, 2 gives 0.05, 99 gives 0.95, and 0 gives 0.65 because zero counts as
    // unset.
    return std::clamp(percent / 100.0, 0.05, 0.95);
}

double ExtractionPrefs::snapThresholdPercent() const
{
    const auto it = m_values.find("overlapThreshold");
    // Unlike overlapShare, a number stored as text reads as 65 here and no clamping applies, so 0
    // or 150 come back as they are.
    if (it == m_values.end() || !it->is_number() || !std::isfinite(it->get<double>()))
        return 65.0;
    return it->get<double>();
}

bool ExtractionPrefs::showPageBreaks() const
{
    return flag("showPageBreaks", true);
}

bool ExtractionPrefs::mergeRows() const
{
    return flag("mergeRows", false);
}

QString ExtractionPrefs::pageBreakStyle() const
{
    const auto it = m_values.find("pageBreakStyle");
    if (it != m_values.end() && it->is_string())
        return QString::fromStdString(it->get<std::string>());
    return QStringLiteral("column");
}

QString ExtractionPrefs::pageBreakColor() const
{
    const auto it = m_values.find("pageBreakColor");
    if (it != m_values.end() && it->is_string())
        return QString::fromStdString(it->get<std::string>());
    // Unlike the style, a missing or non-string colour gives an empty string rather than a
    // default.
    return QString();
}

} // namespace tf

namespace tf {

double ExtractionPrefs::pageTimeoutSeconds() const
{
    const auto t = number("pageTimeout");
    // Example: missing, "abc", 0 or -5 give the default; 0.5 gives 1; 7200 gives 3600; 30 gives
    // 30.
    if (!t || *t <= 0)
        return PageReadBudget::kDefaultSeconds;
    return std::clamp(*t, kPageTimeoutMin, kPageTimeoutMax);
}

} // namespace tf

namespace tf {

OcrChoice ExtractionPrefs::ocrChoice() const
{
    const auto it = m_values.find("ocrMode");
    if (it != m_values.end() && it->is_string()) {
        // Matching is exact and case-sensitive, so "Never" reads as Ask.
        const std::string &name = it->get_ref<const std::string &>();
        if (name == "never")
            return OcrChoice::Never;
        if (name == "always")
            return OcrChoice::Always;
    }
    return OcrChoice::Ask;
}

QString ExtractionPrefs::ocrChoiceName(OcrChoice choice)
{
    switch (choice) {
    case OcrChoice::Never:
        return QStringLiteral("never");
    case OcrChoice::Always:
        return QStringLiteral("always");
    case OcrChoice::Ask:
        // Ask breaks out so that the return after the switch also covers any value outside the
        // three.
        break;
    }
    return QStringLiteral("ask");
}

QString ExtractionPrefs::ocrLanguages() const
{
    const auto it = m_values.find("ocrLanguages");
    if (it != m_values.end() && it->is_string()) {
        const QString name = QString::fromStdString(it->get<std::string>());
        if (isOcrLanguageName(name))
            return name;
    }
    return QStringLiteral("eng");
}

bool ExtractionPrefs::extractsSameRowsAs(const ExtractionPrefs &other) const
{
    const auto rowSettings = [](const ExtractionPrefs &p) {
        // Values are compared after the accessors' defaults and clamping, so a stored tolerance of
        // 0 equals one of 10, and timeouts of 7200 and 3600 compare equal.
        return std::make_tuple(p.rowTolerance(), p.overlapShare(), p.mergeRows(), p.showPageBreaks(),
                               p.pageTimeoutSeconds(), p.ocrChoice(), p.ocrLanguages());
    };
    return rowSettings(*this) == rowSettings(other);
}

} // namespace tf
