#pragma once

#include "ui/ModalOverlay.h"

QT_BEGIN_NAMESPACE
class QLabel;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class QToolButton;
QT_END_NAMESPACE

namespace tf {

class SmartCategorizer;
class SummaryTableModel;

// "Financial Summary": one read-only row per category with its debits,
// credits and net, a search field, the footer totals and Copy. Shows the
// summary the categorizer computed at the opening; close() (the cross,
// Escape) hides it.
class FinancialSummaryDialog : public ModalOverlay
{
    Q_OBJECT
public:
    FinancialSummaryDialog(SmartCategorizer &categorizer, QWidget *host);

    QTableView *table() const { return m_table; }
    SummaryTableModel *tableModel() const { return m_model; }
    QSortFilterProxyModel *proxy() const { return m_proxy; }
    QLineEdit *searchField() const { return m_search; }
    QLabel *totalDebit() const { return m_debit; }
    QLabel *totalCredit() const { return m_credit; }
    QLabel *netResult() const { return m_net; }
    QPushButton *copyButton() const { return m_copy; }
    QPushButton *csvButton() const { return m_csv; }
    QToolButton *closeButton() const { return m_close; }

    static constexpr int kCopiedMs = 2000;

private:
    void showState();
    void showCopied();

    SmartCategorizer &m_categorizer;
    SummaryTableModel *m_model = nullptr;
    QSortFilterProxyModel *m_proxy = nullptr;
    QTableView *m_table = nullptr;
    QLineEdit *m_search = nullptr;
    QLabel *m_debit = nullptr;
    QLabel *m_credit = nullptr;
    QLabel *m_net = nullptr;
    QPushButton *m_copy = nullptr;
    QPushButton *m_csv = nullptr;
    QToolButton *m_close = nullptr;
    QString m_copyLabel;
};

} // namespace tf
