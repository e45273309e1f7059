// A generated bank statement of any length, the same bytes on every run,
// shared by the benchmarks.
#include "GeneratedStatement.h"

#include "PdfFixture.h"

#include "core/Zone.h"
#include "core/StatementTemplate.h"
#include "core/ZoneTemplate.h"

#include <cstdlib>
#include <iterator>

namespace tf::bench {

namespace {

using tf::fixture::FixturePage;
using tf::fixture::PlacedText;

// fiveZoneTemplate derives its zone height from this count, so the generated table and the
// template stay in step.
constexpr int kLinesPerPage = 40;

// US Letter, top-down baselines.
constexpr double kPageWidth = 612;
constexpr double kPageHeight = 792;
// Baselines are measured down from the top edge and turned into PDF's bottom-up y in put: the
// first body line at 110 lands at y 682.
constexpr double kFirstLine = 110;
constexpr double kLineStep = 16;
constexpr double kSize = 9;

// A fixed linear congruential generator, so every run measures the same document.
class Sequence
{
public:
    // Returns a value in [0, bound) taken from the state's high bits; bound must be positive for
    // the modulo.
    int next(int bound)
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        // The top 31 bits are used because the low bits of such a generator repeat with short
        // periods.
        return int((m_state >> 33) % quint64(bound));
    }

private:
    quint64 m_state = 20250201;
};

// Formats cents as a signed amount with comma thousands and two decimals: -123456789 gives
// "-1,234,567.89".
QString money(qint64 cents)
{
    QString whole = QString::number(std::llabs(cents) / 100);
    // Inserting from the right end leftwards keeps the earlier positions valid, and i > 0 keeps a
    // comma off the front, so "100" stays "100".
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, u',');
    return QStringLiteral("%1%2.%3").arg(cents < 0 ? QStringLiteral("-") : QString(), whole)
        .arg(std::llabs(cents) % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

// All pages share one running balance and one generator, so page n's amounts depend on every page
// before it, and the bytes depend only on pageCount and options.
QByteArray statementPdf(int pageCount, const StatementOptions &options)
{
    static const char *const kPayees[] = {
        "Card payment Greenleaf Grocers", "Direct debit Brightline Energy", "Card payment Corner Cafe",
        "Standing order Ashdown Lettings", "Transfer to savings ****7730", "Card payment Fuelway Station",
        "Direct debit Kestrel Mobile", "Cash withdrawal High Street", "Card payment Pagefold Books",
        "Direct debit Fernbridge Water", "Card payment Rosemary Kitchen", "Card payment Cinema Royale"};
    Sequence random;
    // Opening balance of 5,000.00, in cents.
    qint64 balance = 500000;
    QList<FixturePage> pages;
    for (int p = 1; p <= pageCount; ++p) {
        FixturePage page;
        page.mediaBox = QRectF(0, 0, kPageWidth, kPageHeight);
        page.rotate = options.rotate;
        // Appends text at a top-down baseline. With glyphPerRun each character becomes its own
        // run, placed at the Helvetica width of the text before it, so both modes put the
        // characters at the same x.
        auto put = [&page, &options](double x, double baseline, const QString &text, double size = kSize) {
            if (!options.glyphPerRun) {
                page.texts.append(PlacedText{x, kPageHeight - baseline, size, text});
                return;
            }
            for (qsizetype i = 0; i < text.size(); ++i) {
                const double advance = tf::fixture::helveticaWidth(text.left(i), size);
                page.texts.append(PlacedText{x + advance, kPageHeight - baseline, size, text.mid(i, 1)});
            }
        };
        // Right-aligns nine-point text by starting it at the right edge less its width.
        auto putRight = [&put](double right, double baseline, const QString &text) {
            put(right - tf::fixture::helveticaWidth(text, kSize), baseline, text);
        };
        put(36, 50, QStringLiteral("Northwind Savings Bank"), 16);
        put(36, 66, QStringLiteral("Ms Elena Marsh  -  account ****4821  -  statement 2025/02"), 8);
        put(36, 92, QStringLiteral("Date"));
        put(96, 92, QStringLiteral("Description"));
        put(300, 92, QStringLiteral("Reference"));
        putRight(420, 92, QStringLiteral("Debit"));
        putRight(490, 92, QStringLiteral("Credit"));
        putRight(576, 92, QStringLiteral("Balance"));
        for (int line = 0; line < kLinesPerPage; ++line) {
            const double baseline = kFirstLine + line * kLineStep;
            // About one line in eight is a credit of 500.00 to 3,499.99; the rest are debits of
            // 1.00 to 400.99.
            const bool credit = random.next(8) == 0;
            const qint64 cents = credit ? 50000 + random.next(300000) : -(100 + random.next(40000));
            balance += cents;
            // The day cycles 1 to 28 with page and line, zero padded, so every date fits February.
            put(36, baseline, QStringLiteral("%1 Feb 2025").arg(1 + (p + line) % 28, 2, 10, QLatin1Char('0')));
            put(96, baseline, QString::fromLatin1(kPayees[random.next(int(std::size(kPayees)))]));
            put(300, baseline, QStringLiteral("REF%1").arg(100000 + random.next(900000)));
            // Amounts sit right-aligned under the Credit header at 490 or the Debit header at 420.
            putRight(credit ? 490 : 420, baseline, money(std::llabs(cents)));
            putRight(576, baseline, money(balance));
        }
        put(36, 770, QStringLiteral("Northwind Savings Bank is fictional."), 7);
        putRight(576, 770, QStringLiteral("Page %1 of %2").arg(p).arg(pageCount));
        pages.append(page);
    }
    return tf::fixture::buildPdf(pages);
}

// Five of the six columns (the reference is left out), over the table body.
QByteArray fiveZoneTemplate()
{
    struct Column
    {
        const char *name;
        double left;
        double right;
    };
    const Column columns[] = {{"Date", 30, 92}, {"Description", 92, 296}, {"Debit", 360, 424},
                              {"Credit", 424, 494}, {"Balance", 494, 582}};
    const double top = 100 / kPageHeight;
    const double height = (kFirstLine + kLinesPerPage * kLineStep) / kPageHeight - top;
    tf::ZoneList zones;
    int i = 0;
    for (const Column &c : columns) {
        // Ids are consecutive from a fixed base, so the template bytes repeat between runs;
        // colours cycle through the palette by index.
        zones.append(tf::Zone::drawn(1765886400000 + i, QString::fromLatin1(c.name), c.left / kPageWidth, top,
                                     (c.right - c.left) / kPageWidth, height, i % tf::kPaletteSize));
        ++i;
    }
    return tf::templateText(zones);
}

QByteArray anchoredFiveZoneTemplate()
{
    // Parsing the plain template back makes the anchored one start from identical zones and differ
    // only in its region's heading and closing.
    const tf::StatementTemplateFile plain = tf::readStatementTemplate(fiveZoneTemplate());
    tf::StatementTemplate statement = plain.statement;
    statement.plainArray = false;
    tf::TemplateRegion &region = statement.sets.first().regions.first();
    // The heading anchor is the header row: x 36 and a top at baseline 92 less the nine-point
    // size, both as page fractions.
    region.heading = {QStringLiteral("Date Description Reference Debit Credit Balance"), 36 / kPageWidth,
                      (92 - kSize) / kPageHeight};
    region.closing = {QStringLiteral("Northwind Savings Bank is fictional."), {}, {}};
    return tf::statementTemplateText(statement);
}


} // namespace tf::bench
