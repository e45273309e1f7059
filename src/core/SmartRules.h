#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <QHash>

#include <array>
#include <optional>

namespace tf {

// Which way the money of a row goes, from its debit and credit amounts.
enum class Side { Debit, Credit, Neutral };

// "debit", "credit", "neutral".
QString sideName(Side side);

// The side of a row: debit when its debit is positive and at least its
// credit, credit when its credit is positive, neutral otherwise. Both are
// magnitudes.
Side transactionSide(double debit, double credit);
// -debit on the debit side, +credit otherwise (0 for a neutral row).
double signedAmount(Side side, double debit, double credit);

// Capitals by the full Unicode mapping, whatever the interface language
// ("ß" becomes "SS").
QString upperCase(const QString &text);

// The columns a categorisation reads, as indices of the extract grid's
// columns; -1 for none.
struct CategorizerColumns
{
    int sourceCol = -1;
    int debitCol = -1;
    int creditCol = -1;
    int insertAfterCol = 0;
};

// What one grid row means to the categorizer.
struct RowReading
{
    QString description; // trimmed
    double debit = 0;    // magnitudes
    double credit = 0;
    Side side = Side::Neutral;
    double amount = 0; // signed
};

RowReading readRow(const QStringList &cells, const CategorizerColumns &columns);

// One distinct description on one side.
struct Concept
{
    QString text;
    Side type = Side::Neutral;
    int count = 0;
    QString upper;    // text in capitals, kept for matching
    double total = 0; // sum of the rows' signed amounts
    int firstRow = 0; // the row it first appears in
};

// Groups the rows by (trimmed description, side), skipping rows without a
// description; most frequent first, ties in order of first appearance.
QList<Concept> analyzeConcepts(const QList<QStringList> &rows, const CategorizerColumns &columns);

// A keyword rule. The fields are texts because a loaded profile may carry
// any text in them; only "exact" and "contains" ever match.
struct SmartRule
{
    QString type;     // "exact" or "contains"
    QString trigger;  // in capitals
    QString category;
    QString scope;    // "global", "debit" or "credit"

    friend bool operator==(const SmartRule &, const SmartRule &) = default;
};
using RuleList = QList<SmartRule>;

inline const QString kRuleExact = QStringLiteral("exact");
inline const QString kRuleContains = QStringLiteral("contains");
inline const QString kScopeGlobal = QStringLiteral("global");
inline const QString kScopeDebit = QStringLiteral("debit");
inline const QString kScopeCredit = QStringLiteral("credit");

// Index of the first rule that tags the description on that side, or -1.
// A rule with a scope other than global only tags rows of its own side.
int findMatchingRule(const RuleList &rules, const QString &description, Side side);
// The same for a description already in capitals (the hot path).
int findMatchingRuleUpper(const RuleList &rules, const QString &upperDescription, Side side);

// Appends an "exact" rule per text (in the order given), each first removing
// the exact rule of that trigger and scope.
void addExactRules(RuleList &rules, const QStringList &texts, const QString &category, const QString &scope);
// Appends a "contains" rule for the keyword (put in capitals), first removing
// the contains rule of that trigger and scope.
void addContainsRule(RuleList &rules, const QString &keyword, const QString &category, const QString &scope);
// Swaps a rule with its neighbour; false when there is none.
bool moveRule(RuleList &rules, int position, int step);

// Whether a concept shows in the concept list: the filter text is in it (any
// letter case), the scope lets its side show and no rule tags it.
bool conceptShown(const Concept &entry, bool covered, const QString &filter, const QString &scope);

// --- the preview of the categories

struct PreviewDescription
{
    QString text;
    int count = 0;
    double total = 0;
};

struct PreviewCategory
{
    QString name;
    int count = 0;
    double total = 0;
    QList<PreviewDescription> descriptions; // most rows first
};

struct CategoryPreview
{
    QList<PreviewCategory> categories; // by name, character-code order
    double total = 0;
};

// Totals of the rows the rules tag; untagged rows are left out.
CategoryPreview computeCategoryPreview(const QList<QStringList> &rows, const CategorizerColumns &columns,
                                       const RuleList &rules);

// The same preview from the concepts of an analysis of those rows and the
// rule each concept matches (-1 for none): a statement has far fewer
// distinct descriptions than rows.
CategoryPreview computeCategoryPreview(const QList<Concept> &concepts, const QList<int> &matches,
                                       const RuleList &rules);

// Rules already matched to descriptions: per side (Side as index), the
// trimmed description and the position of its rule (-1 for none). Only valid
// for the rule list they were matched with.
using KnownMatches = std::array<QHash<QString, int>, 3>;

// The known matches of an analysis: each concept's text and side with its rule.
KnownMatches knownMatches(const QList<Concept> &concepts, const QList<int> &matches);

// --- the categorised table

struct CategorizedTable
{
    QStringList titles;
    QList<QStringList> rows;
    int categoryColumn = 0; // "Category"; "Category Amount" is the next
};

inline const QString kCategoryTitle = QStringLiteral("Category");

// The grid's rows with a category (the rule's, or the description itself)
// and the signed amount inserted after insertAfterCol.
CategorizedTable buildCategorizedTable(const QStringList &titles, const QList<QStringList> &rows,
                                       const CategorizerColumns &columns, const RuleList &rules,
                                       const KnownMatches &known = {});

// --- the financial summary

struct CategoryTotal
{
    QString category;
    double debit = 0;
    double credit = 0;
};

struct FinancialSummary
{
    QList<CategoryTotal> totals; // order of first appearance
    double totalDebit = 0;
    double totalCredit = 0;
};

// Debits and credits per category of every row (both sides of a row count).
FinancialSummary computeFinancialSummary(const QList<QStringList> &rows, const CategorizerColumns &columns,
                                         const RuleList &rules, const KnownMatches &known = {});

// One row per category, largest net outflow first: category, debit, credit
// and net as texts ("-" for a side without money).
QList<QStringList> summaryRows(const QList<CategoryTotal> &totals);

// Header line and rows, tab-separated, every line ending in a line feed.
QString summaryClipboardText(const QList<QStringList> &rows);

// --- stored rules and profile files

// The compact form kept in the preferences store.
QString rulesToStoredJson(const RuleList &rules);
// The profile file: two-space indentation, no final line break.
QString rulesProfileText(const RuleList &rules);

// A profile or stored text read back: the rule records, the entries that were
// no rule record, or why the text could not be used at all.
struct RulesRead
{
    RuleList rules;
    int skipped = 0;
    QString error; // non-empty: the text is no JSON array; nothing usable
};

inline const QString kNotAnArrayError = QStringLiteral("Invalid profile format. Expected an array of rules.");

RulesRead readRules(const QString &text);

// "SmartRules_Backup_" + the UTC date (yyyy-MM-dd) + ".json".
QString rulesProfileFileName(const QDateTime &now);

} // namespace tf
