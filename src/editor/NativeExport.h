#pragma once

#include "core/GridCsv.h"

#include <QString>

#include <optional>

namespace tf {

class HostServices;
class SheetModel;

// The titles, every row (blank filler rows included) and the column widths of a grid.
GridTable gridTableOf(const SheetModel &grid);

// Saves a table as CSV through the Save dialog, proposing baseName + ".csv":
// "File saved successfully!" once written, "Error saving file: " with the
// reason otherwise; a cancelled dialog does nothing. No table: nothing happens.
// Every table of the editor (balance, categories, summary) saves through here.
void handleNativeExport(HostServices &host, const std::optional<GridTable> &table, const QString &baseName);

} // namespace tf
