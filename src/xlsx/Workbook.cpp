#include "Workbook.h"

#include "core/XmlText.h"
#include "host/FileIo.h"
#include "host/TemporaryFileGuard.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <xlsxwriter.h>

namespace tf {

namespace {

// Excel measures a column in widths of the digit 0 of its default font,
// about 7 pixels plus 5 pixels of padding.
double columnWidthFromPixels(int pixels)
{
    return pixels <= 5 ? 0.0 : (pixels - 5) / 7.0;
}

QString writerError(lxw_error error)
{
    return QString::fromUtf8(lxw_strerror(error));
}

// The text as a cell may hold it: XML-safe, cut to the cell limit. A cut
// is named in warnings.
QString cellText(const QString &text, const Workbook::Sheet &sheet, lxw_row_t row, qsizetype column,
                 QStringList *warnings)
{
    const QString safe = xmlSafeText(text, QChar::ReplacementCharacter);
    if (safe.size() <= Workbook::kMaxCellLength)
        return safe;
    const QString title = column < sheet.header.size() ? sheet.header.at(column) : QString();
    warnings->append(QStringLiteral("sheet \"%1\", row %2, column %3 (%4): a cell of %5 characters was cut to %6, "
                                    "the most a spreadsheet cell holds")
                         .arg(sheet.name)
                         .arg(row + 1)
                         .arg(column + 1)
                         .arg(cutToUnits(title, 40))
                         .arg(safe.size())
                         .arg(Workbook::kMaxCellLength));
    return cutToUnits(safe, Workbook::kMaxCellLength);
}

QString writeSheet(lxw_workbook *book, lxw_format *blank, const Workbook::Sheet &sheet, QStringList *warnings)
{
    lxw_worksheet *worksheet = workbook_add_worksheet(book, xmlSafeText(sheet.name).toUtf8().constData());
    if (!worksheet)
        return QStringLiteral("the sheet name \"%1\" is not valid").arg(sheet.name);
    // Widths and the frozen header row must be set before rows are streamed.
    for (qsizetype c = 0; c < sheet.widths.size() && c < sheet.header.size(); ++c) {
        worksheet_set_column(worksheet, lxw_col_t(c), lxw_col_t(c), columnWidthFromPixels(sheet.widths.at(c)),
                             nullptr);
    }
    worksheet_freeze_panes(worksheet, 1, 0);

    QList<lxw_format *> valueFormats;
    for (const QString &numberFormat : sheet.valueFormats) {
        lxw_format *format = nullptr;
        if (!numberFormat.isEmpty()) {
            format = workbook_add_format(book);
            format_set_num_format(format, numberFormat.toUtf8().constData());
        }
        valueFormats.append(format);
    }
    const auto valueAt = [&](qsizetype r, qsizetype c) -> std::optional<double> {
        if (r < 0 || r >= sheet.values.size() || c >= sheet.values.at(r).size() || !valueFormats.value(c))
            return std::nullopt;
        return sheet.values.at(r).at(c);
    };

    auto writeRow = [&](lxw_row_t row, const QStringList &cells) -> QString {
        for (qsizetype c = 0; c < cells.size(); ++c) {
            if (const auto value = valueAt(qsizetype(row) - 1, c)) {
                const lxw_error error = worksheet_write_number(worksheet, row, lxw_col_t(c), *value, valueFormats.at(c));
                if (error != LXW_NO_ERROR)
                    return QStringLiteral("sheet \"%1\", row %2: %3").arg(sheet.name).arg(row + 1).arg(writerError(error));
                continue;
            }
            const QString text = cellText(cells.at(c), sheet, row, c, warnings);
            // An empty cell is written as a blank one (a blank needs a format
            // to be written at all), so blank rows of a grid stay rows.
            const lxw_error error = text.isEmpty()
                ? worksheet_write_blank(worksheet, row, lxw_col_t(c), blank)
                : worksheet_write_string(worksheet, row, lxw_col_t(c), text.toUtf8().constData(), nullptr);
            if (error != LXW_NO_ERROR)
                return QStringLiteral("sheet \"%1\", row %2: %3").arg(sheet.name).arg(row + 1).arg(writerError(error));
        }
        return QString();
    };
    if (QString error = writeRow(0, sheet.header); !error.isEmpty())
        return error;
    for (qsizetype r = 0; r < sheet.rows.size(); ++r) {
        if (QString error = writeRow(lxw_row_t(r + 1), sheet.rows.at(r)); !error.isEmpty())
            return error;
    }
    return QString();
}

} // namespace

Workbook::Bytes Workbook::toBytes() const
{
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/tallyfold-XXXXXX.xlsx"));
    if (!file.open())
        return Bytes{{}, QStringLiteral("a temporary file cannot be made (%1)").arg(file.errorString()), {}};
    file.close(); // libxlsxwriter opens it by name
    // It will hold the user's data under a name: no signal may leave it behind.
    const TemporaryFileGuard guard(file.fileName());

    // Constant-memory mode streams each row to disk instead of holding the
    // whole workbook, which keeps large workbooks small in memory.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    const QByteArray path = QFile::encodeName(file.fileName());
    lxw_workbook *book = workbook_new_opt(path.constData(), &options);
    if (!book)
        return Bytes{{}, QStringLiteral("the workbook cannot be started"), {}};

    lxw_format *blank = workbook_add_format(book);
    QString error;
    QStringList warnings;
    for (const Sheet &sheet : m_sheets) {
        error = writeSheet(book, blank, sheet, &warnings);
        if (!error.isEmpty())
            break;
    }
    const lxw_error closed = workbook_close(book); // also frees the workbook
    if (!error.isEmpty())
        return Bytes{{}, error, {}};
    if (closed != LXW_NO_ERROR)
        return Bytes{{}, writerError(closed), {}};

    const FileRead read = readFileBytes(file.fileName());
    if (!read.ok())
        return Bytes{{}, read.error, {}};
    return Bytes{read.bytes, QString(), warnings};
}

std::optional<QString> Workbook::writeTo(const QString &path) const
{
    const Bytes built = toBytes();
    if (!built.ok())
        return built.error;
    return replaceFileContents(path, built.bytes);
}

} // namespace tf
