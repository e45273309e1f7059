#pragma once

#include "ResizeGutter.h"

#include <QWidget>

class QHBoxLayout;

namespace tf {

// The row below the header: left sidebar, gutter, central panel, gutter,
// right sidebar. The gutters set the sidebars' widths within their limits;
// the central panel takes what is left.
class WorkspaceLayout : public QWidget
{
    Q_OBJECT
public:
    WorkspaceLayout(QWidget *left, QWidget *centre, QWidget *right, QWidget *parent = nullptr);

    int leftWidth() const { return m_leftWidth; }
    int rightWidth() const { return m_rightWidth; }
    // Widths as a drag of the gutters would set them (pointer x in this widget).
    void dragLeftGutterTo(int x);
    void dragRightGutterTo(int x);
    bool isResizing() const { return m_resizing; }

    ResizeGutter *leftGutter() const { return m_leftGutter; }
    ResizeGutter *rightGutter() const { return m_rightGutter; }

    // The central panel keeps at least this width: on a narrow window the
    // sidebars give way, down to their minimum widths.
    static constexpr int kMinCentreWidth = 360;

signals:
    // A sidebar resize runs from the press on a gutter to the release.
    void resizingChanged(bool resizing);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyWidths();
    void setResizing(bool resizing);

    QWidget *m_left;
    QWidget *m_right;
    ResizeGutter *m_leftGutter;
    ResizeGutter *m_rightGutter;
    int m_leftWidth = kLeftSidebar.initial;
    int m_rightWidth = kRightSidebar.initial;
    bool m_resizing = false;
};

} // namespace tf
