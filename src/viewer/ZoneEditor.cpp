/*
 * Carries out pointer-driven zone editing on the AppState. A press picks a drag mode from the
 * tool, Space and a fresh hover test, coalesced moves update that drag, and the release commits it
 * as a new zone, a box selection, or a history step for a move or resize. The selection lives in
 * AppState::selectedZoneIds and the zones in its per-page lists, so changes are announced through
 * AppState's overlayChanged and zoneListChanged. refreshCursor prunes stale hover results and
 * reports cursor changes after every state change that can affect them. Press and release first
 * flush a pending move, so they act on the latest pointer position.
 */
#include "ZoneEditor.h"

#include "core/AppState.h"
#include "core/AutoSnap.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tf {

ZoneEditor::ZoneEditor(AppState &state, QObject *parent)
    : QObject(parent)
    , m_state(state)
{
    // Undo, redo, page changes and document switches replace the zones under
    // a still pointer; the hover result must not outlive them.
    connect(&m_state, &AppState::zoneListChanged, this, &ZoneEditor::refreshCursor);
}

bool ZoneEditor::documentOpen() const
{
    return m_state.activePdf != nullptr;
}

void ZoneEditor::setTool(Tool tool)
{
    const bool changed = tool != m_tool;
    m_tool = tool;
    // Leaving Select drops the selection and hover, since only Select shows handles or edits
    // zones; both signals go out so the overlay and the zone list repaint. Choosing Select keeps
    // the selection.
    if (tool != Tool::Select) {
        m_state.selectedZoneIds.clear();
        m_hoverZoneId.reset();
        m_hoverHandle = ZoneHandle::None;
        emit m_state.overlayChanged();
        emit m_state.zoneListChanged();
    }
    // toolChanged fires only on a real change, but the cursor is refreshed in every case.
    if (changed)
        emit toolChanged(tool);
    refreshCursor();
}

void ZoneEditor::setSpaceHeld(bool held)
{
    m_spaceHeld = held;
    // Ending the pan here means the later button release finds neither a pan nor a drag and does
    // nothing.
    if (!held)
        m_panning = false;
    refreshCursor();
}

void ZoneEditor::setSidebarResizing(bool resizing)
{
    m_sidebarResizing = resizing;
    // Dropping the queued move means a later flush cannot apply a position taken before the
    // sidebar resize began.
    if (resizing)
        m_pendingMove.reset();
}

// --- pointer input -------------------------------------------------------

void ZoneEditor::press(const PointerPos &pos, bool ctrlHeld, QPoint scrollPos)
{
    // Without a document or with an empty overlay there is no page area to map pixels to.
    if (m_sidebarResizing || !documentOpen() || m_overlaySize.isEmpty())
        return;
    // The queued move is applied first, so hover and drag state match the pointer before the press
    // decides.
    flushMove();
    // A second button pressed during a drag must not restart it: the first
    // drag would lose its history snapshot and stale marking.
    if (m_panning || m_dragMode != DragMode::None)
        return;

    // Space or the Hand tool turns any press into a pan anchored at the window point and the
    // scroll offsets of this press.
    if (m_spaceHeld || m_tool == Tool::Hand) {
        m_panning = true;
        m_panStartWindow = pos.window;
        m_panStartScroll = scrollPos;
        refreshCursor();
        return;
    }

    m_dragStart = pos.overlay;
    m_dragCurrent = pos.overlay;
    if (m_tool == Tool::Draw) {
        m_state.selectedZoneIds.clear();
        m_snapPreview.reset();
        m_dragMode = DragMode::Create;
        redrawSelection();
    } else {
        beginSelectPress(pos.overlay, ctrlHeld);
    }
    refreshCursor();
}

