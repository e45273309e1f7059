// Zones and zone templates: JSON numbers and text, reading and writing
// templates, copies, the colour palette.

#include "CoreTestHelpers.h"

#include "core/JsonText.h"
#include "core/Zone.h"
#include "core/ZoneTemplate.h"

#include <QSet>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

using namespace tf;

// Each private slot is run by Qt Test as one test case; a slot whose name ends in _data fills the
// table of rows that the same-named slot then reads with QFETCH, once per row.
class TestZoneTemplate : public QObject
{
    Q_OBJECT

private slots:
    void formatJsonNumber_data();
    void formatJsonNumber();
    void writeJsonLayout();
    void writeJsonStrings();

    void templateTextExactBytes();
    void templateTextEmpty();
    void setStrictAddsTheKeyOnce();

    void parseTemplate_data();
    void parseTemplate();
    void usableZonesSkipsBadElements();
    void usableZonesRefusesNonFinite();
    void usableZonesKeepsExtraKeysInOrder();
    void roundTripKeepsTheText();
    void oddValuesAreRepaired();
    void overflowingNumbersAsNull_data();
    void overflowingNumbersAsNull();
    void overflowSpoilsOnlyItsElement();
    void problemSummary_data();
    void problemSummary();
    void zoneNamesMadeDistinct_data();
    void zoneNamesMadeDistinct();
    void manyZonesOfOneName();
    void clashingZoneName_data();
    void clashingZoneName();

    void copiedZoneWithoutIdAndColour();
    void copiedZoneKeepsColour();
    void copiedZoneOfADrawnZone();
    void copiesForPages();
    void copiesForPage();

    void palette_data();
    void palette();
    void zonesInXOrderIsStable();
};

void TestZoneTemplate::formatJsonNumber_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    // Rows NaN and both infinities expect "null", since JSON has no literal for non-finite
    // numbers.
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("1") << 1.0 << "1";
    QTest::newRow("0.5") << 0.5 << "0.5";
    QTest::newRow("0.1") << 0.1 << "0.1";
    // The cut-offs sit at both ends: 1e20 is written out in full but 1e21 switches to exponent
    // form with an explicit "+", while 0.000001 stays plain and 1e-7 uses "e-7" with no leading
    // zero in the exponent.
    QTest::newRow("1e21") << 1e21 << "1e+21";
    QTest::newRow("1e-7") << 1e-7 << "1e-7";
    QTest::newRow("0.000001") << 0.000001 << "0.000001";
    QTest::newRow("123456789012345680000") << 123456789012345680000.0 << "123456789012345680000";
    QTest::newRow("0") << 0.0 << "0";
    // Negative zero loses its sign and prints as "0".
    QTest::newRow("-0") << -0.0 << "0";
    QTest::newRow("NaN") << std::nan("") << "null";
    QTest::newRow("Infinity") << inf << "null";
    QTest::newRow("-Infinity") << -inf << "null";
    QTest::newRow("-1.5") << -1.5 << "-1.5";
    QTest::newRow("100") << 100.0 << "100";
    QTest::newRow("123.456") << 123.456 << "123.456";
    // The sum is not exactly 0.3, so all 17 significant digits are needed to read it back as the
    // same double.
    QTest::newRow("0.1 + 0.2") << (0.1 + 0.2) << "0.30000000000000004";
    QTest::newRow("1e20") << 1e20 << "100000000000000000000";
    QTest::newRow("1.5e21") << 1.5e21 << "1.5e+21";
    QTest::newRow("-1e21") << -1e21 << "-1e+21";
    QTest::newRow("1.5e-7") << 1.5e-7 << "1.5e-7";
    QTest::newRow("-1e-7") << -1e-7 << "-1e-7";
    QTest::newRow("0.0000015") << 0.0000015 << "0.0000015";
    QTest::newRow("1.23e-18") << 1.23e-18 << "1.23e-18";
    // Whole numbers up to and beyond 2^53 stay in plain integer form because they are below the
    // 1e21 cut-off.
    QTest::newRow("2^53") << 9007199254740992.0 << "9007199254740992";
    QTest::newRow("2^53 + 2") << 9007199254740994.0 << "9007199254740994";
    QTest::newRow("1700000000000.5") << 1700000000000.5 << "1700000000000.5";
    QTest::newRow("max") << std::numeric_limits<double>::max() << "1.7976931348623157e+308";
    QTest::newRow("min subnormal") << std::numeric_limits<double>::denorm_min() << "5e-324";
    QTest::newRow("1/3") << (1.0 / 3) << "0.3333333333333333";
    QTest::newRow("2/3") << (2.0 / 3) << "0.6666666666666666";
    QTest::newRow("0.07") << 0.07 << "0.07";
    QTest::newRow("12.5") << 12.5 << "12.5";
}

void TestZoneTemplate::formatJsonNumber()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(tf::formatJsonNumber(value)), expected);
    if (std::isfinite(value)) {
        // Shortest round trip: the text reads back as the same value.
        QCOMPARE(std::strtod(tf::formatJsonNumber(value).c_str(), nullptr), value == 0 ? 0.0 : value);
    }
}

