#pragma once

#include "viewer/ZoneEditor.h"

#include <QCursor>

namespace tf {

// The Qt pointer shape for a zone editor cursor.
QCursor cursorFor(ZoneEditor::Cursor cursor);

// The draw tool's pointer: a thin 24 x 24 crosshair (one-pixel black lines
// from 2 to 22 on each axis) with its hot spot at the centre; the system
// crosshair if the bitmap cannot be made.
QCursor thinCrosshairCursor();

} // namespace tf
