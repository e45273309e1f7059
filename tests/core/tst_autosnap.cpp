// Auto snap: fitting a drawn rectangle to the word boxes it mostly covers.

#include "CoreTestHelpers.h"

#include "core/AutoSnap.h"
#include "core/ExtractionPrefs.h"

#include <QTest>

#include <limits>

using namespace tf;

// QTest data columns can only carry types registered with the meta-type system, so the word-box
// list and the optional threshold are declared here before snap_data() uses them as columns.
Q_DECLARE_METATYPE(QList<tf::WordBox>)
Q_DECLARE_METATYPE(std::optional<double>)

namespace {

// Builds a word box with a fixed placeholder text, since auto snap is judged only on the box
// geometry in these rows.
WordBox box(double x, double y, double w, double h)
{
    return WordBox{QStringLiteral("w"), x, y, w, h};
}

} // namespace

class TestAutoSnap : public QObject
{
    Q_OBJECT

private slots:
    void snap_data();
    void snap();
    void thresholdFromPrefs_data();
    void thresholdFromPrefs();
};

void TestAutoSnap::snap_data()
{
    QTest::addColumn<QList<double>>("rect"); // x, y, w, h
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QList<WordBox>>("boxes");
    QTest::addColumn<std::optional<double>>("threshold");
    QTest::addColumn<bool>("snapped");
    QTest::addColumn<QList<double>>("expected"); // x, y, w, h

    // The drawn rectangle spans x 0.05 to 0.55 and y 0.1 to 0.4, and both default word boxes lie
    // wholly inside it.
    const QList<double> drawn{0.05, 0.1, 0.5, 0.3};
    const QList<WordBox> twoWords{box(0.1, 0.2, 0.1, 0.05), box(0.3, 0.22, 0.1, 0.05)};
    // An empty threshold leaves the default in force; the 64% and 65% rows below pin that default
    // at 65.
    const std::optional<double> none;

    QTest::newRow("off") << drawn << false << twoWords << none << false << drawn;
    QTest::newRow("no boxes") << drawn << true << QList<WordBox>{} << none << false << drawn;
    QTest::newRow("no match") << drawn << true << QList<WordBox>{box(0.7, 0.7, 0.1, 0.05)}
                              << none << false << drawn;
    // The union of the two boxes is x 0.1 to 0.4, y 0.2 to 0.27; widened by 0.002 on each side
    // horizontally and 0.001 on each side vertically it becomes x 0.098, y 0.199, w 0.3 + 0.004 =
    // 0.304, h 0.07 + 0.002 = 0.072.
    QTest::newRow("two words inside")
        << drawn << true << twoWords << none << true
        << QList<double>{0.098, 0.199, 0.304, 0.072};
    // The second box spans x 0.52 to 0.62, so only 0.03 of its 0.1 width, 30%, lies inside the
    // rectangle and it drops out; the result is the first box alone plus its margins.
    QTest::newRow("only the covered word counts")
        << drawn << true << (QList<WordBox>{box(0.1, 0.2, 0.1, 0.05), box(0.52, 0.2, 0.1, 0.05)})
        << none << true << QList<double>{0.098, 0.199, 0.104, 0.052};

    // Word box 0 - 0.5 wide, 0.125 high; the rectangle covers its full height
    // and a share of its width.
    const QList<WordBox> halfWord{box(0, 0.25, 0.5, 0.125)};
    // Coverage is measured against the word box, not the rectangle: 0.32 of the box's 0.5 width is
    // 64%, just below the default threshold.
    QTest::newRow("64% inside is not taken")
        << QList<double>{0, 0, 0.32, 1} << true << halfWord << none << false
        << QList<double>{0, 0, 0.32, 1};
    // 0.325 / 0.5 = 65% meets the threshold; x 0 - 0.002 is clamped to 0 while the width still
    // gains both margins, 0.5 + 0.004 = 0.504.
    QTest::newRow("65% inside is taken")
        << QList<double>{0, 0, 0.325, 1} << true << halfWord << none << true
        << QList<double>{0, 0.249, 0.504, 0.127};
    QTest::newRow("50% with threshold 50")
        << QList<double>{0, 0, 0.25, 1} << true << halfWord << std::optional<double>(50.0) << true
        << QList<double>{0, 0.249, 0.504, 0.127};
    QTest::newRow("64% with threshold 70 not taken")
        << QList<double>{0, 0, 0.32, 1} << true << halfWord << std::optional<double>(70.0)
        << false << QList<double>{0, 0, 0.32, 1};
    // The rectangle starts at 0.6, past the box's right edge at 0.5, so zero overlap is refused
    // even when any share at all would pass.
    QTest::newRow("threshold 0 still needs overlap")
        << QList<double>{0.6, 0, 0.2, 1} << true << halfWord << std::optional<double>(0.0)
        << false << QList<double>{0.6, 0, 0.2, 1};

    // The rectangle ends at x 0.375 exactly where the box begins, so the shared edge has zero area
    // and does not count as overlap.
    QTest::newRow("touching the right edge does not match")
        << QList<double>{0.25, 0.25, 0.125, 0.0625} << true
        << QList<WordBox>{box(0.375, 0.25, 0.125, 0.0625)} << std::optional<double>(0.0) << false
        << QList<double>{0.25, 0.25, 0.125, 0.0625};
    QTest::newRow("touching the bottom edge does not match")
        << QList<double>{0.25, 0.125, 0.125, 0.125} << true
        << QList<WordBox>{box(0.25, 0.25, 0.125, 0.0625)} << std::optional<double>(0.0) << false
        << QList<double>{0.25, 0.125, 0.125, 0.125};

    // The union starts at 0.001, so x - 0.002 clamps to 0, yet the width is the union's 0.399 plus
    // both margins.
    QTest::newRow("near the left edge: x 0, full width with both margins")
        << QList<double>{0, 0.1, 0.5, 0.3} << true
        << QList<WordBox>{box(0.001, 0.2, 0.1, 0.05), box(0.3, 0.2, 0.1, 0.05)} << none << true
        << QList<double>{0, 0.199, 0.399 + 0.004, 0.052};
    QTest::newRow("near the top edge: y 0")
        << QList<double>{0.05, 0, 0.5, 0.3} << true
        << QList<WordBox>{box(0.1, 0.0005, 0.1, 0.05)} << none << true
        << QList<double>{0.098, 0, 0.104, 0.052};
    // The union covers the whole page, so the margins would push past 0 and 1; the result is held
    // at the page bounds.
    QTest::newRow("width and height held at 1")
        << QList<double>{0, 0, 1, 1} << true
        << QList<WordBox>{box(0, 0, 0.5, 0.5), box(0.5, 0.5, 0.5, 0.5)} << none << true
        << QList<double>{0, 0, 1, 1};
}

