/*
 * Paints each preview cell over the model's own background, then draws its own 1-pixel right and
 * bottom borders, using the page-break colour for the bottom one when the row is marked with a
 * line. Tooltips show the full value only when it differs from the text in the cell or when that
 * text is cut short.
 */
#include "PageBreakDelegate.h"

#include "PreviewTableModel.h"

#include "ui/Theme.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace tf {

void PageBreakDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const
{
    const auto mark = PageBreakMark(index.data(PreviewTableModel::PageBreakMarkRole).toInt());
    const QColor markColor = index.data(PreviewTableModel::PageBreakColorRole).value<QColor>();

    // The model's background (a page-break row, a doubtful cell) is painted
    // here: a style sheet on the items would ignore it, and the alternate row
    // colour must not cover it.
    QStyleOptionViewItem opt = option;
    // An invalid colour means the model set no background for this cell, so the style's normal
    // painting, alternate rows included, is left as it is.
    const QColor background = index.data(Qt::BackgroundRole).value<QColor>();
    if (background.isValid()) {
        painter->fillRect(option.rect, background);
        opt.features &= ~QStyleOptionViewItem::Alternate;
    }
    QStyledItemDelegate::paint(painter, opt, index);

    const QColor bottom = mark == PageBreakMark::Line ? markColor : theme::border;
    const QRect r = option.rect;
    // Drawn after the base paint so that selection and hover fills cannot cover them; each cell
    // draws only its right and bottom edges, so neighbouring cells never draw a border twice.
    painter->fillRect(QRect(r.right(), r.top(), 1, r.height()), theme::border);
    painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottom);
}

bool PageBreakDelegate::isElided(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget *widget = opt.widget;
    const QStyle *style = widget ? widget->style() : nullptr;
    if (!style)
        return false;
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
    // The style keeps a small margin inside the text rectangle.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    // With a margin metric of 2 the margin is 3 on each side: a 120-pixel text in a 124-pixel text
    // rectangle leaves 118 pixels and counts as elided.
    return opt.fontMetrics.horizontalAdvance(opt.text) > textRect.width() - 2 * margin;
}

bool PageBreakDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                  const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // Other help events, such as What's This, and invalid indexes keep the base behaviour.
    if (!event || !view || event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);

    const QString full = index.data(Qt::ToolTipRole).toString();
    const QString shown = index.data(Qt::DisplayRole).toString();
    // The full value differs from the shown one when the model flattened line breaks or appended a
    // low-confidence note; otherwise the tip appears only for cut text, and any tip from an
    // earlier cell is hidden.
    if (!full.isEmpty() && (full != shown || isElided(option, index)))
        QToolTip::showText(event->globalPos(), full, view->viewport(), option.rect);
    else
        QToolTip::hideText();
    // Returning true marks the event handled, so the base class does not show the tooltip role a
    // second time.
    return true;
}

} // namespace tf
