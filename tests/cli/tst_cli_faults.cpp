// tallyfold-cli where files, disks and pages misbehave: full disks, broken
// standard output, special files, outputs that name an input, pages that
// never finish, overstated page trees, hostile templates and page numbers.

#include "CliTestSupport.h"
#include "TinyFilesystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentRun>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace tf;
using namespace tf::clitest;

namespace {

// Returns an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one. For a named pipe, the read-only open blocks until a writer opens the other end.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Splits on newlines and drops empty pieces, so a trailing newline adds no line. The tests use
// this to count stderr warnings and CSV rows.
QStringList linesOf(const QByteArray &text)
{
    return QString::fromUtf8(text).split(u'\n', Qt::SkipEmptyParts);
}

// A statement page of many lines, for outputs of a chosen size.
QList<StatementLine> manyLines(int count)
{
    // Builds one row per index for a page of a chosen length, so the output size grows with count.
    QList<StatementLine> lines;
    // The day cycles through 1 to 28 and is zero-padded to two digits. For example, i = 30 gives
    // "03/05/2024", "Standing order 30 to savings account" and "-30.00", so every row differs.
    for (int i = 0; i < count; ++i)
        lines.append({QStringLiteral("%1/05/2024").arg(i % 28 + 1, 2, 10, QLatin1Char('0')),
                      QStringLiteral("Standing order %1 to savings account").arg(i), QStringLiteral("-%1.00").arg(i)});
    return lines;
}

} // namespace

// Each test runs the command-line program through the clitest helpers and judges it only by exit
// status, exit code, stderr, stdout and the files it leaves behind.
class TestCliFaults : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fullDisk_data();
    void fullDisk();
    void brokenStandardOutput_data();
    void brokenStandardOutput();
    void specialFilesAreWrittenThrough();
    void outputNamingAnInputIsRefused_data();
    void outputNamingAnInputIsRefused();
    void pageOverBudgetIsSkipped_data();
    void pageOverBudgetIsSkipped();
    void overstatedPageTree_data();
    void overstatedPageTree();
    void helpExitsZero_data();
    void helpExitsZero();
    void longPageNumbers_data();
    void longPageNumbers();
    void overflowingTemplateNumberSkipsOnlyItsElement();
    void manyBadTemplateElementsGiveShortMessages();
    void longPasswordsDoNotCrash_data();
    void longPasswordsDoNotCrash();

private:
    // Every test shares one temporary directory, so a file written by one test can still be there
    // when a later one runs.
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QString write(const QString &name, const QByteArray &bytes) const;
    // Builds the extract command with the shared template and a PDF path; callers append further
    // options such as --output after it.
    QStringList extractArgs(const QString &pdf) const { return {"extract", "--template", m_template, pdf}; }

    // Removed together with its contents when the test object is destroyed.
    QTemporaryDir m_dir;
    // Three-page statement built from statementLines(), one page per entry.
    QString m_statement;
    // Template file written from statementTemplate().
    QString m_template;
    QString m_long; // a statement whose CSV is about 11 kB
};

// Writes a fixture into the shared directory and returns its full path. A failed write calls
// qFatal and stops the whole run, because every later step needs the file to exist.
QString TestCliFaults::write(const QString &name, const QByteArray &bytes) const
{
    const QString file = path(name);
    if (!fixture::writeFile(file, bytes))
        qFatal("cannot write %s", qPrintable(file));
    return file;
}

// Runs once before all tests and writes the three fixtures they share.
void TestCliFaults::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QList<fixture::FixturePage> pages;
    // Page numbers start at 1, so entry p of statementLines() becomes page p + 1.
    for (qsizetype p = 0; p < statementLines().size(); ++p)
        pages.append(statementPage(statementLines().at(p), int(p + 1)));
    m_statement = write(QStringLiteral("statement.pdf"), fixture::buildPdf(pages));
    m_template = write(QStringLiteral("zones.json"), statementTemplate());
    QList<fixture::FixturePage> longPages;
    // Four pages of 40 rows give 160 rows; fullDisk checks that their CSV lies between 10000 and
    // 16000 bytes.
    for (int p = 1; p <= 4; ++p)
        longPages.append(statementPage(manyLines(40), p));
    m_long = write(QStringLiteral("long.pdf"), fixture::buildPdf(longPages));
}

