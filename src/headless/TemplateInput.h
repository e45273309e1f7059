#pragma once

#include "core/StatementTemplate.h"

#include <QStringList>

namespace tf::cli {

// The template given with --template (or found with --template-dir), with
// the warnings the run prints about it (elements skipped, zones renamed), or
// why the file is no template (bad input).
struct TemplateInput
{
    StatementTemplate statement;
    ZoneList zones; // one per column, in order: what the table's columns come from
    QStringList warnings;
    QString error; // empty when zones are usable
};

// Each kind of warning is named for the first `named` cases, then counted.
TemplateInput readTemplateInput(const QString &path, qsizetype named);

} // namespace tf::cli
