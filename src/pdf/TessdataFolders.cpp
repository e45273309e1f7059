/*
 * Finds the recogniser's language data: a search list of folders (TESSDATA_PREFIX when set, then
 * three fixed system paths), the first folder holding a given language's ".traineddata" file, and
 * the languages installed across all of them. Earlier folders win, and a language found in several
 * folders is listed once.
 */
#include "TessdataFolders.h"

#include "OcrEngine.h"

#include <QDir>
#include <QFileInfo>

namespace tf {

QStringList tessdataFolders()
{
    QStringList folders;
    // An unset or empty variable adds no folder.
    const QByteArray fromEnv = qgetenv("TESSDATA_PREFIX");
    if (!fromEnv.isEmpty())
        folders.append(QString::fromLocal8Bit(fromEnv));
    folders << QStringLiteral("/usr/share/tesseract-ocr/5/tessdata") << QStringLiteral("/usr/share/tesseract-ocr/4.00/tessdata")
            << QStringLiteral("/usr/share/tessdata");
    return folders;
}

QString tessdataFolderWith(const QString &language)
{
    for (const QString &folder : tessdataFolders()) {
        if (QFileInfo::exists(folder + u'/' + language + QStringLiteral(".traineddata")))
            return folder;
    }
    return {};
}

// Listing the language files needs no recogniser, so the module stays
// unloaded until a page is read.
QStringList installedOcrLanguages()
{
    QStringList languages;
    for (const QString &folder : tessdataFolders()) {
        const QStringList files = QDir(folder).entryList({QStringLiteral("*.traineddata")}, QDir::Files, QDir::Name);
        for (const QString &file : files) {
            // "eng.traineddata" gives "eng". The orientation data "osd" is not a language to read,
            // so it is skipped.
            const QString language = file.chopped(int(qstrlen(".traineddata")));
            if (language != QLatin1String("osd") && !languages.contains(language))
                languages.append(language);
        }
    }
    return languages;
}

} // namespace tf
