/*
 * Throws PageOverBudget once the summed run lengths of a page's text pass the character cap,
 * stopping at the first run that crosses it.
 */
#include "PageSource.h"

namespace tf {

void checkCharacterBudget(const PageText &text, const PageReadBudget &budget, int pageNumber)
{
    // A cap of zero or below means no limit.
    if (budget.maxCharacters <= 0)
        return;
    qsizetype characters = 0;
    for (const TextRun &run : text.runs) {
        characters += run.str.size();
        if (characters > budget.maxCharacters)
            throw PageOverBudget(QStringLiteral("Page %1 holds more than %2 characters of text")
                                     .arg(pageNumber)
                                     .arg(budget.maxCharacters)
                                     .toStdString());
    }
}

} // namespace tf
