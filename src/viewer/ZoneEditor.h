#pragma once

#include "viewer/ZoneGeometry.h"

#include "core/Zone.h"

#include <QMap>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <optional>

namespace tf {

class AppState;

// Where the pointer is, in the two frames the editor needs.
struct PointerPos
{
    QPointF overlay; // overlay pixels (see canvasCoords)
    // Position in the window (or on the screen). Panning reads this one: the
    // overlay scrolls along with the page, so overlay positions would chase
    // their own scrolling.
    QPoint window;
};

// Asks an OK/Cancel question and calls answer later with true for OK. The
// answer may come after other user actions ran; it may never come.
using ConfirmFunction =
    std::function<void(const QString &question, std::function<void(bool)> answer)>;

// The zone editor's behaviour without any widget: tools, selection, drawing,
// moving, resizing, box selection, panning, and the zone operations of the
// zone list and the keyboard. It edits the AppState's zones and asks for
// redraws through the AppState's signals (overlayChanged, zoneListChanged,
// previewChanged, historyChanged); the overlay widget forwards the mouse here
// and paints from the getters.
//
// Geometry: pointer positions and every rectangle returned by a getter are in
// overlay pixels (page fractions times overlaySize()).
//
// Pointer moves are coalesced to one update per display frame: move() only
// stores the position (the newest wins) and emits moveFrameRequested() for the
// first move after an update; the widget answers with a one-frame timer that
// calls flushMove(). A release or press first applies a pending move.
class ZoneEditor : public QObject
{
    Q_OBJECT
public:
    enum class Tool { Select, Draw, Hand };
    Q_ENUM(Tool)

    enum class DragMode { None, Create, Move, Resize, BoxSelect };
    Q_ENUM(DragMode)

    // Pointer shapes; the widget maps them to Qt cursors. ThinCrosshair is
    // the 24 x 24 crosshair with its hot spot at the centre.
    enum class Cursor {
        Arrow,
        OpenHand,
        ClosedHand,
        ThinCrosshair,
        Move,
        ResizeVertical,     // t, b
        ResizeHorizontal,   // l, r
        ResizeDiagonalDown, // tl, br: top-left to bottom-right
        ResizeDiagonalUp,   // tr, bl: top-right to bottom-left
    };
    Q_ENUM(Cursor)

    static inline const QString kDeleteQuestion = QStringLiteral("Delete selected?");

    explicit ZoneEditor(AppState &state, QObject *parent = nullptr);

    // Conditions set by the surroundings.
    void setTool(Tool tool);
    Tool tool() const { return m_tool; }
    // Space held: the hand is in force; releasing Space also ends a pan at once.
    void setSpaceHeld(bool held);
    bool spaceHeld() const { return m_spaceHeld; }
    // While a sidebar is being resized presses, moves and releases are ignored.
    void setSidebarResizing(bool resizing);
    bool sidebarResizing() const { return m_sidebarResizing; }
    void setAutoSnap(bool on) { m_autoSnap = on; }
    bool autoSnap() const { return m_autoSnap; }
    void setOverlaySize(QSizeF pixels) { m_overlaySize = pixels; }
    QSizeF overlaySize() const { return m_overlaySize; }
    // Without a confirmation function deleteSelectedZones deletes nothing.
    void setConfirmFunction(ConfirmFunction confirm) { m_confirm = std::move(confirm); }

    // Pointer input. scrollPos: the page area's scroll offsets at the press,
    // the start of a pan.
    void press(const PointerPos &pos, bool ctrlHeld, QPoint scrollPos = {});
    void move(const PointerPos &pos);
    bool hasPendingMove() const { return m_pendingMove.has_value(); }
    void flushMove();
    void release(const PointerPos &pos);

    // What the overlay paints and how the pointer looks.
    DragMode dragMode() const { return m_dragMode; }
    bool panning() const { return m_panning; }
    // The rectangle being drawn (create drag), normalised; empty otherwise.
    QRectF createPreviewRect() const;
    // The snapped rectangle while a create drag would snap; none otherwise.
    std::optional<QRectF> snapPreviewRect() const;
    // The marquee of a box selection, normalised; empty otherwise.
    QRectF marqueeRect() const;
    std::optional<double> hoverZoneId() const { return m_hoverZoneId; }
    ZoneHandle hoverHandle() const { return m_hoverHandle; }
    Cursor cursor() const;

    // The zone of the current page under the point (topmost wins), and the
    // hover test of the select tool: handles of selected zones first.
    std::optional<double> zoneAt(QPointF overlayPos) const;
    void checkHover(QPointF overlayPos);

    // Zone operations; ids that are not on the current page are ignored.
    void removeZone(double id);
    void toggleZoneStrict(double id);
    void updateZoneName(double id, const QString &text);
    void selectOnly(double id); // a click on a zone list row
    void selectAllZones();
    void deleteSelectedZones();
    void copySelectedZones();
    void pasteZones();
    // Shared by all documents of the run.
    const ZoneList &zoneClipboard() const { return m_clipboard; }

signals:
    void toolChanged(tf::ZoneEditor::Tool tool);
    void cursorChanged(tf::ZoneEditor::Cursor cursor);
    // The page area should scroll to these offsets (a pan).
    void scrollRequested(QPoint scrollPos);
    // A move is waiting: call flushMove() at the next display frame.
    void moveFrameRequested();

private:
    bool documentOpen() const;
    void applyMove(const PointerPos &pos);
    void beginSelectPress(QPointF pos, bool ctrlHeld);
    void recordDragOrigins();
    void dragSelectionTo(QPointF pos);
    void updateSnapPreview();
    void finishCreate(QPointF end);
    void finishBoxSelect(QPointF end);
    void endDrag();
    double unusedDrawnId() const;
    qsizetype indexOnPage(double id) const;
    // Whether moving the rows' text from oldKey to newKey would replace text that
    // another zone gave them.
    bool renameWouldOverwrite(const QString &oldKey, const QString &newKey, double renamedId) const;
    bool isSelected(double id) const;
    void redrawSelection();
    // Drops hover results that refer to zones no longer there or no longer
    // selected, then reports a changed cursor.
    void refreshCursor();

    AppState &m_state;
    Tool m_tool = Tool::Select;
    bool m_spaceHeld = false;
    bool m_sidebarResizing = false;
    bool m_autoSnap = false;
    QSizeF m_overlaySize;
    ConfirmFunction m_confirm;

    DragMode m_dragMode = DragMode::None;
    QPointF m_dragStart;
    QPointF m_dragCurrent;
    ZoneHandle m_resizeHandle = ZoneHandle::None;
    QMap<double, Zone> m_dragOrigins;
    std::optional<QRectF> m_snapPreview; // page fractions

    bool m_panning = false;
    QPoint m_panStartWindow;
    QPoint m_panStartScroll;

    std::optional<PointerPos> m_pendingMove;
    std::optional<double> m_hoverZoneId;
    ZoneHandle m_hoverHandle = ZoneHandle::None;
    Cursor m_lastCursor = Cursor::Arrow;

    ZoneList m_clipboard;
};

} // namespace tf
