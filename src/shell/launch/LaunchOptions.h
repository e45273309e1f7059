#pragma once

#include <QString>
#include <QStringList>

QT_BEGIN_NAMESPACE
class QCommandLineParser;
QT_END_NAMESPACE

namespace tf {

// The application's command line: tallyfold [--help] [--version] [FILE.pdf ...].
struct LaunchOptions
{
    // The files to open, as absolute paths in the order given.
    QStringList files;

    // Answers --help and --version on standard output before any window
    // exists, so that they work without a display, and ends the process when
    // it does. Anything else (including Qt's own options such as -platform)
    // is left to fromApplication.
    static void answerEarly(int argc, char **argv);

    // Reads the running application's arguments. Unknown options, --help and
    // --version end the process the way QCommandLineParser does.
    static LaunchOptions fromApplication();

    // What the arguments (program name first) ask for; relative paths are
    // taken from workingDir. errorText says what was not understood.
    struct Parsed
    {
        QStringList files;
        bool help = false;
        bool version = false;
        QString errorText;
    };
    static Parsed parse(const QStringList &arguments, const QString &workingDir);

    // An argument as an absolute local path: a file: URL (as some file
    // managers pass) becomes its local path, a relative path is resolved
    // against workingDir.
    static QString absolutePath(const QString &argument, const QString &workingDir);

private:
    static void describe(QCommandLineParser &parser);
};

} // namespace tf
