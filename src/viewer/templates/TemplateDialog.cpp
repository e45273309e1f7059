/*
 * Renders TemplateController's template-dialog state as a centred card and forwards the user's
 * choices back. The Current, Next and All buttons and the custom range each call applyTemplate
 * with their target, the range fields report edits to the controller, and Cancel and Escape go to
 * its close and hide methods. refresh runs on every templateDialogChanged signal: it swaps the
 * heading and badge when the mode changes, refills the page numbers through relabel, shows the
 * controller's range texts, and opens or closes the card to match. TemplateChoiceButton is a push
 * button laid out as a badge beside a title and a detail line.
 */
#include "TemplateDialog.h"

#include "ui/DialogParts.h"

#include "ui/Localizer.h"
#include "ui/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tf {

using dialogparts::IconBadge;
using dialogparts::makeLabel;

namespace {
// One badge size for the three choice buttons and the range frame, so their badges line up.
constexpr int kChoiceBadge = 34;
}

TemplateChoiceButton::TemplateChoiceButton(const QString &iconName, QWidget *parent)
    : QPushButton(parent)
{
    setObjectName(QStringLiteral("template-choice"));
    setCursor(Qt::PointingHandCursor);
    auto *badge = new IconBadge(iconName, theme::brand, theme::brandSoft, kChoiceBadge, this);
    m_title = makeLabel(QStringLiteral("choice-title"), QString(), this);
    m_detail = makeLabel(QStringLiteral("choice-detail"), QString(), this);
    // The labels only show; presses belong to the button.
    for (QWidget *part : {static_cast<QWidget *>(badge), static_cast<QWidget *>(m_title),
                          static_cast<QWidget *>(m_detail)})
        part->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(m_title);
    texts->addWidget(m_detail);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(12);
    layout->addWidget(badge, 0, Qt::AlignVCenter);
    layout->addLayout(texts, 1);
}

QSize TemplateChoiceButton::sizeHint() const
{
    // The button has no text or icon of its own, so its size comes from the layout of badge and
    // labels rather than from QPushButton's own hint.
    return layout()->sizeHint();
}

QSize TemplateChoiceButton::minimumSizeHint() const
{
    return layout()->minimumSize();
}

TemplateDialog::TemplateDialog(TemplateController &controller, QWidget *host)
    : ModalOverlay(host, Placement::Center)
    , m_controller(controller)
{
    setObjectName(QStringLiteral("template-modal"));
    setCardWidth(480);
    // Escape hides it; the backdrop does not, a stray click would lose the template.
    setDismissOnBackdrop(false);

    QVBoxLayout *layout = dialogparts::makeContent(this, QStringLiteral("template-dialog"));
    QWidget *content = card();

    // refresh swaps this badge's icon with the mode; "copy" belongs to Internal mode.
    m_badge = new IconBadge(QStringLiteral("copy"), theme::brand, theme::brandSoft, 40, content);
    m_heading = makeLabel(QStringLiteral("dialog-title"), QString(), content);
    m_description = makeLabel(QStringLiteral("dialog-desc"), QString(), content);
    m_description->setWordWrap(true);
    auto *headingTexts = new QVBoxLayout;
    headingTexts->setSpacing(2);
    headingTexts->addWidget(m_heading);
    headingTexts->addWidget(m_description);
    auto *headingRow = new QHBoxLayout;
    headingRow->setSpacing(14);
    headingRow->addWidget(m_badge, 0, Qt::AlignTop);
    headingRow->addLayout(headingTexts, 1);

    m_current = new TemplateChoiceButton(QStringLiteral("file-text"), content);
    m_next = new TemplateChoiceButton(QStringLiteral("arrow-down"), content);
    m_all = new TemplateChoiceButton(QStringLiteral("layers"), content);
    connect(m_current, &QPushButton::clicked, this,
            [this] { m_controller.applyTemplate(TemplateTarget::Current); });
    connect(m_next, &QPushButton::clicked, this, [this] { m_controller.applyTemplate(TemplateTarget::Next); });
    connect(m_all, &QPushButton::clicked, this, [this] { m_controller.applyTemplate(TemplateTarget::All); });

    m_cancel = new QPushButton(QStringLiteral("Cancel"), content);
    m_cancel->setObjectName(QStringLiteral("dialog-cancel"));
    m_cancel->setCursor(Qt::PointingHandCursor);
    connect(m_cancel, &QPushButton::clicked, &m_controller, &TemplateController::closeTemplateModal);

    layout->addLayout(headingRow);
    layout->addSpacing(18);
    for (QWidget *choice : {static_cast<QWidget *>(m_current), static_cast<QWidget *>(m_next),
                            static_cast<QWidget *>(m_all)}) {
        layout->addWidget(choice);
        layout->addSpacing(8);
    }
    layout->addWidget(buildRangeChoice());
    layout->addSpacing(16);
    layout->addWidget(m_cancel);

    Localizer &localizer = Localizer::instance();
    m_current->titleLabel()->setText(QStringLiteral("Current Page Only"));
    m_next->titleLabel()->setText(QStringLiteral("Next Page"));
    m_all->titleLabel()->setText(QStringLiteral("All Pages"));
    m_all->detailLabel()->setText(QStringLiteral("Copy to entire document"));
    localizer.bindText(m_current->titleLabel(), "tm_curr_title");
    localizer.bindText(m_next->titleLabel(), "tm_next_title");
    localizer.bindText(m_all->titleLabel(), "tm_all_title");
    localizer.bindText(m_all->detailLabel(), "tm_all_desc");
    localizer.bindText(m_cancel, "tm_cancel");
    // These two detail lines carry a page number, so relabel fills in their text; they are only
    // tagged with their key, not bound to it.
    Localizer::tagKey(m_current->detailLabel(), "tm_curr_desc");
    Localizer::tagKey(m_next->detailLabel(), "tm_next_desc");
    // relabel, run by the localizer, rebuilds every text that holds a page number or is split
    // around a field.
    localizer.bind(this, [this] { relabel(); });

    // Escape hides the card through the controller, which keeps the pending template and the range
    // fields.
    connect(this, &ModalOverlay::dismissed, &m_controller, &TemplateController::hideTemplateModal);
    connect(&m_controller, &TemplateController::templateDialogChanged, this, &TemplateDialog::refresh);
    // Brings the widgets into line with the controller's state at construction.
    refresh();
}

