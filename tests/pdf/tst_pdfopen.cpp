// Opening documents with the Poppler adapter: passwords, unreadable input and
// the real encrypted samples.

#include "PdfFixture.h"
#include "TestDocuments.h"
#include "pdf/PdfEngine.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using namespace tf;
using fixture::FixturePage;

// QFETCH and addColumn need these types registered with the meta-type system.
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(tf::OpenStatus)
Q_DECLARE_METATYPE(tf::TextReader)

namespace {

// Appears on page 1 only. initTestCase checks that its Latin-1 bytes are absent from the encrypted
// file, which shows the text really was encrypted.
const QString kSecret = QStringLiteral("Confidential");

// Two pages, so the tests can check pageCount and that page 2 reads apart from page 1.
QByteArray plainPdf()
{
    FixturePage first;
    first.texts = {{72, 700, 12, kSecret}, {72, 680, 10, QStringLiteral("statement")}};
    FixturePage second;
    second.texts = {{72, 700, 12, QStringLiteral("Second")}};
    return fixture::buildPdf({first, second});
}

// Pages are 1-based. Returns the str of each text item in the order textItemsOf gives them.
QStringList wordsOf(const PageSource &doc, int page)
{
    QStringList words;
    for (const TextItem &item : textItemsOf(doc.pageText(page)))
        words.append(item.str);
    return words;
}

using tf::testing::samplesDir;

} // namespace

class TestPdfOpen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void plainDocumentOpens();
    void encryptedDocument_data();
    void encryptedDocument();
    void encryptedRealSamples_data();
    void encryptedRealSamples();
    void unreadableInput_data();
    void unreadableInput();
    void staleCrossReferenceIsRepaired_data();
    void staleCrossReferenceIsRepaired();
    void longPasswords_data();
    void longPasswords();
    void onlyPagesThatExistAreCounted_data();
    void onlyPagesThatExistAreCounted();

private:
    // Working folder for qpdf, kept for the whole run because longPasswords encrypts again in
    // every row.
    QTemporaryDir m_dir;
    // Built once in initTestCase and reused by encryptedDocument, longPasswords and the truncated
    // row of unreadableInput_data. QtTest runs initTestCase before any data function, so it is
    // filled by then.
    QByteArray m_encrypted;
};

void TestPdfOpen::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Both passwords are set; encryptedDocument checks that either one opens the file.
    m_encrypted = fixture::encryptWithQpdf(plainPdf(), QStringLiteral("user-pw"), QStringLiteral("owner-pw"),
                                           m_dir.path());
    // An empty result means qpdf failed, and every encrypted test would then fail for the wrong
    // reason.
    QVERIFY2(!m_encrypted.isEmpty(), "qpdf could not encrypt the fixture");
    QVERIFY2(!m_encrypted.contains(kSecret.toLatin1()), "the fixture is not encrypted");
}

void TestPdfOpen::plainDocumentOpens()
{
    const OpenResult opened = createPopplerEngine()->open(plainPdf(), std::nullopt);
    QCOMPARE(opened.status, OpenStatus::Opened);
    QVERIFY(opened.document);
    QCOMPARE(opened.document->pageCount(), 2);
    QCOMPARE(wordsOf(*opened.document, 1), QStringList({kSecret, QStringLiteral("statement")}));

    // A password given for a document that has none does no harm.
    const OpenResult withPassword = createPopplerEngine()->open(plainPdf(), QStringLiteral("anything"));
    // Only the status is checked; the document opens as if no password had been given.
    QCOMPARE(withPassword.status, OpenStatus::Opened);
}

