// The smart categorizer and the financial summary driven through the editor's
// controller, without a window: column choices, messages, the rules in the
// preferences store, profile files, the categorised tab and the summary.

#include "EditorTestSupport.h"

#include "editor/DataEditor.h"
#include "editor/SmartCategorizer.h"
#include "host/ScriptedHostServices.h"

#include <QTest>

using namespace tf;
using namespace tftest;

namespace {

// Shared setup for the controller tests: an editor over a few statement rows whose amounts use a
// comma for decimals and a dot for thousands, so "1.000,00" counts as 1000 and "3,50" as 3.5.
struct Fixture
{
    AppState state;
    ScriptedHostServices host;
    // Members are initialised in declaration order, so state and host already exist when the
    // editor takes references to them, and cat can be bound only after the editor is built.
    DataEditor editor{state, host};
    SmartCategorizer &cat = editor.categorizer();

    // The two spellings of the coffee shop show that concepts differ by case, while a keyword
    // rule, compared in upper case, tags both of them.
    explicit Fixture(const QStringList &lines = {"Description=Coffee Shop|Debit=3,50|Credit=",
                                                 "Description=Coffee Shop|Debit=4,00|Credit=",
                                                 "Description=Salary|Debit=|Credit=1.000,00",
                                                 "Description=COFFEE SHOP|Debit=2|Credit=",
                                                 "Description=Refund|Debit=|Credit=5"})
    {
        // The rows go into the state before openEditor, so the editor opens on them rather than on
        // an empty extract.
        state.extractedData = rows(lines);
        editor.openEditor();
    }
    // Opens the dialog, takes the columns that the setup suggests and starts the analysis; the
    // QCOMPARE only leaves this helper on failure, and the calling test still records that
    // failure.
    void analyse()
    {
        cat.openSmartCategorizer();
        const CategorizerSetup &setup = cat.setup();
        cat.startCategorizerAnalysis(setup.source, setup.insertAfter, setup.debit, setup.credit);
        QCOMPARE(cat.view(), SmartCategorizer::View::Work);
    }
    // Each concept still listed, in the order of visibleConcepts, as text and side, such as
    // "Salary/credit".
    QStringList shownConcepts() const
    {
        QStringList out;
        for (int i : cat.visibleConcepts())
            out.append(cat.concepts().at(i).text + u'/' + sideName(cat.concepts().at(i).type));
        return out;
    }
    // A column's cells by header title with the trailing empty cells dropped, so blank rows below
    // the data leave no trailing commas; a missing title gives -1, and value(-1) yields empty
    // strings, so the result is then empty.
    QString column(EditorTab tab, const QString &title) const
    {
        const SheetModel *grid = editor.grid(tab);
        const int at = int(grid->getHeaders().indexOf(title));
        QStringList out;
        for (const QStringList &row : grid->getData())
            out.append(row.value(at));
        while (!out.isEmpty() && out.last().isEmpty())
            out.removeLast();
        return out.join(u',');
    }
};

// A picked file as the host's open dialog hands it back, carrying the given bytes as its content.
PickedFile jsonFile(const QByteArray &bytes)
{
    return PickedFile{QStringLiteral("rules.json"), QStringLiteral("application/json"), bytes};
}

} // namespace

class TestCategorizer : public QObject
{
    Q_OBJECT
private slots:
    void setupChoices_data();
    void setupChoices();
    void messages();
    void selectAddApplyAndStore();
    void scopeFiltersConceptsAndTagsOneSide();
    void conceptListFollowsEveryRuleChange();
    void storedRulesReloadedAtOpening();
    void profileExport();
    void profileExportFallsBackToDownloads();
    void profileImport_data();
    void profileImport();
    void summary();
    void summaryFollowsExtractGridNotCategoryCells();
    void summaryCopyFailure();
};

// Each row gives the header titles, the indices the setup offers, and the chosen description,
// debit, credit and insert-after columns, where -1 means none; insertAfter is the last offered
// index in each row, for example 4 (Balance) in the first row.
void TestCategorizer::setupChoices_data()
{
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QList<int>>("offered");
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("debit");
    QTest::addColumn<int>("credit");
    QTest::addColumn<int>("insert");
    // "Transaction DETAILS" matches as the description in upper case, Withdrawals as debit and
    // Deposits as credit.
    QTest::newRow("patterns anywhere, any case")
        << QStringList{"Date", "Transaction DETAILS", "Withdrawals", "Deposits", "Balance"} << QList<int>{0, 1, 2, 3, 4}
        << 1 << 2 << 3 << 4;
    QTest::newRow("cargo and abono are not offered as debit and credit")
        << QStringList{"Fecha", "Concepto", "Cargo", "Abono"} << QList<int>{0, 1, 2, 3} << 1 << -1 << -1 << 3;
    // "_empty_1" and "PAGE NUMBER" are not offered, so the source falls to the first offered
    // column, Date at 1, and the accented "Débito" is still found as the debit column.
    QTest::newRow("no description match: first column; placeholders and pages left out")
        << QStringList{"_empty_1", "Date", "Text", "Débito", "PAGE NUMBER"} << QList<int>{1, 2, 3} << 1 << 3 << -1 << 3;
}

