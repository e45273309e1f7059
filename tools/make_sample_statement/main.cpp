// Generates the sample statement that ships with Tallyfold: a two-page
// statement of a fictional bank (samples/statement.pdf) and the zone template
// that extracts its transactions (samples/statement_zones.json).
//
//   make-sample-statement [--font FILE.ttf] [OUTPUT_DIR]
//
// The statement is laid out with Helvetica's metrics and embeds Liberation Sans
// (Debian's fonts-liberation2), which has the same widths, cut down to the
// glyphs it uses: the sample looks the same on every machine, whatever fonts
// it has. --font names another TrueType file with Helvetica's widths.
//
// The output is deterministic: the same program and font file always write the
// same bytes.

#include "PdfFixture.h"

#include "core/Zone.h"
#include "core/ZoneTemplate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace tf::sample {

namespace {

using fixture::FixturePage;
using fixture::PlacedText;

// A4 portrait, in points.
constexpr double kPageWidth = 595.28;
// PageWriter subtracts each top-down baseline from this to get the PDF's bottom-up y.
constexpr double kPageHeight = 841.89;

// Layout, with baselines measured from the top of the page.
constexpr double kLeftMargin = 40;
constexpr double kRightEdge = 555;
constexpr double kBodySize = 9;
constexpr double kTableHeaderBaseline = 262;
// Row 0 on each page is the opening or brought-forward balance, and transactions start at row 1.
constexpr double kFirstRowBaseline = 282;
// With 31 rows the last baseline is 282 + 30 × 14 = 702, still above the footer's first line at
// 793.
constexpr double kRowStep = 14;
// Counts every line of a page's table, wrapped description lines included; buildStatement reports
// a page that goes over.
constexpr int kRowsPerPage = 31;
constexpr double kFooterBaseline = 805;

// Column positions: text columns by their left edge, amounts by their right edge.
constexpr double kDateX = kLeftMargin;
constexpr double kDescriptionX = 100;
// Descriptions wrap to this width, so from 100 they end by 280, before the reference column at
// 290.
constexpr double kDescriptionWidth = 180;
constexpr double kReferenceX = 290;
// Debit, credit and balance are right-aligned against these edges, so amounts of different lengths
// line up.
constexpr double kDebitRight = 405;
constexpr double kCreditRight = 475;
constexpr double kBalanceRight = kRightEdge;

// The kind only chooses the reference prefix in referenceOf.
enum class Kind { Card, DirectDebit, StandingOrder, TransferOut, TransferIn, Cash, Salary, Refund, Interest, Fee };

struct Transaction
{
    int day; // of February 2025
    Kind kind;
    const char *description;
    // The sign chooses the Debit or Credit column and which total the amount joins; the amount
    // shown is always positive.
    qint64 cents; // negative: money out
};

constexpr int kOpeningDay = 1;
// 312672 cents prints as 3,126.72.
constexpr qint64 kOpeningBalance = 312672;

// February 2025; the first 25 go on page 1, the rest on page 2.
const Transaction kTransactions[] = {
    {1, Kind::StandingOrder, "Rent Ashdown Lettings February 2025", -115000},
    {1, Kind::Card, "Card payment Greenleaf Grocers Fernbridge", -6482},
    {2, Kind::Card, "Card payment Corner Cafe", -420},
    {3, Kind::DirectDebit, "Direct debit Brightline Energy electricity and gas account 55190427", -11840},
    {3, Kind::Card, "Card payment Railway Ticket Office", -2760},
    {4, Kind::TransferIn, "Transfer from J Marsh Birthday", 5000},
    {4, Kind::Card, "Card payment Pagefold Books", -1899},
    {5, Kind::DirectDebit, "Direct debit Fernbridge Water", -3615},
    {5, Kind::Cash, "Cash withdrawal High Street Fernbridge", -6000},
    {6, Kind::Card, "Card payment Greenleaf Grocers Fernbridge", -4237},
    {6, Kind::DirectDebit, "Direct debit Kestrel Mobile", -2200},
    {7, Kind::StandingOrder, "Standing order PeakFit Club membership", -3499},
    {7, Kind::TransferIn, "Payment from Orbit Design Studio", 64000},
    {8, Kind::Card, "Card payment Lantern Street Pharmacy", -1245},
    {8, Kind::Card, "Card payment Fuelway Service Station", -5810},
    {9, Kind::Card, "Card payment Cinema Royale", -2150},
    {10, Kind::DirectDebit, "Direct debit Fernbridge Borough Council council tax band C instalment", -14200},
    {10, Kind::Card, "Card payment Greenleaf Grocers Fernbridge", -7106},
    {11, Kind::TransferOut, "Transfer to savings ****7730", -30000},
    {11, Kind::Card, "Card payment Streamly subscription", -1099},
    {12, Kind::DirectDebit, "Direct debit Harbourline Broadband", -2950},
    {12, Kind::Card, "Card payment Corner Cafe", -680},
    {13, Kind::Refund, "Refund Pagefold Books", 1899},
    {13, Kind::Card, "Card payment Hollow Oak Hardware", -3375},
    {14, Kind::Card, "Card payment Rosemary Kitchen", -6740},

    {15, Kind::Card, "Card payment Greenleaf Grocers Fernbridge", -5523},
    {16, Kind::Card, "Card payment Fuelway Service Station", -4985},
    {17, Kind::DirectDebit, "Direct debit Meridian Home Insurance policy HI-2290417 monthly premium", -2460},
    {17, Kind::Card, "Card payment Lantern Street Pharmacy", -895},
    {18, Kind::Cash, "Cash withdrawal Station Road Fernbridge", -4000},
    {18, Kind::Card, "Card payment Pagefold Books", -1250},
    {19, Kind::Card, "Card payment Greenleaf Grocers Fernbridge", -3814},
    {19, Kind::TransferOut, "Faster payment to A Okafor holiday cottage deposit share", -22500},
    {20, Kind::Card, "Card payment Corner Cafe", -560},
    {20, Kind::DirectDebit, "Direct debit Northwind credit card", -18632},
    {21, Kind::Card, "Card payment Hollow Oak Hardware", -1520},
    {21, Kind::Interest, "Interest paid", 184},
    {22, Kind::Card, "Card payment Rosemary Kitchen", -4400},
    {22, Kind::Card, "Card payment Cinema Royale", -1300},
    {23, Kind::Card, "Card payment Greenleaf Grocers Fernbridge", -6271},
    {24, Kind::DirectDebit, "Direct debit Willowmere Vets pet plan", -1650},
    {24, Kind::Card, "Card payment Railway Ticket Office", -2760},
    {25, Kind::Salary, "Salary Blueharbor Logistics Ltd", 287416},
    {25, Kind::TransferOut, "Transfer to savings ****7730", -50000},
    {26, Kind::Card, "Card payment Fuelway Service Station", -5233},
    {26, Kind::Card, "Card payment Lantern Street Pharmacy", -625},
    {27, Kind::StandingOrder, "Standing order Fernbridge Allotment Society", -500},
    {27, Kind::Card, "Card payment Greenleaf Grocers Fernbridge", -4790},
    {28, Kind::Fee, "Monthly account fee", -300},
    {28, Kind::Card, "Card payment Corner Cafe", -450},
};
// Page 1 takes at most this many entries; the last page takes everything left.
constexpr int kFirstPageTransactions = 25;
// Also printed in each footer as "Page n of 2".
constexpr int kPageCount = 2;

// "1,234.56"
QString money(qint64 cents)
{
    // Works on the absolute amount and adds the sign at the end. For 312672: whole is 3126, a
    // comma goes in before the last three digits, giving "3,126", then ".72".
    const qint64 whole = std::llabs(cents) / 100;
    QString digits = QString::number(whole);
    // Commas go in from the right every three digits. With three digits or fewer i starts at 0 or
    // below and no comma is added.
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, u',');
    return (cents < 0 ? QStringLiteral("-") : QString())
        + QStringLiteral("%1.%2").arg(digits).arg(std::llabs(cents) % 100, 2, 10, QLatin1Char('0'));
}

