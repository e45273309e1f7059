// The smart categorizer and the financial summary in the real main window,
// driven with mouse clicks and keys: from the Categorization tab through the
// setup and work views to the categorised table and its summary.

#include "EditorTestSupport.h"

#include "editor/ConceptListModel.h"
#include "editor/SmartCategorizer.h"
#include "editor/grid/SpreadsheetGrid.h"
#include "editor/widgets/CategorizerDialog.h"
#include "editor/widgets/CategorizerWorkView.h"
#include "editor/widgets/DataEditorWindow.h"
#include "editor/widgets/FinancialSummaryDialog.h"
#include "editor/widgets/TabView.h"
#include "host/ScriptedHostServices.h"
#include "pdf/PdfEngine.h"
#include "shell/preview/DataPreviewPanel.h"
#include "shell/window/AppController.h"
#include "shell/window/MainWindow.h"
#include "ui/Motion.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using namespace tf;
using namespace tftest;

namespace {

// Runs the whole application with a scripted host: a shown and active main window whose preview
// panel leads into the editor, so every click reaches real widgets.
struct Harness
{
    ScriptedHostServices host;
    // The app takes the host and the window takes the app, so the declaration order of these
    // members is the order in which they are built.
    AppController app{host, createPopplerEngine()};
    MainWindow window{app};
    DataEditor &editor = app.dataEditor();

    explicit Harness(const RowList &rows)
    {
        app.state().extractedData = rows;
        // Refreshes the preview so it shows the rows and offers its edit button.
        app.state().updateDataPreview();
        window.resize(1400, 900);
        window.show();
        window.activateWindow();
        // Key and mouse events are sent only once the window is active; the QVERIFY leaves only
        // the constructor, and a failure is still recorded.
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
    DataEditorWindow *editorWindow() const { return window.dataEditorWindow(); }
    CategorizerDialog *dialog() const { return editorWindow()->categorizerDialog(); }
    CategorizerWorkView *work() const { return dialog()->workView(); }
    // Opens the editor from the preview, moves to the Category tab and starts the categorizer from
    // the tab's create button, ending at the setup view; the QTRY_ macros keep polling until the
    // widgets become visible.
    void openCategorizer()
    {
        QTest::mouseClick(window.preview()->editButton(), Qt::LeftButton);
        QVERIFY(editor.isOpen());
        QTest::mouseClick(editorWindow()->tabButton(EditorTab::Category), Qt::LeftButton);
        QPushButton *start = editorWindow()->tabView(EditorTab::Category)->createButton();
        QTRY_VERIFY(start->isVisible());
        QTest::mouseClick(start, Qt::LeftButton);
        QTRY_VERIFY(dialog()->isVisible());
        QVERIFY(!dialog()->showsWorkView());
    }
    // Clicks the entry of the concept list showing that text.
    void clickConcept(const QString &text)
    {
        // The row is scrolled into view first, so its visualRect lies inside the viewport and the
        // click lands on it.
        ConceptListView *list = work()->conceptList();
        ConceptListModel *model = work()->conceptModel();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->conceptText(row) == text) {
                const QModelIndex index = model->index(row);
                list->scrollTo(index);
                QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(index).center());
                return;
            }
        }
        // Fails the test when no listed concept has that text.
        QFAIL(qPrintable(QStringLiteral("no concept %1 in the list").arg(text)));
    }
    // The concept texts in the model's current order, after filter and scope.
    QStringList listed() const
    {
        QStringList out;
        for (int row = 0; row < work()->conceptModel()->rowCount(); ++row)
            out.append(work()->conceptModel()->conceptText(row));
        return out;
    }
};

// Five rows with a Date column; Coffee Shop occurs twice, so its rule tags two rows.
RowList statement()
{
    return rows({"Date=01/02|Description=Coffee Shop|Debit=3,50|Credit=",
                 "Date=02/02|Description=Salary|Debit=|Credit=1.000,00",
                 "Date=03/02|Description=Coffee Shop|Debit=4,00|Credit=",
                 "Date=04/02|Description=Bakery|Debit=2,00|Credit=",
                 "Date=05/02|Description=Bus|Debit=1,50|Credit="});
}

} // namespace

class TestCategorizerWindow : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the first test function.
    void initTestCase() { Motion::instance().setLowSpec(true); }
    void selectTwoConceptsAddApplyAndSummarise();
    void keywordRuleScopeAndRuleList();
    void escapeClosesTheTopDialogOnly();
};