// The rows pair an output with free space: the short statement with no room at all, and the
// 160-row statement with 8192 bytes, so only part of it fits.
void TestCliFaults::fullDisk_data()
{
    QTest::addColumn<bool>("longStatement");
    QTest::addColumn<qint64>("freeBytes");

    // Outputs under 16 kB used to be reported as written: the old file
    // became 0 bytes, or the new one was cut at what fitted.
    QTest::newRow("small output, disk full") << false << qint64(0);
    QTest::newRow("11 kB output, 8 kB free") << true << qint64(8192);
}

void TestCliFaults::fullDisk()
{
    QFETCH(bool, longStatement);
    QFETCH(qint64, freeBytes);
    // Skips the test when no small file system can be mounted, and reports the reason given by
    // whyNot().
    fixture::TinyFilesystem disk;
    if (!disk.mounted())
        QSKIP(qPrintable(QStringLiteral("no tiny file system to fill (%1)").arg(disk.whyNot())));

    const QStringList args = extractArgs(longStatement ? m_long : m_statement);
    // A run to stdout with the same arguments gives the expected output and, for the long
    // statement, its size.
    const CliRun reference = runCli(args);
    QVERIFY2(reference.exitCode == 0, qPrintable(reference.describe()));
    if (longStatement)
        QVERIFY2(reference.out.size() > 10000 && reference.out.size() < 16000, qPrintable(QString::number(reference.out.size())));

    const QString target = disk.filePath(QStringLiteral("out.csv"));
    // At 18000 bytes of 'p', the old content is larger than either output, so any truncation or
    // replacement changes what is read back.
    const QByteArray previous(18000, 'p');
    QVERIFY(fixture::writeFile(target, previous));
    disk.leaveFree(freeBytes);

    const CliRun run = runCli(args + QStringList{"--output", target});
    // Exit code 4 is the code these tests expect whenever output cannot be written.
    QVERIFY2(run.exitStatus == QProcess::NormalExit && run.exitCode == 4, qPrintable(run.describe()));
    QVERIFY2(run.err.contains("cannot be written"), run.err.constData());
    QCOMPARE(readAll(target), previous);
    // Only the names filler and out.csv may exist, so any temporary or partial file left beside
    // the target fails the test.
    QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), (QStringList{"filler", "out.csv"}));
}

// Each row is a shell redirection applied to the child. Writing to /dev/full fails with ENOSPC,
// and ">&-" closes descriptor 1 so that writes fail with EBADF.
void TestCliFaults::brokenStandardOutput_data()
{
    QTest::addColumn<QString>("redirection");
    QTest::addColumn<QString>("command");

    QTest::newRow("extract > /dev/full") << QStringLiteral("> /dev/full") << QStringLiteral("extract");
    QTest::newRow("extract, stdout closed") << QStringLiteral(">&-") << QStringLiteral("extract");
    QTest::newRow("text > /dev/full") << QStringLiteral("> /dev/full") << QStringLiteral("text");
    QTest::newRow("text, stdout closed") << QStringLiteral(">&-") << QStringLiteral("text");
}

void TestCliFaults::brokenStandardOutput()
{
    QFETCH(QString, redirection);
    QFETCH(QString, command);
    const QStringList args = command == QLatin1String("text") ? QStringList{"text", m_statement}
                                                               : extractArgs(m_statement);
    // Both commands must report the broken stdout with code 4, the same code as a full disk.
    const CliRun run = runCliRedirected(redirection, args);
    QVERIFY2(run.exitStatus == QProcess::NormalExit && run.exitCode == 4, qPrintable(run.describe()));
    QVERIFY2(run.err.contains("standard output cannot be written"), run.err.constData());
}

