#pragma once

#include <QIcon>
#include <QSize>
#include <QString>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace tf::AppIdentity {

inline constexpr char productName[] = "tallyfold";
inline constexpr char version[] = "0.1.0";
// Names the per-user location of the preferences store.
inline constexpr char identifier[] = "com.tallyfold";
// The object name of the one main window.
inline constexpr char mainWindowLabel[] = "main";
inline constexpr char mainWindowTitle[] = "tallyfold";
// The title of the interface shown inside the window (header brand text).
inline constexpr char documentTitle[] = "Tallyfold";
inline constexpr QSize mainWindowStartSize(800, 600);
// The name of the desktop entry, the icon and the AppStream component
// (com.tallyfold.Tallyfold.desktop); Wayland compositors match windows to
// their entry by it.
inline constexpr char desktopId[] = "com.tallyfold.Tallyfold";

// The square application icon sizes built into the resources.
inline constexpr int iconSizes[] = {32, 128, 256};

// Resource path of the PNG icon of one of iconSizes.
QString iconResourcePath(int size);
// All icon sizes in one QIcon.
QIcon applicationIcon();

// Application name and version, for QCoreApplication as well.
void applyNameAndVersion();
// Name, version, desktop entry and window icon of the running QApplication.
void applyToApplication();
// Object name, title, start size and icon of the main window.
void applyToMainWindow(QWidget *window);

} // namespace tf::AppIdentity
