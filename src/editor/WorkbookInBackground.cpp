/*
 * Turns a Workbook into file bytes on a QtConcurrent worker and hands them back through a
 * QFutureWatcher owned by the receiver, and builds the notice for cells cut to the spreadsheet
 * cell limit.
 */
#include "WorkbookInBackground.h"

#include "ui/Localizer.h"

#include <QFutureWatcher>
#include <QtConcurrent>

namespace tf {

void buildWorkbookInBackground(Workbook book, QObject *receiver, std::function<void(const Workbook::Bytes &)> done)
{
    // The watcher is a child of the receiver, so when the receiver is destroyed the watcher and
    // its connection go too and done never runs.
    auto *watcher = new QFutureWatcher<Workbook::Bytes>(receiver);
    QObject::connect(watcher, &QFutureWatcher<Workbook::Bytes>::finished, receiver, [watcher, done = std::move(done)] {
        const Workbook::Bytes built = watcher->result();
        // deleteLater after the result is read, since the watcher is still inside its own signal.
        watcher->deleteLater();
        done(built);
    });
    // The book is moved into the task, so the worker works on its own copy.
    watcher->setFuture(QtConcurrent::run([book = std::move(book)] { return book.toBytes(); }));
}

QString cutCellsNotice(const Workbook::Bytes &built)
{
    if (built.warnings.isEmpty())
        return QString();
    // At most three warnings are named, e.g. five warnings give three names and "… (2)".
    QStringList named = built.warnings.mid(0, 3);
    if (built.warnings.size() > named.size())
        named.append(QStringLiteral("… (%1)").arg(built.warnings.size() - named.size()));
    return trKey("xlsx_cells_cut", QStringLiteral("The file was saved, but some cells were longer than a spreadsheet "
                                                  "cell holds and were cut to %1 characters: %2"))
        .arg(Workbook::kMaxCellLength)
        .arg(named.join(QStringLiteral("; ")));
}

} // namespace tf
