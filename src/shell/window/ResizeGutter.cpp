/*
 * Draws a divider line and turns left-button drags on it into x positions in the reference
 * widget's coordinates. Hovering and dragging both switch the line to its active look.
 */
#include "ResizeGutter.h"

#include "ui/Theme.h"
#include "ui/Localizer.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace tf {

ResizeGutter::ResizeGutter(QWidget *reference, QWidget *parent)
    : QWidget(parent)
    , m_reference(reference)
{
    setFixedWidth(kWidth);
    setCursor(Qt::SplitHCursor);
    setAttribute(Qt::WA_Hover);
    setAccessibleName(QStringLiteral("Resize panel"));
    Localizer::instance().bindAccessibleName(this, "cv_resize_panel");
}

void ResizeGutter::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const bool active = m_hovered || m_dragging;
    const int x = width() / 2;
    // With the 10-pixel width, x is 5: when idle a 1-pixel border line is drawn at 5, when active
    // a 2-pixel accent line covers 4 and 5.
    p.fillRect(QRect(x - (active ? 1 : 0), 0, active ? 2 : 1, height()),
               active ? theme::accent : theme::border);
}

void ResizeGutter::enterEvent(QEnterEvent *)
{
    m_hovered = true;
    update();
}

void ResizeGutter::leaveEvent(QEvent *)
{
    m_hovered = false;
    update();
}

void ResizeGutter::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    // The whole window shows the resize cursor until the button is released.
    QApplication::setOverrideCursor(Qt::SplitHCursor);
    emit dragStarted();
    update();
}

void ResizeGutter::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    // The position is not clamped here, so it can be negative or past the reference widget's
    // width.
    emit dragged(m_reference->mapFromGlobal(event->globalPosition().toPoint()).x());
}

void ResizeGutter::mouseReleaseEvent(QMouseEvent *)
{
    // A release of any button ends the drag, and this guard keeps restoreOverrideCursor paired
    // with the single override set on press.
    if (!m_dragging)
        return;
    m_dragging = false;
    QApplication::restoreOverrideCursor();
    emit dragFinished();
    update();
}

} // namespace tf
