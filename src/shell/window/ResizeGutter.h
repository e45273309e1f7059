#pragma once

#include <QWidget>

namespace tf {

// The 10-pixel strip between two panels: a column-resize cursor and a thin
// line that turns blue while hovered or dragged. It reports where the pointer
// is (in the coordinates of the widget given as reference) while dragged.
class ResizeGutter : public QWidget
{
    Q_OBJECT
public:
    explicit ResizeGutter(QWidget *reference, QWidget *parent = nullptr);

    bool isDragging() const { return m_dragging; }

    static constexpr int kWidth = 10;

signals:
    void dragStarted();
    void dragged(int referenceX);
    void dragFinished();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QWidget *m_reference;
    bool m_hovered = false;
    bool m_dragging = false;
};

// Sidebar widths held within their limits (left 200-500, right 250-600).
struct SidebarLimits
{
    int minimum;
    int maximum;
    int initial;
    int clamp(int width) const { return width < minimum ? minimum : width > maximum ? maximum : width; }
};

inline constexpr SidebarLimits kLeftSidebar{200, 500, 280};
inline constexpr SidebarLimits kRightSidebar{250, 600, 380};

} // namespace tf
