#include "headless/CliCommands.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

// Until the main window exists, the application shows what it does on the
// sample statement that ships with it: the extracted table as CSV.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Tallyfold"));
    const QDir samples(QStringLiteral(TALLYFOLD_SAMPLES_DIR));
    QFile out;
    QFile err;
    out.open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered);
    err.open(stderr, QIODevice::WriteOnly | QIODevice::Unbuffered);
    err.write("Tallyfold: extracting the sample statement with its template\n");
    return tf::cli::run({QStringLiteral("extract"), QStringLiteral("--template"),
                         samples.filePath(QStringLiteral("statement_zones.json")),
                         samples.filePath(QStringLiteral("statement.pdf"))},
                        out, err, false);
}
