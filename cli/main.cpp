#include "headless/CliCommands.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {
bool isTerminal(FILE *stream)
{
#ifdef _WIN32
    return _isatty(_fileno(stream));
#else
    return isatty(fileno(stream));
#endif
}

int descriptorOf(FILE *stream)
{
#ifdef _WIN32
    return _fileno(stream);
#else
    return fileno(stream);
#endif
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tallyfold-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TALLYFOLD_VERSION));
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    // On the descriptors rather than the C streams: a write to a full disk
    // or a closed pipe then fails in the write itself instead of vanishing
    // into the C library's buffer.
    QFile out;
    QFile err;
    out.open(descriptorOf(stdout), QIODevice::WriteOnly | QIODevice::Unbuffered);
    err.open(descriptorOf(stderr), QIODevice::WriteOnly | QIODevice::Unbuffered);
    return tf::cli::run(app.arguments().mid(1), out, err, isTerminal(stderr));
}
