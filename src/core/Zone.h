#pragma once

#include "JsonText.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace tf {

// One extraction rectangle on one page (page fractions); one zone gives one
// output column. Besides the fields the program uses, a zone keeps every other
// key it was loaded with, and the order of all its keys, so that a template
// written back holds what it was read with.
struct Zone
{
    double id = 0;
    QString name;
    double xPct = 0;
    double yPct = 0;
    double wPct = 0;
    double hPct = 0;
    int colorIdx = 0;
    std::optional<bool> isStrict; // absent until toggled (or loaded)
    Json extra = Json::object();  // further keys, in their order
    std::vector<std::string> keyOrder;

    bool strict() const { return isStrict.value_or(false); }
    void setStrict(bool on);
    bool hasKey(const std::string &key) const;

    // The record as JSON, keys in keyOrder.
    Json toJson() const;

    // A zone drawn on a page: keys id, name, xPct, yPct, wPct, hPct, colorIdx.
    static Zone drawn(double id, const QString &name, double x, double y, double w, double h,
                      int colorIdx);
};

bool operator==(const Zone &a, const Zone &b);

using ZoneList = QList<Zone>;
using ZonesMap = QMap<int, ZoneList>; // page number (from 1) -> zones

// Why a template element could not become a zone (empty when it could).
struct ZoneParseResult
{
    enum class Problem { None, NotAnObject, Missing, NotFinite };
    std::optional<Zone> zone;
    QString problem;     // in words, for logs and the headless extractor
    Problem kind = Problem::None;
    QString field;       // the coordinate at fault, for Missing and NotFinite
};

// Reads one template element. Elements that are not objects, or whose
// coordinates are not finite numbers, are refused; odd values of the other
// known keys are repaired (a name that is not text becomes its JSON text, a
// colour index that is not a whole number becomes 0, a strict flag that is not
// a boolean becomes false).
ZoneParseResult zoneFromJson(const Json &element);

// Identities: whole milliseconds for a drawn zone; milliseconds plus a random
// fraction in [0, 1) for a copied one, so copies made within one millisecond differ.
double newDrawnZoneId();
double newCopiedZoneId();

// The zone a template record or a copied zone becomes on a target page: a new
// id, colorIdx 0 when the record had none; keys id and colorIdx are appended
// (in that order) when the record lacked them.
// At present-day epoch values a double keeps only some 4096 fractions per
// millisecond, so copies made together can draw the same id: ids already used
// by the zones in avoid are drawn again.
Zone copiedZone(const Zone &source, const ZoneList &avoid = {});

// Zone colour palettes, indexed by colorIdx (any integer; taken modulo 6).
// Outlines are opaque; fills use the same colour at kZoneFillAlpha.
struct PaletteColor
{
    int red;
    int green;
    int blue;
};
inline constexpr int kPaletteSize = 6;
inline constexpr double kZoneFillAlpha = 0.2;
int paletteIndex(int colorIdx);
PaletteColor zoneStrokeColor(int colorIdx);
QString zoneStrokeColorName(int colorIdx); // "#3b82f6"
QString zoneFillColorName(int colorIdx);   // "rgba(59,130,246,0.2)"

// Zones ordered by xPct ascending; equal xPct keep their list order.
ZoneList zonesInXOrder(const ZoneList &zones);

} // namespace tf
