// Extraction of one page: zones, word competition, strict zones, rows by
// baseline, merging and page marks.

#include "CoreTestHelpers.h"

#include "core/ExtractionPrefs.h"
#include "core/PageExtraction.h"

#include <QTest>

using namespace tf;
using tftest::rowsText;

// Registers the item and zone lists so they can be QTest data columns for rows_data.
Q_DECLARE_METATYPE(QList<tf::TextItem>)
Q_DECLARE_METATYPE(tf::ZoneList)

namespace {

// An item given directly in page fractions.
TextItem item(const QString &str, double x, double w, double y, double h, double rawY)
{
    TextItem t;
    t.str = str;
    t.x = x;
    t.w = w;
    t.y = y;
    t.h = h;
    t.rawY = rawY;
    t.heightAlong = h; // a square page
    return t;
}

// An item on a 1000-unit page: c is the width of one character (fraction),
// the baseline rawY in page units, 20 units high. Positions and widths are
// binary fractions (c = 1/128 by default) so that a word fully inside a zone
// has a share of exactly 1: shares computed from other values can differ in
// the last bit, and candidates are ordered by share.
TextItem at(const QString &str, double x, double rawY, double c = 1.0 / 128)
{
    // The box ends at the baseline: it starts rawY / 1000 less its height of 0.02. For example
    // at("Coffee", 0.25, 100) spans 0.25 to 0.296875 (six characters of 1/128), its box reaching
    // from 0.08 to 0.1.
    return item(str, x, c * double(str.size()), rawY / 1000.0 - 0.02, 0.02, rawY);
}

Zone zone(const QString &name, double x, double w, double y = 0, double h = 1)
{
    // Counts up across every zone built in the whole run, so each zone gets its own id even when
    // many rows build zones with the same name.
    static double nextId = 1;
    return Zone::drawn(nextId++, name, x, y, w, h, 0);
}

Zone strictZone(const QString &name, double x, double w, double y = 0, double h = 1)
{
    Zone z = zone(name, x, w, y, h);
    // A strict zone takes characters by their centres instead of competing with other zones for
    // whole words, as the rows below show.
    z.setStrict(true);
    return z;
}

// The defaults, share 0.65 and row tolerance 10, are the values a default ExtractionPrefs gives
// (see settingsFromPrefs).
PageExtractionSettings settings(double share = 0.65, double tolerance = 10, bool merge = false,
                                bool breaks = false)
{
    PageExtractionSettings s;
    s.overlapShare = share;
    s.rowTolerance = tolerance;
    s.mergeRows = merge;
    s.showPageBreaks = breaks;
    return s;
}

// U+00A0, which the rows expect to stay inside a word rather than split it.
const QString kNbsp = QStringLiteral("\u00a0");

// A single zone T over the whole page, for rows where only how a field's pieces join matters.
ZoneList one1()
{
    return {zone("T", 0, 1)};
}

} // namespace

class TestPageExtraction : public QObject
{
    Q_OBJECT

private slots:
    void rows_data();
    void rows();
    void noZonesGivesNothing();
    void ordinaryHighlightIsTheWholeWord();
    void strictHighlightCoversTheCharactersTaken();
    void contestedWordHighlightedOnce();
    void pageMarkIsLastKeyOfLastRow();
    void isPure();
    void fieldKeepsItsLeastSureWord();
    void wordsWhollyInsideKeepZoneOrder();
    void settingsFromPrefs_data();
    void settingsFromPrefs();
};