void TestCategorizer::setupChoices()
{
    QFETCH(QStringList, titles);
    QFETCH(QList<int>, offered);
    QFETCH(int, source);
    QFETCH(int, debit);
    QFETCH(int, credit);
    QFETCH(int, insert);
    // categorizerSetupFor depends only on the titles, so it is checked without an editor.
    const CategorizerSetup setup = categorizerSetupFor(titles);
    QCOMPARE(setup.columns, offered);
    QCOMPARE(setup.source, source);
    QCOMPARE(setup.debit, debit);
    QCOMPARE(setup.credit, credit);
    QCOMPARE(setup.insertAfter, insert);
}

// With no extracted data, opening the categorizer leaves it closed, and asking for the summary
// before any categorisation is refused; each refusal posts one message, in that order.
void TestCategorizer::messages()
{
    AppState state;
    ScriptedHostServices host;
    DataEditor editor(state, host);
    SmartCategorizer &cat = editor.categorizer();
    cat.openSmartCategorizer();
    QVERIFY(!cat.isOpen());
    cat.openSummaryReport();
    QVERIFY(!cat.isSummaryOpen());
    QCOMPARE(host.messages(), (QStringList{"No extracted data found.", "Please run Smart Categorizer first."}));

    // A second fixture with its own host, so its messages are collected apart from the first
    // editor's.
    Fixture f;
    f.cat.openSmartCategorizer();
    // A source of -1 keeps the setup view and asks for the description column.
    f.cat.startCategorizerAnalysis(-1, std::nullopt, -1, -1);
    QCOMPARE(f.cat.view(), SmartCategorizer::View::Setup);
    f.analyse();
    // A category of only spaces, or a blank keyword with nothing selected, is refused with a
    // message, and no rule is stored.
    QVERIFY(!f.cat.addSmartRule(QStringLiteral("coffee"), QStringLiteral("   ")));
    QVERIFY(!f.cat.addSmartRule(QStringLiteral("  "), QStringLiteral("Food")));
    QVERIFY(f.cat.rules().isEmpty());
    QCOMPARE(f.host.messages(), (QStringList{"Please select the 'Concepts / Description' column.",
                                             "Enter a category name.", "Enter a keyword or select concepts."}));
}

