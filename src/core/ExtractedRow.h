#pragma once

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>

namespace tf {

inline const QString kPageNumberKey = QStringLiteral("PAGE NUMBER");

// One output row: an ordered map from column name to text. A missing key reads
// as an empty field.
class ExtractedRow
{
public:
    QString value(const QString &key) const;
    bool contains(const QString &key) const;
    // Replaces the text under key, or appends the key at the end.
    void set(const QString &key, const QString &text);
    void remove(const QString &key);
    QStringList keys() const;
    const QList<QPair<QString, QString>> &fields() const { return m_fields; }
    bool isEmpty() const { return m_fields.isEmpty(); }
    bool isPageBreak() const { return !value(kPageNumberKey).isEmpty(); }

    friend bool operator==(const ExtractedRow &a, const ExtractedRow &b) { return a.m_fields == b.m_fields; }

private:
    QList<QPair<QString, QString>> m_fields;
};

using RowList = QList<ExtractedRow>;

// A rectangle of text that extraction took, in page fractions.
struct Highlight
{
    double intersectX = 0;
    double intersectY = 0;
    double intersectW = 0;
    double intersectH = 0;
    friend bool operator==(const Highlight &, const Highlight &) = default;
};

using HighlightList = QList<Highlight>;
using HighlightMap = QMap<int, HighlightList>;
// Highlight maps are never changed once an extraction has filled them; every
// change makes a new map, so document snapshots may share them.
using SharedHighlights = std::shared_ptr<const HighlightMap>;

} // namespace tf
