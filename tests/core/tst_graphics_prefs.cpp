// The interface preferences as stored, and the start-up reading of both
// preference records in one guarded step.

#include "core/ExtractionPrefs.h"
#include "core/GraphicsPrefs.h"

#include <QMap>
#include <QTest>

#include <limits>

using namespace tf;

namespace {

// The stored text of an extraction record left at its defaults, written key for key in the order
// toStoredJson produces. The tests compare whole strings, so a change to the defaults or to that
// order must be made here too.
const QString kExtractionDefaults = QStringLiteral(
    R"({"rowTolerance":10,"boxScale":1,"columnIsolation":0,"showPageBreaks":true,)"
    R"("overlapThreshold":65,"mergeRows":false,"pageBreakStyle":"column","pageBreakColor":"#eff6ff"})");

// Built from the records' own store keys, so the in-memory store answers exactly the keys
// readStoredPreferences asks for.
const QString kGraphicsKey = QString::fromLatin1(GraphicsPrefs::kStoreKey);
const QString kExtractionKey = QString::fromLatin1(ExtractionPrefs::kStoreKey);

// Builds a graphics record with every field set, so a row can state all three values without
// relying on the defaults.
GraphicsPrefs graphics(bool effects, bool animations, int maxDocs)
{
    GraphicsPrefs g;
    g.effects = effects;
    g.animations = animations;
    g.maxDocsPerSession = maxDocs;
    return g;
}

// A preferences store in memory that notes which keys were read, in order.
struct Store
{
    // Stored text per key. A missing key reads as nothing stored (nullopt), while a key holding an
    // empty QString hands back that empty text; absentValuesKeepDefaults relies on telling the two
    // apart.
    QMap<QString, QString> values;
    // Every key asked for, appended before the lookup, so reads of absent keys are noted too and
    // readsBothGraphicsFirst can check the order.
    QStringList reads;

    // The returned reader captures this store by pointer, so the store must outlive every call
    // made through it; each call records the key and answers from values as they stand at that
    // moment.
    PreferenceReader reader()
    {
        return [this](const QString &key) -> std::optional<QString> {
            reads << key;
            if (!values.contains(key))
                return std::nullopt;
            return values.value(key);
        };
    }
};

} // namespace

// Registers GraphicsPrefs with the meta-type system so it can be a QTest data column and be
// fetched with QFETCH.
Q_DECLARE_METATYPE(tf::GraphicsPrefs)

class TestGraphicsPrefs : public QObject
{
    Q_OBJECT

private slots:
    void defaultsAndStoredForm_data();
    void defaultsAndStoredForm();
    void storedValueReplacesRecord_data();
    void storedValueReplacesRecord();
    void unreadableStoredValue_data();
    void unreadableStoredValue();
    void roundTrip();
    void readsBothGraphicsFirst();
    void badValueLeavesBothAtDefaults_data();
    void badValueLeavesBothAtDefaults();
    void absentValuesKeepDefaults();
};

void TestGraphicsPrefs::defaultsAndStoredForm_data()
{
    QTest::addColumn<GraphicsPrefs>("prefs");
    QTest::addColumn<QString>("stored");
    // A default record has effects and animations on and a limit of 0; the stored form lists
    // effects, animations and maxDocsPerSession in that order.
    QTest::newRow("defaults") << GraphicsPrefs()
                              << QStringLiteral(R"({"effects":true,"animations":true,"maxDocsPerSession":0})");
    QTest::newRow("all changed") << graphics(false, false, 500)
                                 << QStringLiteral(R"({"effects":false,"animations":false,"maxDocsPerSession":500})");
    // toStoredJson writes 1000 as given: this row expects no clamping when the record is written.
    QTest::newRow("above the field's range") << graphics(true, false, 1000)
                                             << QStringLiteral(R"({"effects":true,"animations":false,"maxDocsPerSession":1000})");
}

void TestGraphicsPrefs::defaultsAndStoredForm()
{
    QFETCH(GraphicsPrefs, prefs);
    QFETCH(QString, stored);
    QCOMPARE(prefs.toStoredJson(), stored);
}

void TestGraphicsPrefs::storedValueReplacesRecord_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("effects");
    QTest::addColumn<bool>("animations");
    QTest::addColumn<int>("maxDocs");