void TestAutoSnap::snap()
{
    QFETCH(QList<double>, rect);
    QFETCH(bool, enabled);
    QFETCH(QList<WordBox>, boxes);
    QFETCH(std::optional<double>, threshold);
    QFETCH(bool, snapped);
    QFETCH(QList<double>, expected);

    const SnapRect r = calculateAutoSnap(rect[0], rect[1], rect[2], rect[3], enabled, boxes, threshold);
    QCOMPARE(r.snapped, snapped);
    TF_COMPARE_NEAR(r.x, expected[0]);
    TF_COMPARE_NEAR(r.y, expected[1]);
    TF_COMPARE_NEAR(r.w, expected[2]);
    TF_COMPARE_NEAR(r.h, expected[3]);
    // TF_COMPARE_NEAR allows a tolerance; when nothing snapped the rectangle must come back bit
    // for bit, so exact comparisons follow.
    if (!snapped) {
        // Unchanged means exactly the values given.
        QCOMPARE(r.x, rect[0]);
        QCOMPARE(r.y, rect[1]);
        QCOMPARE(r.w, rect[2]);
        QCOMPARE(r.h, rect[3]);
    }
}

void TestAutoSnap::thresholdFromPrefs_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<double>("expected");

    // With nothing stored the preference reports 65.
    QTest::newRow("default") << QString() << 65.0;
    QTest::newRow("number") << QStringLiteral(R"({"overlapThreshold":80})") << 80.0;
    QTest::newRow("fraction") << QStringLiteral(R"({"overlapThreshold":72.5})") << 72.5;
    // Only a JSON number is taken; a numeric string, text, null, a boolean or an array each leave
    // the default of 65.
    QTest::newRow("string") << QStringLiteral(R"({"overlapThreshold":"80"})") << 65.0;
    QTest::newRow("text") << QStringLiteral(R"({"overlapThreshold":"high"})") << 65.0;
    QTest::newRow("null") << QStringLiteral(R"({"overlapThreshold":null})") << 65.0;
    QTest::newRow("boolean") << QStringLiteral(R"({"overlapThreshold":true})") << 65.0;
    QTest::newRow("array") << QStringLiteral(R"({"overlapThreshold":[50]})") << 65.0;
}

void TestAutoSnap::thresholdFromPrefs()
{
    QFETCH(QString, stored);
    QFETCH(double, expected);
    ExtractionPrefs prefs;
    // mergeStored must report success even when the threshold has a refused type, so a bad value
    // is ignored rather than failing the whole stored text.
    if (!stored.isEmpty())
        QVERIFY(prefs.mergeStored(stored));
    QCOMPARE(prefs.snapThresholdPercent(), expected);
}

QTEST_GUILESS_MAIN(TestAutoSnap)
#include "tst_autosnap.moc"
