#pragma once

#include "PdfFixture.h"

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace tf::clitest {

// One finished run of the command-line program.
struct CliRun
{
    bool started = false;
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
    QString describe() const; // exit code and standard error, for failure messages
};

// Writes a fixture file into dir and returns its path; stops the test run
// when it cannot be written.
QString writeFixture(const QString &dir, const QString &name, const QByteArray &bytes);

// Runs tallyfold-cli with the arguments; extraEnvironment holds NAME=value
// pairs added to a clean copy of the environment.
CliRun runCli(const QStringList &arguments, const QStringList &extraEnvironment = {});

// Runs another program (a copy of tallyfold-cli, say) the same way.
CliRun runProgram(const QString &program, const QStringList &arguments, const QStringList &extraEnvironment = {});

// Runs tallyfold-cli through /bin/sh with its standard output redirected as
// the shell words it ("> /dev/full", ">&-" closes it).
CliRun runCliRedirected(const QString &redirection, const QStringList &arguments);

// A CSV field as read back, with whether it was written in quotes.
struct CsvField
{
    QString text;
    bool quoted = false;
};
using CsvRecord = QList<CsvField>;

// Reads CSV text: fields separated by commas, records by LF (or CRLF),
// fields in double quotes may hold commas, line breaks and doubled quotes.
// Returns false with error set on text that is not CSV (a stray quote, an
// unterminated quoted field).
bool readCsv(const QByteArray &text, QList<CsvRecord> *records, QString *error);

QStringList textsOf(const CsvRecord &record);

// One line of a statement: the three columns as printed.
struct StatementLine
{
    QString date;
    QString description;
    QString amount;
};

// Where the statement fixture prints its columns (page units; the amount is
// right-aligned at kAmountRight) and the zones that cover them.
inline constexpr double kDateX = 50;
inline constexpr double kDescriptionX = 150;
inline constexpr double kAmountRight = 540;
inline constexpr double kFirstBaseline = 700;
inline constexpr double kLineStep = 15;

// A statement page: a title, column headings and a page footer outside the
// zones, then the lines from kFirstBaseline down by kLineStep (or at the
// baselines given, one per line).
fixture::FixturePage statementPage(const QList<StatementLine> &lines, int pageNumber,
                                   const QList<double> &baselines = {});

// The template for statement pages: zones Date, Description and Amount in
// page fractions, listed out of x order; Amount carries extra keys and
// Description has no colorIdx.
QByteArray statementTemplate();

// One zone record as template JSON text.
QByteArray zoneJson(const QString &name, double x0, double x1, double top = 77, double bottom = 712);

// One line of a statement with a signed Amount column and the balance after it.
struct BalanceLine
{
    QString description;
    QString amount;
    QString balance;
};

// A one-page statement of such lines: Description at 40, Amount at 330,
// Balance at 450, one line per kLineStep from kFirstBaseline down.
QByteArray balanceStatement(const QList<BalanceLine> &lines);

// Zones Description, Amount and Balance over those columns.
QByteArray balanceTemplate();

// The three-page statement the tests extract: its lines, page by page.
const QList<QList<StatementLine>> &statementLines();

// The rows extraction should give for those pages of the statement, as CSV
// cells: Date, Description, Amount and, with pageColumn, the page mark.
QList<QStringList> expectedRows(const QList<int> &pages, bool pageColumn);

// Parses CSV output and checks the form every CSV of the program has: LF
// line ends, a header, every data field quoted, the same width throughout.
bool parseOutputCsv(const QByteArray &out, QStringList *header, QList<QStringList> *rows, QString *problem);

} // namespace tf::clitest
