/*
 * Reads the command line through one parser description, built by describe for every caller, so
 * the help text and the accepted options match. parse only reports what it finds; answerEarly and
 * fromApplication hand a fresh parser to QCommandLineParser::process, which prints and exits. File
 * arguments become cleaned absolute paths.
 */
#include "LaunchOptions.h"

#include "shell/AppIdentity.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QUrl>

namespace tf {

void LaunchOptions::describe(QCommandLineParser &parser)
{
    parser.setApplicationDescription(
        QStringLiteral("Turns bank statements delivered as PDF files into tables.\n"
                       "The files are added to the Tallyfold window already running, if there is one,\n"
                       "and the first of them is opened."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("files"), QStringLiteral("PDF statements to open."),
                                 QStringLiteral("[FILE.pdf ...]"));
}

LaunchOptions::Parsed LaunchOptions::parse(const QStringList &arguments, const QString &workingDir)
{
    QCommandLineParser parser;
    describe(parser);
    Parsed parsed;
    if (!parser.parse(arguments)) {
        parsed.errorText = parser.errorText();
        return parsed;
    }
    // addHelpOption also registers --help-all, so either option counts as a help request.
    parsed.help = parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"));
    parsed.version = parser.isSet(QStringLiteral("version"));
    for (const QString &argument : parser.positionalArguments()) {
        if (!argument.isEmpty())
            parsed.files.append(absolutePath(argument, workingDir));
    }
    return parsed;
}

void LaunchOptions::answerEarly(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const Parsed parsed = parse(arguments, QDir::currentPath());
    // Parse errors and plain runs return here; errors are reported later, by process in
    // fromApplication.
    if (!parsed.errorText.isEmpty() || (!parsed.help && !parsed.version))
        return;
    // process needs an application object for the name and version it prints, and a
    // QCoreApplication needs no display.
    QCoreApplication app(argc, argv);
    AppIdentity::applyNameAndVersion();
    QCommandLineParser parser;
    describe(parser);
    parser.process(app); // prints the answer and exits
}

LaunchOptions LaunchOptions::fromApplication()
{
    QCommandLineParser parser;
    describe(parser);
    parser.process(QCoreApplication::arguments());
    LaunchOptions options;
    options.files = parse(QCoreApplication::arguments(), QDir::currentPath()).files;
    return options;
}

QString LaunchOptions::absolutePath(const QString &argument, const QString &workingDir)
{
    if (argument.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        const QUrl url(argument);
        if (url.isLocalFile())
            return QDir::cleanPath(url.toLocalFile());
    }
    // With workingDir /tmp, ../a.pdf becomes /a.pdf and b//c.pdf becomes /tmp/b/c.pdf.
    return QDir::cleanPath(QDir(workingDir).absoluteFilePath(argument));
}

} // namespace tf
