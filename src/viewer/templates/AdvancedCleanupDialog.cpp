/*
 * Builds the Advanced Cleanup overlay: a heading with a close button, three exclusive scope
 * buttons, From/To page fields, a tag field, and Cancel/Execute. The TemplateController holds all
 * clean-up state. User edits go to its setters, and its cleanupDialogChanged signal runs refresh,
 * which copies that state back into the widgets. refresh also opens or closes the overlay to match
 * cleanupDialogOpen. Close, Cancel and dismissal all go through closeAdvancedClearModal. Execute
 * and Enter in the tag field both call executeAdvancedClear.
 */
#include "AdvancedCleanupDialog.h"

#include "ui/DialogParts.h"

#include "ui/Icons.h"
#include "ui/Theme.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace tf {

using dialogparts::makeLabel;

AdvancedCleanupDialog::AdvancedCleanupDialog(TemplateController &controller, QWidget *host)
    : ModalOverlay(host, Placement::Center)
    , m_controller(controller)
{
    setObjectName(QStringLiteral("advanced-clear-modal"));
    setCardWidth(420);

    // The returned layout belongs to the card, so every widget below is parented to card() to sit
    // inside it.
    QVBoxLayout *layout = dialogparts::makeContent(this, QStringLiteral("advanced-clear-dialog"));
    QWidget *content = card();

    auto *badge = new dialogparts::IconBadge(QStringLiteral("trash-2"), theme::danger, QColor(0xfe, 0xf2, 0xf2),
                                             36, content);
    auto *heading = makeLabel(QStringLiteral("dialog-title"), QStringLiteral("Advanced Cleanup"), content);
    m_close = new QToolButton(content);
    m_close->setObjectName(QStringLiteral("dialog-close"));
    m_close->setIcon(icons::icon(QStringLiteral("x"), theme::textMuted));
    m_close->setIconSize(QSize(18, 18));
    m_close->setAccessibleName(QStringLiteral("Close"));
    m_close->setToolTip(QStringLiteral("Close"));
    m_close->setCursor(Qt::PointingHandCursor);
    auto *headingRow = new QHBoxLayout;
    headingRow->setSpacing(12);
    headingRow->addWidget(badge);
    headingRow->addWidget(heading, 1);
    // The heading's stretch of 1 pushes the close button to the right edge.
    headingRow->addWidget(m_close, 0, Qt::AlignVCenter);

    auto *tagLabel = makeLabel(QStringLiteral("field-label"), QStringLiteral("Filter by Tag (Name)"), content);
    m_tag = new QLineEdit(content);
    m_tag->setObjectName(QStringLiteral("cleanup-tag"));
    m_tag->setPlaceholderText(QStringLiteral("Leave empty to delete all..."));
    m_tag->setAccessibleName(tagLabel->text());
    // The buddy ties the label to the field it describes.
    tagLabel->setBuddy(m_tag);
    auto *tagHelp = makeLabel(QStringLiteral("field-help"),
                              QStringLiteral("If specified, only zones with this name will be removed."), content);
    tagHelp->setWordWrap(true);

    m_cancel = new QPushButton(QStringLiteral("Cancel"), content);
    m_cancel->setObjectName(QStringLiteral("dialog-cancel"));
    m_cancel->setCursor(Qt::PointingHandCursor);
    m_execute = new QPushButton(QStringLiteral("Execute Cleanup"), content);
    m_execute->setObjectName(QStringLiteral("execute-cleanup-btn"));
    m_execute->setProperty("variant", QStringLiteral("danger"));
    m_execute->setIcon(icons::icon(QStringLiteral("eraser"), Qt::white));
    m_execute->setIconSize(QSize(15, 15));
    m_execute->setCursor(Qt::PointingHandCursor);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_execute);

    layout->addLayout(headingRow);
    layout->addSpacing(20);
    layout->addWidget(makeLabel(QStringLiteral("field-label"), QStringLiteral("Scope"), content));
    layout->addSpacing(6);
    // Both builders must run before refresh, which dereferences m_scopes and m_rangeFields, both
    // null until these calls.
    layout->addWidget(buildScopeSelector());
    layout->addWidget(buildRangeFields());
    layout->addSpacing(16);
    layout->addWidget(tagLabel);
    layout->addSpacing(6);
    layout->addWidget(m_tag);
    layout->addSpacing(5);
    layout->addWidget(tagHelp);
    layout->addSpacing(22);
    layout->addLayout(buttons);
    setInitialFocus(m_tag);
    setDefaultButton(m_execute);

    // textEdited fires only for user edits, not for setText, so refresh writing the controller's
    // value back does not echo into setCleanupTag.
    connect(m_tag, &QLineEdit::textEdited, &m_controller, &TemplateController::setCleanupTag);
    connect(m_tag, &QLineEdit::returnPressed, this, [this] { m_controller.executeAdvancedClear(); });
    connect(m_execute, &QPushButton::clicked, this, [this] { m_controller.executeAdvancedClear(); });
    connect(m_cancel, &QPushButton::clicked, &m_controller, &TemplateController::closeAdvancedClearModal);
    connect(m_close, &QToolButton::clicked, &m_controller, &TemplateController::closeAdvancedClearModal);
    // Dismissing the overlay is routed to the controller's close, so cleanupDialogOpen stays in
    // step with what is on screen.
    connect(this, &ModalOverlay::dismissed, &m_controller, &TemplateController::closeAdvancedClearModal);
    connect(&m_controller, &TemplateController::cleanupDialogChanged, this, &AdvancedCleanupDialog::refresh);
    // The first refresh fills the fields from the controller and opens the overlay if the
    // controller already has the dialog open.
    refresh();
}

