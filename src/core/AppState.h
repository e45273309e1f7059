#pragma once

#include "DocumentModel.h"
#include "ExtractionPrefs.h"
#include "PageSource.h"
#include "TextItems.h"

#include <QObject>
#include <QSet>

#include <memory>
#include <optional>

namespace tf {

enum class PageMode { Current, All };

// How the preview shows the results: none (empty state), current (table,
// Edit and CSV enabled) or stale (table dimmed, Edit and CSV disabled).
enum class ResultsLook { None, Current, Stale };

// Everything the application knows at run time. The live fields describe the
// active document; each document keeps a DocState snapshot of them. Methods
// change the fields; signals ask the views to redraw.
class AppState : public QObject
{
    Q_OBJECT
public:
    static constexpr int kHistoryLimit = 25;

    explicit AppState(QObject *parent = nullptr);

    QList<DocumentEntry> documents;
    std::optional<QString> activeDocId;
    std::shared_ptr<const PageSource> activePdf;
    std::optional<QString> currentFileName;
    int pageNum = 1;
    double zoomScale = 1.5;
    PageMode pageMode = PageMode::Current;
    ZonesMap zonesMap;
    QList<double> selectedZoneIds; // in the order of selection
    RowList extractedData;
    // The rows hold corrections saved from the data editor.
    bool extractedRowsEdited = false;
    bool hasEditedRows() const { return extractedRowsEdited && !extractedData.isEmpty(); }
    SharedHighlights extractedHighlights;
    // The pages the rows were extracted from, ascending; the CSV takes its
    // columns from their zones. Empty means the page shown.
    QList<int> extractedPages;
    // The page at which the last extraction failed: the rows then hold only
    // the pages before it.
    std::optional<int> extractionStoppedAt;
    // Pages the last extraction found blank and did not read.
    QList<int> extractionBlankPages;
    QList<WordBox> pageWordBoxes;
    bool showTextBounds = false;
    QList<RunBox> debugTextBoxes;
    std::optional<TabSnapshot> cachedBalanceData;
    std::optional<TabSnapshot> cachedCategoryData;
    ZoneHistoryList history;
    int historyIndex = -1;
    ExtractionPrefs prefs;

    // The zones of the page shown: the very list stored in zonesMap under
    // pageNum (created empty when missing).
    ZoneList &pageZones();
    ZoneList pageZones() const;
    void ensurePageEntry();

    DocumentEntry *findDocument(const QString &id);
    DocumentEntry *activeDocument();

    // Replaces the highlights with a new empty map (maps are never edited in place).
    void clearHighlights();
    void setHighlights(HighlightMap highlights);
    const HighlightMap &highlights() const;

    // Copies the live fields into the active document's entry; does nothing
    // without an active document or when its id is no longer listed.
    void saveCurrentDocState();

    // First step of opening a document (without a password argument): empty
    // history, no open PDF, page 1 -> no zones, no rows, word or run boxes.
    void resetForLoad();

    // Second step, after the file opened: the live fields from the entry's
    // snapshot; the page held between 1 and pageCount; a first history
    // snapshot when the document has none.
    void restoreFromEntry(const DocumentEntry &entry, int pageCount);

    // Marks the shown results stale after a zone change; clears nothing.
    void invalidateDataUI();
    // After zones were cleared: results dropped, a history snapshot, redraws, saved.
    void refreshAfterClear();
    // Rebuilds the preview from extractedData (ending the stale look).
    void updateDataPreview();
    // Redraws the preview in the look it has (a display preference changed).
    void redrawPreview();
    ResultsLook resultsLook() const { return m_look; }
    bool editAndCsvEnabled() const { return m_look == ResultsLook::Current; }

    // Zone history: whole snapshots of zonesMap.
    void saveState();
    void undo();
    void redo();
    void restoreState();
    // A zone edit that left the rows as they were, only stale: stepping back
    // over it (the snapshot just taken) brings the rows' previous look back
    // instead of discarding them.
    void markRowsSurviveUndo(ResultsLook lookBefore);
    bool canUndo() const { return historyIndex > 0; }
    bool canRedo() const { return historyIndex < history.size() - 1; }

signals:
    void overlayChanged();
    void zoneListChanged();
    void previewChanged();
    void historyChanged();
    void documentsChanged();
    void pageSurfaceCleared();
    void pageRenderRequested();

private:
    ResultsLook m_look = ResultsLook::None;
    struct RowsSurvivingUndo
    {
        int historyIndex = -1;
        ResultsLook look = ResultsLook::None;
    };
    std::optional<RowsSurvivingUndo> m_rowsSurvive;
};

} // namespace tf
