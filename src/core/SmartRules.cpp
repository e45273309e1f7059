/*
 * Matches transaction descriptions to categorisation rules and builds the tables and summaries
 * that follow from the matches. Each row is read into a trimmed description, unsigned debit and
 * credit, a side and a signed amount. Rules are tried in list order against the upper-cased
 * description, and the first whose scope and type fit wins. MatchCache keeps those results per
 * side and can be seeded from the concept list. Rules are stored as a JSON array whose records are
 * checked one by one on reading.
 */
#include "SmartRules.h"

#include "Amounts.h"
#include "JsonText.h"
#include "Text.h"

#include <QHash>
#include <QMap>

#include <algorithm>
#include <cmath>

namespace tf {

namespace {

// Negative or out-of-range columns read as an empty cell.
QString cellAt(const QStringList &cells, int column)
{
    return column >= 0 && column < cells.size() ? cells.at(column) : QString();
}

// A negative column gives 0; otherwise the cell's parsed amount is taken without its sign, so
// -12.5 and 12.5 both give 12.5.
double magnitudeAt(const QStringList &cells, int column)
{
    return column >= 0 ? std::fabs(parseAmount(cellAt(cells, column))) : 0.0;
}

// An empty or global scope fits every side; otherwise the scope has to equal sideName(side).
bool scopeAllows(const QString &scope, Side side)
{
    if (scope.isEmpty() || scope == kScopeGlobal)
        return true;
    return scope == sideName(side);
}

// Removes the rules of that type, trigger and scope, then appends the new one.
void replaceAtEnd(RuleList &rules, const SmartRule &rule)
{
    // Any rule with the same type, trigger and scope is dropped, so adding one again moves it to
    // the end, where matching reaches it last.
    rules.removeIf([&](const SmartRule &r) {
        return r.type == rule.type && r.trigger == rule.trigger && r.scope == rule.scope;
    });
    rules.append(rule);
}

Json ruleJson(const SmartRule &rule)
{
    Json record = Json::object();
    record["type"] = toStd(rule.type);
    record["trigger"] = toStd(rule.trigger);
    record["category"] = toStd(rule.category);
    record["scope"] = toStd(rule.scope);
    return record;
}

Json rulesJson(const RuleList &rules)
{
    Json array = Json::array();
    for (const SmartRule &rule : rules)
        array.push_back(ruleJson(rule));
    return array;
}

// A record that can take part in matching, or nothing. A missing scope reads
// as global, the way matching treats it.
std::optional<SmartRule> ruleFromJson(const Json &entry)
{
    if (!entry.is_object())
        return std::nullopt;
    // A key that is missing or holds a non-string reads as absent.
    const auto text = [&](const char *key) -> std::optional<QString> {
        const auto it = entry.find(key);
        if (it == entry.end() || !it->is_string())
            return std::nullopt;
        return fromStd(it->get<std::string>());
    };
    SmartRule rule;
    const auto type = text("type");
    const auto trigger = text("trigger");
    const auto category = text("category");
    // All three fields have to be strings and the type one of the two known kinds, or the record
    // is refused.
    if (!type || !trigger || !category || (*type != kRuleExact && *type != kRuleContains))
        return std::nullopt;
    rule.type = *type;
    rule.trigger = *trigger;
    rule.category = *category;
    // A scope key that is present but not a string, or not one of the three known scopes, refuses
    // the record rather than falling back to global.
    if (entry.contains("scope")) {
        const auto scope = text("scope");
        if (!scope || (*scope != kScopeGlobal && *scope != kScopeDebit && *scope != kScopeCredit))
            return std::nullopt;
        rule.scope = *scope;
    } else {
        rule.scope = kScopeGlobal;
    }
    return rule;
}

// Rule lookups for the rows of one table. Statements repeat their
// descriptions, so each distinct (description, side) is matched once.
class MatchCache
{
public:
    // Keeps a reference to rules, so that list has to outlive the cache; the known results become
    // the starting cache.
    explicit MatchCache(const RuleList &rules, const KnownMatches &known = {})
        : m_rules(rules)
        , m_cache(known)
    {
    }
    int match(const QString &description, Side side)
    {
        // Empty descriptions never match and are not cached.
        if (description.isEmpty())
            return -1;
        QHash<QString, int> &bySide = m_cache[int(side)];
        const auto it = bySide.constFind(description);
        if (it != bySide.constEnd())
            return *it;
        const int found = findMatchingRule(m_rules, description, side);
        // Misses are cached too, as -1, so an unmatched description is searched once per side.
        bySide.insert(description, found);
        return found;
    }

private:
    const RuleList &m_rules;
    KnownMatches m_cache;
};

} // namespace

QString sideName(Side side)
{
    switch (side) {
    case Side::Debit:
        return kScopeDebit;
    case Side::Credit:
        return kScopeCredit;
    case Side::Neutral:
        break;
    }
    return QStringLiteral("neutral");
}

// Debit wins ties, e.g. debit 5 and credit 5 gives Debit; with neither one positive the side is
// Neutral.
Side transactionSide(double debit, double credit)
{
    if (debit > 0 && debit >= credit)
        return Side::Debit;
    if (credit > 0)
        return Side::Credit;
    return Side::Neutral;
}

double signedAmount(Side side, double debit, double credit)
{
    // Debits come out negative and every other side as the credit, which for a Neutral row from
    // readRow is 0.
    return side == Side::Debit ? -debit : credit;
}

QString upperCase(const QString &text)
{
    // QString::toUpper applies the full, locale-independent mapping, including
    // the special cases that lengthen a text.
    return text.toUpper();
}

// Debit and credit are read as magnitudes, so the side comes from which column holds the larger
// nonzero amount, not from signs.
RowReading readRow(const QStringList &cells, const CategorizerColumns &columns)
{
    RowReading reading;
    reading.description = trimBlank(cellAt(cells, columns.sourceCol));
    reading.debit = magnitudeAt(cells, columns.debitCol);
    reading.credit = magnitudeAt(cells, columns.creditCol);
    reading.side = transactionSide(reading.debit, reading.credit);
    reading.amount = signedAmount(reading.side, reading.debit, reading.credit);
    return reading;
}

QList<Concept> analyzeConcepts(const QList<QStringList> &rows, const CategorizerColumns &columns)
{
    QList<Concept> concepts;
    // One index per Side value, so one description seen both as a debit and as a credit becomes
    // two concepts.
    QHash<QString, qsizetype> index[3];
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const RowReading row = readRow(rows.at(r), columns);
        if (row.description.isEmpty())
            continue;
        QHash<QString, qsizetype> &bySide = index[int(row.side)];
        const auto it = bySide.constFind(row.description);
        if (it != bySide.constEnd()) {
            ++concepts[*it].count;
            concepts[*it].total += row.amount;
            continue;
        }
        bySide.insert(row.description, concepts.size());
        // A new concept stores the upper-cased form beside the text and the index of the first row
        // where it appears.
        concepts.append(Concept{row.description, row.side, 1, upperCase(row.description), row.amount, int(r)});
    }
    std::stable_sort(concepts.begin(), concepts.end(),
                     [](const Concept &a, const Concept &b) { return a.count > b.count; });
    return concepts;
}

