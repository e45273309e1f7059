// The data editor in the real main window, driven with real mouse and key
// events: opened from the preview's Edit button, edited, undone, saved back
// into the preview; its toolbar, search and replace, the balance dialog and
// the keys that close it.

#include "EditorTestSupport.h"

#include "editor/grid/SpreadsheetGrid.h"
#include "editor/StatementBalanceCheck.h"
#include "editor/widgets/BalanceCheckDialog.h"
#include "editor/widgets/BalanceDialog.h"
#include "editor/widgets/DataEditorWindow.h"
#include "editor/widgets/EditorUndoGuard.h"
#include "editor/widgets/ExportMenu.h"
#include "editor/widgets/SearchReplaceBox.h"
#include "editor/widgets/TabView.h"
#include "host/ScriptedHostServices.h"
#include "pdf/PdfEngine.h"
#include "shell/preview/DataPreviewPanel.h"
#include "shell/preview/PreviewTableModel.h"
#include "shell/window/AppController.h"
#include "shell/window/MainWindow.h"
#include "ui/Localizer.h"
#include "ui/Motion.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace tf;
using namespace tftest;

namespace {

// Builds the real application around a scripted host. Members start in the order written, so the
// host exists before the controller takes it, and the window is built on that controller. Each
// test makes its own Harness, so only shared instances such as the localizer or Motion carry
// anything from one test to the next.
struct Harness
{
    ScriptedHostServices host;
    AppController app{host, createPopplerEngine()};
    MainWindow window{app};
    // The editor belongs to the controller; this reference only names it, so it lives exactly as
    // long as app.
    DataEditor &editor = app.dataEditor();

