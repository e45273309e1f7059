#pragma once

#include <QAbstractListModel>
#include <QIcon>

namespace tf {

class SmartCategorizer;

// The concept list as a model: one entry per concept the categorizer shows
// (filter, scope, not yet tagged), so a statement with thousands of distinct
// descriptions costs one view, not a widget per concept.
class ConceptListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { TextRole = Qt::UserRole + 1, CountRole, SideRole, SelectedRole };

    explicit ConceptListModel(SmartCategorizer &categorizer, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // The concept text of an entry.
    QString conceptText(int row) const;

private:
    SmartCategorizer &m_categorizer;
    QIcon m_debitIcon;
    QIcon m_creditIcon;
    QIcon m_noSideIcon;
};

} // namespace tf
