#pragma once

#include "ui/ModalOverlay.h"

#include <functional>

QT_BEGIN_NAMESPACE
class QToolButton;
QT_END_NAMESPACE

namespace tf {

// "Keyboard Shortcuts": two columns of actions with their keys drawn as key
// caps. The card springs in (slightly overshooting) unless animations are
// off or the window runs in low-spec mode; the cross, a press beside the card
// and Escape close it.
class ShortcutsDialog : public ModalOverlay
{
    Q_OBJECT
public:
    // animationsOn: the start-up animations setting, read at every opening.
    ShortcutsDialog(QWidget *host, std::function<bool()> animationsOn);

    void openShortcuts() { open(); }
    void closeShortcuts() { close(); }
    QToolButton *closeButton() const { return m_close; }

    static constexpr int kOpenMs = 300;

private:
    QToolButton *m_close = nullptr;
};

} // namespace tf