void TestPageExtraction::rows_data()
{
    QTest::addColumn<ZoneList>("zones");
    QTest::addColumn<QList<TextItem>>("items");
    QTest::addColumn<double>("share");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<bool>("merge");
    QTest::addColumn<bool>("breaks");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("expected");

    // PageExtractionSettings is not a registered meta-type, so each row stores its four fields as
    // separate columns and rows() rebuilds the settings through settings(); page defaults to 1.
    const auto add = [](const char *name, const ZoneList &zones, const QList<TextItem> &items,
                        const PageExtractionSettings &s, const QString &expected, int page = 1) {
        QTest::newRow(name) << zones << items << s.overlapShare << s.rowTolerance << s.mergeRows
                            << s.showPageBreaks << page << expected;
    };

    // Date spans 0 to 0.2 and Text 0.2 to 0.6, so at(..., 0.015625, ...) falls in Date and at(...,
    // 0.25, ...) in Text.
    const ZoneList dateText{zone("Date", 0, 0.2), zone("Text", 0.2, 0.4)};

    // --- zones and fields ---
    add("zones in x order give the field order",
        {zone("Amount", 0.6, 0.2), zone("Date", 0, 0.2), zone("Text", 0.2, 0.4)},
        {at("3.50", 0.625, 100), at("Coffee", 0.25, 100), at("01/02", 0.015625, 100)}, settings(),
        "Date=01/02|Text=Coffee|Amount=3.50");
    // B and A lie at the same place and both hold x wholly, so their shares tie; B, listed first,
    // takes it and A gets no field.
    add("equal xPct keep list order",
        {zone("B", 0.2, 0.4), zone("A", 0.2, 0.4), zone("C", 0, 0.1)},
        {at("x", 0.3, 100)}, settings(0.5, 10, true),
        "B=x");
    // Both names trim to Date and so form one field; its words are joined in zone x order, Feb
    // from the zone at 0 before 01 from the zone at 0.3.
    add("Date and Date-with-blank share one field in x order",
        {zone("Date ", 0.3, 0.3), zone("Date", 0, 0.3)},
        {at("01", 0.375, 100), at("Feb", 0.0625, 100)}, settings(), "Date=Feb 01");
    // The second name also trims to Date, no-break space included; X lies inside both zones yet
    // appears once.
    add("Date and Date: a word inside both is taken once",
        {zone("Date", 0, 0.5), zone(" Date\u00a0", 0.2, 0.5)},
        {at("X", 0.3125, 100)}, settings(), "Date=X");
    // U+3000 is trimmed as well, leaving an empty name, which still forms a field written with
    // nothing before the equals sign.
    add("blank zone name collects under the empty name",
        {zone(" \u3000", 0, 0.5)}, {at("abc", 0.125, 100)}, settings(), "=abc");
    add("empty zone name collects under the empty name",
        {zone("", 0, 0.5), zone("Text", 0.5, 0.5)}, {at("abc", 0.125, 100), at("t", 0.625, 100)},
        settings(), "=abc|Text=t");
    // The leftmost zone is the anchor for mergeRows; when its trimmed name is empty, the row at
    // 120 holding only Text is not folded into the row above.
    add("mergeRows with a blank-named zone leftmost merges nothing",
        {zone("Text", 0.2, 0.5), zone(" ", 0, 0.2)},
        {at("a", 0.0625, 100), at("t1", 0.3125, 100), at("t2", 0.3125, 120)}, settings(0.65, 10, true),
        "=a|Text=t1 / Text=t2");
    // Fields appear only for zones that took words on that row, so the row at 120 has Text alone.
    add("a row where a zone took nothing has no field for it", dateText,
        {at("01/02", 0.015625, 100), at("Coffee", 0.25, 100), at("shop", 0.25, 120)}, settings(),
        "Date=01/02|Text=Coffee / Text=shop");
    // the, at baseline 103, lies within 10 of 100 and joins the row; words are ordered by
    // position: 0.1, 0.2, 0.5.
    add("words of a field joined by x order",
        {zone("Text", 0, 1)},
        {at("shop", 0.5, 100), at("Coffee", 0.2, 100), at("the", 0.1, 103)}, settings(),
        "Text=the Coffee shop");

    // --- vertical test ---
    {
        // Item mid = 0.25 + 0.125 / 2 = 0.3125 exactly.
        const TextItem t = item("Mid", 0.25, 0.125, 0.25, 0.125, 100);
        // Both edges are inclusive for the item's vertical centre: 0.3125 equals the top edge here
        // and equals 0.0625 + 0.25 in the next row.
        add("centre on the zone's top edge is in", {zone("T", 0, 1, 0.3125, 0.25)}, {t},
            settings(), "T=Mid");
        add("centre on the zone's bottom edge is in", {zone("T", 0, 1, 0.0625, 0.25)}, {t},
            settings(), "T=Mid");
        // Moving either edge 0.0001 past the centre drops the item; there is no tolerance.
        add("centre just above the zone is out", {zone("T", 0, 1, 0.3126, 0.25)}, {t},
            settings(), "");
        add("centre just below the zone is out", {zone("T", 0, 1, 0.0625, 0.2499)}, {t},
            settings(), "");
        add("strict zone uses the same vertical test",
            {strictZone("S", 0, 1, 0.3126, 0.25)}, {t}, settings(), "");
    }
    // out has its box from 0.08 to 0.1, centre 0.09, above the zone's 0.2 to 0.4; in has centre
    // 0.29 and is taken.
    add("a run whose centre is outside every zone is dropped",
        {zone("Text", 0, 0.5, 0.2, 0.2)}, {at("out", 0.1, 100), at("in", 0.1, 300)}, settings(),
        "Text=in");
    add("a run beside every zone is dropped", {zone("Text", 0, 0.3)},
        {at("far", 0.5, 100), at("near", 0.1, 100)}, settings(), "Text=near");

    // --- word shares (c = 1/16 or 1/32: exact binary fractions) ---
    const QList<TextItem> abcd{item("ABCD", 0.25, 0.25, 0.1, 0.02, 100)};
    // ABCD spans 0.25 to 0.5. A zone ending at 0.375 holds 0.125 of its 0.25, share 0.5, below
    // 0.65.
    add("share below the threshold is dropped", {zone("T", 0, 0.375)}, abcd, settings(),
        "");
    // A zone ending at 0.4375 holds 0.1875 of 0.25, share exactly 0.75: the threshold is
    // inclusive, and 0.76 in the next row is not met.
    add("share exactly the threshold is taken", {zone("T", 0, 0.4375)}, abcd, settings(0.75),
        "T=ABCD");
    add("share just under the threshold is not", {zone("T", 0, 0.4375)}, abcd, settings(0.76),
        "");
    // R holds 0.375 to 0.5 of the word and L 0.25 to 0.375, 0.5 each; the tie goes to L, the zone
    // further left, although R is listed first.
    add("50/50 at 0.45 goes to the left zone", {zone("R", 0.375, 0.5), zone("L", 0, 0.375)}, abcd,
        settings(0.45), "L=ABCD");
    const QList<TextItem> tenChars{item("ABCDEFGHIJ", 0, 0.3125, 0.1, 0.02, 100)};
    // The ten characters span 0 to 0.3125. L ends at 0.21875 and holds 0.7; R holds the remaining
    // 0.3. Both pass 0.25 and the larger share wins.
    add("70/30 goes to the first zone", {zone("L", 0, 0.21875), zone("R", 0.21875, 0.5)}, tenChars,
        settings(0.25), "L=ABCDEFGHIJ");
    add("30/70 goes to the second zone", {zone("L", 0, 0.09375), zone("R", 0.09375, 0.5)},
        tenChars, settings(0.25), "R=ABCDEFGHIJ");
    // At 0.65 only L's 0.7 qualifies, and the word still goes to L.
    add("70/30 below threshold for the smaller share", {zone("L", 0, 0.21875), zone("R", 0.21875, 0.5)},
        tenChars, settings(0.65), "L=ABCDEFGHIJ");
    // With characters of 1/64 from 0.125, Coffee ends at 0.21875 inside Text, the space runs to
    // 0.234375, and 3.50 starts there, inside Amount from 0.23: each word of the one run is placed
    // on its own.
    add("words of one run split between zones",
        {zone("Text", 0, 0.23), zone("Amount", 0.23, 0.3)},
        {at("Coffee 3.50", 0.125, 100, 0.015625)}, settings(), "Text=Coffee|Amount=3.50");
    // The nine characters span 0.5 to 0.5703125 and the zone holds five of them, 5/9 or about
    // 0.56, below 0.65; since the no-break space keeps all nine as one word, nothing is taken.
    add("a no-break space does not split a word (share 5/9)",
        {zone("Amount", 0.5, 0.0390625)}, {at("12.50" + kNbsp + "EUR", 0.5, 100)}, settings(), "");
    add("a no-break space does not split a word (whole)",
        {zone("Amount", 0.5, 0.1)}, {at("12.50" + kNbsp + "EUR", 0.5, 100)}, settings(),
        "Amount=12.50" + kNbsp + "EUR");
    // The tab stays inside the word and is kept in the output; only the plain space separates c.
    add("a tab does not split a word", {zone("T", 0, 0.3)},
        {at("a\tb c", 0.1, 100)}, settings(), "T=a\tb c");

    // --- words across the edge between two zones (ABCDEFGH spans 0.25 to 0.5) ---
    const QList<TextItem> eight{item("ABCDEFGH", 0.25, 0.25, 0.1, 0.02, 100)};
    // Characters are 1/32 wide. L holds 0.25 to 0.34375, share 3/8, and R the rest, 5/8. R's 0.625
    // is under 0.65 on its own, yet the two zones together hold the whole word, so it goes to the
    // larger share.
    add("a word across two zones goes to the larger share",
        {zone("L", 0, 0.34375), zone("R", 0.34375, 0.5)}, eight, settings(), "R=ABCDEFGH");
    add("a word across two zones, larger share on the left",
        {zone("L", 0, 0.40625), zone("R", 0.40625, 0.5)}, eight, settings(), "L=ABCDEFGH");
    add("a word halved by two zones goes to the left one",
        {zone("R", 0.375, 0.5), zone("L", 0, 0.375)}, eight, settings(), "L=ABCDEFGH");
    // A and C hold 1/4 each and B holds 1/2; together they hold the whole word, so B, the largest,
    // takes it although 1/2 is below 0.65.
    add("a word across three zones goes to the largest share",
        {zone("A", 0, 0.3125), zone("B", 0.3125, 0.125), zone("C", 0.4375, 0.5)}, eight, settings(),
        "B=ABCDEFGH");
    // L holds 1/4 and R 3/8 of the word, 5/8 in all, under 0.65, so neither takes it.
    add("zones together holding less than the share leave the word out",
        {zone("L", 0, 0.3125), zone("R", 0.40625, 0.5)}, eight, settings(), "");
    // L covers 0.25 to 0.375 of the word and R 0.3125 to 0.4375, 1/2 each; counted once, their
    // union 0.25 to 0.4375 is 3/4, under 0.8, whereas adding the shares would give 1.
    add("overlapping zones count the part they share once",
        {zone("L", 0, 0.375), zone("R", 0.3125, 0.125)}, eight, settings(0.8), "");
    // W alone holds the whole word and takes it ahead of L and R, which tie at 1/2.
    add("a zone holding the share keeps the word from zones that split it",
        {zone("W", 0, 1), zone("L", 0, 0.375), zone("R", 0.375, 0.5)}, eight, settings(), "W=ABCDEFGH");
    // The strict zone keeps ABCD, whose centres lie before 0.375, for itself; its part does not
    // count toward R, whose 1/2 falls short, so R takes nothing.
    add("a word across a strict and an ordinary zone is not moved",
        {strictZone("S", 0, 0.375), zone("R", 0.375, 0.5)}, eight, settings(), "S=ABCD");

    // --- pieces of a field joined by their gap (h = 0.02: gaps under 0.002 join) ---
    const auto after = [](const TextItem &before, const QString &str, double gap) {
        // Places the new run right after before on the same baseline, gap apart; a negative gap
        // makes them overlap.
        return at(str, before.x + before.w + gap, before.rawY);
    };
    const TextItem nines = at("999", 0.25, 100);
    add("touching runs join without a space", one1(), {nines, after(nines, "9", 0)}, settings(), "T=9999");
    // A gap of 1/1024, about 0.00098, is under 0.002 and joins; so does an overlap of the same
    // size in the next row.
    add("runs a hair apart join", one1(), {nines, after(nines, "9", 1.0 / 1024)}, settings(), "T=9999");
    add("runs overlapping a hair join", one1(), {nines, after(nines, "9", -1.0 / 1024)}, settings(), "T=9999");
    // 1/256, about 0.0039, is over 0.002, so the space is kept.
    add("runs a space apart keep the space", one1(), {nines, after(nines, "9", 1.0 / 256)}, settings(),
        "T=999 9");
    // The second run starts 1/128 after the first and overlaps it by 2/128, far more than a hair,
    // so the runs stay apart.
    add("runs drawn over each other keep the space", one1(), {nines, at("999", 0.25 + 1.0 / 128, 100)},
        settings(), "T=999 999");
    // At 1/4096 per character the words nearly touch, but the rows expect a space inside one run
    // to be kept.
    add("words of one run keep their space however close",
        one1(), {at("ab cd", 0.25, 100, 1.0 / 4096)}, settings(), "T=ab cd");
    add("touching runs in a strict zone join", {strictZone("S", 0, 1)}, {nines, after(nines, "9", 0)}, settings(),
        "S=9999");
    // The strict zone keeps 99 from the first run, ending at 0.25 + 2/128; the next run starts
    // 1/128 later, so the space stays, although the run's own edge at 0.25 + 3/128 would have
    // touched it.
    add("a strict zone measures the gap from the characters it keeps", {strictZone("S", 0.25, 0.5)},
        {at("99 ", 0.25, 100), at("9", 0.25 + 3.0 / 128, 100)}, settings(), "S=99 9");
    // Touching runs whose baselines differ by 1 still join; at a difference of 6, in the next row,
    // they share a row but keep the space.
    add("touching runs a little off the same baseline join", one1(), {nines, at("9", 0.25 + 3.0 / 128, 101)},
        settings(), "T=9999");
    add("touching runs on two lines of one row keep the space", one1(), {nines, at("9", 0.25 + 3.0 / 128, 106)},
        settings(), "T=999 9");
    TextItem turned = at("9", 0.25 + 3.0 / 128, 100);
    turned.heightAlong = 0; // text that does not run left to right
    // With heightAlong 0 the runs are not treated as touching, whatever their gap.
    add("turned runs never touch", one1(), {nines, turned}, settings(), "T=999 9");
    // At 140 the second run forms a row of its own, so the two never meet in one field.
    add("touching runs in different rows stay apart", one1(), {nines, at("9", 0.25 + 3.0 / 128, 140)}, settings(),
        "T=999 / T=9");

    // --- strict zones over proportional text: "WWii", W four times as wide as i ---
    TextItem wide = item("WWii", 0.25, 0.15625, 0.1, 0.02, 100);
    // Five edges for four characters: W from 0.25 to 0.3125 and 0.3125 to 0.375, i from 0.375 to
    // 0.390625 and 0.390625 to 0.40625. Their centres, 0.28125, 0.34375, 0.3828125 and 0.3984375,
    // are split by the zones at 0.375.
    wide.glyphX = {0.25, 0.3125, 0.375, 0.390625, 0.40625};
    add("strict zones cut at the glyph boundaries",
        {strictZone("L", 0.25, 0.125), strictZone("R", 0.375, 0.125)}, {wide}, settings(), "L=WW|R=ii");
    TextItem even = wide;
    even.glyphX.clear();
    // Equal widths of 0.0390625 put the third centre near 0.348, left of 0.375, so L takes WWi.
    add("without glyph positions each character gets an equal width",
        {strictZone("L", 0.25, 0.125), strictZone("R", 0.375, 0.125)}, {even}, settings(), "L=WWi|R=i");
    TextItem twoWords = item("WW ii", 0.25, 0.171875, 0.1, 0.02, 100);
    // Six edges for five characters; L ends at 0.390625, the end of the space, and R holds ii,
    // 0.390625 to 0.421875, whole. With equal widths ii would start near 0.353 and R would hold
    // only about 0.45 of it.
    twoWords.glyphX = {0.25, 0.3125, 0.375, 0.390625, 0.40625, 0.421875};
    add("ordinary zones place words at their glyphs",
        {zone("L", 0.25, 0.140625), zone("R", 0.390625, 0.125)}, {twoWords}, settings(), "L=WW|R=ii");

    // --- overprinted runs ---
    const TextItem coffee = at("Coffee", 0.2, 100);
    TextItem coffeeAgain = coffee;
    coffeeAgain.x += 1e-8; // same place to six decimals
    coffeeAgain.y += 1e-8;
    TextItem coffeeLower = coffee;
    coffeeLower.y += 1e-4; // a different place
    // The ordinary zone drops the run printed again at the same place; the strict zone in the next
    // row keeps both copies.
    add("overprinted run taken once by an ordinary zone", {zone("T", 0, 0.5)},
        {coffee, coffeeAgain}, settings(), "T=Coffee");
    add("overprinted run taken twice by a strict zone", {strictZone("S", 0, 0.5)},
        {coffee, coffeeAgain}, settings(), "S=Coffee Coffee");
    add("runs at different places both taken", {zone("T", 0, 0.5)}, {coffee, coffeeLower},
        settings(), "T=Coffee Coffee");
    // Places are compared as their positions written to six decimals.
    const auto movedTo = [&coffee](double x, double y) {
        TextItem moved = coffee;
        moved.x = x;
        moved.y = y;
        return moved;
    };
    // Both x values write as 0.200000, so they count as one place.
    add("positions written alike are one place", {zone("T", 0, 0.5)},
        {movedTo(0.2000004, 0.1), movedTo(0.2000001, 0.1)}, settings(), "T=Coffee");
    // Six decimals split at half a millionth: 0.2000004999 writes as 0.200000 and 0.2000005001 as
    // 0.200001.
    add("positions either side of half a millionth are two places", {zone("T", 0, 0.5)},
        {movedTo(0.2000004999, 0.1), movedTo(0.2000005001, 0.1)}, settings(), "T=Coffee Coffee");
    add("negative positions written alike are one place", {zone("T", -0.5, 1)},
        {movedTo(0.2, -0.0000004), movedTo(0.2, -0.0000001)}, settings(), "T=Coffee");
    add("negative positions either side of half a millionth are two places", {zone("T", -0.5, 1)},
        {movedTo(0.2, -0.0000004999), movedTo(0.2, -0.0000005001)}, settings(), "T=Coffee Coffee");
    // The rows expect six decimals after the point, not six significant digits: both values still
    // write as 123456.200000.
    add("large positions written alike are one place", {zone("T", 123456, 1)},
        {movedTo(123456.2000004, 0.1), movedTo(123456.2000001, 0.1)}, settings(), "T=Coffee");
    add("large positions either side of half a millionth are two places", {zone("T", 123456, 1)},
        {movedTo(123456.20000049, 0.1), movedTo(123456.20000051, 0.1)}, settings(), "T=Coffee Coffee");
    // Two alike words in one run sit at different places and are both kept.
    add("the same word twice in one run is taken twice", {zone("T", 0, 0.5)},
        {at("ab ab", 0.1, 100)}, settings(), "T=ab ab");

    // --- strict zones (c = 1/16, character k centred at 0.25 + k/16 + 1/32) ---
    const QList<TextItem> abcdef{item("ABCDEF", 0.25, 0.375, 0.1, 0.02, 100)};
    // Character centres: A 0.28125, B 0.34375, C 0.40625, D 0.46875, E 0.53125. The zone from
    // 0.3125 to 0.5 holds B to D.
    add("strict zone takes characters by centre", {strictZone("S", 0.3125, 0.1875)}, abcdef,
        settings(), "S=BCD");
    // The zone from 0.28125 to 0.40625 has A's and C's centres exactly on its edges, and both are
    // taken.
    add("strict zone edges exactly at character centres include them",
        {strictZone("S", 0.28125, 0.125)}, abcdef, settings(), "S=ABC");
    // The zone from 0.3125 to 0.4375 holds the centres of the space and of B; the leading space is
    // trimmed away.
    add("strict zone text is trimmed", {strictZone("S", 0.3125, 0.125)},
        {item("A B", 0.25, 0.1875, 0.1, 0.02, 100)}, settings(), "S=B");
    // Only the space's centre, 0.34375, is inside; blank text gives no field at all.
    add("strict zone with only blanks inside takes nothing", {strictZone("S", 0.3125, 0.0625)},
        {item("A B", 0.25, 0.1875, 0.1, 0.02, 100)}, settings(), "");
    // coffee spans 0.2 to 0.246875, inside both zones; each takes it, and fields follow zone x
    // order, S at 0.1 before T at 0.15.
    add("strict zones do not compete with ordinary ones",
        {zone("T", 0.15, 0.3), strictZone("S", 0.1, 0.3)}, {coffee}, settings(),
        "S=Coffee|T=Coffee");
    add("two strict zones both take the characters",
        {strictZone("S1", 0.1, 0.3), strictZone("S2", 0.15, 0.3)}, {coffee}, settings(),
        "S1=Coffee|S2=Coffee");
    // xxAB has characters of 0.05 from 0.2, so S from 0.3 keeps AB (centres 0.325 and 0.375); CD
    // from 0.28 has centres 0.305 and 0.355. AB comes first because its run starts at 0.2, left of
    // 0.28, although its kept part starts at 0.3.
    add("strict item sorts by the run's left edge",
        {strictZone("S", 0.3, 0.4)},
        {item("xxAB", 0.2, 0.2, 0.1, 0.02, 100), item("CD", 0.28, 0.1, 0.1, 0.02, 100)},
        settings(), "S=AB CD");
    // The run lies inside the zone 0.2 to 0.5, yet with width 0 it is not taken even at a
    // threshold of 0.05.
    add("zero-width run is never taken by an ordinary zone", {zone("T", 0.2, 0.3)},
        {item("ABC", 0.3, 0, 0.1, 0.02, 100)}, settings(0.05), "");
    // Every character of a zero-width run sits at its left edge, 0.3: a strict zone from 0.2 holds
    // it, one from 0.31 does not.
    add("zero-width run: strict zone containing its left edge takes all",
        {strictZone("S", 0.2, 0.3)}, {item("ABC", 0.3, 0, 0.1, 0.02, 100)}, settings(), "S=ABC");
    add("zero-width run: strict zone not containing its left edge takes nothing",
        {strictZone("S", 0.31, 0.3)}, {item("ABC", 0.3, 0, 0.1, 0.02, 100)}, settings(), "");

    // --- rows by baseline (R = 10) ---
    const ZoneList one{zone("T", 0, 1)};
    // All three baselines lie within 10 of the row's first, 100.
    add("baselines 100, 105, 110: one row", one,
        {at("a", 0.1, 100), at("b", 0.2, 105), at("c", 0.3, 110)}, settings(), "T=a b c");
    add("baselines 100 and 111: two rows", one, {at("a", 0.1, 100), at("b", 0.2, 111)},
        settings(), "T=a / T=b");
    // Rows are measured from their first baseline, not from the last one added: 108 joins 100, but
    // 116 is 16 from 100 and starts a new row although it is only 8 from 108.
    add("baselines 100, 108, 116: rows measured from the first baseline", one,
        {at("a", 0.1, 100), at("b", 0.2, 108), at("c", 0.3, 116)}, settings(), "T=a b / T=c");
    // The tolerance is inclusive: a distance of exactly 10 joins.
    add("baseline exactly R away joins", one, {at("a", 0.1, 100), at("b", 0.2, 110)}, settings(),
        "T=a b");
    // Items are sorted by baseline before grouping, so their list order does not matter.
    add("items sorted by baseline first", one,
        {at("c", 0.3, 116), at("a", 0.1, 100), at("b", 0.2, 108)}, settings(), "T=a b / T=c");
    add("within a row, x order not baseline order", one,
        {at("left", 0.1, 108), at("right", 0.5, 100)}, settings(), "T=left right");
    // 102.5 is exactly 2.5 away and joins; 103 is 3 away and starts a new row.
    add("row tolerance 2.5", one,
        {at("a", 0.1, 100), at("b", 0.2, 102.5), at("c", 0.3, 103)}, settings(0.65, 2.5),
        "T=a b / T=c");
    add("large tolerance gathers everything", one,
        {at("a", 0.1, 100), at("b", 0.2, 300), at("c", 0.3, 500)}, settings(0.65, 1000),
        "T=a b c");

    // --- merging rows ---
    const QList<TextItem> statement{at("01/02", 0.015625, 100), at("Coffee", 0.25, 100),
                                    at("shop", 0.25, 120), at("02/02", 0.015625, 140),
                                    at("Rent", 0.25, 140)};
    // The statement has rows at 100, 120 and 140; the one at 120 has only Text.
    add("without mergeRows rows stay apart", dateText, statement, settings(),
        "Date=01/02|Text=Coffee / Text=shop / Date=02/02|Text=Rent");
    // The row at 120 lacks Date, the anchor, so its Text is appended to the row above with a
    // space.
    add("mergeRows folds a row without Date into the one above", dateText, statement,
        settings(0.65, 10, true), "Date=01/02|Text=Coffee shop / Date=02/02|Text=Rent");
    // Date becomes the anchor by being leftmost, at 0, though it is listed second.
    add("anchor is the leftmost zone, not the first listed",
        {zone("Text", 0.2, 0.4), zone("Date", 0, 0.2)}, statement, settings(0.65, 10, true),
        "Date=01/02|Text=Coffee shop / Date=02/02|Text=Rent");
    add("anchor is the trimmed name", {zone(" Date ", 0, 0.2), zone("Text", 0.2, 0.4)},
        statement, settings(0.65, 10, true), "Date=01/02|Text=Coffee shop / Date=02/02|Text=Rent");
    // Balance at 80 has no row above to fold into, so it stays a row of its own.
    add("a first row without Date stays alone", dateText,
        {at("Balance", 0.25, 80), at("01/02", 0.015625, 100), at("Coffee", 0.25, 100),
         at("shop", 0.25, 120)},
        settings(0.65, 10, true), "Text=Balance / Date=01/02|Text=Coffee shop");
    add("several rows before any Date stay as they are", dateText,
        {at("Opening", 0.25, 60), at("balance", 0.25, 80), at("01/02", 0.015625, 100)},
        settings(0.65, 10, true), "Text=Opening / Text=balance / Date=01/02");
    // Amount spans 0.6 to 0.8. The row at 100 has Date and Amount; the folded Text is new to it
    // and goes after Amount.
    add("folded fields new to the row go at the end",
        {zone("Date", 0, 0.2), zone("Text", 0.2, 0.4), zone("Amount", 0.6, 0.2)},
        {at("01/02", 0.015625, 100), at("3.50", 0.625, 100), at("Coffee", 0.25, 120)},
        settings(0.65, 10, true), "Date=01/02|Amount=3.50|Text=Coffee");
    add("several rows folded into one",
        dateText,
        {at("01/02", 0.015625, 100), at("a", 0.25, 100), at("b", 0.25, 120), at("c", 0.25, 140)},
        settings(0.65, 10, true), "Date=01/02|Text=a b c");
    // Folding happens before the page mark is added, so the mark lands on the last row as it
    // stands after merging.
    add("mergeRows with page breaks marks the merged last row", dateText, statement,
        settings(0.65, 10, true, true),
        "Date=01/02|Text=Coffee shop / Date=02/02|Text=Rent|PAGE NUMBER=PAGE 4", 4);

    // --- page marks ---
    add("page breaks: last row gets PAGE <p>", dateText, statement, settings(0.65, 10, false, true),
        "Date=01/02|Text=Coffee / Text=shop / Date=02/02|Text=Rent|PAGE NUMBER=PAGE 12", 12);
    // far at 0.9 lies outside both zones, so there are no rows and therefore no mark.
    add("page breaks without rows: nothing", dateText, {at("far", 0.9, 100)},
        settings(0.65, 10, false, true), "", 2);
}

