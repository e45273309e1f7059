/*
 * Turns a sheet grid into a GridTable and saves such a table as CSV through the host's Save dialog
 * and file writer. The CSV text is built before the dialog opens and captured by value, so the
 * file gets the table as it was when the call was made. Both callbacks capture the host by
 * reference, so the host must outlive the dialog and the write.
 */
#include "NativeExport.h"

#include "grid/SheetModel.h"

#include "host/HostServices.h"

#include <QLoggingCategory>

namespace tf {

Q_LOGGING_CATEGORY(lcExport, "tallyfold.export")

GridTable gridTableOf(const SheetModel &grid)
{
    return GridTable{grid.getHeaders(), grid.getData(), grid.getWidth()};
}

void handleNativeExport(HostServices &host, const std::optional<GridTable> &table, const QString &baseName)
{
    if (!table)
        return;
    const QString text = gridCsvText(table->titles, table->rows);
    host.pickSavePath(baseName + QStringLiteral(".csv"), {FileFilter{QStringLiteral("CSV File"), {QStringLiteral("csv")}}},
                      [&host, text](const std::optional<QString> &path) {
                          if (!path)
                              return;
                          host.writeTextFile(*path, text, [&host](const std::optional<QString> &error) {
                              if (error) {
                                  qCWarning(lcExport) << "Error saving file:" << *error;
                                  host.showMessage(QStringLiteral("Error saving file: ") + *error);
                                  return;
                              }
                              host.showMessage(QStringLiteral("File saved successfully!"));
                          });
                      });
}

} // namespace tf