// Compact output has no spaces at all; indented output puts one space after each colon and one
// element per line, but empty containers stay "[]" and "{}" on one line.
void TestZoneTemplate::writeJsonLayout()
{
    Json v = Json::object();
    v["a"] = Json::array({1, Json::object({{"b", Json::array()}})});
    v["c"] = Json::object();
    v["d"] = 2.5;
    v["e"] = nullptr;
    v["f"] = false;

    QCOMPARE(QString::fromStdString(writeJson(v)),
             QStringLiteral(R"({"a":[1,{"b":[]}],"c":{},"d":2.5,"e":null,"f":false})"));
    QCOMPARE(QString::fromStdString(writeJson(v, 2)),
             QStringLiteral("{\n"
                            "  \"a\": [\n"
                            "    1,\n"
                            "    {\n"
                            "      \"b\": []\n"
                            "    }\n"
                            "  ],\n"
                            "  \"c\": {},\n"
                            "  \"d\": 2.5,\n"
                            "  \"e\": null,\n"
                            "  \"f\": false\n"
                            "}"));
    QCOMPARE(QString::fromStdString(writeJson(Json::array(), 2)), QStringLiteral("[]"));
    // Whole-valued numbers print without a decimal point, so -7 becomes "-7" rather than "-7.0".
    QCOMPARE(QString::fromStdString(writeJson(Json(-7))), QStringLiteral("-7"));
    QCOMPARE(QString::fromStdString(writeJson(Json(1e21))), QStringLiteral("1e+21"));
}

void TestZoneTemplate::writeJsonStrings()
{
    // The input mixes a quote, a backslash followed by the letter n, the five named control
    // characters, byte 0x01, two multi-byte UTF-8 characters and a slash.
    const Json s = std::string("q\"b\\n\n t\t r\r f\f b\b c\x01 \xc3\xa9\xe2\x82\xac /");
    QCOMPARE(QString::fromStdString(writeJson(s)),
             QStringLiteral("\"q\\\"b\\\\n\\n t\\t r\\r f\\f b\\b c\\u0001 \u00e9\u20ac /\""));
}

void TestZoneTemplate::templateTextExactBytes()
{
    // Fixes the exact bytes of a saved template: two-space indent, keys in the order id, name,
    // xPct, yPct, wPct, hPct, colorIdx, and isStrict only on the zone where setStrict was called.
    Zone a = Zone::drawn(1700000000000, QStringLiteral("Date"), 0.1, 0.2, 0.25, 0.5, 2);
    Zone b = Zone::drawn(1700000000001, QStringLiteral("Caf\u00e9 \u20ac \"x\""), 0.35, 0.2, 0.3,
                         0.5, 0);
    b.setStrict(true);

    // The expected text is built as a QString and converted to UTF-8, so the accented and euro
    // characters are compared as their UTF-8 bytes.
    const QByteArray expected = QStringLiteral(
        "[\n"
        "  {\n"
        "    \"id\": 1700000000000,\n"
        "    \"name\": \"Date\",\n"
        "    \"xPct\": 0.1,\n"
        "    \"yPct\": 0.2,\n"
        "    \"wPct\": 0.25,\n"
        "    \"hPct\": 0.5,\n"
        "    \"colorIdx\": 2\n"
        "  },\n"
        "  {\n"
        "    \"id\": 1700000000001,\n"
        "    \"name\": \"Caf\u00e9 \u20ac \\\"x\\\"\",\n"
        "    \"xPct\": 0.35,\n"
        "    \"yPct\": 0.2,\n"
        "    \"wPct\": 0.3,\n"
        "    \"hPct\": 0.5,\n"
        "    \"colorIdx\": 0,\n"
        "    \"isStrict\": true\n"
        "  }\n"
        "]").toUtf8();
    const QByteArray got = templateText({a, b});
    QCOMPARE(got, expected);
    // The written text ends at the closing bracket; no final newline is added.
    QVERIFY(!got.endsWith('\n'));

    // A copied zone's id keeps its fraction.
    Zone c = Zone::drawn(1700000000000.5, QStringLiteral("N"), 0, 0, 1, 1, 1);
    QCOMPARE(templateText({c}),
             QByteArray("[\n  {\n    \"id\": 1700000000000.5,\n    \"name\": \"N\",\n"
                        "    \"xPct\": 0,\n    \"yPct\": 0,\n    \"wPct\": 1,\n    \"hPct\": 1,\n"
                        "    \"colorIdx\": 1\n  }\n]"));
}

void TestZoneTemplate::templateTextEmpty()
{
    // An empty list is written as "[]" with no inner newline.
    QCOMPARE(templateText({}), QByteArray("[]"));
}

void TestZoneTemplate::setStrictAddsTheKeyOnce()
{
    // A drawn zone starts with isStrict unset, which strict() reads as false and which leaves the
    // key out of the written JSON.
    Zone z = Zone::drawn(1, QStringLiteral("A"), 0, 0, 1, 1, 0);
    QVERIFY(!z.isStrict.has_value());
    QVERIFY(!z.strict());
    QVERIFY(!z.hasKey("isStrict"));
    z.setStrict(true);
    z.setStrict(false);
    z.setStrict(true);
    QVERIFY(z.strict());
    // Toggling repeatedly must not append "isStrict" to keyOrder more than once; the key stays at
    // the position where it was first added, the end.
    QCOMPARE(int(std::count(z.keyOrder.begin(), z.keyOrder.end(), std::string("isStrict"))), 1);
    QCOMPARE(z.keyOrder.back(), std::string("isStrict"));
    // Setting false after the key exists keeps the key and writes false instead of dropping it.
    z.setStrict(false);
    QCOMPARE(QString::fromStdString(writeJson(z.toJson())),
             QStringLiteral(R"({"id":1,"name":"A","xPct":0,"yPct":0,"wPct":1,"hPct":1,"colorIdx":0,"isStrict":false})"));
}

