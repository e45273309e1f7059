#pragma once

#include "ui/ModalOverlay.h"

QT_BEGIN_NAMESPACE
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
QT_END_NAMESPACE

namespace tf {

class StatementBalanceCheck;

// "Check against statement balance": the debit, credit and balance columns,
// an optional opening balance, and the verdict once checked. Shows the
// checker's state and forwards Check to it.
class BalanceCheckDialog : public ModalOverlay
{
    Q_OBJECT
public:
    BalanceCheckDialog(StatementBalanceCheck &check, QWidget *host);

    QComboBox *debitChoice() const { return m_debit; }
    QComboBox *creditChoice() const { return m_credit; }
    QComboBox *balanceChoice() const { return m_balance; }
    QLineEdit *openingField() const { return m_opening; }
    QPushButton *checkButton() const { return m_run; }
    QLabel *verdictLabel() const { return m_verdict; }

private:
    void showOpen(bool shown);
    void showVerdict();
    void runCheck();

    StatementBalanceCheck &m_check;
    QComboBox *m_debit = nullptr;
    QComboBox *m_credit = nullptr;
    QComboBox *m_balance = nullptr;
    QLineEdit *m_opening = nullptr;
    QLabel *m_verdict = nullptr;
    QPushButton *m_run = nullptr;
    QPushButton *m_done = nullptr;
    QToolButton *m_close = nullptr;
};

} // namespace tf
