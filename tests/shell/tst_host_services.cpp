// The Qt host services: file writes and reads, message boxes and confirmations,
// the file dialogs, opening web addresses, preferences and the icon resources.

#include "shell/AppIdentity.h"
#include "shell/QtHostServices.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace tf;

namespace {

// Returns the file's bytes, or the marker "<unreadable>" when it cannot be opened. An empty array
// on failure would let the "text, empty" row pass even if the file were missing.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// QVERIFY and QCOMPARE inside this void helper record the failure and return from the helper only.
// The calling test keeps running after a failed fixture write.
void writeFixture(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Tests whether a file can really be created here, without trusting the permission bits. NewOnly
// makes the open fail if "probe" already exists. On success the probe is removed, and true means
// the folder is writable for this user.
bool canCreateFileIn(const QString &folder)
{
    QFile probe(QDir(folder).filePath("probe"));
    if (!probe.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    probe.remove();
    return true;
}

// Message boxes and file dialogs are separate windows, so the tests find them among the
// application's top-level widgets. Hidden ones are left out, so a box that was closed but not yet
// deleted does not count.
template<typename T>
QList<T *> visibleTopLevels()
{
    QList<T *> result;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto typed = qobject_cast<T *>(widget); typed && typed->isVisible())
            result.append(typed);
    }
    return result;
}

// Runs a write and waits for its callback; the result is the error, if any.
struct WriteOutcome
{
    // True once the host's callback has run. write() also returns true here, with an error text,
    // when the callback ran too early. That makes the caller's error check fail with a readable
    // reason.
    bool called = false;
    std::optional<QString> error;
};

} // namespace

// Each private slot runs against a fresh temporary folder, shown window and host, built by init()
// and torn down by cleanup(). Data-driven slots get this for every row.
class TestHostServices : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void writeReplacesFileWithUtf8WithoutBom_data();
    void writeReplacesFileWithUtf8WithoutBom();
    void failedWriteReportsErrorAndKeepsFile_data();
    void failedWriteReportsErrorAndKeepsFile();
    void readBytesFile_data();
    void readBytesFile();

    void messagesDoNotWaitForEachOther();
    void confirmationAnswersThroughCallback_data();
    void confirmationAnswersThroughCallback();
    void choiceAnswersWithTheButtonsIndex_data();
    void choiceAnswersWithTheButtonsIndex();

    void nameFilterString_data();
    void nameFilterString();
    void safeProposedFileName_data();
    void safeProposedFileName();
    void mimeTypeForFileName_data();
    void mimeTypeForFileName();
    void saveDialogOffersExactlyTheFilters_data();
    void saveDialogOffersExactlyTheFilters();
    void openDialogReadsTheChosenFiles_data();
    void openDialogReadsTheChosenFiles();

    void openExternal_data();
    void openExternal();
    void openerCommandKeepsAddressOneArgument();

    void preferencesRoundTrip_data();
    void preferencesRoundTrip();

    void iconsLoadFromResources_data();
    void iconsLoadFromResources();

private:
    // Starts a text or byte write through the host and blocks on the event loop until its callback
    // reports.
    WriteOutcome write(const QString &path, const QByteArray &bytes, bool asText);

    // Everything the tests write lives here, including the host's preferences file, so rows never
    // see each other's files.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<QtHostServices> m_host;
};

// The host gets the shown window as its parent and an INI file inside the temporary folder.
// Preferences therefore start empty in every row.
void TestHostServices::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_window = std::make_unique<QWidget>();
    m_window->show();
    m_host = std::make_unique<QtHostServices>(m_window.get(), m_dir->filePath("prefs.ini"));
}

// Teardown order matters. The host goes first because it was handed a pointer to the window. The
// window goes next and takes its child boxes and dialogs with it. The folder goes last, after
// everything that used files in it.
void TestHostServices::cleanup()
{
    m_host.reset();
    m_window.reset(); // the boxes and dialogs are its children
    // Runs pending deleteLater deletions now, so no box or dialog from this row survives into the
    // next one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_dir.reset();
}

