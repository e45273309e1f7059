#pragma once

#include <QWidget>

QT_BEGIN_NAMESPACE
class QLabel;
class QPushButton;
class QTableView;
QT_END_NAMESPACE

namespace tf {

class AppState;
class CopyColumnHeader;
class PreviewController;
class PreviewTableModel;

// The right sidebar: the extracted rows as a read-only table with a copy
// button in each column header, the Edit and CSV buttons, and the empty state
// while there is nothing to show. It renders AppState (rebuilt on
// previewChanged, in the look resultsLook() names) and forwards clicks to the
// PreviewController; Edit only emits editRequested().
class DataPreviewPanel : public QWidget
{
    Q_OBJECT
public:
    DataPreviewPanel(AppState &state, PreviewController &controller, QWidget *parent = nullptr);
    ~DataPreviewPanel() override;

    PreviewTableModel *model() const { return m_model; }
    QTableView *table() const { return m_table; }
    CopyColumnHeader *header() const { return m_header; }
    QPushButton *editButton() const { return m_editButton; }
    QPushButton *exportButton() const { return m_exportButton; }
    QWidget *content() const { return m_content; }
    QWidget *placeholder() const { return m_placeholder; }
    QWidget *noticeBar() const { return m_notice; }
    QLabel *noticeText() const { return m_noticeText; }
    QPushButton *extractAllButton() const { return m_extractAllButton; }

    // Whether the content is shown dimmed and grey and ignores the mouse.
    bool isStaleLookShown() const;

    QSize sizeHint() const override;

signals:
    void editRequested();
    // The notice's offer to read every page instead of the one shown.
    void extractAllPagesRequested();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildHeader();
    void buildContent();
    void buildNotice();
    void showLook();
    void showNotice();
    void fitColumns();
    // Edit and CSV keep their words while the panel has room, else only icons.
    void fitHeader();
    void copyColumn(int column);
    void showCopyMenu(const QPoint &globalPos, int column);

    AppState &m_state;
    PreviewController &m_controller;
    PreviewTableModel *m_model = nullptr;
    QLabel *m_title = nullptr;
    QPushButton *m_editButton = nullptr;
    QString m_editText;
    QString m_exportText;
    QPushButton *m_exportButton = nullptr;
    QWidget *m_content = nullptr;
    QTableView *m_table = nullptr;
    CopyColumnHeader *m_header = nullptr;
    QWidget *m_placeholder = nullptr;
    QWidget *m_notice = nullptr;
    QLabel *m_noticeText = nullptr;
    QPushButton *m_extractAllButton = nullptr;
};

} // namespace tf
