#pragma once

#include <QStyledItemDelegate>

namespace tf {

// Paints the preview's cells: the text, elided, with a tooltip only when it
// does not fit; thin cell borders (the view's grid is off); and under a row
// marked with a page-break line, that line in place of the row's own border.
class PageBreakDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

    // Whether the cell's text is cut short at this width.
    bool isElided(const QStyleOptionViewItem &option, const QModelIndex &index) const;
};

} // namespace tf
