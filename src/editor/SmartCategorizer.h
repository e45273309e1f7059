#pragma once

#include "grid/GridTypes.h"

#include "core/SmartRules.h"

#include <QObject>

#include <functional>
#include <optional>

namespace tf {

class DataEditor;
class HostServices;

inline const QString kRulesPreferenceKey = QStringLiteral("smartCat_rules");

// A table handed to a CSV export: its titles, all rows, and the name to
// propose (without extension).
struct TableExport
{
    QString suggestedName;
    QStringList headers;
    QList<QStringList> rows;
};

// The setup view's four column choices for the extract grid's titles.
struct CategorizerSetup
{
    QStringList labels;   // titles of the columns offered
    QList<int> columns;   // their indices in the extract grid
    int source = -1;
    int insertAfter = -1;
    int debit = -1;       // -1: "(None)"
    int credit = -1;
};

CategorizerSetup categorizerSetupFor(const QStringList &titles);

// The smart categorizer and the financial summary without their windows: the
// column choices, the concepts of the last analysis, the rules (kept in the
// preferences store after every change), the selection and scope of the rule
// maker, the preview, the categorised table and the per-category summary.
//
// Lives as long as the application, so the choices, concepts and scope carry
// over from one editor opening (and one document) to the next.
class SmartCategorizer : public QObject
{
    Q_OBJECT
public:
    enum class View { Setup, Work };
    // Puts plain text on the clipboard; a readable error when that failed.
    using TextClipboardWriter = std::function<std::optional<QString>(const QString &text)>;

    SmartCategorizer(DataEditor &editor, HostServices &host, QObject *parent = nullptr);

    void setClipboardWriter(TextClipboardWriter writer) { m_writeClipboard = std::move(writer); }

    // --- the dialog
    bool isOpen() const { return m_open; }
    View view() const { return m_view; }
    const CategorizerSetup &setup() const { return m_setup; }
    const CategorizerColumns &columns() const { return m_columns; }
    const QList<Concept> &concepts() const { return m_concepts; }
    const RuleList &rules() const { return m_rules; }
    const QStringList &selectedConcepts() const { return m_selected; }
    const QString &scope() const { return m_scope; }
    const QString &filterText() const { return m_filter; }
    const CategoryPreview &preview() const { return m_preview; }
    // Positions in concepts() of the entries the concept list shows.
    const QList<int> &visibleConcepts() const { return m_visible; }

    void openSmartCategorizer();
    // Hides the dialog and keeps everything (the cross, Escape).
    void closeDialog();
    // Start Analysis with the setup view's choices (an absent insert-after
    // choice takes the last column offered).
    void startCategorizerAnalysis(int source, std::optional<int> insertAfter, int debit, int credit);
    void setFilterText(const QString &text);
    // A click on a concept: adds its text to the selection or takes it out.
    void toggleConcept(const QString &text);
    void deselectConcept(const QString &text);
    void setSmartScope(const QString &scope);
    // The add button; true when rules were made (the caller empties its fields).
    bool addSmartRule(const QString &keyword, const QString &category);
    void deleteSmartRule(int position);
    void clearSmartRules();
    void moveRule(int position, int step);
    void exportRulesProfile();
    void importRulesProfile();
    // Builds the Categorization tab; false when there is no extract grid.
    bool applyCategorization();

    // The categorised table for a CSV file ("Categorized_Data"), when it exists.
    std::optional<TableExport> categorizedExport() const;

    // --- the financial summary
    bool isSummaryOpen() const { return m_summaryOpen; }
    const FinancialSummary &summary() const { return m_summary; }
    const QList<QStringList> &summaryRows() const { return m_summaryRows; }
    void openSummaryReport();
    void closeSummary();
    // Copy: true when the text reached the clipboard.
    bool copySummaryClipboard();
    // The summary grid for a CSV file ("Financial_Summary"), while it exists.
    std::optional<TableExport> summaryExport() const;

signals:
    // Open, closed, or switched between setup and work view.
    void dialogChanged();
    void conceptsChanged();
    void selectionChanged();
    void scopeChanged();
    void rulesChanged();
    void previewChanged();
    void summaryChanged();
    void summaryCopied();
    // The Download CSV button of the categorised table or the summary's CSV
    // button asked for a file; the export feature writes it.
    void csvExportRequested(const tf::TableExport &table);

private:
    void loadStoredRules();
    void saveRulesToLocal();
    // After any change of the rules: coverage, list, preview, store.
    void rulesEdited(bool store = true);
    void refreshCoverage();
    void refreshVisible();
    void calculateCatPreview();
    KnownMatches currentMatches() const;
    void writeProfile(const QString &path, const QString &text, const QString &fallbackName);

    DataEditor &m_editor;
    HostServices &m_host;
    TextClipboardWriter m_writeClipboard;
    bool m_open = false;
    View m_view = View::Setup;
    CategorizerSetup m_setup;
    CategorizerColumns m_columns;
    bool m_analysed = false;
    QList<Concept> m_concepts;
    QList<int> m_matches; // per concept: the rule that tags it, or -1
    RuleList m_matchedRules; // the rules m_matches was computed with
    QList<int> m_visible;
    RuleList m_rules;
    QStringList m_selected;
    QString m_scope = kScopeGlobal;
    QString m_filter;
    CategoryPreview m_preview;

    bool m_summaryOpen = false;
    FinancialSummary m_summary;
    QList<QStringList> m_summaryRows;
};

} // namespace tf
