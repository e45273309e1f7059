#pragma once

#include "ui/ModalOverlay.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tf {

class TemplateController;

// "Save Template": the name the zones of the current page are saved under.
// Opens with the controller's proposed name selected; Enter or "Save File"
// hands the name to the controller, which keeps the dialog open until the
// file is written.
class SaveTemplateDialog : public ModalOverlay
{
    Q_OBJECT
public:
    SaveTemplateDialog(TemplateController &controller, QWidget *host);

    QLineEdit *nameField() const { return m_name; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }
    QLabel *heading() const { return m_heading; }

private:
    void showState(bool open);

    TemplateController &m_controller;
    QLabel *m_heading = nullptr;
    QLabel *m_description = nullptr;
    QLabel *m_label = nullptr;
    QLineEdit *m_name = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_save = nullptr;
};

} // namespace tf