void TestZoneTemplate::parseTemplate_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("error"); // "" ok, "*" the parser's own message
    QTest::addColumn<int>("size");

    // Text that is not valid JSON is reported with the parser's own message, which must differ
    // from the "Invalid JSON" used for valid JSON that is not an array.
    QTest::newRow("not JSON") << QByteArray("not json") << "*" << 0;
    QTest::newRow("empty file") << QByteArray("") << "*" << 0;
    QTest::newRow("unfinished array") << QByteArray("[{\"xPct\": 1,") << "*" << 0;
    QTest::newRow("trailing text") << QByteArray("[] x") << "*" << 0;
    // Any valid JSON whose top level is not an array is refused with the fixed "Invalid JSON"
    // message.
    QTest::newRow("object") << QByteArray("{}") << "Invalid JSON" << 0;
    QTest::newRow("number") << QByteArray("5") << "Invalid JSON" << 0;
    QTest::newRow("string") << QByteArray("\"[]\"") << "Invalid JSON" << 0;
    QTest::newRow("null") << QByteArray("null") << "Invalid JSON" << 0;
    QTest::newRow("empty array") << QByteArray("[]") << "" << 0;
    QTest::newRow("array with blanks") << QByteArray(" \n[ ]\n") << "" << 0;
    // parseTemplate checks only that the top level is an array; the elements themselves are judged
    // later by usableZones, so all three count here.
    QTest::newRow("array of anything") << QByteArray("[1, {}, null]") << "" << 3;
    // Three hundred nested arrays exceed the 256-level limit and are refused with that message
    // rather than parsed.
    QTest::newRow("nested too deep") << QByteArray(300, '[') + QByteArray(300, ']')
                                     << "values nested more than 256 levels deep" << 0;
    // Brackets inside strings are text, not nesting.
    QTest::newRow("brackets in a string") << "[\"" + QByteArray(300, '[') + "\\\"\"]" << "" << 1;
    // Two bytes of `["` plus two of `"]` plus kMaxTemplateBytes - 4 letters make exactly
    // kMaxTemplateBytes, the largest accepted input.
    QByteArray justFits = "[\"" + QByteArray(kMaxTemplateBytes - 4, 'x') + "\"]";
    QTest::newRow("at the size limit") << justFits << "" << 1;
    // One byte over the limit, made only of spaces: the size message is expected instead of a
    // parse error, so the size check is applied before parsing.
    QTest::newRow("over the size limit") << QByteArray(kMaxTemplateBytes + 1, ' ')
                                         << templateTooLargeMessage() << 0;
}

void TestZoneTemplate::parseTemplate()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, error);
    QFETCH(int, size);

    const TemplateFile file = tf::parseTemplate(text);
    // An empty expected error means the file must parse and hold an array of the given size.
    if (error.isEmpty()) {
        QVERIFY2(file.ok(), qPrintable(file.error));
        QVERIFY(file.array.is_array());
        QCOMPARE(int(file.array.size()), size);
    } else if (error == QLatin1String("*")) {
        QVERIFY(!file.ok());
        QVERIFY(!file.error.isEmpty());
        QVERIFY2(file.error != QLatin1String("Invalid JSON"), qPrintable(file.error));
        QVERIFY2(!file.error.startsWith(u'['), qPrintable(file.error));
    } else {
        QVERIFY(!file.ok());
        QCOMPARE(file.error, error);
    }
}

// Elements are numbered from 1 in skip reasons; here elements 4 and 11 are complete and kept,
// every other one is a non-object or has a missing, string, null, boolean or array coordinate.
void TestZoneTemplate::usableZonesSkipsBadElements()
{
    const TemplateFile file = tf::parseTemplate(R"([
        5,
        {"xPct": 0.1, "yPct": 0.1, "wPct": 0.1},
        {"xPct": "0.1", "yPct": 0.1, "wPct": 0.1, "hPct": 0.1},
        {"name": "Kept", "xPct": 0, "yPct": 0, "wPct": 0.5, "hPct": 0.5},
        null,
        {"xPct": null, "yPct": 0.1, "wPct": 0.1, "hPct": 0.1},
        {"xPct": 0.1, "yPct": true, "wPct": 0.1, "hPct": 0.1},
        [],
        {"xPct": 0.1, "yPct": 0.1, "wPct": [0.1], "hPct": 0.1},
        "zone",
        {"xPct": 1, "yPct": 2, "wPct": 3, "hPct": 4}
    ])");
    QVERIFY(file.ok());
    const TemplateZones zones = usableZones(file.array);
    QCOMPARE(zones.zones.size(), 2);
    QCOMPARE(zones.zones.at(0).name, QStringLiteral("Kept"));
    QCOMPARE(zones.zones.at(1).xPct, 1.0);
    QCOMPARE(zones.zones.at(1).hPct, 4.0);
    // A zone with no name key gets a null name.
    QCOMPARE(zones.zones.at(1).name, QString());

    const QList<int> skipped{1, 2, 3, 5, 6, 7, 8, 9, 10};
    QCOMPARE(zones.skipped.size(), skipped.size());
    for (qsizetype i = 0; i < skipped.size(); ++i) {
        const QString prefix = QStringLiteral("element %1: ").arg(skipped.at(i));
        QVERIFY2(zones.skipped.at(i).startsWith(prefix), qPrintable(zones.skipped.at(i)));
        // Each reason carries some text after its "element N: " prefix.
        QVERIFY(zones.skipped.at(i).size() > prefix.size());
    }
    QVERIFY(zones.skipped.at(1).contains(QLatin1String("hPct")));
    QVERIFY(zones.skipped.at(2).contains(QLatin1String("xPct")));

    // An empty array gives no zones and no skip reasons.
    QVERIFY(usableZones(Json::array()).zones.isEmpty());
    QVERIFY(usableZones(Json::array()).skipped.isEmpty());
}

