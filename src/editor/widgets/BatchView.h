#pragma once

#include <QMap>
#include <QWidget>

QT_BEGIN_NAMESPACE
class QHBoxLayout;
class QPushButton;
class QStackedWidget;
QT_END_NAMESPACE

namespace tf {

class BatchViewer;
class DataEditor;
class SpreadsheetGrid;

// The batch viewer's content in the editor's window: a row of tabs, one per
// document, the document's read-only table, and the footer with "Batch Mode"
// and "Download All (.xlsx)".
class BatchView : public QWidget
{
    Q_OBJECT
public:
    BatchView(BatchViewer &viewer, DataEditor &editor, QWidget *parent = nullptr);

    QList<QPushButton *> tabButtons() const { return m_tabButtons.values(); }
    QPushButton *tabButton(const QString &documentId) const { return m_tabButtons.value(documentId); }
    SpreadsheetGrid *grid(const QString &documentId) const { return m_grids.value(documentId); }
    QPushButton *downloadButton() const { return m_download; }
    // The grid shown now (null while the viewer is closed).
    SpreadsheetGrid *currentGrid() const;

private:
    void rebuild(bool open);
    void showDocument(const QString &documentId);

    BatchViewer &m_viewer;
    DataEditor &m_editor;
    QWidget *m_tabRow = nullptr;
    QHBoxLayout *m_tabLayout = nullptr;
    QStackedWidget *m_sheets = nullptr;
    QPushButton *m_download = nullptr;
    QMap<QString, QPushButton *> m_tabButtons;
    QMap<QString, SpreadsheetGrid *> m_grids;
};

} // namespace tf
