/*
 * Implements the command-line front end: run picks the extract or text command, and every error
 * below it travels as a thrown Failure that run turns into a message on err and an exit code.
 * extract reads its options through ArgumentReader into one ExtractJob that all inputs share. It
 * checks the output path against the inputs, reads a given template once, and then sends the work
 * to one of three writers: a single CSV or JSON table, an xlsx workbook, or a finance file. Each
 * of these calls extractRows per input. extractRows opens the PDF, may wrap it for text
 * recognition, picks the template, and waits for an ExtractionRun inside a local event loop. text
 * lists one page's words as one JSON object per line.
 */
#include "CliCommands.h"

#include "OutputTarget.h"
#include "PageRange.h"
#include "TemplateChoice.h"
#include "TemplateInput.h"

#include "core/BatchSheets.h"
#include "BalanceVerdict.h"
#include "FinanceExport.h"

#include "books/TypedColumns.h"

#include "core/Amounts.h"
#include "core/ExtractionRun.h"
#include "core/JsonText.h"
#include "core/PreviewTable.h"
#include "core/ZoneTemplate.h"
#include "host/FileIo.h"
#include "pdf/OcrDocument.h"
#include "pdf/PdfEngine.h"
#include "xlsx/Workbook.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <optional>

namespace tf::cli {

namespace {

// Error carried by exception up to run, or to the batch loops that leave one input out; code
// becomes the process exit code and message is printed after the program name.
struct Failure
{
    int code;
    QString message;
};

// Writes one line to err as UTF-8 with its newline; unlike emitResult, a failed write here is not
// checked.
void say(QIODevice &err, const QString &line)
{
    err.write((line + u'\n').toUtf8());
}

// Results go to standard output only through here: a pipe that closed or
// /dev/full must not end in a run reported as done.
void emitResult(QIODevice &out, const QByteArray &bytes)
{
    // writeAllTo must take the whole buffer; on failure the file device's own error string is
    // preferred when it has one, else the generic device error, and the run ends with
    // kWriteFailed.
    if (!writeAllTo(out, bytes)) {
        const auto *file = qobject_cast<const QFileDevice *>(&out);
        const QString why = file && !file->errorString().isEmpty() ? file->errorString() : out.errorString();
        throw Failure{kWriteFailed, QStringLiteral("standard output cannot be written (%1)").arg(why)};
    }
}

// How many template problems are named one by one, in messages and warnings.
constexpr qsizetype kProblemsNamed = 5;

// The same text serves --help, which prints it to standard output with exit 0, and an empty
// command line, which prints it to standard error with the usage code.
QString usageText()
{
    return QStringLiteral(
        "Usage:\n"
        "  tallyfold-cli extract --template ZONES.json [options] INPUT.pdf\n"
        "  tallyfold-cli extract --template-dir FOLDER [options] INPUT.pdf\n"
        "  tallyfold-cli extract --template ZONES.json [options] --output BOOK.xlsx INPUT.pdf INPUT2.pdf ...\n"
        "  tallyfold-cli text INPUT.pdf [--page N] [--password PW]\n"
        "  tallyfold-cli --version\n"
        "\n"
        "extract options:\n"
        "  --template FILE        zone template: a JSON array of zones, applied to every selected page, or a\n"
        "                         template object whose zone sets read page spans (first, 2-last, last...)\n"
        "                         and whose regions find their table under a heading line; a page whose\n"
        "                         heading is not found is named on standard error and gives no rows there\n"
        "  --template-dir FOLDER  use the template of FOLDER whose headings are found on the pages read;\n"
        "                         the choice is named on standard error; none fits: nothing is written\n"
        "  --pages all|N|A-B      pages to extract (default: all)\n"
        "  --password PW          password of an encrypted PDF (or set TALLYFOLD_PDF_PASSWORD)\n"
        "  --row-tolerance N      greatest baseline distance within a row, page units (default 10; 0 means 10)\n"
        "  --overlap PERCENT      least share of a word inside a zone, held between 5 and 95 (default 65; 0 means 65)\n"
        "  --merge-rows           fold lines without text in the first column into the line above\n"
        "  --page-breaks column|none  mark the last row of each page with PAGE NUMBER (default column)\n"
        "  --format csv|json|xlsx|ofx|qif|camt053  output format (default csv, or xlsx when --output\n"
        "                         ends in .xlsx); xlsx is a workbook with one sheet per input, named after\n"
        "                         the file; it needs --output. ofx, qif and camt053 are for finance apps:\n"
        "                         one statement per input, read by the zones' roles (or column titles)\n"
        "  --account ID           account of the statement (ofx, qif, camt053; over the template's)\n"
        "  --account-type checking|savings|creditcard  (default checking)\n"
        "  --currency CODE        three-letter currency (default EUR)\n"
        "  --date-format FORMAT   how the dates are printed: DD, MM, MMM, YY, YYYY and separators,\n"
        "                         e.g. DD.MM.YYYY, MM/DD/YY, DD MMM (default: the one format reading them all)\n"
        "  --year YYYY            year of the first row, for dates printed without one (default: the\n"
        "                         statement period printed on the first page)\n"
        "  --xlsx-values          write amounts as numbers and dates as dates in the workbook (by the\n"
        "                         zones' roles or column titles); cells that cannot be read stay text\n"
        "  --output FILE          write to FILE instead of standard output\n"
        "  --jobs N               threads reading pages at once, 1 to 4 (default: one per processor, up to 4)\n"
        "  --page-timeout SECONDS give up a page whose text takes longer to read, 1 to 3600 (default 20),\n"
        "                         drawing and text recognition included; such a page, one holding more than\n"
        "                         100000 characters or an image too large to recognise, is skipped with a warning\n"
        "  --ocr auto|always|never read pages from their image with text recognition: auto reads the pages\n"
        "                         without a text layer and names them on standard error (default auto)\n"
        "  --ocr-lang LANGS       recognition languages, joined by + (default eng); each must be installed\n"
        "  --check-balance DEBIT,CREDIT,BALANCE  prove the rows against the printed balance zone: each\n"
        "                         balance must be the one before plus credit minus debit, to the cent;\n"
        "                         the verdict goes to standard error (DEBIT and CREDIT may be one signed zone)\n"
        "  --opening-balance AMOUNT  start the check from this balance instead of the first printed one\n"
        "  --reader qt|core       how page text is read: Poppler's core library or Poppler-Qt6; both give the\n"
        "                         same words (default core where this build has it, else qt)\n"
        "\n"
        "text options:\n"
        "  --page N               page whose words are listed (default 1)\n"
        "  --page-timeout SECONDS as for extract\n"
        "  --reader qt|core       as for extract\n"
        "\n"
        "Several inputs are written as one xlsx workbook, the same template applied to each. An input\n"
        "that cannot be read is named on standard error and left out; the others are still written,\n"
        "and the exit code is that of the first input that failed.\n"
        "\n"
        "Exit codes: 0 done, 1 usage, 2 bad input, 3 password needed or wrong, 4 output not written,\n"
        "5 written but the balance check found rows that do not reconcile, 6 written but the template's\n"
        "headings were not found on some pages (they give no rows), 7 no template of --template-dir fits,\n"
        "8 written but rows whose date or amount cannot be read were left out (each named on standard error).\n");
}

// Splits "--name value" and "--name=value" options from positional arguments.
class ArgumentReader
{
public:
    // Any argument not starting with "--" is positional, so "-h" lands there too. A bare "--"
    // makes all later arguments positional. "--name=value" splits at its first '='. A valued
    // option without '=' takes the next argument whatever it looks like. A repeated option keeps
    // its last value, and each problem overwrites error, so only the last problem is reported.
    // Example: {"--pages=2-3", "--output", "a.csv", "in.pdf"} gives pages "2-3", output "a.csv"
    // and positional {"in.pdf"}.
    ArgumentReader(const QStringList &args, const QStringList &valued, const QStringList &flags)
    {
        for (int i = 0; i < args.size(); ++i) {
            const QString &a = args.at(i);
            if (!a.startsWith(QLatin1String("--")) || a == QLatin1String("--")) {
                if (a == QLatin1String("--")) {
                    for (++i; i < args.size(); ++i)
                        positional.append(args.at(i));
                    break;
                }
                positional.append(a);
                continue;
            }
            QString name = a.mid(2);
            std::optional<QString> inlineValue;
            const auto eq = name.indexOf(u'=');
            if (eq >= 0) {
                inlineValue = name.mid(eq + 1);
                name = name.left(eq);
            }
            if (flags.contains(name)) {
                // The flag is still recorded; callers check error before using options.
                if (inlineValue)
                    error = QStringLiteral("option --%1 takes no value").arg(shortened(name));
                options.insert(name, QString());
            } else if (valued.contains(name)) {
                if (inlineValue) {
                    options.insert(name, *inlineValue);
                } else if (i + 1 < args.size()) {
                    options.insert(name, args.at(++i));
                } else {
                    error = QStringLiteral("option --%1 needs a value").arg(name);
                }
            } else {
                error = QStringLiteral("unknown option --%1").arg(shortened(name));
            }
        }
    }