    explicit Harness(const RowList &rows)
    {
        // The rows go into the state and the preview is rebuilt from them, which gives the Edit
        // button something to open. The window must be shown and active before mouse and key
        // events reach its widgets.
        app.state().extractedData = rows;
        app.state().updateDataPreview();
        window.resize(1200, 800);
        window.show();
        window.activateWindow();
        // Waits for activation so that focusWidget, which type and key send to, names a widget in
        // this window.
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
    DataEditorWindow *editorWindow() const { return window.dataEditorWindow(); }
    // May be null before the editor has been opened, which is why openFromPreview verifies it.
    SpreadsheetGrid *extract() const { return editorWindow()->grid(EditorTab::Extract); }
    void openFromPreview()
    {
        // Presses the preview's Edit button as a user would, after checking its object name and
        // that it is enabled; a disabled button would swallow the click and the checks after it
        // would fail.
        QPushButton *edit = window.preview()->editButton();
        QCOMPARE(edit->objectName(), QStringLiteral("edit-btn"));
        QVERIFY(edit->isEnabled());
        QTest::mouseClick(edit, Qt::LeftButton);
        QVERIFY(editor.isOpen());
        QVERIFY(editorWindow()->isVisible());
        QVERIFY(extract());
    }
    // Takes the column first and the row second, the order of getValueFromCoords, while the
    // model's index takes row then column. The source index is mapped through the proxy because
    // the search filter can hide rows. It is then scrolled into view so the centre of its visual
    // rect lies inside the viewport that gets the click.
    void clickCell(int column, int row)
    {
        SpreadsheetGrid *grid = extract();
        const QModelIndex index = grid->proxy()->mapFromSource(grid->model()->index(row, column));
        grid->view()->scrollTo(index);
        QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          grid->view()->visualRect(index).center());
    }
    // Keys go to whatever has the focus, as the keyboard sends them.
    void type(const QString &text)
    {
        // Each character is sent as its Latin-1 key, so text outside Latin-1 cannot be typed
        // through this. The focus is looked up again for every key, so a key that opens a cell
        // editor sends the rest there.
        for (QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    // Reads the source model, so a cell hidden by the search still gives its value.
    QString cell(int column, int row) const { return extract()->model()->getValueFromCoords(column, row); }
};

// Three rows: the first has no page mark and the other two do. The amounts use a dot, no decimal
// mark and a comma, which the swap test relies on.
RowList statement()
{
    return rows({"Date=01/02|Description=Coffee|Amount=3.50",
                 "Date=02/02|Description=Rent|Amount=1200|PAGE NUMBER=PAGE 1",
                 "Date=03/02|Description=Books|Amount=12,00|PAGE NUMBER=PAGE 2"});
}

} // namespace

class TestEditorWindow : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the first test of the class and holds for all of them, since Motion is one
    // shared instance.
    void initTestCase() { Motion::instance().setLowSpec(true); }
    void editUndoSaveShowsInThePreview();
    void oneCtrlZIsOneStepEvenInACell();
    void escapeAndCloseDiscard();
    void extractToolbarInOrder();
    void searchAndReplaceThroughTheBox();
    void searchKeysOptionsAndCount();
    void rowsFromTheMenuAndKeys();
    void toolsFromTheToolbar();
    void balanceDialogAndBalanceTab();
    void statementBalanceCheckMarksTheBreak();
    void labelsFollowTheLanguage();
    void exportMenuOpensClosesAndDownloads();
    void undoKeysByLetterOrPosition_data();
    void undoKeysByLetterOrPosition();
};

void TestEditorWindow::editUndoSaveShowsInThePreview()
{
    Harness h(statement());
    h.openFromPreview();
    // PAGE NUMBER comes last, after the three keys the first row already has.
    QCOMPARE(h.extract()->model()->getHeaders(), (QStringList{"Date", "Description", "Amount", "PAGE NUMBER"}));

    // Clicking row 0's Description and typing starts an edit. Return commits it and moves the
    // current index down to row 1, which the check below reads. QTRY_COMPARE waits in case the
    // value lands after the key is handled.
    h.clickCell(1, 0);
    h.type(QStringLiteral("Tea"));
    h.key(Qt::Key_Return);
    QTRY_COMPARE(h.cell(1, 0), QStringLiteral("Tea"));
    QCOMPARE(h.extract()->view()->currentIndex().row(), 1);

    // Ctrl+Z and Ctrl+Shift+Z go to the focused grid and take the one committed edit back and then
    // forward again.
    h.key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(h.cell(1, 0), QStringLiteral("Coffee"));
    h.key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(h.cell(1, 0), QStringLiteral("Tea"));

    // Save closes the editor at once, but the window hides only afterwards, hence QTRY_VERIFY.
    QTest::mouseClick(h.editorWindow()->saveButton(), Qt::LeftButton);
    QVERIFY(!h.editor.isOpen());
    QTRY_VERIFY(!h.editorWindow()->isVisible());
    PreviewTableModel *preview = h.window.preview()->model();
    // The column is found by name, because the preview's column order is not assumed to match the
    // grid's.
    const int description = int(preview->columns().indexOf(QStringLiteral("Description")));
    QCOMPARE(preview->data(preview->index(0, description)).toString(), QStringLiteral("Tea"));
    QCOMPARE(h.app.state().extractedData.size(), 3); // the seven filler rows are not saved
    // Row 1's page mark survives the edit and the save untouched.
    QCOMPARE(h.app.state().extractedData.at(1).value(kPageNumberKey), QStringLiteral("PAGE 1"));
}

void TestEditorWindow::oneCtrlZIsOneStepEvenInACell()
{
    Harness h(statement());
    h.openFromPreview();
    SheetModel *model = h.extract()->model();
    // Two model edits made without the keyboard become two history steps, the second one on row 1.
    model->setValueFromCoords(0, 0, QStringLiteral("a"));
    model->setValueFromCoords(0, 1, QStringLiteral("b"));
    h.clickCell(1, 2);
    // F2 opens the cell editor on row 2; the QLineEdit check proves that the keys below reach that
    // editor and not the view.
    h.key(Qt::Key_F2);
    QVERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
    // Even with the cell editor open, Ctrl+Z undoes exactly the last grid step: row 1 returns to
    // 02/02 while row 0 keeps "a". Ctrl+Y then reapplies "b".
    h.key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(h.cell(0, 1), QStringLiteral("02/02"));
    QCOMPARE(h.cell(0, 0), QStringLiteral("a"));
    h.key(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(h.cell(0, 1), QStringLiteral("b"));

    // A whole-table action is one step too, whatever has the focus.
    QTest::mouseClick(h.editorWindow()->toolButton(QStringLiteral("editor-delete-isolated")), Qt::LeftButton);
    // The tool reports seven rows removed, yet the model still reports ten rows afterwards.
    QCOMPARE(h.host.messages().last(), QStringLiteral("Removed 7 rows."));
    QCOMPARE(model->rowCount(), 10);
    // The key must reach the grid view for the check that follows.
    h.extract()->view()->setFocus();
    h.key(Qt::Key_Z, Qt::ControlModifier);
    // One Ctrl+Z restores everything the tool removed, so row 1 again shows "b", the value it held
    // before the tool ran.
    QCOMPARE(model->getData().at(1).at(0), QStringLiteral("b"));
    QCOMPARE(model->historyIndex(), 1);
}

void TestEditorWindow::escapeAndCloseDiscard()
{
    const RowList data = statement();
    Harness h(data);
    h.openFromPreview();
    // Typing into a selected cell and pressing Tab commits the edit without F2.
    h.clickCell(0, 0);
    h.type(QStringLiteral("x"));
    h.key(Qt::Key_Tab);
    QTRY_COMPARE(h.cell(0, 0), QStringLiteral("x"));
    // Escape in an open cell cancels that cell's typing only.
    h.key(Qt::Key_F2);
    QVERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
    // pendingChoices stays 0, so this Escape went to the cell editor and the window asked nothing.
    h.key(Qt::Key_Escape);
    QVERIFY(h.editor.isOpen());
    QCOMPARE(h.host.pendingChoices(), 0);
    // Escape over an edit asks first; Discard throws the edit away.
    h.key(Qt::Key_Escape);
    // One unanswered choice is now held, and the editor stays open until it is answered. After the
    // discard answer the state holds exactly the rows it started with.
    QCOMPARE(h.host.pendingChoices(), 1);
    QVERIFY(h.editor.isOpen());
    QVERIFY(h.host.answerChoice(1));
    QVERIFY(!h.editor.isOpen());
    QCOMPARE(h.app.state().extractedData, data);

    // Nothing edited: Close closes at once.
    h.openFromPreview();
    // Reopening starts again from the state, so the discarded "x" is gone.
    QCOMPARE(h.cell(0, 0), QStringLiteral("01/02"));
    QTest::mouseClick(h.editorWindow()->closeButton(), Qt::LeftButton);
    QVERIFY(!h.editor.isOpen());
    QVERIFY(h.host.messages().isEmpty());
    QCOMPARE(h.host.questions().size(), 1); // only the one above
}

void TestEditorWindow::extractToolbarInOrder()
{
    Harness h(statement());
    h.openFromPreview();
    QHBoxLayout *row = h.extract()->toolbarLayout();
    QStringList order;
    // Layout items that hold no widget are skipped, so only named widgets are compared.
    for (int i = 0; i < row->count(); ++i) {
        if (QWidget *widget = row->itemAt(i)->widget())
            order.append(widget->objectName());
    }
    QCOMPARE(order, (QStringList{"editor-export", "grid-divider", "editor-copy-styles", "grid-divider",
                                 "editor-undo", "editor-redo", "grid-divider", "editor-delete-isolated",
                                 "editor-swap", "grid-divider", "editor-add-column", "search-replace-box"}));
    QCOMPARE(h.editorWindow()->toolButton("editor-swap")->toolTip(), QStringLiteral("Swap . and ,"));
    QCOMPARE(h.editorWindow()->toolButton("editor-export")->toolTip(), QStringLiteral("Export / Open In..."));
    // Names with no tool button are skipped. Every button found must carry an accessible name, and
    // a failure prints that name.
    for (const QString &name : order) {
        if (auto *button = h.editorWindow()->toolButton(name))
            QVERIFY2(!button->accessibleName().isEmpty(), qPrintable(name));
    }
}

void TestEditorWindow::searchAndReplaceThroughTheBox()
{
    Harness h(statement());
    h.openFromPreview();
    SearchReplaceBox *box = h.editorWindow()->searchReplaceBox();
    // The box starts inactive with its replace field hidden. Clicking into the search field and
    // typing makes it active and shows the replace field.
    QVERIFY(box && !box->isActive());
    QVERIFY(!box->replaceField()->isVisible());
    QTest::mouseClick(box->searchField(), Qt::LeftButton);
    h.type(QStringLiteral("coffee"));
    QVERIFY(box->isActive());
    QVERIFY(box->replaceField()->isVisible());
    // Lowercase "coffee" finds "Coffee", so matching ignores case while Match case is off.
    QCOMPARE(h.extract()->proxy()->rowCount(), 1); // the search filters the rows shown

    QTest::mouseClick(box->replaceField(), Qt::LeftButton);
    h.type(QStringLiteral("Tea"));
    h.key(Qt::Key_Return);
    // Return in the replace field replaces the match and empties the field. The box flashes, and
    // QTRY_VERIFY waits for the flash to end; undo then takes the replacement back in one step.
    QCOMPARE(h.cell(1, 0), QStringLiteral("Tea"));
    QVERIFY(box->replaceField()->text().isEmpty());
    QVERIFY(box->isFlashing());
    QTRY_VERIFY(!box->isFlashing());
    h.key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(h.cell(1, 0), QStringLiteral("Coffee"));

    // setText searches for something no cell holds. With no match, the host shows the message and
    // the replace text stays in the field.
    box->searchField()->setText(QStringLiteral("nothing like it"));
    QTest::mouseClick(box->replaceField(), Qt::LeftButton);
    h.type(QStringLiteral("x"));
    h.key(Qt::Key_Return);
    QCOMPARE(h.host.messages().last(), QStringLiteral("No matches found."));
    QCOMPARE(box->replaceField()->text(), QStringLiteral("x"));
}

void TestEditorWindow::searchKeysOptionsAndCount()
{
    // Both rows hold "999 9" as a plain substring. The card number "DEC 99999 9999" holds it
    // inside longer digit runs, while the row 0 amount and "Rent 999 9" hold it as whole words.
    Harness h(rows({"Date=01/02|Description=DEC 99999 9999|Amount=999 9", "Date=02/02|Description=Rent 999 9|Amount=1200"}));
    h.openFromPreview();
    SearchReplaceBox *box = h.editorWindow()->searchReplaceBox();
    h.clickCell(0, 0);
    // Ctrl+F from the grid moves the focus to the search field, so type() writes into it.
    h.key(Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), box->searchField());
    h.type(QStringLiteral("999 9"));
    QVERIFY(box->matchCountLabel()->isVisible());
    // The card number matches too, and the count says so.
    QCOMPARE(box->matchCountLabel()->text(), QStringLiteral("3 matches"));
    // Whole word drops the match inside the card number, leaving the row 0 amount and the one in
    // "Rent 999 9".
    QTest::mouseClick(box->wholeWordButton(), Qt::LeftButton);
    QVERIFY(box->wholeWordButton()->isChecked());
    QCOMPARE(box->matchCountLabel()->text(), QStringLiteral("2 matches"));

    h.clickCell(0, 0);
    // Ctrl+H moves the focus to the replace field. Replace next changes only the first match, row
    // 0's Amount, which leaves one match in row 1.
    h.key(Qt::Key_H, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), box->replaceField());
    h.type(QStringLiteral("10.00"));
    QTest::mouseClick(box->replaceNextButton(), Qt::LeftButton);
    QCOMPARE(h.cell(2, 0), QStringLiteral("10.00"));
    QCOMPARE(h.cell(1, 1), QStringLiteral("Rent 999 9"));
    QCOMPARE(box->matchCountLabel()->text(), QStringLiteral("1 match"));
    // The first row holds no whole-word match any more: the search hides it.
    QCOMPARE(h.extract()->proxy()->rowCount(), 1);

