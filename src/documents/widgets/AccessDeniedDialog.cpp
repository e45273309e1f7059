/*
 * Builds the Access Denied card on a ModalOverlay and keeps its visibility in step with the
 * manager's password dialog state. The buttons only call retryPassword and removeFileAndClose. The
 * card opens and closes solely in answer to passwordDialogChanged: it opens on AccessDenied, after
 * a delay when the prompt was up before. It hides at once on None and closes for any other state.
 */
#include "AccessDeniedDialog.h"

#include "ui/DialogParts.h"
#include "documents/DocumentManager.h"
#include "ui/Motion.h"
#include "ui/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tf {

AccessDeniedDialog::AccessDeniedDialog(QWidget *host, DocumentManager &manager)
    : ModalOverlay(host, Placement::Center)
    , m_manager(manager)
    , m_delayedOpen(new QTimer(this))
{
    setObjectName(QStringLiteral("modal-password-error"));
    setCardWidth(400);
    // Neither the backdrop nor Escape dismisses the card. The only ways out are the two buttons,
    // which change the manager's state that the card follows.
    setDismissOnBackdrop(false);
    setDismissOnEscape(false);

    QWidget *c = card();
    auto *layout = dialogparts::cardLayout(c);
    layout->addWidget(dialogparts::iconBadge(QStringLiteral("shield-alert"), theme::danger, QColor(0xfe, 0xf2, 0xf2), c),
                      0, Qt::AlignHCenter);
    layout->addSpacing(16);
    layout->addWidget(dialogparts::title(QStringLiteral("Access Denied"), c));
    layout->addSpacing(8);
    layout->addWidget(dialogparts::bodyText(
        QStringLiteral("The password provided is incorrect or missing. We respect data privacy and cannot "
                       "bypass PDF security."),
        c));
    layout->addSpacing(22);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    m_remove = new QPushButton(QStringLiteral("Remove File"), c);
    m_remove->setMinimumHeight(38);
    m_remove->setCursor(Qt::PointingHandCursor);
    m_remove->setStyleSheet(QStringLiteral("QPushButton { color: %1; font-weight: 600; }"
                                           "QPushButton:hover { background: #fef2f2; border-color: #fecaca; }")
                                .arg(theme::danger.name()));
    m_tryAgain = dialogparts::primaryButton(QStringLiteral("Try Again"), c);
    buttons->addWidget(m_remove, 1);
    buttons->addWidget(m_tryAgain, 1);
    layout->addLayout(buttons);
    setInitialFocus(m_tryAgain);

    connect(m_tryAgain, &QPushButton::clicked, &m_manager, &DocumentManager::retryPassword);
    connect(m_remove, &QPushButton::clicked, &m_manager, &DocumentManager::removeFileAndClose);

    m_delayedOpen->setSingleShot(true);
    // The state is checked again when the delay ends, so the card opens only if it is still Access
    // Denied.
    connect(m_delayedOpen, &QTimer::timeout, this, [this] {
        if (m_manager.passwordDialog() == PasswordDialog::AccessDenied)
            open();
    });
    connect(&m_manager, &DocumentManager::passwordDialogChanged, this,
            [this](PasswordDialog dialog, PasswordDialog previous) {
                // Any state change cancels a pending delayed open. This way a quick Prompt, Access
                // Denied, Prompt sequence cannot leave this card up.
                m_delayedOpen->stop();
                // When the transition duration is zero there is nothing to wait for, so the card
                // opens at once.
                if (dialog == PasswordDialog::AccessDenied) {
                    // After "I don't have the password" the prompt fades out first.
                    if (previous == PasswordDialog::Prompt && Motion::duration(kTransitionMs) > 0)
                        m_delayedOpen->start(Motion::duration(kTransitionMs));
                    else
                        open();
                } else if (dialog == PasswordDialog::None) {
                    hideNow(); // the file was removed: nothing to fade back to
                } else {
                    // Any other state, the prompt after Try Again, closes the card through close()
                    // rather than hideNow().
                    close();
                }
            });
    // When the manager is already in Access Denied at construction, no change signal will come, so
    // the card opens here.
    if (m_manager.passwordDialog() == PasswordDialog::AccessDenied)
        open();
}

AccessDeniedDialog::~AccessDeniedDialog() = default;

} // namespace tf