// The outcome is shared with the callback instead of living on the stack. If the wait times out
// and the callback fires later, it still writes into live memory rather than into a returned
// frame.
WriteOutcome TestHostServices::write(const QString &path, const QByteArray &bytes, bool asText)
{
    auto outcome = std::make_shared<WriteOutcome>();
    const auto done = [outcome](const std::optional<QString> &error) {
        outcome->called = true;
        outcome->error = error;
    };
    // Text mode decodes the UTF-8 test bytes into a QString. The file is then compared byte for
    // byte, which checks the host's encoding.
    if (asText)
        m_host->writeTextFile(path, QString::fromUtf8(bytes), done);
    else
        m_host->writeBytesFile(path, bytes, done);
    // The result comes back later, from the event loop, never inside the call.
    if (outcome->called)
        return {true, QStringLiteral("the callback ran before the write call returned")};
    // qWaitFor spins the event loop until the flag is set or its default timeout passes. On
    // timeout the returned outcome has called false, so the caller's QVERIFY(outcome.called) fails
    // with the message.
    if (!QTest::qWaitFor([&] { return outcome->called; }))
        return {false, QStringLiteral("the callback never ran")};
    return *outcome;
}

// Text rows go through writeTextFile. The last row goes through writeBytesFile with an explicit
// length so bytes after the embedded NUL are kept.
void TestHostServices::writeReplacesFileWithUtf8WithoutBom_data()
{
    QTest::addColumn<bool>("asText");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("text, plain") << true << QByteArray("\"Date\",\"Amount\"\n\"01.02\",\"-5,00\"\n");
    QTest::newRow("text, accents and euro") << true << QByteArray("Café – 10,00 €\r\n");
    QTest::newRow("text, emoji") << true << QByteArray("Saved ✅ 💶");
    QTest::newRow("text, empty") << true << QByteArray();
    QTest::newRow("bytes with NUL and high bytes")
        << false << QByteArray("PK\x03\x04\x00\xff\xfe\x00end", 12);
}

// The old file is 200 'x' bytes, longer than every row's content. A write that reused the file
// without truncating it would leave trailing 'x's and fail the comparison.
void TestHostServices::writeReplacesFileWithUtf8WithoutBom()
{
    QFETCH(bool, asText);
    QFETCH(QByteArray, content);
    const QString path = m_dir->filePath("out.csv");
    // A longer old file: the new content must replace it, not overlay it.
    writeFixture(path, QByteArray(200, 'x'));

    const WriteOutcome outcome = write(path, content, asText);
    QVERIFY(outcome.called);
    QCOMPARE(outcome.error, std::nullopt);
    const QByteArray written = readAll(path);
    QCOMPARE(written, content);
    // The written bytes must not begin with a UTF-8 byte order mark. The listing below matches
    // "out.csv*" including hidden files, so a leftover temporary file next to the target would
    // show up as a second entry.
    QVERIFY(!written.startsWith("\xEF\xBB\xBF"));
    // No temporary file is left behind.
    QCOMPARE(QDir(m_dir->path()).entryList({"out.csv*"}, QDir::Files | QDir::Hidden),
             QStringList{"out.csv"});
}

// Four ways a write can fail: no parent folder, the target is a folder, the folder is not
// writable, or the file itself is read-only.
void TestHostServices::failedWriteReportsErrorAndKeepsFile_data()
{
    QTest::addColumn<QString>("situation");
    QTest::newRow("folder does not exist") << "missing folder";
    QTest::newRow("path is a folder") << "folder";
    QTest::newRow("existing file in a read-only folder") << "read-only folder";
    QTest::newRow("existing read-only file") << "read-only file";
}

