#pragma once

#include "viewer/ZoneEditor.h"

#include <QCursor>
#include <QPoint>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace tf {

class AppState;

// The transparent surface over the page raster (object name "draw-layer").
// It paints the zones and the drag feedback and hands the mouse to the
// ZoneEditor; the behaviour lives there.
//
// The canvas owner sizes it to the page at the current zoom; its size becomes
// the editor's overlay size. For panning the owner passes how to read the
// page area's scroll position and answers ZoneEditor::scrollRequested.
class ZoneOverlay : public QWidget
{
    Q_OBJECT
public:
    // About one display frame: pointer moves are applied at most this often.
    static constexpr int kMoveFrameMs = 16;

    ZoneOverlay(AppState &state, ZoneEditor &editor, QWidget *parent = nullptr);

    void setScrollPositionSource(std::function<QPoint()> scrollPosition);

    // The Qt pointer shape for an editor cursor; the page area around the
    // overlay may use it too, so the pointer looks the same over the margins.
    static QCursor qtCursor(ZoneEditor::Cursor cursor);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    PointerPos pointerPos(const QMouseEvent *event) const;
    void applyCursor(ZoneEditor::Cursor cursor);

    AppState &m_state;
    ZoneEditor &m_editor;
    std::function<QPoint()> m_scrollPosition;
    QTimer m_moveFrameTimer;
};

} // namespace tf
