// The categorizer's rule engine without a window: the side of a row, the
// concepts, rule matching with scopes and order, adding rules, the preview,
// the categorised table, the summary and the rule files.

#include "core/SmartRules.h"

#include <QTest>
#include <QTimeZone>

using namespace tf;

namespace {

// "a|b;c|d" -> rows of cells; "_" stands for an empty row.
QList<QStringList> cells(const QString &text)
{
    QList<QStringList> out;
    // Each ';'-separated piece becomes one row. "_" gives three empty cells, a row with
    // Description, Debit and Credit but no content. "Coffee|3,50|" splits on '|' into "Coffee",
    // "3,50" and an empty credit cell.
    for (const QString &line : text.split(u';'))
        out.append(line == QLatin1String("_") ? QStringList{QString(), QString(), QString()} : line.split(u'|'));
    return out;
}

// Rules written "contains:COFFEE>Food@debit;exact:SALARY>Income".
RuleList rules(const QString &text)
{
    RuleList list;
    // Without this return, splitting the empty text would give one empty item, and so one rule
    // whose type, trigger and category are all empty.
    if (text.isEmpty())
        return list;
    for (const QString &item : text.split(u';')) {
        // Each item must hold ':' and '>', while '@' is optional. For "contains:COFFEE>Food@debit"
        // the indices are 8, 15 and 20. That gives type "contains", trigger mid(9, 6) = "COFFEE",
        // category mid(16, 4) = "Food" and scope "debit"; with no '@' the scope is kScopeGlobal.
        // The trigger keeps its letter case exactly as written.
        const qsizetype colon = item.indexOf(u':');
        const qsizetype arrow = item.indexOf(u'>');
        const qsizetype at = item.indexOf(u'@');
        SmartRule rule;
        rule.type = item.left(colon);
        rule.trigger = item.mid(colon + 1, arrow - colon - 1);
        rule.category = at < 0 ? item.mid(arrow + 1) : item.mid(arrow + 1, at - arrow - 1);
        rule.scope = at < 0 ? kScopeGlobal : item.mid(at + 1);
        list.append(rule);
    }
    return list;
}

// Every rule is written with its scope, so a rule parsed without '@' comes back as, for example,
// "contains:BUS>Travel@global". An empty list gives an empty text.
QString rulesText(const RuleList &list)
{
    QStringList out;
    for (const SmartRule &rule : list)
        out.append(QStringLiteral("%1:%2>%3@%4").arg(rule.type, rule.trigger, rule.category, rule.scope));
    return out.join(u';');
}

// Description, Debit, Credit.
const CategorizerColumns kColumns{0, 1, 2, 0};

// Any other text, "neutral" included, gives Side::Neutral.
Side sideOf(const QString &name)
{
    return name == QLatin1String("debit") ? Side::Debit : name == QLatin1String("credit") ? Side::Credit : Side::Neutral;
}

} // namespace

class TestSmartRules : public QObject
{
    Q_OBJECT
private slots:
    void side_data();
    void side();
    void concepts_data();
    void concepts();
    void matching_data();
    void matching();
    void addingReplacesAndMovesToEnd_data();
    void addingReplacesAndMovesToEnd();
    void moveChangesPriority();
    void conceptList_data();
    void conceptList();
    void preview();
    void previewFromConceptsMatchesRows();
    void categorizedTable_data();
    void categorizedTable();
    void categorizedTableInsertPosition();
    void summaryOrder();
    void summaryRowsAndFillerCategory();
    void summaryCopyText();
    void storedAndProfileForms();
    void readingRules_data();
    void readingRules();
    void profileNameUsesUtcDate();
};

// Equal debit and credit count as a debit. A debit's signed amount is negative and a credit's
// positive, and a row with neither amount is neutral with zero.
void TestSmartRules::side_data()
{
    QTest::addColumn<double>("debit");
    QTest::addColumn<double>("credit");
    QTest::addColumn<QString>("side");
    QTest::addColumn<double>("amount");
    QTest::newRow("equal amounts are a debit") << 100.0 << 100.0 << "debit" << -100.0;
    QTest::newRow("larger credit") << 50.0 << 80.0 << "credit" << 80.0;
    QTest::newRow("no amounts") << 0.0 << 0.0 << "neutral" << 0.0;
    QTest::newRow("debit only") << 1234.5 << 0.0 << "debit" << -1234.5;
    QTest::newRow("credit only") << 0.0 << 3.0 << "credit" << 3.0;
}