// keptFile names an existing file whose content must survive the failed write. It stays empty only
// in the missing-folder row, where the check is instead that nothing was created at the path.
void TestHostServices::failedWriteReportsErrorAndKeepsFile()
{
    QFETCH(QString, situation);
    const QByteArray oldContent = "old content that must survive";
    QString path;
    QString keptFile; // a file whose content the failed write must not touch
    QDir root(m_dir->path());

    if (situation == "missing folder") {
        path = root.filePath("no such folder/out.csv");
    } else if (situation == "folder") {
        // The target is a folder named like a CSV. The file placed inside it checks that the
        // failed write leaves the folder's content alone.
        QVERIFY(root.mkdir("target.csv"));
        path = root.filePath("target.csv");
        keptFile = root.filePath("target.csv/inside.txt");
        writeFixture(keptFile, oldContent);
    } else if (situation == "read-only folder") {
        QVERIFY(root.mkdir("locked"));
        path = keptFile = root.filePath("locked/out.csv");
        writeFixture(keptFile, oldContent);
        // Write permission on the folder is removed after the fixture was written into it. Read
        // and execute are kept so the existing file can still be read back.
        QFile::setPermissions(root.filePath("locked"), QFile::ReadOwner | QFile::ExeOwner);
    } else {
        path = keptFile = root.filePath("readonly.csv");
        writeFixture(keptFile, oldContent);
        QFile::setPermissions(keptFile, QFile::ReadOwner);
    }
    // Whatever the row, write permission on "locked" is restored on exit so QTemporaryDir can
    // delete it. In rows without that folder the call fails and changes nothing.
    const auto restore = qScopeGuard([&] {
        QFile::setPermissions(root.filePath("locked"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    // Detects users for whom permissions are not enforced. The read-only-folder row really tries
    // to create a file, and the read-only-file row asks QFileInfo. The other two rows never skip.
    const bool permissionsIgnored = situation == "read-only folder"
                                        ? canCreateFileIn(root.filePath("locked"))
                                        : situation == "read-only file" && QFileInfo(path).isWritable();
    if (permissionsIgnored)
        QSKIP("File permissions are not enforced for this user (administrator or root)");

    const WriteOutcome outcome = write(path, "new", true);
    QVERIFY(outcome.called);
    QVERIFY2(outcome.error.has_value(), "a failed write was reported as done");
    // The error must name the path in native separators, backslashes on Windows, so the message
    // shows the file the way the user sees it.
    QVERIFY2(outcome.error->contains(QDir::toNativeSeparators(path)), qPrintable(*outcome.error));
    if (!keptFile.isEmpty())
        QCOMPARE(readAll(keptFile), oldContent);
    else
        QVERIFY(!QFileInfo::exists(path));
}

// The folder row uses a name ending in .pdf, so that read fails because the path is a folder, not
// because of its name.
void TestHostServices::readBytesFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("ok");
    QTest::newRow("existing file") << "statement.pdf" << true;
    QTest::newRow("missing file") << "missing.pdf" << false;
    QTest::newRow("folder") << "folder.pdf" << false;
}

void TestHostServices::readBytesFile()
{
    QFETCH(QString, name);
    QFETCH(bool, ok);
    // The explicit length of 18 keeps the bytes after the embedded NUL, so the comparison covers
    // binary content.
    const QByteArray content("%PDF-1.4\n\x00\x01 binary", 18);
    writeFixture(m_dir->filePath("statement.pdf"), content);
    QVERIFY(QDir(m_dir->path()).mkdir("folder.pdf"));

    const QString path = m_dir->filePath(name);
    std::optional<FileRead> answer;
    m_host->readBytesFile(path, [&answer](const FileRead &r) { answer = r; });
    // The callback captures answer by reference. Checking it right after the call proves the
    // answer is not given synchronously.
    QVERIFY(!answer); // answered from the event loop, never before the call returns
    // QTRY_VERIFY keeps processing events until the condition holds or its default timeout passes.
    QTRY_VERIFY(answer.has_value());
    const FileRead read = *answer;
    QCOMPARE(read.ok(), ok);
    if (ok) {
        QCOMPARE(read.bytes, content);
    } else {
        QVERIFY(read.bytes.isEmpty());
        QVERIFY2(read.error.contains(QDir::toNativeSeparators(path)), qPrintable(read.error));
    }
}

// Both messages are shown without the first blocking the second, so showMessage must return while
// its box is still up.
void TestHostServices::messagesDoNotWaitForEachOther()
{
    // The second text would render as HTML if the box guessed the format.
    const QString first = QStringLiteral("Saved ✅\nLine two");
    const QString second = QStringLiteral("Could not read <b>report</b>.pdf");
    m_host->showMessage(first);
    m_host->showMessage(second);

    // Both boxes are open at the same time, and each has only an OK button.
    const QList<QMessageBox *> boxes = visibleTopLevels<QMessageBox>();
    QCOMPARE(boxes.size(), 2);
    QStringList texts;
    for (QMessageBox *box : boxes) {
        texts.append(box->text());
        // Every box carries the fixed application title.
        QCOMPARE(box->windowTitle(), QStringLiteral("tallyfold"));
        // Plain text format makes "<b>report</b>" show literally instead of as bold HTML.
        QCOMPARE(box->textFormat(), Qt::PlainText);
        QCOMPARE(box->buttons().size(), 1);
        QVERIFY(box->button(QMessageBox::Ok));
    }
    // Both lists are sorted because the order of top-level widgets is not fixed.
    texts.sort();
    QStringList expected{first, second};
    expected.sort();
    QCOMPARE(texts, expected);

    // Dismissing one leaves the other up, and the dismissed box is deleted.
    QPointer<QMessageBox> dismissed = boxes.first();
    dismissed->button(QMessageBox::Ok)->click();
    QTRY_VERIFY(dismissed.isNull());
    QCOMPARE(visibleTopLevels<QMessageBox>().size(), 1);
}

// Two rows answer true and three answer false. Escape counts as a refusal, like Cancel or reject.
void TestHostServices::confirmationAnswersThroughCallback_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("expected");
    QTest::newRow("OK clicked") << "ok" << true;
    QTest::newRow("Cancel clicked") << "cancel" << false;
    QTest::newRow("Escape pressed") << "escape" << false;
    QTest::newRow("accepted") << "accept" << true;
    QTest::newRow("rejected") << "reject" << false;
}

void TestHostServices::confirmationAnswersThroughCallback()
{
    QFETCH(QString, how);
    QFETCH(bool, expected);
    QList<bool> answers;
    m_host->askConfirmation(QStringLiteral("Clear all zones?"),
                            [&answers](bool ok) { answers.append(ok); });

    // The call returned with the question still up.
    QVERIFY(answers.isEmpty());
    const QList<QMessageBox *> boxes = visibleTopLevels<QMessageBox>();
    QCOMPARE(boxes.size(), 1);
    QMessageBox *box = boxes.first();
    QCOMPARE(box->text(), QStringLiteral("Clear all zones?"));
    QVERIFY(box->button(QMessageBox::Ok));
    QVERIFY(box->button(QMessageBox::Cancel));
    // Window-modal blocks only the parent window, not the whole application.
    QCOMPARE(box->windowModality(), Qt::WindowModal);

    // The answer is compared right after the action, with no wait. This shows the callback runs
    // during the click, key press, accept or reject itself.
    if (how == "ok")
        box->button(QMessageBox::Ok)->click();
    else if (how == "cancel")
        box->button(QMessageBox::Cancel)->click();
    else if (how == "escape")
        QTest::keyClick(box, Qt::Key_Escape);
    else if (how == "accept")
        box->accept();
    else
        box->reject();

    // Exactly one answer: the same close must not report twice, for example once from the button
    // and once from the box finishing.
    QCOMPARE(answers, QList<bool>{expected});
    QTRY_VERIFY(visibleTopLevels<QMessageBox>().isEmpty());
}

// The expected values show what askChoice's third argument does. Escape and reject both report
// index 2, the value passed there. Return reports 0, the first button.
void TestHostServices::choiceAnswersWithTheButtonsIndex_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("expected");
    QTest::newRow("first clicked") << "0" << 0;
    QTest::newRow("second clicked") << "1" << 1;
    QTest::newRow("third clicked") << "2" << 2;
    QTest::newRow("Escape pressed") << "escape" << 2;
    QTest::newRow("Return pressed") << "return" << 0;
    QTest::newRow("closed otherwise") << "reject" << 2;
}

void TestHostServices::choiceAnswersWithTheButtonsIndex()
{
    QFETCH(QString, how);
    QFETCH(int, expected);
    const QStringList buttons{QStringLiteral("Save changes"), QStringLiteral("Discard"),
                              QStringLiteral("Keep editing")};
    QList<int> answers;
    m_host->askChoice(QStringLiteral("Save the changes?"), buttons, 2,
                      [&answers](int chosen) { answers.append(chosen); });
    QVERIFY(answers.isEmpty());
    const QList<QMessageBox *> boxes = visibleTopLevels<QMessageBox>();
    QCOMPARE(boxes.size(), 1);
    QMessageBox *box = boxes.first();
    QCOMPARE(box->text(), QStringLiteral("Save the changes?"));
    // Each button's accessible name must equal its label. The labels are compared as sorted sets
    // because the box may lay out buttons in a platform order that differs from the list.
    QStringList shown;
    for (QAbstractButton *button : box->buttons()) {
        QCOMPARE(button->accessibleName(), button->text());
        shown.append(button->text());
    }
    shown.sort();
    QStringList sorted = buttons;
    sorted.sort();
    QCOMPARE(shown, sorted);

    if (how == QLatin1String("escape"))
        QTest::keyClick(box, Qt::Key_Escape);
    else if (how == QLatin1String("return"))
        QTest::keyClick(box, Qt::Key_Return);
    else if (how == QLatin1String("reject"))
        box->reject();
    else {
        // Buttons are found by label, not by position, since the box's order need not match the
        // list. For example, row "1" clicks the button labelled "Discard".
        for (QAbstractButton *button : box->buttons()) {
            if (button->text() == buttons.at(how.toInt()))
                button->click();
        }
    }
    QCOMPARE(answers, QList<int>{expected});
    QTRY_VERIFY(visibleTopLevels<QMessageBox>().isEmpty());
}

// Extensions become "*.ext" patterns joined by spaces. A leading "." or "*." is dropped but case
// is kept, so ".pdf" and "*.PDF" give "*.pdf *.PDF". No extensions give "(*)".
void TestHostServices::nameFilterString_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("extensions");
    QTest::addColumn<QString>("expected");
    QTest::newRow("CSV") << "CSV" << QStringList{"csv"} << "CSV (*.csv)";
    QTest::newRow("Excel") << "Excel" << QStringList{"xlsx"} << "Excel (*.xlsx)";
    QTest::newRow("name with a space") << "JSON Template" << QStringList{"json"}
                                       << "JSON Template (*.json)";
    QTest::newRow("two extensions") << "Tables" << QStringList{"csv", "txt"}
                                    << "Tables (*.csv *.txt)";
    QTest::newRow("dot given anyway") << "PDF" << QStringList{".pdf", "*.PDF"}
                                      << "PDF (*.pdf *.PDF)";
    QTest::newRow("no extension") << "Any" << QStringList{} << "Any (*)";
}

