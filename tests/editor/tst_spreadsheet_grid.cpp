/*
 * Drives SpreadsheetGrid over a SheetModel with real mouse and key events, checking toolbar
 * buttons, column widths kept in step with the model, search filtering through the grid's proxy,
 * selection queries, clipboard copy, in-place editing, and row insert, delete and merge from the
 * context menu and keys. Fixture builds a shown grid over three sample rows, and its helpers map
 * model coordinates through the proxy to viewport pixels so each event lands on the intended cell.
 * Every row-changing test also checks that the change is one history step and, where asked, that
 * one undo brings the rows back.
 */
#include "editor/grid/SheetModel.h"
#include "editor/grid/SpreadsheetGrid.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QHeaderView>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QTest>
#include <QToolButton>

using namespace tf;

namespace {

QList<GridColumn> threeColumns()
{
    // The numeric column is given no width; widthsFollowTheColumnsBothWays expects its header
    // section to come up at 140.
    return {GridColumn::text("Date", 120), GridColumn::text("Description", 180), GridColumn::numeric("Amount")};
}

QList<QStringList> sampleRows()
{
    // The lower-case "coffee" lets a case-insensitive search match two rows, and "12,00" uses a
    // decimal comma where the others do not.
    return {{"01/02", "Coffee", "3.50"}, {"02/02", "Rent", "1200"}, {"03/02", "coffee beans", "12,00"}};
}

struct Fixture
{
    // The third argument gives rows 0 to 2 the identities 0, 1 and 2 that firstRows prints; rows
    // added empty are expected to print -1.
    SheetModel model{threeColumns(), sampleRows(), {0, 1, 2}};
    SpreadsheetGrid grid;
    // rowEditing goes into the options' third field; noRowEditingWhereNotAllowed passes false to
    // check the grid refuses row changes.
    explicit Fixture(bool rowEditing = true)
        : grid(&model, SpreadsheetGrid::Options{true, {}, rowEditing})
    {
        // The grid is sized, shown and exposed so visualRect and synthetic clicks work on real
        // geometry.
        grid.resize(700, 400);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
    }
    QRect cellRect(int column, int row) const
    {
        // The view shows proxy rows, so a model row must be mapped before its rectangle is taken;
        // under a search filter the two row numbers differ.
        const QModelIndex index = grid.proxy()->mapFromSource(model.index(row, column));
        return grid.view()->visualRect(index);
    }
    void click(int column, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseClick(grid.view()->viewport(), Qt::LeftButton, modifiers, cellRect(column, row).center());
    }
    // A right click on a cell, as the window system delivers it.
    QMenu *rightClick(int column, int row)
    {
        QWidget *viewport = grid.view()->viewport();
        const QPoint at = cellRect(column, row).center();
        // The right-button click moves the current cell first; QTest clicks raise no context menu
        // event, so one is sent by hand at the same point.
        QTest::mouseClick(viewport, Qt::RightButton, Qt::NoModifier, at);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &event);
        // The grid's menu is found as the active popup, so this yields null when no menu opened.
        return qobject_cast<QMenu *>(QApplication::activePopupWidget());
    }
    // The first rows as "cells|...[identity]" joined by ";".
    QString firstRows(int count) const
    {
        QStringList lines;
        for (int r = 0; r < count; ++r)
            lines.append(model.getData().at(r).join(u'|') + QStringLiteral("[%1]").arg(model.sourceId(r)));
        return lines.join(u';');
    }
    // Maps the view's current index back to a model row, so tests can check where the cursor lands
    // after rows move.
    int currentRow() const { return grid.proxy()->mapToSource(grid.view()->currentIndex()).row(); }
};

void clickAction(QMenu *menu, const QString &objectName)
{
    QAction *action = menu->findChild<QAction *>(objectName);
    // The action's object name appears in the failure message when the menu lacks it.
    QVERIFY2(action, qPrintable(objectName));
    // A click on a disabled action would do nothing, so a disabled action fails here instead of
    // silently.
    QVERIFY(action->isEnabled());
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
}

// Keys go where the keyboard sends them: to the widget with the focus, which
// changes once the first key opened the cell's edit field.
void typeIntoFocus(const QString &text)
{
    // The focus widget is looked up again for each character because the first key moves focus
    // from the view into the edit field.
    for (QChar c : text)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

} // namespace

class TestSpreadsheetGrid : public QObject
{
    Q_OBJECT
private slots:
    void toolbarHasIconsTooltipsAndDividers();
    void widthsFollowTheColumnsBothWays();
    void searchFiltersRowsNotData();
    void selectedColumnsFromSelectionOrHeader();
    void selectedCellAndUpdateSelection();
    void copiesSelectionAsTabSeparatedText();
    void typingEditsTheCellInPlace();
    void enterAndF2StartEditingAndEnterMovesDown();
    void deleteClearsSelectedCellsAsOneStep();
    void rowsFromTheContextMenu_data();
    void rowsFromTheContextMenu();
    void mergeNeedsARowAbove();
    void rowKeys_data();
    void rowKeys();
    void noRowEditingWhereNotAllowed();
};

