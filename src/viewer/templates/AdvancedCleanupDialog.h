#pragma once

#include "TemplateController.h"

#include "ui/ModalOverlay.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QLineEdit;
class QToolButton;

namespace tf {

// "Advanced Cleanup": removes zones from the current page, all pages or a page
// range, optionally only the zones of one name. Shows the controller's
// clean-up dialog state and forwards the user's input. Its texts are English
// in every interface language.
class AdvancedCleanupDialog : public ModalOverlay
{
    Q_OBJECT
public:
    AdvancedCleanupDialog(TemplateController &controller, QWidget *host);

    QPushButton *scopeButton(CleanupScope scope) const;
    QWidget *rangeFields() const { return m_rangeFields; }
    QLineEdit *fromField() const { return m_from; }
    QLineEdit *toField() const { return m_to; }
    QLineEdit *tagField() const { return m_tag; }
    QPushButton *executeButton() const { return m_execute; }
    QPushButton *cancelButton() const { return m_cancel; }
    QToolButton *closeButton() const { return m_close; }

private:
    QWidget *buildScopeSelector();
    QWidget *buildRangeFields();
    void refresh();

    TemplateController &m_controller;
    QButtonGroup *m_scopes = nullptr;
    QWidget *m_rangeFields = nullptr;
    QLineEdit *m_from = nullptr;
    QLineEdit *m_to = nullptr;
    QLineEdit *m_tag = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_execute = nullptr;
    QToolButton *m_close = nullptr;
};

} // namespace tf
