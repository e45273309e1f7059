// The cleaning and copying tools of the data editor's toolbar.

#include "DataEditor.h"

#include "core/AppState.h"
#include "core/Text.h"
#include "host/HostServices.h"

#include <QLoggingCategory>
#include "ui/Localizer.h"

Q_LOGGING_CATEGORY(lcEditor, "tallyfold.editor")

namespace tf {

// Keeps only rows with at least two non-blank cells; a row with one or no filled cell counts as
// isolated and is dropped. Example: ["a","",""] and ["a","b",""] leave just the second row and the
// message "Removed 1 rows."
void DataEditor::deleteIsolatedRows()
{
    SheetModel *active = activeGrid();
    if (!m_open || !active)
        return;
    const QList<QStringList> rows = active->getData();
    const QList<int> ids = active->sourceIds();
    QList<QStringList> kept;
    QList<int> keptIds;
    kept.reserve(rows.size());
    keptIds.reserve(rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList &row = rows.at(r);
        // isBlank decides what counts as empty, so a cell holding only blank characters does not
        // count as filled.
        const auto filled = std::count_if(row.begin(), row.end(), [](const QString &cell) { return !isBlank(cell); });
        if (filled >= 2) {
            kept.append(row);
            // Source ids move with their rows, so each kept row stays linked to its extracted row;
            // a row past the end of the id list gets -1.
            keptIds.append(ids.value(r, -1));
        }
    }
    const qsizetype removed = rows.size() - kept.size();
    // Nothing removed means no snapshot is pushed, so the undo history stays as it was.
    if (removed == 0) {
        m_host.showMessage(QStringLiteral("No isolated rows found."));
        return;
    }
    // The snapshot is taken before setData so the whole removal undoes as one step; redo is
    // cleared because this is a new edit.
    pushBulkSnapshot(active);
    m_bulkRedo.clear();
    active->setData(kept, keptIds);
    m_host.showMessage(QStringLiteral("Removed %1 rows.").arg(removed));
}

// Swaps every '.' with ',' and every ',' with '.' in each row of the given columns, e.g.
// "1.234,56" becomes "1,234.56". Column indexes outside the grid are skipped, and empty cells get
// no edit.
void DataEditor::switchCommasAndDots(const QList<int> &columns)
{
    SheetModel *active = activeGrid();
    if (!m_open || !active)
        return;
    if (columns.isEmpty()) {
        m_host.showMessage(QStringLiteral("Please select cells or click a column header first."));
        return;
    }
    QList<CellEdit> edits;
    const int rowCount = active->rowCount();
    for (int column : columns) {
        if (column < 0 || column >= active->columnCount())
            continue;
        for (int row = 0; row < rowCount; ++row) {
            const QString text = active->getValueFromCoords(column, row);
            if (text.isEmpty())
                continue;
            QString swapped = text;
            // One pass that swaps both characters at once; two successive replace calls would turn
            // every dot and comma into the same character.
            for (QChar &c : swapped) {
                if (c == u'.')
                    c = u',';
                else if (c == u',')
                    c = u'.';
            }
            edits.append(CellEdit{column, row, swapped});
        }
    }
    // Each cell is its own step, so undo takes the swap back cell by cell.
    active->setValuesStepwise(edits);
}

// True when at least one replacement was made with default search options.
bool DataEditor::performSearchReplace(const QString &find, const QString &replacement)
{
    return replaceAll(find, replacement, SearchOptions()) > 0;
}

// Sums the match count of every cell in the active grid; 0 when the editor is closed, there is no
// grid or the search text is empty.
int DataEditor::countMatches(const QString &find, SearchOptions options) const
{
    const SheetModel *active = activeGrid();
    if (!m_open || !active || find.isEmpty())
        return 0;
    const TextSearch search(find, options);
    int found = 0;
    const QList<QStringList> rows = active->getData();
    for (const QStringList &row : rows) {
        for (const QString &text : row)
            found += search.count(text);
    }
    return found;
}

// Replaces the first match at or after `from` (row, column and character offset in that cell),
// scanning cells row by row and wrapping round. The returned position lies just after the inserted
// text, so the next call continues past it instead of matching inside the replacement.
std::optional<DataEditor::SearchPosition> DataEditor::replaceNext(const QString &find, const QString &replacement,
                                                                   SearchOptions options, SearchPosition from)
{
    SheetModel *active = activeGrid();
    if (!m_open || !active || find.isEmpty())
        return std::nullopt;
    const TextSearch search(find, options);
    const int width = active->columnCount();
    const int cells = active->rowCount() * width;
    if (cells == 0)
        return std::nullopt;
    // A stale position is clamped into the grid. Example: width 3 with from at row 1, column 2
    // gives start cell 5.
    const int start = std::clamp(from.row, 0, active->rowCount() - 1) * width + std::clamp(from.column, 0, width - 1);
    // Every cell once from the start cell on, then the start cell's text
    // before the offset: a match there comes last, after wrapping round.
    for (int step = 0; step <= cells; ++step) {
        // Taking the index modulo the cell count wraps back to the first cell. Example: 2 rows × 3
        // columns gives 6 cells; with start 5, step 1 lands on cell 0 (row 0, column 0).
        const int cell = (start + step) % cells;
        const int row = cell / width;
        const int column = cell % width;
        const QString text = active->getValueFromCoords(column, row);
        // Only the first visit to the start cell honours the offset; every other cell is searched
        // from its beginning.
        const qsizetype at = search.indexIn(text, step == 0 ? from.offset : 0);
        // At step == cells the start cell comes round again, and only a match starting before the
        // offset is taken, because later ones were already searched at step 0.
        if (at < 0 || (step == cells && at >= from.offset))
            continue;
        QString replaced = text;
        // The match is replaced over as many characters as the find text has.
        replaced.replace(at, find.size(), replacement);
        active->setValueFromCoords(column, row, replaced);
        return SearchPosition{row, column, at + replacement.size()};
    }
    // Reached only when a full wrap found no match.
    m_host.showMessage(trKey("ed_no_matches", QStringLiteral("No matches found.")));
    return std::nullopt;
}

// Counts and replaces every match in every cell, several per cell included, and applies all the
// edits together in one setValue call once the scan is done. Returns the number of matches
// replaced.
int DataEditor::replaceAll(const QString &find, const QString &replacement, SearchOptions options)
{
    SheetModel *active = activeGrid();
    if (!m_open || !active || find.isEmpty())
        return 0;
    const QList<QStringList> rows = active->getData();
    // The width comes from the first row; cells beyond it in a longer row are neither searched nor
    // replaced.
    const qsizetype width = rows.isEmpty() ? 0 : rows.first().size();
    // One matcher for the whole table: building its tables for every cell
    // would cost more than the search itself.
    const TextSearch search(find, options);
    QList<CellEdit> edits;
    int replaced = 0;
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList &row = rows.at(r);
        for (int c = 0; c < width && c < row.size(); ++c) {
            const QString &text = row.at(c);
            if (const int found = search.count(text)) {
                replaced += found;
                edits.append(CellEdit{c, r, search.replaceAll(text, replacement)});
            }
        }
    }
    // With no match, only the message is shown and the grid gets no edit.
    if (replaced == 0) {
        m_host.showMessage(trKey("ed_no_matches", QStringLiteral("No matches found.")));
        return 0;
    }
    active->setValue(edits);
    return replaced;
}

