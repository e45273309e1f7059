// The workbook writer: characters XML forbids never reach the file, a cell
// longer than a spreadsheet cell holds is cut with a warning and the other
// sheets are still written, and a build ended by SIGTERM or SIGINT leaves no
// temporary file behind.

#include "WorkbookReadBack.h"
#include "xlsx/Workbook.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <signal.h>
#include <sys/types.h>
#endif

using namespace tf;

namespace {

// The built bytes saved in a temporary folder and read back by openpyxl.
QJsonArray savedAndReadBack(const QByteArray &bytes, QString *problem)
{
    // The folder and the file in it are deleted when dir goes out of scope, so the workbook is
    // read back here, before this function returns.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("book.xlsx"));
    QFile file(path);
    // A short write counts as failure, so the reader is never handed a cut-off workbook; the
    // caller gets an empty array and the reason in problem.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        *problem = QStringLiteral("cannot write %1").arg(path);
        return {};
    }
    // Closing flushes the bytes to disk before openpyxl opens the file by its path.
    file.close();
    return fixture::readWorkbookBack(path, problem);
}

} // namespace

// Each private slot runs as one test case; signalLeavesNoTemporaryFile_data supplies the rows that
// signalLeavesNoTemporaryFile runs once each.
class TestWorkbook : public QObject
{
    Q_OBJECT
private slots:
    void forbiddenCharactersNeverReachTheXml();
    void longCellIsCutAndTheOtherSheetsWritten();
    void signalLeavesNoTemporaryFile_data();
    void signalLeavesNoTemporaryFile();
};

void TestWorkbook::forbiddenCharactersNeverReachTheXml()
{
    // The reader check comes first because every check after the build needs the file read back.
    if (!fixture::workbookReaderAvailable())
        QSKIP("python3-openpyxl is not installed");
    // U+FFFE, U+FFFF, a lone high surrogate and the control character 0x01 are not allowed in XML
    // text. Tab, newline and the emoji's surrogate pair are allowed and must come back unchanged.
    const QString fffe(QChar(0xfffe));
    const QString ffff(QChar(0xffff));
    const QString lone(QChar(0xd800));
    Workbook book;
    // The forbidden characters go into the sheet name, a header cell and body cells, so each place
    // the writer puts text is checked.
    book.addSheet({QStringLiteral("March") + fffe, {QStringLiteral("Debit") + ffff, QStringLiteral("Tab\tok")},
                   {{QStringLiteral("a") + QChar(0x01) + QStringLiteral("b"), lone + QStringLiteral("x")},
                    {QStringLiteral("😀 kept"), QStringLiteral("line\nbreak")}},
                   {}});
    const Workbook::Bytes built = book.toBytes();
    QVERIFY2(built.ok(), qPrintable(built.error));
    // Replacing forbidden characters gives no warning; only cutting a long cell does.
    QVERIFY(built.warnings.isEmpty());

    QString problem;
    const QJsonArray sheets = savedAndReadBack(built.bytes, &problem);
    QVERIFY2(sheets.size() == 1, qPrintable(problem));
    const QJsonObject sheet = sheets.first().toObject();
    // In the sheet name U+FFFE is dropped, not replaced. In cells each forbidden character becomes
    // U+FFFD, as expected shows.
    QCOMPARE(sheet.value("name").toString(), QStringLiteral("March"));
    const QString replaced(QChar::ReplacementCharacter);
    const QJsonArray expected{QJsonArray{QStringLiteral("Debit") + replaced, QStringLiteral("Tab\tok")},
                              QJsonArray{QStringLiteral("a") + replaced + QStringLiteral("b"), replaced + "x"},
                              QJsonArray{QStringLiteral("😀 kept"), QStringLiteral("line\nbreak")}};
    // The read-back rows start with the header row, so expected holds three rows for two body
    // rows.
    QCOMPARE(sheet.value("rows").toArray(), expected);
}

