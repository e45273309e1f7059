#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

QT_BEGIN_NAMESPACE
class QKeyEvent;
class QWidget;
QT_END_NAMESPACE

namespace tf {

class AppController;

// Something Escape can close: a dialog, the data editor, the drawers.
struct ClosableLayer
{
    QString name;
    std::function<bool()> isOpen;
    std::function<void()> close;
};

// The one place where the window's keys are decided. It filters every key
// event of the application aimed at the window, before any field or widget
// sees it, in this order: Escape closes the topmost layer; Enter presses a
// focused button, or from a dialog's field or drop-down the dialog's default
// button; while the data editor is open only its undo and redo keys are
// taken (its grid has Ctrl+Minus for rows); Ctrl+O opens PDFs; while a text
// field has the focus nothing else is; then the page's zoom (Ctrl with +, -,
// 0, 1 for Fit Page, 2 for Fit Width) and the zone shortcuts (A, Ctrl+A,
// Ctrl+Z, Space held, Delete, Ctrl+C, Ctrl+V). Letter
// keys and Space are matched by their position on the keyboard, Escape,
// Delete and Backspace by name; Ctrl and Cmd are the same. Each press is
// decided once, where it is first delivered.
class KeyDispatcher : public QObject
{
    Q_OBJECT
public:
    KeyDispatcher(AppController &app, QWidget *window, QObject *parent = nullptr);
    ~KeyDispatcher() override;

    // Escape closes the first open layer of the list, in its order.
    void setEscapeLayers(QList<ClosableLayer> layers) { m_escapeLayers = std::move(layers); }
    // Layers that every Escape closes as well.
    void setAlsoOnEscape(QList<ClosableLayer> layers) { m_alsoOnEscape = std::move(layers); }

    // True when the key was taken (no widget sees it then).
    bool handleGlobalKeyDown(QKeyEvent &event, QWidget *focus);
    bool handleGlobalKeyUp(QKeyEvent &event, QWidget *focus);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool takesOverride(QKeyEvent &event, QWidget *focus) const;
    // Whether this delivery is the event passed on to a parent of the widget
    // that received it first; remembers a first delivery.
    bool isPropagation(const QKeyEvent &event, QWidget *receiver);
    void escape();

    AppController &m_app;
    QPointer<QWidget> m_window;
    QList<ClosableLayer> m_escapeLayers;
    QList<ClosableLayer> m_alsoOnEscape;
    // The last key event delivered first (only compared, never used).
    const QKeyEvent *m_lastEvent = nullptr;
    int m_lastType = 0;
    int m_lastKey = 0;
    quint64 m_lastTimestamp = 0;
    QPointer<QWidget> m_lastReceiver;
};

} // namespace tf
