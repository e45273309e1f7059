/*
 * Drives the main window with keys the way the platform delivers them and checks where each one
 * lands. On a control reached by Tab, a key presses that control. On the page area, or on a widget
 * that does not take Space, Space holds the editor's hand until it is released. In a text field,
 * Space stays typing. Each test builds its own host, controller and window, shows and activates
 * it, then reads the outcome from the host's open requests and the zone editor's state. The last
 * test walks the whole Tab chain and checks that it follows the layout.
 */
#include "pdf/PdfEngine.h"
#include "host/ScriptedHostServices.h"
#include "shell/window/AppController.h"
#include "shell/window/HeaderBar.h"
#include "shell/window/MainWindow.h"
#include "viewer/canvas/PageCanvasView.h"
#include "viewer/zones/ZoneListPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

using namespace tf;

namespace {

// Keys typed on the window as the platform delivers them: to the focused
// control, through every filter of the application.
void typeKey(MainWindow &window, Qt::Key key)
{
    QTest::keyClick(window.windowHandle(), key);
}

} // namespace

class TestWindowKeys : public QObject
{
    Q_OBJECT

private slots:
    // Space and Enter on a control reached by Tab press it; the temporary
    // hand does not come in.
    void keysPressTheFocusedControl_data()
    {
        // Each row names a button by object name and the key to type on it. The key is kept as an
        // int so it fits a data column, and it is cast back to Qt::Key below.
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::newRow("Space on Upload PDF") << QStringLiteral("upload-btn") << int(Qt::Key_Space);
        QTest::newRow("Return on Upload PDF") << QStringLiteral("upload-btn") << int(Qt::Key_Return);
        QTest::newRow("Enter on Upload PDF") << QStringLiteral("upload-btn") << int(Qt::Key_Enter);
        // Auto Snap is checkable, so this row types the key twice to see it toggle on and then
        // back off.
        QTest::newRow("Space on Auto Snap") << QStringLiteral("auto-detect-mode") << int(Qt::Key_Space);
    }

    void keysPressTheFocusedControl()
    {
        QFETCH(QString, control);
        QFETCH(int, key);
        ScriptedHostServices host;
        AppController app(host, createPopplerEngine());
        MainWindow window(app);
        window.show();
        window.activateWindow();
        // Key delivery needs an active window; without this wait the first key could reach no
        // widget.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *target = window.findChild<QAbstractButton *>(control);
        QVERIFY(target);
        // The Tab reason stands for arriving by Tab. Focus may only apply after events run, hence
        // QTRY_VERIFY on the next line.
        target->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(target->hasFocus());

        typeKey(window, Qt::Key(key));
        // Whatever the key, it must not have started the Space hand on its way to the button.
        QVERIFY(!app.zoneEditor().spaceHeld());
        if (control == QLatin1String("upload-btn")) {
            // A press of Upload PDF shows as exactly one open request recorded by the scripted
            // host.
            QCOMPARE(host.openRequests().size(), 1);
        } else {
            QVERIFY(target->isChecked());
            QVERIFY(app.zoneEditor().autoSnap());
            // A second key on the same control unchecks it and turns auto snap off again, so the
            // key toggles rather than only setting.
            typeKey(window, Qt::Key(key));
            QVERIFY(!target->isChecked());
            QVERIFY(!app.zoneEditor().autoSnap());
        }
    }

    // Space on the page area, or with the focus on nothing that takes it,
    // holds the hand until it is released; a focused button does not.
    void spaceHoldsTheHandOnThePageArea()
    {
        ScriptedHostServices host;
        AppController app(host, createPopplerEngine());
        MainWindow window(app);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        // The canvas is the page area, and the header is a widget that takes no Space itself;
        // Space on either must end in the hand.
        for (QWidget *focus : {static_cast<QWidget *>(window.canvas()), static_cast<QWidget *>(window.header())}) {
            focus->setFocus(Qt::OtherFocusReason);
            QTRY_COMPARE(QApplication::focusWidget(), focus);
            // Press and release are sent apart so that the held state can be read between them.
            QTest::keyPress(window.windowHandle(), Qt::Key_Space);
            QVERIFY2(app.zoneEditor().spaceHeld(), qPrintable(focus->objectName()));
            QCOMPARE(app.zoneEditor().cursor(), ZoneEditor::Cursor::OpenHand);
            QTest::keyRelease(window.windowHandle(), Qt::Key_Space);
            QVERIFY(!app.zoneEditor().spaceHeld());
        }
        // No open request means Space never pressed the Upload button while either widget held
        // focus.
        QCOMPARE(host.openRequests().size(), 0);
    }

