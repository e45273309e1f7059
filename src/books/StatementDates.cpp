/*
 * Reads and writes dates as bank statements print them, and fills in the years that are left off.
 * DateFormat::parse turns a pattern into day, month, year and literal pieces. read walks those
 * pieces over a cell's text and gives a PrintedDate, and write walks them to print a QDate.
 * formatsReadingAll tries every known pattern against a column's cells, and findStatementPeriod
 * reads a page's "from – to" dates with full-year formats. completeDates then turns PrintedDates
 * into real dates, taking missing years from a StatementPeriod or from a running year that rolls
 * over when the month falls back.
 */
#include "StatementDates.h"

#include <QRegularExpression>

#include <cstdlib>

namespace tf {

namespace {

// Month names and their abbreviations in the languages statements are
// printed in, without accents (compared after accents are dropped).
const QList<QStringList> &monthNames()
{
    // Lists are compared whole, never as prefixes, so only the exact lowercased, accent-free word
    // or abbreviation matches; list m holds the names of month m + 1.
    static const QList<QStringList> names = {
        {"january", "januar", "janvier", "enero", "gennaio", "januari", "janeiro", "jan", "jaen", "ene", "gen", "janv"},
        {"february", "februar", "fevrier", "febrero", "febbraio", "februari", "fevereiro", "feb", "fev", "fevr"},
        {"march", "marz", "maerz", "mars", "marzo", "maart", "marco", "mar", "mrt", "maer"},
        {"april", "avril", "abril", "aprile", "apr", "avr", "abr"},
        {"may", "mai", "mayo", "maggio", "mei", "maio", "mag"},
        {"june", "juni", "juin", "junio", "giugno", "junho", "jun", "giu"},
        {"july", "juli", "juillet", "julio", "luglio", "julho", "jul", "juil", "lug"},
        {"august", "aout", "agosto", "augustus", "aug", "ago"},
        {"september", "septembre", "septiembre", "settembre", "setembro", "sep", "sept", "set"},
        {"october", "oktober", "octobre", "octubre", "ottobre", "outubro", "oct", "okt", "ott", "out"},
        {"november", "novembre", "noviembre", "novembro", "nov"},
        {"december", "dezember", "decembre", "diciembre", "dicembre", "dezembro", "dec", "dez", "dic"},
    };
    return names;
}

// Decomposes each accented letter into its base letter and combining marks, keeps only the base,
// then lowercases. For example, "Févr." gives "fevr." and "März" gives "marz".
QString withoutAccents(const QString &text)
{
    QString out;
    for (QChar c : text.normalized(QString::NormalizationForm_D)) {
        if (c.category() != QChar::Mark_NonSpacing)
            out.append(c);
    }
    return out.toLower();
}

// The month a name or abbreviation stands for; nothing when unknown.
std::optional<int> monthFromName(const QString &word)
{
    QString key = withoutAccents(word);
    if (key.endsWith(u'.'))
        key.chop(1);
    // Fewer than three letters, after the closing point is dropped, is never a month here, so "ma"
    // or "ju" read as nothing even though they begin month names.
    if (key.size() < 3)
        return std::nullopt;
    const auto &names = monthNames();
    // The first month whose list holds the key wins. For example, "Mär." becomes "mar" and gives
    // 3.
    for (int m = 0; m < names.size(); ++m) {
        if (names.at(m).contains(key))
            return m + 1;
    }
    return std::nullopt;
}

// Used by write, indexed by month − 1, whatever language the dates were read in.
const char *const kEnglishMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// For example, "24" gives 2024, "69" gives 2069 and "70" gives 1970.
int fullYear(int twoDigits)
{
    // Two-digit years name this century up to 69, as spreadsheets read them.
    return twoDigits < 70 ? 2000 + twoDigits : 1900 + twoDigits;
}

// QDate rejects days that do not exist in that year, so 29.02. gives nothing in 2023 but a date in
// 2024.
std::optional<QDate> dateIn(int year, const PrintedDate &printed)
{
    const QDate date(year, printed.month, printed.day);
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

} // namespace

// Reads the pattern case-insensitively, one run of equal letters at a time. D or DD is a day, M or
// MM a numeric month, MMM or MMMM a month name, and YY or YYYY a year. Any other letter or digit
// rejects the pattern. For example, "DD.MM." gives Day, "." literal, Month, "." literal.
std::optional<DateFormat> DateFormat::parse(const QString &pattern)
{
    DateFormat format;
    format.m_pattern = pattern.trimmed();
    int days = 0;
    int months = 0;
    int years = 0;
    const QString &p = format.m_pattern;
    for (qsizetype i = 0; i < p.size();) {
        // Counts how many characters from i on equal c, ignoring case; i is not moved here.
        const auto runOf = [&](QChar c) {
            qsizetype n = 0;
            while (i + n < p.size() && p.at(i + n).toUpper() == c)
                ++n;
            return n;
        };
        const QChar c = p.at(i).toUpper();
        if (c == u'D') {
            const qsizetype n = runOf(u'D');
            if (n > 2)
                return std::nullopt;
            format.m_pieces.append({Token::Day, {}});
            ++days;
            i += n;
        } else if (c == u'M') {
            const qsizetype n = runOf(u'M');
            if (n > 4)
                return std::nullopt;
            format.m_pieces.append({n >= 3 ? Token::MonthName : Token::Month, {}});
            ++months;
            i += n;
        } else if (c == u'Y') {
            const qsizetype n = runOf(u'Y');
            if (n != 2 && n != 4)
                return std::nullopt;
            format.m_pieces.append({n == 2 ? Token::Year2 : Token::Year4, {}});
            ++years;
            i += n;
        } else {
            if (c.isLetterOrNumber())
                return std::nullopt;
            // Neighbouring separators join into one literal piece, so ", " in "MMM DD, YYYY" is
            // matched as one piece by read.
            if (!format.m_pieces.isEmpty() && format.m_pieces.last().token == Token::Literal)
                format.m_pieces.last().text.append(p.at(i));
            else
                format.m_pieces.append({Token::Literal, QString(p.at(i))});
            ++i;
        }
    }
    // Exactly one day and one month, and at most one year: "DD.DD.YYYY" and "MM/YYYY" both fail.
    if (days != 1 || months != 1 || years > 1)
        return std::nullopt;
    format.m_hasYear = years == 1;
    return format;
}

// A pattern that does not parse falls back to ISO order rather than failing.
QString DateFormat::patternWithYear(const QString &pattern)
{
    const auto format = parse(pattern);
    if (!format)
        return QStringLiteral("YYYY-MM-DD");
    if (format->hasYear())
        return format->pattern();
    const QString p = format->pattern();
    if (p.endsWith(u'.') || p.endsWith(u'/') || p.endsWith(u'-'))
        return p + QStringLiteral("YYYY");
    // With no trailing separator, the first separator in the pattern is reused. "MMM DD" gives
    // "MMM DD YYYY" and "DD-MMM" gives "DD-MMM-YYYY". Only a pattern with no separators at all
    // gets the blank added below.
    for (const Piece &piece : format->m_pieces) {
        if (piece.token == Token::Literal)
            return p + piece.text + QStringLiteral("YYYY");
    }
    return p + QStringLiteral(" YYYY");
}

// Moves a cursor through the trimmed text piece by piece; any piece that does not match at the
// cursor gives nothing.
std::optional<PrintedDate> DateFormat::read(const QString &text) const
{
    const QString t = text.trimmed();
    qsizetype at = 0;
    PrintedDate date;
    // Reads between least and most ASCII digits at the cursor and moves past them only on success.
    const auto digitsAt = [&](int least, int most) -> std::optional<int> {
        qsizetype n = 0;
        while (at + n < t.size() && n < most && t.at(at + n).unicode() >= '0' && t.at(at + n).unicode() <= '9')
            ++n;
        // A longer run of digits is not this field (012024 is no day).
        if (n < least || (at + n < t.size() && t.at(at + n).isDigit()))
            return std::nullopt;
        const int value = t.mid(at, n).toInt();
        at += n;
        return value;
    };
    for (const Piece &piece : m_pieces) {
        switch (piece.token) {
        case Token::Day: {
            const auto v = digitsAt(1, 2);
            if (!v)
                return std::nullopt;
            date.day = *v;
            break;
        }
        case Token::Month: {
            const auto v = digitsAt(1, 2);
            if (!v)
                return std::nullopt;
            date.month = *v;
            break;
        }
        case Token::MonthName: {
            // A month name is the run of letters at the cursor plus one trailing point if present,
            // so "Mär." is looked up whole.
            qsizetype n = 0;
            while (at + n < t.size() && t.at(at + n).isLetter())
                ++n;
            if (at + n < t.size() && t.at(at + n) == u'.')
                ++n;
            const auto month = monthFromName(t.mid(at, n));
            if (!month)
                return std::nullopt;
            date.month = *month;
            at += n;
            break;
        }
        case Token::Year2: {
            const auto v = digitsAt(2, 2);
            if (!v)
                return std::nullopt;
            // A two-digit year is placed in its century right away, so PrintedDate.year always
            // holds a full year.
            date.year = fullYear(*v);
            break;
        }
        case Token::Year4: {
            const auto v = digitsAt(4, 4);
            if (!v)
                return std::nullopt;
            date.year = *v;
            break;
        }
        case Token::Literal:
            // A blank in the pattern skips any number of blanks in the text, including none, so
            // "01 Mar" and "01Mar" both read with "DD MMM".
            for (QChar c : piece.text) {
                if (c.isSpace()) {
                    while (at < t.size() && t.at(at).isSpace())
                        ++at;
                } else if (at < t.size() && t.at(at) == c) {
                    ++at;
                } else if (c == u'.' && at == t.size()) {
                    // "01.03" for "DD.MM.": the closing point is often left off.
                } else {
                    return std::nullopt;
                }
            }
            break;
        }
    }
    // The whole text must be used up, so "01.03.2024" does not read with "DD.MM." and trailing
    // words reject a cell.
    if (at != t.size() || date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31)
        return std::nullopt;
    // 30.02. exists in no year; 29.02. waits for its year.
    if (!QDate(2000, date.month, date.day).isValid())
        return std::nullopt;
    return date;
}

// D and DD parse to the same token, so the day and month are always written with two digits, even
// for a pattern written with a single D or M.
QString DateFormat::write(const QDate &date) const
{
    QString out;
    for (const Piece &piece : m_pieces) {
        switch (piece.token) {
        case Token::Day:
            out += QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0'));
            break;
        case Token::Month:
            out += QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0'));
            break;
        case Token::MonthName:
            out += QLatin1String(kEnglishMonths[date.month() - 1]);
            break;
        case Token::Year2:
            // Keeps the last two digits of the year: 2024 gives "24".
            out += QStringLiteral("%1").arg(date.year() % 100, 2, 10, QLatin1Char('0'));
            break;
        case Token::Year4:
            out += QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
            break;
        case Token::Literal:
            out += piece.text;
            break;
        }
    }
    return out;
}

// The order here is kept by formatsReadingAll. Each of these patterns parses, which
// formatsReadingAll relies on when it uses the parse result directly.
QStringList knownDateFormats()
{
    return {QStringLiteral("DD.MM.YYYY"), QStringLiteral("DD.MM.YY"),   QStringLiteral("DD.MM."),
            QStringLiteral("DD/MM/YYYY"), QStringLiteral("MM/DD/YYYY"), QStringLiteral("DD/MM/YY"),
            QStringLiteral("MM/DD/YY"),   QStringLiteral("DD/MM"),      QStringLiteral("MM/DD"),
            QStringLiteral("YYYY-MM-DD"), QStringLiteral("DD-MM-YYYY"), QStringLiteral("MM-DD-YYYY"),
            QStringLiteral("DD MMM YYYY"), QStringLiteral("DD MMM YY"), QStringLiteral("DD MMM"),
            QStringLiteral("MMM DD"),     QStringLiteral("MMM DD, YYYY"), QStringLiteral("DD-MMM-YYYY"),
            QStringLiteral("DD-MMM-YY"),  QStringLiteral("DD-MMM")};
}

// Returns every known format under which all non-blank cells read. An all-blank column gives an
// empty list. For example, the single cell "03/04" reads with both "DD/MM" and "MM/DD", so both
// are returned.
QStringList formatsReadingAll(const QStringList &cells)
{
    QStringList readable;
    QStringList filled;
    for (const QString &cell : cells) {
        if (!cell.trimmed().isEmpty())
            filled.append(cell);
    }
    if (filled.isEmpty())
        return readable;
    for (const QString &pattern : knownDateFormats()) {
        const auto format = DateFormat::parse(pattern);
        if (std::all_of(filled.begin(), filled.end(), [&](const QString &cell) { return bool(format->read(cell)); }))
            readable.append(pattern);
    }
    return readable;
}

std::optional<StatementPeriod> findStatementPeriod(const QString &pageText, bool monthFirst)
{
    // A date is either numeric with a four-digit year, or a month name with a day and a four-digit
    // year in either order.
    static const QString numeric = QStringLiteral("\\d{1,2}[./-]\\d{1,2}[./-]\\d{4}|\\d{4}-\\d{2}-\\d{2}");
    static const QString named = QStringLiteral("\\d{1,2}\\.?\\s*\\p{L}+\\.?,?\\s*\\d{4}|\\p{L}+\\.?\\s*\\d{1,2},?\\s*\\d{4}");
    static const QRegularExpression pattern(
        QStringLiteral("(%1|%2)\\s*(?:-|–|—|to|bis|au|al|a|tot|through|until)\\s*(%1|%2)").arg(numeric, named),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    // monthFirst only swaps the slashed and dashed formats; dotted, ISO and named dates read the
    // same either way.
    const QStringList formats = monthFirst
        ? QStringList{"YYYY-MM-DD", "MM/DD/YYYY", "DD.MM.YYYY", "MM-DD-YYYY", "DD MMM YYYY", "MMM DD YYYY", "MMM DD, YYYY", "DD. MMM YYYY"}
        : QStringList{"YYYY-MM-DD", "DD/MM/YYYY", "DD.MM.YYYY", "DD-MM-YYYY", "DD MMM YYYY", "MMM DD YYYY", "MMM DD, YYYY", "DD. MMM YYYY"};
    // The first format that reads the text with a year decides. If that date does not exist, the
    // text gives nothing and later formats are not tried.
    const auto readFull = [&](const QString &text) -> std::optional<QDate> {
        for (const QString &pattern : formats) {
            if (const auto printed = DateFormat::parse(pattern)->read(text); printed && printed->year)
                return dateIn(*printed->year, *printed);
        }
        return std::nullopt;
    };
    auto matches = pattern.globalMatch(pageText);
    while (matches.hasNext()) {
        const auto m = matches.next();
        const auto from = readFull(m.captured(1));
        const auto to = readFull(m.captured(2));
        // The first pair that runs forward and spans at most 400 days wins. For example,
        // "01.03.2024 - 31.03.2024" gives a 30-day period; a reversed or longer pair is skipped
        // and the search goes on.
        if (from && to && *from <= *to && from->daysTo(*to) <= 400)
            return StatementPeriod{*from, *to};
    }
    return std::nullopt;
}

// Works in row order because the running year depends on the months seen before.
QList<std::optional<QDate>> completeDates(const QList<PrintedDate> &dates, const YearSource &source)
{
    QList<std::optional<QDate>> out;
    out.reserve(dates.size());
    std::optional<int> year = source.firstYear;
    int previousMonth = 0;
    for (const PrintedDate &printed : dates) {
        if (printed.year) {
            out.append(dateIn(*printed.year, printed));
            continue;
        }
        if (source.period) {
            // The year that puts the date in the period, else nearest to it.
            const StatementPeriod &period = *source.period;
            std::optional<QDate> best;
            qint64 bestDistance = 0;
            // Tries the years of the period and one year either side of it. Distance is 0 inside
            // the period, else the days to its nearer end. Ties keep the earlier year because only
            // a strictly smaller distance replaces the best one.
            for (int y = period.from.year() - 1; y <= period.to.year() + 1; ++y) {
                const auto candidate = dateIn(y, printed);
                if (!candidate)
                    continue;
                const qint64 distance = *candidate < period.from ? candidate->daysTo(period.from)
                    : *candidate > period.to ? period.to.daysTo(*candidate)
                                             : 0;
                if (!best || distance < bestDistance) {
                    best = candidate;
                    bestDistance = distance;
                }
            }
            // More than a month outside the period is not this statement's date.
            out.append(best && bestDistance <= 31 ? best : std::nullopt);
            continue;
        }
        // With neither a period nor a first year, every date without a year gives nothing.
        if (!year) {
            out.append(std::nullopt);
            continue;
        }
        // The year steps forward when the month drops by six or more: 12 then 1 moves on, 8 then 3
        // does not. The year never goes back. Dates with a printed year do not move previousMonth.
        if (previousMonth != 0 && printed.month + 6 <= previousMonth)
            ++*year;
        previousMonth = printed.month;
        out.append(dateIn(*year, printed));
    }
    return out;
}

} // namespace tf