void ZoneEditor::beginSelectPress(QPointF pos, bool ctrlHeld)
{
    // The hover test is repeated here rather than trusted from the last move:
    // a press may come without a move before it, or after the zones changed
    // under a still pointer.
    checkHover(pos);
    // A press on a handle of a selected zone resizes every selected zone with that handle, each
    // from its own origin.
    if (!m_state.selectedZoneIds.isEmpty() && m_hoverHandle != ZoneHandle::None && m_hoverZoneId
        && isSelected(*m_hoverZoneId)) {
        m_dragMode = DragMode::Resize;
        m_resizeHandle = m_hoverHandle;
        recordDragOrigins();
        return;
    }

    if (const std::optional<double> hit = zoneAt(pos)) {
        // Ctrl toggles membership. A plain press on an unselected zone makes it the only
        // selection, while one on an already selected zone keeps the group, so the whole selection
        // moves.
        if (ctrlHeld && isSelected(*hit)) {
            m_state.selectedZoneIds.removeAll(*hit);
            redrawSelection();
            return;
        }
        if (ctrlHeld)
            m_state.selectedZoneIds.append(*hit);
        else if (!isSelected(*hit))
            m_state.selectedZoneIds = {*hit};
        m_dragMode = DragMode::Move;
        recordDragOrigins();
        redrawSelection();
        return;
    }

    // A press on empty space starts a box selection, which adds to the current selection when Ctrl
    // is held.
    if (!ctrlHeld)
        m_state.selectedZoneIds.clear();
    m_dragMode = DragMode::BoxSelect;
    redrawSelection();
}

void ZoneEditor::recordDragOrigins()
{
    // Origins are whole zone copies taken at the press, and every step of the drag computes from
    // them, so each offset is measured from the press and not from the previous step.
    m_dragOrigins.clear();
    for (const Zone &z : m_state.pageZones()) {
        if (isSelected(z.id))
            m_dragOrigins.insert(z.id, z);
    }
}

void ZoneEditor::move(const PointerPos &pos)
{
    if (m_sidebarResizing)
        return;
    // Only the first move after a flush emits moveFrameRequested; later moves just overwrite the
    // position, so a burst of events costs one update per frame.
    const bool firstSinceUpdate = !m_pendingMove;
    m_pendingMove = pos;
    if (firstSinceUpdate)
        emit moveFrameRequested();
}

void ZoneEditor::flushMove()
{
    if (!m_pendingMove)
        return;
    const PointerPos pos = *m_pendingMove;
    m_pendingMove.reset();
    applyMove(pos);
}

void ZoneEditor::applyMove(const PointerPos &pos)
{
    if (m_panning) {
        // A press at window (100, 100) with scroll (0, 400) and the pointer now at (100, 60)
        // requests scroll (0, 440), so dragging up scrolls down.
        emit scrollRequested(m_panStartScroll - (pos.window - m_panStartWindow));
        return;
    }
    switch (m_dragMode) {
    case DragMode::None:
        // Hover is tested only by the Select tool; this case returns without an overlay repaint.
        if (m_tool == Tool::Select && documentOpen())
            checkHover(pos.overlay);
        refreshCursor();
        return;
    case DragMode::Create:
        m_dragCurrent = pos.overlay;
        updateSnapPreview();
        break;
    case DragMode::Move:
    case DragMode::Resize:
        m_dragCurrent = pos.overlay;
        dragSelectionTo(pos.overlay);
        break;
    case DragMode::BoxSelect:
        m_dragCurrent = pos.overlay;
        break;
    }
    emit m_state.overlayChanged();
}

void ZoneEditor::dragSelectionTo(QPointF pos)
{
    // Pixel offsets become page fractions of the overlay: with an overlay 800 wide, a drag 80
    // pixels right gives 0.1, which is added to the origin's xPct.
    const double dxf = m_overlaySize.width() > 0 ? (pos.x() - m_dragStart.x()) / m_overlaySize.width() : 0;
    const double dyf = m_overlaySize.height() > 0 ? (pos.y() - m_dragStart.y()) / m_overlaySize.height() : 0;
    for (Zone &z : m_state.pageZones()) {
        if (!isSelected(z.id))
            continue;
        const auto origin = m_dragOrigins.constFind(z.id);
        // A selected zone without a recorded origin is left as it is.
        if (origin == m_dragOrigins.cend())
            continue;
        if (m_dragMode == DragMode::Resize) {
            z = resizedZone(*origin, m_resizeHandle, dxf, dyf);
        } else {
            // Positions are not clamped: a zone may leave the page.
            z.xPct = origin->xPct + dxf;
            z.yPct = origin->yPct + dyf;
        }
    }
}

