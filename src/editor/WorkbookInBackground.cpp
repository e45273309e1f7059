#include "WorkbookInBackground.h"

#include <QFutureWatcher>
#include <QtConcurrent>

namespace tf {

void buildWorkbookInBackground(Workbook book, QObject *receiver, std::function<void(const Workbook::Bytes &)> done)
{
    auto *watcher = new QFutureWatcher<Workbook::Bytes>(receiver);
    QObject::connect(watcher, &QFutureWatcher<Workbook::Bytes>::finished, receiver, [watcher, done = std::move(done)] {
        const Workbook::Bytes built = watcher->result();
        watcher->deleteLater();
        done(built);
    });
    watcher->setFuture(QtConcurrent::run([book = std::move(book)] { return book.toBytes(); }));
}

} // namespace tf
