#pragma once

#include <QAbstractButton>
#include <QEasingCurve>
#include <QPointer>
#include <QWidget>

#include <functional>

QT_BEGIN_NAMESPACE
class QVariantAnimation;
QT_END_NAMESPACE

namespace tf {

// A dialog drawn inside the main window: a dimming backdrop over the whole
// window and a white card, centred (dialogs) or along the left or right edge
// (drawers). It fades or slides in and out (at once in low-spec mode) and
// never blocks the event loop, so tests drive it like any widget.
//
// The owner fills card() with its content. Escape and a press on the backdrop
// dismiss it when allowed; dismissed() tells the owner, which decides what a
// dismissal means for its state.
class ModalOverlay : public QWidget
{
    Q_OBJECT
public:
    enum class Placement { Center, Left, Right };

    // host: the window to cover; the overlay follows its size.
    explicit ModalOverlay(QWidget *host, Placement placement = Placement::Center);
    ~ModalOverlay() override;

    QWidget *card() const { return m_card; }
    // Width of the card (for drawers, the drawer's width).
    void setCardWidth(int width);
    void setDismissOnBackdrop(bool on) { m_dismissOnBackdrop = on; }
    void setDismissOnEscape(bool on) { m_dismissOnEscape = on; }
    // How a centred card comes in: over ms with the easing, growing from
    // startScale to full size and rising from rise pixels below its place;
    // fadeCard fades the card itself in as well as the backdrop.
    struct Transition
    {
        int ms = 300;
        QEasingCurve easing = QEasingCurve::OutCubic;
        qreal startScale = 1;
        int rise = 12;
        bool fadeCard = false;
    };
    void setOpenTransition(const Transition &transition) { m_transition = transition; }
    // Whether the open and close may move at all (besides low-spec mode, where
    // they never do); for overlays that follow the animations setting.
    void setMotionAllowed(std::function<bool()> allowed) { m_motionAllowed = std::move(allowed); }
    // The widget that takes the focus when the overlay opens.
    void setInitialFocus(QWidget *widget) { m_initialFocus = widget; }
    // The button Return presses from a field or drop-down of the card (the
    // window's key dispatcher does the pressing).
    void setDefaultButton(QAbstractButton *button) { m_defaultButton = button; }
    QAbstractButton *defaultButton() const { return m_defaultButton; }

    // Open from open() until close() or hideNow(), while it may still be
    // fading out.
    bool isOpen() const { return m_open; }

    void open();
    // Fades out; the overlay is hidden when the fade ends.
    void close();
    void hideNow();

    // The fade or slide time in milliseconds (before low-spec mode applies).
    static constexpr int kTransitionMs = 300;

signals:
    void opened();
    // The overlay is hidden (after close's fade, or at once by hideNow).
    void hidden();
    // Escape or a press on the backdrop asked to close it.
    void dismissed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // While open, Tab and Shift+Tab go round the card's controls only.
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void animateTo(qreal target);
    void placeCard();
    void applyEffects();

    QWidget *m_host;
    Placement m_placement;
    QWidget *m_card;
    QVariantAnimation *m_animation;
    QPointer<QWidget> m_initialFocus;
    QPointer<QAbstractButton> m_defaultButton;
    QPointer<QWidget> m_focusBefore;
    qreal m_progress = 0; // 0 hidden .. 1 fully shown
    int m_cardWidth = 420;
    bool m_open = false;
    bool m_dismissOnBackdrop = true;
    bool m_dismissOnEscape = true;
    Transition m_transition;
    std::function<bool()> m_motionAllowed;
};

} // namespace tf
