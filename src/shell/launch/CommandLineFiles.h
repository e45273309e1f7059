#pragma once

#include <QObject>
#include <QQueue>
#include <QStringList>

namespace tf {

class DocumentManager;
class DragDropManager;

// Files named on the command line, of this start or of a later one that
// handed them over: they go through the same path as files dropped on the
// window (only PDF files, read one after the other, the document limit, the
// password prompt, the same messages), and then the first of them that was
// added is opened, also when other documents are already loaded.
//
// Requests wait for drops being read before them, and are handled one after
// the other, so the documents a request added are told apart from others.
class CommandLineFiles : public QObject
{
    Q_OBJECT
public:
    CommandLineFiles(DragDropManager &dragDrop, DocumentManager &documents, QObject *parent = nullptr);
    ~CommandLineFiles() override;

    // Adds the files (absolute paths). An empty list does nothing.
    void add(const QStringList &paths);
    bool isBusy() const { return m_stage != Stage::Idle || !m_requests.isEmpty(); }

signals:
    // A request has been handled, with the ids of the documents it added.
    void handled(const QStringList &addedIds);

private:
    enum class Stage { Idle, WaitingForOtherDrops, ReadingOurs };

    void startNext();
    void onDropHandled();
    void finish();
    QStringList documentIds() const;

    DragDropManager &m_dragDrop;
    DocumentManager &m_documents;
    QQueue<QStringList> m_requests;
    Stage m_stage = Stage::Idle;
    QStringList m_idsBefore;
};

} // namespace tf
