/*
 * Lays out the workspace row and keeps the two sidebar widths. The gutters report drags in this
 * widget's coordinates; the drag handlers clamp the stored width and applyWidths turns the stored
 * widths into fixed widths. On a window too narrow for both sidebars plus kMinCentreWidth, only
 * the widths that are shown shrink, and the stored ones stay, so widening the window brings them
 * back. The press and release signals of either gutter feed a single resizing flag.
 */
#include "WorkspaceLayout.h"

#include <QHBoxLayout>

#include <algorithm>

namespace tf {

WorkspaceLayout::WorkspaceLayout(QWidget *left, QWidget *centre, QWidget *right, QWidget *parent)
    : QWidget(parent)
    , m_left(left)
    , m_right(right)
    , m_leftGutter(new ResizeGutter(this, this))
    , m_rightGutter(new ResizeGutter(this, this))
{
    // The object names let the gutters be found with findChild.
    m_leftGutter->setObjectName(QStringLiteral("left-gutter"));
    m_rightGutter->setObjectName(QStringLiteral("right-gutter"));
    // The sidebars give way on narrow windows (applyWidths), so the fixed
    // widths they hold at a given moment must not keep the window wide.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(left);
    row->addWidget(m_leftGutter);
    row->addWidget(centre, 1);
    row->addWidget(m_rightGutter);
    row->addWidget(right);
    // Runs once at construction so the sidebars start at their initial widths before the first
    // resize event.
    applyWidths();

    // Both gutters share one flag; setResizing drops repeats, so resizingChanged fires only when
    // the value really changes.
    connect(m_leftGutter, &ResizeGutter::dragStarted, this, [this] { setResizing(true); });
    connect(m_rightGutter, &ResizeGutter::dragStarted, this, [this] { setResizing(true); });
    connect(m_leftGutter, &ResizeGutter::dragFinished, this, [this] { setResizing(false); });
    connect(m_rightGutter, &ResizeGutter::dragFinished, this, [this] { setResizing(false); });
    connect(m_leftGutter, &ResizeGutter::dragged, this, &WorkspaceLayout::dragLeftGutterTo);
    connect(m_rightGutter, &ResizeGutter::dragged, this, &WorkspaceLayout::dragRightGutterTo);
}

void WorkspaceLayout::dragLeftGutterTo(int x)
{
    m_leftWidth = kLeftSidebar.clamp(x);
    applyWidths();
}

void WorkspaceLayout::dragRightGutterTo(int x)
{
    // The right sidebar's width is the distance from the pointer to the right edge: in a widget
    // 1200 wide, a pointer at x = 900 asks for 300 before clamping.
    m_rightWidth = kRightSidebar.clamp(width() - x);
    applyWidths();
}

void WorkspaceLayout::applyWidths()
{
    int left = m_leftWidth;
    int right = m_rightWidth;
    // The central panel's room is the full width minus the two gutters.
    const int available = width() - 2 * ResizeGutter::kWidth;
    int excess = left + right + kMinCentreWidth - available;
    // While the widget has no width yet, the stored widths apply as they are. Otherwise the right
    // sidebar gives way first, down to its minimum, and the left takes the rest. For example, with
    // 900 available, 300 left and 320 right, excess is 80; if the right can give 40, it drops to
    // 280 and the left to 260.
    if (width() > 0 && excess > 0) {
        const int fromRight = std::min(excess, right - kRightSidebar.minimum);
        right -= fromRight;
        excess -= fromRight;
        left -= std::min(excess, left - kLeftSidebar.minimum);
    }
    m_left->setFixedWidth(left);
    m_right->setFixedWidth(right);
}

void WorkspaceLayout::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyWidths();
}

void WorkspaceLayout::setResizing(bool resizing)
{
    if (m_resizing == resizing)
        return;
    m_resizing = resizing;
    emit resizingChanged(resizing);
}

} // namespace tf