// For 50 debit and 80 credit, transactionSide picks credit and signedAmount then gives +80. Only
// the chosen side's amount is kept; the other is dropped.
void TestSmartRules::side()
{
    QFETCH(double, debit);
    QFETCH(double, credit);
    QFETCH(QString, side);
    QFETCH(double, amount);
    const Side s = transactionSide(debit, credit);
    QCOMPARE(sideName(s), side);
    QCOMPARE(signedAmount(s, debit, credit), amount);
}

// Amounts use '.' for thousands and ',' for decimals. In the first row "Salary||1.000,00" has only
// a credit, and the two "Coffee Shop" debits make one concept counted twice, listed ahead of
// Salary's one.
void TestSmartRules::concepts_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("expected"); // text/side/count, joined by ", "
    QTest::newRow("grouped, most frequent first")
        << "Salary||1.000,00;Coffee Shop|3,50|;Coffee Shop|4,00|" << "Coffee Shop/debit/2, Salary/credit/1";
    // Trimming makes "  Coffee Shop " equal "Coffee Shop", yet letter case and the double blank
    // inside "Coffee  Shop" still give separate concepts.
    QTest::newRow("letter case and blanks kept, trimmed")
        << "COFFEE SHOP|1|;  Coffee Shop |2|;Coffee  Shop|3|"
        << "COFFEE SHOP/debit/1, Coffee Shop/debit/1, Coffee  Shop/debit/1";
    QTest::newRow("same text on both sides is two concepts")
        << "Transfer|10|;Transfer||5;Transfer|7|" << "Transfer/debit/2, Transfer/credit/1";
    // The "_" filler and the description of blanks only are left out. "C", with no amounts, is a
    // neutral concept, and the three concepts of one row each stay in order of first appearance.
    QTest::newRow("ties keep first appearance; empty descriptions skipped")
        << "B|1|;_;A||1;C||;   |4|" << "B/debit/1, A/credit/1, C/neutral/1";
}

void TestSmartRules::concepts()
{
    QFETCH(QString, rows);
    QFETCH(QString, expected);
    QStringList out;
    for (const Concept &c : analyzeConcepts(cells(rows), kColumns))
        out.append(QStringLiteral("%1/%2/%3").arg(c.text, sideName(c.type)).arg(c.count));
    QCOMPARE(out.join(QStringLiteral(", ")), expected);
}

// Rules built by rules() keep their trigger as written, and matching compares it against the
// description in capitals, so the row with "coffee" as trigger finds nothing. A debit or credit
// scope applies only to rows of that side, while a global rule also tags neutral rows.
void TestSmartRules::matching_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("side");
    QTest::addColumn<QString>("category"); // empty: none

    const QString coffee = QStringLiteral("contains:COFFEE>Food");
    QTest::newRow("contains ignores letter case") << coffee << "Coffee Shop" << "debit" << "Food";
    QTest::newRow("contains, capitals") << coffee << "COFFEE SHOP" << "debit" << "Food";
    QTest::newRow("exact needs the whole text") << "exact:COFFEE>Food" << "Coffee Shop" << "debit" << "";
    QTest::newRow("exact in any letter case") << "exact:COFFEE SHOP>Food" << "coffee shop" << "debit" << "Food";
    QTest::newRow("empty description") << "contains:>Any" << "" << "debit" << "";
    QTest::newRow("debit rule skips credit") << "contains:COFFEE>Food@debit" << "Coffee" << "credit" << "";
    QTest::newRow("debit rule skips neutral") << "contains:COFFEE>Food@debit" << "Coffee" << "neutral" << "";
    QTest::newRow("global tags neutral") << coffee << "Coffee" << "neutral" << "Food";
    QTest::newRow("credit rule tags credit") << "contains:REFUND>Back@credit" << "Refund 12" << "credit" << "Back";
    QTest::newRow("first match wins") << "contains:COFFEE>Food;contains:SHOP>Shopping" << "COFFEE SHOP" << "debit"
                                      << "Food";
    QTest::newRow("scoped rule passed over for the next")
        << "contains:COFFEE>Food@credit;contains:SHOP>Shopping" << "Coffee Shop" << "debit" << "Shopping";
    QTest::newRow("small letters in a loaded trigger never match") << "contains:coffee>Food" << "coffee" << "debit"
                                                                   << "";
    // A type other than contains or exact, here "regex", never matches.
    QTest::newRow("unknown type never matches") << "regex:COFFEE>Food" << "COFFEE" << "debit" << "";
    // Full Unicode capitals: ß is SS, whatever the language.
    QTest::newRow("sharp s") << "contains:STRASSE>Street" << "Hauptstraße 5" << "debit" << "Street";
    // "café éclair" in capitals is "CAFÉ ÉCLAIR", so the exact rule finds it.
    QTest::newRow("accents") << "exact:CAFÉ ÉCLAIR>Food" << "café éclair" << "debit" << "Food";
}

