/*
 * Builds the Auto-Balance modal and keeps it a view of the DataEditor's balance dialog state. The
 * editor's balanceDialogChanged signal drives showState, which either closes the card or refills
 * the debit, credit and insert-after choices and the initial balance from that state and then
 * opens it. Calculate, or Return in the initial balance field, packs the choices into a
 * BalanceChoice for confirmBalanceCalc. Close, Cancel and dismissal only ask the editor to hide
 * the modal.
 */
#include "BalanceDialog.h"

#include "ColumnChoices.h"

#include "editor/DataEditor.h"

#include "ui/DialogParts.h"
#include "ui/Icons.h"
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

BalanceDialog::BalanceDialog(DataEditor &editor, QWidget *host)
    : ModalOverlay(host, Placement::Center)
    , m_editor(editor)
{
    setObjectName(QStringLiteral("balance-modal"));
    setCardWidth(460);
    setDismissOnBackdrop(false);
    QVBoxLayout *layout = dialogparts::makeContent(this, QStringLiteral("balance-dialog"));
    QWidget *content = card();

    auto *badge = new dialogparts::IconBadge(QStringLiteral("calculator"), theme::brand, theme::brandSoft, 36, content);
    QLabel *title = makeLabel(QStringLiteral("dialog-title"), QStringLiteral("Auto-Balance"), content);
    Localizer::instance().bindText(title, "bm_title");
    const dialogparts::Heading top = dialogparts::makeHeading(content, badge, title);
    m_close = top.close;
    QHBoxLayout *heading = top.layout;

    m_debit = dialogparts::makeChoice(QStringLiteral("balance-debit"), 12, content);
    m_credit = dialogparts::makeChoice(QStringLiteral("balance-credit"), 12, content);
    m_initial = new QLineEdit(content);
    m_initial->setObjectName(QStringLiteral("balance-initial"));
    m_initial->setAlignment(Qt::AlignRight);
    m_initial->setPlaceholderText(QStringLiteral("0.00"));
    m_insert = dialogparts::makeChoice(QStringLiteral("balance-insert"), 12, content);

    auto *fields = new QGridLayout;
    fields->setHorizontalSpacing(12);
    fields->setVerticalSpacing(4);
    addDebitCreditChoices(fields, m_debit, m_credit, content);
    fields->setRowMinimumHeight(2, 10);
    // The initial balance and insert-after fields span both grid columns, each under a 10-pixel
    // spacer row.
    fields->addWidget(dialogparts::fieldLabel("bm_lbl_init", QStringLiteral("Initial Balance"), m_initial, content), 3, 0, 1, 2);
    fields->addWidget(m_initial, 4, 0, 1, 2);
    fields->setRowMinimumHeight(5, 10);
    fields->addWidget(dialogparts::fieldLabel("bm_lbl_insert", QStringLiteral("Insert After Column..."), m_insert, content), 6, 0, 1, 2);
    fields->addWidget(m_insert, 7, 0, 1, 2);

    m_cancel = new QPushButton(QStringLiteral("Cancel"), content);
    m_cancel->setObjectName(QStringLiteral("dialog-cancel"));
    Localizer::instance().bindText(m_cancel, "bm_cancel");
    m_calculate = dialogparts::primaryButton(QStringLiteral("Calculate"), content);
    m_calculate->setObjectName(QStringLiteral("balance-calc"));
    Localizer::instance().bindText(m_calculate, "bm_calc");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_calculate);

    layout->addLayout(heading);
    layout->addSpacing(18);
    layout->addLayout(fields);
    layout->addSpacing(20);
    layout->addLayout(buttons);
    setInitialFocus(m_debit);
    setDefaultButton(m_calculate);

    // These three only ask the editor to hide the modal; the card closes when showState sees
    // state.open false.
    connect(m_close, &QToolButton::clicked, &m_editor, &DataEditor::hideBalanceModal);
    connect(m_cancel, &QPushButton::clicked, &m_editor, &DataEditor::hideBalanceModal);
    connect(this, &ModalOverlay::dismissed, &m_editor, &DataEditor::hideBalanceModal);
    connect(m_calculate, &QPushButton::clicked, this, &BalanceDialog::calculate);
    connect(m_initial, &QLineEdit::returnPressed, this, &BalanceDialog::calculate);
    connect(&m_editor, &DataEditor::balanceDialogChanged, this, &BalanceDialog::showState);
}

void BalanceDialog::showState()
{
    const BalanceDialogState &state = m_editor.balanceDialog();
    if (!state.open) {
        // Guarded so that a state change while already closed does nothing.
        if (isOpen())
            close();
        return;
    }
    // Each opening rebuilds the choices from the present columns.
    offerColumns(m_debit, state.columnLabels, state.debit);
    offerColumns(m_credit, state.columnLabels, state.credit);
    m_insert->clear();
    for (int column : state.insertColumns)
        m_insert->addItem(state.columnLabels.value(column), column);
    // If insertAfter is not among the offered columns, findData gives -1 and the combo shows no
    // selection, so calculate then sends -1.
    m_insert->setCurrentIndex(m_insert->findData(state.insertAfter));
    // The text field is overwritten from the state on every opening, dropping whatever was typed
    // last time.
    m_initial->setText(state.initialBalance);
    // open() runs on every change while state.open is true, including when the card is already
    // shown.
    open();
}

void BalanceDialog::calculate()
{
    BalanceChoice choice;
    // An unselected or data-less choice becomes -1; the initial balance is passed as raw text.
    choice.debit = m_debit->currentData().isValid() ? m_debit->currentData().toInt() : -1;
    choice.credit = m_credit->currentData().isValid() ? m_credit->currentData().toInt() : -1;
    choice.insertAfter = m_insert->currentData().isValid() ? m_insert->currentData().toInt() : -1;
    choice.initialBalance = m_initial->text();
    m_editor.confirmBalanceCalc(choice);
}

} // namespace tf
