/*
 * Models one extraction zone as it is stored in a template. Loading records every key of the
 * element in keyOrder, and anything unknown goes into extra. toJson walks keyOrder to write the
 * record back, and setStrict and copiedZone append keys they introduce so they are written too.
 * Zone identities are epoch milliseconds, with a random fraction added for copies. colorIdx picks
 * one of kPaletteSize colours for the outline and the translucent fill, and zonesInXOrder orders a
 * page's zones by their left edge.
 */
#include "Zone.h"

#include <QDateTime>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

namespace tf {

namespace {

// Gives nothing for non-numbers, NaN and infinities, so callers treat such values as missing or
// fall back to a default.
std::optional<double> finiteNumber(const Json &v)
{
    if (!v.is_number())
        return std::nullopt;
    const double d = v.get<double>();
    if (!std::isfinite(d))
        return std::nullopt;
    return d;
}

} // namespace

void Zone::setStrict(bool on)
{
    // The key is appended only on the first set, so keyOrder never holds it twice and a loaded
    // isStrict keeps its place.
    if (!isStrict.has_value())
        keyOrder.push_back("isStrict");
    isStrict = on;
}

bool Zone::hasKey(const std::string &key) const
{
    return std::find(keyOrder.begin(), keyOrder.end(), key) != keyOrder.end();
}

Json Zone::toJson() const
{
    Json out = Json::object();
    // Only keys listed in keyOrder are written. A field holding a value whose key is not listed is
    // left out of the output.
    for (const std::string &key : keyOrder) {
        // Whole ids below 9e15, where a double still holds every integer exactly, go out as int64.
        // Other ids stay doubles.
        if (key == "id") {
            // Drawn zones carry whole milliseconds; write them as integers.
            if (std::floor(id) == id && std::abs(id) < 9.0e15)
                out[key] = static_cast<std::int64_t>(id);
            else
                out[key] = id;
        } else if (key == "name") {
            out[key] = name.toStdString();
        } else if (key == "xPct") {
            out[key] = xPct;
        } else if (key == "yPct") {
            out[key] = yPct;
        } else if (key == "wPct") {
            out[key] = wPct;
        } else if (key == "hPct") {
            out[key] = hPct;
        } else if (key == "colorIdx") {
            out[key] = colorIdx;
        } else if (key == "isStrict") {
            // A key that is listed while isStrict is unset is written as false.
            out[key] = strict();
        } else if (extra.contains(key)) {
            out[key] = extra[key];
        }
    }
    return out;
}

Zone Zone::drawn(double id, const QString &name, double x, double y, double w, double h,
                 int colorIdx)
{
    Zone z;
    z.id = id;
    z.name = name;
    z.xPct = x;
    z.yPct = y;
    z.wPct = w;
    z.hPct = h;
    z.colorIdx = colorIdx;
    z.keyOrder = {"id", "name", "xPct", "yPct", "wPct", "hPct", "colorIdx"};
    return z;
}

// keyOrder and the set-or-unset state of isStrict are compared too. Equal values in a different
// key order, or an unset flag against false, compare unequal.
bool operator==(const Zone &a, const Zone &b)
{
    return a.id == b.id && a.name == b.name && a.xPct == b.xPct && a.yPct == b.yPct
        && a.wPct == b.wPct && a.hPct == b.hPct && a.colorIdx == b.colorIdx
        && a.isStrict == b.isStrict && a.extra == b.extra && a.keyOrder == b.keyOrder;
}

ZoneParseResult zoneFromJson(const Json &element)
{
    if (!element.is_object())
        return {std::nullopt, QStringLiteral("not an object"), ZoneParseResult::Problem::NotAnObject, {}};

    Zone z;
    // All four coordinates are checked before any field is read, so a bad element is refused
    // whole. The first failing key is reported in the order xPct, yPct, wPct, hPct.
    for (const char *key : {"xPct", "yPct", "wPct", "hPct"}) {
        if (!element.contains(key))
            return {std::nullopt, QStringLiteral("%1 is missing").arg(QLatin1String(key)),
                    ZoneParseResult::Problem::Missing, QLatin1String(key)};
        if (!finiteNumber(element[key]))
            return {std::nullopt, QStringLiteral("%1 is not a finite number").arg(QLatin1String(key)),
                    ZoneParseResult::Problem::NotFinite, QLatin1String(key)};
    }

    for (auto it = element.begin(); it != element.end(); ++it) {
        const std::string &key = it.key();
        const Json &v = it.value();
        // Keys are recorded in the order the object yields them, which is the order toJson writes
        // them back.
        z.keyOrder.push_back(key);
        if (key == "id") {
            // A missing, non-numeric or infinite id becomes 0.
            z.id = finiteNumber(v).value_or(0);
        } else if (key == "name") {
            z.name = v.is_string() ? QString::fromStdString(v.get<std::string>())
                     : v.is_null() ? QString()
                                   : QString::fromStdString(writeJson(v));
        } else if (key == "xPct") {
            z.xPct = v.get<double>();
        } else if (key == "yPct") {
            z.yPct = v.get<double>();
        } else if (key == "wPct") {
            z.wPct = v.get<double>();
        } else if (key == "hPct") {
            z.hPct = v.get<double>();
        } else if (key == "colorIdx") {
            const auto d = finiteNumber(v);
            // 3.0 gives 3. Both 2.5 and 1e10 give 0, because the value must be whole and fit an
            // int.
            z.colorIdx = (d && std::floor(*d) == *d && std::abs(*d) < 1e9) ? int(*d) : 0;
        } else if (key == "isStrict") {
            z.isStrict = v.is_boolean() ? v.get<bool>() : false;
        } else {
            z.extra[key] = v;
        }
    }
    return {z, QString(), ZoneParseResult::Problem::None, {}};
}

double newDrawnZoneId()
{
    return double(QDateTime::currentMSecsSinceEpoch());
}

double newCopiedZoneId()
{
    return double(QDateTime::currentMSecsSinceEpoch()) + QRandomGenerator::global()->generateDouble();
}

Zone copiedZone(const Zone &source, const ZoneList &avoid)
{
    Zone z = source;
    const auto taken = [&avoid](double id) {
        return std::any_of(avoid.begin(), avoid.end(), [id](const Zone &other) { return other.id == id; });
    };
    // With an empty avoid list the first draw is kept.
    do {
        z.id = newCopiedZoneId();
    } while (taken(z.id));
    if (!z.hasKey("id"))
        z.keyOrder.push_back("id");
    if (!z.hasKey("colorIdx")) {
        z.colorIdx = 0;
        z.keyOrder.push_back("colorIdx");
    }
    return z;
}

int paletteIndex(int colorIdx)
{
    // In C++ the remainder keeps the sign of the dividend, so -1 % 6 is -1, and adding 6 gives 5.
    const int i = colorIdx % kPaletteSize;
    return i < 0 ? i + kPaletteSize : i;
}

PaletteColor zoneStrokeColor(int colorIdx)
{
    static const PaletteColor strokes[kPaletteSize] = {
        {0x3b, 0x82, 0xf6}, {0x10, 0xb9, 0x81}, {0xf5, 0x9e, 0x0b},
        {0xef, 0x44, 0x44}, {0x8b, 0x5c, 0xf6}, {0xec, 0x48, 0x99}};
    return strokes[paletteIndex(colorIdx)];
}

QString zoneStrokeColorName(int colorIdx)
{
    const PaletteColor c = zoneStrokeColor(colorIdx);
    // Each channel is written as two lowercase hex digits.
    return QString::asprintf("#%02x%02x%02x", c.red, c.green, c.blue);
}

QString zoneFillColorName(int colorIdx)
{
    const PaletteColor c = zoneStrokeColor(colorIdx);
    return QString::asprintf("rgba(%d,%d,%d,0.2)", c.red, c.green, c.blue);
}

ZoneList zonesInXOrder(const ZoneList &zones)
{
    ZoneList ordered = zones;
    // A stable sort keeps zones with equal xPct in their list order.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Zone &a, const Zone &b) { return a.xPct < b.xPct; });
    return ordered;
}

} // namespace tf
