/*
 * Builds the centred password prompt for an encrypted document. It opens only while
 * DocumentManager::passwordDialog() is Prompt, and Escape or a backdrop press cannot dismiss it.
 * Enter in the field and the unlock button both go through submit(), which hands the text to
 * submitPdfPassword. The no-password button calls the manager directly. When the dialog changes
 * back to Prompt from AccessDenied, a single-shot timer delays opening so the other dialog can
 * fade out, and the timeout checks the state again.
 */
#include "PasswordPrompt.h"

#include "ui/DialogParts.h"
#include "documents/DocumentManager.h"
#include "ui/Motion.h"
#include "ui/Theme.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tf {

PasswordPrompt::PasswordPrompt(QWidget *host, DocumentManager &manager)
    : ModalOverlay(host, Placement::Center)
    , m_manager(manager)
    , m_delayedOpen(new QTimer(this))
{
    setObjectName(QStringLiteral("modal-password"));
    setCardWidth(400);
    // Only the two buttons lead out of the prompt.
    setDismissOnBackdrop(false);
    setDismissOnEscape(false);

    QWidget *c = card();
    auto *layout = dialogparts::cardLayout(c);
    layout->addWidget(dialogparts::iconBadge(QStringLiteral("lock"), theme::brand, theme::brandSoft, c), 0,
                      Qt::AlignHCenter);
    layout->addSpacing(16);
    layout->addWidget(dialogparts::title(QStringLiteral("Protected Document"), c));
    layout->addSpacing(8);
    layout->addWidget(
        dialogparts::bodyText(QStringLiteral("This PDF is encrypted. Please enter the password to unlock it."), c));
    layout->addSpacing(20);

    m_field = new QLineEdit(c);
    m_field->setObjectName(QStringLiteral("pdf-password-input"));
    m_field->setEchoMode(QLineEdit::Password);
    m_field->setPlaceholderText(QStringLiteral("Enter Password"));
    // The placeholder disappears as soon as the user types; the name stays.
    m_field->setAccessibleName(QStringLiteral("Password"));
    m_field->setMinimumHeight(38);
    m_field->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_field);
    layout->addSpacing(12);

    m_unlock = dialogparts::primaryButton(QStringLiteral("Unlock PDF"), c);
    // Auto-default is off, and the unlock button is made the default explicitly below.
    m_unlock->setAutoDefault(false);
    layout->addWidget(m_unlock);
    layout->addSpacing(6);
    m_noPassword = dialogparts::linkButton(QStringLiteral("I don't have the password"), c);
    layout->addWidget(m_noPassword, 0, Qt::AlignHCenter);
    setInitialFocus(m_field);
    setDefaultButton(m_unlock);

    // Both inputs use submit(), so the open check and the clearing apply to each.
    connect(m_field, &QLineEdit::returnPressed, this, &PasswordPrompt::submit);
    connect(m_unlock, &QPushButton::clicked, this, &PasswordPrompt::submit);
    connect(m_noPassword, &QPushButton::clicked, &m_manager, &DocumentManager::userHasNoPassword);

    m_delayedOpen->setSingleShot(true);
    connect(m_delayedOpen, &QTimer::timeout, this, [this] {
        // The state is read again on timeout, because the manager may have left Prompt while the
        // timer ran.
        if (m_manager.passwordDialog() == PasswordDialog::Prompt)
            open();
    });
    connect(&m_manager, &DocumentManager::passwordDialogChanged, this,
            [this](PasswordDialog dialog, PasswordDialog previous) {
                // Any dialog change cancels a pending delayed open first, so a stale timer cannot
                // reopen the prompt later.
                m_delayedOpen->stop();
                if (dialog != PasswordDialog::Prompt) {
                    close();
                    return;
                }
                // Cleared on every entry into Prompt, including a retry after a wrong password, so
                // an old attempt never shows again.
                m_field->clear();
                // Coming back from Access Denied: that dialog fades out first.
                if (previous == PasswordDialog::AccessDenied && Motion::duration(kTransitionMs) > 0)
                    m_delayedOpen->start(Motion::duration(kTransitionMs));
                else
                    open();
            });
    // Applies a prompt that is already pending at construction, since the signal only reports
    // changes.
    if (m_manager.passwordDialog() == PasswordDialog::Prompt)
        open();
}

PasswordPrompt::~PasswordPrompt() = default;

void PasswordPrompt::submit()
{
    // Ignores Enter or clicks while closed, for instance during the delayed open.
    if (!isOpen())
        return;
    m_manager.submitPdfPassword(m_field->text());
    // Once handed on, the password does not stay in the widget.
    if (m_manager.passwordDialog() != PasswordDialog::Prompt)
        m_field->clear();
}

} // namespace tf