// The local QString named rules hides the helper, hence ::rules. A negative index from
// findMatchingRule becomes an empty category, which is what the "" rows expect.
void TestSmartRules::matching()
{
    QFETCH(QString, rules);
    QFETCH(QString, description);
    QFETCH(QString, side);
    QFETCH(QString, category);
    const RuleList list = ::rules(rules);
    const int match = findMatchingRule(list, description, sideOf(side));
    QCOMPARE(match < 0 ? QString() : list.at(match).category, category);
}

// A new rule with the same type, scope and trigger in capitals as an existing one removes the old
// rule and is appended at the end. A different scope or type keeps both rules.
void TestSmartRules::addingReplacesAndMovesToEnd_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("triggers");
    QTest::addColumn<QString>("scope");
    QTest::addColumn<QString>("after");
    QTest::newRow("same type, trigger and scope: replaced at the end")
        << "contains:COFFEE>Food@global;contains:BUS>Travel@global" << "contains" << QStringList{"coffee"}
        << "global" << "contains:BUS>Travel@global;contains:COFFEE>Drinks@global";
    QTest::newRow("other scope lives beside")
        << "contains:COFFEE>Food@global" << "contains" << QStringList{"Coffee"} << "debit"
        << "contains:COFFEE>Food@global;contains:COFFEE>Drinks@debit";
    QTest::newRow("other type lives beside") << "contains:COFFEE>Food@global" << "exact" << QStringList{"Coffee"}
                                             << "global" << "contains:COFFEE>Food@global;exact:COFFEE>Drinks@global";
    // Each exact trigger is put in capitals, "b" to "B" and "Straße" to "STRASSE", and appended in
    // the order given. "B" replaces the existing "exact:B>Old".
    QTest::newRow("exact rules in the order selected")
        << "exact:B>Old@global" << "exact" << QStringList{"b", "Straße"} << "global"
        << "exact:B>Drinks@global;exact:STRASSE>Drinks@global";
}

void TestSmartRules::addingReplacesAndMovesToEnd()
{
    QFETCH(QString, before);
    QFETCH(QString, kind);
    QFETCH(QStringList, triggers);
    QFETCH(QString, scope);
    QFETCH(QString, after);
    // addExactRules takes the whole list of triggers, while addContainsRule takes only the first.
    // The category is always "Drinks".
    RuleList list = rules(before);
    if (kind == QLatin1String("exact"))
        addExactRules(list, triggers, QStringLiteral("Drinks"), scope);
    else
        addContainsRule(list, triggers.first(), QStringLiteral("Drinks"), scope);
    QCOMPARE(rulesText(list), after);
}

