#pragma once

#include <QWidget>

QT_BEGIN_NAMESPACE
class QGraphicsOpacityEffect;
class QVariantAnimation;
QT_END_NAMESPACE

namespace tf {

class DragDropManager;

// The "Drop PDF Here" frame over the page canvas area (`drop-overlay`) while
// files are dragged over the window. It covers the area it is given and
// follows its size, fades in and out, and lets every mouse event and the drop
// itself through to what lies below.
class DropOverlay : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kFadeMs = 200;

    DropOverlay(QWidget *area, DragDropManager &dragDrop);
    ~DropOverlay() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void fadeTo(bool visible);

    QWidget *m_area;
    QGraphicsOpacityEffect *m_opacity;
    QVariantAnimation *m_fade;
    bool m_shown = false;
};

} // namespace tf