    // Keyed by the name without its dashes; a flag maps to an empty string, so presence is tested
    // with contains, not by value.
    QHash<QString, QString> options;
    QStringList positional;
    // Empty when every argument was understood.
    QString error;
};

// An explicit --password wins even when empty ("--password="); the environment variable is used
// only when it is non-empty; nullopt means the PDF is opened without a password.
std::optional<QString> passwordFrom(const QHash<QString, QString> &options)
{
    if (options.contains(QStringLiteral("password")))
        return options.value(QStringLiteral("password"));
    const QByteArray fromEnv = qgetenv("TALLYFOLD_PDF_PASSWORD");
    if (!fromEnv.isEmpty())
        return QString::fromUtf8(fromEnv);
    return std::nullopt;
}

// Without --reader the build's default is used; asking for core in a build that lacks it is a
// usage error rather than a quiet fallback to qt.
TextReader readerOption(const QHash<QString, QString> &options)
{
    if (!options.contains(QStringLiteral("reader")))
        return defaultTextReader();
    const QString name = options.value(QStringLiteral("reader"));
    if (name == QLatin1String("qt"))
        return TextReader::Qt;
    if (name != QLatin1String("core"))
        throw Failure{kUsage, QStringLiteral("--reader must be qt or core")};
    if (!textReaderAvailable(TextReader::Core))
        throw Failure{kUsage, QStringLiteral("--reader core: this build reads text through Poppler-Qt6 only "
                                             "(it was built without Poppler's core headers)")};
    return TextReader::Core;
}

// Reads the whole file into memory and opens it through the Poppler engine with the chosen reader.
// Each open status maps to an exit code: encrypted or wrong password gives kPassword, any other
// failure gives kBadInput with the engine's message. A missing file and an unreadable file are
// told apart before Poppler is involved.
std::shared_ptr<PdfDocument> openPdf(const QString &path, const std::optional<QString> &password, TextReader textReader,
                                     QIODevice &err)
{
    QFile file(path);
    if (!file.exists())
        throw Failure{kBadInput, QStringLiteral("%1: no such file").arg(path)};
    if (!file.open(QIODevice::ReadOnly))
        throw Failure{kBadInput, QStringLiteral("%1: cannot be read (%2)").arg(path, file.errorString())};
    const QByteArray bytes = file.readAll();
    const OpenResult opened = createPopplerEngine(textReader)->open(bytes, password);
    switch (opened.status) {
    case OpenStatus::Opened: {
        const int listed = opened.document->listedPageCount();
        const int readable = opened.document->pageCount();
        // Pages listed in the file but not found are only warned about; the document is returned
        // with its readable pages, and later page selection counts only those.
        if (listed > readable) {
            say(err, QStringLiteral("warning: %1: the file lists %2 pages but only %3 can be found; "
                                    "the others are damaged or missing and are left out")
                         .arg(path)
                         .arg(listed)
                         .arg(readable));
        }
        return opened.document;
    }
    case OpenStatus::PasswordRequired:
        throw Failure{kPassword, QStringLiteral("%1: the PDF is encrypted and needs a password "
                                                "(--password or TALLYFOLD_PDF_PASSWORD)").arg(path)};
    case OpenStatus::WrongPassword:
        throw Failure{kPassword, QStringLiteral("%1: the password is wrong").arg(path)};
    case OpenStatus::Failed:
        // Leaves the switch so the engine's message is thrown below, the same as any status not
        // handled above.
        break;
    }
    throw Failure{kBadInput, QStringLiteral("%1: %2").arg(path, opened.message)};
}

// A template error stops the run as bad input; its warnings go to err and the template is still
// used.
TemplateInput readTemplate(const QString &path, QIODevice &err)
{
    TemplateInput input = readTemplateInput(path, kProblemsNamed);
    if (!input.error.isEmpty())
        throw Failure{kBadInput, input.error};
    for (const QString &warning : std::as_const(input.warnings))
        say(err, warning);
    return input;
}

double numberOption(const QHash<QString, QString> &options, const QString &name, double min, double max)
{
    bool ok = false;
    const double v = options.value(name).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v) || v < min || v > max)
        throw Failure{kUsage, QStringLiteral("--%1 must be a number from %2 to %3").arg(name).arg(min).arg(max)};
    return v;
}

