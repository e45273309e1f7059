#pragma once

#include "ui/ModalOverlay.h"

QT_BEGIN_NAMESPACE
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
QT_END_NAMESPACE

namespace tf {

class DataEditor;

// "Auto-Balance": the debit and credit columns side by side, the initial
// balance and the column to insert after. Shows the editor's dialog state and
// forwards Calculate to confirmBalanceCalc.
class BalanceDialog : public ModalOverlay
{
    Q_OBJECT
public:
    BalanceDialog(DataEditor &editor, QWidget *host);

    QComboBox *debitChoice() const { return m_debit; }
    QComboBox *creditChoice() const { return m_credit; }
    QLineEdit *initialBalanceField() const { return m_initial; }
    QComboBox *insertChoice() const { return m_insert; }
    QPushButton *calculateButton() const { return m_calculate; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    void showState();
    void calculate();

    DataEditor &m_editor;
    QComboBox *m_debit = nullptr;
    QComboBox *m_credit = nullptr;
    QLineEdit *m_initial = nullptr;
    QComboBox *m_insert = nullptr;
    QPushButton *m_calculate = nullptr;
    QPushButton *m_cancel = nullptr;
    QToolButton *m_close = nullptr;
};

} // namespace tf
