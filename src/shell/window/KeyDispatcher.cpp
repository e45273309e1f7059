#include "KeyDispatcher.h"

#include "AppController.h"

#include "editor/widgets/EditorUndoGuard.h"
#include "ui/ModalOverlay.h"
#include "ui/PhysicalKeys.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTextEdit>
#include <QToolButton>

namespace tf {

namespace {

enum class KeyAction {
    None,
    Escape,
    PressButton,
    PressDefault,
    EditorUndo,
    EditorRedo,
    SelectTool,
    SelectAll, // also when nothing is selected: the window's own select-all never runs
    ZoneUndo,
    ZoneRedo,
    HoldSpace,
    DeleteZones,
    CopyZones,
    PasteZones,
    OpenPdf,
    ZoomIn,
    ZoomOut,
    ZoomActual,
    FitPage,
    FitWidth,
};

// The page's zoom keys, by the key's name: Ctrl with +, -, 0, 1, 2.
KeyAction zoomAction(int key)
{
    switch (key) {
    case Qt::Key_Plus:
    case Qt::Key_Equal: // + unshifted on most layouts
        return KeyAction::ZoomIn;
    case Qt::Key_Minus:
        return KeyAction::ZoomOut;
    case Qt::Key_0:
        return KeyAction::ZoomActual;
    case Qt::Key_1:
        return KeyAction::FitPage;
    case Qt::Key_2:
        return KeyAction::FitWidth;
    default:
        return KeyAction::None;
    }
}

// As the toolbar's zoom buttons.
constexpr double kZoomKeyStep = 0.2;

bool ctrlHeld(Qt::KeyboardModifiers modifiers)
{
    // Cmd on macOS arrives as Ctrl, the Ctrl key there as Meta: either counts.
    return modifiers & (Qt::ControlModifier | Qt::MetaModifier);
}

// Dialogs and drawers keep Space for their own buttons.
bool insideOverlay(const QWidget *widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (qobject_cast<const ModalOverlay *>(widget))
            return true;
    }
    return false;
}

bool isTextEntry(const QWidget *widget)
{
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget)
           || qobject_cast<const QTextEdit *>(widget) || qobject_cast<const QPlainTextEdit *>(widget);
}

// Controls that do something with Space themselves: buttons, check boxes and
// switches press, list entries select, menus and combo boxes choose, text
// fields type it.
bool takesSpace(const QWidget *widget)
{
    return isTextEntry(widget) || qobject_cast<const QAbstractButton *>(widget)
           || qobject_cast<const QAbstractItemView *>(widget) || qobject_cast<const QMenu *>(widget)
           || qobject_cast<const QMenuBar *>(widget) || qobject_cast<const QComboBox *>(widget)
           || qobject_cast<const QTabBar *>(widget);
}

// A grid cell being typed in: its editor sits inside the item view. Escape
// there cancels that cell's typing and leaves the rest of the window alone.
bool isCellEditor(const QWidget *widget)
{
    if (!widget)
        return false;
    for (const QWidget *up = widget->parentWidget(); up; up = up->parentWidget()) {
        if (auto *view = qobject_cast<const QAbstractItemView *>(up))
            return widget != view->viewport() && view->viewport()->isAncestorOf(widget);
    }
    return false;
}

// Outside dialogs only a default button answers Enter; here every focused
// push or tool button does, as keyboard users expect.
QAbstractButton *buttonForEnter(QWidget *widget)
{
    if (!qobject_cast<QPushButton *>(widget) && !qobject_cast<QToolButton *>(widget))
        return nullptr;
    auto *button = static_cast<QAbstractButton *>(widget);
    return button->isEnabled() && button->isVisible() ? button : nullptr;
}

// Return in a dialog's field or drop-down presses the dialog's default button,
// as in native dialogs. A field of the data editor's own window has none.
QAbstractButton *defaultButtonFor(QWidget *widget)
{
    const auto *field = qobject_cast<const QLineEdit *>(widget);
    const bool entry = field || qobject_cast<const QAbstractSpinBox *>(widget) || qobject_cast<const QComboBox *>(widget);
    if (!entry || isCellEditor(widget))
        return nullptr;
    for (QWidget *up = widget->parentWidget(); up; up = up->parentWidget()) {
        if (auto *overlay = qobject_cast<ModalOverlay *>(up)) {
            QAbstractButton *button = overlay->defaultButton();
            return overlay->isOpen() && button && button->isEnabled() && button->isVisible() ? button : nullptr;
        }
    }
    return nullptr;
}