namespace {

// Shows the words of a phrase before and after its {n}, where a page field
// stands; a side without words is hidden.
void splitAroundField(const QString &phrase, QLabel *before, QLabel *after)
{
    // For example, "From {n}" shows "From" before the field and hides the after label, "{n}
    // onward" hides the before label and shows "onward" after, and a phrase with no {n} goes
    // wholly before.
    const qsizetype at = phrase.indexOf(QLatin1String("{n}"));
    const QString head = (at < 0 ? phrase : phrase.left(at)).trimmed();
    // at + 3 skips the three characters of "{n}".
    const QString tail = at < 0 ? QString() : phrase.mid(at + 3).trimmed();
    before->setText(head);
    before->setVisible(!head.isEmpty());
    after->setText(tail);
    after->setVisible(!tail.isEmpty());
}

} // namespace

QWidget *TemplateDialog::buildRangeChoice()
{
    auto *frame = new QFrame(card());
    frame->setObjectName(QStringLiteral("range-choice"));
    auto *badge = new IconBadge(QStringLiteral("sliders-horizontal"), theme::brand, theme::brandSoft,
                                kChoiceBadge, frame);
    m_rangeTitle = makeLabel(QStringLiteral("choice-title"), QStringLiteral("Custom Range"), frame);
    m_fromLabel = makeLabel(QStringLiteral("range-word"), QStringLiteral("From"), frame);
    m_fromAfter = makeLabel(QStringLiteral("range-word"), QString(), frame);
    m_toLabel = makeLabel(QStringLiteral("range-word"), QStringLiteral("to"), frame);
    m_toAfter = makeLabel(QStringLiteral("range-word"), QString(), frame);
    m_from = dialogparts::makePageField(QStringLiteral("range-from"), QStringLiteral("From page"), frame);
    m_to = dialogparts::makePageField(QStringLiteral("range-to"), QStringLiteral("To page"), frame);
    m_applyRange = new QPushButton(QStringLiteral("Apply Range"), frame);
    m_applyRange->setObjectName(QStringLiteral("apply-range-btn"));
    m_applyRange->setProperty("variant", QStringLiteral("primary"));
    m_applyRange->setCursor(Qt::PointingHandCursor);
    // Apply Range becomes the card's default button.
    setDefaultButton(m_applyRange);

    // textEdited fires only for the user's typing, not for setText, so showPageNumber in refresh
    // does not feed back into the controller.
    connect(m_from, &QLineEdit::textEdited, &m_controller, &TemplateController::setRangeFrom);
    connect(m_to, &QLineEdit::textEdited, &m_controller, &TemplateController::setRangeTo);
    connect(m_applyRange, &QPushButton::clicked, this,
            [this] { m_controller.applyTemplate(TemplateTarget::Range); });

    auto *fields = new QHBoxLayout;
    fields->setSpacing(8);
    fields->addWidget(m_fromLabel);
    fields->addWidget(m_from);
    fields->addWidget(m_fromAfter);
    fields->addWidget(m_toLabel);
    fields->addWidget(m_to);
    fields->addWidget(m_toAfter);
    fields->addStretch(1);
    fields->addWidget(m_applyRange);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(8);
    texts->addWidget(m_rangeTitle);
    texts->addLayout(fields);

    auto *layout = new QHBoxLayout(frame);
    // One pixel less than the choice buttons: the frame's border is inside.
    layout->setContentsMargins(11, 9, 11, 11);
    layout->setSpacing(12);
    layout->addWidget(badge, 0, Qt::AlignTop);
    layout->addLayout(texts, 1);

    Localizer &localizer = Localizer::instance();
    localizer.bindText(m_rangeTitle, "tm_cust_title");
    // These labels are only tagged, because relabel splits their phrases around the fields.
    Localizer::tagKey(m_fromLabel, "tm_from");
    Localizer::tagKey(m_toLabel, "tm_to");
    localizer.bindAccessibleName(m_from, "tm_from_page");
    localizer.bindAccessibleName(m_to, "tm_to_page");
    localizer.bindText(m_applyRange, "tm_btn_apply");
    return frame;
}

