#pragma once

#include <QString>
#include <QStringMatcher>

namespace tf {

struct SearchOptions
{
    bool matchCase = false;
    // A match must not run on into a letter or digit on either side, so that
    // "999 9" does not match inside "99999 9999".
    bool wholeWord = false;
    friend bool operator==(const SearchOptions &, const SearchOptions &) = default;
};

// Literal text search in cell texts, with the options of a spreadsheet's
// find box. One matcher serves a whole table.
class TextSearch
{
public:
    TextSearch(const QString &find, SearchOptions options);

    bool isEmpty() const { return m_find.isEmpty(); }
    qsizetype length() const { return m_find.size(); }
    // The first match starting at or after from, or -1.
    qsizetype indexIn(QStringView text, qsizetype from = 0) const;
    bool matches(QStringView text) const { return indexIn(text) >= 0; }
    // Matches that do not overlap, left to right.
    int count(QStringView text) const;
    // Every match replaced, the replacement taken literally ($ and & included).
    QString replaceAll(QStringView text, const QString &replacement) const;

private:
    bool atWordEdges(QStringView text, qsizetype at) const;

    QString m_find;
    QStringMatcher m_matcher;
    SearchOptions m_options;
};

} // namespace tf
