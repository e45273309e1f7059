#pragma once

#include <QJsonArray>
#include <QString>

namespace tf::fixture {

// Whether the independent XLSX reader (openpyxl, in the system's Python) is
// there; tests that need it skip without it.
bool workbookReaderAvailable();

// The sheets of an XLSX file as openpyxl reads them:
// [{"name": ..., "rows": [[cell text, ...], ...]}], blank cells as "". An
// empty array, with problem set, when the reader refuses the file.
QJsonArray readWorkbookBack(const QString &path, QString *problem);

} // namespace tf::fixture
