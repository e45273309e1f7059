#pragma once

#include <QHeaderView>

namespace tf {

// The preview's column header. While the pointer is over a header cell, a
// small copy button shows at the cell's right end; clicking it asks for the
// column to be copied. Elsewhere the header behaves as usual.
class CopyColumnHeader : public QHeaderView
{
    Q_OBJECT
public:
    explicit CopyColumnHeader(QWidget *parent = nullptr);

    // The section under the pointer, -1 for none.
    int hoveredSection() const { return m_hovered; }
    // Where the copy button of a section sits, in viewport coordinates; empty
    // when the section is hidden or too narrow to hold it.
    QRect copyButtonRect(int logicalIndex) const;
    void clearHover();

    static QString copyButtonText(); // "Copy Column"

signals:
    void copyRequested(int logicalIndex);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    QRect buttonRectIn(const QRect &sectionRect) const;
    int buttonSectionAt(const QPoint &pos) const; // -1 unless pos is on a copy button
    void setHovered(int logicalIndex);

    int m_hovered = -1;
    int m_pressedButton = -1;
};

} // namespace tf
