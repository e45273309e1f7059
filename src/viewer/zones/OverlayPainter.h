#pragma once

#include <QImage>
#include <QRectF>
#include <QSizeF>

#include <optional>

class QPainter;

namespace tf {

class AppState;
class ZoneEditor;

// What a drag in progress adds on top of the zones, in overlay pixels.
struct OverlayFeedback
{
    QRectF createPreview;              // the rectangle being drawn; empty when none
    std::optional<QRectF> snapPreview; // where that rectangle would snap to
    QRectF marquee;                    // the box selection; empty when none

    static OverlayFeedback of(const ZoneEditor &editor);
};

// Paints the zone overlay: extraction highlights of the current page,
// text-run outlines, the zones with their label tabs and handles, then the
// drag feedback. Everything is in overlay pixels (page fractions times
// overlaySize); the painter's transform maps them onto the device.
//
// paint() draws over what the device already holds: a widget shares its
// window's backing store with the page raster beneath, which Qt has repainted
// by then, so clearing there would wipe the page out. render() starts from a
// cleared (transparent) image.
//
// Antialiasing stays off and rectangles are aligned to the device pixel grid,
// so that 1 px outlines are one device row wide at ratio 1 and two at ratio 2,
// never smeared over a neighbour.
class OverlayPainter
{
public:
    explicit OverlayPainter(const AppState &state);

    void paint(QPainter &painter, QSizeF overlaySize, const OverlayFeedback &feedback = {}) const;
    QImage render(QSizeF overlaySize, qreal devicePixelRatio = 1,
                  const OverlayFeedback &feedback = {}) const;

private:
    void paintHighlights(QPainter &painter, QSizeF overlaySize) const;
    void paintTextBounds(QPainter &painter, QSizeF overlaySize) const;
    void paintZones(QPainter &painter, QSizeF overlaySize) const;
    void paintFeedback(QPainter &painter, const OverlayFeedback &feedback) const;

    const AppState &m_state;
};

} // namespace tf