void TestZoneTemplate::usableZonesRefusesNonFinite()
{
    const double inf = std::numeric_limits<double>::infinity();
    Json array = Json::array();
    // Non-finite values can only enter through Json built in code, since the parser never produces
    // them; each of the three must be refused by naming wPct.
    for (double bad : {std::nan(""), inf, -inf}) {
        Json z = Json::object({{"xPct", 0.1}, {"yPct", 0.1}, {"wPct", 0.1}, {"hPct", 0.1}});
        z["wPct"] = bad;
        array.push_back(z);
    }
    array.push_back(Json::object({{"xPct", 0.1}, {"yPct", 0.1}, {"wPct", 0.1}, {"hPct", 0.1}}));
    const TemplateZones zones = usableZones(array);
    QCOMPARE(zones.zones.size(), 1);
    QCOMPARE(zones.skipped.size(), 3);
    for (const QString &reason : zones.skipped)
        QVERIFY2(reason.contains(QLatin1String("wPct")), qPrintable(reason));
}

// All keys, known and unknown, are recorded in keyOrder in file order, so a zone written back puts
// them where the file had them.
void TestZoneTemplate::usableZonesKeepsExtraKeysInOrder()
{
    const TemplateFile file = tf::parseTemplate(
        R"([{"note":"first","hPct":0.2,"wPct":0.3,"yPct":0.4,"xPct":0.5,"id":7,"deep":{"z":[1,{"y":null}],"a":"x"},"name":"N"}])");
    QVERIFY(file.ok());
    const TemplateZones zones = usableZones(file.array);
    QCOMPARE(zones.zones.size(), 1);
    const Zone &z = zones.zones.at(0);
    QCOMPARE(z.keyOrder, (std::vector<std::string>{"note", "hPct", "wPct", "yPct", "xPct", "id",
                                                   "deep", "name"}));
    QCOMPARE(z.xPct, 0.5);
    QCOMPARE(z.yPct, 0.4);
    QCOMPARE(z.wPct, 0.3);
    QCOMPARE(z.hPct, 0.2);
    QCOMPARE(z.id, 7.0);
    // colorIdx is absent here: it reads as 0 but is not added to keyOrder, so toJson does not
    // write it.
    QCOMPARE(z.colorIdx, 0);
    QVERIFY(!z.isStrict.has_value());
    QVERIFY(z.extra["note"] == Json("first"));
    // Unknown keys go into extra with their whole nested value, keeping the inner key order "z"
    // before "a".
    QCOMPARE(QString::fromStdString(writeJson(z.extra["deep"])),
             QStringLiteral(R"({"z":[1,{"y":null}],"a":"x"})"));
    QCOMPARE(QString::fromStdString(writeJson(z.toJson())),
             QStringLiteral(R"({"note":"first","hPct":0.2,"wPct":0.3,"yPct":0.4,"xPct":0.5,"id":7,"deep":{"z":[1,{"y":null}],"a":"x"},"name":"N"})"));
}

void TestZoneTemplate::roundTripKeepsTheText()
{
    // The text uses the exact layout templateText writes, with an extra "page" key first, a nested
    // "meta" in the middle, small numbers in both plain and exponent form and a fractional id, so
    // parse-then-write must reproduce every byte.
    const QByteArray text = QStringLiteral(
        "[\n"
        "  {\n"
        "    \"page\": 2,\n"
        "    \"id\": 1700000000000,\n"
        "    \"name\": \"Libell\u00e9 \u20ac\",\n"
        "    \"xPct\": 0.125,\n"
        "    \"meta\": {\n"
        "      \"b\": [\n"
        "        1,\n"
        "        {\n"
        "          \"c\": null\n"
        "        },\n"
        "        [],\n"
        "        2.5e-7\n"
        "      ],\n"
        "      \"a\": \"x\"\n"
        "    },\n"
        "    \"yPct\": 0.2,\n"
        "    \"wPct\": 0.3,\n"
        "    \"hPct\": 0.05,\n"
        "    \"colorIdx\": 4,\n"
        "    \"isStrict\": false,\n"
        "    \"zzz\": true\n"
        "  },\n"
        "  {\n"
        "    \"xPct\": 0,\n"
        "    \"yPct\": 1,\n"
        "    \"wPct\": 0.000001,\n"
        "    \"hPct\": 1e-7,\n"
        "    \"id\": 1700000000000.25\n"
        "  }\n"
        "]").toUtf8();
    const TemplateFile file = tf::parseTemplate(text);
    QVERIFY(file.ok());
    const TemplateZones zones = usableZones(file.array);
    QVERIFY(zones.skipped.isEmpty());
    QCOMPARE(zones.zones.size(), 2);
    QCOMPARE(zones.zones.at(0).name, QStringLiteral("Libell\u00e9 \u20ac"));
    QCOMPARE(zones.zones.at(0).colorIdx, 4);
    QCOMPARE(zones.zones.at(0).isStrict, std::optional<bool>(false));
    // Equality of the whole byte array checks key order, number formatting and the UTF-8 name at
    // once.
    QCOMPARE(templateText(zones.zones), text);
}