void TestPageExtraction::rows()
{
    QFETCH(ZoneList, zones);
    QFETCH(QList<TextItem>, items);
    QFETCH(double, share);
    QFETCH(double, tolerance);
    QFETCH(bool, merge);
    QFETCH(bool, breaks);
    QFETCH(int, page);
    QFETCH(QString, expected);

    // Expected strings write fields as name=text joined by | and rows joined by a spaced slash.
    const PageExtraction out = extractPage(zones, items, settings(share, tolerance, merge, breaks), page);
    QCOMPARE(rowsText(out.rows), expected);
    // No rows must also mean no highlights.
    if (out.rows.isEmpty())
        QVERIFY(out.highlights.isEmpty());

    // Without highlights (a run without a window): the same rows, no rectangles.
    PageExtractionSettings plain = settings(share, tolerance, merge, breaks);
    plain.highlights = false;
    const PageExtraction unlit = extractPage(zones, items, plain, page);
    // Turning highlights off must leave the rows unchanged.
    QCOMPARE(unlit.rows, out.rows);
    QVERIFY(unlit.highlights.isEmpty());
}

void TestPageExtraction::noZonesGivesNothing()
{
    // With no zones nothing is taken, and page breaks add no mark when there are no rows.
    const PageExtraction out = extractPage({}, {at("Coffee", 0.2, 100)}, settings(0.65, 10, true, true), 1);
    QVERIFY(out.rows.isEmpty());
    QVERIFY(out.highlights.isEmpty());
}