// Builds its own grid with default options plus a toolbar of a button with a callback, a divider,
// and a button with an empty callback, then looks the button up by its key.
void TestSpreadsheetGrid::toolbarHasIconsTooltipsAndDividers()
{
    SheetModel model(threeColumns(), sampleRows());
    int clicks = 0;
    SpreadsheetGrid::Options options;
    options.toolbar = {GridToolbarItem{"copy", "Copy All", "copy-all", [&clicks] { ++clicks; }},
                       GridToolbarItem::divider(),
                       GridToolbarItem{"download", "Download CSV", "download-csv", {}}};
    SpreadsheetGrid grid(&model, options);
    QToolButton *copyAll = grid.toolbarButton("copy-all");
    QVERIFY(copyAll);
    QCOMPARE(copyAll->toolTip(), QStringLiteral("Copy All"));
    QVERIFY(!copyAll->icon().isNull());
    QCOMPARE(grid.toolbar()->findChildren<QWidget *>("grid-divider").size(), 1);
    // Default options give no search field, unlike the Fixture's grid.
    QVERIFY(!grid.searchField());
    copyAll->click();
    QCOMPARE(clicks, 1);
}

// Header section sizes come from the column widths, a header resize writes back into the model's
// widths, and a column inserted in the model gets a 200 wide section.
void TestSpreadsheetGrid::widthsFollowTheColumnsBothWays()
{
    Fixture f;
    QHeaderView *header = f.grid.view()->horizontalHeader();
    QCOMPARE(header->sectionSize(0), 120);
    QCOMPARE(header->sectionSize(2), 140);
    header->resizeSection(1, 333);
    QCOMPARE(f.model.getWidth(), (QList<int>{120, 333, 140}));
    f.model.insertColumn();
    QCOMPARE(header->sectionSize(3), 200);
}

void TestSpreadsheetGrid::searchFiltersRowsNotData()
{
    Fixture f;
    // The search ignores case, so "COFFEE" keeps "Coffee" and "coffee beans" while the model keeps
    // all of its 10 rows.
    QTest::keyClicks(f.grid.searchField(), QStringLiteral("COFFEE"));
    QCOMPARE(f.grid.proxy()->rowCount(), 2);
    QCOMPARE(f.model.rowCount(), 10);
    QCOMPARE(f.model.getData().size(), 10);
    // A selection in the filtered view still names model rows.
    f.click(1, 2);
    // Under the filter model row 2 sits at view row 1, yet selectedCell still reports model row 2.
    QCOMPARE(f.grid.selectedCell(), (CellRange{1, 2, 1, 2}));
    f.grid.searchField()->clear();
    QCOMPARE(f.grid.proxy()->rowCount(), 10);
}

// A shift-click from column 0 to column 2 yields all three columns; a header click then picks only
// column 1, and that pick outlives clearing the selection.
void TestSpreadsheetGrid::selectedColumnsFromSelectionOrHeader()
{
    Fixture f;
    QCOMPARE(f.grid.getSelectedColumns(), QList<int>());
    f.click(0, 0);
    f.click(2, 1, Qt::ShiftModifier);
    QCOMPARE(f.grid.getSelectedColumns(), (QList<int>{0, 1, 2}));

    QHeaderView *header = f.grid.view()->horizontalHeader();
    const QPoint middle(header->sectionViewportPosition(1) + header->sectionSize(1) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, middle);
    QCOMPARE(f.grid.getSelectedColumns(), (QList<int>{1}));
    // The header pick stays when the selection is cleared afterwards.
    f.grid.view()->selectionModel()->clearSelection();
    QCOMPARE(f.grid.getSelectedColumns(), (QList<int>{1}));
}

void TestSpreadsheetGrid::selectedCellAndUpdateSelection()
{
    Fixture f;
    QVERIFY(!f.grid.selectedCell());
    // The arguments run column, row, column, row and come back ordered: (2, 4) to (0, 1) gives
    // columns 0 to 2 and rows 1 to 4.
    f.grid.updateSelectionFromCoords(2, 4, 0, 1);
    QCOMPARE(f.grid.selectedCell(), (CellRange{0, 1, 2, 4}));
}

void TestSpreadsheetGrid::copiesSelectionAsTabSeparatedText()
{
    Fixture f;
    f.grid.updateSelectionFromCoords(0, 0, 1, 1);
    f.grid.view()->setFocus();
    QTest::keyClick(f.grid.view(), Qt::Key_C, Qt::ControlModifier);
    // Cells are joined by tabs, and each row, the last included, ends with a newline.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("01/02\tCoffee\n02/02\tRent\n"));
}