void DataEditor::addNewColumn()
{
    if (SheetModel *active = activeGrid(); m_open && active)
        active->insertColumn();
}

// Builds an HTML table and tab-separated plain text for a range of the grid. The selection's
// corners are put in order, so a drag from bottom-right to top-left works. Example: first (column
// 3, row 5) and last (1, 2) give columns 1–3 and rows 2–5.
DataEditor::StyledCopy DataEditor::styledCopy(SheetModel *grid, const std::optional<CellRange> &selection,
                                              bool gridPassedIn) const
{
    StyledCopy copy;
    if (!grid)
        return copy;
    CellRange range;
    if (selection) {
        range = CellRange{std::min(selection->firstColumn, selection->lastColumn),
                          std::min(selection->firstRow, selection->lastRow),
                          std::max(selection->firstColumn, selection->lastColumn),
                          std::max(selection->firstRow, selection->lastRow)};
    } else {
        // No selection copies the whole grid: every header column and every row.
        range = CellRange{0, 0, int(grid->getHeaders().size()) - 1, grid->rowCount() - 1};
    }

    const ExtractionPrefs &prefs = m_state.prefs;
    const QString style = prefs.pageBreakStyle();
    // An empty page-break colour preference falls back to a fixed slate colour.
    const QString color = prefs.pageBreakColor().isEmpty() ? QStringLiteral("#475569") : prefs.pageBreakColor();
    QString breakStyle;
    // The page-break style applies only when page breaks are shown. "line" gives a bottom border,
    // "color" gives a background, and any other style gives none.
    if (prefs.showPageBreaks() && style == QLatin1String("line"))
        breakStyle = QStringLiteral("border-bottom: 1px solid %1;").arg(color);
    else if (prefs.showPageBreaks() && style == QLatin1String("color"))
        breakStyle = QStringLiteral("background-color: %1;").arg(color);
    // Only the extract grid knows the extracted row behind each of its rows.
    const bool hasSources = !gridPassedIn && grid == this->grid(EditorTab::Extract)
        && m_activeTab == EditorTab::Extract;

    // A grid passed in (a batch tab) marks its page breaks itself, in its
    // border and background roles.
    auto markedStyle = [grid, &range](int row) {
        // Styles are read from the first copied column of the row; a row can carry both a border
        // and a background.
        const QModelIndex first = grid->index(row, range.firstColumn);
        QString style;
        if (const QColor border = grid->data(first, SheetModel::BottomBorderRole).value<QColor>(); border.isValid())
            style += QStringLiteral("border-bottom: 1px solid %1;").arg(border.name());
        if (const QColor background = grid->data(first, Qt::BackgroundRole).value<QColor>(); background.isValid())
            style += QStringLiteral("background-color: %1;").arg(background.name());
        return style;
    };

    copy.html = QStringLiteral("<table style=\"font-family: sans-serif; border-collapse: collapse;\"><tbody>");
    for (int row = range.firstRow; row <= range.lastRow; ++row) {
        QString rowStyle;
        // In the extract grid, a row is styled when its extracted row is a page-break source; an
        // active grid that is neither the extract grid nor passed in gets no row style.
        if (hasSources)
            rowStyle = isPageBreakSource(grid->sourceId(row)) ? breakStyle : QString();
        else if (gridPassedIn)
            rowStyle = markedStyle(row);
        const QString cellStyle = QStringLiteral("padding: 2px 5px;") + rowStyle;
        QStringList texts;
        copy.html += QStringLiteral("<tr>");
        for (int column = range.firstColumn; column <= range.lastColumn; ++column) {
            const QString text = grid->getValueFromCoords(column, row);
            texts.append(text);
            // The text is HTML-escaped so characters such as < or & show literally; the plain-text
            // copy keeps them raw.
            copy.html += QStringLiteral("<td style=\"%1\">%2</td>").arg(cellStyle, text.toHtmlEscaped());
        }
        copy.html += QStringLiteral("</tr>");
        // Each row ends with a newline, the last one included.
        copy.plain += texts.join(u'\t');
        copy.plain += u'\n';
    }
    copy.html += QStringLiteral("</tbody></table>");
    return copy;
}

// Copies the given grid or, when none is given, the active grid. A missing clipboard writer or one
// that returns false shows the failure message. A grid passed in reports "Copied!"; the active
// grid emits styledCopyDone instead.
void DataEditor::copyGridWithStyles(const std::optional<CellRange> &selection, SheetModel *grid)
{
    const bool passedIn = grid != nullptr;
    SheetModel *target = passedIn ? grid : activeGrid();
    if (!target) {
        qCDebug(lcEditor) << "copy with styles: no grid";
        return;
    }
    const StyledCopy copy = styledCopy(target, selection, passedIn);
    if (!m_writeClipboard || !m_writeClipboard(copy.html, copy.plain)) {
        m_host.showMessage(QStringLiteral("Copy failed (Browser restriction). Try selecting and Ctrl+C manually."));
        return;
    }
    if (passedIn)
        m_host.showMessage(QStringLiteral("Copied!"));
    else
        emit styledCopyDone();
}

} // namespace tf
