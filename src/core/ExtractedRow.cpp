/*
 * Keeps a row as a list of key and text pairs searched from the front, so key order is insertion
 * order. A side map holds confidence figures only for keys read below full confidence.
 */
#include "ExtractedRow.h"

namespace tf {

QString ExtractedRow::value(const QString &key) const
{
    for (const auto &field : m_fields) {
        if (field.first == key)
            return field.second;
    }
    return {};
}

bool ExtractedRow::contains(const QString &key) const
{
    for (const auto &field : m_fields) {
        if (field.first == key)
            return true;
    }
    return false;
}

void ExtractedRow::set(const QString &key, const QString &text)
{
    for (auto &field : m_fields) {
        if (field.first == key) {
            field.second = text;
            return;
        }
    }
    m_fields.append({key, text});
}

void ExtractedRow::remove(const QString &key)
{
    // Removing a key also drops its confidence, so the row keeps no figure for a column it no
    // longer has.
    m_fields.removeIf([&](const QPair<QString, QString> &f) { return f.first == key; });
    m_confidence.remove(key);
}

void ExtractedRow::setConfidence(const QString &key, double confidence)
{
    // Example: 87.5 is stored; 100 or 120 erases any stored figure, and confidence() then reads
    // the missing key as 100.
    if (confidence < 100.0)
        m_confidence.insert(key, confidence);
    else
        m_confidence.remove(key);
}

QStringList ExtractedRow::keys() const
{
    QStringList out;
    out.reserve(m_fields.size());
    for (const auto &field : m_fields)
        out.append(field.first);
    return out;
}

} // namespace tf