// toInt refuses fractions, so "--jobs 2.5" fails just as "--jobs 5" does against the range 1 to 4.
int wholeNumberOption(const QHash<QString, QString> &options, const QString &name, int min, int max)
{
    bool ok = false;
    const int v = options.value(name).trimmed().toInt(&ok);
    if (!ok || v < min || v > max)
        throw Failure{kUsage, QStringLiteral("--%1 must be a whole number from %2 to %3").arg(name).arg(min).arg(max)};
    return v;
}

// Without --page-timeout the budget keeps its own default. Seconds become milliseconds truncated
// toward zero, e.g. 2.5 gives 2500 ms.
PageReadBudget readBudget(const QHash<QString, QString> &options)
{
    PageReadBudget budget;
    if (options.contains(QStringLiteral("page-timeout"))) {
        const double seconds = numberOption(options, QStringLiteral("page-timeout"), ExtractionPrefs::kPageTimeoutMin,
                                            ExtractionPrefs::kPageTimeoutMax);
        budget.timeLimit = std::chrono::milliseconds(qint64(seconds * 1000));
    }
    return budget;
}

// An output that names a file the command reads would destroy it (and the
// run would read what it is overwriting): refused before anything is read.
void refuseOutputOverInputs(const QHash<QString, QString> &options, const QString &input)
{
    if (!options.contains(QStringLiteral("output")))
        return;
    const QString output = options.value(QStringLiteral("output"));
    // Checked per input before anything is opened, so a refused run leaves every file as it was.
    if (sameExistingFile(output, input))
        throw Failure{kUsage, QStringLiteral("--output %1 is the input PDF; choose another file").arg(output)};
    if (sameExistingFile(output, options.value(QStringLiteral("template"))))
        throw Failure{kUsage, QStringLiteral("--output %1 is the template; choose another file").arg(output)};
}

// Without --output the bytes go to standard output through emitResult; otherwise
// replaceFileContents returns a reason only on failure, which becomes kWriteFailed naming the
// path.
void writeOutput(const QByteArray &bytes, const QHash<QString, QString> &options, QIODevice &out)
{
    if (!options.contains(QStringLiteral("output"))) {
        emitResult(out, bytes);
        return;
    }
    const QString path = options.value(QStringLiteral("output"));
    if (const auto reason = replaceFileContents(path, bytes))
        throw Failure{kWriteFailed, QStringLiteral("%1: cannot be written (%2)").arg(path, *reason)};
}

// Gives one JSON object per row, with every value a string, indented by two and ended by a
// newline. A field name repeated within one row keeps its last value, because each assignment
// replaces the key.
QByteArray rowsAsJson(const RowList &rows)
{
    Json array = Json::array();
    for (const ExtractedRow &row : rows) {
        Json object = Json::object();
        for (const auto &field : row.fields())
            object[field.first.toStdString()] = field.second.toStdString();
        array.push_back(std::move(object));
    }
    return QByteArray::fromStdString(writeJson(array, 2)) + '\n';
}

// What every input of one extract run shares.
struct ExtractJob
{
    // Set only with --template; when empty, templateDir names the folder to choose from for each
    // input.
    std::optional<TemplateInput> given; // --template
    QString templateDir;                // --template-dir: chosen for each input
    ExtractionPrefs prefs;
    QString pages;
    std::optional<QString> password;
    // Replaced in extract by the --reader choice.
    TextReader textReader = defaultTextReader();
    // Replaced in extract by --jobs or ExtractionRun::defaultReaderCount().
    int jobs = 1;
    PageReadBudget budget;
    bool showProgress = false;
    // Auto mode unless --ocr says otherwise.
    OcrMode ocr = OcrMode::PagesWithoutText;
    // The default language is not checked in extract; withRecognition notes it if missing.
    QString ocrLanguages = QStringLiteral("eng");
    std::optional<BalanceZones> balanceZones;
    std::optional<qint64> openingBalance; // cents
};

// False when the split list is empty (for example "+"), so an empty request never counts as
// installed; otherwise every named language must appear in the installed list.
bool languagesInstalled(const QString &languages)
{
    const QStringList installed = installedOcrLanguages();
    const QStringList wanted = languages.split(u'+', Qt::SkipEmptyParts);
    return !wanted.isEmpty()
           && std::all_of(wanted.begin(), wanted.end(), [&](const QString &language) { return installed.contains(language); });
}