void TestCategorizer::selectAddApplyAndStore()
{
    Fixture f;
    f.analyse();
    // Each text is listed once per side in order of first appearance: the second "Coffee Shop" row
    // adds no entry, while "COFFEE SHOP" is listed apart.
    QCOMPARE(f.shownConcepts(),
             (QStringList{"Coffee Shop/debit", "Salary/credit", "COFFEE SHOP/debit", "Refund/credit"}));
    f.cat.toggleConcept(QStringLiteral("Salary"));
    f.cat.toggleConcept(QStringLiteral("Refund"));
    QCOMPARE(f.cat.selectedConcepts(), (QStringList{"Salary", "Refund"}));
    // With concepts selected and no keyword, one exact rule is made for each selected concept; the
    // category is trimmed to "Income" and the selection is emptied afterwards.
    QVERIFY(f.cat.addSmartRule(QString(), QStringLiteral(" Income ")));
    QVERIFY(f.cat.selectedConcepts().isEmpty());
    // A keyword becomes a contains rule, trimmed and upper-cased to "COFFEE".
    QVERIFY(f.cat.addSmartRule(QStringLiteral(" coffee "), QStringLiteral("Food")));
    // Every change writes the whole rule list, in order, as a JSON array under
    // kRulesPreferenceKey; rules added in the default scope are stored as global.
    QCOMPARE(f.host.preference(kRulesPreferenceKey).value_or(QString()),
             QStringLiteral("[{\"type\":\"exact\",\"trigger\":\"SALARY\",\"category\":\"Income\",\"scope\":\"global\"},"
                            "{\"type\":\"exact\",\"trigger\":\"REFUND\",\"category\":\"Income\",\"scope\":\"global\"},"
                            "{\"type\":\"contains\",\"trigger\":\"COFFEE\",\"category\":\"Food\",\"scope\":\"global\"}]"));
    // Every concept now matches a rule, so the list of untagged concepts is empty.
    QVERIFY(f.shownConcepts().isEmpty());
    // Two preview groups, Food and Income; the total counts debits as negative and credits as
    // positive: -3.5 - 4 + 1000 - 2 + 5 = 995.5.
    QCOMPARE(f.cat.preview().categories.size(), 2);
    QCOMPARE(f.cat.preview().total, -3.5 - 4 + 1000 - 2 + 5);

    // Applying closes the dialog and switches the editor to the Category tab.
    QVERIFY(f.cat.applyCategorization());
    QVERIFY(!f.cat.isOpen());
    QCOMPARE(f.editor.activeTab(), EditorTab::Category);
    // Inserted after the last column offered (Credit).
    QCOMPARE(f.editor.grid(EditorTab::Category)->getHeaders(),
             (QStringList{"Description", "Debit", "Credit", "Category", "Category Amount"}));
    QCOMPARE(f.column(EditorTab::Category, QStringLiteral("Category")), QStringLiteral("Food,Food,Income,Food,Income"));
    // Signed amounts, written with two decimals and a comma; the five "0,00" values follow the
    // five data rows, and the export checked below also has ten rows.
    QCOMPARE(f.column(EditorTab::Category, QStringLiteral("Category Amount")),
             QStringLiteral("-3,50,-4,00,1.000,00,-2,00,5,00,0,00,0,00,0,00,0,00,0,00"));
    // The amount column is typed numeric, unlike the other inserted column.
    QCOMPARE(f.editor.grid(EditorTab::Category)->columns().at(4).kind, ColumnKind::Numeric);
    const std::optional<TableExport> exported = f.cat.categorizedExport();
    QVERIFY(exported);
    QCOMPARE(exported->suggestedName, QStringLiteral("Categorized_Data"));
    QCOMPARE(exported->rows.size(), 10);

    // Saving the editor keeps the table as the document's category tab.
    f.editor.saveAllTabs();
    // Saving copies the categorised table into the state, with its inserted column kept among the
    // titles.
    QVERIFY(f.state.cachedCategoryData);
    QCOMPARE(f.state.cachedCategoryData->titles.at(3), QStringLiteral("Category"));
}

void TestCategorizer::scopeFiltersConceptsAndTagsOneSide()
{
    // Transfer appears once as a debit and once as a credit, which gives two concepts; Note has
    // neither amount, so it is neutral.
    Fixture f({"Description=Transfer|Debit=10|Credit=", "Description=Transfer|Debit=|Credit=20",
               "Description=Note|Debit=|Credit="});
    f.analyse();
    f.cat.toggleConcept(QStringLiteral("Transfer"));
    f.cat.setSmartScope(kScopeDebit);
    QVERIFY(f.cat.selectedConcepts().isEmpty()); // a scope change empties the selection
    // The debit scope lists debit and neutral concepts; the credit Transfer is hidden.
    QCOMPARE(f.shownConcepts(), (QStringList{"Transfer/debit", "Note/neutral"}));
    f.cat.toggleConcept(QStringLiteral("Transfer"));
    // The rule takes the debit scope, so it tags only the debit Transfer.
    QVERIFY(f.cat.addSmartRule(QString(), QStringLiteral("Out")));
    QCOMPARE(f.shownConcepts(), QStringList{"Note/neutral"});
    f.cat.setSmartScope(kScopeCredit);
    // The credit Transfer is not covered by the debit rule, so it is still listed.
    QCOMPARE(f.shownConcepts(), (QStringList{"Transfer/credit", "Note/neutral"}));
    // The filter ignores case: "NO" keeps Note.
    f.cat.setFilterText(QStringLiteral("NO"));
    QCOMPARE(f.shownConcepts(), QStringList{"Note/neutral"});
    f.cat.setFilterText(QString());
    QVERIFY(f.cat.applyCategorization());
    // Untagged rows take their description as category, and the empty cells of the blank rows
    // below are dropped by column().
    QCOMPARE(f.column(EditorTab::Category, QStringLiteral("Category")), QStringLiteral("Out,Transfer,Note"));
}

