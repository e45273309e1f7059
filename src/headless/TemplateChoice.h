#pragma once

#include "TemplateInput.h"

#include "core/PageSource.h"

namespace tf::cli {

// The template of a folder whose headings are found on the statement's pages.
struct TemplateChoice
{
    std::optional<TemplateInput> chosen;
    QString fileName;    // the chosen template's file name
    QStringList others;  // file names of further templates that fit as well
    int pagesChecked = 0;
    QStringList warnings; // files passed over as no template
    QString error;        // why none was chosen; empty when one was
};

// Tries the folder's .json files in name order on the pages. Only a
// template with headings can prove that it fits: one whose headings are all
// found on every page it reads with them; of several that fit, the first by
// name is taken and the others named. Nothing fits: no choice, and why each
// failed in error. Pages whose text cannot be read count as holding no heading.
TemplateChoice chooseTemplate(const QString &folder, const PageSource &document, const QList<int> &pages,
                              const PageReadBudget &budget, qsizetype named);

} // namespace tf::cli