// Gives "none" rather than an empty string, so messages stay readable when nothing is installed.
QString installedLanguageList()
{
    const QStringList installed = installedOcrLanguages();
    return installed.isEmpty() ? QStringLiteral("none") : installed.join(u' ');
}

// The languages asked for that are not installed, named for a message.
QString missingLanguages(const QString &languages)
{
    // Only languages absent from the installed list are named, and "osd" is given a remark. The
    // verb agrees with the count: "eng+deu" with only eng installed gives "deu is", two missing
    // give "a, b are".
    const QStringList installed = installedOcrLanguages();
    QStringList missing;
    for (const QString &language : languages.split(u'+', Qt::SkipEmptyParts)) {
        if (!installed.contains(language))
            missing.append(language == QLatin1String("osd") ? QStringLiteral("osd (orientation data, not a language)")
                                                              : language);
    }
    return missing.join(QStringLiteral(", ")) + (missing.size() == 1 ? QStringLiteral(" is") : QStringLiteral(" are"));
}

// Reads pages without text (or every page) from their image where the
// recognition engine is installed. Without it, auto mode goes on without and
// says so once; always mode is refused.
std::shared_ptr<PdfDocument> withRecognition(std::shared_ptr<PdfDocument> document, const ExtractJob &job,
                                             QIODevice &err)
{
    // Never mode returns the document untouched, and no engine or language lookup is made.
    if (job.ocr == OcrMode::Never)
        return document;
    // Auto mode asks only whether the language data is there: starting the
    // engine loads it all (a fifth of a second), which a statement whose
    // pages all carry text never needs. The engine starts with the first
    // page that has to be read from its image.
    const bool available = job.ocr == OcrMode::PagesWithoutText ? languagesInstalled(job.ocrLanguages)
                                                                 : bool(createTesseractEngine(job.ocrLanguages));
    if (!available) {
        if (job.ocr == OcrMode::Always)
            throw Failure{kUsage, QStringLiteral("--ocr always: text recognition for %1 is not installed "
                                                 "(Debian: tesseract-ocr and tesseract-ocr-LANG)")
                                      .arg(job.ocrLanguages)};
        say(err, QStringLiteral("note: text recognition for %1 is not installed; pages without a text layer "
                                    "give no rows").arg(job.ocrLanguages));
        return document;
    }
    // The factory captures its own copy of the languages, because the wrapped document may create
    // the engine after this call has returned.
    const QString languages = job.ocrLanguages;
    return OcrDocument::wrap(std::move(document), job.ocr, [languages] { return createTesseractEngine(languages); });
}

// Page numbers joined for messages: {3, 5} gives "3, 5".
QString pageList(const QList<int> &pages)
{
    QStringList numbers;
    for (int page : pages)
        numbers.append(QString::number(page));
    return numbers.join(QStringLiteral(", "));
}

// One input's rows and the columns of the template that read it.
struct InputRows
{
    // Rows of every selected page in page order, as the run returns them.
    RowList rows;
    // The zones of the template that read this input; they give the output columns and the column
    // roles.
    ZoneList columns;
    bool notPlaced = false; // some page's headings were not found
};

// The template given, or the one of the folder that fits the document.
TemplateInput templateFor(const QString &input, const PdfDocument &document, const QList<int> &pages,
                          const ExtractJob &job, QIODevice &err)
{
    if (job.given)
        return *job.given;
    TemplateChoice choice = chooseTemplate(job.templateDir, document, pages, job.budget, kProblemsNamed);
    for (const QString &warning : std::as_const(choice.warnings))
        say(err, warning);
    if (!choice.chosen)
        throw Failure{kNoTemplateFits, QStringLiteral("%1: %2; nothing was guessed").arg(input, choice.error)};
    for (const QString &warning : std::as_const(choice.chosen->warnings))
        say(err, warning);
    QString note = QStringLiteral("note: %1: template %2 chosen (its headings found on %3 page(s))")
                       .arg(input, choice.fileName)
                       .arg(choice.pagesChecked);
    if (!choice.others.isEmpty())
        note += QStringLiteral("; %1 fit(s) too").arg(choice.others.join(QStringLiteral(", ")));
    say(err, note);
    if (job.balanceZones) {
        if (const QString unknown = unknownBalanceZone(*job.balanceZones, choice.chosen->zones); !unknown.isEmpty())
            throw Failure{kUsage, QStringLiteral("template %1: %2").arg(choice.fileName, unknown)};
    }
    return *choice.chosen;
}