    // The window opens with the page area focused, so Space pans at once; a
    // click on a header button leaves the focus there.
    void theFocusStaysOnThePageAreaAfterAClick()
    {
        ScriptedHostServices host;
        AppController app(host, createPopplerEngine());
        MainWindow window(app);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The opening focus is checked before any click, so Space pans from the start.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(window.canvas()));
        auto *snap = window.findChild<QCheckBox *>(QStringLiteral("auto-detect-mode"));
        QTest::mouseClick(snap, Qt::LeftButton);
        QVERIFY(snap->isChecked());
        // The click toggled the box without taking focus off the canvas. The Space below therefore
        // reaches the page, and the box stays checked afterwards.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(window.canvas()));
        QTest::keyPress(window.windowHandle(), Qt::Key_Space);
        QVERIFY(app.zoneEditor().spaceHeld());
        QVERIFY(snap->isChecked());
        QTest::keyRelease(window.windowHandle(), Qt::Key_Space);
    }

    void spaceHoldsTheHandOutsideTextFields()
    {
        ScriptedHostServices host;
        AppController app(host, createPopplerEngine());
        MainWindow window(app);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        // Sent straight to the window widget, with nothing focused that takes Space.
        QTest::keyPress(&window, Qt::Key_Space);
        QVERIFY(app.zoneEditor().spaceHeld());
        QCOMPARE(app.zoneEditor().cursor(), ZoneEditor::Cursor::OpenHand);
        QTest::keyRelease(&window, Qt::Key_Space);
        QVERIFY(!app.zoneEditor().spaceHeld());

        // Typing a space into a text field stays typing.
        auto *field = new QLineEdit(&window);
        field->show();
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        // Typed into the field itself: the text must keep its space, and the hand must stay off.
        QTest::keyClicks(field, QStringLiteral("a b"));
        QCOMPARE(field->text(), QStringLiteral("a b"));
        QVERIFY(!app.zoneEditor().spaceHeld());
    }

    // Tab walks the window as it reads: the header left to right, then the
    // zones panel, then the page toolbar and the page.
    void tabOrderFollowsTheLayout()
    {
        ScriptedHostServices host;
        AppController app(host, createPopplerEngine());
        MainWindow window(app);
        // A fixed size keeps the header band and the three-quarter split that regionOf relies on
        // the same on every run.
        window.resize(1200, 800);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The walk starts at the brand widget and ends when Tab brings focus back to it.
        auto *brand = window.findChild<QWidget *>(QStringLiteral("brand"));
        brand->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(brand->hasFocus());

        // Declared in reading order, so comparing two values tells whether focus moved backward.
        enum Region { Header, Zones, Canvas, Preview };
        auto *zones = window.findChild<ZoneListPanel *>();
        const auto regionOf = [&](QWidget *w) {
            const QPoint at = w->mapTo(&window, QPoint(0, 0));
            // Checked before the header band, so a panel widget near the top of the window still
            // counts as Zones.
            if (zones->isAncestorOf(w))
                return Zones;
            // The top 56 pixels count as header. Below that, the left three quarters are the page
            // and the rest is the preview; at width 1200 the split falls at x 900.
            if (at.y() < 56)
                return Header;
            return at.x() < window.width() * 3 / 4 ? Canvas : Preview;
        };
        QStringList visited;
        int lastRegion = Header;
        int lastHeaderX = -1;
        // At most 60 Tabs, so a chain that never returns to the brand fails instead of looping.
        for (int step = 0; step < 60; ++step) {
            QWidget *focused = QApplication::focusWidget();
            QVERIFY(focused);
            visited << focused->objectName();
            const int region = regionOf(focused);
            // The region may stay or advance but never go back; the failure message lists every
            // name visited so far.
            QVERIFY2(region >= lastRegion, qPrintable(visited.join(QLatin1Char(' '))));
            if (region == Header) {
                const int x = focused->mapTo(&window, QPoint(0, 0)).x();
                // Within the header, each stop must lie strictly to the right of the previous one.
                QVERIFY2(x > lastHeaderX, qPrintable(visited.join(QLatin1Char(' '))));
                lastHeaderX = x;
            }
            lastRegion = region;
            // Tab is sent to the focused widget itself, so focus moves along the window's own
            // chain.
            QTest::keyClick(focused, Qt::Key_Tab);
            if (QApplication::focusWidget() == brand)
                break;
        }
        // Holds only if the walk wrapped back to the brand within the step limit.
        QCOMPARE(QApplication::focusWidget(), brand);
        // Each of these named controls must be somewhere on the walk, so none of them is left out
        // of the Tab chain.
        for (const char *name : {"upload-btn", "extract-btn", "apply-template-btn", "clean-page-btn", "btn-zoom-in",
                                 "btn-next-page"})
            QVERIFY2(visited.contains(QLatin1String(name)), name);
    }
};

QTEST_MAIN(TestWindowKeys)
#include "tst_window_keys.moc"
