/*
 * A flow layout in which arrange breaks the visible items into rows by their size hints and then
 * either only measures the height or also places each item, so heightForWidth and setGeometry
 * share one pass. A real placement also records each item's row for rowOf. The layout owns its
 * items: takeAt hands one back, and the destructor deletes those still held.
 */
#include "WrapLayout.h"

#include <QWidget>

#include <algorithm>

namespace tf {

WrapLayout::WrapLayout(QWidget *parent)
    : QLayout(parent)
{
}

WrapLayout::~WrapLayout()
{
    // takeAt(0) returns nullptr once the list is empty, which ends the loop.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void WrapLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
    invalidate();
}

QLayoutItem *WrapLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    // Invalidating drops cached sizes so the parent asks again for the new set of items.
    invalidate();
    return m_items.takeAt(index);
}

int WrapLayout::heightForWidth(int width) const
{
    // Measures only: the rect has the given width, and with place false no item moves and the row
    // table stays as it was.
    return arrange(QRect(0, 0, width, 0), false);
}

QSize WrapLayout::minimumSize() const
{
    // As narrow as the widest item; the height is that of one row, the
    // parent asks heightForWidth for the rest.
    QSize size;
    for (QLayoutItem *item : m_items) {
        // Hidden items take no space, so they are skipped here and in the other size passes.
        if (!item->isEmpty())
            size = size.expandedTo(item->minimumSize());
    }
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize WrapLayout::sizeHint() const
{
    // Everything on one row.
    int width = 0;
    int height = 0;
    int visible = 0;
    for (QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        width += hint.width();
        height = std::max(height, hint.height());
        ++visible;
    }
    // Gaps fall only between visible items: hints 40, 60 and 30 wide with spacing 6 give 130 + 2 ×
    // 6 = 142 before margins.
    width += std::max(0, visible - 1) * spacing();
    const QMargins m = contentsMargins();
    return {width + m.left() + m.right(), height + m.top() + m.bottom()};
}

void WrapLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int WrapLayout::arrange(const QRect &rect, bool place) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    // Negative spacing counts as no gap.
    const int gap = std::max(0, spacing());
    QList<int> rowOfItem(m_items.size(), -1);

    // Break the items into rows: a row takes items while they fit.
    struct Row
    {
        QList<int> items;
        int width = 0;
        int height = 0;
    };
    QList<Row> rows;
    for (int i = 0; i < m_items.size(); ++i) {
        QLayoutItem *item = m_items[i];
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        // A new row starts for the first item, or when the gap plus this item would pass the area
        // width. A row never stays empty, so an item wider than the area gets a row of its own.
        if (rows.isEmpty()
            || (!rows.last().items.isEmpty() && rows.last().width + gap + hint.width() > area.width()))
            rows.append(Row{});
        Row &row = rows.last();
        row.width += (row.items.isEmpty() ? 0 : gap) + hint.width();
        row.height = std::max(row.height, hint.height());
        row.items.append(i);
        rowOfItem[i] = int(rows.size()) - 1;
    }

    int y = area.top();
    for (const Row &row : rows) {
        // Centres the row. An area 300 wide and a row 200 wide give an offset of 50; a row wider
        // than the area starts at the left edge instead of a negative offset.
        int x = area.left() + std::max(0, (area.width() - row.width) / 2);
        for (int i : row.items) {
            QLayoutItem *item = m_items[i];
            const QSize hint = item->sizeHint();
            // Capped at the area width, so an oversized item is squeezed while its height stays at
            // the hint.
            const int width = std::min(hint.width(), area.width());
            if (place)
                item->setGeometry(QRect(x, y + (row.height - hint.height()) / 2, width, hint.height()));
            x += width + gap;
        }
        y += row.height + m_rowSpacing;
    }
    // Row spacing follows each row, so the spacing after the last row is taken back; with no rows
    // the height is just the margins.
    if (!rows.isEmpty())
        y -= m_rowSpacing;
    // Only a real placement updates the row table, so measuring other widths never changes what
    // rowOf reports.
    if (place)
        m_rowOfItem = rowOfItem;
    const QMargins m = contentsMargins();
    return y - area.top() + m.top() + m.bottom();
}

} // namespace tf