    // Match case finds "rent" nowhere; Replace All then changes nothing.
    QTest::mouseClick(box->matchCaseButton(), Qt::LeftButton);
    // setText triggers the search as typing does. With Match case checked, "rent" finds nothing,
    // because the cell reads "Rent".
    box->searchField()->setText(QStringLiteral("rent"));
    QCOMPARE(box->matchCountLabel()->text(), QStringLiteral("No matches"));
    QTest::mouseClick(box->replaceAllButton(), Qt::LeftButton);
    QCOMPARE(h.cell(1, 1), QStringLiteral("Rent 999 9"));
    QCOMPARE(h.host.messages().last(), QStringLiteral("No matches found."));

    // This click unchecks Match case, while Whole word stays checked and the replace field still
    // holds "10.00". Replace All then changes "Rent 999 9" but not the card number. A single
    // Ctrl+Z takes the whole replacement back, and the count returns to one.
    QTest::mouseClick(box->matchCaseButton(), Qt::LeftButton);
    box->searchField()->setText(QStringLiteral("999 9"));
    QTest::mouseClick(box->replaceAllButton(), Qt::LeftButton);
    QCOMPARE(h.cell(1, 1), QStringLiteral("Rent 10.00"));
    QCOMPARE(h.cell(1, 0), QStringLiteral("DEC 99999 9999"));
    QCOMPARE(box->matchCountLabel()->text(), QStringLiteral("No matches"));
    h.key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(h.cell(1, 1), QStringLiteral("Rent 999 9"));
    QCOMPARE(box->matchCountLabel()->text(), QStringLiteral("1 match"));
}

