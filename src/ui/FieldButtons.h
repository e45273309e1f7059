#pragma once

#include <QtGlobal>

QT_BEGIN_NAMESPACE
class QLineEdit;
QT_END_NAMESPACE

namespace tf {

// Names the small buttons Qt puts inside a text field (the clear button, an
// icon action such as the search glass) for screen readers, in the current
// language and again after every language change. Call it after the field's
// clear button and actions are set up.
void nameFieldButtons(QLineEdit *field);

} // namespace tf