// Runs one input from file to rows. It opens the PDF, wraps it for recognition, selects pages,
// picks the template, then waits for the ExtractionRun in a local event loop. Afterwards it
// reports blank and recognised pages. When firstPageText is given, the first selected page's text
// is stored there for reading the statement period; it stays as it was if that page cannot be read
// again.
InputRows extractRows(const QString &input, const ExtractJob &job, QIODevice &err,
                      QString *firstPageText = nullptr)
{
    const auto document = withRecognition(openPdf(input, job.password, job.textReader, err), job, err);
    // Pages are selected against the readable page count; usageError picks the usage exit code,
    // any other selection problem gives bad input.
    const PageSelection selection = parsePageSelection(job.pages, document->pageCount());
    if (!selection.ok())
        throw Failure{selection.usageError ? kUsage : kBadInput, selection.error};
    const TemplateInput chosen = templateFor(input, *document, selection.pages, job, err);

    // Each page gets its copies of the zones when the run reaches it: a file
    // may list far more pages than it holds.
    const double tolerance = job.prefs.rowTolerance();
    // The settings lambda reads the job's prefs each time it is called; the last field is false
    // because no window shows the text rectangles.
    ExtractionRun run(
        document, selection.pages, [&](int) { return copiesForPage(chosen.zones); },
        [&] {
            // Without a window nothing shows the rectangles of text taken.
            return PageExtractionSettings{tolerance, job.prefs.overlapShare(), job.prefs.mergeRows(),
                                          job.prefs.showPageBreaks(), false};
        });
    run.setReaderCount(job.jobs);
    run.setReadBudget(job.budget);
    // A plain array of zones reads every page alike, as it always has.
    if (!chosen.statement.plainArray) {
        const int pageCount = document->pageCount();
        // The planner captures chosen by reference; this holds because loop.exec below returns
        // only after the run has finished or failed, before chosen goes out of scope.
        run.setPagePlanner([&chosen, pageCount](int page, const QList<TextItem> &items) {
            return planPage(chosen.statement, page, pageCount, items);
        });
    }

    // The run reports through signals, so a local loop blocks this function until finished or
    // failed calls quit.
    QEventLoop loop;
    std::optional<Failure> failure;
    ExtractionResult result;
    // A one-page run shows no progress, so warnings then need no line break of their own.
    const bool progressShown = job.showProgress && selection.pages.size() > 1;
    QObject::connect(&run, &ExtractionRun::progress, &run, [&](int done, int total) {
        if (progressShown)
            err.write(QStringLiteral("\rExtracting page %1 of %2...").arg(done).arg(total).toUtf8());
    });
    QObject::connect(&run, &ExtractionRun::pageWithoutText, &run, [&](int page) {
        if (progressShown)
            err.write("\n");
        say(err, QStringLiteral("warning: page %1 has no text layer; it gives no rows").arg(page));
    });
    QObject::connect(&run, &ExtractionRun::pageSkipped, &run, [&](int, const QString &reason) {
        if (progressShown)
            err.write("\n");
        say(err, QStringLiteral("warning: %1; the page is unreadable and was skipped").arg(reason));
    });
    QObject::connect(&run, &ExtractionRun::pageNotPlaced, &run, [&](int, const QString &problem) {
        if (progressShown)
            err.write("\n");
        say(err, QStringLiteral("warning: %1; nothing is read there in its place").arg(problem));
    });
    QObject::connect(&run, &ExtractionRun::finished, &run, [&](const ExtractionResult &r) {
        result = r;
        loop.quit();
    });
    // The partial result is dropped; the failure is kept and thrown after the loop has returned,
    // not from inside the slot.
    QObject::connect(&run, &ExtractionRun::failed, &run, [&](const QString &message, const ExtractionResult &) {
        failure = Failure{kBadInput, QStringLiteral("Error extracting: %1").arg(message)};
        loop.quit();
    });
    run.start();
    // If the run ended during start, its quit came before exec and would be lost, leaving exec
    // waiting forever; exec is entered only while the run is still going.
    if (run.isRunning())
        loop.exec();
    if (progressShown)
        err.write("\n");
    if (failure)
        throw *failure;
    if (firstPageText) {
        // Where a statement prints its period; a page that cannot be read
        // again simply gives none.
        try {
            *firstPageText = plainPageText(document->textAtHand(selection.pages.first()));
        } catch (const std::exception &) {
        }
    }
    // Singular and plural wordings differ: one blank page says "page 7 is", several say "pages 7,
    // 9 are".
    if (result.pagesBlank.size() == 1)
        say(err, QStringLiteral("note: %1: page %2 is blank (nothing on it to read); not sent to text recognition, "
                                "it gives no rows")
                     .arg(input, pageList(result.pagesBlank)));
    else if (!result.pagesBlank.isEmpty())
        say(err, QStringLiteral("note: %1: pages %2 are blank (nothing on them to read); not sent to text recognition, "
                                "they give no rows")
                     .arg(input, pageList(result.pagesBlank)));
    // Only a document wrapped by withRecognition can report pages it read from their image.
    if (const auto recognised = std::dynamic_pointer_cast<const OcrDocument>(document)) {
        QList<int> pages = recognised->pagesRead();
        // A page read from its image that gave nothing is reported as such above.
        pages.removeIf([&recognised](int page) { return hasNoText(recognised->pageText(page)); });
        if (!pages.isEmpty())
            say(err, QStringLiteral("note: %1: page(s) %2 read from their image by text recognition; check their rows")
                         .arg(input, pageList(pages)));
    }
    // notPlaced is true when the headings were missed on any page.
    return InputRows{result.rows, chosen.zones, !result.pagesNotPlaced.isEmpty()};
}

// Proves one input's rows against its printed balances; false when they do not reconcile.
bool balanceHolds(const RowList &rows, const ExtractJob &job, const QString &input, bool nameInput, QIODevice &err)
{
    if (!job.balanceZones)
        return true;
    const BalanceCheckResult result = checkRowBalances(rows, *job.balanceZones, job.openingBalance);
    const QString verdict = balanceVerdict(result, *job.balanceZones);
    say(err, nameInput ? QStringLiteral("%1: %2").arg(input, verdict) : verdict);
    return result.holds();
}

// Keeps only the last path part: "/tmp/may.pdf" gives "may.pdf".
QString fileNameOf(const QString &path)
{
    return QFileInfo(path).fileName();
}