void TestEditorWindow::rowsFromTheMenuAndKeys()
{
    Harness h(statement());
    h.openFromPreview();
    SpreadsheetGrid *grid = h.extract();
    QWidget *viewport = grid->view()->viewport();
    // The point is the centre of source cell (1, 1), Rent's Description, mapped through the proxy.
    // A context menu event sent there opens the grid's menu as the active popup.
    const QPoint at = grid->view()->visualRect(grid->proxy()->mapFromSource(grid->model()->index(1, 1))).center();
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &menuEvent);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QAction *insertAbove = menu->findChild<QAction *>(QStringLiteral("grid-insert-above"));
    QVERIFY(insertAbove);
    // The action is clicked where it sits in the menu. Inserting above row 1 leaves row 1 empty
    // and moves Rent down to row 2.
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(insertAbove).center());
    QCOMPARE(h.cell(1, 1), QString());
    QCOMPARE(h.cell(1, 2), QStringLiteral("Rent"));

    // The window's undo key takes the insertion back in one step.
    h.key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(h.cell(1, 1), QStringLiteral("Rent"));

    // Ctrl+Minus in the grid deletes the selected row; its neighbour keeps its page mark.
    h.clickCell(1, 0);
    // Ctrl+Minus deletes the selected Coffee row, so Rent becomes row 0. The save then holds only
    // the two rows that carry page marks, joined by " / " in rowsText.
    h.key(Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(h.cell(1, 0), QStringLiteral("Rent"));
    QTest::mouseClick(h.editorWindow()->saveButton(), Qt::LeftButton);
    QCOMPARE(rowsText(h.app.state().extractedData),
             QStringLiteral("Date=02/02|Description=Rent|Amount=1200|PAGE NUMBER=PAGE 1 / "
                            "Date=03/02|Description=Books|Amount=12,00|PAGE NUMBER=PAGE 2"));
}