void ZoneEditor::updateSnapPreview()
{
    // The preview runs the same snap call as finishCreate with the same settings and word boxes,
    // so the preview matches the zone a release at this point would create.
    const QRectF r = pageRectFromPixels(m_dragStart, m_dragCurrent, m_overlaySize);
    const SnapRect snap = calculateAutoSnap(r.x(), r.y(), r.width(), r.height(), m_autoSnap,
                                            m_state.pageWordBoxes,
                                            m_state.prefs.snapThresholdPercent());
    if (snap.snapped)
        m_snapPreview = QRectF(snap.x, snap.y, snap.w, snap.h);
    else
        m_snapPreview.reset();
}

void ZoneEditor::release(const PointerPos &pos)
{
    if (m_sidebarResizing)
        return;
    flushMove();
    // Ending a pan changes no zones and records no history.
    if (m_panning) {
        m_panning = false;
        refreshCursor();
        return;
    }
    switch (m_dragMode) {
    case DragMode::None:
        return;
    case DragMode::Create:
        finishCreate(pos.overlay);
        break;
    case DragMode::BoxSelect:
        finishBoxSelect(pos.overlay);
        break;
    case DragMode::Move:
    case DragMode::Resize:
        // Also when nothing moved: a plain click on a zone records a step and
        // marks the results stale as well.
        m_state.saveState();
        m_state.invalidateDataUI();
        break;
    }
    // Every mode that reaches here is reset together, including the snap preview and the drag
    // origins.
    endDrag();
}

void ZoneEditor::finishCreate(QPointF end)
{
    const double dx = end.x() - m_dragStart.x();
    const double dy = end.y() - m_dragStart.y();
    // Both sides must exceed kMinDrawDragPixels, so a click or a thin drag creates nothing, and
    // the selection cleared at the press stays empty.
    if (!(std::abs(dx) > kMinDrawDragPixels && std::abs(dy) > kMinDrawDragPixels))
        return;

    const QRectF r = pageRectFromPixels(m_dragStart, end, m_overlaySize);
    const SnapRect snap = calculateAutoSnap(r.x(), r.y(), r.width(), r.height(), m_autoSnap,
                                            m_state.pageWordBoxes,
                                            m_state.prefs.snapThresholdPercent());
    ZoneList &zones = m_state.pageZones();
    // The default name and colour follow the zone count: with 3 zones on the page the new one is
    // Col 4 with palette index 3 % kPaletteSize.
    const auto count = int(zones.size());
    const Zone zone = Zone::drawn(unusedDrawnId(), QStringLiteral("Col %1").arg(count + 1), snap.x,
                                  snap.y, snap.w, snap.h, count % kPaletteSize);
    zones.append(zone);
    m_state.selectedZoneIds = {zone.id};
    emit m_state.zoneListChanged();
    m_state.invalidateDataUI();
    // Snapshot before saving, so the document's stored history has this step.
    m_state.saveState();
    m_state.saveCurrentDocState();
}

double ZoneEditor::unusedDrawnId() const
{
    // Whole milliseconds; two zones created within one millisecond (or after
    // the clock stepped back) still get distinct ids.
    double id = newDrawnZoneId();
    // Bumps by one until no zone on the current page has the id; other pages are not checked.
    while (indexOnPage(id) >= 0)
        id += 1;
    return id;
}

void ZoneEditor::finishBoxSelect(QPointF end)
{
    // normalized makes the marquee valid for drags in any direction.
    const QRectF marquee = QRectF(m_dragStart, end).normalized();
    for (const Zone &z : m_state.pageZones()) {
        // Box selection only adds: zones already selected stay selected, and those overlapping the
        // marquee join in page order.
        if (!isSelected(z.id) && overlapsWithArea(marquee, zonePixelRect(z, m_overlaySize)))
            m_state.selectedZoneIds.append(z.id);
    }
    emit m_state.zoneListChanged();
}

void ZoneEditor::endDrag()
{
    m_dragMode = DragMode::None;
    m_resizeHandle = ZoneHandle::None;
    m_dragOrigins.clear();
    m_snapPreview.reset();
    emit m_state.overlayChanged();
    refreshCursor();
}

// --- painting state ------------------------------------------------------

QRectF ZoneEditor::createPreviewRect() const
{
    if (m_dragMode != DragMode::Create)
        return {};
    return QRectF(m_dragStart, m_dragCurrent).normalized();
}

std::optional<QRectF> ZoneEditor::snapPreviewRect() const
{
    if (m_dragMode != DragMode::Create || !m_snapPreview)
        return std::nullopt;
    // Kept in page fractions and converted on request, so the preview follows the current overlay
    // size.
    return pixelRectFromPage(*m_snapPreview, m_overlaySize);
}

