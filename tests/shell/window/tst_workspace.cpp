/*
 * Qt Test cases for the workspace window: the two resize gutters of WorkspaceLayout, its behaviour
 * in a narrow window, HeaderBar's extract button with its busy state, and HeaderBar's page-mode
 * choice. Each test builds its widget on the stack and shows it. Where geometry matters, it waits
 * for the window to be exposed. It then drives the widget with synthetic mouse events or
 * accessibility actions. Results are checked through widths, QSignalSpy counts, button text and
 * enabled state, and accessible roles and states.
 */
#include "shell/window/HeaderBar.h"
#include "shell/window/WorkspaceLayout.h"

#include <QAccessible>
#include <QButtonGroup>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace tf;

// Every private slot runs as one test. A slot ending in _data supplies the rows for the slot of
// the same name without the suffix.
class TestWorkspace : public QObject
{
    Q_OBJECT

private slots:
    void gutterDragsKeepSidebarLimits_data()
    {
        // Each row names the gutter to drag, the x the pointer ends at in layout coordinates, and
        // the width the side pane must then have.
        QTest::addColumn<bool>("leftGutter");
        QTest::addColumn<int>("pointerX");
        QTest::addColumn<int>("expectedWidth");
        // The three left rows drag below, inside and beyond the range, and expect clamping to 200
        // and to 500. The pointer x is the new width itself, because the left pane starts at the
        // layout's left edge.
        QTest::newRow("left to 50") << true << 50 << 200;
        QTest::newRow("left to 320") << true << 320 << 320;
        QTest::newRow("left to 700") << true << 700 << 500;
        // The right pane's width grows as the pointer moves left, so each row gives its distance
        // from the right edge of the 1500-wide layout. The expected results are 100 clamped up to
        // 250, 450 kept, and 900 clamped down to 600.
        QTest::newRow("right 100 from the edge") << false << 1500 - 100 << 250;
        QTest::newRow("right 450 from the edge") << false << 1500 - 450 << 450;
        QTest::newRow("right 900 from the edge") << false << 1500 - 900 << 600;
    }

