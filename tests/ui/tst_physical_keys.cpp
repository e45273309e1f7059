/*
 * Checks that a key's place on the keyboard, not its label, decides which shortcut key it counts
 * as. A table of native codes in the three platform numberings is mapped through
 * physicalKeyFromNative. Built QKeyEvents are mapped through physicalKey, where a native code wins
 * over the Qt key code when there is one. The event tests look up a native code for a position in
 * whichever numbering platformKeySet reports, so the same rows run on every platform.
 */
#include "ui/PhysicalKeys.h"

#include <QKeyEvent>
#include <QTest>

using namespace tf;

// Registers the enum types with Qt's meta-type system so they can be test-table columns and be
// read back with QFETCH.
Q_DECLARE_METATYPE(tf::PhysicalKey)
Q_DECLARE_METATYPE(tf::NativeKeySet)

class TestPhysicalKeys : public QObject
{
    Q_OBJECT
private slots:
    // Each platform's numbering: the US positions, and neighbours that are
    // other keys (AZERTY's A sits where US has Q).
    void nativeCodes_data()
    {
        QTest::addColumn<NativeKeySet>("set");
        QTest::addColumn<quint32>("code");
        QTest::addColumn<PhysicalKey>("key");
        const auto win = NativeKeySet::WindowsScanCode;
        const auto xkb = NativeKeySet::XkbKeycode;
        const auto mac = NativeKeySet::MacVirtualKey;
        // Only A, Z, Y, C, V and Space map to a key; the Q and W rows show that other positions,
        // even neighbouring ones, give None.
        QTest::newRow("Windows A") << win << 0x1Eu << PhysicalKey::A;
        QTest::newRow("Windows Z") << win << 0x2Cu << PhysicalKey::Z;
        QTest::newRow("Windows Y") << win << 0x15u << PhysicalKey::Y;
        QTest::newRow("Windows C") << win << 0x2Eu << PhysicalKey::C;
        QTest::newRow("Windows V") << win << 0x2Fu << PhysicalKey::V;
        QTest::newRow("Windows Space") << win << 0x39u << PhysicalKey::Space;
        QTest::newRow("Windows Q is no shortcut") << win << 0x10u << PhysicalKey::None;
        QTest::newRow("Windows W is no shortcut") << win << 0x11u << PhysicalKey::None;
        // These xkb keycodes are the evdev codes plus 8: A is 30 in evdev and 38 here, and the row
        // with 30 shows the raw evdev value is not taken as A.
        QTest::newRow("xkb A") << xkb << 38u << PhysicalKey::A;
        QTest::newRow("xkb Z") << xkb << 52u << PhysicalKey::Z;
        QTest::newRow("xkb Y") << xkb << 29u << PhysicalKey::Y;
        QTest::newRow("xkb C") << xkb << 54u << PhysicalKey::C;
        QTest::newRow("xkb V") << xkb << 55u << PhysicalKey::V;
        QTest::newRow("xkb Space") << xkb << 65u << PhysicalKey::Space;
        QTest::newRow("xkb Q is no shortcut") << xkb << 24u << PhysicalKey::None;
        QTest::newRow("xkb evdev A without the offset") << xkb << 30u << PhysicalKey::None;
        // macOS numbers A as 0, so a zero code is a real key in this numbering and not the absence
        // of one.
        QTest::newRow("mac A is 0") << mac << 0u << PhysicalKey::A;
        QTest::newRow("mac Z") << mac << 6u << PhysicalKey::Z;
        QTest::newRow("mac Y") << mac << 16u << PhysicalKey::Y;
        QTest::newRow("mac C") << mac << 8u << PhysicalKey::C;
        QTest::newRow("mac V") << mac << 9u << PhysicalKey::V;
        QTest::newRow("mac Space") << mac << 49u << PhysicalKey::Space;
        QTest::newRow("mac Q is no shortcut") << mac << 12u << PhysicalKey::None;
    }
    void nativeCodes()
    {
        QFETCH(NativeKeySet, set);
        QFETCH(quint32, code);
        QFETCH(PhysicalKey, key);
        QCOMPARE(physicalKeyFromNative(set, code), key);
    }

    // Events: the native code decides when there is one; the key code only
    // when there is none.
    void events_data()
    {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<bool>("native");
        QTest::addColumn<PhysicalKey>("at");   // the position the native code names
        QTest::addColumn<PhysicalKey>("key");  // what the event counts as
        // Rows with native false leave the native code at 0, so only the Qt key decides, and Key_Q
        // gives None as its position would; rows with native true pair a label with a different
        // position and expect the position to win.
        QTest::newRow("synthesised A") << int(Qt::Key_A) << false << PhysicalKey::None << PhysicalKey::A;
        QTest::newRow("synthesised Space") << int(Qt::Key_Space) << false << PhysicalKey::None << PhysicalKey::Space;
        QTest::newRow("synthesised Q") << int(Qt::Key_Q) << false << PhysicalKey::None << PhysicalKey::None;
        QTest::newRow("AZERTY Q at A's place") << int(Qt::Key_Q) << true << PhysicalKey::A << PhysicalKey::A;
        QTest::newRow("AZERTY W at Z's place") << int(Qt::Key_W) << true << PhysicalKey::Z << PhysicalKey::Z;
        QTest::newRow("QWERTZ Z at Y's place") << int(Qt::Key_Z) << true << PhysicalKey::Y << PhysicalKey::Y;
    }
    void events()
    {
        QFETCH(int, qtKey);
        QFETCH(bool, native);
        QFETCH(PhysicalKey, at);
        QFETCH(PhysicalKey, key);
        quint32 code = 0;
        if (native) {
            // Takes the first of the codes 0 to 255 in the running platform's numbering that maps
            // to the position; with native false the loop is skipped and the code stays 0.
            for (quint32 c = 0; c < 256; ++c) {
                if (physicalKeyFromNative(platformKeySet(), c) == at) {
                    code = c;
                    break;
                }
            }
        }
        // On macOS the code goes into the native virtual key, with the scan code set to 1, and the
        // native modifiers also differ between native and synthesised rows, since A's virtual key
        // 0 is the same value an absent code has; elsewhere the code is the scan code and the
        // virtual key is 0.
        const bool mac = platformKeySet() == NativeKeySet::MacVirtualKey;
        const QKeyEvent event(QEvent::KeyPress, qtKey, Qt::NoModifier, mac ? 1 : code, mac ? code : 0,
                              mac && native ? 0x100 : 0);
        QCOMPARE(physicalKey(event), key);
    }

    // On AZERTY the key labelled A sits at US Q: it is no select-tool key.
    void aKeyElsewhereIsNotA()
    {
        // The US Q position in each numbering: the same values as the "Q is no shortcut" rows of
        // nativeCodes_data.
        const auto q = platformKeySet() == NativeKeySet::WindowsScanCode ? 0x10u
                       : platformKeySet() == NativeKeySet::XkbKeycode    ? 24u
                                                                          : 12u;
        const bool mac = platformKeySet() == NativeKeySet::MacVirtualKey;
        const QKeyEvent event(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, mac ? 1 : q, mac ? q : 0, 0);
        // The key code says A, but the native code names the Q position, which maps to None, so
        // the event counts as no key at all.
        QCOMPARE(physicalKey(event), PhysicalKey::None);
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication; the key events are only built and
// passed to functions, never delivered to widgets.
QTEST_GUILESS_MAIN(TestPhysicalKeys)
#include "tst_physical_keys.moc"
