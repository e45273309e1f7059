/*
 * Builds the Extract tab's export button and its drop-down menu, and hands each chosen entry's
 * target key to EditorExport::handleOpenIn. Each entry action is named "export-" plus its target,
 * and entry() looks entries up by that name. Headings are disabled widget actions that show a
 * styled label. The menu closes whenever EditorExport emits menuCloseRequested.
 */
#include "ExportMenu.h"

#include "editor/EditorExport.h"

#include "ui/Icons.h"
#include "ui/Localizer.h"

#include <QLabel>
#include <QMenu>
#include <QWidgetAction>

namespace tf {

ExportMenuButton::ExportMenuButton(EditorExport &actions, QWidget *parent)
    : QToolButton(parent)
    , m_actions(actions)
{
    setObjectName(QStringLiteral("editor-export"));
    setIcon(icons::icon(QStringLiteral("share-2")));
    setText(QStringLiteral("Export / Open"));
    setToolTip(QStringLiteral("Export / Open In..."));
    setAccessibleName(QStringLiteral("Export / Open In..."));
    Localizer::instance().bindText(this, "ed_export");
    Localizer::instance().bindToolTipAndName(this, "ed_export_tip");
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setAutoRaise(true);

    // The menu has to exist before addHeading and addEntry run, since both add their actions to
    // m_menu.
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("editor-export-menu"));
    m_menu->setAccessibleName(QStringLiteral("Export / Open In..."));
    addHeading(QStringLiteral("Download File"), QStringLiteral("export-heading-download"));
    addEntry(QStringLiteral("file-spreadsheet"), QStringLiteral("Excel (.xlsx)"), QStringLiteral("download-xlsx"));
    addEntry(QStringLiteral("file-text"), QStringLiteral("CSV (Raw)"), QStringLiteral("download-csv"));
    m_menu->addSeparator();
    addHeading(QStringLiteral("Open in Cloud"), QStringLiteral("export-heading-cloud"));
    addEntry(QStringLiteral("share-2"), QStringLiteral("Google Sheets"), QStringLiteral("google"));
    addEntry(QStringLiteral("share-2"), QStringLiteral("Excel Online"), QStringLiteral("excel-web"));
    addEntry(QStringLiteral("share-2"), QStringLiteral("Zoho Sheet"), QStringLiteral("zoho"));
    // The menu drops below the button on a press and closes on the next one
    // or on a press anywhere outside it.
    setMenu(m_menu);
    setPopupMode(QToolButton::InstantPopup);
    connect(&m_actions, &EditorExport::menuCloseRequested, m_menu, &QMenu::close);
}

// Scans the menu in order and returns the first action whose name matches. Only addEntry gives its
// actions names. A heading's name sits on its label, not on its action, and separators have none.
// So entry("heading-download"), an empty target or an unknown key all give null.
QAction *ExportMenuButton::entry(const QString &target) const
{
    for (QAction *action : m_menu->actions()) {
        if (action->objectName() == QStringLiteral("export-") + target)
            return action;
    }
    return nullptr;
}

void ExportMenuButton::addHeading(const QString &text, const QString &objectName)
{
    auto *label = new QLabel(text, m_menu);
    label->setObjectName(objectName);
    label->setStyleSheet(QStringLiteral("color: #94a3b8; font-size: 11px; font-weight: 700; padding: 6px 12px 2px 12px;"));
    auto *heading = new QWidgetAction(m_menu);
    heading->setDefaultWidget(label);
    // Disabled, so the heading can't be triggered and is passed over when moving through the menu
    // with the keys.
    heading->setEnabled(false);
    m_menu->addAction(heading);
}

void ExportMenuButton::addEntry(const QString &iconName, const QString &text, const QString &target)
{
    QAction *action = m_menu->addAction(icons::icon(iconName), text);
    action->setObjectName(QStringLiteral("export-") + target);
    // The target is captured by value, so each action sends its own key; the Zoho entry, for
    // example, always sends "zoho".
    connect(action, &QAction::triggered, this, [this, target] { m_actions.handleOpenIn(target); });
}

} // namespace tf
