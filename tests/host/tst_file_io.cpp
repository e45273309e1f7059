// Atomic file writes where they go wrong: a full disk, and targets that are
// not regular files.

#include "PdfFixture.h"
#include "TinyFilesystem.h"
#include "host/FileIo.h"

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

namespace {

// An unopenable file reads as empty, so a missing file and an empty one compare the same.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Deterministic letters a to z; for seed 3, index 0 gives 'd' and index 1 gives (3 + 7) % 26 = 10,
// 'k'.
QByteArray pattern(qsizetype size, char seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char('a' + (seed + i * 7) % 26);
    return bytes;
}

} // namespace

class TestFileIo : public QObject
{
    Q_OBJECT

private slots:
    void fullDisk_data();
    void fullDisk();
    void fifoIsWrittenThrough();
    void foldersAndMissingFolders();
};

void TestFileIo::fullDisk_data()
{
    // Each row fills a small file system to freeBytes, writes writeSize bytes over an optional
    // existing file, and says whether the write should succeed.
    QTest::addColumn<qint64>("existingSize"); // 0: no file there yet
    QTest::addColumn<qint64>("freeBytes");
    QTest::addColumn<qint64>("writeSize");
    QTest::addColumn<bool>("fits");

    // Outputs under Qt's 16 kB write buffer used to be committed half written.
    QTest::newRow("small output over an 18 kB file, disk full") << qint64(18000) << qint64(0) << qint64(3000) << false;
    // 11000 bytes cannot fit in 8192 free bytes, so the write must fail and leave the 18000 byte
    // file intact.
    QTest::newRow("11 kB output, 8 kB free") << qint64(18000) << qint64(8192) << qint64(11000) << false;
    QTest::newRow("small new file, disk full") << qint64(0) << qint64(0) << qint64(500) << false;
    QTest::newRow("40 kB output, 8 kB free") << qint64(0) << qint64(8192) << qint64(40000) << false;
    // 11000 bytes fit in 24576 free bytes, so this row expects success.
    QTest::newRow("11 kB output, 24 kB free") << qint64(18000) << qint64(24576) << qint64(11000) << true;
}

void TestFileIo::fullDisk()
{
    QFETCH(qint64, existingSize);
    QFETCH(qint64, freeBytes);
    QFETCH(qint64, writeSize);
    QFETCH(bool, fits);

    fixture::TinyFilesystem disk;
    // Without a mountable tiny file system the test is skipped, with the fixture's reason in the
    // message.
    if (!disk.mounted())
        QSKIP(qPrintable(QStringLiteral("no tiny file system to fill (%1)").arg(disk.whyNot())));
    const QString target = disk.filePath(QStringLiteral("table.csv"));
    const QByteArray previous = pattern(existingSize, 3);
    if (existingSize > 0)
        QVERIFY(fixture::writeFile(target, previous));
    const qint64 available = disk.leaveFree(freeBytes);
    // The space actually left may exceed the request by up to 4096 bytes but never go below zero.
    QVERIFY2(available >= 0 && available <= freeBytes + 4096, qPrintable(QString::number(available)));

    const QByteArray bytes = pattern(writeSize, 11);
    // An empty optional means success; otherwise it holds an error message.
    const std::optional<QString> error = writeFileAtomically(target, bytes);
    if (fits) {
        QVERIFY2(!error, qPrintable(error.value_or(QString())));
        QCOMPARE(readAll(target), bytes);
    } else {
        QVERIFY2(error, "a write onto a full disk was reported as done");
        QVERIFY2(error->contains(QStringLiteral("table.csv")), qPrintable(*error));
        // On failure the target must be unchanged: absent when nothing was there, otherwise byte
        // for byte the previous content.
        QCOMPARE(QFileInfo::exists(target), existingSize > 0);
        QCOMPARE(readAll(target), previous);
    }
    // No temporary file is left behind.
    QStringList expected = {"filler"};
    if (existingSize > 0 || fits)
        expected.append(QStringLiteral("table.csv"));
    // Hidden entries are listed too, so a temporary file with a leading dot would show up; only
    // the filler file and the target may remain.
    QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
}

void TestFileIo::fifoIsWrittenThrough()
{
#ifdef Q_OS_UNIX
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A FIFO's writer blocks on open until a reader appears, and 100000 bytes overflow the pipe
    // buffer, so the reader runs concurrently.
    const QByteArray bytes = pattern(100000, 5); // more than a pipe holds at once

    QFuture<QByteArray> reader = QtConcurrent::run([fifo] { return readAll(fifo); });
    const std::optional<QString> error = writeFileAtomically(fifo, bytes);
    QVERIFY2(!error, qPrintable(error.value_or(QString())));
    reader.waitForFinished();
    QCOMPARE(reader.result(), bytes);

    // Still a pipe, not a regular file put in its place.
    const QFileInfo after(fifo);
    QVERIFY(after.exists());
    QVERIFY(!after.isFile());
    // QDir::System is needed for the FIFO to be listed; only the pipe itself may be in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"pipe"});
#else
    QSKIP("named pipes are a Unix test");
#endif
}

void TestFileIo::foldersAndMissingFolders()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Writing onto a folder must fail with a message mentioning "folder".
    const auto folderError = writeFileAtomically(dir.path(), "x");
    QVERIFY(folderError && folderError->contains(QStringLiteral("folder")));
    const auto missing = writeFileAtomically(dir.filePath(QStringLiteral("absent/out.csv")), "x");
    // A missing parent folder must fail with "does not exist", and the folder must not be created.
    QVERIFY(missing && missing->contains(QStringLiteral("does not exist")));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("absent"))));
}

QTEST_GUILESS_MAIN(TestFileIo)
#include "tst_file_io.moc"