void TestSpreadsheetGrid::typingEditsTheCellInPlace()
{
    Fixture f;
    f.click(1, 1);
    // The first typed key opens the edit field on the current cell, here column 1 row 1, and the
    // rest go to that field.
    typeIntoFocus(QStringLiteral("Gas"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Tab commits and moves right; QTRY_ waits in case the commit lands after the key event
    // returns.
    QTRY_COMPARE(f.model.getValueFromCoords(1, 1), QStringLiteral("Gas"));
    QCOMPARE(f.model.historyIndex(), 0);
    QCOMPARE(f.grid.view()->currentIndex().column(), 2);
    // The numeric column shows the pattern; the edit field starts from the stored text.
    QCOMPARE(f.grid.view()->currentIndex().data().toString(), QStringLiteral("1.200,00"));
}

void TestSpreadsheetGrid::enterAndF2StartEditingAndEnterMovesDown()
{
    Fixture f;
    f.click(0, 0);
    // Return on a current cell opens the edit field filled with the stored text; a second Return
    // commits and moves one row down.
    QTest::keyClick(f.grid.view(), Qt::Key_Return);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("01/02"));
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("31/01"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(f.model.getValueFromCoords(0, 0), QStringLiteral("31/01"));
    QCOMPARE(f.grid.view()->currentIndex().row(), 1);

    // F2 also opens the edit field; Escape then drops it and leaves the stored value as it was.
    QTest::keyClick(f.grid.view(), Qt::Key_F2);
    editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("02/02"));
    QTest::keyClick(editor, Qt::Key_Escape);
    QCOMPARE(f.model.getValueFromCoords(0, 1), QStringLiteral("02/02"));
    QTest::keyClick(f.grid.view(), Qt::Key_Down);
    QCOMPARE(f.grid.view()->currentIndex().row(), 2);
}

void TestSpreadsheetGrid::deleteClearsSelectedCellsAsOneStep()
{
    Fixture f;
    // Selects columns 0 and 1 of rows 0 and 1, so Delete must leave column 2 untouched.
    f.grid.updateSelectionFromCoords(0, 0, 1, 1);
    f.grid.view()->setFocus();
    QTest::keyClick(f.grid.view(), Qt::Key_Delete);
    QCOMPARE(f.model.getData().mid(0, 2), (QList<QStringList>{{"", "", "3.50"}, {"", "", "1200"}}));
    // The four cleared cells count as one history entry, undone by a single undo.
    QCOMPARE(f.model.history().size(), 1);
    QVERIFY(f.model.undo());
    QCOMPARE(f.model.getValueFromCoords(1, 1), QStringLiteral("Rent"));
}

QTEST_MAIN(TestSpreadsheetGrid)
#include "tst_spreadsheet_grid.moc"

void TestSpreadsheetGrid::rowsFromTheContextMenu_data()
{
    // Each row right-clicks one cell of column 1 after a prior selection, triggers one menu action
    // by object name, and states the first three rows and the current model row afterwards.
    QTest::addColumn<int>("row");           // right-clicked
    QTest::addColumn<QList<int>>("selected"); // rows clicked before, the first plainly, the others with Ctrl
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("after");     // the first three rows
    QTest::addColumn<int>("current");
    const QString coffee = QStringLiteral("01/02|Coffee|3.50[0]");
    const QString rent = QStringLiteral("02/02|Rent|1200[1]");
    const QString beans = QStringLiteral("03/02|coffee beans|12,00[2]");
    // A new empty row takes row 1 and pushes Rent to row 2; the cursor stays on row 1.
    QTest::newRow("insert above") << 1 << QList<int>{} << "grid-insert-above" << coffee + ";||[-1];" + rent << 1;
    // The new row goes in after row 1, and the cursor moves onto it at row 2.
    QTest::newRow("insert below") << 1 << QList<int>{} << "grid-insert-below" << coffee + ";" + rent + ";||[-1]" << 2;
    // The right-clicked row 2 lies in the selection of rows 0 and 2, so both go and Rent moves up
    // to row 0.
    QTest::newRow("delete the selected rows, with a gap")
        << 2 << QList<int>{0, 2} << "grid-delete-rows" << rent + ";||[-1];||[-1]" << 0;
    // Row 1 is outside the selection of row 0, so only the clicked row is deleted and the
    // selection is ignored.
    QTest::newRow("delete the clicked row outside the selection")
        << 1 << QList<int>{0} << "grid-delete-rows" << coffee + ";" + beans + ";||[-1]" << 1;
    // Row 2 merges into row 1 cell by cell, joined by a space, keeping row 1's identity and
    // removing row 2.
    QTest::newRow("merge into the row above")
        << 2 << QList<int>{} << "grid-merge-above" << coffee + ";02/02 03/02|Rent coffee beans|1200 12,00[1];||[-1]" << 1;
}

void TestSpreadsheetGrid::rowsFromTheContextMenu()
{
    QFETCH(int, row);
    QFETCH(QList<int>, selected);
    QFETCH(QString, action);
    QFETCH(QString, after);
    QFETCH(int, current);
    Fixture f;
    const QString before = f.firstRows(3);
    // The first row is clicked plainly to start a new selection and later rows are added with
    // Ctrl.
    for (int i = 0; i < selected.size(); ++i)
        f.click(1, selected.at(i), i == 0 ? Qt::NoModifier : Qt::ControlModifier);
    QMenu *menu = f.rightClick(1, row);
    QVERIFY(menu);
    // The menu must carry an accessible name.
    QVERIFY(!menu->accessibleName().isEmpty());
    clickAction(menu, action);
    QCOMPARE(f.firstRows(3), after);
    QCOMPARE(f.currentRow(), current);
    // One step, undone by one undo.
    QCOMPARE(f.model.history().size(), 1);
    QVERIFY(f.model.undo());
    // Undo must restore both the cell text and the identities captured before the action.
    QCOMPARE(f.firstRows(3), before);
}

// Row 0 has no row above, so the merge action is present but disabled.
void TestSpreadsheetGrid::mergeNeedsARowAbove()
{
    Fixture f;
    QMenu *menu = f.rightClick(0, 0);
    QVERIFY(menu);
    QAction *merge = menu->findChild<QAction *>(QStringLiteral("grid-merge-above"));
    QVERIFY(merge);
    QVERIFY(!merge->isEnabled());
    menu->close();
}

void TestSpreadsheetGrid::rowKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("third");
    QTest::addColumn<int>("current");
    // Rows 1 and 2 are selected, so Ctrl+Minus removes both and rows 1 and 2 then print as empty
    // rows with no identity.
    QTest::newRow("Ctrl+Minus deletes the selected rows") << int(Qt::Key_Minus)
        << Qt::KeyboardModifiers(Qt::ControlModifier) << "01/02|Coffee|3.50[0];||[-1]" << "||[-1]" << 1;
    // Plus needs Shift on common layouts, hence both modifiers; one empty row goes in above the
    // selection, pushing Rent to row 2.
    QTest::newRow("Ctrl+Plus inserts a row above")
        << int(Qt::Key_Plus) << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)
        << "01/02|Coffee|3.50[0];||[-1]" << "02/02|Rent|1200[1]" << 1;
    QTest::newRow("Ctrl+= is the same key unshifted") << int(Qt::Key_Equal)
        << Qt::KeyboardModifiers(Qt::ControlModifier) << "01/02|Coffee|3.50[0];||[-1]" << "02/02|Rent|1200[1]" << 1;
    // Delete only clears cells, so rows 1 and 2 keep identities 1 and 2 and the cursor stays where
    // the shift-click left it, on row 2.
    QTest::newRow("Delete still clears the cells")
        << int(Qt::Key_Delete) << Qt::KeyboardModifiers() << "01/02|Coffee|3.50[0];||[1]" << "||[2]" << 2;
}

