#pragma once

#include "ui/ModalOverlay.h"

QT_BEGIN_NAMESPACE
class QPushButton;
class QTimer;
QT_END_NAMESPACE

namespace tf {

class DocumentManager;

// Shown when the password is wrong or the user has none
// (`modal-password-error`), while the manager's password dialog is Access
// Denied. "Try Again" goes back to the prompt; "Remove File" removes the
// document and hides the dialog at once. Its texts are not translated.
class AccessDeniedDialog : public ModalOverlay
{
    Q_OBJECT
public:
    AccessDeniedDialog(QWidget *host, DocumentManager &manager);
    ~AccessDeniedDialog() override;

    QPushButton *tryAgainButton() const { return m_tryAgain; }
    QPushButton *removeButton() const { return m_remove; }

private:
    DocumentManager &m_manager;
    QPushButton *m_tryAgain;
    QPushButton *m_remove;
    QTimer *m_delayedOpen;
};

} // namespace tf
