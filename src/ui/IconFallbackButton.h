#pragma once

#include <QPushButton>

namespace tf {

// A push button that shows its icon and whole caption; when it is narrower
// than that (long translations in narrow sidebars), the caption alone; when
// even that does not fit, the icon alone: the caption then shows as the
// tooltip and stays the accessible name. A button without an icon ends its
// caption in "…" instead.
class IconFallbackButton : public QPushButton
{
    Q_OBJECT
public:
    explicit IconFallbackButton(QWidget *parent = nullptr);

    QSize minimumSizeHint() const override;

    // The caption shown at the button's width now (empty: the icon alone).
    QString shownText() const;
    bool showsIcon() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    int captionOnlyWidth() const;
};

} // namespace tf
