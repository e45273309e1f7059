#pragma once

#include <QWidget>

QT_BEGIN_NAMESPACE
class QPushButton;
class QVariantAnimation;
QT_END_NAMESPACE

namespace tf {

// The looping picture inside the row-tolerance help card: three pieces of one
// statement line sit on slightly different baselines; a tolerance band grows
// around the first piece's baseline and each piece it reaches joins that row,
// so the rows below fall from three to one. A still frame (all joined) in
// low-spec mode. Runs only while shown.
class RowToleranceAnimation : public QWidget
{
    Q_OBJECT
public:
    explicit RowToleranceAnimation(QWidget *parent = nullptr);

    // 0 .. 1 through one loop; for tests and still frames.
    qreal phase() const { return m_phase; }
    void setPhase(qreal phase);
    bool isRunning() const;
    // The tolerance shown at a phase, in the demo's page units.
    static qreal toleranceAt(qreal phase);
    // How many rows the three pieces make at a tolerance.
    static int rowCountAt(qreal tolerance);

    QSize sizeHint() const override { return QSize(248, 196); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void startOrStill();

    QVariantAnimation *m_loop;
    qreal m_phase = 1;
};

// The floating help card beside the "Row Tolerance" setting: a title, the
// animation, a one-line caption and a close button.
class RowToleranceDemo : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 280;

    explicit RowToleranceDemo(QWidget *parent);

    RowToleranceAnimation *animation() const { return m_animation; }
    QPushButton *closeButton() const { return m_close; }
    // Places the card beside the anchor (to its card's left when there is
    // room, else below it), inside this widget's parent.
    void placeBeside(const QWidget *anchor, const QWidget *drawerCard);

signals:
    void closeClicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applyEffects();

    RowToleranceAnimation *m_animation;
    QPushButton *m_close;
};

} // namespace tf