void TestCliFaults::specialFilesAreWrittenThrough()
{
#ifdef Q_OS_UNIX
    const CliRun reference = runCli(extractArgs(m_statement));
    QVERIFY2(reference.exitCode == 0, qPrintable(reference.describe()));

    // A named pipe stays a pipe and its reader gets the table.
    const QString fifo = path(QStringLiteral("table.fifo"));
    // mkfifo returns 0 on success; mode 0600 lets only the owner read and write.
    QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The reader is started on another thread before the program runs. Opening a pipe blocks on
    // each side until the other end is open, so reading it afterwards on this thread would hang.
    QFuture<QByteArray> reader = QtConcurrent::run([fifo] { return readAll(fifo); });
    const CliRun toFifo = runCli(extractArgs(m_statement) + QStringList{"--output", fifo});
    QVERIFY2(toFifo.exitCode == 0, qPrintable(toFifo.describe()));
    // Waits until the writer has closed the pipe and the reader has seen end of file.
    reader.waitForFinished();
    QCOMPARE(reader.result(), reference.out);
    // The path still exists and is not a regular file, so the program wrote into the pipe instead
    // of replacing it with a new file.
    QVERIFY(QFileInfo::exists(fifo));
    QVERIFY(!QFileInfo(fifo).isFile());

    // /dev/stdout names the pipe this test reads: written through, not refused.
    const CliRun toStdout = runCli(extractArgs(m_statement) + QStringList{"--output", "/dev/stdout"});
    // The output equals the stdout reference, so naming /dev/stdout is not treated as naming an
    // input.
    QVERIFY2(toStdout.exitCode == 0, qPrintable(toStdout.describe()));
    QCOMPARE(toStdout.out, reference.out);
#else
    QSKIP("named pipes are a Unix test");
#endif
}

// Each row spells a path that reaches an input file and gives the word the refusal must contain.
void TestCliFaults::outputNamingAnInputIsRefused_data()
{
    QTest::addColumn<QString>("output"); // a spelling of the input or template path
    QTest::addColumn<QString>("message");

    QTest::newRow("the input PDF") << QStringLiteral("statement.pdf") << QStringLiteral("input PDF");
    // Resolving "./sub/../statement.pdf" needs the directory sub, which the test creates before
    // running.
    QTest::newRow("the input PDF through ./") << QStringLiteral("./sub/../statement.pdf") << QStringLiteral("input PDF");
    // link.pdf is a symbolic link to statement.pdf, created by the test.
    QTest::newRow("the input PDF through a link") << QStringLiteral("link.pdf") << QStringLiteral("input PDF");
    QTest::newRow("the template") << QStringLiteral("zones.json") << QStringLiteral("template");
}

void TestCliFaults::outputNamingAnInputIsRefused()
{
    QFETCH(QString, output);
    QFETCH(QString, message);
    // Created on every row; mkpath succeeds when the directory already exists.
    QDir(m_dir.path()).mkpath(QStringLiteral("sub"));
    // From the second row on the link already exists and QFile::link returns false. The result is
    // ignored, and the existing link still points at the statement.
    QFile::link(m_statement, path(QStringLiteral("link.pdf")));
    const QByteArray pdfBefore = readAll(m_statement);
    const QByteArray templateBefore = readAll(m_template);

    const CliRun run = runCli(extractArgs(m_statement) + QStringList{"--output", path(output)});
    // Code 1 is the option-error code; nothing may reach stdout, and both inputs must keep their
    // bytes.
    QVERIFY2(run.exitStatus == QProcess::NormalExit && run.exitCode == 1, qPrintable(run.describe()));
    QVERIFY2(QString::fromUtf8(run.err).contains(message), run.err.constData());
    QVERIFY(run.out.isEmpty());
    QCOMPARE(readAll(m_statement), pdfBefore);
    QCOMPARE(readAll(m_template), templateBefore);
}

// The two rows give the same limit in the two spellings --page-timeout N and --page-timeout=N.
void TestCliFaults::pageOverBudgetIsSkipped_data()
{
    QTest::addColumn<QByteArray>("badPage"); // a one-page PDF that goes between statement pages 1 and 3
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("reason");

    // Each form draws the next eight times, seven deep: minutes of reading.
    QTest::newRow("nested forms, 1 s limit") << fixture::formBombPdf(7, 8) << QStringList{"--page-timeout", "1"}
                                             << QStringLiteral("longer than 1 s");
    // Seven levels of eight draws each make 8^7 = 2,097,152 draws of the innermost form.
    QTest::newRow("nested forms, 2 s limit") << fixture::formBombPdf(7, 8) << QStringList{"--page-timeout=2"}
                                             << QStringLiteral("longer than 2 s");
}