void TestPageExtraction::ordinaryHighlightIsTheWholeWord()
{
    // c = 1/32; "Coffee shop" from 0.25: "Coffee" 0.25 - 0.4375, "shop" 0.46875 - 0.59375.
    const TextItem t = item("Coffee shop", 0.25, 11.0 / 32, 0.125, 0.03125, 100);
    // The zone covers 5 of the 6 characters of "Coffee" and none of "shop".
    const PageExtraction out = extractPage({zone("T", 0.28125, 0.1875)}, {t}, settings(0.8), 1);
    // The zone from 0.28125 to 0.46875 holds 5/6 of Coffee, about 0.83, over 0.8; the expected
    // rectangle still covers the whole word, from 0.25 and 6/32 wide, not just the part inside the
    // zone.
    QCOMPARE(rowsText(out.rows), QStringLiteral("T=Coffee"));
    QCOMPARE(out.highlights.size(), 1);
    QCOMPARE(out.highlights.at(0), (Highlight{0.25, 0.125, 6.0 / 32, 0.03125}));
}

void TestPageExtraction::strictHighlightCoversTheCharactersTaken()
{
    // c = 1/16 from 0.25; the zone takes characters 1 - 3 of "ABCDEF".
    const TextItem t = item("ABCDEF", 0.25, 0.375, 0.125, 0.03125, 100);
    const PageExtraction out = extractPage({strictZone("S", 0.3125, 0.1875)}, {t}, settings(), 1);
    QCOMPARE(rowsText(out.rows), QStringLiteral("S=BCD"));
    QCOMPARE(out.highlights.size(), 1);
    // A strict zone highlights only the characters it took: B to D, from 0.3125 and 3/16 wide.
    QCOMPARE(out.highlights.at(0), (Highlight{0.3125, 0.125, 0.1875, 0.03125}));

    // A blank taken at the start counts for the highlight, not for the text.
    const TextItem spaced = item("A BC", 0.25, 0.25, 0.125, 0.03125, 100);
    const PageExtraction out2 = extractPage({strictZone("S", 0.3125, 0.125)}, {spaced}, settings(), 1);
    QCOMPARE(rowsText(out2.rows), QStringLiteral("S=B"));
    QCOMPARE(out2.highlights.size(), 1);
    // The text is B alone, but the rectangle starts at the space's left edge, 0.3125, and is 0.125
    // wide.
    QCOMPARE(out2.highlights.at(0), (Highlight{0.3125, 0.125, 0.125, 0.03125}));

    // A zero-width run: every character at the left edge, highlight of width 0.
    const TextItem thin = item("ABC", 0.3, 0, 0.125, 0.03125, 100);
    const PageExtraction out3 = extractPage({strictZone("S", 0.25, 0.25)}, {thin}, settings(), 1);
    QCOMPARE(rowsText(out3.rows), QStringLiteral("S=ABC"));
    QCOMPARE(out3.highlights, (HighlightList{Highlight{0.3, 0.125, 0, 0.03125}}));
}

