#pragma once

#include <QAbstractButton>

QT_BEGIN_NAMESPACE
class QVariantAnimation;
QT_END_NAMESPACE

namespace tf {

// An on/off switch: a rounded track with a sliding knob. It is a checkable
// button, so clicks, Space and toggled() work as for a check box; the knob
// slides (at once in low-spec mode).
class ToggleSwitch : public QAbstractButton
{
    Q_OBJECT
public:
    explicit ToggleSwitch(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;
    // Called by setChecked, also while signals are blocked.
    void checkStateSet() override;

private:
    void slideKnob();

    QVariantAnimation *m_slide;
    qreal m_knob = 0; // 0 off .. 1 on
};

} // namespace tf
