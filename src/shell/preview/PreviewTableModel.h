#pragma once

#include "core/ExtractedRow.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>

#include <optional>

namespace tf {

class AppState;

// How a page-break row is marked in the preview.
enum class PageBreakMark {
    None,  // an ordinary row, or page breaks shown as a column or not at all
    Line,  // a line in the page-break colour under the row
    Color, // the row's background in the page-break colour
};

// The extracted rows as the preview shows them: the preview columns, rows with
// at least one non-empty cell, page-break rows flagged. Rebuilt whenever the
// state asks for the preview to be redrawn. The model keeps its own copy of
// the rows it shows, so a view painting between a change of the rows and the
// next redraw never reads past their end.
class PreviewTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Role {
        PageBreakMarkRole = Qt::UserRole + 1, // int of PageBreakMark
        PageBreakColorRole,                   // QColor of the mark (invalid without one)
        // double: how sure the reader of a page image was of the cell, 0 to
        // 100; unset for text from a text layer
        ConfidenceRole,
    };
    // The background of a cell worth a second look.
    static inline const QColor kLowConfidenceColor{0xfe, 0xf3, 0xc7};

    static inline const QColor kDefaultLineColor{0x47, 0x55, 0x69};
    static inline const QColor kDefaultRowColor{0xef, 0xf6, 0xff};

    explicit PreviewTableModel(AppState &state, QObject *parent = nullptr);

    QStringList columns() const { return m_columns; }
    QString columnName(int column) const { return m_columns.value(column); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    void rebuild();

private:
    PageBreakMark markOf(const ExtractedRow &row) const;
    // The confidence of a cell read below the level worth a second look.
    std::optional<double> doubtOf(const ExtractedRow &row, const QString &column) const;

    AppState &m_state;
    QStringList m_columns;
    RowList m_rows; // the shown rows, in order
    PageBreakMark m_breakMark = PageBreakMark::None;
    QColor m_breakColor;
};

} // namespace tf
