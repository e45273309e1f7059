#pragma once

#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace tf {

class AppState;
class ZoneEditor;
class ZoneListRow;

// The left sidebar: title and page badge, the template buttons, the zones of
// the current page (name, strict toggle, remove) and the clean-up buttons.
// Rows act through the ZoneEditor; the template and clean-up buttons only
// report their clicks, the window decides what they open.
class ZoneListPanel : public QWidget
{
    Q_OBJECT
public:
    ZoneListPanel(AppState &state, ZoneEditor &editor, QWidget *parent = nullptr);

    // The rows shown, in list order (for the window's keyboard handling and tests).
    QList<ZoneListRow *> rows() const { return m_rows; }
    bool emptyStateShown() const;
    // The warning under the rows when two zones of the page share a name (or
    // one is named PAGE NUMBER); hidden otherwise.
    QLabel *nameNotice() const { return m_nameNotice; }

    // Sets the texts; call again after a language change.
    void retranslate();

public slots:
    // Shows the state's zones, selection and page number. Runs on every
    // AppState::zoneListChanged; rows are rebuilt only when the zones on show
    // are not the same ones, so a name being typed keeps its focus.
    void refresh();
    // The page badge on its own, for page changes that leave the list alone.
    void setPage(int pageNumber);

signals:
    void applyTemplateClicked();
    void saveTemplateClicked();
    void loadTemplateClicked();
    void cleanPageClicked();
    void advancedCleanupClicked();

private:
    QWidget *buildHeader();
    QWidget *buildEmptyState();
    QWidget *buildFooter();
    void rebuildRows();
    void showNameNotice();
    bool rowsMatchZones() const;
    // The page badge shortens to the number when the title needs the room.
    void fitHeader();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:

    AppState &m_state;
    ZoneEditor &m_editor;

    QLabel *m_title = nullptr;
    QLabel *m_pageBadge = nullptr;
    QPushButton *m_applyTemplateButton = nullptr;
    QPushButton *m_saveTemplateButton = nullptr;
    QPushButton *m_loadTemplateButton = nullptr;
    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_rowsLayout = nullptr;
    QWidget *m_emptyState = nullptr;
    QLabel *m_emptyTitle = nullptr;
    QLabel *m_emptyDescription = nullptr;
    QPushButton *m_cleanPageButton = nullptr;
    QToolButton *m_advancedCleanupButton = nullptr;
    QLabel *m_nameNotice = nullptr;
    QList<ZoneListRow *> m_rows;
    int m_page = 0;
};

} // namespace tf
