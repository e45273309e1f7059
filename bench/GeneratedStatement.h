#pragma once

#include <QByteArray>

namespace tf::bench {

// A statement of pageCount pages, 40 transaction lines each, six columns.
QByteArray statementPdf(int pageCount);
// A template of five of its six columns (all but the reference) over the table body.
QByteArray fiveZoneTemplate();

} // namespace tf::bench