void TestZoneTemplate::oddValuesAreRepaired()
{
    // Values of the wrong type for name, colorIdx or isStrict do not skip the zone; each is turned
    // into a usable value instead.
    const TemplateFile file = tf::parseTemplate(R"([
        {"xPct":0,"yPct":0,"wPct":1,"hPct":1,"name":12,"colorIdx":1.5,"isStrict":"yes"},
        {"xPct":0,"yPct":0,"wPct":1,"hPct":1,"name":null,"colorIdx":"2","isStrict":true},
        {"xPct":0,"yPct":0,"wPct":1,"hPct":1,"name":["a"],"colorIdx":-3}
    ])");
    const TemplateZones zones = usableZones(file.array);
    QCOMPARE(zones.zones.size(), 3);
    // A numeric name becomes its JSON text, "12"; a null name becomes empty; an array name becomes
    // its compact JSON text.
    QCOMPARE(zones.zones.at(0).name, QStringLiteral("12"));
    // A non-integer (1.5) or a string ("2") colorIdx falls back to 0, while an integer out of
    // palette range such as -3 is kept as written.
    QCOMPARE(zones.zones.at(0).colorIdx, 0);
    // isStrict of "yes" is stored as a present false rather than left unset.
    QCOMPARE(zones.zones.at(0).isStrict, std::optional<bool>(false));
    QCOMPARE(zones.zones.at(1).name, QString());
    QCOMPARE(zones.zones.at(1).colorIdx, 0);
    QVERIFY(zones.zones.at(1).strict());
    QCOMPARE(zones.zones.at(2).name, QStringLiteral("[\"a\"]"));
    QCOMPARE(zones.zones.at(2).colorIdx, -3);
}

namespace {

// Builds a template array with one full-page zone per entry; a null QByteArray gives a zone with
// no name key, and a name is pasted in raw, so it must not contain a quote or backslash.
QByteArray zonesNamed(const QList<QByteArray> &names)
{
    QByteArray text = "[";
    for (const QByteArray &name : names) {
        // A comma is needed only once something follows the opening "[", i.e. from the second zone
        // on.
        if (text.size() > 1)
            text += ',';
        text += name.isNull() ? QByteArray("{\"xPct\":0,\"yPct\":0,\"wPct\":1,\"hPct\":1}")
                              : "{\"name\":\"" + name + "\",\"xPct\":0,\"yPct\":0,\"wPct\":1,\"hPct\":1}";
    }
    return text + "]";
}

} // namespace

void TestZoneTemplate::zoneNamesMadeDistinct_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("warnings");

    // Each row gives the template text, the zone names expected after loading and the rename
    // warnings expected, in order.
    QTest::newRow("distinct names are kept") << zonesNamed({"Date", "Debit", "Credit"})
                                             << QStringList{"Date", "Debit", "Credit"} << QStringList{};
    // " Debit " is renamed too, so names are compared after trimming; the warning quotes the name
    // untrimmed.
    QTest::newRow("three Debit columns")
        << zonesNamed({"Debit", "Debit", " Debit "}) << QStringList{"Debit", "Debit (2)", "Debit (3)"}
        << QStringList{"element 2: the name Debit is taken by an earlier zone; it is now Debit (2)",
                       "element 3: the name  Debit  is taken by an earlier zone; it is now Debit (3)"};
    // "Debit (2)" appears later in the file, so the second Debit skips to "(3)": every name
    // already in the file is reserved, not only the earlier ones.
    QTest::newRow("a later name of the file is not taken over")
        << zonesNamed({"Debit", "Debit", "Debit (2)"}) << QStringList{"Debit", "Debit (3)", "Debit (2)"}
        << QStringList{"element 2: the name Debit is taken by an earlier zone; it is now Debit (3)"};
    // "PAGE NUMBER" is reserved for the page-break column, so even a lone zone of that name is
    // renamed.
    QTest::newRow("the page-break column's name")
        << zonesNamed({"PAGE NUMBER", "Amount"}) << QStringList{"PAGE NUMBER (2)", "Amount"}
        << QStringList{"element 1: the name PAGE NUMBER is the page-break column's; it is now PAGE NUMBER (2)"};
    // A leading 5 makes the two A zones elements 2 and 3; the warning says element 3 because
    // elements are counted in the whole file, including ones that are not zones.
    QTest::newRow("elements counted in the file")
        << QByteArray("[5," + zonesNamed({"A", "A"}).mid(1)) << QStringList{"A", "A (2)"}
        << QStringList{"element 3: the name A is taken by an earlier zone; it is now A (2)"};
    // kMaxZoneNameLength + 10 letters make a name that must be cut back to kMaxZoneNameLength,
    // with a warning giving both lengths.
    const QByteArray longName(kMaxZoneNameLength + 10, 'n');
    QTest::newRow("a name too long is cut")
        << zonesNamed({longName}) << QStringList{QString(kMaxZoneNameLength, u'n')}
        << QStringList{QStringLiteral("element 1: a name of %1 characters was cut to %2")
                           .arg(longName.size())
                           .arg(kMaxZoneNameLength)};
    // Both names are cut to 256 letters and clash; the second becomes 252 letters plus " (2)",
    // which keeps it at exactly 256.
    QStringList cutPair{QString(kMaxZoneNameLength, u'n'), QString(kMaxZoneNameLength - 4, u'n') + " (2)"};
    // The clash warning shortens the names it quotes, so the expected message holds 40 letters
    // with an ellipsis and 60 letters.
    QTest::newRow("two long names alike") << zonesNamed({longName, longName}) << cutPair
                                          << QStringList{QStringLiteral("element 1: a name of 266 characters was cut to 256"),
                                                         QStringLiteral("element 2: the name %1… is taken by an earlier "
                                                                        "zone; it is now %2")
                                                             .arg(QString(40, u'n'), QString(60, u'n'))};
}

