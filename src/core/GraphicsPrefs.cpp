#include "GraphicsPrefs.h"

#include <cmath>
#include <limits>

namespace tf {

namespace {

// How a stored flag reads: like a condition in the scripts that wrote the
// first stored values (null, false, 0 and "" are off; anything else is on).
bool truthy(const Json &value)
{
    if (value.is_null() || value.is_discarded())
        return false;
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_number()) {
        const double d = value.get<double>();
        return d != 0 && !std::isnan(d);
    }
    if (value.is_string())
        return !value.get<std::string>().empty();
    return true; // arrays and objects
}

} // namespace

QString GraphicsPrefs::toStoredJson() const
{
    Json json = Json::object();
    json["effects"] = effects;
    json["animations"] = animations;
    json["maxDocsPerSession"] = maxDocsPerSession;
    return QString::fromStdString(writeJson(json));
}

int GraphicsPrefs::limitFromNumber(double value)
{
    if (std::isnan(value) || value < 1)
        return 0;
    if (value >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return int(std::floor(value));
}

std::optional<GraphicsPrefs> GraphicsPrefs::fromStored(const QString &storedJson, QString *error)
{
    QString parseError;
    const Json stored = parseJson(storedJson.toStdString(), &parseError);
    if (stored.is_discarded()) {
        if (error)
            *error = parseError;
        return std::nullopt;
    }
    // null, a number or a list is no record to read flags from.
    if (!stored.is_object()) {
        if (error)
            *error = QStringLiteral("stored graphics preferences are not an object");
        return std::nullopt;
    }
    GraphicsPrefs prefs;
    const auto flag = [&stored](const char *key) {
        const auto it = stored.find(key);
        return it != stored.end() && truthy(*it);
    };
    prefs.effects = flag("effects");
    prefs.animations = flag("animations");
    const auto limit = stored.find("maxDocsPerSession");
    prefs.maxDocsPerSession = (limit != stored.end() && limit->is_number())
                                  ? limitFromNumber(limit->get<double>())
                                  : 0;
    return prefs;
}

bool readStoredPreferences(const PreferenceReader &read, GraphicsPrefs &graphics,
                           ExtractionPrefs &extraction, QString *error)
{
    // Both records are built aside and taken together, so that a bad value in
    // either leaves both at their defaults.
    GraphicsPrefs newGraphics;
    ExtractionPrefs newExtraction;
    // An empty stored text counts as nothing stored.
    const auto storedText = [&read](const char *key) {
        std::optional<QString> text = read(QString::fromLatin1(key));
        return (text && !text->isEmpty()) ? text : std::nullopt;
    };
    bool ok = true;
    if (const std::optional<QString> stored = storedText(GraphicsPrefs::kStoreKey)) {
        if (const std::optional<GraphicsPrefs> parsed = GraphicsPrefs::fromStored(*stored, error))
            newGraphics = *parsed;
        else
            ok = false;
    }
    if (ok) {
        if (const std::optional<QString> stored = storedText(ExtractionPrefs::kStoreKey))
            ok = newExtraction.mergeStored(*stored, error);
    }
    if (!ok) {
        graphics = GraphicsPrefs();
        extraction = ExtractionPrefs();
        return false;
    }
    graphics = newGraphics;
    extraction = newExtraction;
    return true;
}

} // namespace tf
