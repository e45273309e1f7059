/*
 * ElidedButton is a push button that paints its caption cut to the current width with a trailing
 * ellipsis. shownText treats whatever sizeHint gives beyond the caption's advance as the button's
 * chrome. It fits the caption into the width left after that chrome. paintEvent and the tooltip
 * handling both use that result, so what is painted and the decision to show a tooltip always
 * agree.
 */
#include "ElidedButton.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace tf {

ElidedButton::ElidedButton(QWidget *parent)
    : QPushButton(parent)
{
}

QSize ElidedButton::minimumSizeHint() const
{
    // Room for the icon and a few letters; the rest elides.
    const QSize full = sizeHint();
    const int textWidth = fontMetrics().horizontalAdvance(text());
    const int shortest = fontMetrics().horizontalAdvance(QStringLiteral("Ab…"));
    // The hint keeps the chrome plus the width of "Ab…": with a 200-wide hint and a 150-wide
    // caption it is 50 plus that width. qMin keeps the full hint when the caption is already
    // shorter than "Ab…".
    return {qMin(full.width(), full.width() - textWidth + shortest), full.height()};
}

QString ElidedButton::shownText() const
{
    const int chrome = sizeHint().width() - fontMetrics().horizontalAdvance(text());
    return fontMetrics().elidedText(text(), Qt::ElideRight, qMax(0, width() - chrome));
}

void ElidedButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text = shownText();
    painter.drawControl(QStyle::CE_PushButton, option);
}

bool ElidedButton::event(QEvent *event)
{
    // A cut caption shows in full as the tooltip.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty() && shownText() != text()) {
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), text(), this);
        return true;
    }
    return QPushButton::event(event);
}

} // namespace tf
