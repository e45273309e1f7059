/*
 * Builds the first-run welcome card on ModalOverlay and ties it to the TutorialController. The two
 * buttons call the controller directly, and the controller's welcomeOpenChanged signal is the one
 * thing here that opens or hides the card. Backdrop clicks and Escape are turned off here, so the
 * card's visibility follows the controller's flag.
 */
#include "WelcomeDialog.h"

#include "TutorialController.h"

#include "ui/DialogParts.h"
#include "ui/Localizer.h"
#include "ui/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tf {

WelcomeDialog::WelcomeDialog(QWidget *host, TutorialController &tutorial, std::function<bool()> animationsOn)
    : ModalOverlay(host, Placement::Center)
{
    setObjectName(QStringLiteral("welcome-modal"));
    setCardWidth(420);
    setDismissOnBackdrop(false);
    setDismissOnEscape(false);
    // The card opens by fading in and growing from 95% to full size over kOpenMs (400 ms), with no
    // upward rise.
    Transition transition;
    transition.ms = kOpenMs;
    transition.easing = QEasingCurve::OutQuad;
    transition.startScale = 0.95;
    transition.rise = 0;
    transition.fadeCard = true;
    setOpenTransition(transition);
    setMotionAllowed(std::move(animationsOn));

    QWidget *c = card();
    Localizer &localizer = Localizer::instance();
    auto *layout = dialogparts::cardLayout(c);
    layout->addWidget(dialogparts::iconBadge(QStringLiteral("graduation-cap"), theme::brand, theme::brandSoft, c), 0,
                      Qt::AlignHCenter);
    layout->addSpacing(16);
    QLabel *title = dialogparts::title(QStringLiteral("Welcome to Tallyfold!"), c);
    localizer.bindText(title, "tut_wel_title");
    layout->addWidget(title);
    layout->addSpacing(8);
    QLabel *text =
        dialogparts::bodyText(QStringLiteral("Want to see a quick guide on how to extract bank data like a Pro?"), c);
    localizer.bindText(text, "tut_wel_desc");
    layout->addWidget(text);
    layout->addSpacing(22);

    m_skip = new QPushButton(QStringLiteral("No, Skip"), c);
    m_skip->setObjectName(QStringLiteral("tut-skip"));
    m_skip->setCursor(Qt::PointingHandCursor);
    m_skip->setMinimumHeight(38);
    localizer.bindText(m_skip, "tut_skip");
    m_start = dialogparts::primaryButton(QStringLiteral("Let's Go! 🚀"), c);
    m_start->setObjectName(QStringLiteral("tut-start"));
    localizer.bindText(m_start, "tut_start");
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addWidget(m_skip, 1);
    buttons->addWidget(m_start, 1);
    layout->addLayout(buttons);
    // The start button takes the initial focus, which makes starting the tour the keyboard
    // default.
    setInitialFocus(m_start);

    // Skipping stores the answer and sets the welcome flag to false, which comes back through
    // welcomeOpenChanged below and hides the card.
    connect(m_skip, &QPushButton::clicked, &tutorial, &TutorialController::skipTutorialPermanently);
    connect(m_start, &QPushButton::clicked, &tutorial, &TutorialController::startTutorial);
    // hideNow hides without a closing transition, so on "Let's Go!" the card is already gone when
    // the controller emits the first stepShown right after.
    connect(&tutorial, &TutorialController::welcomeOpenChanged, this, [this](bool shown) {
        if (shown)
            open();
        else
            hideNow();
    });
}

} // namespace tf
