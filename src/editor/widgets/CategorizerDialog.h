#pragma once

#include "ui/ModalOverlay.h"

QT_BEGIN_NAMESPACE
class QComboBox;
class QPushButton;
class QStackedWidget;
class QToolButton;
QT_END_NAMESPACE

namespace tf {

class CategorizerWorkView;
class SmartCategorizer;

// "Smart Categorizer": the setup view that maps the columns, then the work
// view where rules are made, previewed and applied. Shows the categorizer's
// state and forwards every action to it; close() (the cross, Escape) keeps
// everything for the next opening.
class CategorizerDialog : public ModalOverlay
{
    Q_OBJECT
public:
    CategorizerDialog(SmartCategorizer &categorizer, QWidget *host);

    QComboBox *conceptChoice() const { return m_concept; }
    QComboBox *insertChoice() const { return m_insert; }
    QComboBox *debitChoice() const { return m_debit; }
    QComboBox *creditChoice() const { return m_credit; }
    QPushButton *startButton() const { return m_start; }
    QToolButton *closeButton() const { return m_close; }
    CategorizerWorkView *workView() const { return m_work; }
    bool showsWorkView() const;

private:
    QWidget *buildSetupView();
    void showState();
    void startAnalysis();

    SmartCategorizer &m_categorizer;
    QStackedWidget *m_views = nullptr;
    QWidget *m_setup = nullptr;
    CategorizerWorkView *m_work = nullptr;
    QComboBox *m_concept = nullptr;
    QComboBox *m_insert = nullptr;
    QComboBox *m_debit = nullptr;
    QComboBox *m_credit = nullptr;
    QPushButton *m_start = nullptr;
    QToolButton *m_close = nullptr;
};

} // namespace tf
