/*
 * Builds the starting state of a document and the ids and display names given to newly loaded
 * documents. Ids and names are made unique only by checking each candidate against the list passed
 * in, so callers must pass every loaded document for the result to differ from all of them.
 */
#include "DocumentModel.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>

namespace tf {

DocState DocState::initial()
{
    DocState s;
    // Page 1 starts with an empty zone list, and the highlight pointer holds an empty map, so a
    // fresh state never carries a null pointer.
    s.zonesMap.insert(1, {});
    s.extractedHighlights = std::make_shared<const HighlightMap>();
    return s;
}

QString newDocumentId(const QList<DocumentEntry> &existing)
{
    static const char alphabet[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    for (;;) {
        QString id = QString::number(QDateTime::currentMSecsSinceEpoch());
        // 36 is the alphabet's length without its terminating null, so each pick is a digit or
        // lowercase letter; a clash retries with a fresh timestamp and fresh characters.
        for (int i = 0; i < 9; ++i)
            id.append(QLatin1Char(alphabet[QRandomGenerator::global()->bounded(36)]));
        const bool taken = std::any_of(existing.begin(), existing.end(),
                                       [&](const DocumentEntry &e) { return e.id == id; });
        if (!taken)
            return id;
    }
}

QString distinctDocumentName(const QString &name, const QList<DocumentEntry> &existing)
{
    const auto taken = [&existing](const QString &candidate) {
        return std::any_of(existing.begin(), existing.end(), [&candidate](const DocumentEntry &entry) {
            // Case is ignored, so an existing "report" makes "Report" taken.
            return entry.name.compare(candidate, Qt::CaseInsensitive) == 0;
        });
    };
    if (!taken(name))
        return name;
    // Example: with "Statement" and "Statement (2)" loaded, n = 2 is taken and "Statement (3)" is
    // returned.
    for (int n = 2;; ++n) {
        const QString candidate = QStringLiteral("%1 (%2)").arg(name).arg(n);
        if (!taken(candidate))
            return candidate;
    }
}

QString documentNameFromFile(const QString &fileName)
{
    QString name = QFileInfo(fileName).fileName();
    // Only a final ".pdf" in any case is dropped: "a.PDF" gives "a", while "a.pdf.txt" stays
    // whole.
    if (name.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        name.chop(4);
    return name;
}

} // namespace tf
