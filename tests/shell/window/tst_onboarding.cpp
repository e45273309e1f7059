// The start-up reveal, the first-run welcome, the guided tour and the
// Keyboard Shortcuts dialog in the real window.

#include "host/ScriptedHostServices.h"
#include "pdf/PdfEngine.h"
#include "shell/onboarding/StartupReveal.h"
#include "shell/onboarding/TourOverlay.h"
#include "shell/onboarding/TutorialController.h"
#include "shell/onboarding/WelcomeDialog.h"
#include "shell/window/AppController.h"
#include "shell/window/MainWindow.h"
#include "shell/window/ShortcutsDialog.h"
#include "ui/Localizer.h"
#include "ui/Motion.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace tf;

namespace {

const QString kAnimationsOff = QStringLiteral(R"({"effects":true,"animations":false,"maxDocsPerSession":0})");

struct Harness
{
    explicit Harness(ScriptedHostServices &host, QSize size = {1200, 800})
        : host(host)
    {
        // Reading the stored effects switch sets low-spec mode: keep the test's choice.
        const bool lowSpec = Motion::instance().lowSpec();
        app.loadPreferences();
        Motion::instance().setLowSpec(lowSpec);
        window.resize(size);
        window.show();
        window.activateWindow();
        ok = QTest::qWaitForWindowActive(&window);
    }
    ScriptedHostServices &host;
    AppController app{host, createPopplerEngine()};
    MainWindow window{app};
    bool ok = false;
    TutorialController &tutorial() { return window.tutorial(); }
    TourOverlay *tour() { return window.tourOverlay(); }
    QRect rectOf(const QString &name)
    {
        auto *w = window.findChild<QWidget *>(name);
        return w ? QRect(w->mapTo(&window, QPoint(0, 0)), w->size()) : QRect();
    }
};

} // namespace

class TestOnboarding : public QObject
{
    Q_OBJECT

private slots:
    void init() { Motion::instance().setLowSpec(true); }

    // Shown while nothing is stored; "No, Skip" stores the answer and the
    // next start shows no welcome.
    void welcomeUntilAnswered()
    {
        ScriptedHostServices host;
        {
            Harness h(host);
            QVERIFY(h.ok);
            QVERIFY(!h.window.welcomeDialog()->isVisible());
            h.window.playHeaderAnimation();
            QVERIFY(h.window.welcomeDialog()->isVisible());
            QTest::mouseClick(h.window.welcomeDialog()->skipButton(), Qt::LeftButton);
            QCOMPARE(host.preference(QStringLiteral("tutorial_seen")), QStringLiteral("true"));
            QVERIFY(!h.window.welcomeDialog()->isVisible());
            QVERIFY(!h.tutorial().tourActive());
        }
        Harness again(host);
        QVERIFY(again.ok);
        again.window.playHeaderAnimation();
        QVERIFY(!again.window.welcomeDialog()->isVisible());
        // Any stored value counts as answered.
        host.setPreference(QStringLiteral("tutorial_seen"), QStringLiteral("no"));
        Harness third(host);
        third.window.playHeaderAnimation();
        QVERIFY(!third.window.welcomeDialog()->isVisible());
    }

    // "Let's Go!" stores the answer before the tour starts: ending it at
    // step 1 still counts.
    void startingTheTourAnswers()
    {
        ScriptedHostServices host;
        Harness h(host);
        QVERIFY(h.ok);
        h.window.playHeaderAnimation();
        QTest::mouseClick(h.window.welcomeDialog()->startButton(), Qt::LeftButton);
        QCOMPARE(host.preference(QStringLiteral("tutorial_seen")), QStringLiteral("true"));
        QVERIFY(!h.window.welcomeDialog()->isVisible());
        QVERIFY(h.tour()->isVisible());
        QCOMPARE(h.tour()->counterLabel()->text(), QStringLiteral("1/5"));
        QCOMPARE(h.tour()->titleLabel()->text(), QStringLiteral("1. Upload PDF"));
        // Outside the spotlight the window is dimmed with #0f172a at 75 %.
        const QImage shot = h.window.grab().toImage();
        const QColor corner = shot.pixelColor(shot.width() / 2, shot.height() - 10);
        QVERIFY2(corner.lightness() < 100, qPrintable(corner.name()));
        QTest::mouseClick(h.tour()->endButton(), Qt::LeftButton);
        QVERIFY(!h.tour()->isVisible());
        QVERIFY(!h.tutorial().tourActive());
    }

