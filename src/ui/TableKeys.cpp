#include "TableKeys.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>

namespace tf {

namespace {

// Turns Ctrl+Tab into Tab for the view: a widget moves the focus on Tab, but
// Qt leaves Tab with Ctrl to the widget itself.
class CtrlTabLeaves : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        auto *key = static_cast<QKeyEvent *>(event);
        const bool ctrl = key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
        if (!ctrl || (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab))
            return QObject::eventFilter(watched, event);
        const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
        QKeyEvent plain(QEvent::KeyPress, back ? Qt::Key_Backtab : Qt::Key_Tab,
                        back ? Qt::ShiftModifier : Qt::NoModifier);
        QCoreApplication::sendEvent(watched, &plain);
        return true;
    }
};

} // namespace

void letTabLeaveTable(QAbstractItemView *view)
{
    view->setTabKeyNavigation(false);
    view->installEventFilter(new CtrlTabLeaves(view));
}

} // namespace tf