void TestPdfOpen::encryptedDocument_data()
{
    QTest::addColumn<std::optional<QString>>("password");
    QTest::addColumn<OpenStatus>("expected");

    // A missing password (nullopt) is told apart from an empty one: the first asks for a password,
    // the second counts as wrong.
    QTest::newRow("no password") << std::optional<QString>() << OpenStatus::PasswordRequired;
    QTest::newRow("wrong password") << std::optional<QString>(QStringLiteral("guess")) << OpenStatus::WrongPassword;
    QTest::newRow("empty password") << std::optional<QString>(QString()) << OpenStatus::WrongPassword;
    // Passwords are not trimmed: one trailing space turns the user password into a wrong one.
    QTest::newRow("user password with a trailing space")
        << std::optional<QString>(QStringLiteral("user-pw ")) << OpenStatus::WrongPassword;
    // Letters that Latin-1 cannot hold must still end in WrongPassword, not in some other failure.
    QTest::newRow("non-Latin-1 password") << std::optional<QString>(QStringLiteral("пароль"))
                                          << OpenStatus::WrongPassword;
    QTest::newRow("user password") << std::optional<QString>(QStringLiteral("user-pw")) << OpenStatus::Opened;
    // Either of the two passwords set by qpdf opens the file.
    QTest::newRow("owner password") << std::optional<QString>(QStringLiteral("owner-pw")) << OpenStatus::Opened;
}

void TestPdfOpen::encryptedDocument()
{
    QFETCH(std::optional<QString>, password);
    QFETCH(OpenStatus, expected);

    const OpenResult opened = createPopplerEngine()->open(m_encrypted, password);
    QCOMPARE(opened.status, expected);
    if (expected != OpenStatus::Opened) {
        // Every failed open carries no document.
        QVERIFY(!opened.document);
        // The message must not be empty. Below, an empty password is not checked against it, since
        // every string contains the empty string.
        QVERIFY(!opened.message.isEmpty());
        // The message must not echo what the user typed.
        if (password && !password->isEmpty())
            QVERIFY(!opened.message.contains(*password));
        return;
    }
    QVERIFY(opened.document);
    QCOMPARE(opened.document->pageCount(), 2);
    QCOMPARE(wordsOf(*opened.document, 1), QStringList({kSecret, QStringLiteral("statement")}));
    QCOMPARE(wordsOf(*opened.document, 2), QStringList({QStringLiteral("Second")}));

    // A second reader, for reading pages side by side, opens with the same password.
    const auto second = opened.document->independentReader();
    // The second reader must work on its own, with the same page count and the same words on both
    // pages, so it has to carry the password.
    QVERIFY(second);
    QCOMPARE(second->pageCount(), 2);
    QCOMPARE(wordsOf(*second, 1), QStringList({kSecret, QStringLiteral("statement")}));
    QCOMPARE(wordsOf(*second, 2), QStringList({QStringLiteral("Second")}));
}

void TestPdfOpen::encryptedRealSamples_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("password");

    QTest::newRow("tabula, user password") << QStringLiteral("tabula__encrypted.pdf") << QStringLiteral("userpassword");
    QTest::newRow("camelot, user password") << QStringLiteral("camelot__health_protected.pdf") << QStringLiteral("userpass");
    QTest::newRow("camelot, owner password") << QStringLiteral("camelot__health_protected.pdf") << QStringLiteral("ownerpass");
}

