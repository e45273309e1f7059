/*
 * Helpers shared by the command-line tests. runCli, runProgram and runCliRedirected start the
 * built tallyfold-cli, or another program, with the password variable removed from the
 * environment, and collect the exit status and both output streams in a CliRun. readCsv and
 * parseOutputCsv read CSV output back while remembering which fields were quoted. statementPage,
 * balanceStatement, zoneJson and the template builders make PDF fixtures and zone templates.
 * statementLines is the one source that both the tests' PDF pages and expectedRows draw on, so the
 * expected rows follow the fixture's text.
 */
#include "CliTestSupport.h"

namespace tf::clitest {

namespace {
// Page size in page units; zoneJson divides by these to turn positions into page fractions. kSize
// is the font size of the column text.
constexpr double kPageWidth = 612;
constexpr double kPageHeight = 792;
constexpr double kSize = 10;
} // namespace

// Standard error is cut to its first 2000 bytes so a failure message stays readable.
QString CliRun::describe() const
{
    return QStringLiteral("started=%1 status=%2 code=%3 stderr=[%4]")
        .arg(started)
        .arg(exitStatus == QProcess::NormalExit ? QStringLiteral("normal") : QStringLiteral("crash"))
        .arg(exitCode)
        .arg(QString::fromUtf8(err.left(2000)));
}

// qFatal ends the whole test process, not just the current test.
QString writeFixture(const QString &dir, const QString &name, const QByteArray &bytes)
{
    const QString file = dir + u'/' + name;
    if (!fixture::writeFile(file, bytes))
        qFatal("cannot write %s", qPrintable(file));
    return file;
}

// TALLYFOLD_CLI_PATH is a compile-time macro holding the path of the built executable.
CliRun runCli(const QStringList &arguments, const QStringList &extraEnvironment)
{
    return runProgram(QStringLiteral(TALLYFOLD_CLI_PATH), arguments, extraEnvironment);
}

// The shell receives the CLI path as $0 and the test arguments as $@, and the redirection is
// pasted into the script. For example, "> /dev/full" gives exec "$0" "$@" > /dev/full. exec
// replaces the shell, so the exit status and code are the program's own.
CliRun runCliRedirected(const QString &redirection, const QStringList &arguments)
{
    return runProgram(QStringLiteral("/bin/sh"),
                      QStringList{"-c", "exec \"$0\" \"$@\" " + redirection, QStringLiteral(TALLYFOLD_CLI_PATH)}
                          + arguments,
                      {});
}

CliRun runProgram(const QString &program, const QStringList &arguments, const QStringList &extraEnvironment)
{
    // The password variable is removed so a value in the caller's environment cannot unlock the
    // encrypted fixture; tests that need it pass it back through extraEnvironment.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("TALLYFOLD_PDF_PASSWORD"));
    for (const QString &pair : extraEnvironment) {
        // Each NAME=value pair is split at its first '=', so the value may itself contain '='.
        const auto eq = pair.indexOf(u'=');
        env.insert(pair.left(eq), pair.mid(eq + 1));
    }
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    CliRun run;
    // If the program does not start within 30 seconds, the run keeps its defaults: not started,
    // CrashExit and code -1.
    run.started = process.waitForStarted(30000);
    if (!run.started)
        return run;
    // Closing standard input means a program that reads it sees end of input instead of waiting.
    process.closeWriteChannel();
    if (!process.waitForFinished(240000)) {
        // A hung run counts as a crash, never as a pass.
        process.kill();
        // Waiting after kill collects the process before its streams are read. exitStatus stays at
        // its CrashExit default, so the caller sees a failure.
        process.waitForFinished();
        run.err = "did not finish: " + process.readAllStandardError();
        return run;
    }
    run.exitStatus = process.exitStatus();
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// A character-by-character state machine. fieldStarted is set once the current field has any
// content, so a double quote opens a quoted field only at a field's very start. Inside quotes, two
// double quotes give one literal quote. After the closing quote, only a comma, a line end or the
// end of the text may follow. CR, LF and CRLF each end a record, with CRLF taken as one break. A
// blank line therefore gives a record of one empty field: "a\n\nb" reads as [a], [""], [b].
bool readCsv(const QByteArray &bytes, QList<CsvRecord> *records, QString *error)
{
    const QString text = QString::fromUtf8(bytes);
    records->clear();
    CsvRecord record;
    CsvField field;
    bool fieldStarted = false;
    qsizetype i = 0;
    // Moves the finished field into the record and resets the state for the next one; it runs at
    // every comma and line end.
    const auto endField = [&] {
        record.append(field);
        field = {};
        fieldStarted = false;
    };
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c == u'"') {
            if (fieldStarted) {
                *error = QStringLiteral("quote inside an unquoted field at %1").arg(i);
                return false;
            }
            fieldStarted = true;
            field.quoted = true;
            ++i;
            for (;;) {
                if (i >= text.size()) {
                    *error = QStringLiteral("unterminated quoted field");
                    return false;
                }
                if (text.at(i) == u'"') {
                    if (i + 1 < text.size() && text.at(i + 1) == u'"') {
                        field.text += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field.text += text.at(i++);
            }
            if (i < text.size() && text.at(i) != u',' && text.at(i) != u'\n' && text.at(i) != u'\r') {
                *error = QStringLiteral("text after a closing quote at %1").arg(i);
                return false;
            }
        } else if (c == u',') {
            endField();
            ++i;
        } else if (c == u'\n' || c == u'\r') {
            endField();
            records->append(record);
            record.clear();
            i += (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') ? 2 : 1;
        } else {
            fieldStarted = true;
            field.text += c;
            ++i;
        }
    }
    // A last record without a line break is kept only if it holds something, so text ending in a
    // newline adds no empty record.
    if (fieldStarted || !record.isEmpty()) {
        endField();
        records->append(record);
    }
    return true;
}

QStringList textsOf(const CsvRecord &record)
{
    QStringList texts;
    for (const CsvField &f : record)
        texts.append(f.text);
    return texts;
}

// Layout in page units from the bottom: the title at 760, the headings at 735 and the footer at 40
// lie outside the template zones. The default zones run from 77 to 712 units below the top of a
// 792-unit page, so baselines 715 down to 80. Amounts are right-aligned by subtracting their
// Helvetica width from kAmountRight. An empty cell prints nothing, which leaves the column blank
// on continuation lines.
fixture::FixturePage statementPage(const QList<StatementLine> &lines, int pageNumber,
                                   const QList<double> &baselines)
{
    fixture::FixturePage page;
    page.texts = {{kDateX, 760, 14, QStringLiteral("Example Bank - Current account statement")},
                  {kDateX, 735, kSize, QStringLiteral("Date")},
                  {kDescriptionX, 735, kSize, QStringLiteral("Description")},
                  {kAmountRight - fixture::helveticaWidth(QStringLiteral("Amount"), kSize), 735, kSize,
                   QStringLiteral("Amount")},
                  {kDateX, 40, 8, QStringLiteral("Page %1 - continued overleaf").arg(pageNumber)}};
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const StatementLine &line = lines.at(i);
        // A line without a given baseline falls back to kFirstBaseline minus one kLineStep per
        // line index, so the third line sits at 700 - 30 = 670.
        const double y = i < baselines.size() ? baselines.at(i) : kFirstBaseline - kLineStep * double(i);
        if (!line.date.isEmpty())
            page.texts.append({kDateX, y, kSize, line.date});
        if (!line.description.isEmpty())
            page.texts.append({kDescriptionX, y, kSize, line.description});
        if (!line.amount.isEmpty())
            page.texts.append({kAmountRight - fixture::helveticaWidth(line.amount, kSize), y, kSize, line.amount});
    }
    return page;
}

// Precision 17 with 'g' keeps the full double, so the program reads back the exact fraction. For
// example, x0 40 and x1 140 give xPct 40/612 and wPct 100/612, and the default top of 77 gives
// yPct 77/792.
QByteArray zoneJson(const QString &name, double x0, double x1, double top, double bottom)
{
    // top and bottom are distances from the top of the page as shown.
    return QStringLiteral(R"({"name": "%1", "xPct": %2, "yPct": %3, "wPct": %4, "hPct": %5})")
        .arg(name)
        .arg(x0 / kPageWidth, 0, 'g', 17)
        .arg(top / kPageHeight, 0, 'g', 17)
        .arg((x1 - x0) / kPageWidth, 0, 'g', 17)
        .arg((bottom - top) / kPageHeight, 0, 'g', 17)
        .toUtf8();
}

// Unlike statementPage, this fixture places amounts and balances left-aligned at fixed positions
// under headings at 740. Empty amount or balance cells print nothing, and the whole statement is a
// single page.
QByteArray balanceStatement(const QList<BalanceLine> &lines)
{
    fixture::FixturePage page;
    page.texts.append({40, 740, 10, QStringLiteral("Description")});
    page.texts.append({330, 740, 10, QStringLiteral("Amount")});
    page.texts.append({450, 740, 10, QStringLiteral("Balance")});
    double baseline = kFirstBaseline;
    for (const BalanceLine &line : lines) {
        page.texts.append({40, baseline, 10, line.description});
        if (!line.amount.isEmpty())
            page.texts.append({330, baseline, 10, line.amount});
        if (!line.balance.isEmpty())
            page.texts.append({450, baseline, 10, line.balance});
        baseline -= kLineStep;
    }
    return fixture::buildPdf({page});
}

QByteArray balanceTemplate()
{
    // Each zone spans its column's x position (Description 30–300 covers 40, Amount 300–420 covers
    // 330, Balance 420–560 covers 450) and uses the default vertical band.
    return "[" + zoneJson(QStringLiteral("Description"), 30, 300) + ","
        + zoneJson(QStringLiteral("Amount"), 300, 420) + "," + zoneJson(QStringLiteral("Balance"), 420, 560) + "]";
}

QByteArray statementTemplate()
{
    // Zones from 77 to 712 units below the top: below the headings (baseline
    // 735) and above the footer (baseline 40).
    QByteArray amount = zoneJson(QStringLiteral("Amount"), 400, 560);
    // The closing brace is chopped so extra keys can be appended inside the same object and then
    // closed again.
    amount.chop(1);
    amount += R"(, "id": 1700000000003, "colorIdx": 2, "isStrict": false, "note": "signed, in EUR",)"
              R"( "source": {"bank": "Example", "columns": [1, 2, 3]}})";
    QByteArray date = zoneJson(QStringLiteral("Date"), 40, 140);
    date.chop(1);
    date += R"(, "id": 1700000000001, "colorIdx": 0})";
    QByteArray description = zoneJson(QStringLiteral("Description"), 140, 400);
    description.chop(1);
    description += R"(, "id": 1700000000002})";
    return "[\n  " + amount + ",\n  " + date + ",\n  " + description + "\n]\n";
}

// Built once on first call, as a function-local static. Three pages hold 4, 3 and 2 lines; the
// quotes, ampersand and thousands commas in the text exercise CSV quoting in the output.
const QList<QList<StatementLine>> &statementLines()
{
    static const QList<QList<StatementLine>> lines = {
        {{"01/03/2024", "Opening balance", "1,000.00"},
         {"02/03/2024", "Coffee \"Bean\" & Co", "-3.50"},
         {"05/03/2024", "Salary ACME Corp", "2,500.00"},
         {"07/03/2024", "Rent March", "-950.00"}},
        {{"10/03/2024", "Grocery store", "-54.20"},
         {"12/03/2024", "Refund", "12.00"},
         {"15/03/2024", "Transfer to savings", "-500.00"}},
        {{"20/03/2024", "Electricity bill", "-75.10"},
         {"28/03/2024", "Interest", "0.42"}},
    };
    return lines;
}

// Page numbers are 1-based. With pageColumn, only each page's last row carries "PAGE n" and the
// other rows hold an empty cell. For example, pages {2} give three rows, and the third ends with
// PAGE 2.
QList<QStringList> expectedRows(const QList<int> &pages, bool pageColumn)
{
    QList<QStringList> rows;
    for (int page : pages) {
        const auto &lines = statementLines().at(page - 1);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QStringList cells = {lines[i].date, lines[i].description, lines[i].amount};
            if (pageColumn)
                cells.append(i == lines.size() - 1 ? QStringLiteral("PAGE %1").arg(page) : QString());
            rows.append(cells);
        }
    }
    return rows;
}

bool parseOutputCsv(const QByteArray &out, QStringList *header, QList<QStringList> *rows, QString *problem)
{
    // Any CR at all is refused, not only CRLF, and output must end with an LF.
    if (out.contains('\r') || !out.endsWith('\n')) {
        *problem = QStringLiteral("lines must end with LF only");
        return false;
    }
    QList<CsvRecord> records;
    if (!readCsv(out, &records, problem))
        return false;
    if (records.isEmpty()) {
        *problem = QStringLiteral("no header");
        return false;
    }
    *header = textsOf(records.first());
    rows->clear();
    // Records are checked from index 1, so the header row may be unquoted, while each data field
    // must have been quoted and each record must match the header's width.
    for (qsizetype r = 1; r < records.size(); ++r) {
        const CsvRecord &record = records.at(r);
        if (record.size() != header->size()) {
            *problem = QStringLiteral("record %1 has %2 fields").arg(r).arg(record.size());
            return false;
        }
        for (const CsvField &f : record) {
            if (!f.quoted) {
                *problem = QStringLiteral("record %1: field '%2' is not quoted").arg(r).arg(f.text);
                return false;
            }
        }
        rows->append(textsOf(record));
    }
    return true;
}

} // namespace tf::clitest
