// Where and how large the main window opens: a size that suits the screen on
// a first start, then where the user left it while that still fits a screen.

#include "host/ScriptedHostServices.h"
#include "pdf/PdfEngine.h"
#include "shell/window/AppController.h"
#include "shell/window/MainWindow.h"
#include "shell/window/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

using namespace tf;

namespace {

// The preference name that the window geometry is stored under, read back through the host below.
const QString kKey = QString::fromLatin1(WindowPlacement::preferenceKey);

QRect screenArea()
{
    // The primary screen's available area, the same area the expected first-start geometry is
    // computed from.
    return QGuiApplication::primaryScreen()->availableGeometry();
}

} // namespace

class TestWindowPlacement : public QObject
{
    Q_OBJECT

private slots:
    void firstStartGeometry_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("expected");
        // Each row expects 85 % of each side, centred in the area. For 1920 x 1040 that gives 1632
        // x 884, with x = (1920 - 1632) / 2 = 144 and y = (1040 - 884) / 2 = 78.
        QTest::newRow("full HD") << QRect(0, 0, 1920, 1040) << QRect(144, 78, 1632, 884);
        // 85 % of 680 is 578, below the 600 minimum, so the height becomes 600 and y = (680 - 600)
        // / 2 = 40.
        QTest::newRow("below the minimum in height") << QRect(0, 0, 1024, 680) << QRect(77, 40, 870, 600);
        // The area's origin is added: x = 1920 + (2560 - 2176) / 2 = 2112.
        QTest::newRow("second screen to the right") << QRect(1920, 0, 2560, 1400) << QRect(2112, 105, 2176, 1190);
        // An area smaller than 800 x 600 gets the minimum size at the area's top-left corner, not
        // a negative centring offset.
        QTest::newRow("screen smaller than the minimum") << QRect(0, 0, 640, 480) << QRect(0, 0, 800, 600);
        // y starts below the 40-pixel task bar: 40 + (728 - 619) / 2 gives 94 in whole pixels.
        QTest::newRow("task bar on top") << QRect(0, 40, 1366, 728) << QRect(102, 94, 1161, 619);
    }

    void firstStartGeometry()
    {
        QFETCH(QRect, available);
        QFETCH(QRect, expected);
        // 800 x 600 is the minimum size passed in.
        QCOMPARE(WindowPlacement::firstStartGeometry(available, QSize(800, 600)), expected);
    }

    void fitsAScreen_data()
    {
        const QList<QRect> two{QRect(0, 0, 1920, 1040), QRect(1920, 0, 1280, 1024)};
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QList<QRect>>("screens");
        QTest::addColumn<bool>("fits");
        QTest::newRow("inside the first") << QRect(100, 100, 1200, 800) << two << true;
        QTest::newRow("inside the second") << QRect(2000, 50, 1000, 900) << two << true;
        // A frame reaching a few pixels past the first screen's edge still counts as fitting.
        QTest::newRow("a border past the edge") << QRect(-8, 0, 1936, 1048) << two << true;
        // The window must fit within a single screen; straddling two fails.
        QTest::newRow("across both screens") << QRect(1500, 100, 1000, 700) << two << false;
        // Only the first screen remains, so a place on the second no longer fits.
        QTest::newRow("on a screen now gone") << QRect(2000, 50, 1000, 900) << QList<QRect>{two.first()} << false;
        QTest::newRow("larger than the screen now") << QRect(0, 0, 2400, 1300) << two << false;
        QTest::newRow("far off every screen") << QRect(-3000, -2000, 900, 700) << two << false;
        // A null rectangle never fits.
        QTest::newRow("empty") << QRect() << two << false;
    }

    void fitsAScreen()
    {
        QFETCH(QRect, window);
        QFETCH(QList<QRect>, screens);
        QFETCH(bool, fits);
        QCOMPARE(WindowPlacement::fitsAScreen(window, screens), fits);
    }

    // Size and place outlast the run; the next window opens where this one was.
    void sizeAndPlaceAreKeptAcrossRuns()
    {
        ScriptedHostServices host;
        // Smaller than 800 x 600, so this also shows that a restored size is kept as saved rather
        // than raised to the minimum.
        const QRect where(screenArea().topLeft() + QPoint(12, 20), QSize(770, 540));
        {
            AppController app(host, createPopplerEngine());
            MainWindow window(app);
            window.setGeometry(where);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            // Closing inside the inner scope writes the geometry, and the second window is only
            // built once the first is gone.
            QVERIFY(window.close());
        }
        QVERIFY(!host.preference(kKey).value_or(QString()).isEmpty());
        AppController app(host, createPopplerEngine());
        MainWindow window(app);
        // Compared before show, so the geometry must already be restored when the window is
        // constructed.
        QCOMPARE(window.geometry(), where);
        QVERIFY(!window.isMaximized());
    }

    void maximisedStateIsKept()
    {
        ScriptedHostServices host;
        {
            AppController app(host, createPopplerEngine());
            MainWindow window(app);
            window.showMaximized();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QTRY_VERIFY(window.isMaximized());
            QVERIFY(window.close());
        }
        AppController app(host, createPopplerEngine());
        MainWindow window(app);
        // The maximised flag is set during construction, before the window is shown.
        QVERIFY(window.windowState() & Qt::WindowMaximized);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.isMaximized());
    }

    // A saved place that no connected screen holds any more, or a value that
    // is no saved geometry, gives the first-start geometry.
    void unusableSavedGeometryGivesTheFirstStart_data()
    {
        QTest::addColumn<QString>("stored");
        QWidget elsewhere;
        // Never shown; saveGeometry records the geometry set here.
        elsewhere.setGeometry(5000, 4000, 900, 700);
        QTest::newRow("on a screen now gone") << QString::fromLatin1(elsewhere.saveGeometry().toBase64());
        QWidget huge;
        // Placed at the screen's corner but 3000 x 2000, larger than the screens these tests
        // expect.
        huge.setGeometry(screenArea().topLeft().x(), screenArea().topLeft().y(), 3000, 2000);
        QTest::newRow("larger than any screen") << QString::fromLatin1(huge.saveGeometry().toBase64());
        // Valid Base64 that holds no saved geometry; the next row is not Base64 at all.
        QTest::newRow("not a saved geometry") << QStringLiteral("bm90IGdlb21ldHJ5");
        QTest::newRow("not Base64") << QStringLiteral("***");
    }

    void unusableSavedGeometryGivesTheFirstStart()
    {
        QFETCH(QString, stored);
        ScriptedHostServices host;
        host.setPreference(kKey, stored);
        AppController app(host, createPopplerEngine());
        MainWindow window(app);
        QCOMPARE(window.geometry(), WindowPlacement::firstStartGeometry(screenArea(), QSize(800, 600)));
        // The fallback must also drop any maximised state.
        QVERIFY(!(window.windowState() & Qt::WindowMaximized));
    }

    // Closing is held while documents are loaded and the user says Cancel:
    // nothing is stored then.
    void aCancelledCloseStoresNothing()
    {
        ScriptedHostServices host;
        AppController app(host, createPopplerEngine());
        MainWindow window(app);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // One loaded document makes closing ask first.
        app.state().documents.append(DocumentEntry{});
        // The queued answer is No, so the close is refused and no geometry is written.
        host.queueConfirmation(false);
        QVERIFY(!window.close());
        QVERIFY(!host.preference(kKey));
        host.queueConfirmation(true);
        QVERIFY(window.close());
        // Once the answer is Yes, the close goes through and the geometry is stored.
        QVERIFY(host.preference(kKey));
        // Emptied after the checks, leaving the state as the test found it.
        app.state().documents.clear();
    }
};

QTEST_MAIN(TestWindowPlacement)
#include "tst_window_placement.moc"
