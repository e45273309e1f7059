#pragma once

#include <QList>
#include <QString>

namespace tf {

class AppState;

// One entry of the documents drawer, in the order of the document list.
struct DocumentRow
{
    QString id;
    QString name;
    bool hasRows = false; // its saved state holds extracted rows
    bool active = false;

    friend bool operator==(const DocumentRow &, const DocumentRow &) = default;
};

QList<DocumentRow> documentRows(const AppState &state);

// The header's document count: "| PDF to CSV" with no documents, "| 1 Document",
// "| n Documents". Not translated.
QString documentCountSubtitle(qsizetype count);

// Whether a dropped path names a PDF: it ends in ".pdf", in any letter case.
bool isPdfPath(const QString &path);

// The file name of a dropped path: its last part, split at "\" or "/";
// "document.pdf" when that part is empty.
QString droppedFileName(const QString &path);

} // namespace tf