QString dateText(int day)
{
    // The day is padded to two digits, so 3 prints as "03".
    return QStringLiteral("%1 Feb 2025").arg(day, 2, 10, QLatin1Char('0'));
}

QString referenceOf(const Transaction &t, int index)
{
    const char *prefix = "";
    // Every Kind has a case, so the prefix is never left empty.
    switch (t.kind) {
    case Kind::Card: prefix = "CP"; break;
    case Kind::DirectDebit: prefix = "DD"; break;
    case Kind::StandingOrder: prefix = "SO"; break;
    case Kind::TransferOut:
    case Kind::TransferIn: prefix = "TFR"; break;
    case Kind::Cash: prefix = "ATM"; break;
    case Kind::Salary: prefix = "BGC"; break;
    case Kind::Refund: prefix = "RFD"; break;
    case Kind::Interest: prefix = "INT"; break;
    case Kind::Fee: prefix = "FEE"; break;
    }
    // Six digits that look arbitrary but never change between runs.
    const int number = (index * 48271 + t.day * 911 + 104729) % 900000 + 100000;
    return QLatin1String(prefix) + QString::number(number);
}

// Splits text at spaces into lines no wider than width.
QStringList wrapped(const QString &text, double width, double size)
{
    QStringList lines;
    QString line;
    // Words are added while the line fits, so lines break greedily. A single word wider than width
    // is never split; it gets a line to itself.
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
        const QString candidate = line.isEmpty() ? word : line + u' ' + word;
        // The non-empty test accepts the first word of each line whatever its width, so the loop
        // always moves forward.
        if (!line.isEmpty() && fixture::helveticaWidth(candidate, size) > width) {
            lines.append(line);
            line = word;
        } else {
            line = candidate;
        }
    }
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

