#pragma once

#include "xlsx/Workbook.h"

#include <QObject>

#include <functional>

namespace tf {

// Builds the workbook on a worker thread (a large one takes a noticeable
// fraction of a second) and hands the file's bytes to done on the receiver's
// thread. Nothing is handed over when the receiver is gone by then.
void buildWorkbookInBackground(Workbook book, QObject *receiver, std::function<void(const Workbook::Bytes &)> done);

// What the user is told when a built workbook had cells cut to the most a
// spreadsheet cell holds (the first few named); empty when none was.
QString cutCellsNotice(const Workbook::Bytes &built);

} // namespace tf