    // fromStored does not merge over the defaults: a key missing from the text leaves its field
    // off or 0, so {} gives effects off although a default record has effects on. ExtractionPrefs,
    // by contrast, is merged over its defaults (see readsBothGraphicsFirst).
    QTest::newRow("empty object: nothing filled from defaults") << QStringLiteral("{}") << false << false << 0;
    QTest::newRow("limit only") << QStringLiteral(R"({"maxDocsPerSession":12})") << false << false << 12;
    QTest::newRow("effects only") << QStringLiteral(R"({"effects":true})") << true << false << 0;
    QTest::newRow("full record") << QStringLiteral(R"({"effects":false,"animations":true,"maxDocsPerSession":3})")
                                 << false << true << 3;
    QTest::newRow("other keys ignored") << QStringLiteral(R"({"blur":true,"effects":true,"animations":true})")
                                        << true << true << 0;
    // Flags are read by truth value rather than by JSON type: 1 and "yes" count as on, while 0, ""
    // and null count as off.
    QTest::newRow("flags that read as on") << QStringLiteral(R"({"effects":1,"animations":"yes"})") << true << true << 0;
    QTest::newRow("flags that read as off") << QStringLiteral(R"({"effects":0,"animations":""})") << false << false << 0;
    QTest::newRow("null flag") << QStringLiteral(R"({"effects":null,"animations":true})") << false << true << 0;
    // The limit is taken only from a JSON number: text such as "5", negative numbers and null give
    // 0, 2.9 is cut down to 2, and 1e12 is held at the largest int.
    QTest::newRow("limit as text is not a number") << QStringLiteral(R"({"maxDocsPerSession":"5"})") << false << false << 0;
    QTest::newRow("negative limit") << QStringLiteral(R"({"maxDocsPerSession":-3})") << false << false << 0;
    QTest::newRow("fractional limit") << QStringLiteral(R"({"maxDocsPerSession":2.9})") << false << false << 2;
    QTest::newRow("huge limit") << QStringLiteral(R"({"maxDocsPerSession":1e12})") << false << false
                                << std::numeric_limits<int>::max();
    QTest::newRow("null limit") << QStringLiteral(R"({"maxDocsPerSession":null})") << false << false << 0;
}

void TestGraphicsPrefs::storedValueReplacesRecord()
{
    QFETCH(QString, stored);
    // Seeded with a marker so the test can show that a successful read leaves the error text
    // untouched.
    QString error = QStringLiteral("untouched");
    const std::optional<GraphicsPrefs> prefs = GraphicsPrefs::fromStored(stored, &error);
    QVERIFY(prefs);
    QCOMPARE(error, QStringLiteral("untouched"));
    QTEST(prefs->effects, "effects");
    QTEST(prefs->animations, "animations");
    QTEST(prefs->maxDocsPerSession, "maxDocs");
}

void TestGraphicsPrefs::unreadableStoredValue_data()
{
    QTest::addColumn<QString>("stored");
    // Any text that is not a JSON object fails here, empty text included, whereas
    // readStoredPreferences is expected to treat an empty stored text as nothing stored (see
    // absentValuesKeepDefaults).
    QTest::newRow("not JSON") << QStringLiteral("{effects: true");
    QTest::newRow("empty text") << QString();
    QTest::newRow("null") << QStringLiteral("null");
    QTest::newRow("a number") << QStringLiteral("5");
    QTest::newRow("a list") << QStringLiteral("[true,true,0]");
}

void TestGraphicsPrefs::unreadableStoredValue()
{
    QFETCH(QString, stored);
    QString error;
    QVERIFY(!GraphicsPrefs::fromStored(stored, &error));
    // A failure must come with a message, not just an empty result.
    QVERIFY(!error.isEmpty());
}

void TestGraphicsPrefs::roundTrip()
{
    // Each record must survive a write then a read both as text and under operator==, so a field
    // lost in either direction shows up.
    for (const GraphicsPrefs &prefs : {GraphicsPrefs(), graphics(false, true, 0), graphics(true, false, 42)}) {
        const std::optional<GraphicsPrefs> back = GraphicsPrefs::fromStored(prefs.toStoredJson());
        QVERIFY(back);
        QCOMPARE(back->toStoredJson(), prefs.toStoredJson());
        QVERIFY(*back == prefs);
    }
}

