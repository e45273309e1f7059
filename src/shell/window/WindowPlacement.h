#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>

#include <optional>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace tf {

class HostServices;

// Where the main window opens: at a size that suits the screen on a first
// start, then where the user left it (size, position, maximised), as long as
// that still fits one of the connected screens.
namespace WindowPlacement {

// Preference key of the window's saved geometry (QWidget::saveGeometry, in
// Base64).
inline constexpr char preferenceKey[] = "app_window_geometry";
// Share of the screen's available area a first start takes in each direction.
inline constexpr double firstStartShare = 0.85;

// A first start on a screen with this available area: 85 % of it in each
// direction but at least `minimum`, centred (from the top-left corner when
// the screen is smaller than `minimum`).
QRect firstStartGeometry(const QRect &available, const QSize &minimum);

// Whether a window with this normal (not maximised) geometry lies wholly on
// one of the screens' available areas, give or take a window border.
bool fitsAScreen(const QRect &normalGeometry, const QList<QRect> &availableAreas);

// The normal geometry recorded in QWidget::saveGeometry data; nothing when
// the data is not such a record.
std::optional<QRect> savedNormalGeometry(const QByteArray &saved);

// Gives the window its saved geometry when it fits a connected screen, its
// first-start geometry otherwise. Call before the window is shown.
void restore(QWidget *window, const HostServices &host);
// Keeps the window's geometry for the next run.
void save(const QWidget *window, HostServices &host);

} // namespace WindowPlacement
} // namespace tf
