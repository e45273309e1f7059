/*
 * Decides which characters count as white space and splits text into words. isBlankChar is the
 * single test behind isBlank and trimBlank, while addWords does the splitting for both splitWords
 * and appendWords, so the QList and vector forms always give the same spans.
 */
#include "Text.h"

namespace tf {

bool isBlankChar(char16_t c)
{
    switch (c) {
    case u'\t': case u'\n': case 0x0B: case 0x0C: case u'\r': case u' ':
    case 0x00A0: case 0x1680: case 0x2028: case 0x2029: case 0x202F:
    case 0x205F: case 0x3000: case 0xFEFF:
        return true;
    default:
        // U+2000 to U+200A are the typographic spaces; the zero-width space U+200B is not blank.
        return c >= 0x2000 && c <= 0x200A;
    }
}

bool isBlank(const QString &text)
{
    for (QChar c : text) {
        if (!isBlankChar(c.unicode()))
            return false;
    }
    // An empty text counts as blank.
    return true;
}

QString trimBlank(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlankChar(text.at(begin).unicode()))
        ++begin;
    while (end > begin && isBlankChar(text.at(end - 1).unicode()))
        --end;
    // When neither end is blank, the input itself is handed back.
    if (begin == 0 && end == text.size())
        return text;
    return text.mid(begin, end - begin);
}

namespace {

template<typename List>
void addWords(const QString &text, List &words)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        while (i < n && text.at(i) == u' ')
            ++i;
        if (i >= n)
            break;
        const qsizetype start = i;
        while (i < n && text.at(i) != u' ')
            ++i;
        // Spans are offsets into text: "  ab c" gives {2,2} then {5,1}.
        words.push_back({start, i - start});
    }
}

} // namespace

QList<WordSpan> splitWords(const QString &text)
{
    QList<WordSpan> words;
    addWords(text, words);
    return words;
}

void appendWords(const QString &text, std::vector<WordSpan> &out)
{
    addWords(text, out);
}

} // namespace tf
