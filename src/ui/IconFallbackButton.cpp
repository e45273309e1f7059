/*
 * Chooses, from the button's current width, between icon with caption, caption alone, icon alone,
 * or, without an icon, a caption cut short with "…", and paints that choice through the style.
 * minimumSizeHint lets a layout shrink the button that far. showsIcon and shownText read width()
 * each time they are called, so the choice follows every resize. The event override shows a hidden
 * or cut caption as the tooltip when no tooltip is set.
 */
#include "IconFallbackButton.h"

#include <QHelpEvent>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QToolTip>

namespace tf {

namespace {
// Between the icon and the caption (the style's default).
constexpr int kIconGap = 4;
} // namespace

IconFallbackButton::IconFallbackButton(QWidget *parent)
    : QPushButton(parent)
{
}

// The height stays full and only the caption's width goes. With an icon, the caption and its gap
// are dropped, e.g. sizeHint 120 wide with an 80-pixel caption gives 36. Without an icon, room for
// "Ab…" stays; a caption shorter than that keeps the full width through qMin.
QSize IconFallbackButton::minimumSizeHint() const
{
    const QSize full = sizeHint();
    const int textWidth = fontMetrics().horizontalAdvance(text());
    if (!icon().isNull())
        return {qMin(full.width(), full.width() - textWidth - kIconGap), full.height()};
    // Room for a few letters; the rest elides.
    const int shortest = fontMetrics().horizontalAdvance(QStringLiteral("Ab…"));
    return {qMin(full.width(), full.width() - textWidth + shortest), full.height()};
}

// sizeHint with the icon and its gap taken off; without an icon it is sizeHint itself.
int IconFallbackButton::captionOnlyWidth() const
{
    return icon().isNull() ? sizeHint().width() : sizeHint().width() - iconSize().width() - kIconGap;
}

// The icon shows when everything fits or when even the caption alone does not; between those two
// widths only the caption shows.
bool IconFallbackButton::showsIcon() const
{
    return !icon().isNull() && (width() >= sizeHint().width() || width() < captionOnlyWidth());
}

QString IconFallbackButton::shownText() const
{
    if (width() >= captionOnlyWidth())
        return text();
    if (!icon().isNull())
        return QString();
    // chrome is the part of sizeHint that is not caption (padding and frame), so the caption is
    // elided to whatever the real width leaves.
    const int chrome = sizeHint().width() - fontMetrics().horizontalAdvance(text());
    return fontMetrics().elidedText(text(), Qt::ElideRight, qMax(0, width() - chrome));
}

void IconFallbackButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Only the style option copy changes, so text() and icon() keep their full values for tooltips
    // and other callers.
    option.text = shownText();
    if (!showsIcon())
        option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButton, option);
}

bool IconFallbackButton::event(QEvent *event)
{
    // A caption that is not shown in full shows as the tooltip.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty() && shownText() != text()) {
        // Returning true here means QPushButton::event never sees the event; an explicitly set
        // toolTip() still goes through it.
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), text(), this);
        return true;
    }
    return QPushButton::event(event);
}

} // namespace tf