// moveRule(list, index, step) returns false for a step off either end. Moving SHOP up ahead of
// COFFEE makes "COFFEE SHOP" fall to Shopping, because the first match wins.
void TestSmartRules::moveChangesPriority()
{
    RuleList list = rules(QStringLiteral("contains:COFFEE>Food;contains:SHOP>Shopping"));
    QCOMPARE(list.at(findMatchingRule(list, QStringLiteral("COFFEE SHOP"), Side::Debit)).category,
             QStringLiteral("Food"));
    QVERIFY(!moveRule(list, 0, -1));
    QVERIFY(!moveRule(list, 1, +1));
    QVERIFY(moveRule(list, 1, -1));
    QCOMPARE(list.at(findMatchingRule(list, QStringLiteral("COFFEE SHOP"), Side::Debit)).category,
             QStringLiteral("Shopping"));
}

// The concepts come from "Rent|500|;Salary||900;Fee||": Rent (debit), Salary (credit) and Fee
// (neutral), in that order. A debit or credit scope hides the other side but keeps neutral
// concepts. The filter matches any letter case, and a concept covered by a rule is hidden.
void TestSmartRules::conceptList_data()
{
    QTest::addColumn<QString>("scope");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("rules");
    QTest::addColumn<QString>("shown");
    const QString none;
    QTest::newRow("global shows all") << "global" << "" << none << "Rent,Salary,Fee";
    QTest::newRow("debit hides credit, keeps neutral") << "debit" << "" << none << "Rent,Fee";
    QTest::newRow("credit hides debit") << "credit" << "" << none << "Salary,Fee";
    QTest::newRow("filter ignores letter case") << "global" << "SAL" << none << "Salary";
    QTest::newRow("tagged concepts leave") << "global" << "" << "contains:RENT>Home" << "Salary,Fee";
    // "contains:E>X@debit" covers the debit Rent, so Rent is hidden. Fee holds an E too, but it is
    // neutral and the debit rule skips it.
    QTest::newRow("scoped rule does not hide the other side")
        << "global" << "" << "contains:E>X@debit" << "Salary,Fee";
}

void TestSmartRules::conceptList()
{
    QFETCH(QString, scope);
    QFETCH(QString, filter);
    QFETCH(QString, rules);
    QFETCH(QString, shown);
    const RuleList list = ::rules(rules);
    QStringList out;
    for (const Concept &c : analyzeConcepts(cells(QStringLiteral("Rent|500|;Salary||900;Fee||")), kColumns)) {
        // Coverage is checked with the concept's upper field and its side, so a rule scoped to the
        // other side leaves the concept uncovered.
        const bool covered = findMatchingRuleUpper(list, c.upper, c.type) >= 0;
        if (conceptShown(c, covered, filter, scope))
            out.append(c.text);
    }
    QCOMPARE(out.join(u','), shown);
}

void TestSmartRules::preview()
{
    // 1.234,50 reads as 1234.5. The "Unmatched" row and the "_" filler fall under no rule.
    const QList<QStringList> rows = cells(QStringLiteral(
        "Coffee Shop|1.234,50|;Salary||100;Bus|2,00|;Coffee Bar|3,50|;Coffee Bar|1,00|;Unmatched|9|;_"));
    const RuleList list = rules(QStringLiteral("contains:COFFEE>food;contains:SALARY>Income;exact:BUS>Travel"));
    const CategoryPreview preview = computeCategoryPreview(rows, kColumns, list);
    QStringList names;
    for (const PreviewCategory &c : preview.categories)
        names.append(QStringLiteral("%1 %2 %3").arg(c.name).arg(c.count).arg(c.total));
    // Character-code order: capitals before small letters.
    QCOMPARE(names, (QStringList{"Income 1 100", "Travel 1 -2", "food 3 -1239"}));
    // Food gathers Coffee Shop -1234.5 and Coffee Bar -3.5 and -1.0, giving count 3 and total
    // -1239. It sits at index 2 because of the name order checked above.
    const PreviewCategory &food = preview.categories.at(2);
    QCOMPARE(food.descriptions.size(), 2);
    QCOMPARE(food.descriptions.at(0).text, QStringLiteral("Coffee Bar")); // most rows first
    QCOMPARE(food.descriptions.at(0).count, 2);
    QCOMPARE(food.descriptions.at(0).total, -4.5);
    // The total adds the categorised rows only: -1234.5 + 100 - 2 - 4.5 = -1141, leaving out
    // Unmatched's 9.
    QCOMPARE(preview.total, -1234.5 + 100 - 2 - 4.5);

    // The Part's example: one debit 1.234,50 and one credit 100.
    const CategoryPreview two = computeCategoryPreview(cells(QStringLiteral("Coffee|1.234,50|;Salary||100")),
                                                       kColumns, rules(QStringLiteral("contains:COFFEE>Food;contains:SALARY>Pay")));
    QCOMPARE(two.total, -1134.5);
}

