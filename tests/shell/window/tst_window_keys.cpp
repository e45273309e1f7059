#include "pdf/PdfEngine.h"
#include "host/ScriptedHostServices.h"
#include "shell/window/AppController.h"
#include "shell/window/MainWindow.h"
#include "viewer/zones/ZoneListPanel.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace tf;

class TestWindowKeys : public QObject
{
    Q_OBJECT

private slots:
    void spaceHoldsTheHandOutsideTextFields()
    {
        ScriptedHostServices host;
        AppController app(host, createPopplerEngine());
        MainWindow window(app);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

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
        window.resize(1200, 800);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *brand = window.findChild<QWidget *>(QStringLiteral("brand"));
        brand->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(brand->hasFocus());

        enum Region { Header, Zones, Canvas, Preview };
        auto *zones = window.findChild<ZoneListPanel *>();
        const auto regionOf = [&](QWidget *w) {
            const QPoint at = w->mapTo(&window, QPoint(0, 0));
            if (zones->isAncestorOf(w))
                return Zones;
            if (at.y() < 56)
                return Header;
            return at.x() < window.width() * 3 / 4 ? Canvas : Preview;
        };
        QStringList visited;
        int lastRegion = Header;
        int lastHeaderX = -1;
        for (int step = 0; step < 60; ++step) {
            QWidget *focused = QApplication::focusWidget();
            QVERIFY(focused);
            visited << focused->objectName();
            const int region = regionOf(focused);
            QVERIFY2(region >= lastRegion, qPrintable(visited.join(QLatin1Char(' '))));
            if (region == Header) {
                const int x = focused->mapTo(&window, QPoint(0, 0)).x();
                QVERIFY2(x > lastHeaderX, qPrintable(visited.join(QLatin1Char(' '))));
                lastHeaderX = x;
            }
            lastRegion = region;
            QTest::keyClick(focused, Qt::Key_Tab);
            if (QApplication::focusWidget() == brand)
                break;
        }
        QCOMPARE(QApplication::focusWidget(), brand);
        for (const char *name : {"upload-btn", "extract-btn", "apply-template-btn", "clean-page-btn", "btn-zoom-in",
                                 "btn-next-page"})
            QVERIFY2(visited.contains(QLatin1String(name)), name);
    }
};

QTEST_MAIN(TestWindowKeys)
#include "tst_window_keys.moc"
