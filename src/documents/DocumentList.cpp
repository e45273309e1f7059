/*
 * Builds the documents drawer's rows from the application state, in list order. It also formats
 * the header's document count and takes file names from dropped paths.
 */
#include "DocumentList.h"

#include "core/AppState.h"

#include <QRegularExpression>

namespace tf {

QList<DocumentRow> documentRows(const AppState &state)
{
    QList<DocumentRow> rows;
    rows.reserve(state.documents.size());
    for (const DocumentEntry &entry : state.documents) {
        // A row is marked active when the state's active id equals its id, and has rows when its
        // saved state holds extracted data.
        rows.append({entry.id, entry.name, !entry.state.extractedData.isEmpty(),
                     state.activeDocId == entry.id});
    }
    return rows;
}

QString documentCountSubtitle(qsizetype count)
{
    if (count <= 0)
        return QStringLiteral("| PDF to CSV");
    if (count == 1)
        return QStringLiteral("| 1 Document");
    return QStringLiteral("| %1 Documents").arg(count);
}

bool isPdfPath(const QString &path)
{
    return path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
}

QString droppedFileName(const QString &path)
{
    // Both separators: the host may report Windows or Unix paths.
    static const QRegularExpression separators(QStringLiteral("[\\\\/]"));
    // "C:\docs\a.pdf" gives "a.pdf". A path that ends in a separator has an empty last part, so it
    // gets the default name.
    const QString last = path.split(separators).constLast();
    return last.isEmpty() ? QStringLiteral("document.pdf") : last;
}

} // namespace tf
