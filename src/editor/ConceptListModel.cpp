/*
 * Exposes SmartCategorizer's visible concepts as a flat list model. Row i stands for
 * concepts().at(visibleConcepts()[i]). Any conceptsChanged signal resets the whole model, so no
 * row-level change signals are emitted. data() derives display, accessible and tooltip text, a
 * side icon and highlight colours from the concept and from whether its text is among the selected
 * concepts, plus custom roles with the raw values.
 */
#include "ConceptListModel.h"

#include "SmartCategorizer.h"

#include "ui/Icons.h"

#include <QColor>

namespace tf {

// The icons are built once here and returned by data() on every call.
ConceptListModel::ConceptListModel(SmartCategorizer &categorizer, QObject *parent)
    : QAbstractListModel(parent)
    , m_categorizer(categorizer)
    , m_debitIcon(icons::icon(QStringLiteral("arrow-down-left"), QColor(0xdc, 0x26, 0x26)))
    , m_creditIcon(icons::icon(QStringLiteral("arrow-up-right"), QColor(0x05, 0x96, 0x69)))
    , m_noSideIcon(icons::blank())
{
    // The list is a view of the categorizer's state; any change redraws it.
    connect(&m_categorizer, &SmartCategorizer::conceptsChanged, this, [this] {
        beginResetModel();
        endResetModel();
    });
}

int ConceptListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: only the invisible root has children.
    return parent.isValid() ? 0 : int(m_categorizer.visibleConcepts().size());
}

QString ConceptListModel::conceptText(int row) const
{
    const QList<int> &visible = m_categorizer.visibleConcepts();
    // Out-of-range rows give an empty string rather than an error.
    if (row < 0 || row >= visible.size())
        return QString();
    return m_categorizer.concepts().at(visible.at(row)).text;
}

QVariant ConceptListModel::data(const QModelIndex &index, int role) const
{
    const QList<int> &visible = m_categorizer.visibleConcepts();
    if (!index.isValid() || index.row() >= visible.size())
        return QVariant();
    const Concept &entry = m_categorizer.concepts().at(visible.at(index.row()));
    // Selection is matched by text, so entries with equal text are selected or unselected
    // together.
    const bool selected = m_categorizer.selectedConcepts().contains(entry.text);
    switch (role) {
    case Qt::DisplayRole:
        // A concept "Rent" with count 3 displays as "Rent   x3".
        return QStringLiteral("%1   x%2").arg(entry.text).arg(entry.count);
    case Qt::AccessibleTextRole:
        // The same concept reads as "Rent, 3 rows, " followed by its side name, with ", selected"
        // appended when selected.
        return QStringLiteral("%1, %2 rows, %3%4")
            .arg(entry.text)
            .arg(entry.count)
            .arg(sideName(entry.type), selected ? QStringLiteral(", selected") : QString());
    case Qt::ToolTipRole:
        return entry.text;
    case Qt::DecorationRole:
        if (entry.type == Side::Debit)
            return m_debitIcon;
        if (entry.type == Side::Credit)
            return m_creditIcon;
        return m_noSideIcon; // its text lines up with the others'
    case Qt::BackgroundRole:
        // Colours are set only for selected rows; an invalid QVariant leaves the view's default.
        return selected ? QVariant(QColor(0xed, 0xe9, 0xfe)) : QVariant();
    case Qt::ForegroundRole:
        return selected ? QVariant(QColor(0x5b, 0x21, 0xb6)) : QVariant();
    // The custom roles return unformatted values for code that needs the text, count, side name or
    // selection flag directly.
    case TextRole:
        return entry.text;
    case CountRole:
        return entry.count;
    case SideRole:
        return sideName(entry.type);
    case SelectedRole:
        return selected;
    default:
        return QVariant();
    }
}

} // namespace tf
