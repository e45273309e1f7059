/*
 * Declares the categorizer's work view and the concept list it uses. ConceptListView only adds
 * keyboard toggling to QListView. CategorizerWorkView owns the three panes and reads everything it
 * shows from the SmartCategorizer given to its constructor. The public accessors hand out its
 * child widgets; the render and build methods stay private and run from the constructor and the
 * categorizer's signals.
 */
#pragma once

#include <QListView>
#include <QWidget>

#include <array>

QT_BEGIN_NAMESPACE
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedLayout;
class QToolButton;
class QTreeWidget;
class QVBoxLayout;
QT_END_NAMESPACE

namespace tf {

class ConceptListModel;
class SmartCategorizer;
class WrapLayout;

// The concept list: a click, Space or Enter on an entry selects or
// deselects its text.
class ConceptListView : public QListView
{
    Q_OBJECT
public:
    using QListView::QListView;

signals:
    // Emitted only for Space, Return or Enter on a valid current index; mouse clicks arrive
    // through QListView::clicked.
    void toggled(const QModelIndex &index);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// The categorizer's work view, three panes side by side: the filterable
// concept list; the rule maker with the rule list; the preview with Apply to
// Sheet.
class CategorizerWorkView : public QWidget
{
    Q_OBJECT
public:
    CategorizerWorkView(SmartCategorizer &categorizer, QWidget *parent = nullptr);

    QLineEdit *filterField() const { return m_filter; }
    ConceptListView *conceptList() const { return m_concepts; }
    ConceptListModel *conceptModel() const { return m_conceptModel; }
    QLabel *conceptEmptyLabel() const { return m_conceptEmpty; }
    QLabel *selectionCounter() const { return m_counter; }
    // index follows scopeLooks' order: 0 Global, 1 Debits, 2 Credits. std::array::at throws for
    // any other index.
    QPushButton *scopeButton(int index) const { return m_scopeButtons.at(size_t(index)); }
    QWidget *chipArea() const { return m_chips; }
    QLineEdit *keywordField() const { return m_keyword; }
    QLineEdit *categoryField() const { return m_category; }
    QPushButton *addButton() const { return m_add; }
    QToolButton *loadProfileButton() const { return m_load; }
    QToolButton *saveProfileButton() const { return m_save; }
    QToolButton *clearRulesButton() const { return m_clear; }
    QWidget *ruleList() const { return m_rules; }
    QLabel *previewTotal() const { return m_total; }
    QTreeWidget *previewTree() const { return m_preview; }
    QPushButton *applyButton() const { return m_apply; }

    // Puts the focus on the concept filter field.
    void focusFirstField();

private:
    QWidget *buildConceptPane();
    QWidget *buildRulePane();
    QWidget *buildPreviewPane();
    void renderConceptsList();
    void updateSelectionUI();
    void showScope();
    void renderSmartRules();
    void renderPreview();
    void addRule();
    QWidget *ruleRow();
    // Fills a row made by ruleRow with the rule at position; count decides which move buttons are
    // shown.
    void showRule(QWidget *row, int position, int count);

    SmartCategorizer &m_categorizer;
    QLineEdit *m_filter = nullptr;
    ConceptListView *m_concepts = nullptr;
    ConceptListModel *m_conceptModel = nullptr;
    QStackedLayout *m_conceptStack = nullptr;
    QLabel *m_conceptEmpty = nullptr;
    QWidget *m_maker = nullptr;
    QLabel *m_counter = nullptr;
    // Same order as scopeLooks; filled in buildRulePane.
    std::array<QPushButton *, 3> m_scopeButtons{};
    QWidget *m_chips = nullptr;
    WrapLayout *m_chipLayout = nullptr;
    QLineEdit *m_keyword = nullptr;
    QLineEdit *m_category = nullptr;
    QPushButton *m_add = nullptr;
    QToolButton *m_load = nullptr;
    QToolButton *m_save = nullptr;
    QToolButton *m_clear = nullptr;
    QWidget *m_rules = nullptr;
    QVBoxLayout *m_ruleLayout = nullptr;
    // Row i always shows rule i after renderSmartRules; surplus rows are removed from the end.
    QList<QWidget *> m_ruleRows;
    // Shown only when there are no rules.
    QLabel *m_noRules = nullptr;
    QLabel *m_total = nullptr;
    QTreeWidget *m_preview = nullptr;
    QPushButton *m_apply = nullptr;
};

} // namespace tf
