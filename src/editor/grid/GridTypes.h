#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

namespace tf {

// "#.##0,00": a dot between groups of three digits, a comma before two decimals.
inline const QString kAmountDisplayPattern = QStringLiteral("#.##0,00");

enum class ColumnKind { Text, Numeric };

// How one grid column is shown and edited.
struct GridColumn
{
    QString title; // empty: the header shows the column's spreadsheet letter
    ColumnKind kind = ColumnKind::Text;
    int width = 200;
    bool readOnly = false;
    QString displayPattern; // numeric columns: kAmountDisplayPattern

    static GridColumn text(const QString &title, int width = 200, bool readOnly = false)
    {
        return GridColumn{title, ColumnKind::Text, width, readOnly, QString()};
    }
    static GridColumn numeric(const QString &title, int width = 140, bool readOnly = false)
    {
        return GridColumn{title, ColumnKind::Numeric, width, readOnly, kAmountDisplayPattern};
    }
};

// A, B, ... Z, AA, AB, ... for a column index counted from 0.
QString spreadsheetLetter(int column);

// One cell write of an edit step: where, and the text before and after.
struct CellWrite
{
    int column = 0;
    int row = 0;
    QString before;
    QString after;
};

// A cell to write: where and what.
struct CellEdit
{
    int column = 0;
    int row = 0;
    QString text;
};

// One step of a grid's own edit history. Steps are plain values, so the
// history can be read, copied and put back.
struct GridStep
{
    enum class Kind { Cells, InsertColumn, InsertRows, RemoveRows, ReplaceRows };
    Kind kind = Kind::Cells;
    QList<CellWrite> writes;    // Cells
    GridColumn column;          // InsertColumn
    int row = 0;                // InsertRows, RemoveRows, ReplaceRows: first row
    QList<QStringList> rows;    // the rows inserted or removed (ReplaceRows: the rows before)
    QList<int> sourceIds;       // and their source identities
    QList<QStringList> newRows; // ReplaceRows: the rows in their place
    QList<int> newSourceIds;
};

// A cell's extra look, asked of the grid's paint hook for every cell.
struct CellDecoration
{
    QColor background;   // invalid: the usual background
    QColor bottomBorder; // invalid: the usual grid line
};

// A rectangle of cells, corners in order.
struct CellRange
{
    int firstColumn = 0;
    int firstRow = 0;
    int lastColumn = 0;
    int lastRow = 0;
    friend bool operator==(const CellRange &, const CellRange &) = default;
};

} // namespace tf