// Builds pages in top-down coordinates; the PDF's own y axis points up.
class PageWriter
{
public:
    void left(double x, double baseline, const QString &text, double size = kBodySize)
    {
        // Empty text places nothing, so optional fields leave no empty text object in the PDF.
        if (!text.isEmpty())
            m_page.texts.append(PlacedText{x, kPageHeight - baseline, size, text});
    }

    void right(double rightEdge, double baseline, const QString &text, double size = kBodySize)
    {
        // Right-aligns by subtracting the text's Helvetica width. This matches the embedded font
        // because its widths are the same.
        left(rightEdge - fixture::helveticaWidth(text, size), baseline, text, size);
    }

    FixturePage page() const
    {
        FixturePage p = m_page;
        // The media box is set on the copy, so page() can be called more than once.
        p.mediaBox = QRectF(0, 0, kPageWidth, kPageHeight);
        return p;
    }

private:
    FixturePage m_page;
};

struct Totals
{
    qint64 moneyIn = 0;
    qint64 moneyOut = 0;
    qint64 closing = kOpeningBalance;
};

// Adds up the whole table once: the totals hold magnitudes, and the closing balance is the opening
// balance plus every signed amount.
Totals totalsOf()
{
    Totals totals;
    for (const Transaction &t : kTransactions) {
        (t.cents < 0 ? totals.moneyOut : totals.moneyIn) += std::llabs(t.cents);
        totals.closing += t.cents;
    }
    return totals;
}