void TestCategorizer::conceptListFollowsEveryRuleChange()
{
    Fixture f({"Description=Coffee Shop|Debit=1|Credit=", "Description=Shoe Shop|Debit=2|Credit=",
               "Description=Coffee|Debit=|Credit=3", "Description=Salary|Debit=|Credit=4"});
    f.analyse();
    // After each change the list is what a fresh look at every rule gives.
    const auto check = [&f] {
        QStringList expected;
        for (const Concept &c : f.cat.concepts()) {
            if (findMatchingRule(f.cat.rules(), c.text, c.type) < 0)
                expected.append(c.text + u'/' + sideName(c.type));
        }
        QCOMPARE(f.shownConcepts(), expected);
    };
    // A contains rule in the global scope tags both shops.
    QVERIFY(f.cat.addSmartRule(QStringLiteral("shop"), QStringLiteral("Shops")));
    check();
    f.cat.setSmartScope(kScopeCredit);
    // Added in the credit scope, this rule tags only the credit "Coffee", not the debit "Coffee
    // Shop".
    QVERIFY(f.cat.addSmartRule(QStringLiteral("coffee"), QStringLiteral("Drinks")));
    f.cat.setSmartScope(kScopeGlobal);
    check();
    // The same trigger replaces the "Shops" rule rather than adding a third, so the order becomes
    // COFFEE, then SHOP.
    QVERIFY(f.cat.addSmartRule(QStringLiteral("shop"), QStringLiteral("Stores"))); // replaced, moved to the end
    check();
    QCOMPARE(f.cat.rules().size(), 2);
    // Moves the rule at index 1 one place up, putting SHOP first again.
    f.cat.moveRule(1, -1);
    check();
    // Removing SHOP leaves only the credit COFFEE rule, so the debit shops return to the list.
    f.cat.deleteSmartRule(0);
    check();
    QCOMPARE(f.shownConcepts(), (QStringList{"Coffee Shop/debit", "Shoe Shop/debit", "Salary/credit"}));
    f.cat.clearSmartRules();
    check();
    // With no rules, all four concepts are listed.
    QCOMPARE(f.shownConcepts().size(), 4);
}

void TestCategorizer::storedRulesReloadedAtOpening()
{
    Fixture f;
    // The stored rule is set before analyse, so the opening reads it; it has no scope field.
    f.host.setPreference(kRulesPreferenceKey,
                         QStringLiteral("[{\"type\":\"contains\",\"trigger\":\"SHOP\",\"category\":\"Shops\"}]"));
    f.analyse();
    QCOMPARE(f.cat.rules().size(), 1);
    // A stored rule without a scope is read as global.
    QCOMPARE(f.cat.rules().first().scope, kScopeGlobal);
    // SHOP tags both coffee-shop spellings, leaving only the credits.
    QCOMPARE(f.shownConcepts(), (QStringList{"Salary/credit", "Refund/credit"}));
    // Unreadable stored rules leave the rules as they were.
    f.host.setPreference(kRulesPreferenceKey, QStringLiteral("{not json"));
    // Closing and reopening reads the store again, which now holds text that is not JSON.
    f.cat.closeDialog();
    f.cat.openSmartCategorizer();
    QCOMPARE(f.cat.rules().size(), 1);
    // Reopening starts at the setup view, not the work view left before.
    QCOMPARE(f.cat.view(), SmartCategorizer::View::Setup);
}

void TestCategorizer::profileExport()
{
    Fixture f;
    f.analyse();
    // With no rules, no save dialog is asked for.
    f.cat.exportRulesProfile(); // no rules: nothing
    QVERIFY(f.host.saveRequests().isEmpty());
    QVERIFY(f.cat.addSmartRule(QStringLiteral("coffee"), QStringLiteral("Food")));
    // The queued answer makes the next save dialog return no path, which counts as cancelled: a
    // request is made but nothing is written.
    f.host.queueSavePath(std::nullopt);
    f.cat.exportRulesProfile(); // cancelled
    QVERIFY(f.host.writes().isEmpty());
    f.host.queueSavePath(QStringLiteral("/profiles/mine.json"));
    f.cat.exportRulesProfile();
    const auto requests = f.host.saveRequests();
    QCOMPARE(requests.size(), 2);
    // The proposed name is built from the current UTC time, like the name this test builds.
    QCOMPARE(requests.last().proposedName,
             rulesProfileFileName(QDateTime::currentDateTimeUtc()));
    QVERIFY(requests.last().proposedName.startsWith(QStringLiteral("SmartRules_Backup_")));
    QCOMPARE(requests.last().filters, (QList<FileFilter>{{"JSON Rules Profile", {"json"}}}));
    QCOMPARE(f.host.writes().size(), 1);
    QCOMPARE(f.host.writes().first().path, QStringLiteral("/profiles/mine.json"));
    // The bytes written are exactly the profile text of the rules in memory; success posts no
    // message.
    QCOMPARE(QString::fromUtf8(f.host.writes().first().bytes), rulesProfileText(f.cat.rules()));
    QVERIFY(f.host.messages().isEmpty());
}

