/*
 * Fills the column drop-downs that the balance dialogs share: a debit/credit pair laid out with
 * their labels, and a helper that lists a sheet's columns with a "(None)" entry.
 */
#include "ColumnChoices.h"

#include "ui/DialogParts.h"
#include "ui/Localizer.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace tf {

void addDebitCreditChoices(QGridLayout *fields, QComboBox *debit, QComboBox *credit, QWidget *parent)
{
    fields->addWidget(dialogparts::fieldLabel("bm_lbl_debit", QStringLiteral("Withdrawal / Debit Column"), debit, parent), 0, 0);
    fields->addWidget(dialogparts::fieldLabel("bm_lbl_credit", QStringLiteral("Deposit / Credit Column"), credit, parent), 0, 1);
    fields->addWidget(debit, 1, 0);
    fields->addWidget(credit, 1, 1);
}

// Each item's data is its column index, with -1 for "(None)". With labels {Date, Amount} and
// selected 1, the items are (None)/-1, Date/0 and Amount/1, and Amount becomes current. If
// selected is not offered, findData gives -1 and no item is current.
void offerColumns(QComboBox *choice, const QStringList &labels, int selected)
{
    choice->clear();
    choice->addItem(trKey("bm_none", QStringLiteral("(None)")), -1);
    for (int i = 0; i < labels.size(); ++i)
        choice->addItem(labels.at(i), i);
    choice->setCurrentIndex(choice->findData(selected));
}

} // namespace tf
