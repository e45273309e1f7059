// Zone operations of the zone editor: the zone list's buttons and name field,
// and the selection commands that the keyboard reaches.

#include "ZoneEditor.h"

#include "core/AppState.h"
#include "core/Text.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QSet>

#include <algorithm>

namespace tf {

namespace {
Q_LOGGING_CATEGORY(lcZoneEditor, "tallyfold.viewer.zones")
} // namespace

void ZoneEditor::removeZone(double id)
{
    const qsizetype index = indexOnPage(id);
    if (index < 0)
        return;
    m_state.pageZones().removeAt(index);
    m_state.selectedZoneIds.removeAll(id);
    // Rows may hold text of the removed zone: all results are dropped.
    m_state.clearHighlights();
    m_state.extractedData.clear();
    m_state.saveState();
    emit m_state.overlayChanged();
    emit m_state.zoneListChanged();
    m_state.updateDataPreview();
    m_state.saveCurrentDocState();
}

void ZoneEditor::toggleZoneStrict(double id)
{
    const qsizetype index = indexOnPage(id);
    if (index < 0)
        return;
    Zone &zone = m_state.pageZones()[index];
    zone.setStrict(!zone.strict());
    emit m_state.zoneListChanged();
    m_state.invalidateDataUI();
    m_state.saveCurrentDocState();
}

void ZoneEditor::updateZoneName(double id, const QString &text)
{
    const qsizetype index = indexOnPage(id);
    if (index < 0)
        return;
    Zone &zone = m_state.pageZones()[index];
    const QString oldKey = trimBlank(zone.name);
    const QString newKey = trimBlank(text);
    zone.name = text; // kept as typed; only the column key is trimmed

    if (oldKey != newKey && renameWouldOverwrite(oldKey, newKey, id)) {
        // Moving the column would overwrite the text of the zone that already
        // bears the name: the rows stay as they are and become stale, and an
        // undo of this step gives the old name back to rows that are intact.
        const ResultsLook lookBefore = m_state.resultsLook();
        m_state.saveState();
        m_state.markRowsSurviveUndo(lookBefore);
        emit m_state.overlayChanged();
        m_state.invalidateDataUI();
        m_state.saveCurrentDocState();
        return;
    }

    if (oldKey != newKey) {
        for (ExtractedRow &row : m_state.extractedData) {
            if (!row.contains(oldKey))
                continue;
            row.set(newKey, row.value(oldKey));
            row.remove(oldKey);
        }
    }
    m_state.saveState();
    emit m_state.overlayChanged();
    m_state.updateDataPreview();
    m_state.saveCurrentDocState();
}

bool ZoneEditor::renameWouldOverwrite(const QString &oldKey, const QString &newKey, double renamedId) const
{
    if (m_state.extractedData.isEmpty())
        return false;
    for (const Zone &other : m_state.pageZones()) {
        if (other.id != renamedId && trimBlank(other.name) == newKey)
            return true;
    }
    // Zones of other pages bearing the name only matter where a row holds text
    // under both keys.
    return std::any_of(m_state.extractedData.cbegin(), m_state.extractedData.cend(),
                       [&](const ExtractedRow &row) {
                           return row.contains(oldKey) && !row.value(newKey).isEmpty();
                       });
}

void ZoneEditor::selectOnly(double id)
{
    if (indexOnPage(id) < 0)
        return;
    m_state.selectedZoneIds = {id};
    redrawSelection();
    refreshCursor();
}

void ZoneEditor::selectAllZones()
{
    if (m_tool != Tool::Select)
        return;
    m_state.selectedZoneIds.clear();
    for (const Zone &z : std::as_const(m_state).pageZones())
        m_state.selectedZoneIds.append(z.id);
    redrawSelection();
    refreshCursor();
}

void ZoneEditor::deleteSelectedZones()
{
    if (m_state.selectedZoneIds.isEmpty())
        return;
    if (!m_confirm) {
        qCWarning(lcZoneEditor) << "deleteSelectedZones: no confirmation function; nothing deleted";
        return;
    }
    // The answer comes later; by then the selection, the page or the document
    // may have changed, and this editor may be gone. Only zones that were
    // asked about and are still selected on the page shown are deleted.
    const QList<double> asked = m_state.selectedZoneIds;
    QPointer<ZoneEditor> self(this);
    m_confirm(kDeleteQuestion, [self, asked](bool ok) {
        if (!ok || !self)
            return;
        AppState &state = self->m_state;
        QSet<double> doomed;
        for (double id : asked) {
            if (state.selectedZoneIds.contains(id) && self->indexOnPage(id) >= 0)
                doomed.insert(id);
        }
        if (doomed.isEmpty())
            return;
        state.pageZones().removeIf([&doomed](const Zone &z) { return doomed.contains(z.id); });
        state.clearHighlights();
        state.extractedData.clear();
        state.updateDataPreview();
        state.selectedZoneIds.clear();
        state.saveState();
        emit state.overlayChanged();
        emit state.zoneListChanged();
        state.saveCurrentDocState();
        self->refreshCursor();
    });
}

void ZoneEditor::copySelectedZones()
{
    if (m_state.selectedZoneIds.isEmpty())
        return;
    ZoneList copies;
    for (const Zone &z : std::as_const(m_state).pageZones()) {
        if (isSelected(z.id))
            copies.append(z);
    }
    if (!copies.isEmpty())
        m_clipboard = copies;
}

void ZoneEditor::pasteZones()
{
    // Without a document the zones would land in nothing and be wiped by the
    // next load, with a history step of their own.
    if (m_clipboard.isEmpty() || !documentOpen())
        return;
    QSet<QString> names;
    for (const Zone &z : std::as_const(m_clipboard))
        names.insert(z.name);

    ZoneList &zones = m_state.pageZones();
    // Exact names: "Col 2" replaces "Col 2" but not "col 2".
    zones.removeIf([&names](const Zone &z) { return names.contains(z.name); });
    m_state.selectedZoneIds.clear();
    for (const Zone &source : std::as_const(m_clipboard)) {
        const Zone pasted = copiedZone(source, zones);
        zones.append(pasted);
        m_state.selectedZoneIds.append(pasted.id);
    }
    m_state.clearHighlights();
    m_state.extractedData.clear();
    m_state.updateDataPreview();
    m_state.saveState();
    emit m_state.overlayChanged();
    emit m_state.zoneListChanged();
    m_state.saveCurrentDocState();
    refreshCursor();
}

} // namespace tf