    // Clicks beside the tour's buttons reach nothing; Next moves on and the
    // fifth Next ends the tour.
    void theTourTakesEveryClick()
    {
        ScriptedHostServices host;
        Harness h(host);
        QVERIFY(h.ok);
        h.tutorial().startTutorial();
        // Clicks land where the pointer is, as the platform sends them.
        for (const char *name : {"upload-btn", "extract-btn", "header-settings"})
            QTest::mouseClick(h.window.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                              h.rectOf(QLatin1String(name)).center());
        QVERIFY(h.host.openRequests().isEmpty());
        QVERIFY(!h.app.settings().isOpen());
        QCOMPARE(h.tutorial().tourStep(), 0);
        for (int step = 2; step <= 5; ++step) {
            QTest::mouseClick(h.tour()->nextButton(), Qt::LeftButton);
            QCOMPARE(h.tour()->counterLabel()->text(), QStringLiteral("%1/5").arg(step));
        }
        QTest::mouseClick(h.tour()->nextButton(), Qt::LeftButton);
        QVERIFY(!h.tour()->isVisible());
        QVERIFY(!h.tutorial().tourActive());
    }

    // A step whose control is not shown is passed over; the next keeps its
    // own number.
    void hiddenStepsAreSkipped()
    {
        ScriptedHostServices host;
        Harness h(host);
        QVERIFY(h.ok);
        h.window.findChild<QWidget *>(QStringLiteral("tool-draw"))->hide();
        h.tutorial().startTutorial();
        QCOMPARE(h.tour()->counterLabel()->text(), QStringLiteral("1/5"));
        h.tutorial().nextTutorialStep();
        QCOMPARE(h.tutorial().tourStep(), 2);
        QCOMPARE(h.tour()->counterLabel()->text(), QStringLiteral("3/5"));
        QCOMPARE(h.tour()->titleLabel()->text(), QStringLiteral("3. Draw Zones"));
    }

