/*
 * Checks LaunchOptions: parse takes an argument list with the program name first plus a working
 * folder and reports the files as cleaned absolute paths, help and version flags, and an error
 * text; absolutePath turns one argument, a plain path or a file URL, into a cleaned absolute path
 * against a base folder. Both are data driven, each row giving the input and the expected result.
 */
#include "shell/launch/LaunchOptions.h"

#include <QDir>
#include <QTest>
#include <QUrl>

using namespace tf;

class TestLaunchOptions : public QObject
{
    Q_OBJECT

private slots:
    void parse_data()
    {
        // The same working folder is built again in parse, since the data function and the test
        // function share no locals.
        const QString cwd = QDir::cleanPath(QDir::tempPath() + QStringLiteral("/work"));
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("help");
        QTest::addColumn<bool>("version");
        QTest::addColumn<bool>("error");
        QTest::newRow("no arguments") << QStringList{} << QStringList{} << false << false << false;
        // "sub/./c.PDF" becomes cwd + "/sub/c.PDF" and "../a.pdf" resolves to the folder above
        // cwd; the files keep their order.
        QTest::newRow("relative and absolute, in order")
            << QStringList{"b.pdf", cwd + "/../a.pdf", "sub/./c.PDF"}
            << QStringList{cwd + "/b.pdf", QDir::cleanPath(cwd + "/../a.pdf"), cwd + "/sub/c.PDF"} << false
            << false << false;
        // A text file is kept, not filtered out here.
        QTest::newRow("any file is passed on; the drop path decides")
            << QStringList{"notes.txt"} << QStringList{cwd + "/notes.txt"} << false << false << false;
        // After "--", "-march.pdf" is taken as a file name, not as an option.
        QTest::newRow("a name that looks like an option, after --")
            << QStringList{"--", "-march.pdf"} << QStringList{cwd + "/-march.pdf"} << false << false << false;
        QTest::newRow("--help") << QStringList{"--help"} << QStringList{} << true << false << false;
        // Asking for help still records the file named beside it.
        QTest::newRow("-h with a file") << QStringList{"-h", "a.pdf"} << QStringList{cwd + "/a.pdf"} << true
                                        << false << false;
        QTest::newRow("--help-all") << QStringList{"--help-all"} << QStringList{} << true << false << false;
        QTest::newRow("--version") << QStringList{"--version"} << QStringList{} << false << true << false;
        QTest::newRow("-v") << QStringList{"-v"} << QStringList{} << false << true << false;
        // An unknown option yields an error text and no files, even though a.pdf was given.
        QTest::newRow("unknown option") << QStringList{"--frobnicate", "a.pdf"} << QStringList{} << false << false
                                        << true;
    }

    void parse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, files);
        QFETCH(bool, help);
        QFETCH(bool, version);
        QFETCH(bool, error);
        const QString cwd = QDir::cleanPath(QDir::tempPath() + QStringLiteral("/work"));
        // The program name is put in front so the arguments are laid out as a process receives
        // them.
        const LaunchOptions::Parsed parsed =
            LaunchOptions::parse(QStringList{QStringLiteral("tallyfold")} + arguments, cwd);
        QCOMPARE(parsed.files, files);
        QCOMPARE(parsed.help, help);
        QCOMPARE(parsed.version, version);
        QCOMPARE(!parsed.errorText.isEmpty(), error);
    }

    void absolutePath_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("path");
        const QString root = QDir::rootPath();
        const QString spaced = root + "home/me/My Statement.pdf";
        // FullyEncoded turns the space into %20; the expected result has the space back.
        QTest::newRow("file URL") << QUrl::fromLocalFile(spaced).toString(QUrl::FullyEncoded) << spaced;
        // The first four characters, the scheme, are replaced by "FILE" to check that its case
        // does not matter.
        QTest::newRow("file URL, capital scheme")
            << QUrl::fromLocalFile(root + "tmp/a.pdf").toString().replace(0, 4, "FILE") << root + "tmp/a.pdf";
        QTest::newRow("absolute, with dots") << root + "tmp/x/../y/./a.pdf" << root + "tmp/y/a.pdf";
        QTest::newRow("relative") << "a b.pdf" << QDir::cleanPath(QDir::tempPath() + "/a b.pdf");
        // "filed.pdf" begins with "file" but has no scheme, so it is resolved as a relative name.
        QTest::newRow("a name starting with file but no URL")
            << "filed.pdf" << QDir::cleanPath(QDir::tempPath() + "/filed.pdf");
    }

    void absolutePath()
    {
        QFETCH(QString, argument);
        QFETCH(QString, path);
        QCOMPARE(LaunchOptions::absolutePath(argument, QDir::tempPath()), path);
    }
};

QTEST_GUILESS_MAIN(TestLaunchOptions)
#include "tst_launch_options.moc"