    void gutterDragsKeepSidebarLimits()
    {
        QFETCH(bool, leftGutter);
        QFETCH(int, pointerX);
        QFETCH(int, expectedWidth);
        auto *left = new QWidget;
        auto *centre = new QWidget;
        auto *right = new QWidget;
        WorkspaceLayout layout(left, centre, right);
        layout.resize(1500, 700);
        layout.show();
        QVERIFY(QTest::qWaitForWindowExposed(&layout));
        // The spy is created after show(), so it counts only the resizing changes caused by this
        // drag.
        QSignalSpy resizing(&layout, &WorkspaceLayout::resizingChanged);

        ResizeGutter *gutter = leftGutter ? layout.leftGutter() : layout.rightGutter();
        const QPoint middle(gutter->width() / 2, gutter->height() / 2);
        // Pressing at the gutter's own centre starts the drag, which the next line checks through
        // isResizing().
        QTest::mousePress(gutter, Qt::LeftButton, {}, middle);
        QVERIFY(layout.isResizing());
        // Moves while the button is down go to the pressed gutter.
        const QPoint target = gutter->mapFrom(&layout, QPoint(pointerX, 300));
        // The move event is built by hand so that it carries LeftButton in its buttons state, as a
        // drag with the button held would. Its local and global positions both come from the
        // layout point (pointerX, 300).
        QMouseEvent move(QEvent::MouseMove, target, gutter->mapToGlobal(target), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(gutter, &move);
        QTest::mouseRelease(gutter, Qt::LeftButton, {}, target);

        // Both the width the layout reports and the real width of the pane widget must match, so
        // the stored value and the applied geometry agree.
        QCOMPARE(leftGutter ? layout.leftWidth() : layout.rightWidth(), expectedWidth);
        QCOMPARE((leftGutter ? left : right)->width(), expectedWidth);
        QVERIFY(!layout.isResizing());
        // Exactly two changes: one when the press starts resizing and one when the release ends
        // it.
        QCOMPARE(resizing.size(), 2);
    }

    void narrowWindowKeepsTheCentreUsable()
    {
        auto *left = new QWidget;
        auto *centre = new QWidget;
        auto *right = new QWidget;
        WorkspaceLayout layout(left, centre, right);
        // At 800 pixels the initial widths of both sidebars would not leave the centre its 300
        // pixels, so the side panes must give way.
        layout.resize(800, 544);
        layout.show();
        QVERIFY(QTest::qWaitForWindowExposed(&layout));
        QVERIFY(centre->width() >= 300);
        // The right sidebar is the first to shrink, all the way to its minimum. The left one only
        // has to stay at or above its own minimum.
        QCOMPARE(right->width(), kRightSidebar.minimum);
        QVERIFY(left->width() >= kLeftSidebar.minimum);
        layout.resize(1600, 900);
        // QTRY_COMPARE keeps polling the event loop until the relayout after the resize has
        // landed, then both sidebars must be back at their initial widths.
        QTRY_COMPARE(left->width(), kLeftSidebar.initial);
        QCOMPARE(right->width(), kRightSidebar.initial);
    }

    void headerShowsDocumentsAndBusyState()
    {
        HeaderBar header;
        // The button is found by its object name, so renaming that object breaks this lookup.
        auto *extract = header.findChild<QPushButton *>(QStringLiteral("extract-btn"));
        QVERIFY(extract);
        QSignalSpy clicks(&header, &HeaderBar::extractClicked);
        header.show();
        QTest::mouseClick(extract, Qt::LeftButton);
        QCOMPARE(clicks.size(), 1);

        // While extracting, the button is disabled and its label changes. The progress call
        // appends "current/total" to that label.
        header.setExtracting(true);
        QVERIFY(!extract->isEnabled());
        QCOMPARE(extract->text(), QStringLiteral("Processing..."));
        header.setExtractionProgress(12, 300);
        QCOMPARE(extract->text(), QStringLiteral("Processing... 12/300"));
        // A click on the disabled button must not emit extractClicked, so the count stays at 1.
        QTest::mouseClick(extract, Qt::LeftButton);
        QCOMPARE(clicks.size(), 1);
        // Leaving the busy state restores both the enabled state and the original label.
        header.setExtracting(false);
        QVERIFY(extract->isEnabled());
        QCOMPARE(extract->text(), QStringLiteral("Extract Data"));

        QSignalSpy modes(&header, &HeaderBar::pageModeChosen);
        QTest::mouseClick(header.findChild<QPushButton *>(QStringLiteral("mode-all")), Qt::LeftButton);
        QCOMPARE(modes.size(), 1);
        QCOMPARE(modes.at(0).at(0).value<PageMode>(), PageMode::All);
    }

    // All Pages and Current are one choice of two: read as radio buttons of
    // one exclusive group, the chosen one checked, with their usual look.
    void pageModeReadsAsARadioGroup()
    {
        HeaderBar header;
        header.resize(1200, 56);
        header.show();
        auto *all = header.findChild<QPushButton *>(QStringLiteral("mode-all"));
        auto *current = header.findChild<QPushButton *>(QStringLiteral("mode-current"));
        // Both buttons must belong to the same non-null QButtonGroup, and that group must be
        // exclusive.
        QVERIFY(all->group() && all->group() == current->group());
        QVERIFY(all->group()->exclusive());
        QAccessibleInterface *allView = QAccessible::queryAccessibleInterface(all);
        QAccessibleInterface *currentView = QAccessible::queryAccessibleInterface(current);
        QCOMPARE(allView->role(), QAccessible::RadioButton);
        QCOMPARE(currentView->role(), QAccessible::RadioButton);
        QCOMPARE(allView->text(QAccessible::Name), QStringLiteral("All Pages"));
        // The buttons' parent widget must expose itself to accessibility as a grouping.
        QCOMPARE(QAccessible::queryAccessibleInterface(all->parentWidget())->role(), QAccessible::Grouping);
        // With nothing set yet, Current is the checked mode.
        QVERIFY(currentView->state().checked && !allView->state().checked);

        header.setPageMode(PageMode::All);
        QVERIFY(allView->state().checked && !currentView->state().checked);
        QSignalSpy modes(&header, &HeaderBar::pageModeChosen);
        // Pressing through the accessibility action interface must emit pageModeChosen, just as a
        // mouse click would.
        currentView->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(modes.size(), 1);
        QCOMPARE(modes.at(0).at(0).value<PageMode>(), PageMode::Current);
        QVERIFY(currentView->state().checked);
    }
};

// QTEST_MAIN supplies main(). The .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestWorkspace)
#include "tst_workspace.moc"
