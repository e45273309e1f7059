#pragma once

#include "DocumentModel.h"
#include "ExtractionPrefs.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tf {

// The columns of a document in the batch viewer and in its workbook sheet:
// the trimmed zone names of every page, placed by the xPct of the leftmost
// zone that bears each name; then the first row's other keys; PAGE NUMBER
// last, and only when page breaks show as a column.
QStringList batchColumns(const ZonesMap &zonesMap, const RowList &rows, const ExtractionPrefs &prefs);

// The rows as cell texts under the columns; a missing key gives an empty cell.
QList<QStringList> rowsUnderColumns(const RowList &rows, const QStringList &columns);

// Makes unique, workbook-valid sheet names, one document after the other.
// A name loses "[ ] * / \ ? :", is cut to 30 characters, becomes "Doc N" when
// nothing is left, and gets " (k)" when the workbook already has it (any
// letter case). It never starts or ends with an apostrophe, is never
// "History" (the format reserves it) and never holds more than 31 UTF-16
// units, the unit spreadsheets count in; a character is never cut in half.
class SheetNamer
{
public:
    QString next(const QString &documentName);
    const QStringList &names() const { return m_names; }

private:
    bool isTaken(const QString &name) const;

    QStringList m_names;
};

// One worksheet of the consolidated workbook.
struct BatchSheet
{
    QString documentId;
    QString name;
    QStringList columns;
    QList<QStringList> rows;
};

// A sheet per document whose saved state holds rows, in list order.
QList<BatchSheet> batchSheets(const QList<DocumentEntry> &documents, const ExtractionPrefs &prefs);

} // namespace tf