QWidget *AdvancedCleanupDialog::buildScopeSelector()
{
    auto *selector = new QFrame(card());
    selector->setObjectName(QStringLiteral("scope-selector"));
    selector->setAccessibleName(QStringLiteral("Scope"));
    m_scopes = new QButtonGroup(this);
    // Exclusive: checking one scope unchecks the other two.
    m_scopes->setExclusive(true);
    auto *row = new QHBoxLayout(selector);
    row->setContentsMargins(3, 3, 3, 3);
    row->setSpacing(2);
    const std::pair<CleanupScope, QString> options[] = {
        {CleanupScope::Current, QStringLiteral("Current Page Only")},
        {CleanupScope::All, QStringLiteral("All Pages")},
        {CleanupScope::Range, QStringLiteral("Page Range")},
    };
    for (const auto &[scope, text] : options) {
        auto *option = new QPushButton(text, selector);
        option->setObjectName(QStringLiteral("scope-option"));
        option->setCheckable(true);
        option->setCursor(Qt::PointingHandCursor);
        // Each button's id is the enum's integer value, so idClicked maps back with
        // CleanupScope(id), and scopeButton and refresh look buttons up the same way.
        m_scopes->addButton(option, int(scope));
        row->addWidget(option, 1);
    }
    // idClicked comes only from user clicks; setChecked in refresh does not emit it, so syncing
    // never loops back to the controller.
    connect(m_scopes, &QButtonGroup::idClicked, this,
            [this](int id) { m_controller.setCleanupScope(CleanupScope(id)); });
    return selector;
}

QWidget *AdvancedCleanupDialog::buildRangeFields()
{
    m_rangeFields = new QWidget(card());
    m_rangeFields->setObjectName(QStringLiteral("cleanup-range"));
    m_from = dialogparts::makePageField(QStringLiteral("cleanup-from"), QStringLiteral("From Page"), m_rangeFields);
    m_to = dialogparts::makePageField(QStringLiteral("cleanup-to"), QStringLiteral("To Page"), m_rangeFields);
    // Lifting the width limits lets both fields fill their grid columns evenly.
    for (QLineEdit *field : {m_from, m_to}) {
        field->setMinimumWidth(0);
        field->setMaximumWidth(QWIDGETSIZE_MAX);
        field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    connect(m_from, &QLineEdit::textEdited, &m_controller, &TemplateController::setCleanupFrom);
    connect(m_to, &QLineEdit::textEdited, &m_controller, &TemplateController::setCleanupTo);

    auto *grid = new QGridLayout(m_rangeFields);
    // The 14-pixel top margin is the only gap between the scope selector and these fields, since
    // the main layout adds no spacing between them.
    grid->setContentsMargins(0, 14, 0, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(6);
    grid->addWidget(makeLabel(QStringLiteral("field-label"), QStringLiteral("From Page"), m_rangeFields), 0, 0);
    grid->addWidget(makeLabel(QStringLiteral("field-label"), QStringLiteral("To Page"), m_rangeFields), 0, 1);
    grid->addWidget(m_from, 1, 0);
    grid->addWidget(m_to, 1, 1);
    return m_rangeFields;
}

QPushButton *AdvancedCleanupDialog::scopeButton(CleanupScope scope) const
{
    return qobject_cast<QPushButton *>(m_scopes->button(int(scope)));
}

void AdvancedCleanupDialog::refresh()
{
    // If the controller's scope has no button, the current check is left unchanged.
    if (QAbstractButton *checked = m_scopes->button(int(m_controller.cleanupScope())))
        checked->setChecked(true);
    m_rangeFields->setVisible(m_controller.cleanupScope() == CleanupScope::Range);

    dialogparts::showPageNumber(m_from, m_controller.cleanupFrom());
    dialogparts::showPageNumber(m_to, m_controller.cleanupTo());
    // setText moves the cursor to the end and clears undo history; skipping it when the text
    // already matches keeps the user's caret while they type.
    if (m_tag->text() != m_controller.cleanupTag())
        m_tag->setText(m_controller.cleanupTag());

    // The overlay is opened or closed only on a mismatch, so repeated refreshes while the state is
    // unchanged do nothing.
    if (m_controller.cleanupDialogOpen() && !isOpen())
        open();
    else if (!m_controller.cleanupDialogOpen() && isOpen())
        close();
}

} // namespace tf
