/*
 * Maps key events to US-layout key positions so shortcuts stay on the same physical keys under any
 * layout. When an event has a native code, that code is looked up in a small table under the
 * running platform's numbering. Only when the event has no native code does Qt's layout-dependent
 * key code decide, through a fixed switch.
 */
#include "PhysicalKeys.h"

#include <QKeyEvent>

#include <array>

namespace tf {

namespace {

// One key, with its code in each of the three native numberings; physicalKeyFromNative picks the
// field by NativeKeySet.
struct KeyPosition
{
    PhysicalKey key;
    quint32 windows;
    quint32 xkb;
    quint32 mac;
};

// The US positions of the keys the shortcuts use.
constexpr std::array<KeyPosition, 6> kPositions{{
    {PhysicalKey::A, 0x1E, 38, 0x00},
    {PhysicalKey::C, 0x2E, 54, 0x08},
    {PhysicalKey::V, 0x2F, 55, 0x09},
    {PhysicalKey::Y, 0x15, 29, 0x10},
    {PhysicalKey::Z, 0x2C, 52, 0x06},
    {PhysicalKey::Space, 0x39, 65, 0x31},
}};

// Fallback by the typed key, which follows the active layout rather than the position; unlisted
// keys give None.
PhysicalKey fromKeyCode(int key)
{
    switch (key) {
    case Qt::Key_A:
        return PhysicalKey::A;
    case Qt::Key_C:
        return PhysicalKey::C;
    case Qt::Key_V:
        return PhysicalKey::V;
    case Qt::Key_Y:
        return PhysicalKey::Y;
    case Qt::Key_Z:
        return PhysicalKey::Z;
    case Qt::Key_Space:
        return PhysicalKey::Space;
    default:
        return PhysicalKey::None;
    }
}

} // namespace

NativeKeySet platformKeySet()
{
#if defined(Q_OS_WIN)
    return NativeKeySet::WindowsScanCode;
#elif defined(Q_OS_MACOS)
    return NativeKeySet::MacVirtualKey;
#else
    return NativeKeySet::XkbKeycode;
#endif
}

PhysicalKey physicalKeyFromNative(NativeKeySet set, quint32 code)
{
    // Linear scan where the first entry whose code in the chosen numbering equals code wins; any
    // set other than Windows or Xkb reads the mac column.
    for (const KeyPosition &position : kPositions) {
        const quint32 native = set == NativeKeySet::WindowsScanCode ? position.windows
                               : set == NativeKeySet::XkbKeycode    ? position.xkb
                                                                    : position.mac;
        if (native == code)
            return position.key;
    }
    return PhysicalKey::None;
}

PhysicalKey physicalKey(const QKeyEvent &event)
{
    const NativeKeySet set = platformKeySet();
    if (set == NativeKeySet::MacVirtualKey) {
        // 0 is the A key's virtual code, so an event counts as native only
        // when it carries any native detail at all.
        if (event.nativeVirtualKey() || event.nativeScanCode() || event.nativeModifiers())
            return physicalKeyFromNative(set, event.nativeVirtualKey());
    } else if (event.nativeScanCode()) {
        // A zero scan code falls through to the key code below.
        return physicalKeyFromNative(set, event.nativeScanCode());
    }
    return fromKeyCode(event.key());
}

} // namespace tf
