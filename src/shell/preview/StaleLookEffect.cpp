/*
 * Renders a widget's pixels as a faded greyscale image. The effect grabs the source in device
 * pixels, converts it with greyscale(), and paints it at kOpacity times the painter's current
 * opacity.
 */
#include "StaleLookEffect.h"

#include <QPainter>

namespace tf {

QImage greyscale(const QImage &image)
{
    // Converting first means every pixel is a 32-bit QRgb that the loop can rewrite in place,
    // whatever format the source had.
    QImage out = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < out.height(); ++y) {
        auto line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            // Premultiplied channels scale alike, so their grey is premultiplied too.
            const int grey = qGray(line[x]);
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]));
        }
    }
    return out;
}

void StaleLookEffect::draw(QPainter *painter)
{
    QPoint offset;
    const QPixmap source = sourcePixmap(Qt::DeviceCoordinates, &offset, QGraphicsEffect::NoPad);
    if (source.isNull())
        return;
    const QImage grey = greyscale(source.toImage());
    painter->save();
    // The offset and pixmap are in device coordinates, so any world transform is removed before
    // drawing; restore() puts it back.
    painter->setWorldTransform(QTransform());
    painter->setOpacity(painter->opacity() * kOpacity);
    painter->drawImage(offset, grey);
    painter->restore();
}

} // namespace tf
