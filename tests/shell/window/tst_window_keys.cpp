#include "pdf/PdfEngine.h"
#include "shell/ScriptedHostServices.h"
#include "shell/window/AppController.h"
#include "shell/window/MainWindow.h"
#include "viewer/zones/ZoneListPanel.h"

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
};

QTEST_MAIN(TestWindowKeys)
#include "tst_window_keys.moc"