// An exact rule needs the whole upper-cased description to equal the trigger, and a contains rule
// only an occurrence of it; the first fitting rule in list order wins, and -1 means none.
int findMatchingRuleUpper(const RuleList &rules, const QString &upperDescription, Side side)
{
    if (upperDescription.isEmpty())
        return -1;
    for (qsizetype i = 0; i < rules.size(); ++i) {
        const SmartRule &rule = rules.at(i);
        if (!scopeAllows(rule.scope, side))
            continue;
        if (rule.type == kRuleExact) {
            if (upperDescription == rule.trigger)
                return int(i);
        } else if (rule.type == kRuleContains) {
            if (upperDescription.contains(rule.trigger))
                return int(i);
        }
    }
    return -1;
}

int findMatchingRule(const RuleList &rules, const QString &description, Side side)
{
    return findMatchingRuleUpper(rules, upperCase(description), side);
}

// Each text is upper-cased into an exact trigger with the same category and scope, replacing any
// equal rule.
void addExactRules(RuleList &rules, const QStringList &texts, const QString &category, const QString &scope)
{
    for (const QString &text : texts)
        replaceAtEnd(rules, SmartRule{kRuleExact, upperCase(text), category, scope});
}

void addContainsRule(RuleList &rules, const QString &keyword, const QString &category, const QString &scope)
{
    replaceAtEnd(rules, SmartRule{kRuleContains, upperCase(keyword), category, scope});
}

// Swaps with the rule step places away; returns false and leaves rules unchanged when either
// position is out of range, e.g. step 1 on the last rule.
bool moveRule(RuleList &rules, int position, int step)
{
    const int other = position + step;
    if (position < 0 || position >= rules.size() || other < 0 || other >= rules.size())
        return false;
    rules.swapItemsAt(position, other);
    return true;
}

// Hides concepts a rule already covers and those on the side the scope excludes; a neutral concept
// shows under either scope. The filter is a case-insensitive substring of the text.
bool conceptShown(const Concept &entry, bool covered, const QString &filter, const QString &scope)
{
    if (covered)
        return false;
    if (scope == kScopeDebit && entry.type == Side::Credit)
        return false;
    if (scope == kScopeCredit && entry.type == Side::Debit)
        return false;
    return filter.isEmpty() || entry.text.contains(filter, Qt::CaseInsensitive);
}