void TestPdfOpen::encryptedRealSamples()
{
    QFETCH(QString, fileName);
    QFETCH(QString, password);
    const QString dir = samplesDir();
    // Skipped rather than failed when the folder of real samples is absent, so the suite runs
    // without it.
    if (dir.isEmpty())
        QSKIP("TALLYFOLD_SAMPLES is not set or does not exist");
    QFile file(QDir(dir).filePath(fileName));
    if (!file.open(QIODevice::ReadOnly))
        QSKIP(qPrintable(fileName + QStringLiteral(" is not in the samples folder")));
    const QByteArray bytes = file.readAll();
    // One engine serves all three opens, so an earlier failed attempt must not spoil a later one.
    const auto engine = createPopplerEngine();

    // Confirms the sample is encrypted: without a password it is refused with PasswordRequired,
    // and with a wrong one with WrongPassword.
    QCOMPARE(engine->open(bytes, std::nullopt).status, OpenStatus::PasswordRequired);
    QCOMPARE(engine->open(bytes, QStringLiteral("not-it")).status, OpenStatus::WrongPassword);

    const OpenResult opened = engine->open(bytes, password);
    QCOMPARE(opened.status, OpenStatus::Opened);
    QVERIFY(opened.document->pageCount() >= 1);
    const QStringList words = wordsOf(*opened.document, 1);
    // Page 1 must give more than ten words, so the readability check below has enough to judge.
    // The words are printed if this fails.
    QVERIFY2(words.size() > 10, qPrintable(words.join(u' ')));
    // Decrypted text reads as text: mostly letters and digits, not byte noise.
    const QString joined = words.join(QString());
    const auto readable = std::count_if(joined.begin(), joined.end(),
                                        [](QChar c) { return c.isLetterOrNumber() || c.isPunct(); });
    // At least nine tenths of the characters, joined without spaces, must be letters, digits or
    // punctuation. Of 200 characters, 180 must pass.
    QVERIFY2(readable * 10 >= joined.size() * 9, qPrintable(joined.left(200)));

    const auto second = opened.document->independentReader();
    QVERIFY(second);
    // The independent reader must give page 1 word for word.
    QCOMPARE(wordsOf(*second, 1), words);
}

void TestPdfOpen::unreadableInput_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("mayRecover"); // Poppler may rebuild a damaged file

    // 4096 bytes of noise from a fixed seed, so every run feeds the same bytes and a failure can
    // be repeated.
    QByteArray noise(4096, Qt::Uninitialized);
    QRandomGenerator generator(20240611);
    for (char &c : noise)
        c = char(generator.bounded(256));
    const QByteArray pdf = plainPdf();

    // mayRecover is false where the bytes hold no usable PDF, so Opened on these rows is an error.
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("random bytes") << noise << false;
    QTest::newRow("text file") << QByteArray("Date,Description,Amount\n2024-01-02,Coffee,3.50\n") << false;
    QTest::newRow("header only") << QByteArray("%PDF-1.4\n") << false;
    // A valid header with nothing usable after it.
    QTest::newRow("header then noise") << QByteArray("%PDF-1.7\n") + noise << false;
    // Poppler may rebuild half of a real file from the objects that remain, so Opened is allowed
    // here.
    QTest::newRow("truncated to half") << pdf.left(pdf.size() / 2) << true;
    // Keeps everything before the first "xref" in the file.
    QTest::newRow("no cross-reference table") << pdf.left(pdf.indexOf("xref")) << true;
    // Half of the encrypted file, whose encryption may still be recognised.
    QTest::newRow("encrypted, truncated") << m_encrypted.left(m_encrypted.size() / 2) << true;
}

void TestPdfOpen::unreadableInput()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, mayRecover);

    const OpenResult opened = createPopplerEngine()->open(bytes, std::nullopt);
    // Garbage may open only on rows marked as recoverable, and then it must have at least one
    // page.
    if (opened.status == OpenStatus::Opened) {
        QVERIFY2(mayRecover, "garbage was reported as an open document");
        QVERIFY(opened.document);
        QVERIFY(opened.document->pageCount() >= 1);
        // Whatever was recovered must be usable without crashing.
        for (int p = 1; p <= opened.document->pageCount(); ++p) {
            try {
                textItemsOf(opened.document->pageText(p));
                opened.document->render(p, 0.5);
            } catch (const DocumentError &) {
                // a page that cannot be read is reported, which is fine
            }
        }
        return;
    }
    QVERIFY(!opened.document);
    // A Failed status must explain itself with a message.
    if (opened.status == OpenStatus::Failed) {
        QVERIFY(!opened.message.isEmpty());
    } else {
        // Only the truncated encrypted file can still be seen to need a password.
        QVERIFY2(mayRecover && opened.status == OpenStatus::PasswordRequired,
                 qPrintable(QStringLiteral("status %1").arg(int(opened.status))));
    }
}