QRectF ZoneEditor::marqueeRect() const
{
    if (m_dragMode != DragMode::BoxSelect)
        return {};
    return QRectF(m_dragStart, m_dragCurrent).normalized();
}

ZoneEditor::Cursor ZoneEditor::cursor() const
{
    // Priority order: a pan or Space beats Draw, and Draw beats any hover result.
    if (m_spaceHeld || m_tool == Tool::Hand)
        return m_panning ? Cursor::ClosedHand : Cursor::OpenHand;
    if (m_tool == Tool::Draw)
        return Cursor::ThinCrosshair;
    switch (m_hoverHandle) {
    case ZoneHandle::Top:
    case ZoneHandle::Bottom:
        return Cursor::ResizeVertical;
    case ZoneHandle::Left:
    case ZoneHandle::Right:
        return Cursor::ResizeHorizontal;
    case ZoneHandle::TopLeft:
    case ZoneHandle::BottomRight:
        return Cursor::ResizeDiagonalDown;
    case ZoneHandle::TopRight:
    case ZoneHandle::BottomLeft:
        return Cursor::ResizeDiagonalUp;
    case ZoneHandle::None:
        break;
    }
    // With no handle under the pointer, a hovered zone shows the move cursor.
    return m_hoverZoneId ? Cursor::Move : Cursor::Arrow;
}

void ZoneEditor::refreshCursor()
{
    // During a drag the hover result belongs to the press and stays.
    if (m_dragMode == DragMode::None && m_hoverZoneId) {
        // A hover zone gone from the page, or a handle hover on a zone no longer selected, is
        // dropped; cursorChanged fires only when the shape actually differs.
        const bool onPage = indexOnPage(*m_hoverZoneId) >= 0;
        const bool handleStale = m_hoverHandle != ZoneHandle::None && !isSelected(*m_hoverZoneId);
        if (!onPage || handleStale) {
            m_hoverZoneId.reset();
            m_hoverHandle = ZoneHandle::None;
        }
    }
    const Cursor now = cursor();
    if (now != m_lastCursor) {
        m_lastCursor = now;
        emit cursorChanged(now);
    }
}

// --- hit tests -----------------------------------------------------------

std::optional<double> ZoneEditor::zoneAt(QPointF overlayPos) const
{
    // std::as_const selects the const overload of pageZones.
    return zoneAtPoint(std::as_const(m_state).pageZones(), m_overlaySize, overlayPos);
}

void ZoneEditor::checkHover(QPointF overlayPos)
{
    m_hoverZoneId.reset();
    m_hoverHandle = ZoneHandle::None;
    const ZoneList zones = std::as_const(m_state).pageZones();
    // Handles are tested only on selected zones, in selection order, and win over the body of any
    // zone. Otherwise the topmost zone under the point, if any, is hovered with no handle.
    for (double id : std::as_const(m_state.selectedZoneIds)) {
        const auto it = std::find_if(zones.cbegin(), zones.cend(),
                                     [id](const Zone &z) { return z.id == id; });
        if (it == zones.cend())
            continue;
        const ZoneHandle h = handleAt(zonePixelRect(*it, m_overlaySize), overlayPos);
        if (h != ZoneHandle::None) {
            m_hoverHandle = h;
            m_hoverZoneId = id;
            return;
        }
    }
    m_hoverZoneId = zoneAtPoint(zones, m_overlaySize, overlayPos);
}

qsizetype ZoneEditor::indexOnPage(double id) const
{
    // Looks only in the current page's list; a page with no entry in zonesMap counts as having no
    // zones, and the first match wins.
    const auto page = m_state.zonesMap.constFind(m_state.pageNum);
    if (page == m_state.zonesMap.cend())
        return -1;
    for (qsizetype i = 0; i < page->size(); ++i) {
        if (page->at(i).id == id)
            return i;
    }
    return -1;
}

bool ZoneEditor::isSelected(double id) const
{
    return m_state.selectedZoneIds.contains(id);
}

// Both signals, so the overlay highlight and the zone list rows agree on the selection.
void ZoneEditor::redrawSelection()
{
    emit m_state.overlayChanged();
    emit m_state.zoneListChanged();
}

} // namespace tf
