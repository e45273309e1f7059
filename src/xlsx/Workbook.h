#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tf {

// An XLSX workbook of named sheets of text cells, on libxlsxwriter. Each sheet
// has a header row (frozen, so it stays in view) and rows of text below; every
// cell is written as text, so "00123" or "1,50" reach the spreadsheet exactly
// as they were. Sheet names must already be valid (SheetNamer makes them so).
// Characters XML forbids are replaced by U+FFFD in cells (dropped from sheet
// names), and a cell longer than a spreadsheet cell holds is cut, with a
// warning naming it.
class Workbook
{
public:
    struct Sheet
    {
        QString name;
        QStringList header;
        QList<QStringList> rows;
        QList<int> widths; // column widths in pixels; missing ones keep the default
        // A workbook of values: where a row has a value for a column whose
        // number format is set, the cell is that number (a date is its day
        // number, shown by a date format); every other cell stays text.
        QStringList valueFormats = {};
        QList<QList<std::optional<double>>> values = {};
    };

    void addSheet(Sheet sheet) { m_sheets.append(std::move(sheet)); }
    const QList<Sheet> &sheets() const { return m_sheets; }

    // The most UTF-16 units a spreadsheet cell holds.
    static constexpr qsizetype kMaxCellLength = 32767;

    struct Bytes
    {
        QByteArray bytes;
        QString error; // empty on success
        QStringList warnings; // cells that were cut, one line each
        bool ok() const { return error.isEmpty(); }
    };
    // The whole XLSX file. It is built in a temporary file of its own, so a
    // failure never touches a file the user has; that file is removed on
    // every way out, SIGINT and SIGTERM included.
    Bytes toBytes() const;

    // Writes the file at path, replacing it only once every byte is on disk.
    // Returns a readable reason when that failed.
    std::optional<QString> writeTo(const QString &path) const;

private:
    QList<Sheet> m_sheets;
};

} // namespace tf
