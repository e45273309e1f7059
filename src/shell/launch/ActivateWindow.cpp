/*
 * Restores a minimized window by clearing only its minimized flag, then shows, raises and focuses
 * it; a null window is ignored.
 */
#include "ActivateWindow.h"

#include <QLoggingCategory>
#include <QWidget>

Q_LOGGING_CATEGORY(lcActivate, "tallyfold.launch.window", QtInfoMsg)

namespace tf {

void activateWindow(QWidget *window)
{
    if (!window)
        return;
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
    qCDebug(lcActivate) << "window raised";
}

} // namespace tf
