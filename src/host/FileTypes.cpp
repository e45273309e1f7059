/*
 * Turns FileFilter values into the name-filter strings QFileDialog reads and into a default save
 * suffix, maps a file name to a MIME type by its suffix, and makes a proposed save name usable as
 * a file name. bareExtension is the one normalizer the filter functions share, so "csv", ".csv"
 * and "*.csv" all give the same result.
 */
#include "FileTypes.h"

#include <QFileInfo>

namespace tf {

namespace {

// Trims whitespace, then strips one leading "*." or "." (in that order), so " *.csv " becomes
// "csv"; only one prefix goes, so "..csv" leaves ".csv".
QString bareExtension(QString extension)
{
    extension = extension.trimmed();
    if (extension.startsWith(QLatin1String("*.")))
        extension.remove(0, 2);
    else if (extension.startsWith(QLatin1Char('.')))
        extension.remove(0, 1);
    return extension;
}

} // namespace

QString nameFilterString(const FileFilter &filter)
{
    QStringList patterns;
    for (const QString &extension : filter.extensions) {
        const QString bare = bareExtension(extension);
        if (!bare.isEmpty())
            patterns.append(QStringLiteral("*.") + bare);
    }
    // A filter whose extensions are all empty after stripping, e.g. {"All", {""}}, gives "All
    // (*)", which matches any file.
    if (patterns.isEmpty())
        patterns.append(QStringLiteral("*"));
    // Example: {"CSV", {"csv", ".tsv"}} gives "CSV (*.csv *.tsv)".
    return QStringLiteral("%1 (%2)").arg(filter.name, patterns.join(QLatin1Char(' ')));
}

QStringList nameFilterStrings(const QList<FileFilter> &filters)
{
    QStringList result;
    for (const FileFilter &filter : filters)
        result.append(nameFilterString(filter));
    return result;
}

QString defaultSuffix(const QList<FileFilter> &filters)
{
    if (filters.isEmpty())
        return QString();
    // Only the first filter counts, and within it the first extension that is not empty after
    // stripping, e.g. {"", "*.json"} gives "json".
    for (const QString &extension : filters.first().extensions) {
        const QString bare = bareExtension(extension);
        if (!bare.isEmpty())
            return bare;
    }
    return QString();
}

QString mimeTypeForFileName(const QString &fileName)
{
    // suffix() is the part after the last dot, so "report.tar.PDF" gives "pdf"; lowering it makes
    // the match ignore case.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("pdf"))
        return QStringLiteral("application/pdf");
    if (suffix == QLatin1String("json"))
        return QStringLiteral("application/json");
    return QStringLiteral("application/octet-stream");
}

QString safeProposedFileName(const QString &name)
{
    static const QString refused = QStringLiteral("\\/:*?\"<>|");
    QString result;
    result.reserve(name.size());
    // Each character is swapped one for one, so the length does not change: "a/b:c" becomes
    // "a_b_c".
    for (QChar c : name)
        result.append(c.unicode() < 0x20 || c.unicode() == 0x7f || refused.contains(c)
                          ? QLatin1Char('_')
                          : c);
    // Windows drops trailing dots and spaces silently, which would change the name.
    while (result.endsWith(QLatin1Char('.')) || result.endsWith(QLatin1Char(' ')))
        result.chop(1);
    // This mainly drops leading whitespace, since the loop above has already removed trailing
    // spaces; a name such as "..." ends up empty and becomes "untitled".
    result = result.trimmed();
    return result.isEmpty() ? QStringLiteral("untitled") : result;
}

} // namespace tf
