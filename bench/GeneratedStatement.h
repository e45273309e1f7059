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

} // namespace tf::bench