void TestHostServices::nameFilterString()
{
    QFETCH(QString, name);
    QFETCH(QStringList, extensions);
    QFETCH(QString, expected);
    // The braced pair builds the filter value from a display name and its extension list.
    QCOMPARE(tf::nameFilterString({name, extensions}), expected);
}

// Each forbidden character becomes one underscore. In "a:b*c?\"d<e>f|.json" the adjacent ? and "
// give "__". Trailing dots and spaces are cut, so "report. . " becomes "report". A name with
// nothing left becomes "untitled", and accented letters are kept.
void TestHostServices::safeProposedFileName_data()
{
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ordinary") << "extract.csv" << "extract.csv";
    QTest::newRow("accents kept") << "Relevé_Mars.csv" << "Relevé_Mars.csv";
    QTest::newRow("folder separators")
        << "Jan/Feb\\2024_TABLE.csv" << "Jan_Feb_2024_TABLE.csv";
    QTest::newRow("characters Windows refuses") << "a:b*c?\"d<e>f|.json" << "a_b_c__d_e_f_.json";
    QTest::newRow("control characters") << QString("tab\there\nx.csv") << "tab_here_x.csv";
    QTest::newRow("trailing dots and spaces") << "report. . " << "report";
    QTest::newRow("nothing left") << " .. " << "untitled";
    QTest::newRow("empty") << "" << "untitled";
}