void TestCategorizerWindow::selectTwoConceptsAddApplyAndSummarise()
{
    Harness h(statement());
    h.openCategorizer();
    QCOMPARE(h.dialog()->conceptChoice()->currentText(), QStringLiteral("Description"));
    QCOMPARE(h.dialog()->debitChoice()->currentText(), QStringLiteral("Debit"));
    QCOMPARE(h.dialog()->creditChoice()->currentText(), QStringLiteral("Credit"));
    // The insert choice defaults to Credit, the last column offered.
    QCOMPARE(h.dialog()->insertChoice()->currentText(), QStringLiteral("Credit"));
    QTest::mouseClick(h.dialog()->startButton(), Qt::LeftButton);
    QVERIFY(h.dialog()->showsWorkView());
    // Each text is listed once, even though Coffee Shop occurs twice.
    QCOMPARE(h.listed(), (QStringList{"Coffee Shop", "Salary", "Bakery", "Bus"}));

    h.clickConcept(QStringLiteral("Coffee Shop"));
    h.clickConcept(QStringLiteral("Bakery"));
    CategorizerWorkView *work = h.work();
    QCOMPARE(work->selectionCounter()->text(), QStringLiteral("2 selected"));
    QVERIFY(work->selectionCounter()->isVisible());
    // While concepts are selected, the keyword field is disabled and its placeholder says that the
    // selection is used.
    QVERIFY(!work->keywordField()->isEnabled());
    QCOMPARE(work->keywordField()->placeholderText(), QStringLiteral("(Using selected items)"));
    // One chip per selected concept; the count is polled because the chips appear after the event
    // loop runs.
    QTRY_COMPARE(work->chipArea()->findChildren<QToolButton *>(QStringLiteral("cat-chip")).size(), 2);

    QTest::mouseClick(work->categoryField(), Qt::LeftButton);
    QTest::keyClicks(work->categoryField(), QStringLiteral("Food"));
    QTest::mouseClick(work->addButton(), Qt::LeftButton);
    // One exact rule is made for each of the two selected concepts.
    QCOMPARE(h.editor.categorizer().rules().size(), 2);
    QVERIFY(work->categoryField()->text().isEmpty());
    QVERIFY(work->keywordField()->isEnabled());
    // Only the untagged concepts remain.
    QCOMPARE(h.listed(), (QStringList{"Salary", "Bus"}));
    QTRY_COMPARE(work->ruleList()->findChildren<QWidget *>(QStringLiteral("cat-rule")).size(), 2);
    // Each rule reads: the trigger in quotes, an arrow, the category.
    const QWidget *firstRule = work->ruleList()->findChildren<QWidget *>(QStringLiteral("cat-rule")).first();
    // The trigger is shown upper-cased and in quotes.
    QCOMPARE(firstRule->findChild<QLabel *>(QStringLiteral("rule-trigger"))->text(), QStringLiteral("\"COFFEE SHOP\""));
    QCOMPARE(firstRule->findChild<QLabel *>(QStringLiteral("rule-category"))->text(), QStringLiteral("Food"));
    QStringList shown;
    for (const QLabel *label : firstRule->findChildren<QLabel *>())
        shown.append(label->text());
    // On failure the message lists every label text of the rule.
    QVERIFY2(shown.contains(QStringLiteral("→")), qPrintable(shown.join(u'|')));
    QCOMPARE(work->previewTree()->topLevelItemCount(), 1);
    // The group is named in upper case with its row count: Coffee Shop twice plus Bakery gives 3,
    // and a total of -3,50 - 4,00 - 2,00 = -9,50.
    QCOMPARE(work->previewTree()->topLevelItem(0)->text(0), QStringLiteral("FOOD  (3 items)"));
    QCOMPARE(work->previewTotal()->text(), QStringLiteral("Total: -9,50"));

    QTest::mouseClick(work->applyButton(), Qt::LeftButton);
    QTRY_VERIFY(!h.dialog()->isVisible());
    QCOMPARE(h.editor.activeTab(), EditorTab::Category);
    SpreadsheetGrid *grid = h.editorWindow()->grid(EditorTab::Category);
    QVERIFY(grid && grid->isVisible());
    // The two new columns come after Credit, so Category is column 4.
    QCOMPARE(grid->model()->getHeaders(),
             (QStringList{"Date", "Description", "Debit", "Credit", "Category", "Category Amount"}));
    QStringList categories;
    for (int row = 0; row < 5; ++row)
        categories.append(grid->model()->getValueFromCoords(4, row));
    // Untagged rows take their description as category.
    QCOMPARE(categories, (QStringList{"Food", "Salary", "Food", "Food", "Bus"}));
    // Once a table exists, the tab offers to recreate it.
    QVERIFY(h.editorWindow()->tabView(EditorTab::Category)->recreateButton()->isVisible());

    // The summary from the table's toolbar.
    QToolButton *summaryButton = grid->toolbarButton(QStringLiteral("table-summary"));
    QVERIFY(summaryButton->isEnabled());
    QTest::mouseClick(summaryButton, Qt::LeftButton);
    FinancialSummaryDialog *summary = h.editorWindow()->summaryDialog();
    QTRY_VERIFY(summary->isVisible());
    QAbstractItemModel *table = summary->table()->model();
    QCOMPARE(table->rowCount(), 4); // Food, Bus, the filler rows' empty category, Salary
    QCOMPARE(table->index(0, 0).data().toString(), QStringLiteral("Food"));
    QCOMPARE(table->index(0, 3).data().toString(), QStringLiteral("-9,50"));
    QCOMPARE(table->index(3, 0).data().toString(), QStringLiteral("Salary"));
    QCOMPARE(table->index(3, 1).data().toString(), QStringLiteral("-"));
    // The foreground colour is checked on a debit cell and on Salary's net cell.
    QCOMPARE(table->index(0, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(0xdc, 0x26, 0x26));
    QCOMPARE(table->index(3, 3).data(Qt::ForegroundRole).value<QColor>(), QColor(0x05, 0x96, 0x69));
    // Debits add up to 3,50 + 1,00 + 4,00 + 2,00 + 1,50 = 11,00, and the net is 1.000,00 - 11,00 =
    // 989,00.
    QCOMPARE(summary->totalDebit()->text(), QStringLiteral("11,00"));
    QCOMPARE(summary->totalCredit()->text(), QStringLiteral("1.000,00"));
    QCOMPARE(summary->netResult()->text(), QStringLiteral("989,00"));

    QTest::keyClicks(summary->searchField(), QStringLiteral("sal"));
    // "sal" keeps only the Salary row.
    QCOMPARE(table->rowCount(), 1);

    QTest::mouseClick(summary->copyButton(), Qt::LeftButton);
    QCOMPARE(summary->copyButton()->text(), QStringLiteral("Copied!"));
    // The copied text still starts with the Food row, so the copy ignores the search filter.
    QVERIFY(QApplication::clipboard()->text().startsWith(QStringLiteral("Category\tDebit\tCredit\tNet Result\nFood\t")));
    // The button's label returns to "Copy" within three seconds.
    QTRY_COMPARE_WITH_TIMEOUT(summary->copyButton()->text(), QStringLiteral("Copy"), 3000);

    QTest::mouseClick(summary->closeButton(), Qt::LeftButton);
    QTRY_VERIFY(!summary->isVisible());
    // Closing the summary leaves the editor open.
    QVERIFY(h.editor.isOpen());
}

void TestCategorizerWindow::keywordRuleScopeAndRuleList()
{
    Harness h(statement());
    h.openCategorizer();
    QTest::mouseClick(h.dialog()->startButton(), Qt::LeftButton);
    CategorizerWorkView *work = h.work();

    QTest::keyClicks(work->filterField(), QStringLiteral("b"));
    // The filter ignores case: "b" keeps Bakery and Bus.
    QCOMPARE(h.listed(), (QStringList{"Bakery", "Bus"}));
    // The text is appended, so the filter becomes "bzz", which nothing matches.
    QTest::keyClicks(work->filterField(), QStringLiteral("zz"));
    QCOMPARE(work->conceptEmptyLabel()->text(), QStringLiteral("No matches found."));
    work->filterField()->clear();

    // Button 2 is the credit scope and button 1 the debit scope.
    QTest::mouseClick(work->scopeButton(2), Qt::LeftButton); // Credits
    QVERIFY(work->scopeButton(2)->isChecked());
    QCOMPARE(h.listed(), QStringList{"Salary"});
    QTest::mouseClick(work->scopeButton(1), Qt::LeftButton); // Debits
    QCOMPARE(h.listed(), (QStringList{"Coffee Shop", "Bakery", "Bus"}));

    QTest::mouseClick(work->keywordField(), Qt::LeftButton);
    QTest::keyClicks(work->keywordField(), QStringLiteral("coffee"));
    QTest::mouseClick(work->categoryField(), Qt::LeftButton);
    QTest::keyClicks(work->categoryField(), QStringLiteral("Food"));
    // Return in the category field adds the rule just as the Add button does.
    QTest::keyClick(work->categoryField(), Qt::Key_Return);
    // The next rule starts where its keyword goes, so typing goes on there.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(work->keywordField()));
    // Types into whichever widget has focus, to show that it is the keyword field.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("b"));
    QTest::keyClicks(work->categoryField(), QStringLiteral("Other"));
    QTest::mouseClick(work->addButton(), Qt::LeftButton);
    QVERIFY(work->keywordField()->text().isEmpty());
    // Both keyword rules are debit rules: every debit concept is tagged, and
    // the credit one stays out of the debit scope's list.
    QCOMPARE(h.editor.categorizer().rules().size(), 2);
    // A keyword rule takes the active scope, here debit, and its trigger is upper-cased.
    QCOMPARE(h.editor.categorizer().rules().last(), (SmartRule{"contains", "B", "Other", "debit"}));
    // COFFEE tags Coffee Shop, and B tags Bakery and Bus, so no debit is left; the empty label
    // names the debit scope.
    QVERIFY(h.listed().isEmpty());
    QCOMPARE(work->conceptEmptyLabel()->text(), QStringLiteral("No uncategorized debits found."));

    // Moving the second rule up, then deleting the first.
    QTRY_COMPARE(work->ruleList()->findChildren<QWidget *>(QStringLiteral("cat-rule")).size(), 2);
    // The first rule's up button is hidden, so the loop ends on the last visible one, which
    // belongs to the second rule.
    QList<QToolButton *> ups = work->ruleList()->findChildren<QToolButton *>(QStringLiteral("cat-rule-up"));
    QToolButton *secondUp = nullptr;
    for (QToolButton *up : ups)
        secondUp = up->isHidden() ? secondUp : up;
    QVERIFY(secondUp);
    QTest::mouseClick(secondUp, Qt::LeftButton);
    QCOMPARE(h.editor.categorizer().rules().first().trigger, QStringLiteral("B"));
    // Moving rebuilds the rule rows, so the delete buttons are looked up again only after the
    // count is back to two.
    QTRY_COMPARE(work->ruleList()->findChildren<QWidget *>(QStringLiteral("cat-rule")).size(), 2);
    QToolButton *firstDelete = work->ruleList()->findChildren<QToolButton *>(QStringLiteral("cat-rule-delete")).first();
    QTest::mouseClick(firstDelete, Qt::LeftButton);
    QCOMPARE(h.editor.categorizer().rules().size(), 1);
    // With B deleted, only COFFEE remains, so Bakery and Bus are listed again.
    QCOMPARE(h.listed(), (QStringList{"Bakery", "Bus"}));
    QTest::mouseClick(work->clearRulesButton(), Qt::LeftButton);
    QVERIFY(h.editor.categorizer().rules().isEmpty());
    // Clearing writes an empty array to the store, not nothing.
    QCOMPARE(h.host.preference(kRulesPreferenceKey), std::optional<QString>(QStringLiteral("[]")));
}

void TestCategorizerWindow::escapeClosesTheTopDialogOnly()
{
    Harness h(statement());
    h.openCategorizer();
    QTest::mouseClick(h.dialog()->startButton(), Qt::LeftButton);
    h.clickConcept(QStringLiteral("Salary"));
    // Clicking the concept left the focus in the list, so Escape goes to the categorizer dialog
    // and closes only that dialog, not the editor under it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!h.dialog()->isVisible());
    QVERIFY(h.editor.isOpen());
    // Closing keeps the work for the next opening, which starts at the setup view.
    QCOMPARE(h.editor.categorizer().selectedConcepts(), QStringList{"Salary"});
    QTest::mouseClick(h.editorWindow()->tabView(EditorTab::Category)->createButton(), Qt::LeftButton);
    QTRY_VERIFY(h.dialog()->isVisible());
    QVERIFY(!h.dialog()->showsWorkView());
}

QTEST_MAIN(TestCategorizerWindow)
#include "tst_categorizer_window.moc"