void TestCategorizer::profileExportFallsBackToDownloads()
{
    Fixture f;
    f.analyse();
    QVERIFY(f.cat.addSmartRule(QStringLiteral("coffee"), QStringLiteral("Food")));
    f.host.queueSavePath(QStringLiteral("/readonly/mine.json"));
    // The first write to the chosen path fails, and the categorizer writes again to a path ending
    // in the generated file name, without a message.
    f.host.queueWriteError(QStringLiteral("Permission denied"));
    f.cat.exportRulesProfile();
    const auto writes = f.host.writes();
    QCOMPARE(writes.size(), 2);
    QVERIFY(writes.first().error);
    QVERIFY(writes.last().path.endsWith(u'/' + rulesProfileFileName(QDateTime::currentDateTimeUtc())));
    QVERIFY(!writes.last().error);
    QVERIFY(f.host.messages().isEmpty());

    // Both failing is said, not passed over.
    f.host.queueSavePath(QStringLiteral("/readonly/mine.json"));
    f.host.queueWriteError(QStringLiteral("Permission denied"));
    f.host.queueWriteError(QStringLiteral("Disk full"));
    f.cat.exportRulesProfile();
    // When both writes fail, one message is posted, carrying the second error.
    QCOMPARE(f.host.messages(), QStringList{"Failed to save the rules profile: Disk full"});
}

void TestCategorizer::profileImport_data()
{
    QTest::addColumn<QByteArray>("file");
    // The fixture starts with one rule, COFFEE, so a count of 1 with that trigger means the rules
    // were left unchanged.
    QTest::addColumn<int>("rules"); // afterwards; the one existing rule when unchanged
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QStringList>("messages");
    const QByteArray good = "{\"type\":\"exact\",\"trigger\":\"SALARY\",\"category\":\"Pay\",\"scope\":\"credit\"}";
    QTest::newRow("replaces") << QByteArray("[" + good + "]") << 1 << "SALARY" << QStringList();
    QTest::newRow("empty array empties") << QByteArray("[]") << 0 << "" << QStringList();
    // The number 7 and the entry with only a trigger are not rules; the valid entry still replaces
    // the list, and the skipped count goes into the message.
    QTest::newRow("bad entries skipped and counted")
        << QByteArray("[7, {\"trigger\":\"X\"}, " + good + "]") << 1 << "SALARY"
        << QStringList{"1 rules loaded; 2 entries that are not rules were skipped."};
    // When no entry is a rule, the rules are kept and the message gives the number of entries.
    QTest::newRow("nothing usable changes nothing")
        << QByteArray("[7, {\"type\":\"exact\"}]") << 1 << "COFFEE"
        << QStringList{"No rules loaded: none of the 2 entries of the profile is a rule."};
    // A single object instead of an array, or bytes that are not JSON, leave the rules unchanged
    // and post no message.
    QTest::newRow("not an array changes nothing") << good << 1 << "COFFEE" << QStringList();
    QTest::newRow("not JSON changes nothing") << QByteArray("\xff[{") << 1 << "COFFEE" << QStringList();
}

void TestCategorizer::profileImport()
{
    QFETCH(QByteArray, file);
    QFETCH(int, rules);
    QFETCH(QString, trigger);
    QFETCH(QStringList, messages);
    Fixture f;
    f.analyse();
    QVERIFY(f.cat.addSmartRule(QStringLiteral("coffee"), QStringLiteral("Food")));
    f.host.queueOpenFiles({jsonFile(file)});
    f.cat.importRulesProfile();
    // One open request, for a single file and only the json extension.
    QCOMPARE(f.host.openRequests().size(), 1);
    QCOMPARE(f.host.openRequests().first().multiple, false);
    QCOMPARE(f.host.openRequests().first().accept.extensions, QStringList{"json"});
    QCOMPARE(f.cat.rules().size(), rules);
    if (rules)
        QCOMPARE(f.cat.rules().first().trigger, trigger);
    QCOMPARE(f.host.messages(), messages);
    // The store follows the rules in memory.
    QCOMPARE(readRules(f.host.preference(kRulesPreferenceKey).value_or(QString())).rules, f.cat.rules());
    // The categorizer still works.
    QVERIFY(f.cat.addSmartRule(QStringLiteral("refund"), QStringLiteral("Back")));
    QCOMPARE(f.cat.rules().last().trigger, QStringLiteral("REFUND"));
}

