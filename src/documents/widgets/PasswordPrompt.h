#pragma once

#include "ui/ModalOverlay.h"

QT_BEGIN_NAMESPACE
class QLineEdit;
class QPushButton;
class QTimer;
QT_END_NAMESPACE

namespace tf {

class DocumentManager;

// The password question for an encrypted document (`modal-password`): shown
// while the manager's password dialog is the prompt. Enter in the field does
// what "Unlock PDF" does. The field is emptied every time the prompt opens and
// as soon as a password has been handed on. Its texts are not translated.
class PasswordPrompt : public ModalOverlay
{
    Q_OBJECT
public:
    PasswordPrompt(QWidget *host, DocumentManager &manager);
    ~PasswordPrompt() override;

    QLineEdit *field() const { return m_field; }
    QPushButton *unlockButton() const { return m_unlock; }
    QPushButton *noPasswordButton() const { return m_noPassword; }

private:
    void submit();

    DocumentManager &m_manager;
    QLineEdit *m_field;
    QPushButton *m_unlock;
    QPushButton *m_noPassword;
    QTimer *m_delayedOpen;
};

} // namespace tf