// Every page repeats the bank heading, the address block, the account details and the column
// headings at kTableHeaderBaseline. Only page 1 has the account summary; later pages get a
// "continued" heading.
void writeHeader(PageWriter &w, int pageNumber, const Totals &totals)
{
    w.left(kLeftMargin, 60, QStringLiteral("Northwind Savings Bank"), 18);
    w.left(kLeftMargin, 74, QStringLiteral("1 Harbour Square, Northwind NW1 4AB  -  northwind-savings.example"), 8);
    w.right(kRightEdge, 60, QStringLiteral("Statement of account"), 12);
    w.right(kRightEdge, 74, QStringLiteral("Everyday Current Account"), 8);

    w.left(kLeftMargin, 110, QStringLiteral("Ms Elena Marsh"), 10);
    w.left(kLeftMargin, 123, QStringLiteral("14 Orchard Row"));
    w.left(kLeftMargin, 135, QStringLiteral("Fernbridge FB2 7QA"));

    const QList<QPair<QString, QString>> details = {
        {QStringLiteral("Account holder"), QStringLiteral("Ms Elena Marsh")},
        {QStringLiteral("Account number"), QStringLiteral("****4821")},
        {QStringLiteral("Sort code"), QStringLiteral("30-91-57")},
        {QStringLiteral("Statement period"), QStringLiteral("01 Feb 2025 to 28 Feb 2025")},
        {QStringLiteral("Statement number"), QStringLiteral("2025/02")},
    };
    double baseline = 110;
    // The five details sit on baselines 110 to 158, 12 points apart, with labels at 330 and values
    // right-aligned.
    for (const auto &[label, value] : details) {
        w.left(330, baseline, label);
        w.right(kRightEdge, baseline, value);
        baseline += 12;
    }

    if (pageNumber == 1) {
        w.left(kLeftMargin, 180, QStringLiteral("Account summary"), 10);
        const QList<QPair<QString, qint64>> summary = {
            {QStringLiteral("Opening balance on 01 Feb 2025"), kOpeningBalance},
            {QStringLiteral("Money in"), totals.moneyIn},
            {QStringLiteral("Money out"), totals.moneyOut},
            {QStringLiteral("Closing balance on 28 Feb 2025"), totals.closing},
        };
        baseline = 195;
        for (const auto &[label, cents] : summary) {
            w.left(kLeftMargin, baseline, label);
            w.right(280, baseline, money(cents));
            baseline += 12;
        }
    } else {
        w.left(kLeftMargin, 180, QStringLiteral("Your transactions (continued)"), 10);
    }

    w.left(kDateX, kTableHeaderBaseline, QStringLiteral("Date"));
    w.left(kDescriptionX, kTableHeaderBaseline, QStringLiteral("Description"));
    w.left(kReferenceX, kTableHeaderBaseline, QStringLiteral("Reference"));
    w.right(kDebitRight, kTableHeaderBaseline, QStringLiteral("Debit"));
    w.right(kCreditRight, kTableHeaderBaseline, QStringLiteral("Credit"));
    w.right(kBalanceRight, kTableHeaderBaseline, QStringLiteral("Balance"));
}

void writeFooter(PageWriter &w, int pageNumber)
{
    // The notice sits one 12-point step above the footer baseline, on which the disclaimer and
    // page number share a line.
    w.left(kLeftMargin, kFooterBaseline - 12,
           QStringLiteral("Please check this statement and tell us about any entry you do not recognise."), 7);
    w.left(kLeftMargin, kFooterBaseline,
           QStringLiteral("Northwind Savings Bank is a fictional bank; this statement is sample data."), 7);
    w.right(kRightEdge, kFooterBaseline, QStringLiteral("Page %1 of %2").arg(pageNumber).arg(kPageCount), 8);
}

struct Statement
{
    QList<FixturePage> pages;
    // main refuses to write any file when this is set. Each later check overwrites it, so only the
    // last problem found is reported.
    QString problem; // empty when the statement was laid out in full
};

