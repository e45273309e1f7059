/*
 * A one-line label that paints its text cut to the contents width with a trailing ellipsis. The
 * tooltip is set to the full text only when it does not fit, and it is checked again on every
 * resize.
 */
#include "ElidedLabel.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace tf {

ElidedLabel::ElidedLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize ElidedLabel::minimumSizeHint() const
{
    // Room for a few characters and the ellipsis; the layout may give more.
    const QFontMetrics fm(font());
    // The minimum allows room for "Wwww…", so a layout can shrink the label far below its text
    // width.
    return {fm.horizontalAdvance(QStringLiteral("Wwww…")), QLabel::minimumSizeHint().height()};
}

void ElidedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    const QRect area = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
    // Qt::TextSingleLine draws line breaks as spaces, so the label never grows taller than one
    // line.
    style()->drawItemText(&painter, area, int(alignment()) | Qt::TextSingleLine, option.palette, isEnabled(),
                          shown, foregroundRole());
}

void ElidedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    updateToolTip();
}

void ElidedLabel::updateToolTip()
{
    const bool cut = fontMetrics().horizontalAdvance(text()) > contentsRect().width();
    // An empty tooltip clears the one a previous, narrower size had set.
    setToolTip(cut ? text() : QString());
}

} // namespace tf