void TestHostServices::safeProposedFileName()
{
    QFETCH(QString, proposed);
    QFETCH(QString, expected);
    QCOMPARE(tf::safeProposedFileName(proposed), expected);
}

// Only the last suffix counts, and case is ignored. "STATEMENT.PDF" is a PDF, but "pdf" with no
// dot and "x.pdf.exe" fall back to application/octet-stream.
void TestHostServices::mimeTypeForFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("pdf") << "statement.pdf" << "application/pdf";
    QTest::newRow("PDF in capitals") << "STATEMENT.PDF" << "application/pdf";
    QTest::newRow("json") << "zones.json" << "application/json";
    QTest::newRow("other") << "notes.txt" << "application/octet-stream";
    QTest::newRow("no extension") << "pdf" << "application/octet-stream";
    QTest::newRow("pdf inside the name only") << "x.pdf.exe" << "application/octet-stream";
}

void TestHostServices::mimeTypeForFileName()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(tf::mimeTypeForFileName(name), expected);
}

void TestHostServices::saveDialogOffersExactlyTheFilters_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("path chosen") << true;
    QTest::newRow("cancelled") << false;
}

// The proposed name contains a "/". It must reach the dialog's name field flattened to
// "Statement_March_TABLE.csv", which the test reads through the field's object name.
void TestHostServices::saveDialogOffersExactlyTheFilters()
{
    QFETCH(bool, accept);
    QList<std::optional<QString>> answers;
    m_host->pickSavePath(QStringLiteral("Statement/March_TABLE.csv"), {{"CSV", {"csv"}}},
                         [&answers](const std::optional<QString> &path) { answers.append(path); });
    QVERIFY(answers.isEmpty());

    const QList<QFileDialog *> dialogs = visibleTopLevels<QFileDialog>();
    QCOMPARE(dialogs.size(), 1);
    QFileDialog *dialog = dialogs.first();
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(dialog->nameFilters(), QStringList{"CSV (*.csv)"});
    // The default suffix is why selecting just "march" answers with "march.csv".
    QCOMPARE(dialog->defaultSuffix(), QStringLiteral("csv"));
    QCOMPARE(dialog->findChild<QLineEdit *>("fileNameEdit")->text(),
             QStringLiteral("Statement_March_TABLE.csv"));

    if (accept) {
        dialog->setDirectory(m_dir->path());
        dialog->selectFile(QStringLiteral("march"));
        // Calling accept through QDialog makes the call reachable from here. Virtual dispatch
        // still runs the file dialog's own accept, which applies the default suffix.
        static_cast<QDialog *>(dialog)->accept(); // as the dialog's own button does
        // The answer is counted right away, without waiting: the chosen path arrives during
        // accept.
        QCOMPARE(answers.size(), 1);
        QCOMPARE(answers.first(), std::optional<QString>(m_dir->filePath("march.csv")));
    } else {
        dialog->reject();
        QCOMPARE(answers, QList<std::optional<QString>>{std::nullopt});
    }
    // Picking a save path only reports it. Neither the dialog nor the host creates the file.
    QVERIFY(!QFileInfo::exists(m_dir->filePath("march.csv")));
}

