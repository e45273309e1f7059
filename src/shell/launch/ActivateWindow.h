#pragma once

#include <QtGlobal>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace tf {

// Brings the window to the user: shown, no longer minimized, raised above the
// others and given the focus as far as the window system allows (some refuse
// a window that asks for the focus by itself and mark it as wanting attention
// instead).
void activateWindow(QWidget *window);

} // namespace tf