// A single index, next, and a single running balance carry on from page to page, so each page
// continues where the one before stopped.
Statement buildStatement()
{
    Statement statement;
    const Totals totals = totalsOf();
    qint64 balance = kOpeningBalance;
    int next = 0;
    const int count = int(std::size(kTransactions));
    for (int pageNumber = 1; pageNumber <= kPageCount; ++pageNumber) {
        PageWriter w;
        writeHeader(w, pageNumber, totals);
        int row = 0;
        auto baselineOf = [](int r) { return kFirstRowBaseline + r * kRowStep; };

        // The balance the page starts from, dated like the entry before it.
        const int openingDay = next == 0 ? kOpeningDay : kTransactions[next - 1].day;
        w.left(kDateX, baselineOf(row), dateText(openingDay));
        w.left(kDescriptionX, baselineOf(row),
               pageNumber == 1 ? QStringLiteral("Opening balance") : QStringLiteral("Balance brought forward"));
        w.right(kBalanceRight, baselineOf(row), money(balance));
        ++row;

        // On page 1 last is min(50, 25) = 25; the last page runs to count, so no entry is left
        // out.
        const int last = pageNumber == kPageCount ? count : std::min(count, next + kFirstPageTransactions);
        for (; next < last; ++next) {
            const Transaction &t = kTransactions[next];
            balance += t.cents;
            // The running balance must never go negative anywhere in the table.
            if (balance < 0)
                statement.problem = QStringLiteral("the balance goes below zero at entry %1").arg(next + 1);
            // Date, reference, amount and balance go on the baseline of the description's first
            // line.
            const QStringList lines = wrapped(QString::fromLatin1(t.description), kDescriptionWidth, kBodySize);
            const double baseline = baselineOf(row);
            w.left(kDateX, baseline, dateText(t.day));
            w.left(kReferenceX, baseline, referenceOf(t, next));
            w.right(t.cents < 0 ? kDebitRight : kCreditRight, baseline, money(std::llabs(t.cents)));
            w.right(kBalanceRight, baseline, money(balance));
            // Long descriptions go on under the first line, without a date.
            for (const QString &line : lines)
                w.left(kDescriptionX, baselineOf(row++), line);
        }
        // Checked after the page is filled, so an overflow is reported rather than prevented.
        if (row > kRowsPerPage)
            statement.problem = QStringLiteral("page %1 holds %2 lines, more than %3")
                                    .arg(pageNumber).arg(row).arg(kRowsPerPage);
        writeFooter(w, pageNumber);
        statement.pages.append(w.page());
    }
    // Checks the page-by-page balance against the total worked out from the whole table.
    if (balance != totals.closing)
        statement.problem = QStringLiteral("the running balance does not end at the closing balance");
    return statement;
}

