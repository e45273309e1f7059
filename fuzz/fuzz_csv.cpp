// The CSV writer: rows and column names made from the input, written, then
// read back by a strict CSV reader here. The table read back must be the
// table written, field for field.

#include "core/PreviewTable.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>

using namespace tf;

namespace {

// RFC 4180 with LF line ends: fields in quotes may hold anything, quotes
// doubled; fields without quotes may hold anything but commas, quotes and
// line breaks. Returns false on text that is not such CSV.
bool readCsv(const QString &text, QList<QStringList> *records, QList<QList<bool>> *quotedFlags)
{
    qsizetype i = 0;
    while (i < text.size()) {
        QStringList record;
        QList<bool> quoted;
        for (;;) {
            QString field;
            bool isQuoted = false;
            if (i < text.size() && text.at(i) == u'"') {
                isQuoted = true;
                ++i;
                for (;;) {
                    if (i >= text.size())
                        return false;
                    if (text.at(i) == u'"') {
                        if (i + 1 < text.size() && text.at(i + 1) == u'"') {
                            field += u'"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    field += text.at(i++);
                }
            } else {
                while (i < text.size() && text.at(i) != u',' && text.at(i) != u'\n') {
                    if (text.at(i) == u'"' || text.at(i) == u'\r')
                        return false;
                    field += text.at(i++);
                }
            }
            record.append(field);
            quoted.append(isQuoted);
            if (i >= text.size())
                return false; // every line ends with a line feed
            if (text.at(i) == u'\n') {
                ++i;
                break;
            }
            if (text.at(i) != u',')
                return false;
            ++i;
        }
        records->append(record);
        quotedFlags->append(quoted);
    }
    return true;
}

QString takeText(FuzzedDataProvider &input, size_t maxBytes)
{
    const std::string bytes = input.ConsumeRandomLengthString(maxBytes);
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const int columnCount = input.ConsumeIntegralInRange(1, 6);
    QStringList columns;
    for (int c = 0; c < columnCount; ++c)
        columns.append(takeText(input, 24));
    RowList rows;
    const int rowCount = input.ConsumeIntegralInRange(0, 20);
    for (int r = 0; r < rowCount && input.remaining_bytes() > 0; ++r) {
        ExtractedRow row;
        const int fieldCount = input.ConsumeIntegralInRange(0, columnCount + 1);
        for (int f = 0; f < fieldCount; ++f) {
            // Mostly the columns' own keys, sometimes a key no column has.
            const QString key = input.ConsumeBool() ? columns.at(input.ConsumeIntegralInRange(0, columnCount - 1))
                                                    : takeText(input, 8);
            row.set(key, takeText(input, 40));
        }
        rows.append(row);
    }

    const QString csv = csvText(rows, columns);
    QList<QStringList> records;
    QList<QList<bool>> quoted;
    if (!readCsv(csv, &records, &quoted))
        std::abort();
    if (records.size() != rows.size() + 1 || records.first() != columns)
        std::abort();
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const QStringList &record = records.at(r + 1);
        if (record.size() != columns.size())
            std::abort();
        for (qsizetype c = 0; c < columns.size(); ++c) {
            if (record.at(c) != rows.at(r).value(columns.at(c)) || !quoted.at(r + 1).at(c))
                std::abort(); // every data field is written in quotes
        }
    }
    return 0;
}
