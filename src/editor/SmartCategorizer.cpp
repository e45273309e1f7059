/*
 * Drives the Smart Categorizer dialog and the financial summary over the extract grid. Opening
 * proposes source, debit, credit and insert columns from the column titles and loads rules stored
 * in the preferences. Analysis reads the extract grid into concepts, and each rule change
 * recomputes which rule tags each concept, which concepts are visible and the category preview.
 * Applying writes the categorised table into the Category tab, and the summary computes totals
 * from the extract grid, reusing the cached matches only while they still fit the rules. Rules
 * profiles are saved and loaded as JSON files through the host's dialogs.
 */
#include "SmartCategorizer.h"

#include "DataEditor.h"
#include "EditorTables.h"

#include "core/ExtractedRow.h"
#include "core/Text.h"
#include "host/HostServices.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <exception>

Q_LOGGING_CATEGORY(lcCategorizer, "tallyfold.categorizer")

namespace tf {

namespace {

const FileFilter kProfileFilter{QStringLiteral("JSON Rules Profile"), {QStringLiteral("json")}};

} // namespace

// Lists only data columns, and for each role takes the first lowercased title matching its
// pattern. Source falls back to the first data column and insertAfter is the last one. Example:
// ["Date","Description","Debit","Credit"] gives source 1, debit 2, credit 3 and insertAfter 3.
CategorizerSetup categorizerSetupFor(const QStringList &titles)
{
    static const QRegularExpression descriptionPattern(QStringLiteral("desc|concept|detalle|detail"));
    static const QRegularExpression debitPattern(QStringLiteral("debit|débito|egreso|withdraw"));
    static const QRegularExpression creditPattern(QStringLiteral("credit|crédito|ingreso|deposit"));
    CategorizerSetup setup;
    for (int i = 0; i < titles.size(); ++i) {
        const QString &title = titles.at(i);
        if (!isDataColumn(title))
            continue;
        setup.labels.append(title);
        setup.columns.append(i);
        const QString lower = title.toLower();
        // The source < 0 check keeps the first match; a later matching title does not replace it.
        if (setup.source < 0 && descriptionPattern.match(lower).hasMatch())
            setup.source = i;
        if (setup.debit < 0 && debitPattern.match(lower).hasMatch())
            setup.debit = i;
        if (setup.credit < 0 && creditPattern.match(lower).hasMatch())
            setup.credit = i;
    }
    // With no data columns, source and insertAfter are left unset.
    if (!setup.columns.isEmpty()) {
        if (setup.source < 0)
            setup.source = setup.columns.first();
        setup.insertAfter = setup.columns.last();
    }
    return setup;
}

SmartCategorizer::SmartCategorizer(DataEditor &editor, HostServices &host, QObject *parent)
    : QObject(parent)
    , m_editor(editor)
    , m_host(host)
    , m_writeClipboard(writeTextToClipboard)
{
    // The dialogs belong to the editor's window: they go when it closes.
    connect(&m_editor, &DataEditor::openChanged, this, [this](bool open) {
        if (open)
            return;
        closeDialog();
        closeSummary();
    });
}

// --- the dialog

void SmartCategorizer::openSmartCategorizer()
{
    const SheetModel *extract = m_editor.grid(EditorTab::Extract);
    if (!m_editor.isOpen() || !extract) {
        m_host.showMessage(QStringLiteral("No extracted data found."));
        return;
    }
    // The setup is rebuilt from the current headers on every opening, so column choices follow the
    // grid as it is now.
    m_setup = categorizerSetupFor(extract->getHeaders());
    loadStoredRules();
    m_view = View::Setup;
    m_open = true;
    emit rulesChanged();
    emit dialogChanged();
}

void SmartCategorizer::closeDialog()
{
    if (!m_open)
        return;
    m_open = false;
    emit dialogChanged();
}

void SmartCategorizer::loadStoredRules()
{
    // A missing preference or a read error keeps the current rules; a good read replaces them.
    const std::optional<QString> stored = m_host.preference(kRulesPreferenceKey);
    if (!stored)
        return;
    RulesRead read = readRules(*stored);
    if (!read.error.isEmpty()) {
        qCDebug(lcCategorizer) << "Stored rules ignored:" << read.error;
        return;
    }
    m_rules = read.rules;
    refreshCoverage();
    calculateCatPreview();
}

void SmartCategorizer::saveRulesToLocal()
{
    m_host.setPreference(kRulesPreferenceKey, rulesToStoredJson(m_rules));
}

void SmartCategorizer::startCategorizerAnalysis(int source, std::optional<int> insertAfter, int debit, int credit)
{
    // Without an explicit choice, the insert column is the last data column, or 0 when there is
    // none.
    const int insert = insertAfter.value_or(m_setup.columns.isEmpty() ? 0 : m_setup.columns.last());
    if (source < 0) {
        m_host.showMessage(QStringLiteral("Please select the 'Concepts / Description' column."));
        return;
    }
    // The columns are set, and the selection is cleared, before the extract grid is checked, so
    // both change even when the grid then turns out to be missing.
    m_columns = CategorizerColumns{source, debit, credit, insert};
    m_selected.clear();
    const SheetModel *extract = m_editor.grid(EditorTab::Extract);
    if (!extract) {
        m_host.showMessage(QStringLiteral("Source data not found. Please go to Extract Data tab."));
        return;
    }
    // If the analysis throws, the previous concepts, matches and view stay as they were.
    try {
        m_concepts = analyzeConcepts(extract->getData(), m_columns);
        // Emptied matches no longer match the concept count, so refreshCoverage tries every rule
        // on every concept.
        m_matches.clear();
        m_analysed = true;
    } catch (const std::exception &error) {
        qCDebug(lcCategorizer) << "Error analyzing:" << error.what();
        m_host.showMessage(QStringLiteral("Error analyzing data."));
        return;
    }
    refreshCoverage();
    calculateCatPreview();
    m_view = View::Work;
    emit conceptsChanged();
    emit rulesChanged();
    emit selectionChanged();
    emit dialogChanged();
}

void SmartCategorizer::refreshCoverage()
{
    // Rules in front of the first changed one match as before, so a concept
    // they tag keeps its rule and only the rest are tried again. Adding a
    // rule (the common change) then tries just the new one on most concepts.
    qsizetype unchanged = 0;
    // Equal sizes allow the incremental path. Example: matched rules [A,B,C], now [A,B,D,C], give
    // unchanged = 2. Concepts tagged by A or B keep their tag; the rest are tried against [D,C],
    // and a hit on D (tail index 0) becomes 2.
    if (m_matches.size() == m_concepts.size()) {
        const qsizetype common = std::min(m_rules.size(), m_matchedRules.size());
        while (unchanged < common && m_rules.at(unchanged) == m_matchedRules.at(unchanged))
            ++unchanged;
    } else {
        // fill also resizes the list to the concept count.
        m_matches.fill(-1, m_concepts.size());
    }
    const RuleList tail = m_rules.mid(unchanged);
    for (qsizetype i = 0; i < m_concepts.size(); ++i) {
        int &match = m_matches[i];
        if (match >= 0 && match < unchanged)
            continue;
        const Concept &item = m_concepts.at(i);
        const int found = findMatchingRuleUpper(tail, item.upper, item.type);
        match = found < 0 ? -1 : int(unchanged) + found;
    }
    // These are the rules the matches were made with; currentMatches compares against them.
    m_matchedRules = m_rules;
    refreshVisible();
}

void SmartCategorizer::refreshVisible()
{
    m_visible.clear();
    for (qsizetype i = 0; i < m_concepts.size(); ++i) {
        if (conceptShown(m_concepts.at(i), m_matches.value(i, -1) >= 0, m_filter, m_scope))
            m_visible.append(int(i));
    }
}

void SmartCategorizer::setFilterText(const QString &text)
{
    m_filter = text;
    refreshVisible();
    emit conceptsChanged();
}

void SmartCategorizer::toggleConcept(const QString &text)
{
    // removeOne returns false when the concept was not selected, so the call adds it instead.
    if (!m_selected.removeOne(text))
        m_selected.append(text);
    emit selectionChanged();
    emit conceptsChanged();
}

void SmartCategorizer::deselectConcept(const QString &text)
{
    if (!m_selected.removeOne(text))
        return;
    emit selectionChanged();
    emit conceptsChanged();
}

void SmartCategorizer::setSmartScope(const QString &scope)
{
    // Any other scope text becomes global. The selection is cleared because it was made from the
    // previous scope's list.
    m_scope = scope == kScopeDebit || scope == kScopeCredit ? scope : kScopeGlobal;
    m_selected.clear();
    refreshVisible();
    emit scopeChanged();
    emit selectionChanged();
    emit conceptsChanged();
}

bool SmartCategorizer::addSmartRule(const QString &keyword, const QString &category)
{
    // Selected concepts become exact rules; without a selection, the keyword becomes a contains
    // rule. Both use the current scope, and both paths require a category name.
    const QString name = trimBlank(category);
    if (name.isEmpty()) {
        m_host.showMessage(QStringLiteral("Enter a category name."));
        return false;
    }
    if (!m_selected.isEmpty()) {
        addExactRules(m_rules, m_selected, name, m_scope);
        m_selected.clear();
    } else {
        const QString trigger = trimBlank(keyword);
        if (trigger.isEmpty()) {
            m_host.showMessage(QStringLiteral("Enter a keyword or select concepts."));
            return false;
        }
        addContainsRule(m_rules, trigger, name, m_scope);
    }
    rulesEdited();
    emit selectionChanged();
    return true;
}

void SmartCategorizer::deleteSmartRule(int position)
{
    if (position < 0 || position >= m_rules.size())
        return;
    m_rules.removeAt(position);
    rulesEdited();
}

void SmartCategorizer::clearSmartRules()
{
    m_rules.clear();
    rulesEdited();
}

void SmartCategorizer::moveRule(int position, int step)
{
    // A move that tf::moveRule refuses causes no refresh and no store.
    if (tf::moveRule(m_rules, position, step))
        rulesEdited();
}

void SmartCategorizer::rulesEdited(bool store)
{
    // Coverage must come before the preview, because the preview reads the matches it sets.
    refreshCoverage();
    calculateCatPreview();
    if (store)
        saveRulesToLocal();
    emit rulesChanged();
    emit conceptsChanged();
}

void SmartCategorizer::calculateCatPreview()
{
    // The concepts hold each description's rows and amounts, and the grid
    // cannot change under the dialog between the analysis and a rule change.
    if (!m_analysed)
        return;
    m_preview = computeCategoryPreview(m_concepts, m_matches, m_rules);
    emit previewChanged();
}

KnownMatches SmartCategorizer::currentMatches() const
{
    // The concepts' matches hold only while the rules are those they were made with.
    if (!m_analysed || m_matchedRules != m_rules || m_matches.size() != m_concepts.size())
        return {};
    return knownMatches(m_concepts, m_matches);
}

// --- rules profile files

void SmartCategorizer::exportRulesProfile()
{
    if (m_rules.isEmpty()) {
        qCDebug(lcCategorizer) << "No rules to export.";
        return;
    }
    // The proposed file name is derived from the current UTC time.
    const QString name = rulesProfileFileName(QDateTime::currentDateTimeUtc());
    const QString text = rulesProfileText(m_rules);
    // QPointer lets the callback see that the categorizer was deleted while the dialog was open.
    QPointer<SmartCategorizer> self(this);
    m_host.pickSavePath(name, {kProfileFilter}, [self, text, name](const std::optional<QString> &path) {
        if (!self || !path)
            return;
        self->writeProfile(*path, text, name);
    });
}

// When the write fails, it is tried once more in the download folder, or the home folder when
// there is none, under the proposed name. Success is silent; a message appears only when the
// second write also fails.
void SmartCategorizer::writeProfile(const QString &path, const QString &text, const QString &fallbackName)
{
    QPointer<SmartCategorizer> self(this);
    m_host.writeTextFile(path, text, [self, text, fallbackName](const std::optional<QString> &error) {
        if (!self || !error)
            return;
        qCDebug(lcCategorizer) << "Profile not written:" << *error;
        // The file goes to the download folder under the proposed name instead.
        QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
        if (folder.isEmpty())
            folder = QDir::homePath();
        const QString fallback = QDir(folder).filePath(fallbackName);
        self->m_host.writeTextFile(fallback, text, [self](const std::optional<QString> &again) {
            if (self && again)
                self->m_host.showMessage(QStringLiteral("Failed to save the rules profile: ") + *again);
        });
    });
}

void SmartCategorizer::importRulesProfile()
{
    QPointer<SmartCategorizer> self(this);
    m_host.pickOpenFiles(kProfileFilter, false, [self](const QList<PickedFile> &files) {
        if (!self || files.isEmpty())
            return;
        // Only the first picked file is read, as UTF-8.
        const RulesRead read = readRules(QString::fromUtf8(files.first().bytes));
        // A read error is only logged; the rules stay unchanged.
        if (!read.error.isEmpty()) {
            qCDebug(lcCategorizer) << "Error loading profile:" << read.error;
            return;
        }
        // A profile whose entries are all skipped keeps the current rules, while an empty profile
        // with nothing skipped replaces them with no rules.
        if (read.rules.isEmpty() && read.skipped > 0) {
            self->m_host.showMessage(
                QStringLiteral("No rules loaded: none of the %1 entries of the profile is a rule.").arg(read.skipped));
            return;
        }
        self->m_rules = read.rules;
        self->m_selected.clear();
        self->rulesEdited();
        emit self->selectionChanged();
        if (read.skipped > 0) {
            self->m_host.showMessage(QStringLiteral("%1 rules loaded; %2 entries that are not rules were skipped.")
                                         .arg(read.rules.size())
                                         .arg(read.skipped));
        }
    });
}

// --- the categorised table

bool SmartCategorizer::applyCategorization()
{
    const SheetModel *extract = m_editor.grid(EditorTab::Extract);
    if (!extract)
        return false;
    // The table is built from the extract grid, with the cached matches passed in only when they
    // still fit the rules.
    const CategorizedTable table =
        buildCategorizedTable(extract->getHeaders(), extract->getData(), m_columns, m_rules, currentMatches());
    QList<GridColumn> columns;
    for (int i = 0; i < table.titles.size(); ++i) {
        const QString &title = table.titles.at(i);
        // The column right after the category column is numeric. Example: categoryColumn 3 makes
        // column 4 numeric at width 140; PAGE NUMBER gets width 120 and every other column 200.
        if (i == table.categoryColumn + 1)
            columns.append(GridColumn::numeric(title, 140));
        else
            columns.append(GridColumn::text(title, title == kPageNumberKey ? 120 : 200));
    }
    m_editor.installTable(EditorTab::Category, columns, table.rows);
    closeDialog();
    m_editor.switchTab(EditorTab::Category);
    return true;
}

std::optional<TableExport> SmartCategorizer::categorizedExport() const
{
    const SheetModel *grid = m_editor.grid(EditorTab::Category);
    if (!grid)
        return std::nullopt;
    return TableExport{QStringLiteral("Categorized_Data"), grid->getHeaders(), grid->getData()};
}

// --- the financial summary

void SmartCategorizer::openSummaryReport()
{
    const SheetModel *category = m_editor.grid(EditorTab::Category);
    if (!category) {
        m_host.showMessage(QStringLiteral("Please run Smart Categorizer first."));
        return;
    }
    if (!category->getHeaders().contains(kCategoryTitle)) {
        m_host.showMessage(QStringLiteral("Category column missing."));
        return;
    }
    const SheetModel *extract = m_editor.grid(EditorTab::Extract);
    if (!extract) {
        m_host.showMessage(QStringLiteral("Source data missing."));
        return;
    }
    // The totals come from the extract grid; the Category grid is only checked for existing and
    // having a Category column.
    m_summary = computeFinancialSummary(extract->getData(), m_columns, m_rules, currentMatches());
    m_summaryRows = tf::summaryRows(m_summary.totals);
    m_summaryOpen = true;
    emit summaryChanged();
}

void SmartCategorizer::closeSummary()
{
    if (!m_summaryOpen)
        return;
    m_summaryOpen = false;
    emit summaryChanged();
}

bool SmartCategorizer::copySummaryClipboard()
{
    if (m_summaryRows.isEmpty())
        return false;
    // The clipboard writer returns an error text on failure and nullopt on success.
    if (const std::optional<QString> error = m_writeClipboard(summaryClipboardText(m_summaryRows))) {
        m_host.showMessage(QStringLiteral("Failed to copy: ") + *error);
        return false;
    }
    emit summaryCopied();
    return true;
}

std::optional<TableExport> SmartCategorizer::summaryExport() const
{
    // No summary rows means there is nothing to export.
    if (m_summaryRows.isEmpty())
        return std::nullopt;
    return TableExport{QStringLiteral("Financial_Summary"),
                       {QStringLiteral("Category / Concept"), QStringLiteral("Debit (Out)"),
                        QStringLiteral("Credit (In)"), QStringLiteral("Net Result")},
                       m_summaryRows};
}

} // namespace tf