void TestCategorizer::summary()
{
    // "1.234,50" is read as 1234.5.
    Fixture f({"Description=Coffee|Debit=1.234,50|Credit=", "Description=Salary|Debit=|Credit=100"});
    f.analyse();
    QVERIFY(f.cat.addSmartRule(QStringLiteral("coffee"), QStringLiteral("Food")));
    // The salary has no rule, so it is left out of the preview total.
    QCOMPARE(f.cat.preview().total, -1234.5); // the untagged salary is left out
    QVERIFY(f.cat.applyCategorization());
    f.cat.openSummaryReport();
    QVERIFY(f.cat.isSummaryOpen());
    // Columns are category, debit, credit and net, with "-" for an empty side; the blank category
    // row collects the empty rows below the data with a net of 0,00, and the untagged salary is
    // summarised under its own description.
    QCOMPARE(f.cat.summaryRows(), (QList<QStringList>{{"Food", "1.234,50", "-", "-1.234,50"},
                                                     {"", "-", "-", "0,00"},
                                                     {"Salary", "-", "100,00", "100,00"}}));
    QCOMPARE(f.cat.summary().totalDebit, 1234.5);
    QCOMPARE(f.cat.summary().totalCredit, 100.0);
    QString copied;
    // The writer returns nothing on success, or the error text, as summaryCopyFailure shows.
    f.cat.setClipboardWriter([&copied](const QString &text) -> std::optional<QString> {
        copied = text;
        return std::nullopt;
    });
    QVERIFY(f.cat.copySummaryClipboard());
    // Tab-separated text with a header line, each line ending in a newline.
    QCOMPARE(copied, QStringLiteral("Category\tDebit\tCredit\tNet Result\nFood\t1.234,50\t-\t-1.234,50\n\t-\t-\t0,00\n"
                                    "Salary\t-\t100,00\t100,00\n"));
    const std::optional<TableExport> exported = f.cat.summaryExport();
    QVERIFY(exported);
    QCOMPARE(exported->suggestedName, QStringLiteral("Financial_Summary"));
    QCOMPARE(exported->headers.first(), QStringLiteral("Category / Concept"));
    f.cat.closeSummary();
    QVERIFY(!f.cat.isSummaryOpen());
}

void TestCategorizer::summaryFollowsExtractGridNotCategoryCells()
{
    Fixture f({"Description=Coffee|Debit=10|Credit="});
    f.analyse();
    QVERIFY(f.cat.applyCategorization());
    SheetModel *category = f.editor.grid(EditorTab::Category);
    // Typing into the Category cell of the categorised grid and changing the debit in the Extract
    // grid: the summary still shows Coffee with 25,00, so it is recomputed from the extract and
    // the rules, not read from the category cells.
    category->setValueFromCoords(3, 0, QStringLiteral("Typed"));
    f.editor.grid(EditorTab::Extract)->setValueFromCoords(1, 0, QStringLiteral("25"));
    f.cat.openSummaryReport();
    QCOMPARE(f.cat.summaryRows().first(), (QStringList{"Coffee", "25,00", "-", "-25,00"}));

    // A categorised table without a Category column (restored from an old save).
    f.editor.installTable(EditorTab::Category, {GridColumn::text(QStringLiteral("X"))}, {{"a"}});
    f.cat.openSummaryReport();
    QCOMPARE(f.host.messages().last(), QStringLiteral("Category column missing."));
}

void TestCategorizer::summaryCopyFailure()
{
    Fixture f;
    f.analyse();
    // Before any summary, the copy fails without posting a message.
    QVERIFY(!f.cat.copySummaryClipboard()); // nothing to copy yet: no message
    QVERIFY(f.cat.applyCategorization());
    f.cat.openSummaryReport();
    // A writer that returns text fails the copy, and that text appears in the message.
    f.cat.setClipboardWriter([](const QString &) -> std::optional<QString> { return QStringLiteral("busy"); });
    QVERIFY(!f.cat.copySummaryClipboard());
    QCOMPARE(f.host.messages(), QStringList{"Failed to copy: busy"});
}

QTEST_MAIN(TestCategorizer)
#include "tst_categorizer.moc"
