/*
 * Holds the working state of the open document: zones per page, extracted rows, highlights and an
 * undo history of zone maps. saveCurrentDocState copies that state into the active DocumentEntry,
 * and restoreFromEntry copies it back and repairs the page and history index. saveState pushes a
 * snapshot of zonesMap; undo and redo move historyIndex and restoreState applies the snapshot.
 * Undo clears extracted rows unless markRowsSurviveUndo flagged the step being undone, and any new
 * saveState removes that flag.
 */
#include "AppState.h"

#include <algorithm>

namespace tf {

namespace {
// Returned by highlights() when no map is held.
const HighlightMap &emptyHighlightMap()
{
    static const HighlightMap empty;
    return empty;
}
} // namespace

AppState::AppState(QObject *parent)
    : QObject(parent)
    , extractedHighlights(std::make_shared<const HighlightMap>())
{
}

// Uses the map's subscript, so asking for a page without zones inserts an empty entry for it.
ZoneList &AppState::pageZones()
{
    return zonesMap[pageNum];
}

// Returns a copy, empty when the page has no entry, and inserts nothing.
ZoneList AppState::pageZones() const
{
    return zonesMap.value(pageNum);
}

void AppState::ensurePageEntry()
{
    if (!zonesMap.contains(pageNum))
        zonesMap.insert(pageNum, {});
}

// The pointer points into documents, and nothing is returned when no entry has the id.
DocumentEntry *AppState::findDocument(const QString &id)
{
    const auto it = std::find_if(documents.begin(), documents.end(),
                                 [&](const DocumentEntry &e) { return e.id == id; });
    return it == documents.end() ? nullptr : &*it;
}

DocumentEntry *AppState::activeDocument()
{
    return activeDocId ? findDocument(*activeDocId) : nullptr;
}

// Highlights are replaced with a new shared map, never changed in place, so a DocState holding the
// old pointer keeps its highlights.
void AppState::clearHighlights()
{
    extractedHighlights = std::make_shared<const HighlightMap>();
}

void AppState::setHighlights(HighlightMap highlights)
{
    extractedHighlights = std::make_shared<const HighlightMap>(std::move(highlights));
}

const HighlightMap &AppState::highlights() const
{
    return extractedHighlights ? *extractedHighlights : emptyHighlightMap();
}

// With no active document nothing is saved.
void AppState::saveCurrentDocState()
{
    DocumentEntry *entry = activeDocument();
    if (!entry)
        return;
    DocState s;
    s.zonesMap = zonesMap;
    s.extractedData = extractedData;
    s.extractedRowsEdited = extractedRowsEdited;
    s.extractedHighlights = extractedHighlights;
    s.extractedPages = extractedPages;
    s.extractionStoppedAt = extractionStoppedAt;
    s.extractionBlankPages = extractionBlankPages;
    s.pageNum = pageNum;
    s.cachedBalanceData = cachedBalanceData;
    s.cachedCategoryData = cachedCategoryData;
    s.history = history;
    s.historyIndex = historyIndex;
    entry->state = std::move(s);
}

void AppState::resetForLoad()
{
    m_rowsSurvive.reset();
    history.clear();
    historyIndex = -1;
    activePdf.reset();
    zonesMap.clear();
    zonesMap.insert(1, {});
    selectedZoneIds.clear();
    extractedData.clear();
    extractedRowsEdited = false;
    extractionBlankPages.clear();
    pageWordBoxes.clear();
    debugTextBoxes.clear();
    emit pageSurfaceCleared();
    emit historyChanged();
}

// The stored page is clamped into the document. For example, page 7 of a 5-page file becomes 5,
// and a page count of 0 or less is taken as 1.
void AppState::restoreFromEntry(const DocumentEntry &entry, int pageCount)
{
    const DocState &s = entry.state;
    zonesMap = s.zonesMap;
    if (zonesMap.isEmpty())
        zonesMap.insert(1, {});
    extractedData = s.extractedData;
    extractedRowsEdited = s.extractedRowsEdited;
    extractedHighlights = s.extractedHighlights ? s.extractedHighlights
                                                : std::make_shared<const HighlightMap>();
    extractedPages = s.extractedPages;
    extractionStoppedAt = s.extractionStoppedAt;
    extractionBlankPages = s.extractionBlankPages;
    m_rowsSurvive.reset();
    pageNum = s.pageNum > 0 ? s.pageNum : 1;
    pageNum = std::clamp(pageNum, 1, std::max(1, pageCount));
    cachedBalanceData = s.cachedBalanceData;
    cachedCategoryData = s.cachedCategoryData;
    if (s.history) {
        history = *s.history;
        // A stored history without an index resumes at its last step; an empty history gives −1.
        historyIndex = s.historyIndex.value_or(int(history.size()) - 1);
        historyIndex = std::clamp(historyIndex, history.isEmpty() ? -1 : 0, int(history.size()) - 1);
    } else {
        // No stored history: start a fresh one below, whatever was live before.
        history.clear();
        historyIndex = -1;
    }
    ensurePageEntry();
    selectedZoneIds.clear();
    emit pageRenderRequested();
    emit zoneListChanged();
    updateDataPreview();
    emit documentsChanged();
    // A document without history gets a first snapshot of the zones just restored, so undo has a
    // base to return to.
    if (history.isEmpty())
        saveState();
    emit historyChanged();
}

void AppState::invalidateDataUI()
{
    // Without rows there is nothing to mark: the empty state stays.
    if (!extractedData.isEmpty())
        m_look = ResultsLook::Stale;
    emit overlayChanged();
    emit previewChanged();
}

// saveState runs before saveCurrentDocState so the stored document state includes the new history
// step.
void AppState::refreshAfterClear()
{
    ensurePageEntry();
    selectedZoneIds.clear();
    clearHighlights();
    extractedData.clear();
    extractionBlankPages.clear();
    saveState();
    emit zoneListChanged();
    emit overlayChanged();
    updateDataPreview();
    saveCurrentDocState();
}

void AppState::updateDataPreview()
{
    m_look = extractedData.isEmpty() ? ResultsLook::None : ResultsLook::Current;
    emit previewChanged();
}

void AppState::redrawPreview()
{
    emit previewChanged();
}

// Steps beyond the current index are dropped before appending, which discards redo. For example, 5
// steps at index 2 become 4 steps at index 3. The oldest steps are removed beyond kHistoryLimit.
void AppState::saveState()
{
    m_rowsSurvive.reset();
    if (historyIndex < history.size() - 1)
        history.resize(historyIndex + 1);
    history.append(zonesMap);
    while (history.size() > kHistoryLimit)
        history.removeFirst();
    historyIndex = int(history.size()) - 1;
    emit historyChanged();
}

void AppState::undo()
{
    // Index 0 is the base snapshot and cannot be undone.
    if (historyIndex <= 0)
        return;
    --historyIndex;
    // The mark holds the index at which it was set, so it matches only when the step undone is
    // that one, compared against the index before stepping back.
    if (m_rowsSurvive && m_rowsSurvive->historyIndex == historyIndex + 1) {
        // The step undone changed no row: the zones go back to those the rows
        // were extracted with, and the rows keep the look they had then.
        // The mark stays until the next edit, so redo and undo may go on.
        m_look = extractedData.isEmpty() ? ResultsLook::None : m_rowsSurvive->look;
        emit previewChanged();
        restoreState();
        return;
    }
    clearHighlights();
    extractedData.clear();
    extractionBlankPages.clear();
    updateDataPreview();
    restoreState();
}

void AppState::redo()
{
    // At the last step there is nothing to redo.
    if (historyIndex >= history.size() - 1)
        return;
    ++historyIndex;
    restoreState();
    // Rows extracted after the undo were made with other zones.
    if (!extractedData.isEmpty())
        invalidateDataUI();
}

void AppState::markRowsSurviveUndo(ResultsLook lookBefore)
{
    // Records the current step; the next saveState, load or document restore removes the mark.
    m_rowsSurvive = RowsSurvivingUndo{historyIndex, lookBefore};
}

void AppState::restoreState()
{
    // An out-of-range index leaves the zones unchanged and emits nothing.
    if (historyIndex < 0 || historyIndex >= history.size())
        return;
    zonesMap = history.at(historyIndex);
    ensurePageEntry();
    selectedZoneIds.clear();
    emit zoneListChanged();
    emit overlayChanged();
    emit historyChanged();
}

} // namespace tf
