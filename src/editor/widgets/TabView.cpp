/*
 * Holds a tab's table page and, for derived tables, an empty-state page in one stacked layout and
 * switches between them as grids come and go. The plain constructor builds only the table page.
 * The EmptyState constructor delegates to it, then adds the empty page and a Recreate row at the
 * top of the table page, and starts on the empty page. addAction relies on the two layouts that
 * constructor stores, and setGrid decides which page shows.
 */
#include "TabView.h"

#include "editor/grid/SpreadsheetGrid.h"

#include "ui/DialogParts.h"
#include "ui/Icons.h"
#include "ui/Localizer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace tf {

TabView::TabView(QWidget *parent)
    : QWidget(parent)
{
    m_stack = new QStackedLayout(this);
    m_table = new QWidget(this);
    m_tableLayout = new QVBoxLayout(m_table);
    m_tableLayout->setContentsMargins(0, 0, 0, 0);
    // The table page goes in first, so it is the current page unless the empty-state constructor
    // switches away.
    m_stack->addWidget(m_table);
}

TabView::TabView(const EmptyState &empty, QWidget *parent)
    : TabView(parent)
{
    Localizer &localizer = Localizer::instance();
    m_empty = new QWidget(this);
    m_empty->setObjectName(QStringLiteral("tab-empty-state"));
    auto *column = new QVBoxLayout(m_empty);
    column->addStretch(1);
    QColor tint = empty.color;
    // An alpha of 28 out of 255 gives the badge a faint background in its own colour.
    tint.setAlpha(28);
    auto *badge = new dialogparts::IconBadge(empty.iconName, empty.color, tint, 64, m_empty,
                                             dialogparts::IconBadge::Shape::Circle);
    QLabel *title = dialogparts::makeLabel(QStringLiteral("empty-title"), empty.title, m_empty);
    title->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: 600; color: #0f172a;"));
    localizer.bindText(title, empty.titleKey);
    QLabel *description = dialogparts::makeLabel(QStringLiteral("empty-desc"), empty.description, m_empty);
    description->setStyleSheet(QStringLiteral("color: #64748b;"));
    description->setAlignment(Qt::AlignCenter);
    localizer.bindText(description, empty.descriptionKey);
    m_create = dialogparts::primaryButton(empty.button, m_empty);
    m_create->setObjectName(QStringLiteral("tab-create"));
    localizer.bindText(m_create, empty.buttonKey);
    column->addWidget(badge, 0, Qt::AlignHCenter);
    column->addSpacing(12);
    column->addWidget(title, 0, Qt::AlignHCenter);
    column->addWidget(description, 0, Qt::AlignHCenter);
    column->addSpacing(16);
    column->addWidget(m_create, 0, Qt::AlignHCenter);
    column->addStretch(1);
    // Kept so addAction can insert links beneath the create button.
    m_emptyColumn = column;
    m_stack->addWidget(m_empty);

    m_recreate = new QPushButton(icons::icon(QStringLiteral("sparkles")), QStringLiteral("Recreate"), m_table);
    m_recreate->setObjectName(QStringLiteral("tab-recreate"));
    m_recreate->setCursor(Qt::PointingHandCursor);
    localizer.bindText(m_recreate, "ed_recreate");
    // The stretch pushes Recreate to the right; the row is added before any grid, so the grid
    // later lands below it.
    auto *top = new QHBoxLayout;
    top->setContentsMargins(8, 6, 8, 0);
    top->addStretch(1);
    top->addWidget(m_recreate);
    m_tableLayout->addLayout(top);
    m_tableTop = top;
    // A derived view opens on its empty state until setGrid supplies a grid.
    m_stack->setCurrentWidget(m_empty);
}

QList<QPushButton *> TabView::addAction(const QString &objectName, const QString &iconName, const char *key,
                                        const QString &english)
{
    // The plain view has neither layout, so it offers no actions and returns an empty list.
    if (!m_emptyColumn || !m_tableTop)
        return {};
    Localizer &localizer = Localizer::instance();
    // Each call inserts just above the closing stretch, so several actions stack under the create
    // button in call order.
    QPushButton *underCreate = dialogparts::linkButton(english, m_empty);
    underCreate->setObjectName(objectName + QStringLiteral("-empty"));
    localizer.bindText(underCreate, key);
    // Under the create button, before the closing stretch.
    m_emptyColumn->insertWidget(m_emptyColumn->count() - 1, underCreate, 0, Qt::AlignHCenter);
    auto *besideRecreate = new QPushButton(icons::icon(iconName), english, m_table);
    besideRecreate->setObjectName(objectName);
    besideRecreate->setCursor(Qt::PointingHandCursor);
    localizer.bindText(besideRecreate, key);
    // Inserting at Recreate's index puts the button just left of it; later actions land between
    // earlier ones and Recreate.
    m_tableTop->insertWidget(m_tableTop->indexOf(m_recreate), besideRecreate);
    return {underCreate, besideRecreate};
}

void TabView::setGrid(SpreadsheetGrid *grid)
{
    // The previous grid is deleted even when the new one is null; deleting a null pointer does
    // nothing.
    delete m_grid;
    m_grid = grid;
    // Stretch factor 1 lets the grid take all the height below the top row.
    if (grid)
        m_tableLayout->addWidget(grid, 1);
    // The empty page shows only on a derived view with no grid; the plain view always stays on its
    // table page.
    m_stack->setCurrentWidget(grid || !m_empty ? m_table : m_empty);
}

} // namespace tf
