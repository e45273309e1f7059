#pragma once

#include <QLayout>
#include <QList>

namespace tf {

// Lays its items out left to right and starts a new row when the next item
// does not fit, so nothing hides behind a sideways scroll bar. Each row is
// centred; items are centred vertically within their row. The height follows
// the width (heightForWidth), so the parent layout gives it the rows it needs.
class WrapLayout : public QLayout
{
public:
    explicit WrapLayout(QWidget *parent = nullptr);
    ~WrapLayout() override;

    void setRowSpacing(int spacing) { m_rowSpacing = spacing; }

    void addItem(QLayoutItem *item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem *itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem *takeAt(int index) override;

    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

    // The row (0 first) each visible item was last placed on; for painting
    // dividers between neighbours of one row.
    int rowOf(int index) const { return m_rowOfItem.value(index, -1); }

private:
    // Places the items in rect (or only measures); returns the height used.
    int arrange(const QRect &rect, bool place) const;

    QList<QLayoutItem *> m_items;
    int m_rowSpacing = 0;
    mutable QList<int> m_rowOfItem;
};

} // namespace tf