// One sheet per input, named as the batch viewer names its sheets. An input
// that fails is reported and left out; the exit code is the first failure's.
int extractWorkbook(const QStringList &inputs, const ExtractJob &job, const QHash<QString, QString> &options,
                    QIODevice &out, QIODevice &err)
{
    const bool values = options.contains(QStringLiteral("xlsx-values"));
    // Date and amount settings are read only when values are wanted, so --account or --date-format
    // problems do not stop a plain workbook.
    const FinanceSettings settings = values ? financeSettings(options.value(QStringLiteral("template")), options)
                                            : FinanceSettings{};
    if (!settings.usageError.isEmpty())
        throw Failure{kUsage, settings.usageError};
    Workbook book;
    SheetNamer namer;
    std::optional<int> firstFailure;
    bool balanceBroken = false;
    bool notPlaced = false;
    for (const QString &input : inputs) {
        InputRows read;
        QString pageText;
        try {
            read = extractRows(input, job, err, values ? &pageText : nullptr);
        } catch (const Failure &f) {
            if (f.code == kUsage)
                throw;
            say(err, QStringLiteral("tallyfold-cli: %1 (left out of the workbook)").arg(f.message));
            if (!firstFailure)
                firstFailure = f.code;
            continue;
        }
        const RowList &rows = read.rows;
        notPlaced = notPlaced || read.notPlaced;
        if (rows.isEmpty())
            say(err, QStringLiteral("warning: %1: no rows; its sheet holds only the column names").arg(input));
        if (!balanceHolds(rows, job, input, true, err))
            balanceBroken = true;
        const QString name = namer.next(documentNameFromFile(fileNameOf(input)));
        // Column names come from the template's zones and the prefs, so every sheet's header
        // matches its template even when it has no rows.
        const QStringList columns = csvColumns(read.columns, job.prefs);
        Workbook::Sheet sheet{name, columns, rowsUnderColumns(rows, columns), {}};
        if (values) {
            const ColumnRoles roles = withRolesFromTitles(rolesFromZones(read.columns), columns);
            TypedColumns typed = typedColumns(columns, sheet.rows, roles, settings.settings,
                                              printedPeriod(pageText, settings.settings));
            sheet.valueFormats = std::move(typed.formats);
            sheet.values = std::move(typed.values);
        }
        book.addSheet(std::move(sheet));
    }
    // When every input failed, nothing is written and the first failure's code is returned (bad
    // input if none was recorded).
    if (book.sheets().isEmpty())
        throw Failure{firstFailure.value_or(kBadInput), QStringLiteral("no input could be read; nothing was written")};
    const Workbook::Bytes built = book.toBytes();
    if (!built.ok())
        throw Failure{kWriteFailed, QStringLiteral("the workbook cannot be made (%1)").arg(built.error)};
    // At most kProblemsNamed cut cells are named, then only a count: 8 warnings give 5 lines plus
    // "3 more cells were cut".
    for (const QString &warning : built.warnings.mid(0, kProblemsNamed))
        say(err, QStringLiteral("warning: %1").arg(warning));
    if (built.warnings.size() > kProblemsNamed)
        say(err, QStringLiteral("warning: %1 more cells were cut").arg(built.warnings.size() - kProblemsNamed));
    writeOutput(built.bytes, options, out);
    // A failed input outranks missing headings, which outrank a broken balance.
    return firstFailure.value_or(notPlaced ? kNotPlaced : balanceBroken ? kBalanceBroken : kOk);
}

// One statement per input in a finance file. An input that fails is reported
// and left out, as for a workbook; rows that cannot be read are named.
int extractFinance(FinanceFormat format, const QStringList &inputs, const ExtractJob &job,
                   const QHash<QString, QString> &options, QIODevice &out, QIODevice &err)
{
    const FinanceSettings settings = financeSettings(options.value(QStringLiteral("template")), options);
    if (!settings.usageError.isEmpty())
        throw Failure{kUsage, settings.usageError};
    for (const QString &warning : settings.warnings)
        say(err, warning);
    // The roles of the first statement read; with --template-dir a later
    // statement read by a template of other columns is left out rather
    // than read under roles that do not fit it.
    std::optional<QStringList> firstColumns;
    ColumnRoles roles;
    QList<FinanceInput> tables;
    std::optional<int> firstFailure;
    bool balanceBroken = false;
    bool notPlaced = false;
    for (const QString &input : inputs) {
        // pageText is filled by extractRows and used for the statement period, as with
        // --xlsx-values.
        FinanceInput table{input, {}, {}, {}};
        try {
            const InputRows read = extractRows(input, job, err, &table.pageText);
            table.columns = csvColumns(read.columns, job.prefs);
            if (!firstColumns) {
                firstColumns = table.columns;
                roles = withRolesFromTitles(rolesFromZones(read.columns), table.columns);
            } else if (table.columns != *firstColumns) {
                // Thrown inside the try, so with several inputs the differing statement is only
                // left out and counted as a failure.
                throw Failure{kBadInput, QStringLiteral("%1: its template's columns differ from the first "
                                                        "statement's").arg(input)};
            }
            notPlaced = notPlaced || read.notPlaced;
            if (!balanceHolds(read.rows, job, input, inputs.size() > 1, err))
                balanceBroken = true;
            table.rows = rowsUnderColumns(read.rows, table.columns);
        } catch (const Failure &f) {
            if (f.code == kUsage || inputs.size() == 1)
                throw;
            say(err, QStringLiteral("tallyfold-cli: %1 (left out)").arg(f.message));
            if (!firstFailure)
                firstFailure = f.code;
            continue;
        }
        tables.append(table);
    }
    if (tables.isEmpty())
        throw Failure{firstFailure.value_or(kBadInput), QStringLiteral("no input could be read; nothing was written")};
    const FinanceOutput built = financeFile(format, tables, roles, settings.settings);
    if (!built.error.isEmpty())
        throw Failure{kBadInput, built.error + QStringLiteral("; nothing was written")};
    for (const QString &message : built.messages)
        say(err, message);
    // A file of no transactions would tell the app nothing and hide that
    // every row was left out.
    if (built.transactions == 0 && built.rowsLeftOut)
        throw Failure{kRowsUnreadable, QStringLiteral("no row could be read; nothing was written")};
    writeOutput(built.bytes, options, out);
    // Exit precedence: first failed input, then missing headings, then unreadable rows, then a
    // broken balance.
    if (firstFailure)
        return *firstFailure;
    return notPlaced ? kNotPlaced : built.rowsLeftOut ? kRowsUnreadable : balanceBroken ? kBalanceBroken : kOk;
}