void TestPageExtraction::contestedWordHighlightedOnce()
{
    const TextItem t = item("ABCD", 0.25, 0.25, 0.125, 0.03125, 100);
    const PageExtraction out =
        extractPage({zone("A", 0, 1), zone("B", 0.125, 0.5), zone("C", 0.25, 0.25)}, {t}, settings(), 1);
    QCOMPARE(rowsText(out.rows), QStringLiteral("A=ABCD"));
    // All three zones hold ABCD wholly, share 1 each; A, the leftmost, takes it, and only one
    // rectangle is made.
    QCOMPARE(out.highlights, (HighlightList{Highlight{0.25, 0.125, 0.25, 0.03125}}));
}

void TestPageExtraction::pageMarkIsLastKeyOfLastRow()
{
    const PageExtraction out = extractPage({zone("Date", 0, 0.2), zone("Text", 0.2, 0.4)},
                                           {at("01/02", 0.015625, 100), at("Coffee", 0.25, 100),
                                            at("shop", 0.25, 120)},
                                           settings(0.65, 10, false, true), 3);
    QCOMPARE(out.rows.size(), 2);
    // Only the last row carries the mark; the first neither holds the key nor counts as a page
    // break.
    QVERIFY(!out.rows.at(0).contains(kPageNumberKey));
    QVERIFY(!out.rows.at(0).isPageBreak());
    // The mark follows the row's own fields, under the name PAGE NUMBER.
    QCOMPARE(out.rows.at(1).keys(), (QStringList{"Text", "PAGE NUMBER"}));
    QCOMPARE(out.rows.at(1).value(kPageNumberKey), QStringLiteral("PAGE 3"));
    QVERIFY(out.rows.at(1).isPageBreak());
}