// The zones of the six table columns, over the transaction rows only (below
// the column headings, above the footer), as a user would draw them on page 1.
ZoneList statementZones()
{
    struct Column
    {
        const char *name;
        double left;
        double right;
    };
    // Zone edges fall between columns, in points: Description runs from 95 to 286 and so covers
    // text from 100 up to the 280 wrap limit.
    const Column columns[] = {
        {"Date", 34, 95},
        {"Description", 95, 286},
        {"Reference", 286, 348},
        {"Debit", 348, 412},
        {"Credit", 412, 482},
        {"Balance", 482, 562},
    };
    // 269 points, below the column headings and above the first row's text, so the headings are
    // not inside any zone.
    constexpr double top = kTableHeaderBaseline + 7;
    // 282 + 31 × 14 = 716, below the lowest row baseline, 702, and above the footer.
    constexpr double bottom = kFirstRowBaseline + kRowsPerPage * kRowStep;
    // Drawn on screen, a zone's edges land on arbitrary fractions; rounding
    // keeps the shipped file readable.
    auto rounded = [](double f) { return std::round(f * 1e4) / 1e4; };
    // Divides by the page size and rounds to four decimals: 269 / 841.89 gives 0.3195.
    auto fraction = [&](double points, double extent) { return rounded(points / extent); };

    ZoneList zones;
    // Ids count up from a fixed base, so every run writes the same file.
    constexpr double firstId = 1765886400000; // whole milliseconds, as drawn zones have
    int index = 0;
    for (const Column &c : columns) {
        const double x = fraction(c.left, kPageWidth);
        const double y = fraction(top, kPageHeight);
        // The width comes from the two rounded edges and is rounded again, so x + w gives the
        // rounded right edge without float noise.
        const double w = rounded(fraction(c.right, kPageWidth) - x);
        // For example 0.8505 − 0.3195 = 0.5310.
        const double h = rounded(fraction(bottom, kPageHeight) - y);
        // Colours cycle through the palette by column position.
        zones.append(Zone::drawn(firstId + index, QString::fromLatin1(c.name), x, y, w, h, index % kPaletteSize));
        ++index;
    }
    return zones;
}

} // namespace

} // namespace tf::sample

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString fontPath = tf::fixture::helveticaCompatibleFontPath();
    // --font is recognised only as the first argument, followed by its file.
    if (args.size() >= 2 && args.first() == QLatin1String("--font")) {
        fontPath = args.at(1);
        args = args.mid(2);
    }
    // At most one output folder is accepted, and an argument starting with '-' is an unknown
    // option.
    if (args.size() > 1 || (!args.isEmpty() && args.first().startsWith(u'-'))) {
        std::fprintf(stderr, "usage: make-sample-statement [--font FILE.ttf] [OUTPUT_DIR]\n");
        return 1;
    }
    if (fontPath.isEmpty()) {
        std::fprintf(stderr, "make-sample-statement: Liberation Sans not found; install fonts-liberation2 "
                             "or name a font with --font\n");
        return 1;
    }
    QFile fontFile(fontPath);
    if (!fontFile.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "make-sample-statement: cannot read %s\n", qPrintable(fontPath));
        return 1;
    }
    const QByteArray font = fontFile.readAll();
    // Without an argument the files go to the build's TALLYFOLD_SAMPLES_DIR.
    const QDir dir(args.isEmpty() ? QStringLiteral(TALLYFOLD_SAMPLES_DIR) : args.first());
    // mkpath also creates any missing parent folders.
    if (!dir.exists() && !QDir().mkpath(dir.path())) {
        std::fprintf(stderr, "make-sample-statement: cannot create %s\n", qPrintable(dir.path()));
        return 1;
    }

    const tf::sample::Statement statement = tf::sample::buildStatement();
    // The layout is checked before the PDF is built, so a bad layout writes no files.
    if (!statement.problem.isEmpty()) {
        std::fprintf(stderr, "make-sample-statement: %s\n", qPrintable(statement.problem));
        return 1;
    }
    const QByteArray pdf = tf::fixture::buildPdf(statement.pages, {font});
    // buildPdf returning no bytes is taken to mean the font could not be embedded.
    if (pdf.isEmpty()) {
        std::fprintf(stderr, "make-sample-statement: %s is not a TrueType font that can be embedded\n",
                     qPrintable(fontPath));
        return 1;
    }
    const QString pdfPath = dir.filePath(QStringLiteral("statement.pdf"));
    const QString zonesPath = dir.filePath(QStringLiteral("statement_zones.json"));
    // If the PDF cannot be written, the zones file is not attempted.
    if (!tf::fixture::writeFile(pdfPath, pdf)
        || !tf::fixture::writeFile(zonesPath, tf::templateText(tf::sample::statementZones()))) {
        std::fprintf(stderr, "make-sample-statement: cannot write into %s\n", qPrintable(dir.path()));
        return 1;
    }
    std::printf("wrote %s\nwrote %s\n", qPrintable(QDir::toNativeSeparators(pdfPath)),
                qPrintable(QDir::toNativeSeparators(zonesPath)));
    return 0;
}