void TestPdfOpen::staleCrossReferenceIsRepaired_data()
{
    QTest::addColumn<QByteArray>("offset");
    QTest::addColumn<tf::TextReader>("reader");

    // Rows are added only for the readers this build has, so a build without the core reader runs
    // the Qt rows alone.
    for (const TextReader reader : {TextReader::Qt, TextReader::Core}) {
        if (!textReaderAvailable(reader))
            continue;
        const char *name = reader == TextReader::Qt ? "Qt reader" : "core reader";
        // Two wrong offsets: 17 lands inside the file, 99999999 lies beyond its end.
        QTest::addRow("inside the file, %s", name) << QByteArray("17") << reader;
        QTest::addRow("past the end, %s", name) << QByteArray("99999999") << reader;
    }
}

void TestPdfOpen::staleCrossReferenceIsRepaired()
{
    QFETCH(QByteArray, offset);
    QFETCH(tf::TextReader, reader);
    // Files edited by hand or cut short in transfer often point startxref at
    // the wrong place; Poppler rebuilds the table by scanning the objects,
    // quietly: its complaints are no message for the user.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    QByteArray pdf = plainPdf();
    // at points just past the last "startxref\n", and end at the newline after the offset. In
    // "startxref\n1234\n%%EOF" the 1234 is replaced, for example by 17.
    const qsizetype at = pdf.lastIndexOf("startxref\n") + qsizetype(qstrlen("startxref\n"));
    const qsizetype end = pdf.indexOf('\n', at);
    pdf.replace(at, end - at, offset);
    // Opened with the row's reader, so each reader has to cope with the repaired table.
    const OpenResult opened = createPopplerEngine(reader)->open(pdf, std::nullopt);
    QCOMPARE(opened.status, OpenStatus::Opened);
    QCOMPARE(opened.document->pageCount(), 2);
    QCOMPARE(wordsOf(*opened.document, 1), QStringList({kSecret, QStringLiteral("statement")}));
    QCOMPARE(wordsOf(*opened.document, 2), QStringList({QStringLiteral("Second")}));
    // Page 1 must also render after the repair.
    QVERIFY(!opened.document->render(1, 0.5, nullptr, 1.0).isNull());
}

void TestPdfOpen::longPasswords_data()
{
    QTest::addColumn<QString>("password");

    // From 128 bytes on, Poppler's AES-256 check used to overrun its stack
    // ("stack smashing detected"); at 1,000 bytes with the password's bytes.
    QTest::newRow("127 ASCII bytes") << QString(127, u'p');
    // 128 bytes, one past the 127 bytes the file is keyed with.
    QTest::newRow("128 ASCII bytes") << QString(128, u'p');
    QTest::newRow("1000 ASCII bytes") << QString(1000, u'p');
    // é takes two bytes in UTF-8, so 64 of them make 128 bytes.
    QTest::newRow("64 two-byte characters (128 bytes)") << QString(64, QChar(0x00E9));
    // 63 ö make 126 bytes, so the 127-byte cut falls on the first x.
    QTest::newRow("63 two-byte characters, then ASCII") << QString(63, QChar(0x00F6)) + QString(70, u'x');
    // 500 three-byte characters make 1500 bytes. A cut at a character keeps 42 of them, 126 bytes.
    QTest::newRow("500 three-byte characters") << QString(500, QChar(0x20AC));
    // QString's count constructor takes a single QChar, which cannot hold a four-byte character,
    // so 200 x's are replaced one by one. That makes 800 bytes in UTF-8.
    QTest::newRow("200 four-byte characters") << QString(200, u'x').replace(u'x', QString::fromUcs4(U"\U0001F511"));
}

