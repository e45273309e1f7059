#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tf {

// A date as a statement prints it: day and month always, the year only when
// printed (a two-digit year is already placed in its century).
struct PrintedDate
{
    int day = 0;
    int month = 0;
    std::optional<int> year;
    friend bool operator==(const PrintedDate &, const PrintedDate &) = default;
};

// A date format made of the tokens DD (day), MM (month), MMM (month name),
// YY (two-digit year), YYYY; every other character is printed as it is, and
// a blank stands for any run of blanks. D and M are accepted as DD and MM: a
// day or month of one or two digits is read either way.
class DateFormat
{
public:
    // Nothing when the pattern has no day or no month, or a token twice.
    static std::optional<DateFormat> parse(const QString &pattern);

    QString pattern() const { return m_pattern; }
    bool hasYear() const { return m_hasYear; }

    std::optional<PrintedDate> read(const QString &text) const;
    // The pattern itself when it holds a year, else with a four-digit year
    // added after its separator ("DD.MM." gives "DD.MM.YYYY", "MMM DD" gives
    // "MMM DD YYYY"), for files that need the whole date.
    static QString patternWithYear(const QString &pattern);

    // The date written in this format (month names in English).
    QString write(const QDate &date) const;

private:
    enum class Token { Day, Month, MonthName, Year2, Year4, Literal };
    struct Piece
    {
        Token token;
        QString text; // for literals
    };
    QString m_pattern;
    QList<Piece> m_pieces;
    bool m_hasYear = false;
};

// The formats offered for a date column, most common first.
QStringList knownDateFormats();

// The known formats that read every non-blank cell (blank cells are left
// out). When more than one does (03/04 reads either way), the user chooses.
QStringList formatsReadingAll(const QStringList &cells);

// The period a statement states ("01.03.2024 - 31.03.2024",
// "1 March 2024 to 31 March 2024", "2024-03-01 – 2024-03-31"), from a page's
// text. Slashed dates are read month first when monthFirst is set.
struct StatementPeriod
{
    QDate from;
    QDate to;
};
std::optional<StatementPeriod> findStatementPeriod(const QString &pageText, bool monthFirst = false);

// Where years come from for dates printed without one: the statement's
// period, else the year of the first such row, rows after it rolling over
// into the next year when the month falls back (December, then January).
struct YearSource
{
    std::optional<StatementPeriod> period;
    std::optional<int> firstYear;
};

// Real dates for printed dates in statement order; nothing for a date that
// does not exist (31.04., 29.02. outside a leap year) or whose year cannot be
// known.
QList<std::optional<QDate>> completeDates(const QList<PrintedDate> &dates, const YearSource &source);

} // namespace tf