CategoryPreview computeCategoryPreview(const QList<QStringList> &rows, const CategorizerColumns &columns,
                                       const RuleList &rules)
{
    CategoryPreview preview;
    MatchCache matches(rules);
    QHash<QString, qsizetype> categoryIndex;
    // Runs parallel to preview.categories: entry k maps a description to its position within
    // category k, until the final sort reorders the categories.
    QList<QHash<QString, qsizetype>> descriptionIndex;
    for (const QStringList &cells : rows) {
        const RowReading row = readRow(cells, columns);
        if (row.description.isEmpty())
            continue;
        const int rule = matches.match(row.description, row.side);
        // Rows that no rule matches are left out of the preview and its total.
        if (rule < 0)
            continue;
        const QString &name = rules.at(rule).category;
        auto it = categoryIndex.constFind(name);
        if (it == categoryIndex.constEnd()) {
            it = categoryIndex.insert(name, preview.categories.size());
            preview.categories.append(PreviewCategory{name, 0, 0, {}});
            descriptionIndex.append(QHash<QString, qsizetype>());
        }
        PreviewCategory &category = preview.categories[*it];
        ++category.count;
        category.total += row.amount;
        QHash<QString, qsizetype> &descriptions = descriptionIndex[*it];
        auto d = descriptions.constFind(row.description);
        if (d == descriptions.constEnd()) {
            d = descriptions.insert(row.description, category.descriptions.size());
            category.descriptions.append(PreviewDescription{row.description, 0, 0});
        }
        ++category.descriptions[*d].count;
        category.descriptions[*d].total += row.amount;
        preview.total += row.amount;
    }
    for (PreviewCategory &category : preview.categories) {
        std::stable_sort(category.descriptions.begin(), category.descriptions.end(),
                         [](const PreviewDescription &a, const PreviewDescription &b) { return a.count > b.count; });
    }
    // Categories end in name order, and each category's descriptions by falling count, with the
    // first seen first on ties.
    std::stable_sort(preview.categories.begin(), preview.categories.end(),
                     [](const PreviewCategory &a, const PreviewCategory &b) { return a.name < b.name; });
    return preview;
}

// Builds the same preview from concepts already counted, with matches[i] the rule index of concept
// i; missing or out-of-range indexes leave the concept out.
CategoryPreview computeCategoryPreview(const QList<Concept> &concepts, const QList<int> &matches,
                                       const RuleList &rules)
{
    struct Description
    {
        PreviewDescription entry;
        int firstRow = 0;
    };
    struct Category
    {
        PreviewCategory totals;
        QList<Description> descriptions;
        QHash<QString, qsizetype> index;
    };
    QMap<QString, Category> categories; // character-code order of names
    CategoryPreview preview;
    for (qsizetype i = 0; i < concepts.size(); ++i) {
        const int rule = matches.value(i, -1);
        if (rule < 0 || rule >= rules.size())
            continue;
        const Concept &item = concepts.at(i);
        const QString &name = rules.at(rule).category;
        Category &category = categories[name];
        category.totals.name = name;
        category.totals.count += item.count;
        category.totals.total += item.total;
        preview.total += item.total;
        // One text on both sides is one description of the category.
        const auto same = category.index.constFind(item.text);
        if (same == category.index.constEnd()) {
            category.index.insert(item.text, category.descriptions.size());
            category.descriptions.append(
                Description{PreviewDescription{item.text, item.count, item.total}, item.firstRow});
        } else {
            Description &d = category.descriptions[*same];
            d.entry.count += item.count;
            d.entry.total += item.total;
            // A merged description keeps the earlier first row, which orders descriptions of equal
            // count.
            d.firstRow = std::min(d.firstRow, item.firstRow);
        }
    }
    for (Category &category : categories) {
        std::sort(category.descriptions.begin(), category.descriptions.end(),
                  [](const Description &a, const Description &b) {
                      // Higher count first, then earlier first row, giving the same order as the
                      // row-based preview's stable sort.
                      return a.entry.count != b.entry.count ? a.entry.count > b.entry.count : a.firstRow < b.firstRow;
                  });
        for (const Description &d : category.descriptions)
            category.totals.descriptions.append(d.entry);
        preview.categories.append(category.totals);
    }
    return preview;
}

// Seeds a MatchCache: each concept's text on its side maps to its rule index; entries past the
// shorter of the two lists are ignored.
KnownMatches knownMatches(const QList<Concept> &concepts, const QList<int> &matches)
{
    KnownMatches known;
    for (qsizetype i = 0; i < concepts.size() && i < matches.size(); ++i)
        known[int(concepts.at(i).type)].insert(concepts.at(i).text, matches.at(i));
    return known;
}