void TestHostServices::openDialogReadsTheChosenFiles_data()
{
    QTest::addColumn<QString>("situation");
    QTest::newRow("two files chosen") << "chosen";
    QTest::newRow("one of them unreadable") << "unreadable";
    QTest::newRow("cancelled") << "cancelled";
}

// Two fixture files are written, one with an upper-case extension that must still be read as JSON.
void TestHostServices::openDialogReadsTheChosenFiles()
{
    QFETCH(QString, situation);
    writeFixture(m_dir->filePath("march.pdf"), "%PDF-march");
    writeFixture(m_dir->filePath("zones.JSON"), "[]");
    if (situation == "unreadable") {
        // Write-only permission removes read access. If the file still opens, permissions are not
        // enforced for this user and the row is skipped.
        QFile::setPermissions(m_dir->filePath("zones.JSON"), QFile::WriteOwner);
        if (QFile(m_dir->filePath("zones.JSON")).open(QIODevice::ReadOnly))
            QSKIP("File permissions are not enforced for this user (administrator or root)");
        // The host's warning about the unreadable file is expected and kept out of the test log.
        // Without it the row would fail.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Could not read .*zones.JSON"));
    }
    QList<QList<PickedFile>> answers;
    // The dialog built for this call is checked below to be in ExistingFiles mode, so several
    // files can be picked at once.
    m_host->pickOpenFiles({"PDF", {"pdf"}}, true,
                          [&answers](const QList<PickedFile> &files) { answers.append(files); });
    QVERIFY(answers.isEmpty());

    const QList<QFileDialog *> dialogs = visibleTopLevels<QFileDialog>();
    QCOMPARE(dialogs.size(), 1);
    QFileDialog *dialog = dialogs.first();
    QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFiles);
    // Other files stay choosable; callers check the type.
    QCOMPARE(dialog->nameFilters(), (QStringList{"PDF (*.pdf)", "All files (*)"}));

    if (situation == "cancelled") {
        dialog->reject();
        // Cancelling answers once with an empty list and shows no error box.
        QTRY_COMPARE(answers, QList<QList<PickedFile>>{QList<PickedFile>{}});
        QVERIFY(visibleTopLevels<QMessageBox>().isEmpty());
        return;
    }
    dialog->setDirectory(m_dir->path());
    // Two quoted names separated by a space select both files in one go.
    dialog->selectFile(QStringLiteral("\"march.pdf\" \"zones.JSON\""));
    static_cast<QDialog *>(dialog)->accept(); // as the dialog's own button does
    QTRY_COMPARE(answers.size(), 1);
    QList<PickedFile> files = answers.first();
    // Files are sorted by name because the order of the answer is not fixed. "march.pdf" sorts
    // before "zones.JSON".
    std::sort(files.begin(), files.end(),
              [](const PickedFile &a, const PickedFile &b) { return a.name < b.name; });
    QList<PickedFile> expected{{"march.pdf", "application/pdf", "%PDF-march"}};
    if (situation == "chosen") {
        expected.append({"zones.JSON", "application/json", "[]"});
        QCOMPARE(files, expected);
        QVERIFY(visibleTopLevels<QMessageBox>().isEmpty());
    } else {
        // The readable file comes through; the other one is said, not dropped silently.
        QCOMPARE(files, expected);
        // In the unreadable row exactly one message box appears, and its text names the file that
        // could not be read.
        const QList<QMessageBox *> boxes = visibleTopLevels<QMessageBox>();
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes.first()->text().contains("zones.JSON"), qPrintable(boxes.first()->text()));
    }
}

