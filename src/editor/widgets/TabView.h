#pragma once

#include <QWidget>

QT_BEGIN_NAMESPACE
class QHBoxLayout;
class QPushButton;
class QStackedLayout;
class QVBoxLayout;
QT_END_NAMESPACE

namespace tf {

class SpreadsheetGrid;

// One tab's view in the data editor: its grid, or, for the derived tables,
// an empty state (icon, title, description, a button to create the table)
// until there is one; a derived table has a Recreate button above it.
class TabView : public QWidget
{
    Q_OBJECT
public:
    struct EmptyState
    {
        QString iconName;
        QColor color;
        const char *titleKey;
        QString title;
        const char *descriptionKey;
        QString description;
        const char *buttonKey;
        QString button;
    };

    // A view that only holds a grid (the extract tab).
    explicit TabView(QWidget *parent = nullptr);
    // A derived table's view, with its empty state and Recreate.
    TabView(const EmptyState &empty, QWidget *parent = nullptr);

    SpreadsheetGrid *grid() const { return m_grid; }
    // Replaces the grid (null: the empty state shows); the old one is deleted.
    void setGrid(SpreadsheetGrid *grid);
    QWidget *emptyState() const { return m_empty; }
    QPushButton *createButton() const { return m_create; }
    QPushButton *recreateButton() const { return m_recreate; }
    // One more action of a derived table's view, offered both under the
    // empty state's button and beside Recreate; returns the two buttons.
    QList<QPushButton *> addAction(const QString &objectName, const QString &iconName, const char *key,
                                   const QString &english);

private:
    QStackedLayout *m_stack = nullptr;
    QWidget *m_empty = nullptr;
    QWidget *m_table = nullptr;
    QVBoxLayout *m_tableLayout = nullptr;
    QVBoxLayout *m_emptyColumn = nullptr;
    QHBoxLayout *m_tableTop = nullptr;
    QPushButton *m_create = nullptr;
    QPushButton *m_recreate = nullptr;
    SpreadsheetGrid *m_grid = nullptr;
};

} // namespace tf