void TestZoneTemplate::zoneNamesMadeDistinct()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, names);
    QFETCH(QStringList, warnings);
    const TemplateFile file = tf::parseTemplate(text);
    QVERIFY2(file.ok(), qPrintable(file.error));
    const TemplateZones usable = usableZones(file.array);
    QStringList got;
    for (const Zone &zone : usable.zones)
        got.append(zone.name);
    QCOMPARE(got, names);
    QStringList said;
    // renamedText turns each recorded rename into the warning sentence compared here.
    for (const TemplateZones::Renamed &renamed : usable.renamed)
        said.append(renamedText(renamed));
    QCOMPARE(said, warnings);
    // A renamed zone is written back under its new name.
    for (const Zone &zone : usable.zones)
        QCOMPARE(QString::fromStdString(zone.toJson().value("name", std::string())), zone.name);
}

void TestZoneTemplate::manyZonesOfOneName()
{
    // Numbered in one pass: 20,000 zones of one name and 20,000 without any.
    QList<QByteArray> names(20000, QByteArray("Debit"));
    // 20,000 unnamed zones follow the named ones, so renaming has to number empty names as well.
    names += QList<QByteArray>(20000, QByteArray());
    const TemplateFile file = tf::parseTemplate(zonesNamed(names));
    QVERIFY(file.ok());
    const TemplateZones usable = usableZones(file.array);
    QCOMPARE(usable.zones.size(), 40000);
    // One zone of each of the two names keeps its name: 19,999 Debit renames plus 19,999 unnamed
    // ones.
    QCOMPARE(usable.renamed.size(), 39998); // the first of each name stays
    QSet<QString> distinct;
    for (const Zone &zone : usable.zones)
        distinct.insert(zone.name.trimmed());
    QCOMPARE(distinct.size(), 40000);
    QCOMPARE(usable.zones.at(19999).name, QStringLiteral("Debit (20000)"));
    // Index 20000 is the first unnamed zone and keeps its empty name; the second, index 20001, is
    // numbered "(2)" with no text before it.
    QCOMPARE(usable.zones.at(20001).name, QStringLiteral("(2)"));
    QVERIFY(!tf::clashingZoneName(usable.zones));
}

void TestZoneTemplate::clashingZoneName_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("clash");
    QTest::newRow("none") << QStringList{"Date", "Debit"} << QString();
    // The first clashing name is reported as written in the list.
    QTest::newRow("two alike") << QStringList{"Debit", "Date", "Debit"} << "Debit";
    QTest::newRow("alike once trimmed") << QStringList{"Debit", "Debit "} << "Debit";
    // A lone "PAGE NUMBER" counts as a clash with the reserved page-break column name.
    QTest::newRow("PAGE NUMBER") << QStringList{"PAGE NUMBER"} << "PAGE NUMBER";
    // Comparison is case-sensitive, so "debit" and "Debit" do not clash.
    QTest::newRow("letter case differs") << QStringList{"debit", "Debit"} << QString();
}

void TestZoneTemplate::clashingZoneName()
{
    QFETCH(QStringList, names);
    QFETCH(QString, clash);
    ZoneList zones;
    for (const QString &name : names)
        zones.append(Zone::drawn(1, name, 0, 0, 1, 1, 0));
    const std::optional<QString> found = tf::clashingZoneName(zones);
    // value_or maps "no clash" to a marker text so that a null expected clash and an empty
    // optional compare equal.
    QCOMPARE(found.value_or(QStringLiteral("(none)")), clash.isNull() ? QStringLiteral("(none)") : clash);
    if (found) // made distinct, nothing clashes any more
        QVERIFY(makeZoneNamesDistinct(zones).size() == 1 && !tf::clashingZoneName(zones));
}

// The source has neither id nor colorIdx, so the copy appends both keys after the file's keys, in
// that order.
void TestZoneTemplate::copiedZoneWithoutIdAndColour()
{
    const TemplateFile file = tf::parseTemplate(
        R"([{"name":"A","xPct":0.1,"yPct":0.2,"wPct":0.3,"hPct":0.4,"x":{"k":1}}])");
    const Zone source = usableZones(file.array).zones.at(0);
    const Zone copy = copiedZone(source);
    QCOMPARE(copy.keyOrder, (std::vector<std::string>{"name", "xPct", "yPct", "wPct", "hPct", "x",
                                                      "id", "colorIdx"}));
    QCOMPARE(copy.colorIdx, 0);
    // The copy gets a new positive id and colorIdx 0, while the name, coordinates and extra keys
    // are taken over unchanged.
    QVERIFY(copy.id != source.id);
    QVERIFY(copy.id > 0);
    QCOMPARE(copy.name, source.name);
    QCOMPARE(copy.xPct, source.xPct);
    QVERIFY(copy.extra == source.extra);
    // The source itself is untouched.
    QCOMPARE(source.keyOrder.size(), size_t(6));

    const Json json = copy.toJson();
    QVERIFY(json["colorIdx"] == Json(0));
    // toJson writes the same id the copy holds.
    QCOMPARE(json["id"].get<double>(), copy.id);
    QVERIFY(json["x"] == Json::object({{"k", 1}}));
}

void TestZoneTemplate::copiedZoneKeepsColour()
{
    const TemplateFile file = tf::parseTemplate(
        R"([{"id":5,"colorIdx":3,"name":"B","xPct":0.1,"yPct":0.2,"wPct":0.3,"hPct":0.4}])");
    // With id and colorIdx already present, the copy keeps the source's key order and colour and
    // only the id changes.
    const Zone source = usableZones(file.array).zones.at(0);
    const Zone copy = copiedZone(source);
    QCOMPARE(copy.colorIdx, 3);
    QVERIFY(copy.id != 5);
    QCOMPARE(copy.keyOrder, source.keyOrder);
}

