#pragma once

#include <QtGlobal>

QT_BEGIN_NAMESPACE
class QAbstractItemView;
QT_END_NAMESPACE

namespace tf {

// Makes a table one stop in the Tab order, as in dialogs and browsers: Tab
// and Shift+Tab (Ctrl+Tab and Ctrl+Shift+Tab as well) move the focus to the
// next or previous control, and the arrow keys move within the table.
void letTabLeaveTable(QAbstractItemView *view);

} // namespace tf