// Checks options in a fixed order: template source, format, workbook and multi-input rules, then
// prefs, OCR and balance options. Output paths are refused before the template is read, and the
// given template is read once before any input. The default format is xlsx when --output ends in
// ".xlsx" (any case) or when there are several inputs, else csv. Example: two inputs without
// --output default to xlsx and stop with "an xlsx workbook needs --output FILE.xlsx".
int extract(const QStringList &args, QIODevice &out, QIODevice &err, bool showProgress)
{
    ArgumentReader reader(args,
                          {"template", "template-dir", "pages", "password", "row-tolerance", "overlap", "page-breaks",
                           "format", "output", "jobs", "page-timeout", "reader", "ocr", "ocr-lang",
                           "check-balance", "opening-balance", "account", "account-type", "currency",
                           "date-format", "year"},
                          {"merge-rows", "xlsx-values"});
    if (!reader.error.isEmpty())
        throw Failure{kUsage, reader.error};
    const auto &o = reader.options;
    if (reader.positional.isEmpty())
        throw Failure{kUsage, QStringLiteral("extract needs an INPUT.pdf")};
    if (!o.contains(QStringLiteral("template")) && !o.contains(QStringLiteral("template-dir")))
        throw Failure{kUsage, QStringLiteral("extract needs --template ZONES.json or --template-dir FOLDER")};
    if (o.contains(QStringLiteral("template")) && o.contains(QStringLiteral("template-dir")))
        throw Failure{kUsage, QStringLiteral("give either --template or --template-dir, not both")};
    const bool outputIsWorkbook = o.value(QStringLiteral("output")).endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive);
    const QString format = o.value(QStringLiteral("format"),
                                   outputIsWorkbook || reader.positional.size() > 1 ? QStringLiteral("xlsx")
                                                                                   : QStringLiteral("csv"));
    const std::optional<FinanceFormat> finance = financeFormatFromName(format);
    // financeFormatFromName accepts the finance names, so any format other than csv, json, xlsx or
    // a finance one is refused here.
    if (format != QLatin1String("csv") && format != QLatin1String("json") && format != QLatin1String("xlsx") && !finance)
        throw Failure{kUsage, QStringLiteral("--format must be csv, json, xlsx, ofx, qif or camt053")};
    // A workbook is no text for a terminal or a pipe.
    if (format == QLatin1String("xlsx") && !o.contains(QStringLiteral("output")))
        throw Failure{kUsage, QStringLiteral("an xlsx workbook needs --output FILE.xlsx")};
    if (o.contains(QStringLiteral("xlsx-values")) && format != QLatin1String("xlsx"))
        throw Failure{kUsage, QStringLiteral("--xlsx-values is for xlsx workbooks")};
    // Reached only with an explicit --format, because several inputs otherwise default to xlsx.
    if (reader.positional.size() > 1 && format != QLatin1String("xlsx") && !finance)
        throw Failure{kUsage, QStringLiteral("several inputs are written as one workbook: use --format xlsx "
                                             "(or ofx, qif, camt053)")};

    ExtractJob job;
    ExtractionPrefs &prefs = job.prefs;
    if (o.contains(QStringLiteral("row-tolerance")))
        prefs.set("rowTolerance", numberOption(o, QStringLiteral("row-tolerance"), 0, 1e6));
    if (o.contains(QStringLiteral("overlap")))
        prefs.set("overlapThreshold", numberOption(o, QStringLiteral("overlap"), 0, 100));
    if (o.contains(QStringLiteral("merge-rows")))
        prefs.set("mergeRows", true);
    if (o.contains(QStringLiteral("page-breaks"))) {
        const QString style = o.value(QStringLiteral("page-breaks"));
        if (style == QLatin1String("none"))
            prefs.set("showPageBreaks", false);
        else if (style == QLatin1String("column"))
            prefs.set("showPageBreaks", true), prefs.set("pageBreakStyle", "column");
        else
            throw Failure{kUsage, QStringLiteral("--page-breaks must be column or none")};
    }

    job.jobs = o.contains(QStringLiteral("jobs")) ? wholeNumberOption(o, QStringLiteral("jobs"), 1, 4)
                                                  : ExtractionRun::defaultReaderCount();
    job.budget = readBudget(o);
    job.textReader = readerOption(o);
    job.pages = o.value(QStringLiteral("pages"), QStringLiteral("all"));
    job.password = passwordFrom(o);
    job.showProgress = showProgress;
    if (o.contains(QStringLiteral("ocr"))) {
        const QString mode = o.value(QStringLiteral("ocr"));
        if (mode == QLatin1String("auto"))
            job.ocr = OcrMode::PagesWithoutText;
        else if (mode == QLatin1String("always"))
            job.ocr = OcrMode::Always;
        else if (mode == QLatin1String("never"))
            job.ocr = OcrMode::Never;
        else
            throw Failure{kUsage, QStringLiteral("--ocr must be auto, always or never")};
    }
    // Uses job.ocr as set just above, so "--ocr never" lets uninstalled names pass; the syntax
    // check still applies in every mode.
    if (o.contains(QStringLiteral("ocr-lang"))) {
        job.ocrLanguages = o.value(QStringLiteral("ocr-lang"));
        if (!isOcrLanguageName(job.ocrLanguages))
            throw Failure{kUsage, QStringLiteral("--ocr-lang takes language names joined by + (installed: %1)")
                                      .arg(installedLanguageList())};
        // Languages asked for by name must all be there, whatever the mode
        // that would read with them; only the default may be missing.
        if (job.ocr != OcrMode::Never && !languagesInstalled(job.ocrLanguages))
            throw Failure{kUsage, QStringLiteral("--ocr-lang %1: %2 not installed (installed: %3)")
                                      .arg(job.ocrLanguages, missingLanguages(job.ocrLanguages),
                                           installedLanguageList())};
    }
    if (o.contains(QStringLiteral("check-balance"))) {
        job.balanceZones = parseBalanceZones(o.value(QStringLiteral("check-balance")));
        if (!job.balanceZones)
            throw Failure{kUsage, QStringLiteral("--check-balance takes three zone names: DEBIT,CREDIT,BALANCE")};
    }
    if (o.contains(QStringLiteral("opening-balance"))) {
        QString why;
        job.openingBalance = openingBalanceOption(o.value(QStringLiteral("opening-balance")), &why);
        if (!job.openingBalance)
            throw Failure{kUsage, why};
    }
    // Every input is checked before any template or PDF is read, so a refusal changes nothing on
    // disk.
    for (const QString &input : reader.positional)
        refuseOutputOverInputs(o, input);

    if (o.contains(QStringLiteral("template"))) {
        job.given = readTemplate(o.value(QStringLiteral("template")), err);
        // Zone names can be checked now for a given template; with --template-dir the check waits
        // until templateFor chooses one per input.
        if (job.balanceZones) {
            if (const QString unknown = unknownBalanceZone(*job.balanceZones, job.given->zones); !unknown.isEmpty())
                throw Failure{kUsage, unknown};
        }
    } else {
        job.templateDir = o.value(QStringLiteral("template-dir"));
        // A missing folder is bad input found before any PDF is opened, not a failure per input.
        if (!QFileInfo(job.templateDir).isDir())
            throw Failure{kBadInput, QStringLiteral("--template-dir %1: no such folder").arg(job.templateDir)};
    }
    if (format == QLatin1String("xlsx")) {
        return extractWorkbook(reader.positional, job, o, out, err);
    }
    if (finance)
        return extractFinance(*finance, reader.positional, job, o, out, err);

    // The single CSV or JSON path has no batch handling: any failure propagates to run and nothing
    // is written.
    const InputRows read = extractRows(reader.positional.first(), job, err);
    const QByteArray bytes = format == QLatin1String("json")
        ? rowsAsJson(read.rows)
        : csvText(read.rows, csvColumns(read.columns, prefs)).toUtf8();
    writeOutput(bytes, o, out);
    // The check runs after the output is written, so its verdict follows a successful write;
    // missing headings outrank a broken balance in the exit code.
    const bool balanced = balanceHolds(read.rows, job, reader.positional.first(), false, err);
    return read.notPlaced ? kNotPlaced : balanced ? kOk : kBalanceBroken;
}