void TestZoneTemplate::copiedZoneOfADrawnZone()
{
    // newDrawnZoneId gives a whole number, checked by comparing it with its floor.
    Zone drawn = Zone::drawn(newDrawnZoneId(), QStringLiteral("C"), 0.1, 0.1, 0.1, 0.1, 2);
    QCOMPARE(std::floor(drawn.id), drawn.id);
    const Zone a = copiedZone(drawn);
    // Passing {a} as zones already in use makes the second copy avoid a's id as well as the
    // source's.
    const Zone b = copiedZone(drawn, {a});
    QVERIFY(a.id != drawn.id);
    QVERIFY(b.id != drawn.id);
    QVERIFY(a.id != b.id);
    QCOMPARE(a.colorIdx, 2);
    QCOMPARE(a.keyOrder, drawn.keyOrder);
    // Fraction in [0, 1) over milliseconds of now.
    QVERIFY(a.id >= drawn.id);
    QVERIFY(a.id < drawn.id + 60000);
}

void TestZoneTemplate::copiesForPages()
{
    ZoneList source{Zone::drawn(1, QStringLiteral("Date"), 0.1, 0.1, 0.1, 0.1, 0),
                    Zone::drawn(2, QStringLiteral("Amount"), 0.6, 0.1, 0.1, 0.1, 3)};
    source[1].setStrict(true);
    // copiesForPages returns one list of copies per page number, keyed by that page.
    const ZonesMap map = tf::copiesForPages(source, {2, 3, 5});
    QCOMPARE(map.keys(), (QList<int>{2, 3, 5}));

    // Seeded with the two source ids, so a copy reusing a source id also fails.
    QSet<double> ids{1, 2};
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const ZoneList &zones = it.value();
        QCOMPARE(zones.size(), 2);
        for (qsizetype i = 0; i < zones.size(); ++i) {
            QVERIFY2(!ids.contains(zones.at(i).id), "every copy has its own id");
            ids.insert(zones.at(i).id);
            QCOMPARE(zones.at(i).name, source.at(i).name);
            QCOMPARE(zones.at(i).xPct, source.at(i).xPct);
            QCOMPARE(zones.at(i).colorIdx, source.at(i).colorIdx);
            QCOMPARE(zones.at(i).isStrict, source.at(i).isStrict);
            QCOMPARE(zones.at(i).keyOrder, source.at(i).keyOrder);
        }
    }
    // Two source ids plus three pages of two copies give eight distinct ids.
    QCOMPARE(ids.size(), 8);
    // No pages give an empty map.
    QVERIFY(tf::copiesForPages(source, {}).isEmpty());
}

void TestZoneTemplate::palette_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("stroke");

    // Six stroke colours are listed for indices 0 to 5; index 6 repeats index 0, and negative
    // indices wrap from the end, so -1 gives the last colour.
    QTest::newRow("0") << 0 << "#3b82f6";
    QTest::newRow("1") << 1 << "#10b981";
    QTest::newRow("2") << 2 << "#f59e0b";
    QTest::newRow("3") << 3 << "#ef4444";
    QTest::newRow("4") << 4 << "#8b5cf6";
    QTest::newRow("5") << 5 << "#ec4899";
    QTest::newRow("6 wraps") << 6 << "#3b82f6";
    QTest::newRow("7 wraps") << 7 << "#10b981";
    QTest::newRow("12 wraps") << 12 << "#3b82f6";
    QTest::newRow("-1 wraps") << -1 << "#ec4899";
    QTest::newRow("-6 wraps") << -6 << "#3b82f6";
    QTest::newRow("-7 wraps") << -7 << "#ec4899";
}

void TestZoneTemplate::palette()
{
    QFETCH(int, index);
    QFETCH(QString, stroke);
    QCOMPARE(zoneStrokeColorName(index), stroke);
    // paletteIndex folds any index into 0..kPaletteSize-1, and that folded index must give the
    // same stroke.
    const int i = paletteIndex(index);
    QVERIFY(i >= 0 && i < kPaletteSize);
    QCOMPARE(zoneStrokeColorName(i), stroke);
    const PaletteColor c = zoneStrokeColor(index);
    // The fill is the stroke's red, green and blue with alpha 0.2.
    QCOMPARE(zoneFillColorName(index),
             QStringLiteral("rgba(%1,%2,%3,0.2)").arg(c.red).arg(c.green).arg(c.blue));
}

void TestZoneTemplate::zonesInXOrderIsStable()
{
    // Three zones share xPct 0.3 and are listed as b1, b2, b3, so the expected result shows the
    // sort by xPct keeps equal zones in input order.
    const ZoneList zones{Zone::drawn(1, "c", 0.5, 0, 0.1, 0.1, 0), Zone::drawn(2, "a", 0.1, 0, 0.1, 0.1, 0),
                         Zone::drawn(3, "b1", 0.3, 0, 0.1, 0.1, 0), Zone::drawn(4, "b2", 0.3, 0, 0.1, 0.1, 0),
                         Zone::drawn(5, "b3", 0.3, 0, 0.1, 0.1, 0)};
    QStringList names;
    for (const Zone &z : zonesInXOrder(zones))
        names << z.name;
    QCOMPARE(names, (QStringList{"a", "b1", "b2", "b3", "c"}));
    // The fill for index 0 is spelled in decimal rgba form.
    QCOMPARE(zoneFillColorName(0), QStringLiteral("rgba(59,130,246,0.2)"));
}

