#pragma once

#include <QGraphicsEffect>

namespace tf {

// Draws a widget faded and in grey tones: how results that no longer match
// the zones look until they are shown again.
class StaleLookEffect : public QGraphicsEffect
{
    Q_OBJECT
public:
    static constexpr qreal kOpacity = 0.4;

    using QGraphicsEffect::QGraphicsEffect;

protected:
    void draw(QPainter *painter) override;
};

// The image in grey tones, alpha kept.
QImage greyscale(const QImage &image);

} // namespace tf
