#pragma once

#include "viewer/ZoneEditor.h"

#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QHBoxLayout;
class QLabel;
class QToolButton;

namespace tf {

class JumpField;
class PageViewer;
class WrapLayout;

// The toolbar above the page area, left to right: Undo/Redo, zoom out /
// zoom label / zoom in, the Select, Box and Hand tools, previous page /
// "Page n / count" / next page, and the go-to-page button with its field.
// The groups sit in the middle; when the panel is too narrow for one row they
// wrap onto further rows, so every control stays in view. Every control
// forwards to the PageViewer, the ZoneEditor or the AppState's history and
// shows their state.
class CanvasToolbar : public QWidget
{
    Q_OBJECT
public:
    CanvasToolbar(PageViewer &viewer, ZoneEditor &editor, QWidget *parent = nullptr);

    JumpField *jumpField() const { return m_jumpField; }
    // How many rows the groups take at the present width.
    int rowCount() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // A group of controls kept together on one row.
    QWidget *group(const QString &objectName, QHBoxLayout **row);
    QToolButton *iconButton(const QString &objectName, const QString &iconName,
                            const QString &toolTip);
    QToolButton *toolButton(ZoneEditor::Tool tool, const QString &objectName,
                            const QString &iconName, const QString &toolTip);
    void refreshHistory();
    void refreshPageLabels();
    void refreshZoom();
    void showTool(ZoneEditor::Tool tool);
    void showJumpOpen(bool open);

    PageViewer &m_viewer;
    WrapLayout *m_wrap = nullptr;
    QList<QWidget *> m_groups;
    ZoneEditor &m_editor;
    QToolButton *m_undo = nullptr;
    QToolButton *m_redo = nullptr;
    QLabel *m_zoomLabel = nullptr;
    QButtonGroup *m_tools = nullptr;
    QLabel *m_pageNumber = nullptr;
    QLabel *m_pageCount = nullptr;
    JumpField *m_jumpField = nullptr;
};

} // namespace tf