void TestSpreadsheetGrid::rowKeys()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, after);
    QFETCH(QString, third);
    QFETCH(int, current);
    Fixture f;
    // Rows 1 and 2 selected.
    f.click(0, 1);
    // The shift-click from column 0 row 1 to column 2 row 2 selects both rows in full.
    f.click(2, 2, Qt::ShiftModifier);
    QTest::keyClick(f.grid.view(), Qt::Key(key), modifiers);
    QCOMPARE(f.firstRows(2), after);
    // section(';', 2) takes the third row out of the joined string.
    QCOMPARE(f.firstRows(3).section(u';', 2), third);
    QCOMPARE(f.model.history().size(), 1);
    QCOMPARE(f.currentRow(), current);
}

void TestSpreadsheetGrid::noRowEditingWhereNotAllowed()
{
    // With row editing off, Ctrl+Minus leaves the rows alone, the context menu has no delete
    // action but still has copy, and no history step is recorded.
    Fixture f(false);
    const QString before = f.firstRows(3);
    f.click(0, 1);
    QTest::keyClick(f.grid.view(), Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(f.firstRows(3), before);
    QMenu *menu = f.rightClick(0, 1);
    QVERIFY(menu);
    QVERIFY(!menu->findChild<QAction *>(QStringLiteral("grid-delete-rows")));
    QVERIFY(menu->findChild<QAction *>(QStringLiteral("grid-copy")));
    menu->close();
    QCOMPARE(f.model.history().size(), 0);
}
