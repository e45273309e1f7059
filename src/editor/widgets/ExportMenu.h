#pragma once

#include <QToolButton>

QT_BEGIN_NAMESPACE
class QMenu;
QT_END_NAMESPACE

namespace tf {

class EditorExport;

// The Extract tab's "Export / Open" button and its menu: Excel and CSV
// downloads, then the online spreadsheets. The button opens and closes the
// menu; a press outside it closes it, and the arrow keys and Enter work in it.
class ExportMenuButton : public QToolButton
{
    Q_OBJECT
public:
    ExportMenuButton(EditorExport &actions, QWidget *parent = nullptr);

    QMenu *exportMenu() const { return m_menu; }
    // The menu entry of a target key ("download-xlsx", "google", ...).
    QAction *entry(const QString &target) const;

private:
    void addHeading(const QString &text, const QString &objectName);
    void addEntry(const QString &iconName, const QString &text, const QString &target);

    EditorExport &m_actions;
    QMenu *m_menu = nullptr;
};

} // namespace tf
