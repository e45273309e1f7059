/*
 * Picks the first template in a folder whose headings are found on the chosen pages. Files are
 * tried in case-insensitive name order. Page text is read lazily and cached for every template,
 * and each template is checked through templateFits. Unreadable files become warnings; templates
 * that don't fit are collected as misses, which explain the error when none fits.
 */
#include "TemplateChoice.h"

#include "core/TemplatePlacement.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace tf::cli {

TemplateChoice chooseTemplate(const QString &folder, const PageSource &document, const QList<int> &pages,
                              const PageReadBudget &budget, qsizetype named)
{
    TemplateChoice choice;
    const QDir dir(folder);
    if (!dir.exists()) {
        choice.error = QStringLiteral("--template-dir %1: no such folder").arg(folder);
        return choice;
    }
    const QFileInfoList files = dir.entryInfoList({QStringLiteral("*.json")}, QDir::Files | QDir::Readable,
                                                  QDir::Name | QDir::IgnoreCase);
    if (files.isEmpty()) {
        choice.error = QStringLiteral("--template-dir %1 holds no .json template").arg(folder);
        return choice;
    }

    // Each page is read once, however many templates look at it.
    QHash<int, QList<TextItem>> texts;
    // The cache also stores the empty list of a page that failed to read, so a failing page is
    // tried only once.
    const auto pageText = [&](int page) {
        auto found = texts.find(page);
        if (found == texts.end()) {
            QList<TextItem> items;
            try {
                items = textItemsOf(document.pageTextWithin(page, budget));
            } catch (const DocumentError &) {
                // A page that cannot be read holds no heading; the run names it later.
            }
            found = texts.insert(page, items);
        }
        return found.value();
    };

    QStringList misses;
    for (const QFileInfo &file : files) {
        TemplateInput input = readTemplateInput(file.filePath(), named);
        if (!input.error.isEmpty()) {
            // A file that is no template is a warning, not a miss, so it never shows in the error
            // list.
            choice.warnings.append(QStringLiteral("warning: %1; passed over").arg(input.error));
            continue;
        }
        // Without headings a template cannot prove that it fits, so it counts as a miss without
        // reading any page.
        if (input.statement.headings().isEmpty()) {
            misses.append(QStringLiteral("%1: has no heading to look for").arg(file.fileName()));
            continue;
        }
        const TemplateFit fit = templateFits(input.statement, pages, document.pageCount(), pageText);
        if (!fit.fits) {
            misses.append(QStringLiteral("%1: %2").arg(file.fileName(),
                                                       fit.problem.isEmpty() ? QStringLiteral("reads none of the pages")
                                                                             : fit.problem));
            continue;
        }
        // Files come in name order, so the first fitting one wins. Later fitting files are only
        // named in others, still after their pages were checked.
        if (choice.chosen) {
            choice.others.append(file.fileName());
            continue;
        }
        choice.chosen = std::move(input);
        choice.fileName = file.fileName();
        choice.pagesChecked = fit.pagesChecked;
    }
    if (!choice.chosen) {
        // With named = 3 and 5 misses, three reasons are shown, then "and 2 more".
        QStringList shown = misses.mid(0, named);
        if (misses.size() > named)
            shown.append(QStringLiteral("and %1 more").arg(misses.size() - named));
        choice.error = QStringLiteral("no template in %1 fits (%2)")
                           .arg(folder, shown.isEmpty() ? QStringLiteral("no file could be read as a template")
                                                        : shown.join(QStringLiteral("; ")));
    }
    return choice;
}

} // namespace tf::cli
