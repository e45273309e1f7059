/*
 * Checks the date handling used when reading statements. DateFormat::parse turns a pattern such as
 * DD.MM.YYYY into an object that reads printed text into a day, a month and an optional year, and
 * writes a QDate back. formatsReadingAll offers the patterns that read every non-blank cell of a
 * column. findStatementPeriod finds a from–to range in free text. completeDates fills in missing
 * years from such a period or from a year the user gives. Most checks are data-driven: each _data
 * slot fills a table, and its partner slot fetches one row at a time and checks it.
 */
#include "books/StatementDates.h"

#include <QTest>

using namespace tf;

// Registers these types with Qt's meta-type system so QTest data columns can carry them in
// completesYears_data.
Q_DECLARE_METATYPE(tf::YearSource)
Q_DECLARE_METATYPE(QList<tf::PrintedDate>)
Q_DECLARE_METATYPE(QList<std::optional<QDate>>)

namespace {

// Short builder for the expected dates in the tables; an impossible day and month give an invalid
// QDate rather than stopping the test.
QDate d(int y, int m, int day)
{
    return QDate(y, m, day);
}

} // namespace

class TestStatementDates : public QObject
{
    Q_OBJECT

private slots:
    void readsFormats_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year"); // 0: printed without a year
        QTest::newRow("DD.MM.YYYY") << "DD.MM.YYYY" << "03.04.2024" << 3 << 4 << 2024;
        // Day and month may be printed with one digit even though the pattern shows two.
        QTest::newRow("DD.MM.YYYY one digit") << "DD.MM.YYYY" << "3.4.2024" << 3 << 4 << 2024;
        QTest::newRow("DD.MM. no year") << "DD.MM." << "31.12." << 31 << 12 << 0;
        // A missing final point still matches DD.MM., so the trailing separator is optional.
        QTest::newRow("DD.MM. point left off") << "DD.MM." << "31.12" << 31 << 12 << 0;
        QTest::newRow("DD/MM/YYYY") << "DD/MM/YYYY" << "03/04/2024" << 3 << 4 << 2024;
        // The same text as the previous row, read month first: 03/04 becomes 4 March instead of 3
        // April.
        QTest::newRow("MM/DD/YYYY") << "MM/DD/YYYY" << "03/04/2024" << 4 << 3 << 2024;
        QTest::newRow("MM/DD/YY this century") << "MM/DD/YY" << "12/31/23" << 31 << 12 << 2023;
        QTest::newRow("DD/MM/YY last century") << "DD/MM/YY" << "01/02/99" << 1 << 2 << 1999;
        // These four rows fix the two-digit year pivot: 23 and 69 land in the 2000s, 70 and 99 in
        // the 1900s.
        QTest::newRow("YY pivot 69") << "DD.MM.YY" << "01.01.69" << 1 << 1 << 2069;
        QTest::newRow("YY pivot 70") << "DD.MM.YY" << "01.01.70" << 1 << 1 << 1970;
        QTest::newRow("YYYY-MM-DD") << "YYYY-MM-DD" << "2024-02-29" << 29 << 2 << 2024;
        // MMM matches a short or full month name, and the rows below show that it also matches
        // other languages, with or without a trailing point and with accented letters.
        QTest::newRow("MMM DD") << "MMM DD" << "Mar 05" << 5 << 3 << 0;
        QTest::newRow("MMM DD full name") << "MMM DD" << "September 30" << 30 << 9 << 0;
        QTest::newRow("DD MMM YYYY") << "DD MMM YYYY" << "07 Jan 2025" << 7 << 1 << 2025;
        QTest::newRow("DD MMM YYYY German") << "DD MMM YYYY" << "07 Dez. 2025" << 7 << 12 << 2025;
        QTest::newRow("DD MMM French accent") << "DD MMM" << QString("12 f\u00e9vr.") << 12 << 2 << 0;
        QTest::newRow("DD MMM Spanish") << "DD MMM" << "12 ene" << 12 << 1 << 0;
        // Leading, trailing and repeated blanks around the fields are ignored.
        QTest::newRow("DD MMM blanks") << "DD MMM YYYY" << "  1   Aug   2024 " << 1 << 8 << 2024;
        // 29 February is accepted when no year is printed, because no year is known yet to rule it
        // out; completesYears decides later.
        QTest::newRow("leap day without year") << "DD.MM." << "29.02." << 29 << 2 << 0;
    }
    // A row passes only if the pattern parses and the text reads; a missing year is compared as 0
    // through value_or, the table's convention.
    void readsFormats()
    {
        QFETCH(QString, format);
        QFETCH(QString, text);
        QFETCH(int, day);
        QFETCH(int, month);
        QFETCH(int, year);
        const auto parsed = DateFormat::parse(format);
        QVERIFY(parsed);
        const auto read = parsed->read(text);
        QVERIFY2(read, qPrintable(text));
        QCOMPARE(read->day, day);
        QCOMPARE(read->month, month);
        QCOMPARE(read->year.value_or(0), year);
    }

    // Every pattern here parses; only the text must be refused. The cases are a month out of
    // range, a day the month lacks (even without a year), the wrong separator, too few year
    // digits, trailing text, a month name that matches no month or cannot be pinned to one, empty
    // text, and an amount shaped like a date.
    void refusesText_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text");
        QTest::newRow("month 13") << "DD.MM.YYYY" << "01.13.2024";
        QTest::newRow("31 April") << "DD.MM." << "31.04.";
        QTest::newRow("30 February") << "DD/MM/YYYY" << "30/02/2024";
        QTest::newRow("wrong separator") << "DD.MM.YYYY" << "01/03/2024";
        QTest::newRow("short year for YYYY") << "DD.MM.YYYY" << "01.03.24";
        QTest::newRow("extra text") << "DD.MM.YYYY" << "01.03.2024 x";
        QTest::newRow("unknown month name") << "DD MMM" << "01 Foo";
        QTest::newRow("ambiguous month name") << "DD MMM" << "01 Jui";
        QTest::newRow("empty") << "DD.MM.YYYY" << "";
        QTest::newRow("amount") << "DD.MM." << "12,50";
    }
    // The result of parse is used without a check, so each format in the table must be a valid
    // pattern.
    void refusesText()
    {
        QFETCH(QString, format);
        QFETCH(QString, text);
        QVERIFY(!DateFormat::parse(format)->read(text));
    }

    // Rejected patterns: empty, a year only, no month, a field repeated, a field with too many
    // letters, a three-letter year, and an unknown token.
    void refusesPatterns()
    {
        for (const char *pattern : {"", "YYYY", "DD.YYYY", "DD.MM.DD", "DDD.MM", "DD.MM.YYY", "DD.MM.x"})
            QVERIFY2(!DateFormat::parse(QString::fromLatin1(pattern)), pattern);
    }

    // Output is zero-padded, YY writes the last two digits of the year (2024 gives 24), and MMM
    // writes a short English month name.
    void writes()
    {
        const QDate date(2024, 3, 5);
        QCOMPARE(DateFormat::parse("DD/MM/YYYY")->write(date), QString("05/03/2024"));
        QCOMPARE(DateFormat::parse("MM/DD/YY")->write(date), QString("03/05/24"));
        QCOMPARE(DateFormat::parse("YYYY-MM-DD")->write(date), QString("2024-03-05"));
        QCOMPARE(DateFormat::parse("DD MMM YYYY")->write(date), QString("05 Mar 2024"));
    }

    // A year field is added in the pattern's own style: DD.MM. becomes DD.MM.YYYY and DD/MM
    // becomes DD/MM/YYYY. A pattern that already has a year is returned unchanged, and one that
    // cannot be read falls back to YYYY-MM-DD.
    void patternsWithYear()
    {
        QCOMPARE(DateFormat::patternWithYear("DD.MM."), QString("DD.MM.YYYY"));
        QCOMPARE(DateFormat::patternWithYear("DD/MM"), QString("DD/MM/YYYY"));
        QCOMPARE(DateFormat::patternWithYear("MMM DD"), QString("MMM DD YYYY"));
        QCOMPARE(DateFormat::patternWithYear("MM/DD/YY"), QString("MM/DD/YY"));
        QCOMPARE(DateFormat::patternWithYear("nonsense"), QString("YYYY-MM-DD"));
    }

    // The formats offered are those reading every cell; 03/04 reads two ways.
    void offersFormatsFromCells()
    {
        QCOMPARE(formatsReadingAll({"03/04/2024", "05/04/2024"}), (QStringList{"DD/MM/YYYY", "MM/DD/YYYY"}));
        // The blank cell is skipped, and 25/04 can only be day first, so MM/DD/YYYY drops out.
        QCOMPARE(formatsReadingAll({"03/04/2024", "", "25/04/2024"}), QStringList{"DD/MM/YYYY"});
        QCOMPARE(formatsReadingAll({"03/04/2024", "04/25/2024"}), QStringList{"MM/DD/YYYY"});
        QCOMPARE(formatsReadingAll({"01.03.", "31.03."}), QStringList{"DD.MM."});
        QCOMPARE(formatsReadingAll({"Mar 01", "Mar 31"}), QStringList{"MMM DD"});
        // No single pattern reads 25/04 and 04/25 together, so nothing is offered.
        QCOMPARE(formatsReadingAll({"03/04/2024", "25/04/2024", "04/25/2024"}), QStringList());
        // A column of blank cells offers no format at all, not every format.
        QCOMPARE(formatsReadingAll({"", " "}), QStringList());
    }

    // monthFirst decides how slash dates such as 02/01 are read; it makes no difference for
    // dotted, ISO or day-first named dates.
    void findsPeriod_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("monthFirst");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        // The 3/2024 and Seite 1 around the range must not be taken as dates.
        QTest::newRow("dotted") << "Kontoauszug 3/2024 Zeitraum 01.03.2024 - 31.03.2024 Seite 1" << false << d(2024, 3, 1) << d(2024, 3, 31);
        QTest::newRow("bis") << "vom 01.12.2023 bis 05.01.2024" << false << d(2023, 12, 1) << d(2024, 1, 5);
        QTest::newRow("ISO en dash") << QString("Period 2024-02-01 \u2013 2024-02-29") << false << d(2024, 2, 1) << d(2024, 2, 29);
        QTest::newRow("month names") << "Statement period: 1 March 2024 to 31 March 2024" << false << d(2024, 3, 1) << d(2024, 3, 31);
        QTest::newRow("US names") << "March 1, 2024 through March 31, 2024" << true << d(2024, 3, 1) << d(2024, 3, 31);
        QTest::newRow("slashes day first") << "01/02/2024 - 29/02/2024" << false << d(2024, 2, 1) << d(2024, 2, 29);
        // The same layout as the previous row, read month first, so 02/01 is 1 February.
        QTest::newRow("slashes month first") << "02/01/2024 - 02/29/2024" << true << d(2024, 2, 1) << d(2024, 2, 29);
    }
    void findsPeriod()
    {
        QFETCH(QString, text);
        QFETCH(bool, monthFirst);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        const auto period = findStatementPeriod(text, monthFirst);
        QVERIFY(period);
        QCOMPARE(period->from, from);
        QCOMPARE(period->to, to);
    }

    // Refused: amounts with separators, an end before the start, and a single date that is not
    // part of a range.
    void findsNoPeriod()
    {
        QVERIFY(!findStatementPeriod("Balance 1.234,56 - 2.000,00"));
        QVERIFY(!findStatementPeriod("31.03.2024 - 01.03.2024")); // backwards
        QVERIFY(!findStatementPeriod("Printed on 01.03.2024"));
    }

    // Years for dates printed without one.
    void completesYears_data()
    {
        QTest::addColumn<QList<PrintedDate>>("dates");
        QTest::addColumn<YearSource>("source");
        QTest::addColumn<QList<std::optional<QDate>>>("expected");
        // A YearSource holds a period and a user year, either left empty with {}; these three
        // sources supply the period.
        const YearSource march2024{StatementPeriod{d(2024, 3, 1), d(2024, 3, 31)}, {}};
        const YearSource turnOfYear{StatementPeriod{d(2023, 12, 15), d(2024, 1, 14)}, {}};
        const YearSource leapFebruary{StatementPeriod{d(2024, 2, 1), d(2024, 2, 29)}, {}};
        QTest::newRow("period")
            << QList<PrintedDate>{{1, 3, {}}, {31, 3, {}}} << march2024
            << QList<std::optional<QDate>>{d(2024, 3, 1), d(2024, 3, 31)};
        // Across New Year, the December date takes the start year and the January date takes the
        // end year.
        QTest::newRow("period across new year")
            << QList<PrintedDate>{{28, 12, {}}, {2, 1, {}}} << turnOfYear
            << QList<std::optional<QDate>>{d(2023, 12, 28), d(2024, 1, 2)};
        QTest::newRow("leap day in a leap period")
            << QList<PrintedDate>{{29, 2, {}}} << leapFebruary << QList<std::optional<QDate>>{d(2024, 2, 29)};
        // A day and month far from the period gets no date rather than a guessed year.
        QTest::newRow("date far outside the period")
            << QList<PrintedDate>{{15, 7, {}}} << march2024 << QList<std::optional<QDate>>{std::nullopt};
        // A year printed with the date is kept even when the period says otherwise.
        QTest::newRow("printed year wins")
            << QList<PrintedDate>{{1, 3, 2023}} << march2024 << QList<std::optional<QDate>>{d(2023, 3, 1)};
        // With only a user year, the year goes up once the month goes backwards: 30 November and
        // 24 December stay in 2023, and 3 January and 2 February fall in 2024.
        QTest::newRow("user year rolls into January")
            << QList<PrintedDate>{{30, 11, {}}, {24, 12, {}}, {3, 1, {}}, {2, 2, {}}} << YearSource{{}, 2023}
            << QList<std::optional<QDate>>{d(2023, 11, 30), d(2023, 12, 24), d(2024, 1, 3), d(2024, 2, 2)};
        // 29 February does not exist in 2023, so that date alone comes back empty while 28
        // February is still completed.
        QTest::newRow("user year, leap day in a common year")
            << QList<PrintedDate>{{28, 2, {}}, {29, 2, {}}} << YearSource{{}, 2023}
            << QList<std::optional<QDate>>{d(2023, 2, 28), std::nullopt};
        QTest::newRow("user year, leap day in a leap year")
            << QList<PrintedDate>{{29, 2, {}}} << YearSource{{}, 2028} << QList<std::optional<QDate>>{d(2028, 2, 29)};
        // With no source, only dates that carry a printed year become QDates.
        QTest::newRow("no year known")
            << QList<PrintedDate>{{1, 3, {}}, {2, 3, 2024}} << YearSource{}
            << QList<std::optional<QDate>>{std::nullopt, d(2024, 3, 2)};
    }
    // The whole list is compared, so the result must keep the input's order and length, with empty
    // entries where no date could be made.
    void completesYears()
    {
        QFETCH(QList<PrintedDate>, dates);
        QFETCH(YearSource, source);
        QFETCH(QList<std::optional<QDate>>, expected);
        QCOMPARE(completeDates(dates, source), expected);
    }
};

QTEST_GUILESS_MAIN(TestStatementDates)
#include "tst_statement_dates.moc"