void TemplateDialog::relabel()
{
    m_current->detailLabel()->setText(trKey("tm_curr_desc", QStringLiteral("Apply to page {n}"))
                                          .replace(QLatin1String("{n}"), QString::number(m_controller.applyPageNumber())));
    m_next->detailLabel()->setText(trKey("tm_next_desc", QStringLiteral("Copy to page {n}"))
                                       .replace(QLatin1String("{n}"), QString::number(m_controller.copyPageNumber())));
    splitAroundField(trKey("tm_from", QStringLiteral("From {n}")), m_fromLabel, m_fromAfter);
    splitAroundField(trKey("tm_to", QStringLiteral("to {n}")), m_toLabel, m_toAfter);
    // Each choice's accessible name joins its title and detail, e.g. "Next Page: Copy to page 3".
    for (TemplateChoiceButton *choice : {m_current, m_next, m_all})
        choice->setAccessibleName(choice->titleLabel()->text() + QStringLiteral(": ")
                                  + choice->detailLabel()->text());
}

void TemplateDialog::refresh()
{
    const TemplateMode mode = m_controller.templateMode();
    // The heading and badge are rebound only when the mode changes, since refresh runs on every
    // change of any dialog field.
    if (m_shownMode != mode) {
        m_shownMode = mode;
        // Rebinding to the mode's keys shows them in the current language.
        Localizer &localizer = Localizer::instance();
        if (mode == TemplateMode::Internal) {
            m_badge->setIconName(QStringLiteral("copy"));
            m_heading->setText(QStringLiteral("Apply Current Boxes"));
            m_description->setText(QStringLiteral("Copy boxes from this page to others."));
            localizer.bindText(m_heading, "tm_title_copy");
            localizer.bindText(m_description, "tm_desc_copy");
        } else {
            m_badge->setIconName(QStringLiteral("file-input"));
            m_heading->setText(QStringLiteral("Apply Loaded Template"));
            m_description->setText(QStringLiteral("Apply the loaded JSON template."));
            localizer.bindText(m_heading, "tm_title_load");
            localizer.bindText(m_description, "tm_desc_load");
        }
    }
    // The Current Page choice is shown only for a loaded template; in Internal mode only Next, All
    // and the range are offered.
    m_current->setVisible(mode == TemplateMode::External);
    relabel();

    // Empty fields (after Cancel) keep what they show; they are preset again
    // before the next opening.
    dialogparts::showPageNumber(m_from, m_controller.rangeFrom());
    dialogparts::showPageNumber(m_to, m_controller.rangeTo());

    // The card opens only on the change from closed to open, so refreshes while it is open do not
    // reopen it or move focus.
    if (m_controller.templateDialogOpen() && !isOpen()) {
        // Focus goes to the first visible choice: Current in External mode, Next otherwise.
        setInitialFocus(mode == TemplateMode::External ? m_current : m_next);
        open();
    } else if (!m_controller.templateDialogOpen() && isOpen()) {
        close();
    }
}

} // namespace tf
