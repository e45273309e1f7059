/*
 * Decides the main window's geometry at start-up and keeps it for the next run in the host's
 * preference store. restore decodes the Base64 record that QWidget::saveGeometry produced and
 * reads the normal geometry from its leading fields. It hands the record to restoreGeometry only
 * when that rectangle lies on a screen that is connected now. A missing, unreadable or off-screen
 * record, or a failed restore, falls back to a centred first-start rectangle. save writes the
 * record under the same key in the same Base64 form, so both calls must agree on preferenceKey.
 */
#include "WindowPlacement.h"

#include "host/HostServices.h"
#include "shell/AppIdentity.h"

#include <QDataStream>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace tf::WindowPlacement {

namespace {

// Window borders may reach a few pixels past the available area (invisible
// resize borders on Windows); such a window still fits.
constexpr int kBorderTolerance = 16;
// The leading mark of QWidget::saveGeometry data.
constexpr quint32 kGeometryMagic = 0x1D9D0CB;

// Rounds the share of a length to whole pixels and never goes below the minimum: a length of 1920
// gives lround(1632.0) = 1632, while a length of 500 against a minimum of 800 gives 800.
int share(int length, int minimum)
{
    return std::max(minimum, int(std::lround(length * firstStartShare)));
}

// Uses availableGeometry, so areas reserved by the system, such as a task bar, do not count as
// room for the window.
QList<QRect> connectedScreenAreas()
{
    QList<QRect> areas;
    for (const QScreen *screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    return areas;
}

} // namespace

// With an available area of 1920 x 1040 at the origin, the size becomes 1632 x 884 and the
// top-left (144, 78). The max(0, …) keeps the window at the area's top-left when the minimum is
// larger than the screen, instead of pushing it off to the left or above.
QRect firstStartGeometry(const QRect &available, const QSize &minimum)
{
    const QSize size(share(available.width(), minimum.width()), share(available.height(), minimum.height()));
    const QPoint topLeft(available.left() + std::max(0, (available.width() - size.width()) / 2),
                         available.top() + std::max(0, (available.height() - size.height()) / 2));
    return {topLeft, size};
}

bool fitsAScreen(const QRect &normalGeometry, const QList<QRect> &availableAreas)
{
    // An empty or inverted rectangle never fits, so a record holding such a geometry falls back to
    // the first-start geometry.
    if (!normalGeometry.isValid())
        return false;
    // Each area is widened by the tolerance on every side before the containment test, and one
    // area has to hold the whole rectangle: a window that straddles two screens does not fit.
    return std::any_of(availableAreas.begin(), availableAreas.end(), [&](const QRect &area) {
        return area.adjusted(-kBorderTolerance, -kBorderTolerance, kBorderTolerance, kBorderTolerance)
            .contains(normalGeometry);
    });
}

std::optional<QRect> savedNormalGeometry(const QByteArray &saved)
{
    // The record starts with a mark, a version, the frame and the normal
    // geometry; that start has stayed the same across Qt versions.
    QDataStream stream(saved);
    // Stream version 4.0 matches the encoding of these leading fields in the saved record; another
    // version could read the QRects differently.
    stream.setVersion(QDataStream::Qt_4_0);
    quint32 magic = 0;
    quint16 major = 0;
    quint16 minor = 0;
    QRect frame;
    QRect normal;
    // Short or foreign data leaves the stream in an error state, and that case is rejected
    // together with a wrong mark or a major version of 0.
    stream >> magic >> major >> minor >> frame >> normal;
    if (stream.status() != QDataStream::Ok || magic != kGeometryMagic || major < 1)
        return std::nullopt;
    return normal;
}

void restore(QWidget *window, const HostServices &host)
{
    // Each check has to pass in turn: a stored value, a readable record, a normal geometry that
    // fits a connected screen, and a successful restoreGeometry. Only then does the first-start
    // placement get skipped.
    if (const std::optional<QString> stored = host.preference(QString::fromLatin1(preferenceKey))) {
        const QByteArray saved = QByteArray::fromBase64(stored->toLatin1());
        const std::optional<QRect> normal = savedNormalGeometry(saved);
        if (normal && fitsAScreen(*normal, connectedScreenAreas()) && window->restoreGeometry(saved))
            return;
    }
    // A window that is not yet on a screen is placed on the primary screen; with no screen at all
    // its geometry is left untouched.
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    window->setGeometry(firstStartGeometry(screen->availableGeometry(), AppIdentity::mainWindowStartSize));
}

void save(const QWidget *window, HostServices &host)
{
    // saveGeometry includes the maximised state, so the next restore brings that back together
    // with the normal rectangle.
    host.setPreference(QString::fromLatin1(preferenceKey), QString::fromLatin1(window->saveGeometry().toBase64()));
}

} // namespace tf::WindowPlacement