void TestSmartRules::previewFromConceptsMatchesRows()
{
    // One text on both sides under one category, ties broken by first row,
    // untagged and neutral rows, descriptions only blanks.
    const QList<QStringList> rows = cells(QStringLiteral(
        "Bus|2|;Transfer||50;Coffee|1|;Transfer|20|;Coffee|3|;Bus|1|;Note||;Rent|700|;   |5|;Transfer||1;_"));
    // Bus and Rent match nothing. Coffee is a debit holding O, so it goes to Misc. Note is
    // neutral, so the debit O rule skips it and exact NOTE gives Misc. Each Transfer, debit or
    // credit, hits the global TRANS rule first.
    const RuleList list = rules(QStringLiteral("contains:TRANS>Moves;contains:O>Misc@debit;exact:NOTE>Misc"));
    const QList<Concept> concepts = analyzeConcepts(rows, kColumns);
    QList<int> matches;
    // matches runs parallel to concepts, one rule index per concept, negative where none matched.
    for (const Concept &c : concepts)
        matches.append(findMatchingRule(list, c.text, c.type));
    // Flattens a preview to lines, each description indented two blanks under its category, with
    // the total last, so two previews compare line by line.
    const auto text = [](const CategoryPreview &p) {
        QStringList out;
        for (const PreviewCategory &c : p.categories) {
            out.append(QStringLiteral("%1 %2 %3").arg(c.name).arg(c.count).arg(c.total));
            for (const PreviewDescription &d : c.descriptions)
                out.append(QStringLiteral("  %1 %2 %3").arg(d.text).arg(d.count).arg(d.total));
        }
        out.append(QString::number(p.total));
        return out;
    };
    const QStringList fromRows = text(computeCategoryPreview(rows, kColumns, list));
    // Built from the concepts and their rule indices, the preview must equal the one built from
    // the rows.
    QCOMPARE(text(computeCategoryPreview(concepts, matches, list)), fromRows);
    // Misc: Coffee -1 and -3 plus Note 0 gives 3 rows and -4. Moves: Transfer +50 -20 +1 gives 3
    // rows and 31, under one description although the text is two concepts of different sides. The
    // total is -4 + 31 = 27.
    QCOMPARE(fromRows, (QStringList{"Misc 3 -4", "  Coffee 2 -4", "  Note 1 0", "Moves 3 31", "  Transfer 3 31",
                                    "27"}));
}

// Category falls back to the description when no rule matches, and stays empty for a filler row or
// a row with no description. Category Amount is the signed amount with two decimals, '.' for
// thousands and ',' for decimals.
void TestSmartRules::categorizedTable_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("amount");
    QTest::newRow("matched debit") << "Coffee|1.234,50|" << "Food" << "-1.234,50";
    QTest::newRow("unmatched keeps its description") << "Rent|500|" << "Rent" << "-500,00";
    QTest::newRow("neutral row") << "Note||" << "Note" << "0,00";
    QTest::newRow("credit") << "Salary||100" << "Salary" << "100,00";
    QTest::newRow("filler row") << "_" << "" << "0,00";
    QTest::newRow("no description, debit 50") << "|50|" << "" << "-50,00";
}

void TestSmartRules::categorizedTable()
{
    QFETCH(QString, row);
    QFETCH(QString, category);
    QFETCH(QString, amount);
    // The last field of kColumns, 0, puts Category and Category Amount right after Description,
    // which is why they are cells 1 and 2.
    const CategorizedTable table = buildCategorizedTable({"Description", "Debit", "Credit"}, cells(row), kColumns,
                                                         rules(QStringLiteral("contains:COFFEE>Food")));
    QCOMPARE(table.titles, (QStringList{"Description", "Category", "Category Amount", "Debit", "Credit"}));
    QCOMPARE(table.rows.first().at(1), category);
    QCOMPARE(table.rows.first().at(2), amount);
}

