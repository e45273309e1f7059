/*
 * Builds the modal for checking a table's running balance column and keeps it a view of a
 * StatementBalanceCheck. The checker owns the open state, the column setup and the verdict. Its
 * dialogOpenChanged signal drives showOpen, which refills the three column choices and opens or
 * closes the card, and its resultChanged signal drives showVerdict. Every way of closing goes
 * through the checker's closeDialog rather than closing the card directly. Check, or Return in the
 * opening field, hands the chosen columns and the raw opening text to check.
 */
#include "BalanceCheckDialog.h"

#include "ColumnChoices.h"

#include "editor/StatementBalanceCheck.h"

#include "ui/DialogParts.h"
#include "ui/Localizer.h"
#include "ui/Theme.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tf {

using dialogparts::makeLabel;

BalanceCheckDialog::BalanceCheckDialog(StatementBalanceCheck &check, QWidget *host)
    : ModalOverlay(host, Placement::Center)
    , m_check(check)
{
    setObjectName(QStringLiteral("balance-check-modal"));
    setCardWidth(500);
    // Clicking outside the card leaves it open.
    setDismissOnBackdrop(false);
    QVBoxLayout *layout = dialogparts::makeContent(this, QStringLiteral("balance-check-dialog"));
    QWidget *content = card();

    auto *badge = new dialogparts::IconBadge(QStringLiteral("check"), theme::success, QColor(0xdc, 0xfc, 0xe7), 36, content);
    QLabel *title = makeLabel(QStringLiteral("dialog-title"), QStringLiteral("Check Against Statement Balance"), content);
    Localizer::instance().bindText(title, "chk_title");
    QLabel *subtitle = makeLabel(QStringLiteral("dialog-desc"),
                                 QStringLiteral("Every row must carry the balance on to the cent."), content);
    Localizer::instance().bindText(subtitle, "chk_desc");
    subtitle->setWordWrap(true);
    const dialogparts::Heading top = dialogparts::makeHeading(content, badge, title, subtitle);
    m_close = top.close;

    m_debit = dialogparts::makeChoice(QStringLiteral("check-debit"), 12, content);
    m_credit = dialogparts::makeChoice(QStringLiteral("check-credit"), 12, content);
    m_balance = dialogparts::makeChoice(QStringLiteral("check-balance"), 12, content);
    m_opening = new QLineEdit(content);
    m_opening->setObjectName(QStringLiteral("check-opening"));
    m_opening->setAlignment(Qt::AlignRight);
    Localizer::instance().bindPlaceholder(m_opening, "chk_opening_hint");
    // Falls back to the English hint when the localizer leaves the placeholder empty.
    if (m_opening->placeholderText().isEmpty())
        m_opening->setPlaceholderText(QStringLiteral("From the first printed balance"));

    auto *fields = new QGridLayout;
    fields->setHorizontalSpacing(12);
    fields->setVerticalSpacing(4);
    addDebitCreditChoices(fields, m_debit, m_credit, content);
    // Row 2 stays empty as a 10-pixel gap between what addDebitCreditChoices adds and the balance
    // and opening fields in rows 3 and 4.
    fields->setRowMinimumHeight(2, 10);
    fields->addWidget(dialogparts::fieldLabel("chk_lbl_balance", QStringLiteral("Statement Balance Column"), m_balance, content), 3, 0);
    fields->addWidget(dialogparts::fieldLabel("chk_lbl_opening", QStringLiteral("Opening Balance (optional)"), m_opening, content), 3, 1);
    fields->addWidget(m_balance, 4, 0);
    fields->addWidget(m_opening, 4, 1);

    m_verdict = new QLabel(content);
    m_verdict->setObjectName(QStringLiteral("check-verdict"));
    m_verdict->setWordWrap(true);
    // The verdict can be selected, copied and reached by keyboard focus; it stays hidden until
    // showVerdict has a non-empty verdict to show.
    m_verdict->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_verdict->setFocusPolicy(Qt::StrongFocus);
    m_verdict->hide();

    m_done = new QPushButton(QStringLiteral("Close"), content);
    m_done->setObjectName(QStringLiteral("dialog-cancel"));
    Localizer::instance().bindText(m_done, "chk_close");
    m_run = dialogparts::primaryButton(QStringLiteral("Check"), content);
    m_run->setObjectName(QStringLiteral("check-run"));
    Localizer::instance().bindText(m_run, "chk_run");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_done);
    buttons->addWidget(m_run);

    layout->addLayout(top.layout);
    layout->addSpacing(18);
    layout->addLayout(fields);
    layout->addSpacing(14);
    layout->addWidget(m_verdict);
    layout->addSpacing(14);
    layout->addLayout(buttons);
    // Focus starts on the debit choice, and Return triggers Check.
    setInitialFocus(m_debit);
    setDefaultButton(m_run);

    // These three only ask the checker to close; the card itself closes in showOpen when the
    // checker reports dialogOpenChanged(false).
    connect(m_close, &QToolButton::clicked, &m_check, &StatementBalanceCheck::closeDialog);
    connect(m_done, &QPushButton::clicked, &m_check, &StatementBalanceCheck::closeDialog);
    connect(this, &ModalOverlay::dismissed, &m_check, &StatementBalanceCheck::closeDialog);
    connect(m_run, &QPushButton::clicked, this, &BalanceCheckDialog::runCheck);
    connect(m_opening, &QLineEdit::returnPressed, this, &BalanceCheckDialog::runCheck);
    connect(&m_check, &StatementBalanceCheck::dialogOpenChanged, this, &BalanceCheckDialog::showOpen);
    connect(&m_check, &StatementBalanceCheck::resultChanged, this, &BalanceCheckDialog::showVerdict);
}

void BalanceCheckDialog::showOpen(bool shown)
{
    if (!shown) {
        // The isOpen guard makes a repeated false harmless.
        if (isOpen())
            close();
        return;
    }
    // Each opening offers the present columns of the table to check.
    const StatementBalanceCheck::Setup setup = m_check.setup();
    offerColumns(m_debit, setup.columnLabels, setup.columns.debit);
    offerColumns(m_credit, setup.columnLabels, setup.columns.credit);
    offerColumns(m_balance, setup.columnLabels, setup.columns.balance);
    // Refreshing the verdict before open() shows the checker's current verdict rather than what
    // the label held at the last closing.
    showVerdict();
    open();
}

void BalanceCheckDialog::showVerdict()
{
    const QString verdict = m_check.verdict();
    m_verdict->setVisible(!verdict.isEmpty());
    m_verdict->setText(verdict);
    m_verdict->setAccessibleName(verdict);
    // Red when the checker reports a problem, or when a result exists and does not hold; green
    // otherwise, including while there is no result.
    const bool bad = !m_check.problem().isEmpty() || (m_check.result() && !m_check.result()->holds());
    m_verdict->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 6px; padding: 8px; }")
                                 .arg(bad ? QStringLiteral("#991b1b") : QStringLiteral("#166534"),
                                      bad ? QStringLiteral("#fee2e2") : QStringLiteral("#dcfce7")));
}

void BalanceCheckDialog::runCheck()
{
    const auto column = [](const QComboBox *choice) {
        // A combo with no current item, or one whose item carries no data, yields -1.
        return choice->currentData().isValid() ? choice->currentData().toInt() : -1;
    };
    // The opening balance text is passed unparsed, even when empty.
    m_check.check(BalanceCheckColumns{column(m_debit), column(m_credit), column(m_balance)}, m_opening->text());
}

} // namespace tf