void TestCliFaults::pageOverBudgetIsSkipped()
{
    QFETCH(QByteArray, badPage);
    QFETCH(QStringList, options);
    QFETCH(QString, reason);

    // The bad page alone, then (through the text command) read the same way.
    const QString single = write(QStringLiteral("bad-page.pdf"), badPage);
    // With --page-breaks none and a single skipped page, the CSV holds only its header line.
    const CliRun alone = runCli(QStringList{"extract", "--template", m_template, "--page-breaks", "none"} + options
                                + QStringList{single});
    QVERIFY2(alone.exitStatus == QProcess::NormalExit && alone.exitCode == 0, qPrintable(alone.describe()));
    QCOMPARE(alone.out, QByteArray("Date,Description,Amount\n"));
    const QStringList warnings = linesOf(alone.err);
    // Exactly one warning line, naming page 1, the limit and the skip.
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.first().contains(QStringLiteral("Page 1 ")) && warnings.first().contains(reason)
                 && warnings.first().contains(QStringLiteral("skipped")),
             qPrintable(warnings.first()));

    // The text command does not skip the page. It fails with code 2 and names the same limit.
    const CliRun text = runCli(QStringList{"text", single} + options);
    QVERIFY2(text.exitCode == 2 && QString::fromUtf8(text.err).contains(reason), qPrintable(text.describe()));
}

void TestCliFaults::overstatedPageTree_data()
{
    QTest::addColumn<QByteArray>("pdf");
    QTest::addColumn<int>("listed");
    QTest::addColumn<int>("readable");
    QTest::addColumn<int>("zoneCount");

    // The zones used to be copied for every listed page before any was read.
    QTest::newRow("a million pages claimed, ten zones") << fixture::overstatedPageTreePdf(1000000) << 1000000 << 1
                                                         << 10;
    QList<fixture::FixturePage> forty;
    // Each of the forty pages carries a single row whose description names the page.
    for (int p = 1; p <= 40; ++p)
        forty.append(statementPage({{"01/01/2024", QStringLiteral("Page %1").arg(p), "1.00"}}, p));
    QByteArray broken = fixture::buildPdf(forty);
    // Page 2 (object 6) no longer parses; Poppler leaves it out of the tree.
    broken.replace(broken.indexOf("\n6 0 obj") + 1, 7, "6 0 XXX");
    // Forty pages are listed and 39 can be read; three zones are used.
    QTest::newRow("page 2 of 40 broken") << broken << 40 << 39 << 3;
}

void TestCliFaults::overstatedPageTree()
{
    QFETCH(QByteArray, pdf);
    QFETCH(int, listed);
    QFETCH(int, readable);
    QFETCH(int, zoneCount);

    QByteArray zones = "[";
    // The zones are 55 units wide and side by side from 20: Z0 spans 20 to 75 and Z9 spans 515 to
    // 570. The last two arguments are the same for every zone.
    for (int i = 0; i < zoneCount; ++i) {
        zones += (i ? ", " : "") + zoneJson(QStringLiteral("Z%1").arg(i), 20 + i * 55, 75 + i * 55, 60, 780);
    }
    zones += "]";
    const QString templatePath = write(QStringLiteral("overstated-zones.json"), zones);
    const QString file = write(QStringLiteral("overstated.pdf"), pdf);

    const CliRun run = runCli({"extract", "--template", templatePath, file});
    QVERIFY2(run.exitStatus == QProcess::NormalExit && run.exitCode == 0, qPrintable(run.describe()));
    // The program must report the gap between listed and readable pages while still exiting 0.
    QVERIFY2(QString::fromUtf8(run.err).contains(QStringLiteral("lists %1 pages but only %2 can be found")
                                                     .arg(listed)
                                                     .arg(readable)),
             run.err.constData());
    // Pages that are missing from the tree must not also be reported as unreadable.
    QVERIFY2(!run.err.contains("could not be read"), run.err.constData());
    // The last row carries the mark of the last page that exists.
    QVERIFY2(run.out.trimmed().endsWith(QStringLiteral("\"PAGE %1\"").arg(readable).toUtf8()),
             run.out.right(200).constData());

    // Asking for the first page past the readable ones fails with code 2. For the million-page
    // row, page 2 is refused and the message says "which has 1 page".
    const CliRun beyond = runCli({"extract", "--template", templatePath, "--pages", QString::number(readable + 1), file});
    QCOMPARE(beyond.exitCode, 2);
    QVERIFY2(QString::fromUtf8(beyond.err).contains(QStringLiteral("which has %1 page").arg(readable)),
             beyond.err.constData());
}

