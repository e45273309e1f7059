/*
 * Builds the categorizer's work view as three panes and keeps them in step with a
 * SmartCategorizer. The constructor builds each pane once, then wires the categorizer's change
 * signals to the render methods. User actions go back to the categorizer instead of editing
 * widgets directly. Its signals then redraw the affected pane: concepts, selection chips, scope
 * colours, rule rows or preview. Rule rows are reused widgets whose content and position are
 * rewritten on every rules change. The preview tree is rebuilt from scratch each time but keeps
 * which categories were open.
 */
#include "CategorizerWorkView.h"

#include "ui/FieldButtons.h"
#include "ui/ElidedLabel.h"

#include "editor/ConceptListModel.h"
#include "editor/SmartCategorizer.h"

#include "core/Amounts.h"
#include "ui/DialogParts.h"
#include "ui/ElidedLabel.h"
#include "ui/Icons.h"
#include "ui/Localizer.h"
#include "ui/WrapLayout.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QSet>
#include <QStackedLayout>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tf {

using dialogparts::makeLabel;

namespace {

// Shared by the scope buttons, the rule maker's tint and the preview amounts. kPurple is also the
// fallback when the categorizer's scope matches no look.
const QColor kPurple{0x8b, 0x5c, 0xf6};
const QColor kRed{0xdc, 0x26, 0x26};
const QColor kGreen{0x05, 0x96, 0x69};

// One look per scope button. scope is the string passed to setSmartScope and compared with the
// categorizer's scope(); label is the button text.
struct ScopeLook
{
    QString scope;
    QString label;
    QColor color;
};

// Built once on first call, in the order Global, Debits, Credits. Index i here is also the index
// into m_scopeButtons in buildRulePane and showScope, and the index scopeButton() takes, so
// reordering changes all of them together.
const std::array<ScopeLook, 3> &scopeLooks()
{
    static const std::array<ScopeLook, 3> looks{ScopeLook{kScopeGlobal, QStringLiteral("Global"), kPurple},
                                                ScopeLook{kScopeDebit, QStringLiteral("Debits"), kRed},
                                                ScopeLook{kScopeCredit, QStringLiteral("Credits"), kGreen}};
    return looks;
}

// Header tool button with a named icon; the tooltip doubles as the accessible name, so keyboard
// and screen-reader users get the same text.
QToolButton *iconButton(const QString &icon, const QString &tip, const QString &objectName, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setIcon(icons::icon(icon));
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// Badge looks come from the rule list's one style sheet (objectName picks
// the colour): a style sheet per widget would make long lists slow to build.
QLabel *badge(const QString &text, const QString &tip, const QString &objectName, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setToolTip(tip);
    return label;
}

// Same as iconButton but takes a ready QIcon, so ruleRow can pass its cached icons instead of
// looking them up again for every row.
QToolButton *rowButton(const QIcon &icon, const QString &tip, const QString &objectName, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setIcon(icon);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// Set once on the rule list container. The [scope="..."] selectors read the row's dynamic "scope"
// property and the badge selectors read object names, which is why showRule repolishes a widget
// after changing either.
const QString kRuleListStyle = QStringLiteral(
    "#cat-rule { background: #ffffff; border: 1px solid #e2e8f0; border-radius: 6px; }"
    "#cat-rule[scope=\"debit\"] { background: #fef2f2; }"
    "#cat-rule[scope=\"credit\"] { background: #ecfdf5; }"
    "QLabel#rule-badge-type { font-size: 10px; font-weight: 700; color: #475569; }"
    "QLabel#rule-badge-debit { font-size: 10px; font-weight: 700; color: #dc2626; }"
    "QLabel#rule-badge-credit { font-size: 10px; font-weight: 700; color: #059669; }"
    "QLabel#rule-badge-global { font-size: 10px; font-weight: 700; color: #8b5cf6; }"
    "QLabel#rule-category { font-weight: 600; }");

// key may be null: the label then keeps its English text and is not bound to the localizer.
QLabel *paneTitle(const char *key, const QString &english, QWidget *parent)
{
    QLabel *label = makeLabel(QStringLiteral("section-title"), english, parent);
    label->setStyleSheet(QStringLiteral("font-weight: 600; color: #0f172a;"));
    if (key)
        Localizer::instance().bindText(label, key);
    return label;
}

// WA_StyledBackground is what lets the style sheet paint the background, border and radius on a
// plain QWidget.
QWidget *pane(QWidget *parent)
{
    auto *widget = new QWidget(parent);
    widget->setObjectName(QStringLiteral("categorizer-pane"));
    widget->setAttribute(Qt::WA_StyledBackground);
    widget->setStyleSheet(QStringLiteral("#categorizer-pane { background: #f8fafc; border: 1px solid #e2e8f0;"
                                         " border-radius: 10px; }"));
    return widget;
}

} // namespace

// Space, Return and Enter toggle the current entry rather than doing the default key handling;
// with no valid current index they fall through to QListView. Selection lives in the categorizer,
// since the view uses NoSelection.
void ConceptListView::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && currentIndex().isValid()) {
        emit toggled(currentIndex());
        return;
    }
    QListView::keyPressEvent(event);
}

