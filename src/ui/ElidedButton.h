#pragma once

#include <QPushButton>

namespace tf {

// A push button whose caption ends in "…" instead of being cut when the
// button is narrower than its text (long translations in narrow sidebars);
// the full caption then shows as the tooltip.
class ElidedButton : public QPushButton
{
    Q_OBJECT
public:
    explicit ElidedButton(QWidget *parent = nullptr);

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

public:
    // The caption that fits the button's width now.
    QString shownText() const;
};

} // namespace tf
