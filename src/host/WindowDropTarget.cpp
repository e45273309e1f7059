#include "WindowDropTarget.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

namespace tf {

WindowDropTarget::WindowDropTarget(QWidget *window, QObject *parent)
    : QObject(parent)
    , m_window(window)
{
    // Qt delivers drag events only to widgets that accept drops; the window is
    // the fallback for every child that does not.
    window->setAcceptDrops(true);
    // One application-wide filter sees the drag events of every child, also of
    // children added after this point.
    qApp->installEventFilter(this);
}

WindowDropTarget::~WindowDropTarget()
{
    qApp->removeEventFilter(this);
}

QStringList WindowDropTarget::localFilePaths(const QMimeData *mimeData)
{
    QStringList paths;
    if (!mimeData || !mimeData->hasUrls())
        return paths;
    for (const QUrl &url : mimeData->urls()) {
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    return paths;
}

bool WindowDropTarget::isOnWindow(QObject *watched) const
{
    if (!m_window || !watched->isWidgetType())
        return false;
    return static_cast<QWidget *>(watched)->window() == m_window;
}

bool WindowDropTarget::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        if (!isOnWindow(watched))
            return false;
        auto drag = static_cast<QDragMoveEvent *>(event);
        // Drags of anything but files (text, cells) stay with the widgets.
        if (localFilePaths(drag->mimeData()).isEmpty())
            return false;
        drag->setDropAction(Qt::CopyAction);
        drag->accept();
        if (m_leavePending) {
            // Moved from one child to another: still over the window.
            m_leavePending = false;
        } else if (!m_inside) {
            m_inside = true;
            emit entered();
        }
        if (event->type() == QEvent::DragMove)
            emit moved();
        return true;
    }
    case QEvent::DragLeave:
        if (!m_inside || !isOnWindow(watched))
            return false;
        m_leavePending = true;
        QMetaObject::invokeMethod(this, &WindowDropTarget::reportLeaveUnlessReentered,
                                  Qt::QueuedConnection);
        return true;
    case QEvent::Drop: {
        if (!isOnWindow(watched))
            return false;
        auto drop = static_cast<QDropEvent *>(event);
        const QStringList paths = localFilePaths(drop->mimeData());
        if (paths.isEmpty())
            return false;
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        m_inside = false;
        m_leavePending = false;
        emit dropped(paths);
        return true;
    }
    default:
        return false;
    }
}

void WindowDropTarget::reportLeaveUnlessReentered()
{
    if (!m_leavePending)
        return;
    m_leavePending = false;
    m_inside = false;
    emit left();
}

} // namespace tf
