/*
 * Applies the product identity from the header to Qt: application name and version, desktop entry
 * name, and the main window's object name, title, start size and icon. The icon combines one PNG
 * resource per entry of iconSizes, and the resources are registered on the first path lookup, so
 * callers need not register them first.
 */
#include "AppIdentity.h"

#include <QApplication>
#include <QWidget>

// Q_INIT_RESOURCE must be used outside any namespace.
static void registerShellResources()
{
    Q_INIT_RESOURCE(shell);
}

namespace tf::AppIdentity {

QString iconResourcePath(int size)
{
    // A function-local static runs the registration once, on the first call, even if calls come
    // from several threads; later calls skip it.
    static const bool registered = (registerShellResources(), true);
    Q_UNUSED(registered)
    return QStringLiteral(":/tallyfold/icons/tallyfold-%1.png").arg(size);
}

QIcon applicationIcon()
{
    QIcon icon;
    for (int size : iconSizes)
        icon.addFile(iconResourcePath(size), QSize(size, size));
    return icon;
}

void applyNameAndVersion()
{
    QCoreApplication::setApplicationName(QString::fromLatin1(productName));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(version));
}

void applyToApplication()
{
    applyNameAndVersion();
    QGuiApplication::setDesktopFileName(QString::fromLatin1(desktopId));
    QApplication::setWindowIcon(applicationIcon());
}

void applyToMainWindow(QWidget *window)
{
    window->setObjectName(QString::fromLatin1(mainWindowLabel));
    window->setWindowTitle(QString::fromLatin1(mainWindowTitle));
    window->resize(mainWindowStartSize);
    window->setWindowIcon(applicationIcon());
}

} // namespace tf::AppIdentity
