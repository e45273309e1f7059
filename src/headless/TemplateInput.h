#pragma once

#include "core/Zone.h"

#include <QStringList>

namespace tf::cli {

// The zones of a template file given with --template, with the warnings the
// run prints about it (elements skipped, zones renamed), or why the file is
// no template (bad input).
struct TemplateInput
{
    ZoneList zones;
    QStringList warnings;
    QString error; // empty when zones are usable
};

// Each kind of warning is named for the first `named` cases, then counted.
TemplateInput readTemplateInput(const QString &path, qsizetype named);

} // namespace tf::cli
