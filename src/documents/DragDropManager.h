#pragma once

#include "host/FileTypes.h"

#include <QObject>
#include <QQueue>
#include <QStringList>

namespace tf {

class DocumentManager;
class HostServices;

// Files dropped anywhere on the main window: shows the drop overlay while a
// drag is over the window, and adds the dropped PDF files to the documents.
// The files are read one after the other, in the order dropped, each in its
// own turn of the event loop; a file that cannot be read is logged and
// skipped.
class DragDropManager : public QObject
{
    Q_OBJECT
public:
    // Listens to the host's drag notifications.
    DragDropManager(HostServices &host, DocumentManager &documents, QObject *parent = nullptr);
    ~DragDropManager() override;

    bool overlayVisible() const { return m_overlayVisible; }
    // Dropped files are still being read.
    bool isReading() const { return !m_drops.isEmpty(); }

    void dragEntered();
    void dragLeft();
    void handleDrop(const QStringList &paths);

signals:
    void overlayVisibleChanged(bool visible);
    // Every file of a drop has been read (and the readable ones handed on).
    void dropHandled();

private:
    struct Drop
    {
        QStringList paths;
        qsizetype next = 0;
        QList<PickedFile> files;
    };

    void setOverlayVisible(bool visible);
    void readNext();

    HostServices &m_host;
    DocumentManager &m_documents;
    QQueue<Drop> m_drops;
    bool m_overlayVisible = false;
};

} // namespace tf