void TestSmartRules::categorizedTableInsertPosition()
{
    // Past the last column: appended; short rows are padded first.
    CategorizerColumns columns = kColumns;
    // Position 7 lies past the three columns, so the two new columns go at the end. The two-cell
    // row is first padded with an empty credit; "contains:C" then tags Coffee, and debit 2 gives
    // "-2,00".
    columns.insertAfterCol = 7;
    const CategorizedTable table =
        buildCategorizedTable({"D", "Dr", "Cr"}, {{"Coffee", "2"}}, columns, rules(QStringLiteral("contains:C>Food")));
    QCOMPARE(table.categoryColumn, 3);
    QCOMPARE(table.titles.at(3), QStringLiteral("Category"));
    QCOMPARE(table.rows.first(), (QStringList{"Coffee", "2", "", "Food", "-2,00"}));
}

// Each entry is name, debit, credit. summaryRows sorts by credit minus debit, and only the name
// cell is read here.
void TestSmartRules::summaryOrder()
{
    const QList<CategoryTotal> totals{{"A", 500, 0}, {"B", 0, 200}, {"C", 10, 10}, {"D", 100, 0}, {"E", 0, 0}};
    QStringList order;
    for (const QStringList &row : summaryRows(totals))
        order.append(row.first());
    // Nets -500, 200, 0, -100, 0: ascending, equal nets in order of appearance.
    QCOMPARE(order, (QStringList{"A", "D", "C", "E", "B"}));
}

void TestSmartRules::summaryRowsAndFillerCategory()
{
    // "Both|100|30" holds both amounts and forms its own category. The two Rent rows share one
    // category, and the two fillers form a category with an empty name.
    const QList<QStringList> rows =
        cells(QStringLiteral("Coffee|1.234,50|;Salary||100;Both|100|30;Rent|5|;Rent||7;_;_"));
    const FinancialSummary summary =
        computeFinancialSummary(rows, kColumns, rules(QStringLiteral("contains:COFFEE>Food;exact:SALARY>Salary")));
    // Totals add every debit and credit cell, whatever the row's side, so Both adds 100 to debits
    // and 30 to credits.
    QCOMPARE(summary.totalDebit, 1234.5 + 100 + 5);
    QCOMPARE(summary.totalCredit, 100 + 30 + 7.0);
    const QList<QStringList> shown = summaryRows(summary.totals);
    // A zero amount shows as "-", while the net always has two decimals. Rows run by net:
    // -1234.50, -70, 0, 2 (Rent's 7 - 5), 100.
    QCOMPARE(shown, (QList<QStringList>{{"Food", "1.234,50", "-", "-1.234,50"},
                                       {"Both", "100,00", "30,00", "-70,00"},
                                       {"", "-", "-", "0,00"},
                                       {"Rent", "5,00", "7,00", "2,00"},
                                       {"Salary", "-", "100,00", "100,00"}}));
}

void TestSmartRules::summaryCopyText()
{
    // The header line and each row are tab-separated, and every line, the last one too, ends with
    // a newline.
    QCOMPARE(summaryClipboardText({{"Food", "1.234,50", "-", "-1.234,50"}}),
             QStringLiteral("Category\tDebit\tCredit\tNet Result\nFood\t1.234,50\t-\t-1.234,50\n"));
}

