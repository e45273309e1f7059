#pragma once

#include <QStringList>

QT_BEGIN_NAMESPACE
class QComboBox;
class QGridLayout;
class QWidget;
QT_END_NAMESPACE

namespace tf {

// The withdrawal/debit and deposit/credit drop-downs side by side with their
// labels, in the first two rows of the grid, as the balance dialogs show them.
void addDebitCreditChoices(QGridLayout *fields, QComboBox *debit, QComboBox *credit, QWidget *parent);

// Offers "(None)" and every column label, then selects the column (-1: none).
void offerColumns(QComboBox *choice, const QStringList &labels, int selected);

} // namespace tf