// Only http and https addresses with a host reach an opener, whatever the scheme's case. The
// desktop opener is tried first; the second opener is called only when the first fails. Refused
// addresses call neither and log a refusal.
void TestHostServices::openExternal_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("desktopWorks");
    QTest::addColumn<bool>("openerWorks");
    QTest::addColumn<int>("desktopCalls");
    QTest::addColumn<int>("openerCalls");
    QTest::addColumn<bool>("result");
    const QString sheets = "https://docs.google.com/spreadsheets/create";
    QTest::newRow("https by the desktop service") << sheets << true << true << 1 << 0 << true;
    QTest::newRow("http") << "http://example.com/a?b=1&c=2" << true << true << 1 << 0 << true;
    QTest::newRow("scheme in capitals") << "HTTPS://EXAMPLE.COM/" << true << true << 1 << 0 << true;
    QTest::newRow("desktop service fails, opener opens")
        << sheets << false << true << 1 << 1 << true;
    QTest::newRow("both fail") << sheets << false << false << 1 << 1 << false;
    QTest::newRow("file refused") << "file:///C:/Windows/System32/calc.exe" << true << true << 0
                                  << 0 << false;
    QTest::newRow("javascript refused") << "javascript:alert(1)" << true << true << 0 << 0 << false;
    QTest::newRow("mailto refused") << "mailto:a@example.com" << true << true << 0 << 0 << false;
    QTest::newRow("custom scheme refused") << "ms-settings:privacy" << true << true << 0 << 0
                                           << false;
    QTest::newRow("no host refused") << "https:///path" << true << true << 0 << 0 << false;
    QTest::newRow("relative refused") << "docs/index.html" << true << true << 0 << 0 << false;
}

void TestHostServices::openExternal()
{
    QFETCH(QString, url);
    QFETCH(bool, desktopWorks);
    QFETCH(bool, openerWorks);
    QFETCH(int, desktopCalls);
    QFETCH(int, openerCalls);
    QFETCH(bool, result);
    QList<QUrl> desktopSeen;
    QList<QUrl> openerSeen;
    // The two fakes replace the real openers, desktop first and fallback second. They record each
    // address and return the row's chosen success.
    m_host->setUrlOpeners({[&](const QUrl &u) { desktopSeen.append(u); return desktopWorks; },
                           [&](const QUrl &u) { openerSeen.append(u); return openerWorks; }});
    // Each expected warning is registered before the call. The test then fails if a warning is
    // missing or an unexpected one appears.
    if (desktopCalls && !desktopWorks)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Shell Error:"));
    if (openerCalls && !openerWorks)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Opener Error:"));
    if (!desktopCalls)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Refused to open"));

    QCOMPARE(m_host->openExternal(QUrl(url)), result);
    QCOMPARE(desktopSeen.size(), desktopCalls);
    QCOMPARE(openerSeen.size(), openerCalls);
    // The fallback gets the very same address.
    for (const QUrl &seen : desktopSeen + openerSeen)
        QCOMPARE(seen, QUrl(url));
}

