#pragma once

#include <QList>
#include <QString>

#include <vector>

namespace tf {

// White space as the rest of the program understands it: what counts as blank,
// and what trimming removes from both ends.
bool isBlankChar(char16_t c);
bool isBlank(const QString &text);
QString trimBlank(const QString &text);

// A word inside a text run: a maximal sequence of characters other than the
// plain space U+0020 (tabs and no-break spaces do not end a word).
struct WordSpan
{
    qsizetype start = 0;
    qsizetype length = 0;
};

QList<WordSpan> splitWords(const QString &text);
// The same words appended to out, for callers that keep the words of many
// runs in one list.
void appendWords(const QString &text, std::vector<WordSpan> &out);

} // namespace tf