void TestEditorWindow::toolsFromTheToolbar()
{
    Harness h(statement());
    h.openFromPreview();
    // Swap on a column picked by its header.
    QHeaderView *header = h.extract()->view()->horizontalHeader();
    // The click lands 10 pixels into section 2 (Amount), halfway down the header, which selects
    // that column for the swap.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(header->sectionViewportPosition(2) + 10, header->height() / 2));
    QTest::mouseClick(h.editorWindow()->toolButton("editor-swap"), Qt::LeftButton);
    // Swap trades dots and commas in the selected column: 3.50 becomes 3,50 and 12,00 becomes
    // 12.00.
    QCOMPARE(h.cell(2, 0), QStringLiteral("3,50"));
    QCOMPARE(h.cell(2, 2), QStringLiteral("12.00"));

    // The new column is the fifth, index 4, and both the model's headers and the view's header
    // data call it E.
    QTest::mouseClick(h.editorWindow()->toolButton("editor-add-column"), Qt::LeftButton);
    QCOMPARE(h.extract()->model()->getHeaders().last(), QStringLiteral("E"));
    QCOMPARE(h.extract()->view()->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("E"));
}

void TestEditorWindow::balanceDialogAndBalanceTab()
{
    // Two rows, one with a deposit of 100 and one with a withdrawal of 30; each leaves the other
    // column empty.
    Harness h(rows({"Date=01/02|Withdrawal=|Deposit=100", "Date=02/02|Withdrawal=30|Deposit="}));
    h.openFromPreview();
    QTest::mouseClick(h.editorWindow()->tabButton(EditorTab::Balance), Qt::LeftButton);
    QCOMPARE(h.editor.activeTab(), EditorTab::Balance);
    TabView *view = h.editorWindow()->tabView(EditorTab::Balance);
    // The Balance tab opens on its empty state, and its create button opens the balance dialog.
    QVERIFY(view->emptyState()->isVisible());
    QTest::mouseClick(view->createButton(), Qt::LeftButton);

    BalanceDialog *dialog = h.editorWindow()->balanceDialog();
    QVERIFY(dialog->isOpen());
    // The dialog picks its columns from the headers: Withdrawal as debit and Deposit as credit and
    // as the insert choice. "(None)" is the first item in the debit list.
    QCOMPARE(dialog->debitChoice()->currentText(), QStringLiteral("Withdrawal"));
    QCOMPARE(dialog->creditChoice()->currentText(), QStringLiteral("Deposit"));
    QCOMPARE(dialog->insertChoice()->currentText(), QStringLiteral("Deposit"));
    QCOMPARE(dialog->debitChoice()->itemText(0), QStringLiteral("(None)"));
    QTest::mouseClick(dialog->initialBalanceField(), Qt::LeftButton);
    h.type(QStringLiteral("10"));
    // With an opening balance of 10, the chain runs 10 + 100 = 110 for row 0, then 110 - 30 = 80
    // for row 1. Row 1's result is written as 80,00 in a fourth column. Calculate closes the
    // dialog, and the tab then shows its recreate button.
    QTest::mouseClick(dialog->calculateButton(), Qt::LeftButton);
    QVERIFY(!dialog->isOpen());
    SpreadsheetGrid *balance = h.editorWindow()->grid(EditorTab::Balance);
    QVERIFY(balance);
    QCOMPARE(balance->model()->getData().at(1), (QStringList{"02/02", "30", "", "80,00"}));
    QVERIFY(view->recreateButton()->isVisible());

    // Download CSV saves the balance table.
    h.host.queueSavePath(QStringLiteral("/out/balance.csv"));
    QTest::mouseClick(balance->toolbarButton("table-download"), Qt::LeftButton);
    // The proposed name is always Balance_Sheet.csv. The file starts with the headers, and the
    // balance column follows Deposit.
    QCOMPARE(h.host.saveRequests().last().proposedName, QStringLiteral("Balance_Sheet.csv"));
    QCOMPARE(h.host.messages().last(), QStringLiteral("File saved successfully!"));
    QVERIFY(h.host.file(QStringLiteral("/out/balance.csv")).value().startsWith("Date,Withdrawal,Deposit,"));

    // Copy All puts the whole table on the clipboard.
    QTest::mouseClick(balance->toolbarButton("table-copy-all"), Qt::LeftButton);
    QCOMPARE(h.host.messages().last(), QStringLiteral("Copied!"));
    // Copy All joins cells with tabs and rows with line breaks, so row 0 reads 01/02, an empty
    // Withdrawal, 100 and 110,00.
    QVERIFY(QApplication::clipboard()->text().startsWith(QStringLiteral("01/02\t\t100\t110,00\n")));

    // Escape closes the dialog first, then the editor.
    QTest::mouseClick(view->recreateButton(), Qt::LeftButton);
    QVERIFY(dialog->isOpen());
    // Recreate reopens the dialog with the last opening balance still filled in.
    QCOMPARE(dialog->initialBalanceField()->text(), QStringLiteral("10"));
    h.key(Qt::Key_Escape);
    QVERIFY(!dialog->isOpen());
    QVERIFY(h.editor.isOpen());
    // The focus goes back to the grid so that the second Escape reaches the editor window rather
    // than the dialog.
    h.extract()->view()->setFocus();
    h.key(Qt::Key_Escape);
    // The new balance tab is unsaved work: the editor asks before it goes.
    QVERIFY(h.host.answerChoice(1));
    QVERIFY(!h.editor.isOpen());
}