KeyAction decide(AppController &app, const QKeyEvent &event, QWidget *focus)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const bool ctrl = ctrlHeld(modifiers);
    const int key = event.key();

    // 1. Escape, whatever has the focus (an open popup or cell editor first
    // takes back its own).
    if (key == Qt::Key_Escape)
        return QApplication::activePopupWidget() || isCellEditor(focus) ? KeyAction::None : KeyAction::Escape;

    if ((key == Qt::Key_Return || key == Qt::Key_Enter)
        && !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        && !QApplication::activePopupWidget()) {
        if (buttonForEnter(focus))
            return KeyAction::PressButton;
        if (defaultButtonFor(focus))
            return KeyAction::PressDefault;
    }

    // 2. The data editor keeps every key but its undo and redo.
    if (app.dataEditor().isOpen()) {
        switch (EditorUndoGuard::actionFor(event)) {
        case EditorUndoGuard::Action::Undo:
            return KeyAction::EditorUndo;
        case EditorUndoGuard::Action::Redo:
            return KeyAction::EditorRedo;
        case EditorUndoGuard::Action::None:
            return KeyAction::None;
        }
    }

    // Open works from anywhere outside the editor, as in every application.
    if (ctrl && key == Qt::Key_O && !(modifiers & (Qt::ShiftModifier | Qt::AltModifier)) && !insideOverlay(focus))
        return KeyAction::OpenPdf;

    // 3. No zone or tool shortcut while the user types.
    if (isTextEntry(focus))
        return KeyAction::None;

    // The page's zoom, outside dialogs and drawers.
    if (ctrl && !(modifiers & Qt::AltModifier) && app.viewer().hasDocument() && !insideOverlay(focus)) {
        if (const KeyAction zoom = zoomAction(key); zoom != KeyAction::None)
            return zoom;
    }

    const PhysicalKey position = physicalKey(event);
    ZoneEditor &zones = app.zoneEditor();
    if (position == PhysicalKey::A)
        return ctrl ? KeyAction::SelectAll : KeyAction::SelectTool;
    if (position == PhysicalKey::Z && ctrl)
        return (modifiers & Qt::ShiftModifier) ? KeyAction::ZoneRedo : KeyAction::ZoneUndo;
    if (position == PhysicalKey::Space) {
        // The hand comes in where Space has no other use: on the page area or
        // on nothing that takes it. An open popup keeps it.
        if (takesSpace(focus) || insideOverlay(focus) || QApplication::activePopupWidget())
            return KeyAction::None;
        return KeyAction::HoldSpace;
    }
    if ((key == Qt::Key_Delete || key == Qt::Key_Backspace) && !app.state().selectedZoneIds.isEmpty())
        return KeyAction::DeleteZones;
    if (position == PhysicalKey::C && ctrl && !app.state().selectedZoneIds.isEmpty())
        return KeyAction::CopyZones;
    if (position == PhysicalKey::V && ctrl && !zones.zoneClipboard().isEmpty())
        return KeyAction::PasteZones;
    return KeyAction::None;
}

} // namespace

KeyDispatcher::KeyDispatcher(AppController &app, QWidget *window, QObject *parent)
    : QObject(parent)
    , m_app(app)
    , m_window(window)
{
    qApp->installEventFilter(this);
}

KeyDispatcher::~KeyDispatcher()
{
    qApp->removeEventFilter(this);
}