// Each row asks for help in another form. The last one puts -h after other options, which must
// still win.
void TestCliFaults::helpExitsZero_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("--help") << QStringList{"--help"};
    QTest::newRow("help") << QStringList{"help"};
    QTest::newRow("extract --help") << QStringList{"extract", "--help"};
    QTest::newRow("extract with options, then -h") << QStringList{"extract", "--pages", "2", "-h"};
    QTest::newRow("text --help") << QStringList{"text", "--help"};
}

// Help goes to stdout, starts with "Usage:", lists --page-timeout, writes nothing to stderr and
// exits 0.
void TestCliFaults::helpExitsZero()
{
    QFETCH(QStringList, args);
    const CliRun run = runCli(args);
    QVERIFY2(run.exitStatus == QProcess::NormalExit && run.exitCode == 0, qPrintable(run.describe()));
    QVERIFY(run.out.startsWith("Usage:"));
    QVERIFY(run.out.contains("--page-timeout"));
    QVERIFY(run.err.isEmpty());
}

// Numbers of any length count as pages outside the three-page statement (code 2); letters are an
// option error (code 1).
void TestCliFaults::longPageNumbers_data()
{
    QTest::addColumn<QString>("pages");
    QTest::addColumn<int>("exitCode");

    QTest::newRow("nine digits") << QStringLiteral("123456789") << 2;
    QTest::newRow("ten digits") << QStringLiteral("1234567890") << 2;
    QTest::newRow("twenty digits") << QStringLiteral("12345678901234567890") << 2;
    // "2-" followed by thirty nines, a range whose end is far beyond any integer type.
    QTest::newRow("range to 30 digits") << QStringLiteral("2-") + QString(30, u'9') << 2;
    QTest::newRow("100000 digits") << QString(100000, u'7') << 2;
    QTest::newRow("100000 letters") << QString(100000, u'x') << 1;
}

void TestCliFaults::longPageNumbers()
{
    QFETCH(QString, pages);
    QFETCH(int, exitCode);
    const CliRun run = runCli(QStringList{"extract", "--template", m_template, "--pages", pages, m_statement});
    QVERIFY2(run.exitStatus == QProcess::NormalExit && run.exitCode == exitCode, qPrintable(run.describe()));
    if (exitCode == 2)
        QVERIFY2(run.err.contains("outside the document, which has 3 pages"), run.err.constData());
    // Stderr stays under 300 bytes, so a 100000-character value is not echoed back in full.
    QVERIFY2(run.err.size() < 300, run.err.left(300).constData());
}

void TestCliFaults::overflowingTemplateNumberSkipsOnlyItsElement()
{
    // The first element's xPct, 1e400, is beyond the range of double. The third element has an id
    // of 400 nines and a note whose string value only looks like a number.
    const QString templatePath = write(
        QStringLiteral("overflow.json"),
        "[{\"name\": \"Huge\", \"xPct\": 1e400, \"yPct\": 0, \"wPct\": 1, \"hPct\": 1}, "
            + zoneJson(QStringLiteral("Description"), 140, 400) + ", " + "{\"name\": \"Big id\", \"id\": -"
            + QByteArray(400, '9') + ", \"xPct\": 0.9, \"yPct\": 0, \"wPct\": 0.01, \"hPct\": 1, \"note\": \"1e400\"}]");
    // --page-breaks none keeps the CSV a single table.
    const CliRun run = runCli({"extract", "--template", templatePath, "--page-breaks", "none", m_statement});
    QVERIFY2(run.exitStatus == QProcess::NormalExit && run.exitCode == 0, qPrintable(run.describe()));
    const QStringList warnings = linesOf(run.err);
    // Exactly one warning, and it names element 1, so elements are counted from 1 and only the
    // first is dropped.
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.first().contains(QStringLiteral("element 1: xPct is not a finite number skipped")),
             qPrintable(warnings.first()));
    // The header keeps both other zones, so neither the huge id nor the numeric-looking note
    // rejects the third element.
    QVERIFY(run.out.startsWith("Description,Big id\n"));
}

