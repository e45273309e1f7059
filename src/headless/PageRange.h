#pragma once

#include <QList>
#include <QString>

namespace tf::cli {

struct PageSelection
{
    QList<int> pages;
    QString error;
    bool usageError = false; // the text is not a range at all (else: outside the document)
    bool ok() const { return error.isEmpty(); }
};

// "all", "N" or "A-B" (inclusive) over a document of pageCount pages.
PageSelection parsePageSelection(const QString &text, int pageCount);

} // namespace tf::cli
