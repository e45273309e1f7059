/*
 * Literal find, count and replace over cell text. The constructor fixes the search text and
 * options. indexIn finds one match, retrying past matches that fail the whole-word test, and count
 * and replaceAll walk indexIn left to right without overlapping matches.
 */
#include "TextSearch.h"

#include <algorithm>

namespace tf {

namespace {

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

} // namespace

TextSearch::TextSearch(const QString &find, SearchOptions options)
    : m_find(find)
    , m_matcher(find, options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive)
    , m_options(options)
{
}

bool TextSearch::atWordEdges(QStringView text, qsizetype at) const
{
    // An edge only counts where the searched text itself begins or ends with
    // a word character: "-5" may follow a letter.
    const qsizetype end = at + m_find.size();
    if (isWordChar(m_find.front()) && at > 0 && isWordChar(text.at(at - 1)))
        return false;
    if (isWordChar(m_find.back()) && end < text.size() && isWordChar(text.at(end)))
        return false;
    return true;
}

qsizetype TextSearch::indexIn(QStringView text, qsizetype from) const
{
    // An empty search text matches nowhere, which also keeps atWordEdges from reading front() and
    // back() of an empty string.
    if (m_find.isEmpty())
        return -1;
    for (qsizetype at = m_matcher.indexIn(text, std::max<qsizetype>(0, from)); at >= 0;
         at = m_matcher.indexIn(text, at + 1)) {
        if (!m_options.wholeWord || atWordEdges(text, at))
            return at;
    }
    return -1;
}

int TextSearch::count(QStringView text) const
{
    int found = 0;
    // Each search resumes after the previous match, so "aa" counts 2 in "aaaa" (at 0 and at 2),
    // not 3.
    for (qsizetype at = indexIn(text); at >= 0; at = indexIn(text, at + m_find.size()))
        ++found;
    return found;
}

QString TextSearch::replaceAll(QStringView text, const QString &replacement) const
{
    QString replaced;
    // Leaves room for four replacements longer than the found text.
    replaced.reserve(text.size() + std::max<qsizetype>(0, replacement.size() - m_find.size()) * 4);
    qsizetype from = 0;
    for (qsizetype at = indexIn(text); at >= 0; at = indexIn(text, from)) {
        replaced += text.sliced(from, at - from);
        replaced += replacement;
        from = at + m_find.size();
    }
    replaced += text.sliced(from);
    return replaced;
}

} // namespace tf
