// Writing workbooks: the XLSX of a 12,000-row table and the consolidated
// workbook of twelve 1,000-row documents. Each measurement runs in a child
// process of its own so that its peak memory is its own.

#include "core/BatchSheets.h"
#include "core/GridCsv.h"
#include "xlsx/Workbook.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <algorithm>
#include <cstdio>

using namespace tf;

namespace {

// Each measurement is repeated this many times and the median is printed.
constexpr int kRounds = 3;

// Peak resident memory of this process in MB (Linux), or -1.
double peakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // VmHWM is the process's peak resident size in kilobytes; the number after the label is
        // divided by 1024 to give megabytes.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return -1;
}

QStringList cells(int i)
{
    // Six cells per row matching kColumns: the month advances every 1,000 rows, debit and credit
    // alternate with parity, and the description holds a comma and quotes, which CSV output has to
    // quote.
    return {QStringLiteral("%1/%2/2024").arg(1 + i % 28, 2, 10, QChar(u'0')).arg(1 + i / 1000 % 12, 2, 10, QChar(u'0')),
            QStringLiteral("CARD PAYMENT TO SHOP NUMBER %1, LONDON \"GB\"").arg(i),
            QStringLiteral("REF%1").arg(100000 + i), i % 2 ? QStringLiteral("%1.%2").arg(i % 997).arg(i % 100) : QString(),
            i % 2 ? QString() : QStringLiteral("%1.50").arg(i % 1301), QStringLiteral("%1,00").arg(50000 - i)};
}

const QStringList kColumns{"Date", "Description", "Reference", "Debit", "Credit", "Balance"};

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    // Takes the upper middle element; with three rounds that is the true median.
    return values.at(values.size() / 2);
}

int runTable(int rows)
{
    QList<QStringList> table;
    for (int i = 0; i < rows; ++i)
        table.append(cells(i));
    // Read after the table is built, so the printed pair separates the table's own cost from the
    // peak the writers add.
    const double before = peakMegabytes();
    QList<double> xlsx, csv;
    qint64 size = 0;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        Workbook book;
        // Six column widths of 150 each.
        book.addSheet(Workbook::Sheet{QStringLiteral("Sheet1"), kColumns, table, QList<int>(6, 150)});
        const Workbook::Bytes built = book.toBytes();
        // Only sheet setup and toBytes are timed; the failure check comes after the timing.
        xlsx.append(timer.nsecsElapsed() / 1e6);
        if (!built.ok()) {
            std::printf("workbook failed: %s\n", qPrintable(built.error));
            return 1;
        }
        size = built.bytes.size();
        timer.restart();
        const QByteArray text = gridCsvText(kColumns, table).toUtf8();
        csv.append(timer.nsecsElapsed() / 1e6);
        // An empty CSV counts as a failed run.
        if (text.isEmpty())
            return 1;
    }
    std::printf("table of %d rows: XLSX %.0f ms (%.1f MB file), grid CSV %.0f ms; peak memory %.0f MB "
                "(%.0f MB with the table built)\n",
                rows, median(xlsx), size / 1048576.0, median(csv), peakMegabytes(), before);
    return 0;
}

int runBatch(int documents, int rows)
{
    // Each document takes consecutive rows of the shared cell pattern, offset by d*rows so rows
    // differ between documents, plus six drawn zones on page 1.
    QList<DocumentEntry> list;
    for (int d = 0; d < documents; ++d) {
        DocumentEntry entry;
        entry.id = QString::number(d);
        entry.name = QStringLiteral("Statement %1 2024").arg(d + 1);
        for (int i = 0; i < rows; ++i) {
            ExtractedRow row;
            const QStringList texts = cells(d * rows + i);
            for (int c = 0; c < kColumns.size(); ++c)
                row.set(kColumns.at(c), texts.at(c));
            entry.state.extractedData.append(row);
        }
        for (int c = 0; c < kColumns.size(); ++c)
            entry.state.zonesMap[1].append(Zone::drawn(c, kColumns.at(c), 0.1 * c, 0.1, 0.08, 0.8, c));
        list.append(entry);
    }
    ExtractionPrefs prefs;
    const double before = peakMegabytes();
    QList<double> times;
    qint64 size = 0;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        Workbook book;
        for (BatchSheet &sheet : batchSheets(list, prefs))
            book.addSheet(Workbook::Sheet{sheet.name, sheet.columns, std::move(sheet.rows), {}});
        const Workbook::Bytes built = book.toBytes();
        times.append(timer.nsecsElapsed() / 1e6);
        // Also fails when batchSheets did not give one sheet per document.
        if (!built.ok() || book.sheets().size() != documents) {
            std::printf("workbook failed: %s\n", qPrintable(built.error));
            return 1;
        }
        size = built.bytes.size();
    }
    std::printf("workbook of %d documents x %d rows: %.0f ms (%.1f MB file); peak memory %.0f MB "
                "(%.0f MB with the documents loaded)\n",
                documents, rows, median(times), size / 1048576.0, peakMegabytes(), before);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Child mode: the flag picks the measurement, and the sizes come from the next arguments; a
    // missing number becomes 0 through toInt.
    if (args.size() > 1 && args.at(1) == QLatin1String("--table"))
        return runTable(args.value(2).toInt());
    if (args.size() > 1 && args.at(1) == QLatin1String("--batch"))
        return runBatch(args.value(2).toInt(), args.value(3).toInt());

    // Parent mode: the first argument, if any, is the row count, 12,000 by default.
    const int rows = args.size() > 1 ? args.at(1).toInt() : 12000;
    std::printf("Goals: each write under 1 s and under 100 MB peak memory.\n");
    std::fflush(stdout);
    int failed = 0;
    for (const QStringList &child : {QStringList{"--table", QString::number(rows)},
                                     QStringList{"--batch", "12", QString::number(rows / 12)}}) {
        QProcess process;
        // Forwarded channels let each child print its own result line to this terminal.
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        // Starting this same executable again with a mode flag gives each measurement a process of
        // its own, so its VmHWM is its own peak.
        process.start(app.applicationFilePath(), child);
        process.waitForFinished(-1);
        // Children that exit with a non-zero code are counted, and any of them makes the parent
        // return 1.
        failed += process.exitCode() != 0;
    }
    return failed ? 1 : 0;
}
