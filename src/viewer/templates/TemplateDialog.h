#pragma once

#include "TemplateController.h"

#include "ui/ModalOverlay.h"

#include <QPushButton>

class QLabel;
class QLineEdit;

namespace tf {

namespace dialogparts {
class IconBadge;
}

// One choice of the template dialog: a full-width button with an icon, a bold
// title and a one-line detail.
class TemplateChoiceButton : public QPushButton
{
    Q_OBJECT
public:
    TemplateChoiceButton(const QString &iconName, QWidget *parent);
    QLabel *titleLabel() const { return m_title; }
    QLabel *detailLabel() const { return m_detail; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    QLabel *m_title;
    QLabel *m_detail;
};

// "Apply Current Boxes" / "Apply Loaded Template": where the zones go. Shows
// the TemplateController's template dialog state and forwards the choices.
class TemplateDialog : public ModalOverlay
{
    Q_OBJECT
public:
    TemplateDialog(TemplateController &controller, QWidget *host);

    QLabel *heading() const { return m_heading; }
    QLabel *description() const { return m_description; }
    TemplateChoiceButton *currentChoice() const { return m_current; }
    TemplateChoiceButton *nextChoice() const { return m_next; }
    TemplateChoiceButton *allChoice() const { return m_all; }
    QLineEdit *fromField() const { return m_from; }
    QLineEdit *toField() const { return m_to; }
    QPushButton *applyRangeButton() const { return m_applyRange; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    QWidget *buildRangeChoice();
    void relabel();
    void refresh();

    TemplateController &m_controller;
    dialogparts::IconBadge *m_badge = nullptr;
    QLabel *m_heading = nullptr;
    QLabel *m_description = nullptr;
    TemplateChoiceButton *m_current = nullptr;
    TemplateChoiceButton *m_next = nullptr;
    TemplateChoiceButton *m_all = nullptr;
    QLabel *m_rangeTitle = nullptr;
    // The words around the two page fields: each phrase ("From {n}", "to {n}")
    // is split where its field stands.
    QLabel *m_fromLabel = nullptr;
    QLabel *m_fromAfter = nullptr;
    QLabel *m_toLabel = nullptr;
    QLabel *m_toAfter = nullptr;
    QLineEdit *m_from = nullptr;
    QLineEdit *m_to = nullptr;
    QPushButton *m_applyRange = nullptr;
    QPushButton *m_cancel = nullptr;
    std::optional<TemplateMode> m_shownMode;
};

} // namespace tf