// The warning checks need no openpyxl, so they run before the skip; only the read-back at the end
// depends on the reader.
void TestWorkbook::longCellIsCutAndTheOtherSheetsWritten()
{
    // 40,010 characters used to fail the whole workbook.
    const QString longText = QString(40000, u'x') + QStringLiteral("0123456789");
    // A surrogate pair straddling the limit is not cut in half.
    const QString straddling = QString(Workbook::kMaxCellLength - 1, u'y') + QStringLiteral("😀 more");
    Workbook book;
    book.addSheet({QStringLiteral("first"), {QStringLiteral("Description")}, {{longText}, {QStringLiteral("short")}}, {}});
    book.addSheet({QStringLiteral("second"), {QStringLiteral("Amount"), QStringLiteral("Notes")},
                   {{QStringLiteral("1.00"), straddling}}, {}});
    const Workbook::Bytes built = book.toBytes();
    QVERIFY2(built.ok(), qPrintable(built.error));
    // Rows count the header as row 1, so the first body row is row 2. The length reported is the
    // cell's full length in UTF-16 units: 40000 + 10 = 40010, and for straddling 32766 + 2 for the
    // emoji + 5 for " more" = 32773.
    QCOMPARE(built.warnings,
             (QStringList{QStringLiteral("sheet \"first\", row 2, column 1 (Description): a cell of 40010 characters "
                                         "was cut to 32767, the most a spreadsheet cell holds"),
                          QStringLiteral("sheet \"second\", row 2, column 2 (Notes): a cell of %1 characters was cut "
                                         "to 32767, the most a spreadsheet cell holds")
                              .arg(straddling.size())}));

    if (!fixture::workbookReaderAvailable())
        QSKIP("python3-openpyxl is not installed");
    QString problem;
    const QJsonArray sheets = savedAndReadBack(built.bytes, &problem);
    QVERIFY2(sheets.size() == 2, qPrintable(problem));
    // Index 0 is the header row, so at(1) is the first body row.
    const QJsonArray first = sheets.at(0).toObject().value("rows").toArray();
    QCOMPARE(first.at(1).toArray().at(0).toString(), longText.left(Workbook::kMaxCellLength));
    // The short row after the cut cell comes back whole, so cutting one cell leaves the rows after
    // it intact.
    QCOMPARE(first.at(2).toArray().at(0).toString(), QStringLiteral("short"));
    const QJsonArray second = sheets.at(1).toObject().value("rows").toArray();
    // The emoji's surrogate pair sits at units 32766 and 32767. Cutting at 32767 would keep only
    // its high half, so the whole pair is dropped and 32766 units remain.
    QCOMPARE(second.at(1).toArray().at(1).toString(), straddling.left(Workbook::kMaxCellLength - 1));
}

void TestWorkbook::signalLeavesNoTemporaryFile_data()
{
    // Rows are added only on Unix. They carry the signal number as an int.
    QTest::addColumn<int>("signal");
#ifdef Q_OS_UNIX
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
#endif
}

void TestWorkbook::signalLeavesNoTemporaryFile()
{
#ifndef Q_OS_UNIX
    QSKIP("signals are sent the POSIX way here");
#else
    QFETCH(int, signal);
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    QProcess helper;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The test relies on the helper creating its temporary workbooks under TMPDIR, which is why
    // temp.path() is the folder searched below.
    environment.insert(QStringLiteral("TMPDIR"), temp.path());
    helper.setProcessEnvironment(environment);
    helper.start(QStringLiteral(TALLYFOLD_WORKBOOK_HELPER));
    QVERIFY(helper.waitForStarted());
    // The helper prints one line after it has filled its sheet and before it starts building. The
    // 60-second limits leave room for slow machines.
    QVERIFY(helper.waitForReadyRead(60000));

    // Wait until a build has its temporary workbook open, then stop it there.
    const QDir dir(temp.path());
    const QStringList pattern{QStringLiteral("tallyfold-*.xlsx")};
    // Waiting until a matching file exists sends the signal while a temporary workbook is open,
    // not before the first build starts.
    QTRY_VERIFY_WITH_TIMEOUT(!dir.entryList(pattern, QDir::Files).isEmpty(), 60000);
    // kill returns 0 when the signal was sent to the helper's process id.
    QCOMPARE(::kill(pid_t(helper.processId()), signal), 0);
    QVERIFY(helper.waitForFinished(60000));
    // A normal return from main would give NormalExit. CrashExit shows the process was ended by
    // the signal itself.
    QCOMPARE(helper.exitStatus(), QProcess::CrashExit); // ended by the signal, as it asked
    // No temporary workbook may be left after the signal, whichever of the two was sent.
    QCOMPARE(dir.entryList(pattern, QDir::Files), QStringList());
#endif
}

// Supplies main with a QCoreApplication, since nothing here needs a display. The moc include
// provides the meta-object code for the Q_OBJECT class defined in this .cpp.
QTEST_GUILESS_MAIN(TestWorkbook)
#include "tst_workbook.moc"
