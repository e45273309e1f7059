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

    // How sure the reader of a page image was of the words under key, 0 to
    // 100: the least sure word counts. Text from a text layer is certain (100).
    double confidence(const QString &key) const { return m_confidence.value(key, 100.0); }
    // Below 100 the figure is kept; 100 or more forgets it.
    void setConfidence(const QString &key, double confidence);
    // The fields read with less than full confidence.
    const QMap<QString, double> &uncertainFields() const { return m_confidence; }

    friend bool operator==(const ExtractedRow &a, const ExtractedRow &b)
    {
        return a.m_fields == b.m_fields && a.m_confidence == b.m_confidence;
    }

private:
    QList<QPair<QString, QString>> m_fields;
    // Empty for digital text, so those rows carry nothing extra.
    QMap<QString, double> m_confidence;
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