CategorizedTable buildCategorizedTable(const QStringList &titles, const QList<QStringList> &rows,
                                       const CategorizerColumns &columns, const RuleList &rules,
                                       const KnownMatches &known)
{
    // The two new columns go right after insertAfterCol, clamped into the titles, e.g.
    // insertAfterCol 2 with 5 titles puts them at 3 and 4; -1 or less puts them first.
    const int position = std::clamp(columns.insertAfterCol + 1, 0, int(titles.size()));
    CategorizedTable table;
    table.categoryColumn = position;
    table.titles = titles;
    table.titles.insert(position, kCategoryTitle);
    table.titles.insert(position + 1, QStringLiteral("Category Amount"));
    table.rows.reserve(rows.size());
    MatchCache matches(rules, known);
    for (const QStringList &cells : rows) {
        const RowReading row = readRow(cells, columns);
        const int rule = matches.match(row.description, row.side);
        QStringList out = cells;
        // Short rows are padded with empty cells so that the inserts land at the category column.
        if (out.size() < position)
            out.resize(position);
        // Unmatched rows show their own description as the category.
        out.insert(position, rule >= 0 ? rules.at(rule).category : row.description);
        out.insert(position + 1, formatAmount(row.amount, 2, 2));
        table.rows.append(out);
    }
    return table;
}

FinancialSummary computeFinancialSummary(const QList<QStringList> &rows, const CategorizerColumns &columns,
                                         const RuleList &rules, const KnownMatches &known)
{
    FinancialSummary summary;
    QHash<QString, qsizetype> index;
    MatchCache matches(rules, known);
    for (const QStringList &cells : rows) {
        const RowReading row = readRow(cells, columns);
        const int rule = matches.match(row.description, row.side);
        // Unmatched rows are totalled under their own description, and all rows with an empty
        // description fall under one empty name.
        const QString name = rule >= 0 ? rules.at(rule).category : row.description;
        auto it = index.constFind(name);
        if (it == index.constEnd()) {
            it = index.insert(name, summary.totals.size());
            summary.totals.append(CategoryTotal{name, 0, 0});
        }
        CategoryTotal &total = summary.totals[*it];
        // Debit and credit are added separately rather than the signed amount, so a row holding
        // both counts in both columns.
        if (row.debit > 0) {
            total.debit += row.debit;
            summary.totalDebit += row.debit;
        }
        if (row.credit > 0) {
            total.credit += row.credit;
            summary.totalCredit += row.credit;
        }
    }
    return summary;
}

QList<QStringList> summaryRows(const QList<CategoryTotal> &totals)
{
    QList<CategoryTotal> sorted = totals;
    // Ascending by credit minus debit, so the largest net spending comes first; the sort is stable
    // for equal nets.
    std::stable_sort(sorted.begin(), sorted.end(), [](const CategoryTotal &a, const CategoryTotal &b) {
        return a.credit - a.debit < b.credit - b.debit;
    });
    QList<QStringList> rows;
    rows.reserve(sorted.size());
    const QString none = QStringLiteral("-");
    for (const CategoryTotal &total : sorted) {
        rows.append({total.category, total.debit == 0 ? none : formatAmount(total.debit, 2, 3),
                     total.credit == 0 ? none : formatAmount(total.credit, 2, 3),
                     formatAmount(total.credit - total.debit, 2, 3)});
    }
    return rows;
}

QString summaryClipboardText(const QList<QStringList> &rows)
{
    QString text = QStringLiteral("Category\tDebit\tCredit\tNet Result\n");
    for (const QStringList &row : rows)
        text += row.join(u'\t') + u'\n';
    return text;
}

QString rulesToStoredJson(const RuleList &rules)
{
    return fromStd(writeJson(rulesJson(rules)));
}

QString rulesProfileText(const RuleList &rules)
{
    return fromStd(writeJson(rulesJson(rules), 2));
}

RulesRead readRules(const QString &text)
{
    RulesRead read;
    QString error;
    const Json json = parseJson(toStd(text), &error);
    if (json.is_discarded()) {
        read.error = error.isEmpty() ? QStringLiteral("Invalid JSON.") : error;
        return read;
    }
    if (!json.is_array()) {
        read.error = kNotAnArrayError;
        return read;
    }
    // Invalid records are counted as skipped, so one bad entry does not lose the rest.
    for (const Json &entry : json) {
        if (const auto rule = ruleFromJson(entry))
            read.rules.append(*rule);
        else
            ++read.skipped;
    }
    return read;
}

QString rulesProfileFileName(const QDateTime &now)
{
    // The date is taken in UTC, so the name does not depend on the local time zone.
    return QStringLiteral("SmartRules_Backup_%1.json").arg(now.toUTC().date().toString(QStringLiteral("yyyy-MM-dd")));
}

} // namespace tf
