#include "EditorUndoGuard.h"

#include "ui/PhysicalKeys.h"

#include <QKeyEvent>

namespace tf {

EditorUndoGuard::Action EditorUndoGuard::actionFor(const QKeyEvent &event)
{
    // Ctrl or Cmd (Qt reports Cmd as Ctrl on macOS, and the Ctrl key there as
    // Meta); Alt+Ctrl is AltGr on many layouts.
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (!(modifiers & (Qt::ControlModifier | Qt::MetaModifier)) || (modifiers & Qt::AltModifier))
        return Action::None;
    // The typed letter first, then the key's position.
    PhysicalKey letter = event.key() == Qt::Key_Z   ? PhysicalKey::Z
                         : event.key() == Qt::Key_Y ? PhysicalKey::Y
                                                    : physicalKey(event);
    if (letter == PhysicalKey::Z)
        return (modifiers & Qt::ShiftModifier) ? Action::Redo : Action::Undo;
    if (letter == PhysicalKey::Y)
        return Action::Redo;
    return Action::None;
}

} // namespace tf
