#include "EditorUndoGuard.h"

#include "editor/DataEditor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace tf {

namespace {

// The US-layout letter at the key's physical position, from the native key
// code: Windows scan codes, macOS virtual key codes, X11/Wayland evdev codes.
char physicalLetter(const QKeyEvent &event)
{
#if defined(Q_OS_WIN)
    switch (event.nativeScanCode()) {
    case 0x2C:
        return 'z';
    case 0x15:
        return 'y';
    }
#elif defined(Q_OS_MACOS)
    switch (event.nativeVirtualKey()) {
    case 6:
        return 'z';
    case 16:
        return 'y';
    }
#else
    switch (event.nativeScanCode()) {
    case 52:
        return 'z';
    case 29:
        return 'y';
    }
#endif
    return 0;
}

char typedLetter(const QKeyEvent &event)
{
    if (event.key() == Qt::Key_Z)
        return 'z';
    if (event.key() == Qt::Key_Y)
        return 'y';
    return 0;
}

} // namespace

EditorUndoGuard::EditorUndoGuard(DataEditor &editor, QWidget *window, QObject *parent)
    : QObject(parent)
    , m_editor(editor)
    , m_window(window)
{
    qApp->installEventFilter(this);
}

EditorUndoGuard::~EditorUndoGuard()
{
    qApp->removeEventFilter(this);
}

EditorUndoGuard::Action EditorUndoGuard::actionFor(const QKeyEvent &event)
{
    // Ctrl (Cmd on macOS, which Qt reports as Ctrl); Alt+Ctrl is AltGr on many layouts.
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (!(modifiers & Qt::ControlModifier) || (modifiers & Qt::AltModifier))
        return Action::None;
    char letter = typedLetter(event);
    if (!letter)
        letter = physicalLetter(event);
    if (letter == 'z')
        return (modifiers & Qt::ShiftModifier) ? Action::Redo : Action::Undo;
    if (letter == 'y')
        return Action::Redo;
    return Action::None;
}

bool EditorUndoGuard::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::ShortcutOverride && type != QEvent::KeyPress) || !m_editor.isOpen())
        return QObject::eventFilter(watched, event);
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || !m_window || widget->window() != m_window)
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    const Action action = actionFor(*key);
    if (action == Action::None)
        return QObject::eventFilter(watched, event);
    // The override is taken so that no shortcut and no field's own undo runs;
    // the press that follows does the one editor step.
    event->accept();
    if (type == QEvent::KeyPress) {
        if (action == Action::Undo)
            m_editor.customUndo();
        else
            m_editor.customRedo();
    }
    return true;
}

} // namespace tf