void TestHostServices::openerCommandKeepsAddressOneArgument()
{
    // The address holds a space, double quotes and angle brackets, so the test can check that the
    // command never passes them raw.
    const QUrl url(QStringLiteral("https://example.com/a b?x=1&y=\"2\"&z=<3>"));
    const QtHostServices::OpenerCommand command = QtHostServices::openerCommand(url);
    QVERIFY(!command.program.isEmpty());
    const QString address = url.toString(QUrl::FullyEncoded);
    // The fully encoded address must appear exactly once, as the last argument. The checks below
    // expect encoding to have removed spaces, quotes and "<" from every argument.
    QCOMPARE(command.arguments.count(address), 1);
    QCOMPARE(command.arguments.last(), address);
    // Nothing an opener or a command line could split or interpret.
    for (const QString &argument : command.arguments) {
        QVERIFY2(!argument.contains(' ') && !argument.contains('"') && !argument.contains('<'),
                 qPrintable(argument));
    }
    // The program must not be a shell, which could interpret the address instead of passing it
    // through.
    QVERIFY(command.program != "cmd" && command.program != "sh" && command.program != "bash");
}

// The values include INI comment, escape and quote characters, a leading "@" that QSettings treats
// specially, line breaks, an empty string and "true". Each must come back as the same string.
void TestHostServices::preferencesRoundTrip_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("language code") << "de";
    QTest::newRow("JSON object with commas")
        << R"({"rowTolerance": 5, "pageBreaks": "column", "list": [1, 2, 3]})";
    QTest::newRow("empty") << "";
    QTest::newRow("spaces at the ends") << "  padded  ";
    QTest::newRow("INI comment and escape characters") << "a;b#c\\d=e \"q\"";
    QTest::newRow("leading at sign") << "@Variant(x)";
    QTest::newRow("line breaks and emoji") << "line 1\nline 2\r\n💶 ✅";
    QTest::newRow("true") << "true";
}

void TestHostServices::preferencesRoundTrip()
{
    QFETCH(QString, value);
    const QString file = m_dir->filePath("roundtrip.ini");
    {
        QtHostServices writer(nullptr, file);
        // A key never set reads as nullopt. The "empty" row shows that a stored empty string
        // instead reads back as a present, empty value.
        QCOMPARE(writer.preference("app_extraction_pref"), std::nullopt);
        writer.setPreference("app_extraction_pref", "first value, replaced");
        // The second set of the same key replaces the first, so only the row's value may be read
        // back.
        writer.setPreference("app_extraction_pref", value);
        writer.setPreference("app_lang", "fr");
        QCOMPARE(writer.preference("app_extraction_pref"), std::optional<QString>(value));
    }
    // A new run reads what the last one stored.
    QtHostServices reader(nullptr, file);
    QCOMPARE(reader.preference("app_extraction_pref"), std::optional<QString>(value));
    QCOMPARE(reader.preference("app_lang"), std::optional<QString>("fr"));
    QCOMPARE(reader.preference("tutorial_seen"), std::nullopt);
}

void TestHostServices::iconsLoadFromResources_data()
{
    QTest::addColumn<int>("size");
    // One row for each size the application declares.
    for (int size : AppIdentity::iconSizes)
        QTest::addRow("%d px", size) << size;
}

void TestHostServices::iconsLoadFromResources()
{
    QFETCH(int, size);
    // The image is loaded straight from the resource path for this size.
    const QImage image(AppIdentity::iconResourcePath(size));
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), QSize(size, size));
    // Drawn: opaque brand blue near the edge, transparent in the very corner.
    QCOMPARE(image.pixelColor(size / 2, size / 16 + 1).alpha(), 255);
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
    // The application icon must offer this exact size as well.
    QVERIFY(AppIdentity::applicationIcon().availableSizes().contains(QSize(size, size)));
}

// Builds the application object, then runs every private slot with its data rows.
QTEST_MAIN(TestHostServices)
#include "tst_host_services.moc"