// The three panes share the width 4:4:3. After the signals are connected, scope, rules and
// concepts are drawn once here. The selection area and the preview are only drawn when their
// signals fire or, for the selection, when the language changes.
CategorizerWorkView::CategorizerWorkView(SmartCategorizer &categorizer, QWidget *parent)
    : QWidget(parent)
    , m_categorizer(categorizer)
{
    setObjectName(QStringLiteral("categorizer-work"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(buildConceptPane(), 4);
    row->addWidget(buildRulePane(), 4);
    row->addWidget(buildPreviewPane(), 3);
    setMinimumHeight(480);

    connect(&m_categorizer, &SmartCategorizer::conceptsChanged, this, &CategorizerWorkView::renderConceptsList);
    connect(&m_categorizer, &SmartCategorizer::selectionChanged, this, &CategorizerWorkView::updateSelectionUI);
    connect(&m_categorizer, &SmartCategorizer::scopeChanged, this, &CategorizerWorkView::showScope);
    connect(&m_categorizer, &SmartCategorizer::rulesChanged, this, &CategorizerWorkView::renderSmartRules);
    connect(&m_categorizer, &SmartCategorizer::previewChanged, this, &CategorizerWorkView::renderPreview);
    // The keyword placeholder is set with trKey inside updateSelectionUI, not bound, so a language
    // change has to re-run it.
    Localizer::instance().bind(this, [this] { updateSelectionUI(); });
    showScope();
    renderSmartRules();
    renderConceptsList();
}

void CategorizerWorkView::focusFirstField()
{
    m_filter->setFocus();
}

// --- left: concepts

QWidget *CategorizerWorkView::buildConceptPane()
{
    QWidget *box = pane(this);
    auto *column = new QVBoxLayout(box);
    m_filter = new QLineEdit(box);
    m_filter->setObjectName(QStringLiteral("cat-filter"));
    m_filter->setPlaceholderText(QStringLiteral("Filter concepts..."));
    m_filter->setAccessibleName(QStringLiteral("Filter concepts"));
    m_filter->setClearButtonEnabled(true);
    nameFieldButtons(m_filter);
    // Starts from the categorizer's stored filter, so reopening the view shows the same filter.
    m_filter->setText(m_categorizer.filterText());

    m_conceptModel = new ConceptListModel(m_categorizer, this);
    m_concepts = new ConceptListView(box);
    m_concepts->setObjectName(QStringLiteral("cat-concepts"));
    m_concepts->setAccessibleName(QStringLiteral("Concepts"));
    m_concepts->setModel(m_conceptModel);
    m_concepts->setUniformItemSizes(true);
    m_concepts->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_concepts->setSelectionMode(QAbstractItemView::NoSelection);
    m_concepts->setCursor(Qt::PointingHandCursor);
    m_conceptEmpty = makeLabel(QStringLiteral("cat-concepts-empty"), QString(), box);
    m_conceptEmpty->setAlignment(Qt::AlignCenter);
    m_conceptEmpty->setWordWrap(true);
    m_conceptEmpty->setStyleSheet(QStringLiteral("color: #64748b;"));
    // The stack shows either the list or the empty-state message; renderConceptsList chooses which
    // one.
    auto *stackHolder = new QWidget(box);
    m_conceptStack = new QStackedLayout(stackHolder);
    m_conceptStack->addWidget(m_concepts);
    m_conceptStack->addWidget(m_conceptEmpty);

    column->addWidget(m_filter);
    column->addWidget(stackHolder, 1);
    // Every key press filters at once: the list is a view over the model.
    connect(m_filter, &QLineEdit::textChanged, &m_categorizer, &SmartCategorizer::setFilterText);
    // Clicks and the view's key toggles share this. A null text means the model has no concept at
    // that row, and then nothing happens.
    const auto toggle = [this](const QModelIndex &index) {
        const QString text = m_conceptModel->conceptText(index.row());
        if (!text.isNull())
            m_categorizer.toggleConcept(text);
    };
    connect(m_concepts, &QListView::clicked, this, toggle);
    connect(m_concepts, &ConceptListView::toggled, this, toggle);
    return box;
}

// The field is only rewritten when it differs from the categorizer's text, so the text being typed
// is not replaced while the two agree.
void CategorizerWorkView::renderConceptsList()
{
    if (m_filter->text() != m_categorizer.filterText())
        m_filter->setText(m_categorizer.filterText());
    // Any visible concept shows the list; the message below is only for an empty list.
    if (!m_categorizer.visibleConcepts().isEmpty()) {
        m_conceptStack->setCurrentWidget(m_concepts);
        return;
    }
    // The message is chosen in this order: an active filter, then a scope other than global (the
    // scope string followed by "s"), and otherwise everything is categorized.
    QString text;
    if (!m_categorizer.filterText().isEmpty())
        text = QStringLiteral("No matches found.");
    else if (m_categorizer.scope() != kScopeGlobal)
        text = QStringLiteral("No uncategorized %1s found.").arg(m_categorizer.scope());
    else
        text = QStringLiteral("All concepts categorized!");
    m_conceptEmpty->setText(text);
    m_conceptStack->setCurrentWidget(m_conceptEmpty);
}

// --- middle: rule maker and rules

QWidget *CategorizerWorkView::buildRulePane()
{
    QWidget *box = pane(this);
    auto *column = new QVBoxLayout(box);

    m_maker = new QWidget(box);
    m_maker->setObjectName(QStringLiteral("cat-rule-maker"));
    m_maker->setAttribute(Qt::WA_StyledBackground);
    auto *maker = new QVBoxLayout(m_maker);
    auto *heading = new QHBoxLayout;
    heading->addWidget(paneTitle("sc_create_rule", QStringLiteral("Create Rule"), m_maker));
    m_counter = makeLabel(QStringLiteral("cat-selection-count"), QString(), m_maker);
    m_counter->setStyleSheet(QStringLiteral("color: #5b21b6; font-weight: 600;"));
    heading->addWidget(m_counter);
    heading->addStretch(1);
    maker->addLayout(heading);

    // Each button sends its own scope, captured by value. showScope then sets every button's
    // checked state from the categorizer, which undoes the toggle a click makes on its own.
    auto *scopes = new QHBoxLayout;
    scopes->setSpacing(4);
    for (size_t i = 0; i < scopeLooks().size(); ++i) {
        const ScopeLook &look = scopeLooks().at(i);
        auto *button = new QPushButton(look.label, m_maker);
        button->setObjectName(QStringLiteral("cat-scope-%1").arg(look.scope));
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setAccessibleName(QStringLiteral("Scope: %1").arg(look.label));
        connect(button, &QPushButton::clicked, this, [this, scope = look.scope] {
            m_categorizer.setSmartScope(scope);
        });
        m_scopeButtons[i] = button;
        scopes->addWidget(button);
    }
    maker->addLayout(scopes);

    m_chips = new QWidget(m_maker);
    m_chips->setObjectName(QStringLiteral("cat-chips"));
    // Holds one chip per selected concept; updateSelectionUI rebuilds it on every selection
    // change.
    m_chipLayout = new WrapLayout(m_chips);
    maker->addWidget(m_chips);

    m_keyword = new QLineEdit(m_maker);
    m_keyword->setObjectName(QStringLiteral("cat-keyword"));
    m_keyword->setAccessibleName(QStringLiteral("Keyword"));
    m_category = new QLineEdit(m_maker);
    m_category->setObjectName(QStringLiteral("cat-category"));
    m_category->setAccessibleName(QStringLiteral("Category"));
    // The bound placeholder is used when there is one; the English text is only a fallback for an
    // empty binding.
    Localizer::instance().bindPlaceholder(m_category, "sc_ph_category");
    if (m_category->placeholderText().isEmpty())
        m_category->setPlaceholderText(QStringLiteral("Assign Category..."));
    // The white plus sits on the scope colour that showScope sets as the button background.
    m_add = new QPushButton(icons::icon(QStringLiteral("plus"), Qt::white), QString(), m_maker);
    m_add->setObjectName(QStringLiteral("cat-add"));
    m_add->setAccessibleName(QStringLiteral("Add Rule"));
    m_add->setToolTip(QStringLiteral("Add Rule"));
    m_add->setCursor(Qt::PointingHandCursor);
    auto *fields = new QHBoxLayout;
    fields->addWidget(m_keyword, 1);
    fields->addWidget(m_category, 1);
    fields->addWidget(m_add);
    maker->addLayout(fields);
    column->addWidget(m_maker);

    auto *rulesHeading = new QHBoxLayout;
    rulesHeading->addWidget(paneTitle("sc_active_rules", QStringLiteral("Active Rules"), box), 1);
    // Load, save and clear go straight to the categorizer; the list redraws from its rulesChanged
    // signal.
    m_load = iconButton(QStringLiteral("folder-open"), QStringLiteral("Load Profile"), QStringLiteral("cat-load"), box);
    m_save = iconButton(QStringLiteral("save"), QStringLiteral("Save Profile"), QStringLiteral("cat-save"), box);
    m_clear = iconButton(QStringLiteral("trash-2"), QStringLiteral("Clear All"), QStringLiteral("cat-clear"), box);
    rulesHeading->addWidget(m_load);
    rulesHeading->addWidget(m_save);
    rulesHeading->addWidget(m_clear);
    column->addLayout(rulesHeading);

    auto *scroll = new QScrollArea(box);
    scroll->setObjectName(QStringLiteral("cat-rules-scroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Holds the rule rows, then the empty-state label, then a stretch. renderSmartRules inserts
    // each row at its own index, so rows stay above the label.
    m_rules = new QWidget(scroll);
    m_rules->setObjectName(QStringLiteral("cat-rules"));
    m_rules->setStyleSheet(kRuleListStyle);
    m_ruleLayout = new QVBoxLayout(m_rules);
    m_ruleLayout->setContentsMargins(0, 0, 0, 0);
    m_ruleLayout->setSpacing(4);
    m_noRules = makeLabel(QStringLiteral("cat-rules-empty"), QStringLiteral("No rules created yet."), m_rules);
    m_noRules->setAlignment(Qt::AlignCenter);
    m_noRules->setStyleSheet(QStringLiteral("color: #64748b;"));
    m_ruleLayout->addWidget(m_noRules);
    m_ruleLayout->addStretch(1);
    scroll->setWidget(m_rules);
    column->addWidget(scroll, 1);

    // Enter in either text field adds a rule, just as the button does.
    connect(m_add, &QPushButton::clicked, this, &CategorizerWorkView::addRule);
    connect(m_keyword, &QLineEdit::returnPressed, this, &CategorizerWorkView::addRule);
    connect(m_category, &QLineEdit::returnPressed, this, &CategorizerWorkView::addRule);
    connect(m_load, &QToolButton::clicked, &m_categorizer, &SmartCategorizer::importRulesProfile);
    connect(m_save, &QToolButton::clicked, &m_categorizer, &SmartCategorizer::exportRulesProfile);
    connect(m_clear, &QToolButton::clicked, &m_categorizer, &SmartCategorizer::clearSmartRules);
    return box;
}

// The kind of rule is read from the selection before the add is made. If addSmartRule refuses,
// both fields keep their text so it can be corrected.
void CategorizerWorkView::addRule()
{
    const bool keywordRule = m_categorizer.selectedConcepts().isEmpty();
    if (!m_categorizer.addSmartRule(m_keyword->text(), m_category->text()))
        return;
    if (keywordRule)
        m_keyword->clear();
    m_category->clear();
    // The next keyword rule starts with its keyword; rules on selected items
    // only need a category.
    (keywordRule ? m_keyword : m_category)->setFocus();
}

// Redraws the counter, the chips and the keyword field from the selected list. For example, three
// selected concepts show "3 selected" and three chips.
void CategorizerWorkView::updateSelectionUI()
{
    const QStringList &selected = m_categorizer.selectedConcepts();
    m_counter->setVisible(!selected.isEmpty());
    m_counter->setText(QStringLiteral("%1 selected").arg(selected.size()));

    // Chips are removed on every call. They are hidden at once but deleted later, so a chip whose
    // own click led here is not destroyed inside its signal.
    while (QLayoutItem *item = m_chipLayout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    for (const QString &text : selected) {
        auto *chip = new QToolButton(m_chips);
        chip->setObjectName(QStringLiteral("cat-chip"));
        // The "×" after two spaces marks the chip as a deselect button; the tooltip keeps the bare
        // concept text.
        chip->setText(text + QStringLiteral("  ×"));
        chip->setToolTip(text);
        chip->setAccessibleName(QStringLiteral("Deselect %1").arg(text));
        chip->setStyleSheet(QStringLiteral("QToolButton { background: #ede9fe; color: #5b21b6; border-radius: 9px;"
                                           " padding: 2px 8px; }"));
        connect(chip, &QToolButton::clicked, this, [this, text] { m_categorizer.deselectConcept(text); });
        m_chipLayout->addWidget(chip);
    }
    m_chips->setVisible(!selected.isEmpty());

    // With a selection, the rule applies to the selected items, so the keyword field is emptied
    // and disabled until nothing is selected.
    if (!selected.isEmpty()) {
        m_keyword->clear();
        m_keyword->setEnabled(false);
        m_keyword->setPlaceholderText(trKey("sc_ph_selected", QStringLiteral("(Using selected items)")));
        Localizer::tagKey(m_keyword, "sc_ph_selected");
    } else {
        m_keyword->setEnabled(true);
        m_keyword->setPlaceholderText(trKey("sc_ph_keyword", QStringLiteral("If contains text...")));
        Localizer::tagKey(m_keyword, "sc_ph_keyword");
    }
}

// Checks only the button whose scope matches. That button's colour becomes the maker's border, the
// maker's background at alpha 20 of 255, and the Add button's background.
void CategorizerWorkView::showScope()
{
    const QString &scope = m_categorizer.scope();
    QColor color = kPurple;
    for (size_t i = 0; i < scopeLooks().size(); ++i) {
        const ScopeLook &look = scopeLooks().at(i);
        const bool active = look.scope == scope;
        if (active)
            color = look.color;
        m_scopeButtons[i]->setChecked(active);
        m_scopeButtons[i]->setStyleSheet(
            active ? QStringLiteral("QPushButton { background: %1; color: white; border-radius: 6px; padding: 4px 10px;"
                                    " font-weight: 600; }")
                         .arg(look.color.name())
                   : QStringLiteral("QPushButton { background: white; color: #475569; border: 1px solid #e2e8f0;"
                                    " border-radius: 6px; padding: 4px 10px; }"));
    }
    QColor soft = color;
    soft.setAlpha(20);
    m_maker->setStyleSheet(QStringLiteral("#cat-rule-maker { border: 1px solid %1; border-radius: 8px;"
                                          " background: rgba(%2, %3, %4, 20); }")
                               .arg(color.name())
                               .arg(color.red())
                               .arg(color.green())
                               .arg(color.blue()));
    m_add->setStyleSheet(QStringLiteral("QPushButton { background: %1; border-radius: 6px; padding: 6px 10px; }")
                             .arg(color.name()));
}

// Builds an empty row; showRule fills it in. The icons are static so they are loaded once for all
// rows. showRule finds children by creation order: the tool buttons are up, down, then delete, and
// the labels start with the type badge, then the scope badge. Inserting a new QLabel or
// QToolButton earlier in this method would shift those indexes.
QWidget *CategorizerWorkView::ruleRow()
{
    static const QIcon upIcon = icons::icon(QStringLiteral("chevron-up"));
    static const QIcon downIcon = icons::icon(QStringLiteral("chevron-down"));
    static const QIcon deleteIcon = icons::icon(QStringLiteral("trash-2"));
    auto *row = new QWidget(m_rules);
    row->setObjectName(QStringLiteral("cat-rule"));
    row->setAttribute(Qt::WA_StyledBackground);
    // Two lines, so that a long trigger and its category each get the pane's
    // width: the buttons, badges and trigger, then the category under them.
    auto *lines = new QVBoxLayout(row);
    lines->setContentsMargins(4, 2, 4, 2);
    lines->setSpacing(0);
    auto *line = new QHBoxLayout;
    line->setSpacing(4);
    auto *second = new QHBoxLayout;
    second->setSpacing(4);
    lines->addLayout(line);
    lines->addLayout(second);
    auto *up = rowButton(upIcon, QStringLiteral("Move rule up"), QStringLiteral("cat-rule-up"), row);
    auto *down = rowButton(downIcon, QStringLiteral("Move rule down"), QStringLiteral("cat-rule-down"), row);
    // Keeps the row's layout steady when a button is not offered.
    QSizePolicy keep = up->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    up->setSizePolicy(keep);
    down->setSizePolicy(keep);
    line->addWidget(up);
    line->addWidget(down);
    line->addWidget(badge(QString(), QString(), QStringLiteral("rule-badge-type"), row));
    line->addWidget(badge(QString(), QString(), QStringLiteral("rule-badge-global"), row));
    auto *trigger = new ElidedLabel(QString(), row);
    trigger->setObjectName(QStringLiteral("rule-trigger"));
    trigger->setTextFormat(Qt::PlainText);
    auto *category = new ElidedLabel(QString(), row);
    category->setObjectName(QStringLiteral("rule-category"));
    category->setTextFormat(Qt::PlainText);
    // Long triggers and categories give way, ending in "…", rather than widen the list.
    for (QLabel *label : {trigger, category}) {
        // Ignored as the horizontal policy lets the layout shrink the labels below their text
        // width, down to the 40-pixel minimum.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        label->setMinimumWidth(40);
    }
    line->addWidget(trigger, 1);
    auto *arrow = new QLabel(QStringLiteral("→"), row);
    // Under the first badge, the category reads as the trigger's result.
    second->addSpacing(2 * up->sizeHint().width() + 2 * line->spacing());
    second->addWidget(arrow);
    second->addWidget(category, 1);
    // Always shown so that the keyboard reaches it as well as the pointer.
    auto *remove = rowButton(deleteIcon, QStringLiteral("Delete rule"), QStringLiteral("cat-rule-delete"), row);
    line->addWidget(remove);

    // Rows are reused as the list changes: the position is read at the click.
    const auto position = [row] { return row->property("position").toInt(); };
    connect(up, &QToolButton::clicked, this, [this, position] { m_categorizer.moveRule(position(), -1); });
    connect(down, &QToolButton::clicked, this, [this, position] { m_categorizer.moveRule(position(), +1); });
    connect(remove, &QToolButton::clicked, this, [this, position] { m_categorizer.deleteSmartRule(position()); });
    return row;
}

// position must be a valid index into rules(). The scope property and the badge name are only
// repolished when they change, which keeps redraws of long lists cheap. With count 3, the row at
// position 0 hides Up and the row at position 2 hides Down.
void CategorizerWorkView::showRule(QWidget *row, int position, int count)
{
    const SmartRule &rule = m_categorizer.rules().at(position);
    row->setProperty("position", position);
    if (row->property("scope").toString() != rule.scope) {
        row->setProperty("scope", rule.scope);
        row->style()->unpolish(row);
        row->style()->polish(row);
    }
    const auto labels = row->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
    const auto buttons = row->findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly);
    buttons.at(0)->setVisible(position > 0);
    buttons.at(1)->setVisible(position < count - 1);

    // An exact rule shows FIX; every other type shows TXT.
    const bool exact = rule.type == kRuleExact;
    QLabel *type = labels.at(0);
    type->setText(exact ? QStringLiteral("FIX") : QStringLiteral("TXT"));
    type->setToolTip(exact ? QStringLiteral("Exact Match") : QStringLiteral("Contains Text"));
    QLabel *scope = labels.at(1);
    // The badge's object name picks its colour in kRuleListStyle. Any scope other than debit or
    // credit shows [ALL] in the global colour.
    QString scopeName = QStringLiteral("rule-badge-global");
    if (rule.scope == kScopeDebit) {
        scope->setText(QStringLiteral("[DR]"));
        scope->setToolTip(QStringLiteral("Debits Only"));
        scopeName = QStringLiteral("rule-badge-debit");
    } else if (rule.scope == kScopeCredit) {
        scope->setText(QStringLiteral("[CR]"));
        scope->setToolTip(QStringLiteral("Credits Only"));
        scopeName = QStringLiteral("rule-badge-credit");
    } else {
        scope->setText(QStringLiteral("[ALL]"));
        scope->setToolTip(QStringLiteral("Global"));
    }
    if (scope->objectName() != scopeName) {
        scope->setObjectName(scopeName);
        scope->style()->unpolish(scope);
        scope->style()->polish(scope);
    }
    auto *trigger = row->findChild<QLabel *>(QStringLiteral("rule-trigger"), Qt::FindDirectChildrenOnly);
    // The trigger is shown in quotes; its tooltip shows it without them.
    trigger->setText(u'"' + rule.trigger + u'"');
    trigger->setToolTip(rule.trigger);
    auto *category = row->findChild<QLabel *>(QStringLiteral("rule-category"), Qt::FindDirectChildrenOnly);
    category->setText(rule.category);
    category->setToolTip(rule.category);
    row->setAccessibleName(QStringLiteral("%1 %2 to %3").arg(exact ? QStringLiteral("Exact") : QStringLiteral("Contains"),
                                                              rule.trigger, rule.category));
}

// Keeps one row per rule in m_ruleRows, then refills every row from its index. For example, five
// rows and four rules drop the last row and rewrite positions 0 to 3.
void CategorizerWorkView::renderSmartRules()
{
    const RuleList &rules = m_categorizer.rules();
    const int count = int(rules.size());
    // Surplus rows go later: this may run inside a click of one of their buttons.
    while (m_ruleRows.size() > count) {
        QWidget *row = m_ruleRows.takeLast();
        m_ruleLayout->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    // A new row goes in at the layout index equal to its position, which is ahead of the empty
    // label and the stretch.
    while (m_ruleRows.size() < count) {
        QWidget *row = ruleRow();
        m_ruleLayout->insertWidget(int(m_ruleRows.size()), row);
        m_ruleRows.append(row);
    }
    for (int i = 0; i < count; ++i)
        showRule(m_ruleRows.at(i), i, count);
    m_noRules->setVisible(count == 0);
}

// --- right: preview

QWidget *CategorizerWorkView::buildPreviewPane()
{
    QWidget *box = pane(this);
    auto *column = new QVBoxLayout(box);
    auto *heading = new QHBoxLayout;
    heading->addWidget(paneTitle("sc_preview_title", QStringLiteral("Preview"), box), 1);
    // This text stays until the first preview signal.
    m_total = makeLabel(QStringLiteral("cat-preview-total"), QStringLiteral("Total: 0,00"), box);
    m_total->setStyleSheet(QStringLiteral("font-weight: 600;"));
    heading->addWidget(m_total);
    column->addLayout(heading);

    m_preview = new QTreeWidget(box);
    m_preview->setObjectName(QStringLiteral("cat-preview"));
    m_preview->setAccessibleName(QStringLiteral("Preview"));
    // Two columns: the description stretches, and the amount column is sized to its text.
    m_preview->setColumnCount(2);
    m_preview->setHeaderHidden(true);
    m_preview->header()->setStretchLastSection(false);
    m_preview->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_preview->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    column->addWidget(m_preview, 1);

    m_apply = dialogparts::primaryButton(QStringLiteral("Apply to Sheet"), box);
    m_apply->setObjectName(QStringLiteral("cat-apply"));
    Localizer::instance().bindText(m_apply, "sc_btn_apply");
    column->addWidget(m_apply);
    // Apply goes to the categorizer; this view only shows the preview.
    connect(m_apply, &QPushButton::clicked, &m_categorizer, &SmartCategorizer::applyCategorization);
    return box;
}

void CategorizerWorkView::renderPreview()
{
    // Categories stay opened or closed across recomputations.
    QSet<QString> expanded;
    // Categories are keyed by the name stored in UserRole, because the visible text also contains
    // the item count.
    for (int i = 0; i < m_preview->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = m_preview->topLevelItem(i);
        if (item->isExpanded())
            expanded.insert(item->data(0, Qt::UserRole).toString());
    }
    m_preview->clear();
    const CategoryPreview &preview = m_categorizer.preview();
    for (const PreviewCategory &category : preview.categories) {
        auto *item = new QTreeWidgetItem(m_preview);
        item->setData(0, Qt::UserRole, category.name);
        // A category row shows the upper-cased name with its item count. Its description children
        // show the text with an "xN" count.
        item->setText(0, QStringLiteral("%1  (%2 items)").arg(upperCase(category.name)).arg(category.count));
        item->setText(1, formatAmount(category.total, 2, 2));
        // Negative totals are red; zero and positive totals are green.
        item->setForeground(1, category.total < 0 ? kRed : kGreen);
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        QFont bold = item->font(0);
        bold.setBold(true);
        item->setFont(0, bold);
        for (const PreviewDescription &description : category.descriptions) {
            auto *child = new QTreeWidgetItem(item);
            child->setText(0, QStringLiteral("%1  x%2").arg(description.text).arg(description.count));
            child->setText(1, formatAmount(description.total, 0, 0));
            child->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        }
        // Categories that were not open before start collapsed, and so does a category whose name
        // changed.
        item->setExpanded(expanded.contains(category.name));
    }
    m_total->setText(QStringLiteral("Total: ") + formatAmount(preview.total, 2, 3));
}

} // namespace tf