void TestGraphicsPrefs::readsBothGraphicsFirst()
{
    Store store;
    // This value lacks effects; since the graphics text replaces the record, effects ends up off
    // rather than at its default.
    store.values[kGraphicsKey] = QStringLiteral(R"({"animations":true,"maxDocsPerSession":4})");
    store.values[kExtractionKey] = QStringLiteral(R"({"rowTolerance":14,"custom":"kept"})");
    GraphicsPrefs g;
    ExtractionPrefs e;
    QString error;
    QVERIFY(readStoredPreferences(store.reader(), g, e, &error));
    // The graphics key is read before the extraction key, and each exactly once.
    QCOMPARE(store.reads, (QStringList{kGraphicsKey, kExtractionKey}));
    QVERIFY(g == graphics(false, true, 4));
    // Extraction values are merged over the defaults; other keys come along.
    QCOMPARE(e.toStoredJson(),
             QStringLiteral(R"({"rowTolerance":14,"boxScale":1,"columnIsolation":0,"showPageBreaks":true,)"
                            R"("overlapThreshold":65,"mergeRows":false,"pageBreakStyle":"column",)"
                            R"("pageBreakColor":"#eff6ff","custom":"kept"})"));
}

void TestGraphicsPrefs::badValueLeavesBothAtDefaults_data()
{
    QTest::addColumn<QString>("graphicsStored");
    QTest::addColumn<QString>("extractionStored");
    QTest::newRow("bad graphics, good extraction")
        << QStringLiteral("{oops") << QStringLiteral(R"({"rowTolerance":20})");
    // The graphics value, read first, is good here, yet a bad extraction value still sends both
    // records back to their defaults: nothing is half applied.
    QTest::newRow("good graphics, bad extraction")
        << QStringLiteral(R"({"effects":false,"animations":false,"maxDocsPerSession":2})") << QStringLiteral("[1,");
    // The text null counts as a bad value, unlike an empty text, which counts as nothing stored.
    QTest::newRow("graphics null") << QStringLiteral("null") << QStringLiteral(R"({"mergeRows":true})");
}

void TestGraphicsPrefs::badValueLeavesBothAtDefaults()
{
    QFETCH(QString, graphicsStored);
    QFETCH(QString, extractionStored);
    Store store;
    store.values[kGraphicsKey] = graphicsStored;
    store.values[kExtractionKey] = extractionStored;
    // Records that already hold other values are set back to their defaults.
    GraphicsPrefs g = graphics(false, false, 9);
    ExtractionPrefs e;
    // Moves rowTolerance off its default so that the reset to kExtractionDefaults is visible.
    e.set("rowTolerance", 33);
    QString error;
    QVERIFY(!readStoredPreferences(store.reader(), g, e, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(g == GraphicsPrefs());
    QCOMPARE(e.toStoredJson(), kExtractionDefaults);
}

void TestGraphicsPrefs::absentValuesKeepDefaults()
{
    Store store;
    GraphicsPrefs g;
    ExtractionPrefs e;
    // The error pointer may be left out.
    QVERIFY(readStoredPreferences(store.reader(), g, e));
    QVERIFY(g == GraphicsPrefs());
    QCOMPARE(e.toStoredJson(), kExtractionDefaults);

    // An empty stored text is nothing stored.
    store.values[kGraphicsKey] = QString();
    store.values[kExtractionKey] = QString();
    QVERIFY(readStoredPreferences(store.reader(), g, e));
    QVERIFY(g == GraphicsPrefs());
    QCOMPARE(e.toStoredJson(), kExtractionDefaults);

    // Only the extraction value stored: graphics keep their defaults (effects on).
    store.values.remove(kGraphicsKey);
    store.values[kExtractionKey] = QStringLiteral(R"({"showPageBreaks":false})");
    // The graphics record is still at its defaults from the earlier reads, and with its key
    // removed it stays there.
    QVERIFY(readStoredPreferences(store.reader(), g, e));
    QVERIFY(g == GraphicsPrefs());
    QVERIFY(!e.showPageBreaks());
}

// Runs the slots under a core application only; none of these tests needs a window.
QTEST_GUILESS_MAIN(TestGraphicsPrefs)
#include "tst_graphics_prefs.moc"
