/*
 * Draws the zone overlay for the current page from AppState with a QPainter, either over a device
 * that already holds the page or into a fresh transparent image. paint() runs four passes in a
 * fixed order: extraction highlights, text-run outlines, zones with their tabs and handles, then
 * drag feedback, so each later pass lands on top of the earlier ones. An empty overlay size skips
 * the page content but still draws the feedback, which is already in overlay pixels. Every
 * rectangle goes through the device-pixel alignment helpers, and the painter's state is saved and
 * restored around the whole pass.
 */
#include "OverlayPainter.h"

#include "viewer/ZoneEditor.h"
#include "viewer/ZoneGeometry.h"

#include "core/AppState.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace tf {

namespace {

const QColor kHighlightGreen(34, 197, 94);
const QColor kTextBoundsRed(255, 0, 0, 128);
const QColor kSelectedBlue(0x25, 0x63, 0xeb);
const QColor kStrictRed(0xef, 0x44, 0x44);
const QColor kPreviewBlue(0x3b, 0x82, 0xf6);
const QColor kSnapAmber(0xf5, 0x9e, 0x0b);

constexpr double kHighlightOpacityStale = 0.25;
constexpr double kHighlightOpacityCurrent = 0.4;
// The tab sits directly above the zone; its text starts kTabPadding in from the zone's left edge,
// and its baseline lies inside the tab, kTabBaseline above the zone's top.
constexpr double kTabHeight = 16;
constexpr double kTabPadding = 4;   // text inset from the zone's left edge
constexpr double kTabBaseline = 4;  // baseline above the zone's top edge

// Takes the colour by value, so the caller's colour is left unchanged; alpha is a fraction from 0
// to 1.
QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

QColor paletteColor(int colorIdx, double alpha = 1.0)
{
    // Stroke colour for the zone's palette index; a lower alpha turns it into the zone fill.
    const PaletteColor c = zoneStrokeColor(colorIdx);
    return withAlpha(QColor(c.red, c.green, c.blue), alpha);
}

// A pen whose dash lengths are given in pixels (Qt counts them in pen widths).
// Flat caps keep the dashes at their stated length.
QPen linePen(const QColor &color, double width, double dashOn = 0, double dashOff = 0)
{
    QPen pen(color, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    // Qt counts dash lengths in pen widths, so the pixel lengths are divided by the width. A 2 px
    // pen with 4 px dashes and 4 px gaps gets the pattern {2, 2}. A dashOn of zero keeps the line
    // solid.
    if (dashOn > 0)
        pen.setDashPattern({dashOn / width, dashOff / width});
    return pen;
}

// Moves the rectangle's edges onto whole device pixels, so that its fill and
// its aliased outline meet on the same pixel rows at any scale.
QRectF alignToDevice(const QPainter &painter, const QRectF &rect)
{
    const QTransform toDevice = painter.deviceTransform();
    // Only translations and scales are snapped. Under rotation or shear, rounding the mapped
    // bounding box would change the shape, so the rectangle is kept as given. A transform that
    // can't be inverted can't be mapped back, so it is skipped too.
    if (!toDevice.isInvertible() || toDevice.type() > QTransform::TxScale)
        return rect;
    const QRectF device = toDevice.mapRect(rect);
    // At ratio 2, a left edge at 10.3 overlay pixels maps to 20.6, rounds to 21 and maps back to
    // 10.5. Each edge is rounded on its own, so the width can change by up to one device pixel.
    const QRectF rounded(QPointF(std::round(device.left()), std::round(device.top())),
                         QPointF(std::round(device.right()), std::round(device.bottom())));
    return toDevice.inverted().mapRect(rounded);
}

QPointF alignToDevice(const QPainter &painter, QPointF point)
{
    const QTransform toDevice = painter.deviceTransform();
    if (!toDevice.isInvertible() || toDevice.type() > QTransform::TxScale)
        return point;
    const QPointF device = toDevice.map(point);
    // This is the same snap for a single point; it places the handle centres.
    return toDevice.inverted().map(QPointF(std::round(device.x()), std::round(device.y())));
}

void fillAndOutline(QPainter &painter, const QRectF &rect, const QColor &fill, const QPen &pen)
{
    const QRectF aligned = alignToDevice(painter, rect);
    // The fill and the outline share one aligned rectangle. The pen and the empty brush stay set
    // on the painter afterwards.
    painter.fillRect(aligned, fill);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(aligned);
}

const QFont &labelFont()
{
    // The font is built once, on first use, and every tab shares it.
    static const QFont font = [] {
        QFont f(QStringLiteral("sans-serif"));
        f.setStyleHint(QFont::SansSerif);
        f.setPixelSize(10);
        f.setBold(true);
        return f;
    }();
    return font;
}

void paintLabelTab(QPainter &painter, const Zone &zone, const QRectF &zoneRect, bool selected)
{
    // Strict zones get a glyph appended to their name.
    const QString text = zone.strict() ? zone.name + QStringLiteral(" \u2702") : zone.name;
    const QFontMetricsF metrics(labelFont(), painter.device());
    // The tab is as wide as the text plus padding on both sides, so a 40 px name gives a 48 px
    // tab.
    const double width = metrics.horizontalAdvance(text) + 2 * kTabPadding;
    const QRectF tab(zoneRect.left(), zoneRect.top() - kTabHeight, width, kTabHeight);
    // Only selected or strict zones reach this point. The tab is blue when the zone is selected
    // and red for a strict zone that isn't.
    painter.fillRect(alignToDevice(painter, tab), selected ? kSelectedBlue : kStrictRed);

    painter.setFont(labelFont());
    painter.setPen(Qt::white);
    // The text is drawn at a baseline point rather than inside the tab rectangle, so it isn't
    // clipped to the tab.
    painter.drawText(QPointF(zoneRect.left() + kTabPadding, zoneRect.top() - kTabBaseline), text);
}

void paintHandles(QPainter &painter, const QRectF &zoneRect)
{
    const double half = kHandlePaintSize / 2;
    for (ZoneHandle handle : kHandlePaintOrder) {
        // Each centre is snapped first, so the square built around it starts from a grid point;
        // fillAndOutline then aligns the square itself.
        const QPointF centre = alignToDevice(painter, handlePoint(zoneRect, handle));
        fillAndOutline(painter,
                       QRectF(centre.x() - half, centre.y() - half, kHandlePaintSize,
                              kHandlePaintSize),
                       Qt::white, linePen(kSelectedBlue, 1));
    }
}

} // namespace

OverlayFeedback OverlayFeedback::of(const ZoneEditor &editor)
{
    // Collects the editor's create preview, snap preview and marquee rectangles as they stand when
    // called.
    return {editor.createPreviewRect(), editor.snapPreviewRect(), editor.marqueeRect()};
}

OverlayPainter::OverlayPainter(const AppState &state)
    : m_state(state)
{
}

void OverlayPainter::paint(QPainter &painter, QSizeF overlaySize, const OverlayFeedback &feedback) const
{
    painter.save();
    // Antialiasing is turned off for the whole pass. The surrounding save and restore give the
    // caller back its own hints, pen and brush.
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (!overlaySize.isEmpty()) {
        paintHighlights(painter, overlaySize);
        paintTextBounds(painter, overlaySize);
        paintZones(painter, overlaySize);
    }
    paintFeedback(painter, feedback);
    painter.restore();
}

QImage OverlayPainter::render(QSizeF overlaySize, qreal devicePixelRatio,
                              const OverlayFeedback &feedback) const
{
    // The image is sized in device pixels, so a 200×100 overlay at ratio 2 gives a 400×200 image.
    // Setting the ratio lets the painter keep drawing in the 200×100 overlay pixels.
    QImage image((overlaySize * devicePixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    // This fill is needed because a new QImage holds uninitialised pixels.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(painter, overlaySize, feedback);
    return image;
}

void OverlayPainter::paintHighlights(QPainter &painter, QSizeF overlaySize) const
{
    // Only the shown page's highlights are drawn; when that page has none, the pass draws nothing.
    const HighlightList highlights = m_state.highlights().value(m_state.pageNum);
    if (highlights.isEmpty())
        return;
    // Stale results (or none on show) are drawn fainter than current ones.
    const double opacity = m_state.resultsLook() == ResultsLook::Current ? kHighlightOpacityCurrent
                                                                          : kHighlightOpacityStale;
    const QColor fill = withAlpha(kHighlightGreen, opacity);
    for (const Highlight &h : highlights) {
        // The intersect fields are page fractions, which are turned into overlay pixels here.
        const QRectF r = pixelRectFromPage(
            QRectF(h.intersectX, h.intersectY, h.intersectW, h.intersectH), overlaySize);
        painter.fillRect(alignToDevice(painter, r), fill);
    }
}

void OverlayPainter::paintTextBounds(QPainter &painter, QSizeF overlaySize) const
{
    // Outlines are drawn only when the toggle is on and there are boxes to show.
    if (!m_state.showTextBounds || m_state.debugTextBoxes.isEmpty())
        return;
    painter.setPen(linePen(kTextBoundsRed, 1));
    painter.setBrush(Qt::NoBrush);
    for (const RunBox &box : m_state.debugTextBoxes) {
        const QRectF r = pixelRectFromPage(QRectF(box.normX, box.normY, box.normW, box.normH),
                                           overlaySize);
        painter.drawRect(alignToDevice(painter, r));
    }
}

void OverlayPainter::paintZones(QPainter &painter, QSizeF overlaySize) const
{
    const ZoneList zones = m_state.pageZones();
    for (const Zone &zone : zones) {
        // The rectangle is aligned here so that the tab and handles are placed from the same edges
        // as the outline.
        const QRectF r = alignToDevice(painter, zonePixelRect(zone, overlaySize));
        const bool selected = m_state.selectedZoneIds.contains(zone.id);
        const QColor stroke = selected ? kSelectedBlue : paletteColor(zone.colorIdx);
        // A selected zone gets a blue 2 px outline. Its fill keeps the zone's own palette colour
        // either way.
        const double width = selected ? 2 : 1;
        // Strict zones get a dashed outline: 4 px on, 2 px off.
        const QPen pen = zone.strict() ? linePen(stroke, width, 4, 2) : linePen(stroke, width);
        fillAndOutline(painter, r, paletteColor(zone.colorIdx, kZoneFillAlpha), pen);

        // These are painted zone by zone, so a later zone's fill can cover an earlier zone's tab
        // or handles where they overlap.
        if (selected || zone.strict())
            paintLabelTab(painter, zone, r, selected);
        if (selected)
            paintHandles(painter, r);
    }
}

void OverlayPainter::paintFeedback(QPainter &painter, const OverlayFeedback &feedback) const
{
    // QRectF::isNull is true only when width and height are both zero, so any rectangle with some
    // size counts as present.
    if (!feedback.createPreview.isNull()) {
        fillAndOutline(painter, feedback.createPreview, withAlpha(kPreviewBlue, 0.2),
                       linePen(kPreviewBlue, 1));
        // The snap target is shown only while a create preview is being drawn.
        if (feedback.snapPreview) {
            fillAndOutline(painter, *feedback.snapPreview, withAlpha(kSnapAmber, 0.1),
                           linePen(kSnapAmber, 2, 4, 4));
        }
    }
    // The marquee is drawn whether or not a create preview is shown.
    if (!feedback.marquee.isNull()) {
        fillAndOutline(painter, feedback.marquee, withAlpha(kPreviewBlue, 0.1),
                       linePen(kPreviewBlue, 1, 5, 3));
    }
}

} // namespace tf