    // Every step at the start size and a large one: the spotlight 8 px
    // around the control; the tooltip beside it, inside the window, on the
    // left of the preview at the right edge.
    void tourPlacement_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("800 x 600") << QSize(800, 600);
        QTest::newRow("1440 x 900") << QSize(1440, 900);
    }
    void tourPlacement()
    {
        QFETCH(QSize, size);
        ScriptedHostServices host;
        Harness h(host, size);
        QVERIFY(h.ok);
        QCOMPARE(h.window.size(), size);
        h.tutorial().startTutorial();
        for (int step = 0; step < 5; ++step) {
            QCOMPARE(h.tutorial().tourStep(), step);
            const QRect control = h.rectOf(TutorialController::steps().at(step).control);
            QVERIFY(!control.isEmpty());
            QCOMPARE(h.tour()->spotlightTarget(), control.adjusted(-8, -8, 8, 8));
            const QRect tip = h.tour()->tooltip()->geometry();
            QCOMPARE(tip.width(), 320);
            QVERIFY2(tip.left() >= 0 && tip.right() < size.width(), qPrintable(QString::number(step)));
            QVERIFY(tip.top() >= 20);
            const bool onLeft = h.tour()->tooltipPlacement().arrowOnLeft;
            if (onLeft)
                QCOMPARE(tip.left(), control.x() + control.width() + 20);
            else
                QCOMPARE(tip.left() + 320, qMax(control.x() - 20, 340));
            QCOMPARE(tip.top(), qMax(20, control.y()));
            if (step == 0)
                QVERIFY(!onLeft); // Upload PDF sits near the right edge too
            if (step == 4) {
                QVERIFY(!onLeft);
                QVERIFY(tip.right() < control.left());
            }
            h.tutorial().nextTutorialStep();
        }
        QVERIFY(!h.tour()->isVisible());
    }

    void tooltipPlacementRules_data()
    {
        QTest::addColumn<QRect>("control");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QPoint>("topLeft");
        QTest::addColumn<bool>("arrowOnLeft");
        const QSize w(1000, 700);
        QTest::newRow("room on the right") << QRect(100, 100, 50, 30) << w << QPoint(170, 100) << true;
        QTest::newRow("right edge exactly 20 px in") << QRect(590, 100, 50, 30) << w << QPoint(660, 100) << true;
        QTest::newRow("one pixel closer flips") << QRect(591, 100, 50, 30) << w << QPoint(251, 100) << false;
        QTest::newRow("low control") << QRect(100, 600, 50, 30) << w << QPoint(170, 530) << true;
        QTest::newRow("high control") << QRect(100, 5, 50, 30) << w << QPoint(170, 20) << true;
        QTest::newRow("wide control stays in the window") << QRect(200, 100, 700, 400) << w << QPoint(20, 100)
                                                           << false;
    }
    void tooltipPlacementRules()
    {
        QFETCH(QRect, control);
        QFETCH(QSize, window);
        QFETCH(QPoint, topLeft);
        QFETCH(bool, arrowOnLeft);
        const TooltipPlacement placement = placeTourTooltip(control, window);
        QCOMPARE(placement.topLeft, topLeft);
        QCOMPARE(placement.arrowOnLeft, arrowOnLeft);
    }

    // With animations off the window and the welcome appear at once; with
    // them on the reveal runs for its time, lets clicks through, and ends.
    void revealFollowsTheAnimationsSetting_data()
    {
        QTest::addColumn<bool>("animations");
        QTest::addColumn<bool>("lowSpec");
        QTest::newRow("animations on") << true << false;
        QTest::newRow("animations off") << false << false;
        QTest::newRow("low-spec mode") << true << true;
    }
    void revealFollowsTheAnimationsSetting()
    {
        QFETCH(bool, animations);
        QFETCH(bool, lowSpec);
        ScriptedHostServices host;
        if (!animations)
            host.setPreference(QStringLiteral("app_graphics_pref"), kAnimationsOff);
        Motion::instance().setLowSpec(lowSpec);
        Harness h(host);
        QVERIFY(h.ok);
        QCOMPARE(h.app.graphics().animations, animations);
        h.window.playHeaderAnimation();
        WelcomeDialog *welcome = h.window.welcomeDialog();
        QVERIFY(welcome->isVisible());
        const bool moving = animations && !lowSpec;
        QCOMPARE(h.window.startupReveal() != nullptr, moving);
        if (!moving) {
            // In place and at full size at once.
            QCOMPARE(welcome->card()->width(), 420);
            return;
        }
        StartupReveal *reveal = h.window.startupReveal();
        QVERIFY(reveal->testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(welcome->card()->width() < 420); // still growing
        const int total = reveal->totalMs();
        QVERIFY(total >= 500 + 500 + 600);
        // Clicks go through to the window while it runs.
        QTest::mouseClick(welcome->skipButton(), Qt::LeftButton);
        QTest::mouseClick(h.window.findChild<QPushButton *>(QStringLiteral("upload-btn")), Qt::LeftButton);
        QCOMPARE(h.host.openRequests().size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!h.window.startupReveal(), total + 1000);
    }

    // The header's keyboard button opens the dialog, translated; the cross,
    // the backdrop and Escape close it. The card springs in over 300 ms
    // unless animations are off.
    void shortcutsDialog()
    {
        ScriptedHostServices host;
        Harness h(host);
        QVERIFY(h.ok);
        ShortcutsDialog *dialog = h.window.shortcutsDialog();
        auto *button = h.window.findChild<QToolButton *>(QStringLiteral("header-shortcuts"));
        QVERIFY(button);
        QVERIFY(!button->accessibleName().isEmpty());
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(dialog->isOpen());
        QStringList caps;
        for (QLabel *cap : dialog->findChildren<QLabel *>(QStringLiteral("key-cap")))
            caps << cap->text();
        const QString minus = QStringLiteral("\u2212");
        QCOMPARE(caps, (QStringList{"Ctrl", "Click", "Space", "Drag", "Ctrl", "Scroll", "Ctrl", "A",
                                    "Ctrl", "O", "Ctrl", "+", "Ctrl", minus, "Ctrl", "0", "Ctrl", "1", "Ctrl", "2",
                                    "Del", "Ctrl", "C", "Ctrl", "V", "Ctrl", "Z", "Ctrl", "Shift", "Z",
                                    "Ctrl", "F", "Ctrl", "H", "Ctrl", "+", "Ctrl", minus, "Del"}));
        Localizer::instance().setLanguage(QStringLiteral("de"));
        const auto german = [](const char *key) { return Localizer::instance().lookup("de", key).value_or(QString()); };
        QStringList titles;
        for (QLabel *label : dialog->findChildren<QLabel *>())
            titles << label->text();
        QVERIFY(titles.contains(german("ks_title")));
        QVERIFY(titles.contains(german("key_space")));
        QVERIFY(titles.contains(QStringLiteral("Shift")));
        Localizer::instance().setLanguage(QStringLiteral("en"));

        QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
        QVERIFY(!dialog->isOpen());
        h.window.openShortcuts();
        QTest::mouseClick(dialog, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QVERIFY(!dialog->isOpen());

        // Animations on: the card starts smaller and settles at full size.
        Motion::instance().setLowSpec(false);
        h.window.openShortcuts();
        QVERIFY(dialog->card()->width() < 560);
        QTRY_COMPARE_WITH_TIMEOUT(dialog->card()->width(), 560, 1000);
        QTest::keyClick(h.window.windowHandle(), Qt::Key_Escape);
        QVERIFY(!dialog->isOpen());
    }
};

QTEST_MAIN(TestOnboarding)
#include "tst_onboarding.moc"