bool KeyDispatcher::handleGlobalKeyDown(QKeyEvent &event, QWidget *focus)
{
    const KeyAction action = decide(m_app, event, focus);
    ZoneEditor &zones = m_app.zoneEditor();
    switch (action) {
    case KeyAction::None:
        return false;
    case KeyAction::Escape:
        escape();
        break;
    case KeyAction::PressButton:
        if (!event.isAutoRepeat())
            buttonForEnter(focus)->click();
        break;
    case KeyAction::PressDefault:
        if (!event.isAutoRepeat())
            defaultButtonFor(focus)->click();
        break;
    case KeyAction::EditorUndo:
        m_app.dataEditor().customUndo();
        break;
    case KeyAction::EditorRedo:
        m_app.dataEditor().customRedo();
        break;
    case KeyAction::SelectTool:
        zones.setTool(ZoneEditor::Tool::Select);
        break;
    case KeyAction::SelectAll:
        if (zones.tool() == ZoneEditor::Tool::Select)
            zones.selectAllZones();
        break;
    case KeyAction::ZoneUndo:
        m_app.state().undo();
        break;
    case KeyAction::ZoneRedo:
        m_app.state().redo();
        break;
    case KeyAction::HoldSpace:
        // Auto-repeat presses are swallowed too (no scrolling) but change nothing.
        if (!event.isAutoRepeat() && !zones.spaceHeld())
            zones.setSpaceHeld(true);
        break;
    case KeyAction::DeleteZones:
        zones.deleteSelectedZones();
        break;
    case KeyAction::CopyZones:
        zones.copySelectedZones();
        break;
    case KeyAction::PasteZones:
        zones.pasteZones();
        break;
    case KeyAction::OpenPdf:
        if (!event.isAutoRepeat())
            m_app.uploadPdf();
        break;
    case KeyAction::ZoomIn:
        m_app.viewer().changeZoom(kZoomKeyStep);
        break;
    case KeyAction::ZoomOut:
        m_app.viewer().changeZoom(-kZoomKeyStep);
        break;
    case KeyAction::ZoomActual:
        m_app.viewer().setZoom(1.0);
        break;
    case KeyAction::FitPage:
        m_app.viewer().fitTo(PageViewer::Fit::Page);
        break;
    case KeyAction::FitWidth:
        m_app.viewer().fitTo(PageViewer::Fit::Width);
        break;
    }
    event.accept();
    return true;
}

bool KeyDispatcher::handleGlobalKeyUp(QKeyEvent &event, QWidget *focus)
{
    // Releasing Space always ends the temporary hand and a pan, wherever the
    // focus went meanwhile; the release still reaches a control that uses Space.
    if (physicalKey(event) != PhysicalKey::Space || event.isAutoRepeat() || !m_app.zoneEditor().spaceHeld())
        return false;
    m_app.zoneEditor().setSpaceHeld(false);
    return !takesSpace(focus);
}

bool KeyDispatcher::isPropagation(const QKeyEvent &event, QWidget *receiver)
{
    const bool sameEvent = &event == m_lastEvent && event.type() == m_lastType && event.key() == m_lastKey
                           && event.timestamp() == m_lastTimestamp;
    if (sameEvent && m_lastReceiver && receiver != m_lastReceiver && receiver->isAncestorOf(m_lastReceiver))
        return true;
    m_lastEvent = &event;
    m_lastType = event.type();
    m_lastKey = event.key();
    m_lastTimestamp = event.timestamp();
    m_lastReceiver = receiver;
    return false;
}

void KeyDispatcher::escape()
{
    for (const ClosableLayer &layer : std::as_const(m_alsoOnEscape)) {
        if (layer.isOpen())
            layer.close();
    }
    for (const ClosableLayer &layer : std::as_const(m_escapeLayers)) {
        if (layer.isOpen()) {
            layer.close();
            return;
        }
    }
}

bool KeyDispatcher::takesOverride(QKeyEvent &event, QWidget *focus) const
{
    const KeyAction action = decide(m_app, event, focus);
    // Enter and Space never had shortcuts to keep from running.
    return action != KeyAction::None && action != KeyAction::PressButton && action != KeyAction::PressDefault
           && action != KeyAction::HoldSpace;
}

bool KeyDispatcher::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || !m_window || widget->window() != m_window)
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    // A key a widget did not take travels on to its parents through this
    // filter again. By then the first delivery may have moved the focus (a
    // field's Return closed its dialog): deciding again would make one press
    // act twice.
    if (isPropagation(*key, widget))
        return QObject::eventFilter(watched, event);
    QWidget *focus = QApplication::focusWidget();
    switch (type) {
    case QEvent::ShortcutOverride:
        // Taking the override keeps shortcuts and a field's own undo from
        // running; the press that follows does the work.
        if (!takesOverride(*key, focus))
            return QObject::eventFilter(watched, event);
        event->accept();
        return true;
    case QEvent::KeyPress:
        return handleGlobalKeyDown(*key, focus) || QObject::eventFilter(watched, event);
    default:
        return handleGlobalKeyUp(*key, focus) || QObject::eventFilter(watched, event);
    }
}

} // namespace tf
