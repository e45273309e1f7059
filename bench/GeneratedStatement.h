#pragma once

#include <QByteArray>

namespace tf::bench {

struct StatementOptions
{
    int rotate = 0;           // the pages' /Rotate
    bool glyphPerRun = false; // every character drawn by a text operator of its own
};

// A statement of pageCount pages, 40 transaction lines each, six columns. By
// default each field (a date, a payee of several words) is one text run.
QByteArray statementPdf(int pageCount, const StatementOptions &options = {});
// A template of five of its six columns (all but the reference) over the table body.
QByteArray fiveZoneTemplate();
// The same zones as a template object whose one region finds its table under
// the column heading of every page and ends above the page's footer: it gives
// the same rows, with the anchors looked for on every page.
QByteArray anchoredFiveZoneTemplate();

} // namespace tf::bench
