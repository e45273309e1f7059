#pragma once

#include <QtGlobal>

QT_BEGIN_NAMESPACE
class QKeyEvent;
QT_END_NAMESPACE

namespace tf {

// Keys matched by where they sit on the keyboard rather than by the letter
// they type: the key that carries the letter on a US layout. On a French
// AZERTY keyboard PhysicalKey::A is the key labelled Q and PhysicalKey::Z the
// one labelled W.
enum class PhysicalKey { None, A, C, V, Y, Z, Space };

// The native key numbering of each platform as Qt passes it on.
enum class NativeKeySet {
    WindowsScanCode, // set 1 scan codes (nativeScanCode)
    XkbKeycode,      // X11 and Wayland: xkb keycodes, evdev code + 8 (nativeScanCode)
    MacVirtualKey,   // macOS virtual key codes, kVK_ANSI_* (nativeVirtualKey)
};

// The numbering the running platform uses.
NativeKeySet platformKeySet();

// The US-layout key at a native code; None for any key not listed.
PhysicalKey physicalKeyFromNative(NativeKeySet set, quint32 code);

// The key's position from the event's native code; when the event carries no
// native code (synthesised events, unknown platforms) its key code decides.
PhysicalKey physicalKey(const QKeyEvent &event);

} // namespace tf
