#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

QT_BEGIN_NAMESPACE
class QKeyEvent;
class QWidget;
QT_END_NAMESPACE

namespace tf {

class DataEditor;

// Sees every key press of the application before any widget does. While the
// data editor is open, Ctrl+Z undoes and Ctrl+Shift+Z or Ctrl+Y redo one
// editor step, also while a grid cell or a toolbar field has the focus (their
// own undo never runs). The keys are matched by the letter they type, or else
// by their position on the keyboard (the US layout's Z and Y keys), so every
// layout has them.
class EditorUndoGuard : public QObject
{
    Q_OBJECT
public:
    // window: only key presses aimed at this window count.
    EditorUndoGuard(DataEditor &editor, QWidget *window, QObject *parent = nullptr);
    ~EditorUndoGuard() override;

    enum class Action { None, Undo, Redo };
    static Action actionFor(const QKeyEvent &event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DataEditor &m_editor;
    QPointer<QWidget> m_window;
};

} // namespace tf