void TestPageExtraction::wordsWhollyInsideKeepZoneOrder()
{
    // Decimal positions as a real page gives them: shares of whole words must
    // tie at exactly 1 so that every row lists its fields in zone order.
    const ZoneList zones{zone("Date", 0.05, 0.12), zone("Description", 0.18, 0.45),
                         zone("Amount", 0.7, 0.2)};
    QList<TextItem> items;
    for (int line = 0; line < 40; ++line) {
        const double baseline = 100.3 + line * 13.7;
        // Puts the box bottom at the baseline on a page 792 units tall.
        const double y = baseline / 792.0 - 0.011;
        items.append(item("03/02", 0.0612 + line * 1e-4, 0.0443, y, 0.011, baseline));
        items.append(item("Grocer", 0.2117, 0.0571 + line * 3e-5, y, 0.011, baseline));
        items.append(item("1,234.56", 0.7713 - line * 1e-4, 0.0651, y, 0.011, baseline));
    }
    const PageExtraction out = extractPage(zones, items, settings(), 1);
    QCOMPARE(out.rows.size(), 40);
    for (const ExtractedRow &row : out.rows)
        QCOMPARE(row.keys(), (QStringList{"Date", "Description", "Amount"}));
}

void TestPageExtraction::isPure()
{
    const ZoneList zones{zone("Date", 0, 0.2), zone("Text", 0.2, 0.4)};
    const QList<TextItem> items{at("01/02", 0.015625, 100), at("Coffee", 0.25, 100), at("shop", 0.25, 120)};
    const PageExtraction a = extractPage(zones, items, settings(0.65, 10, true, true), 1);
    const PageExtraction b = extractPage(zones, items, settings(0.65, 10, true, true), 1);
    // Two calls with the same input must give equal rows and highlights, so nothing carries over
    // from one call to the next.
    QCOMPARE(a.rows, b.rows);
    QCOMPARE(a.highlights, b.highlights);
}