void TestEditorWindow::statementBalanceCheckMarksTheBreak()
{
    // The third balance was misread (47.05 for 47.50).
    Harness h(rows({"Date=01/02|Debit=|Credit=|Balance=100.00", "Date=02/02|Debit=2.50|Credit=|Balance=97.50",
                    "Date=03/02|Debit=50.00|Credit=|Balance=47.05", "Date=04/02|Debit=|Credit=10.00|Balance=57.05"}));
    h.openFromPreview();
    QTest::mouseClick(h.editorWindow()->tabButton(EditorTab::Balance), Qt::LeftButton);
    // The start button is found by object name anywhere under the main window.
    auto *start = h.window.findChild<QPushButton *>(QStringLiteral("balance-check-empty"));
    QVERIFY(start && start->isVisible());
    QTest::mouseClick(start, Qt::LeftButton);

    BalanceCheckDialog *dialog = h.editorWindow()->balanceCheckDialog();
    QVERIFY(dialog->isOpen());
    QCOMPARE(dialog->debitChoice()->currentText(), QStringLiteral("Debit"));
    QCOMPARE(dialog->creditChoice()->currentText(), QStringLiteral("Credit"));
    QCOMPARE(dialog->balanceChoice()->currentText(), QStringLiteral("Balance"));
    QVERIFY(dialog->verdictLabel()->isHidden());
    // The verdict label stays hidden until Check runs. The chain 100 - 2.50 = 97.50 holds, but
    // 97.50 - 50.00 = 47.50 differs from the 47.05 read, so the verdict names row 3, counting from
    // 1.
    QTest::mouseClick(dialog->checkButton(), Qt::LeftButton);
    QVERIFY(dialog->verdictLabel()->isVisible());
    QVERIFY2(dialog->verdictLabel()->text().contains(QStringLiteral("row 3")), qPrintable(dialog->verdictLabel()->text()));

    // The breaking row is marked in the table checked.
    SheetModel *grid = h.editor.grid(EditorTab::Extract);
    // The break is marked in the Extract grid's model: row index 2, the third row, gets
    // kBreakColor as its background.
    QCOMPARE(grid->index(2, 0).data(Qt::BackgroundRole).value<QColor>(), StatementBalanceCheck::kBreakColor);

    // An opening balance typed in starts the chain there: 90 does not lead to 100.
    QTest::mouseClick(dialog->openingField(), Qt::LeftButton);
    // Return in the opening field runs the check again. Row 1 has neither debit nor credit, so
    // with 90 typed its balance should be 90, but it reads 100.
    h.type(QStringLiteral("90"));
    h.key(Qt::Key_Return);
    QVERIFY2(dialog->verdictLabel()->text().contains(QStringLiteral("row 1")), qPrintable(dialog->verdictLabel()->text()));

    // Escape closes only the check dialog and leaves the editor open.
    h.key(Qt::Key_Escape);
    QVERIFY(!dialog->isOpen());
    QVERIFY(h.editor.isOpen());
}