void TestZoneTemplate::overflowingNumbersAsNull_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");

    // Number tokens too large for a double are replaced by null in the text before parsing, while
    // the rest of the text stays byte for byte.
    QTest::newRow("1e400") << QByteArray("[1e400]") << QByteArray("[null]");
    QTest::newRow("-1E+400") << QByteArray("[-1E+400, 2]") << QByteArray("[null, 2]");
    QTest::newRow("400-digit integer") << "[" + QByteArray(400, '9') + "]" << QByteArray("[null]");
    // 320 ones are about 1.1e319; times 1e-5 that is still about 1.1e314, beyond the largest
    // double near 1.8e308, so it becomes null.
    QTest::newRow("many digits, small exponent") << "[" + QByteArray(320, '1') + "e-5]" << QByteArray("[null]");
    // 0.5e309 is 5e308 and overflows, while 0.5e308 is 5e307, fits and is kept as written.
    QTest::newRow("fraction times 1e309") << QByteArray("[0.5e309, 0.5e308]") << QByteArray("[null, 0.5e308]");
    QTest::newRow("largest double kept") << QByteArray("[1.7976931348623157e308]")
                                         << QByteArray("[1.7976931348623157e308]");
    // Numbers too small for a double are not overflow and are left as written.
    QTest::newRow("underflow kept") << QByteArray("[1e-400, -5e-999]") << QByteArray("[1e-400, -5e-999]");
    // Text inside strings, including an escaped quote, a trailing escaped backslash and an object
    // key, is never rewritten; only the value after the colon becomes null.
    QTest::newRow("inside strings untouched")
        << QByteArray(R"(["1e400", "a \" 1e400 \\", {"1e400": 1e400}])")
        << QByteArray(R"(["1e400", "a \" 1e400 \\", {"1e400": null}])");
    // Tokens that are not well-formed numbers are left for the JSON parser to refuse.
    QTest::newRow("malformed left for the parser") << QByteArray("[1e400e5, --1, 1.2.3]")
                                                   << QByteArray("[1e400e5, --1, 1.2.3]");
    // An unterminated string is passed through unchanged.
    QTest::newRow("unterminated string") << QByteArray(R"(["1e400)") << QByteArray(R"(["1e400)");
}

void TestZoneTemplate::overflowingNumbersAsNull()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);
    QCOMPARE(QByteArray::fromStdString(tf::overflowingNumbersAsNull(text.toStdString())), expected);
}

void TestZoneTemplate::overflowSpoilsOnlyItsElement()
{
    // The whole template used to be refused ("number overflow parsing '1e400'").
    const TemplateFile file = tf::parseTemplate(R"([
        {"name": "Huge", "xPct": 1e400, "yPct": 0, "wPct": 0.1, "hPct": 0.1},
        {"name": "Date", "xPct": 0.1, "yPct": 0.2, "wPct": 0.3, "hPct": 0.4, "note": 1e999},
        {"name": "Tall", "xPct": 0, "yPct": 0, "wPct": 0.1, "hPct": -1e400}
    ])");
    QVERIFY2(file.ok(), qPrintable(file.error));
    const TemplateZones zones = usableZones(file.array);
    QCOMPARE(zones.zones.size(), 1);
    QCOMPARE(zones.zones.first().name, QStringLiteral("Date"));
    QVERIFY(zones.zones.first().extra["note"].is_null());
    // Skip reasons keep the element numbers 1 and 3 from the file.
    QCOMPARE(zones.skipped, (QStringList{"element 1: xPct is not a finite number", "element 3: hPct is not a finite number"}));
}

void TestZoneTemplate::problemSummary_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("expected");

    // No problems give a null string; up to five are joined with "; ", and beyond five only the
    // first five are listed, followed by a count of the rest.
    QTest::newRow("none") << 0 << QString();
    QTest::newRow("one") << 1 << QStringLiteral("p1");
    QTest::newRow("five") << 5 << QStringLiteral("p1; p2; p3; p4; p5");
    QTest::newRow("six") << 6 << QStringLiteral("p1; p2; p3; p4; p5; and 1 more");
    QTest::newRow("100000") << 100000 << QStringLiteral("p1; p2; p3; p4; p5; and 99995 more");
}

void TestZoneTemplate::problemSummary()
{
    QFETCH(int, count);
    QFETCH(QString, expected);
    QStringList problems;
    for (int i = 1; i <= count; ++i)
        problems.append(QStringLiteral("p%1").arg(i));
    QCOMPARE(tf::problemSummary(problems), expected);
}

void TestZoneTemplate::copiesForPage()
{
    // Both source zones share id 5, yet their copies must still get distinct ids.
    const ZoneList source = {Zone::drawn(5, QStringLiteral("A"), 0.1, 0.1, 0.2, 0.2, 1),
                             Zone::drawn(5, QStringLiteral("B"), 0.4, 0.1, 0.2, 0.2, 2)};
    const ZoneList copies = tf::copiesForPage(source);
    QCOMPARE(copies.size(), 2);
    QVERIFY(copies.at(0).id != copies.at(1).id);
    for (qsizetype i = 0; i < copies.size(); ++i) {
        QVERIFY(copies.at(i).id != 5);
        // Putting back the source's id makes the copy equal to its source, so the id is the only
        // field that changes.
        Zone same = copies.at(i);
        same.id = source.at(i).id;
        QCOMPARE(same, source.at(i));
    }
}

// Builds a main that runs the tests with a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestZoneTemplate)
#include "tst_zone_template.moc"