void TestPageExtraction::fieldKeepsItsLeastSureWord()
{
    // Words read from a page image carry how sure the reader was; a field is
    // as doubtful as its least sure word, also after merged lines join it and
    // in strict zones, and digital text leaves rows without any figure.
    const auto sure = [](TextItem t, double confidence) {
        t.confidence = confidence;
        return t;
    };
    const ZoneList zones{zone("Date", 0, 0.2), zone("Text", 0.2, 0.4), strictZone("Amount", 0.6, 0.3)};
    const QList<TextItem> items{sure(at("01/02", 0.015625, 100), 96), sure(at("Coffee", 0.25, 100), 91),
                                sure(at("shop", 0.3125, 100), 62), sure(at("12.50", 0.65625, 100), 71),
                                sure(at("Main", 0.25, 120), 40), at("Street", 0.3125, 120)};

    // Row at 100: Date 96, Text the lower of Coffee's 91 and shop's 62, Amount 71 from the strict
    // zone; the Main Street row gives 40.
    const PageExtraction split = extractPage(zones, items, settings(), 1);
    QCOMPARE(split.rows.size(), 2);
    QCOMPARE(split.rows.at(0).confidence("Date"), 96.0);
    QCOMPARE(split.rows.at(0).confidence("Text"), 62.0);
    QCOMPARE(split.rows.at(0).confidence("Amount"), 71.0);
    QCOMPARE(split.rows.at(1).confidence("Text"), 40.0);

    // Merging folds Main Street into the first row, and the field keeps the lowest figure, 40.
    const PageExtraction merged = extractPage(zones, items, settings(0.65, 10, true), 1);
    QCOMPARE(merged.rows.size(), 1);
    QCOMPARE(merged.rows.at(0).value("Text"), QStringLiteral("Coffee shop Main Street"));
    QCOMPARE(merged.rows.at(0).confidence("Text"), 40.0);

    // With every word at 100, no field counts as uncertain.
    QList<TextItem> digital = items;
    for (TextItem &t : digital)
        t.confidence = 100;
    for (const ExtractedRow &row : extractPage(zones, digital, settings(), 1).rows)
        QVERIFY(row.uncertainFields().isEmpty());
}

