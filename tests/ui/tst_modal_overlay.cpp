/*
 * Tests ModalOverlay inside a plain host widget. The overlay must cover the host and follow its
 * size, take focus when it opens and give it back when it closes, and report Escape and backdrop
 * clicks as requests to dismiss. It must also keep Tab inside the card and skip its animation in
 * low-spec mode. Motion is one shared instance, so cleanup turns low-spec mode off after every
 * test.
 */
#include "ui/ModalOverlay.h"
#include "ui/Motion.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace tf;

class ModalOverlayTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { Motion::instance().setLowSpec(false); }

    void opensOverTheWholeHostAndTakesTheFocus()
    {
        QWidget host;
        host.resize(800, 600);
        auto *outside = new QLineEdit(&host);
        ModalOverlay overlay(&host);
        auto *field = new QLineEdit(overlay.card());
        (new QVBoxLayout(overlay.card()))->addWidget(field);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // Focus starts outside the overlay, so the test can see the overlay take it and hand it
        // back.
        outside->setFocus();

        overlay.open();
        QVERIFY(overlay.isOpen());
        QCOMPARE(overlay.geometry(), host.rect());
        // QTRY is needed because focus moves through the event loop, not inside open().
        QTRY_VERIFY(field->hasFocus());
        host.resize(1000, 700);
        // The overlay follows the host's resize by itself, possibly after a delay.
        QTRY_COMPARE(overlay.geometry(), host.rect());
        QVERIFY(overlay.rect().contains(overlay.card()->geometry()));

        QSignalSpy hidden(&overlay, &ModalOverlay::hidden);
        overlay.close();
        // isOpen turns false at once, while hidden may arrive later, once the overlay has finished
        // hiding.
        QVERIFY(!overlay.isOpen());
        QTRY_COMPARE(hidden.count(), 1);
        QVERIFY(!overlay.isVisible());
        // Focus returns to the widget that held it before the overlay opened.
        QTRY_VERIFY(outside->hasFocus());
    }

    void escapeAndBackdropAskToDismiss()
    {
        QWidget host;
        host.resize(800, 600);
        ModalOverlay overlay(&host);
        auto *field = new QLineEdit(overlay.card());
        (new QVBoxLayout(overlay.card()))->addWidget(field);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        overlay.open();
        QSignalSpy dismissed(&overlay, &ModalOverlay::dismissed);

        // A click on the card lands inside the dialog and asks for nothing; Escape in the field
        // and a click on the backdrop corner each emit one request.
        QTest::mouseClick(overlay.card(), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(dismissed.count(), 0);
        QTest::keyClick(field, Qt::Key_Escape);
        QCOMPARE(dismissed.count(), 1);
        QTest::mouseClick(&overlay, Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(dismissed.count(), 2);

        // With backdrop dismissal off, the same click is ignored.
        overlay.setDismissOnBackdrop(false);
        QTest::mouseClick(&overlay, Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(dismissed.count(), 2);
    }

    void tabStaysInsideTheOpenCard()
    {
        QWidget host;
        host.resize(800, 600);
        auto *beneath = new QLineEdit(&host);
        ModalOverlay overlay(&host);
        auto *layout = new QVBoxLayout(overlay.card());
        auto *first = new QLineEdit(overlay.card());
        auto *second = new QLineEdit(overlay.card());
        // A hidden field in the card is left out of the focus cycle.
        auto *hidden = new QLineEdit(overlay.card());
        layout->addWidget(first);
        layout->addWidget(second);
        layout->addWidget(hidden);
        hidden->hide();
        auto *after = new QLineEdit(&host); // later in the window's focus chain
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        overlay.open();
        QTRY_VERIFY(first->hasFocus());
        QSignalSpy dismissed(&overlay, &ModalOverlay::dismissed);

        // Tab wraps from second back to first and never leaves for after or beneath.
        const QList<QWidget *> forward{second, first, second, first};
        for (QWidget *expected : forward) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), expected);
        }
        // Shift+Tab from first wraps round to second.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), second);
        QVERIFY(!beneath->hasFocus() && !after->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(dismissed.count(), 1);

        // Once the overlay is hidden at once, the focus trap is gone.
        overlay.hideNow(); // closed: Tab walks the window again
        after->setFocus();
        QTRY_VERIFY(after->hasFocus());
        QTest::keyClick(after, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != after);
    }

    void lowSpecModeShowsAndHidesAtOnce()
    {
        QWidget host;
        host.resize(800, 600);
        ModalOverlay drawer(&host, ModalOverlay::Placement::Right);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        Motion::instance().setLowSpec(true);
        drawer.open();
        // Fully in place without waiting for any animation.
        QCOMPARE(drawer.card()->geometry().right(), host.rect().right());
        drawer.close();
        QVERIFY(!drawer.isVisible());
    }
};

QTEST_MAIN(ModalOverlayTest)
#include "tst_modal_overlay.moc"
