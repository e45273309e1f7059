/*
 * Loads SVG icons from resources compiled into the library, replaces their currentColor with a
 * chosen colour, and wraps the text in an icon engine that renders at the exact pixel size
 * requested. icon() builds a normal copy in the given colour and a disabled copy in
 * theme::textFaint. svg() is the shared loader. blank() uses the same engine with an empty
 * drawing.
 */
#include "Icons.h"

#include "Theme.h"

#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <QSvgRenderer>

// Resources of a static library must be registered by hand, from outside
// any namespace.
static void initUiResources()
{
    Q_INIT_RESOURCE(ui);
}

namespace tf::icons {

namespace {

// The function-local static runs the registration once, on the first icon request, under C++'s
// thread-safe static initialisation.
void initResources()
{
    static const bool done = [] {
        initUiResources();
        return true;
    }();
    Q_UNUSED(done);
}

// Renders the SVG at the exact pixel size asked for, so icons stay sharp on
// high-density screens instead of being scaled from one bitmap.
class SvgIconEngine final : public QIconEngine
{
public:
    SvgIconEngine(QByteArray normal, QByteArray disabled)
        : m_normal(std::move(normal))
        , m_disabled(std::move(disabled))
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        // Each paint parses the SVG bytes anew; Disabled mode takes the faint copy and every other
        // mode the normal one.
        QSvgRenderer renderer(mode == QIcon::Disabled ? m_disabled : m_normal);
        renderer.render(painter, QRectF(rect));
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // The bitmap is made in device pixels and then tagged with the ratio, so a 16×16 request
        // at scale 2 draws 32×32 that Qt shows in 16 logical pixels.
        QPixmap pm(size * scale);
        pm.fill(Qt::transparent);
        {
            // The painter is scoped so it finishes with the pixmap before the ratio is set and the
            // pixmap returned.
            QPainter p(&pm);
            p.setRenderHint(QPainter::Antialiasing);
            paint(&p, QRect(QPoint(0, 0), pm.size()), mode, state);
        }
        pm.setDevicePixelRatio(scale);
        return pm;
    }

    QIconEngine *clone() const override { return new SvgIconEngine(m_normal, m_disabled); }

private:
    QByteArray m_normal;
    QByteArray m_disabled;
};

} // namespace

QByteArray svg(const QString &name, const QColor &color)
{
    initResources();
    QFile file(QStringLiteral(":/tallyfold/icons/%1.svg").arg(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray text = file.readAll();
    // Every occurrence is replaced by the colour in "#rrggbb" form from QColor::name.
    text.replace("currentColor", color.name().toLatin1());
    return text;
}

QIcon icon(const QString &name, const QColor &color)
{
    const QByteArray normal = svg(name, color);
    // A missing file gives a null icon rather than an engine that would draw nothing.
    if (normal.isEmpty())
        return {};
    return QIcon(new SvgIconEngine(normal, svg(name, theme::textFaint)));
}

QIcon blank()
{
    static const QByteArray empty =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24"/>)";
    return QIcon(new SvgIconEngine(empty, empty));
}

} // namespace tf::icons