void TestCliFaults::manyBadTemplateElementsGiveShortMessages()
{
    // 20,000 keep the test quick under the sanitizers; the message is as
    // short for 100,000.
    QByteArray bad = "[";
    // Twenty thousand elements with only a name; each one is invalid.
    for (int i = 0; i < 20000; ++i)
        bad += i ? ", {\"name\": \"Z\"}" : "{\"name\": \"Z\"}";
    const QString onlyBad = write(QStringLiteral("all-bad.json"), bad + "]");
    // A template with no valid element is refused with code 2 on a single stderr line.
    const CliRun refused = runCli({"extract", "--template", onlyBad, m_statement});
    QVERIFY2(refused.exitCode == 2, qPrintable(refused.describe()));
    QCOMPARE(linesOf(refused.err).size(), 1);
    QVERIFY2(refused.err.size() < 600, refused.err.left(600).constData());
    // Five elements are named, and the other 20000 - 5 = 19995 are summarised.
    QVERIFY2(refused.err.contains("and 19995 more"), refused.err.constData());

    // Adding one valid Date zone makes the same template usable.
    const QString mixed = write(QStringLiteral("mostly-bad.json"), bad + ", " + zoneJson(QStringLiteral("Date"), 40, 140) + "]");
    const CliRun run = runCli({"extract", "--template", mixed, m_statement});
    QVERIFY2(run.exitCode == 0, qPrintable(run.describe()));
    const QStringList warnings = linesOf(run.err);
    // Six lines: one for each of the five named elements, plus the summary.
    QCOMPARE(warnings.size(), 6);
    QVERIFY2(warnings.last().contains(QStringLiteral("19995 more elements skipped")), qPrintable(warnings.last()));
}

// Each row is a password length in UTF-8 bytes: 127 and 128 sit on either side of the boundary.
// U+00E9 takes two bytes, so 64 of them make 128; U+20AC takes three, so 400 make 1200.
void TestCliFaults::longPasswordsDoNotCrash_data()
{
    QTest::addColumn<QString>("password");
    // 128 bytes and more used to abort inside Poppler ("stack smashing detected").
    QTest::newRow("127 ASCII bytes") << QString(127, u'k');
    QTest::newRow("128 ASCII bytes") << QString(128, u'k');
    QTest::newRow("1000 ASCII bytes") << QString(1000, u'k');
    QTest::newRow("64 two-byte characters") << QString(64, QChar(0x00E9));
    QTest::newRow("400 three-byte characters") << QString(400, QChar(0x20AC));
}

void TestCliFaults::longPasswordsDoNotCrash()
{
    QFETCH(QString, password);
    // Separate scratch directory for qpdf, so the shared directory keeps only the encrypted
    // result.
    QTemporaryDir work;
    const QByteArray plain = readAll(m_statement);
    // Writers key the file with at most the first 127 bytes of the password
    // (qpdf given more keys a file that nothing, qpdf included, opens).
    const QByteArray encrypted = fixture::encryptWithQpdf(plain, fixture::passwordAsKeyed(password),
                                                          QStringLiteral("owner-pw"), work.path());
    QVERIFY2(!encrypted.isEmpty(), "qpdf could not encrypt the statement");
    const QString file = write(QStringLiteral("long-password.pdf"), encrypted);

    // The password is given first through --password, then only through the TALLYFOLD_PDF_PASSWORD
    // environment variable with no option.
    for (const QStringList &how : {QStringList{"--password", password}, QStringList{}}) {
        const QStringList env = how.isEmpty() ? QStringList{"TALLYFOLD_PDF_PASSWORD=" + password} : QStringList{};
        const CliRun run = runCli(QStringList{"extract", "--template", m_template} + how + QStringList{file}, env);
        QVERIFY2(run.exitStatus == QProcess::NormalExit && run.exitCode == 0, qPrintable(run.describe()));
        // The decrypted statement gives the expected rows for pages 1 to 3, plus the header line.
        QCOMPARE(linesOf(run.out).size(), expectedRows({1, 2, 3}, true).size() + 1);
    }
    // A long wrong password is an ordinary wrong password.
    QString wrong = password;
    // Changing the first character keeps the length, so this checks a long password that is wrong,
    // not a short one. Code 3 is the expected wrong-password code.
    wrong[0] = u'w';
    const CliRun run = runCli({"extract", "--template", m_template, "--password", wrong, file});
    QVERIFY2(run.exitStatus == QProcess::NormalExit && run.exitCode == 3, qPrintable(run.describe()));
}

// Runs the tests with a QCoreApplication. The moc include is needed because the Q_OBJECT class is
// defined in this .cpp file.
QTEST_GUILESS_MAIN(TestCliFaults)
#include "tst_cli_faults.moc"