void TestSmartRules::storedAndProfileForms()
{
    // Fields are type, trigger, category, scope. The first trigger holds quotes and a non-ASCII
    // letter.
    const RuleList list{{"contains", "CAFÉ \"X\"", "Food", "debit"}, {"exact", "SALARY", "Income", "global"}};
    // The stored form is compact JSON with keys in type, trigger, category, scope order. Quotes
    // are escaped with a backslash and É is written unescaped.
    QCOMPARE(rulesToStoredJson(list),
             QStringLiteral("[{\"type\":\"contains\",\"trigger\":\"CAFÉ \\\"X\\\"\",\"category\":\"Food\","
                            "\"scope\":\"debit\"},{\"type\":\"exact\",\"trigger\":\"SALARY\",\"category\":\"Income\","
                            "\"scope\":\"global\"}]"));
    const QString profile = rulesProfileText(list.mid(1));
    // The profile form indents two blanks per level, writes ": " after each key and ends without a
    // newline.
    QCOMPARE(profile, QStringLiteral("[\n  {\n    \"type\": \"exact\",\n    \"trigger\": \"SALARY\",\n"
                                     "    \"category\": \"Income\",\n    \"scope\": \"global\"\n  }\n]"));
    QCOMPARE(readRules(rulesProfileText(list)).rules, list);
    QCOMPARE(readRules(rulesToStoredJson(list)).rules, list);
}

// rules uses the helper's notation and skipped counts entries left out. An error of "*" accepts
// any non-empty message.
void TestSmartRules::readingRules_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("rules");
    QTest::addColumn<int>("skipped");
    QTest::addColumn<QString>("error");
    const QString good = QStringLiteral("{\"type\":\"exact\",\"trigger\":\"A\",\"category\":\"X\",\"scope\":\"credit\"}");
    QTest::newRow("good") << "[" + good + "]" << "exact:A>X@credit" << 0 << "";
    QTest::newRow("empty array") << "[]" << "" << 0 << "";
    // A missing scope reads as global, and reading keeps the trigger's letter case: "b" stays "b".
    QTest::newRow("missing scope reads as global")
        << "[{\"type\":\"contains\",\"trigger\":\"b\",\"category\":\"Y\"}]" << "contains:b>Y@global" << 0 << "";
    QTest::newRow("extra keys ignored")
        << "[{\"scope\":\"debit\",\"category\":\"Y\",\"trigger\":\"B\",\"type\":\"contains\",\"note\":1}]"
        << "contains:B>Y@debit" << 0 << "";
    // The nine skipped entries are a number, a text, null, an array, an empty object, a numeric
    // trigger, the type regex, the scope "weekly" and an entry with no category. Only the good
    // entry is kept.
    QTest::newRow("bad entries skipped, good kept")
        << "[1, \"x\", null, [], {}, {\"type\":\"exact\",\"trigger\":5,\"category\":\"X\"},"
           "{\"type\":\"regex\",\"trigger\":\"A\",\"category\":\"X\"},"
           "{\"type\":\"exact\",\"trigger\":\"A\",\"category\":\"X\",\"scope\":\"weekly\"},"
           "{\"type\":\"exact\",\"trigger\":\"A\"}, " + good + "]"
        << "exact:A>X@credit" << 9 << "";
    // A lone object is refused with kNotAnArrayError and yields no rules, even though it would be
    // a valid rule.
    QTest::newRow("object, not array") << good << "" << 0 << kNotAnArrayError;
    QTest::newRow("not JSON") << "[{" << "" << 0 << "*";
    QTest::newRow("empty text") << "" << "" << 0 << "*";
}

void TestSmartRules::readingRules()
{
    QFETCH(QString, text);
    QFETCH(QString, rules);
    QFETCH(int, skipped);
    QFETCH(QString, error);
    const RulesRead read = readRules(text);
    QCOMPARE(rulesText(read.rules), rulesText(::rules(rules)));
    QCOMPARE(read.skipped, skipped);
    if (error == QLatin1String("*"))
        QVERIFY(!read.error.isEmpty());
    else
        QCOMPARE(read.error, error);
}

void TestSmartRules::profileNameUsesUtcDate()
{
    // 23:30 on 31 December in New York is already 1 January in UTC.
    const QDateTime evening(QDate(2025, 12, 31), QTime(23, 30), QTimeZone("America/New_York"));
    // New York is five hours behind UTC in December, so 23:30 there is 04:30 UTC on 1 January. The
    // name carries that date in year-month-day form.
    QCOMPARE(rulesProfileFileName(evening), QStringLiteral("SmartRules_Backup_2026-01-01.json"));
}

QTEST_GUILESS_MAIN(TestSmartRules)
#include "tst_smart_rules.moc"