void TestEditorWindow::labelsFollowTheLanguage()
{
    Harness h(statement());
    h.openFromPreview();
    QCOMPARE(h.editorWindow()->tabLabel()->text(), QStringLiteral("Raw Extraction Data"));
    Localizer::instance().setLanguage(QStringLiteral("de"));
    // Looks up the German text directly, giving an empty string for a key with no German entry.
    const auto german = [](const char *key) { return Localizer::instance().lookup("de", key).value_or(QString()); };
    QCOMPARE(h.editorWindow()->tabButton(EditorTab::Extract)->text(), german("ed_tab_1"));
    QCOMPARE(h.editorWindow()->saveButton()->text(), german("ed_save"));
    QCOMPARE(h.editorWindow()->tabLabel()->text(), german("ed_lbl_raw"));
    // Proves the German label differs from the English one, so the comparisons above cannot pass
    // on untranslated text.
    QVERIFY(german("ed_tab_1") != QStringLiteral("1. Extract Data"));
    // Localizer is one shared instance, so the language is set back to keep later tests in
    // English.
    Localizer::instance().setLanguage(QStringLiteral("en"));
}

void TestEditorWindow::exportMenuOpensClosesAndDownloads()
{
    Harness h(statement());
    h.openFromPreview();
    auto *button = qobject_cast<ExportMenuButton *>(h.editorWindow()->toolButton(QStringLiteral("editor-export")));
    QVERIFY(button);
    QVERIFY(button->isEnabled());
    QMenu *menu = button->exportMenu();
    QStringList entries;
    for (QAction *action : menu->actions()) {
        // Actions with empty text, such as separators, are left out of the compared list.
        if (!action->text().isEmpty())
            entries.append(action->text());
    }
    QCOMPARE(entries, (QStringList{"Excel (.xlsx)", "CSV (Raw)", "Google Sheets", "Excel Online", "Zoho Sheet"}));

    // A press outside the open menu closes it; nothing is run.
    bool shown = false;
    // The lambda must run while the menu is open, and shown is checked right after the click
    // returns. So the click's own event loop runs this zero timer while the menu is showing. The
    // press at (-20, -20) falls outside the menu's own rectangle.
    QTimer::singleShot(0, menu, [&] {
        QTRY_VERIFY(menu->isVisible());
        shown = true;
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, QPoint(-20, -20));
    });
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(shown);
    QTRY_VERIFY(!menu->isVisible());
    // The menu closed without any save dialog being asked for.
    QVERIFY(h.host.saveRequests().isEmpty());

    // By keyboard: the headings are skipped, Down twice reaches CSV (Raw).
    h.host.queueSavePath(QStringLiteral("/out/extract.csv"));
    // The same zero-timer pattern; the queued path answers the save dialog that the CSV entry
    // opens.
    QTimer::singleShot(0, menu, [&] {
        QTRY_VERIFY(menu->isVisible());
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_COMPARE(h.host.saveRequests().size(), 1);
    // Without a document name, the proposed name starts with Export, and the CSV starts with the
    // Extract grid's headers.
    QCOMPARE(h.host.saveRequests().first().proposedName, QStringLiteral("Export_EXTRACT.csv"));
    QVERIFY(h.host.file(QStringLiteral("/out/extract.csv")).value().startsWith("Date,Description,Amount"));
    QVERIFY(!menu->isVisible());
}

void TestEditorWindow::undoKeysByLetterOrPosition_data()
{
    // Each column's type matches its QFETCH exactly. A scan code of 0 gives the key no position,
    // so only its letter counts.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<quint32>("scanCode");
    QTest::addColumn<int>("action");
    using Action = EditorUndoGuard::Action;
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << ctrl << 0u << int(Action::Undo);
    QTest::newRow("Ctrl+Shift+Z") << int(Qt::Key_Z) << int(ctrl | Qt::ShiftModifier) << 0u << int(Action::Redo);
    QTest::newRow("Ctrl+Y") << int(Qt::Key_Y) << ctrl << 0u << int(Action::Redo);
    QTest::newRow("Z without Ctrl") << int(Qt::Key_Z) << 0 << 0u << int(Action::None);
    // AltGr arrives as Ctrl plus Alt, and that combination must not count as undo.
    QTest::newRow("AltGr+Z") << int(Qt::Key_Z) << int(ctrl | Qt::AltModifier) << 0u << int(Action::None);
    QTest::newRow("Ctrl+X") << int(Qt::Key_X) << ctrl << 0u << int(Action::None);
#if !defined(Q_OS_WIN) && !defined(Q_OS_MACOS)
    // AZERTY types W on the Z key, QWERTZ types Z on the Y key: the position counts.
    QTest::newRow("AZERTY key at Z's place") << int(Qt::Key_W) << ctrl << 52u << int(Action::Undo);
    QTest::newRow("key at Y's place") << int(Qt::Key_Udiaeresis) << ctrl << 29u << int(Action::Redo);
#endif
}

void TestEditorWindow::undoKeysByLetterOrPosition()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(quint32, scanCode);
    QFETCH(int, action);
    // The event carries the scan code, with the native virtual key and native modifiers at 0.
    // actionFor decides from this one event, without any widget.
    const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), scanCode, 0, 0);
    QCOMPARE(int(EditorUndoGuard::actionFor(event)), action);
}

QTEST_MAIN(TestEditorWindow)
#include "tst_editor_window.moc"
