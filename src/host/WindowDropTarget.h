#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

QT_BEGIN_NAMESPACE
class QMimeData;
class QWidget;
QT_END_NAMESPACE

namespace tf {

// Watches one window for drags that carry local files and reports them for the
// window as a whole, wherever on it they happen: over the window itself or over
// any child, also children created later and children that accept drops of
// their own (text fields would otherwise take the file names as text).
//
// Qt moves a drag between children by sending a leave to one and an enter to
// the next; that is not a leave of the window, so a leave is only reported when
// no enter follows it before the event loop comes back.
class WindowDropTarget : public QObject
{
    Q_OBJECT
public:
    WindowDropTarget(QWidget *window, QObject *parent = nullptr);
    ~WindowDropTarget() override;

    // The local file paths a drag carries, in order; empty when it carries none.
    static QStringList localFilePaths(const QMimeData *mimeData);

signals:
    void entered();
    void moved();
    void left();
    void dropped(const QStringList &paths);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isOnWindow(QObject *watched) const;
    void reportLeaveUnlessReentered();

    QPointer<QWidget> m_window;
    bool m_inside = false;
    bool m_leavePending = false;
};

} // namespace tf
