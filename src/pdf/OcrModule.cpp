// Finds and loads the text recognition module on first use (see
// TesseractModule.h) and answers the engine functions of OcrEngine.h through it.

#include "OcrEngine.h"
#include "TesseractModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace tf {

namespace {


QString executableFolder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

// Where the module is looked for: beside the programs as installed, and,
// for a program run from the build tree, where the build put it. An
// installed program never looks into a build tree.
QStringList moduleCandidates()
{
    const QString folder = executableFolder();
    QStringList candidates;
    if (!folder.isEmpty())
        candidates.append(QDir::cleanPath(QDir(folder).filePath(QStringLiteral(TALLYFOLD_OCR_MODULE_FROM_BINDIR "/" TALLYFOLD_OCR_MODULE_FILE))));
    const QString buildTree = QDir::cleanPath(QStringLiteral(TALLYFOLD_BUILD_TREE));
    if (!folder.isEmpty() && (folder == buildTree || folder.startsWith(buildTree + QLatin1Char('/'))))
        candidates.append(QStringLiteral(TALLYFOLD_OCR_MODULE_BUILT));
    return candidates;
}

// The module's engine maker, or null when it is missing or from another build.
TallyfoldOcrCreate loadModule()
{
    QStringList problems;
    for (const QString &path : moduleCandidates()) {
        if (!QFileInfo::exists(path))
            continue;
        // Never unloaded: engines made by it may live until the program ends.
        // Its symbols go global so that the engine finds the OpenMP runtime
        // the recogniser brings (it looks it up by name to keep it idle).
        QLibrary library(path);
        library.setLoadHints(QLibrary::ExportExternalSymbolsHint);
        if (!library.load()) {
            problems.append(library.errorString());
            continue;
        }
        const auto version = reinterpret_cast<TallyfoldOcrModuleVersion>(library.resolve(TALLYFOLD_OCR_MODULE_VERSION));
        const auto create = reinterpret_cast<TallyfoldOcrCreate>(library.resolve(TALLYFOLD_OCR_CREATE));
        if (!version || version() != kOcrModuleVersion || !create) {
            problems.append(QStringLiteral("%1 is from another build of the program").arg(path));
            continue;
        }
        return create;
    }
    qWarning("Text recognition is not available: the module %s was not found%s%s", TALLYFOLD_OCR_MODULE_FILE,
             problems.isEmpty() ? "" : " or did not load: ", qPrintable(problems.join(QStringLiteral("; "))));
    return {};
}

} // namespace

std::unique_ptr<OcrEngine> createTesseractEngine(const QString &languages)
{
    static const TallyfoldOcrCreate create = loadModule();
    if (!create)
        return {};
    return std::unique_ptr<OcrEngine>(create(&languages));
}

} // namespace tf