void TestPdfOpen::longPasswords()
{
    QFETCH(QString, password);
    // The file is keyed with the first 127 bytes (cut at a character), as the
    // format has writers do; everything after them makes no difference.
    const QByteArray encrypted = fixture::encryptWithQpdf(plainPdf(), fixture::passwordAsKeyed(password),
                                                          QStringLiteral("owner-pw"), m_dir.path());
    // qpdf was given passwordAsKeyed(password), while the engine below gets the full password;
    // both must lead to the same key.
    QVERIFY2(!encrypted.isEmpty(), "qpdf could not encrypt the fixture");
    const auto engine = createPopplerEngine();

    const OpenResult opened = engine->open(encrypted, password);
    QCOMPARE(opened.status, OpenStatus::Opened);
    QCOMPARE(wordsOf(*opened.document, 1), QStringList({kSecret, QStringLiteral("statement")}));
    const auto second = opened.document->independentReader();
    QVERIFY(second);
    QCOMPARE(wordsOf(*second, 2), QStringList({QStringLiteral("Second")}));

    // 300 extra characters past the keyed bytes make no difference, so the file still opens.
    QCOMPARE(engine->open(encrypted, password + QString(300, u'z')).status, OpenStatus::Opened);
    QString wrong = password;
    // No row starts with w, so changing the first character always gives a different password
    // within the keyed bytes.
    wrong[0] = u'w';
    const OpenResult refused = engine->open(encrypted, wrong);
    QCOMPARE(refused.status, OpenStatus::WrongPassword);
    // The refusal must not echo the wrong password.
    QVERIFY(!refused.message.contains(wrong));
    // A long password on a file encrypted with a short one is simply wrong.
    QCOMPARE(engine->open(m_encrypted, password).status, OpenStatus::WrongPassword);
}

void TestPdfOpen::onlyPagesThatExistAreCounted_data()
{
    QTest::addColumn<QByteArray>("pdf");
    QTest::addColumn<int>("listed");
    QTest::addColumn<int>("readable");
    QTest::addColumn<QString>("lastPageWord");

    // A page tree that claims a million pages but holds one. listedPageCount reports the claim,
    // pageCount the one page that reads, whose last word is "page".
    QTest::newRow("a million pages claimed over one") << fixture::overstatedPageTreePdf(1000000) << 1000000 << 1
                                                      << QStringLiteral("page");
    QList<FixturePage> pages;
    for (int p = 1; p <= 40; ++p) {
        FixturePage page;
        page.texts = {{72, 700, 12, QStringLiteral("Page%1").arg(p)}};
        pages.append(page);
    }
    QByteArray broken = fixture::buildPdf(pages);
    // The +1 skips the newline found by indexOf, and the 7 characters "6 0 obj" become "6 0 XXX".
    broken.replace(broken.indexOf("\n6 0 obj") + 1, 7, "6 0 XXX"); // page 2 no longer parses
    // Pages that read are counted without gaps, so the 39th counted page is the file's 40th and
    // ends with Page40.
    QTest::newRow("page 2 of 40 broken") << broken << 40 << 39 << QStringLiteral("Page40");
    // The same 40 pages unbroken: every listed page reads.
    QTest::newRow("honest file") << fixture::buildPdf(pages) << 40 << 40 << QStringLiteral("Page40");
}

void TestPdfOpen::onlyPagesThatExistAreCounted()
{
    QFETCH(QByteArray, pdf);
    QFETCH(int, listed);
    QFETCH(int, readable);
    QFETCH(QString, lastPageWord);

    const OpenResult opened = createPopplerEngine()->open(pdf, std::nullopt);
    QCOMPARE(opened.status, OpenStatus::Opened);
    // pageCount counts the pages that read; listedPageCount counts what the page tree lists.
    QCOMPARE(opened.document->pageCount(), readable);
    QCOMPARE(opened.document->listedPageCount(), listed);
    // Every counted page reads; the first past them is outside the document.
    QCOMPARE(wordsOf(*opened.document, readable).last(), lastPageWord);
    QVERIFY_THROWS_EXCEPTION(DocumentError, opened.document->pageText(readable + 1));
    const auto second = opened.document->independentReader();
    QVERIFY(second);
    // The independent reader counts the same pages.
    QCOMPARE(second->pageCount(), readable);
}

QTEST_GUILESS_MAIN(TestPdfOpen)
#include "tst_pdfopen.moc"
