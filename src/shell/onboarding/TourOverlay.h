#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>

QT_BEGIN_NAMESPACE
class QGraphicsOpacityEffect;
class QLabel;
class QPushButton;
class QVariantAnimation;
QT_END_NAMESPACE

namespace tf {

class TutorialController;

// Where the tour's tooltip goes beside a control (rectangles in window
// coordinates): to its right, or to its left when it would come within 20 px
// of the window's right edge (but never out of the window); kept inside the
// window's height.
struct TooltipPlacement
{
    QPoint topLeft;
    bool arrowOnLeft = true; // the arrow points left, at a control on the left
};
TooltipPlacement placeTourTooltip(const QRect &control, const QSize &window);

// The guided tour over the whole window: it takes every click (only its own
// buttons work), dims everything but a spotlight around the step's control
// and shows the step's tooltip beside it.
class TourOverlay : public QWidget
{
    Q_OBJECT
public:
    // host: the window; animationsOn: whether the spotlight and tooltip move.
    TourOverlay(QWidget *host, TutorialController &tutorial, std::function<bool()> animationsOn);

    static constexpr int kTooltipWidth = 320;
    static constexpr int kSpotlightMargin = 8;
    static constexpr int kSpotlightRadius = 12;

    QWidget *tooltip() const { return m_tooltip; }
    QLabel *titleLabel() const { return m_title; }
    QLabel *counterLabel() const { return m_counter; }
    QPushButton *endButton() const { return m_end; }
    QPushButton *nextButton() const { return m_next; }
    // Where the spotlight is heading and where the tooltip settles.
    QRect spotlightTarget() const { return m_spotTarget; }
    TooltipPlacement tooltipPlacement() const { return m_placement; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void showStep(int step);
    void finish();
    void relabel();
    // Recomputes the spotlight and tooltip for the control; moves them over
    // ms milliseconds (at once with 0).
    void place(int ms);
    int motion(int ms) const;

    QWidget *m_host;
    TutorialController &m_tutorial;
    std::function<bool()> m_animationsOn;
    QPointer<QWidget> m_control;
    int m_step = -1;
    QWidget *m_tooltip;
    QLabel *m_title;
    QLabel *m_text;
    QLabel *m_counter;
    QPushButton *m_end;
    QPushButton *m_next;
    QGraphicsOpacityEffect *m_fade = nullptr;
    QVariantAnimation *m_spotAnimation;
    QVariantAnimation *m_tipAnimation;
    QRectF m_spot;       // the spotlight as painted
    QRect m_spotTarget;  // where it is heading
    TooltipPlacement m_placement;
    QPoint m_tipFrom;
    QRectF m_spotFrom;
    bool m_fadingIn = false;
};

} // namespace tf