void TestPageExtraction::settingsFromPrefs_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<double>("rowTolerance");
    QTest::addColumn<double>("overlapShare");

    // Empty text skips mergeStored, leaving the defaults 10 and 0.65.
    QTest::newRow("defaults") << QString() << 10.0 << 0.65;
    // A rowTolerance of 0, or given as text, falls back to 10.
    QTest::newRow("rowTolerance 0 behaves as 10") << QStringLiteral(R"({"rowTolerance":0})") << 10.0
                                                  << 0.65;
    QTest::newRow("rowTolerance 4.5") << QStringLiteral(R"({"rowTolerance":4.5})") << 4.5 << 0.65;
    QTest::newRow("rowTolerance text") << QStringLiteral(R"({"rowTolerance":"x"})") << 10.0 << 0.65;
    // overlapThreshold is a percentage, so 50 gives 0.5. 0 and null fall back to 0.65, while other
    // values outside 5 to 95 are held at the ends: 3 gives 0.05 and 100 gives 0.95.
    QTest::newRow("overlapThreshold 0") << QStringLiteral(R"({"overlapThreshold":0})") << 10.0
                                        << 0.65;
    QTest::newRow("overlapThreshold 100") << QStringLiteral(R"({"overlapThreshold":100})") << 10.0
                                          << 0.95;
    QTest::newRow("overlapThreshold 3") << QStringLiteral(R"({"overlapThreshold":3})") << 10.0
                                        << 0.05;
    QTest::newRow("overlapThreshold 50") << QStringLiteral(R"({"overlapThreshold":50})") << 10.0
                                         << 0.5;
    QTest::newRow("overlapThreshold 95") << QStringLiteral(R"({"overlapThreshold":95})") << 10.0
                                         << 0.95;
    QTest::newRow("overlapThreshold 5") << QStringLiteral(R"({"overlapThreshold":5})") << 10.0
                                        << 0.05;
    QTest::newRow("overlapThreshold null") << QStringLiteral(R"({"overlapThreshold":null})") << 10.0
                                           << 0.65;
}

void TestPageExtraction::settingsFromPrefs()
{
    QFETCH(QString, stored);
    QFETCH(double, rowTolerance);
    QFETCH(double, overlapShare);
    ExtractionPrefs prefs;
    if (!stored.isEmpty())
        QVERIFY(prefs.mergeStored(stored));
    TF_COMPARE_NEAR(prefs.rowTolerance(), rowTolerance);
    TF_COMPARE_NEAR(prefs.overlapShare(), overlapShare);
}

QTEST_GUILESS_MAIN(TestPageExtraction)
#include "tst_page_extraction.moc"
