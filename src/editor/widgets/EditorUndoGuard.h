#pragma once

#include <QtGlobal>

QT_BEGIN_NAMESPACE
class QKeyEvent;
QT_END_NAMESPACE

namespace tf {

// The data editor's undo and redo keys: Ctrl+Z undoes and Ctrl+Shift+Z or
// Ctrl+Y redo one editor step. The keys are matched by the letter they type,
// or else by their position on the keyboard (the US layout's Z and Y keys),
// so every layout has them. The window's key dispatcher asks here before any
// field or widget sees the press, so a grid cell's or a toolbar field's own
// undo never runs.
class EditorUndoGuard
{
public:
    enum class Action { None, Undo, Redo };
    static Action actionFor(const QKeyEvent &event);
};

} // namespace tf
