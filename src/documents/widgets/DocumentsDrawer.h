#pragma once

#include "ui/ModalOverlay.h"

#include <QList>

QT_BEGIN_NAMESPACE
class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
QT_END_NAMESPACE

namespace tf {

class DocumentEntryButton;
class DocumentManager;

// The documents drawer (`docs-drawer`), sliding in from the left while the
// manager's panel is open: the title with a close button, one entry per
// document (the active one highlighted) or the empty state, the footer with
// "Open All in Editor", and "Add PDF". A press on an entry opens that
// document; the drawer stays open.
class DocumentsDrawer : public ModalOverlay
{
    Q_OBJECT
public:
    DocumentsDrawer(QWidget *host, DocumentManager &manager);
    ~DocumentsDrawer() override;

    QList<DocumentEntryButton *> entries() const { return m_entries; }
    QWidget *emptyState() const { return m_empty; }
    QWidget *footer() const { return m_footer; }
    QToolButton *closeButton() const { return m_close; }
    QPushButton *openAllButton() const { return m_openAll; }
    QPushButton *addButton() const { return m_add; }

signals:
    // "Add PDF": the Open dialog for several PDF files, handed to handleMultiUpload.
    void addPdfRequested();
    // "Open All in Editor": the batch viewer over every document.
    void openAllRequested();

private:
    void renderDocsList();

    DocumentManager &m_manager;
    QToolButton *m_close;
    QScrollArea *m_scroll;
    QVBoxLayout *m_listLayout;
    QWidget *m_empty;
    QWidget *m_footer;
    QPushButton *m_openAll;
    QPushButton *m_add;
    QList<DocumentEntryButton *> m_entries;
};

} // namespace tf