// Takes exactly one input and one page, default 1. A selection problem gives usage or bad input as
// its usageError says, and a valid range of several pages is a usage error, e.g. "--page 2-3".
// Each word becomes one compact JSON object per line with its text, box and rawY. The budget
// limits reading that page, and all lines are written at once through emitResult.
int text(const QStringList &args, QIODevice &out, QIODevice &err)
{
    ArgumentReader reader(args, {"page", "password", "page-timeout", "reader"}, {});
    if (!reader.error.isEmpty())
        throw Failure{kUsage, reader.error};
    if (reader.positional.size() != 1)
        throw Failure{kUsage, QStringLiteral("text needs exactly one INPUT.pdf")};
    const PageReadBudget budget = readBudget(reader.options);
    const auto document = openPdf(reader.positional.first(), passwordFrom(reader.options),
                                  readerOption(reader.options), err);
    const PageSelection selection = parsePageSelection(
        reader.options.value(QStringLiteral("page"), QStringLiteral("1")), document->pageCount());
    if (!selection.ok() || selection.pages.size() != 1)
        throw Failure{selection.usageError || selection.ok() ? kUsage : kBadInput,
                      selection.ok() ? QStringLiteral("--page takes one page number") : selection.error};

    QByteArray lines;
    for (const TextItem &item : textItemsOf(document->pageTextWithin(selection.pages.first(), budget))) {
        Json line = Json::object();
        line["str"] = item.str.toStdString();
        line["x"] = item.x;
        line["y"] = item.y;
        line["w"] = item.w;
        line["h"] = item.h;
        line["rawY"] = item.rawY;
        lines += QByteArray::fromStdString(writeJson(line)) + '\n';
    }
    emitResult(out, lines);
    return kOk;
}

} // namespace

QString usage()
{
    return usageText();
}

// Whether the arguments ask for help: "--help" or "-h" anywhere before a "--".
bool asksForHelp(const QStringList &arguments)
{
    for (const QString &a : arguments) {
        if (a == QLatin1String("--"))
            return false;
        if (a == QLatin1String("--help") || a == QLatin1String("-h"))
            return true;
    }
    return false;
}

// An empty command line prints the usage to err with the usage code. "help" as the first argument,
// or a help option before "--", prints it to out and ends with 0. Help is tested before --version,
// so "--version --help" shows help. --version counts only as the sole argument, and its write is
// not checked. Every Failure becomes its own code with a message, plus a pointer to --help for
// usage errors. Any other std::exception gives bad input.
int run(const QStringList &arguments, QIODevice &out, QIODevice &err, bool showProgress)
{
    try {
        if (arguments.isEmpty()) {
            err.write(usageText().toUtf8());
            return kUsage;
        }
        if (arguments.first() == QLatin1String("help") || asksForHelp(arguments)) {
            emitResult(out, usageText().toUtf8());
            return kOk;
        }
        if (arguments == QStringList{QStringLiteral("--version")}) {
            out.write(QStringLiteral("tallyfold-cli %1\n").arg(QCoreApplication::applicationVersion()).toUtf8());
            return kOk;
        }
        const QString command = arguments.first();
        const QStringList rest = arguments.mid(1);
        if (command == QLatin1String("extract"))
            return extract(rest, out, err, showProgress);
        if (command == QLatin1String("text"))
            return text(rest, out, err);
        throw Failure{kUsage, QStringLiteral("unknown command %1").arg(shortened(command))};
    } catch (const Failure &f) {
        say(err, QStringLiteral("tallyfold-cli: %1").arg(f.message));
        if (f.code == kUsage)
            say(err, QStringLiteral("Run tallyfold-cli --help for usage."));
        return f.code;
    } catch (const std::exception &e) {
        say(err, QStringLiteral("tallyfold-cli: %1").arg(QString::fromUtf8(e.what())));
        return kBadInput;
    }
}

} // namespace tf::cli
