#pragma once

#include "ui/ModalOverlay.h"

#include <functional>

QT_BEGIN_NAMESPACE
class QPushButton;
QT_END_NAMESPACE

namespace tf {

class TutorialController;

// The first-run welcome: a card offering the guided tour. It has no close
// button; only "No, Skip" and "Let's Go!" end it (Escape and the backdrop do
// nothing).
class WelcomeDialog : public ModalOverlay
{
    Q_OBJECT
public:
    // animationsOn: whether the card may grow and fade in.
    WelcomeDialog(QWidget *host, TutorialController &tutorial, std::function<bool()> animationsOn);

    QPushButton *skipButton() const { return m_skip; }
    QPushButton *startButton() const { return m_start; }

    static constexpr int kOpenMs = 400;

private:
    QPushButton *m_skip = nullptr;
    QPushButton *m_start = nullptr;
};

} // namespace tf
