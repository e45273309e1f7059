#pragma once

#include "HostServices.h"

#include <QHash>
#include <QMap>
#include <QQueue>

namespace tf {

// The test double of HostServices. It shows nothing and never waits for a user:
// it records every message and question, answers the confirmations and the Open
// and Save dialogs from queues the test fills in, and writes files either into
// memory or to disk for real.
//
// A request with no scripted answer stays pending until the test answers it
// (answerConfirmation() and friends), so a test can look at what the caller did
// while the question was up. Answers are given before the request returns
// (Delivery::Immediate, the default) or from the event loop like the real host
// (Delivery::Queued).
class ScriptedHostServices : public HostServices
{
    Q_OBJECT
public:
    enum class Storage { Memory, Disk };
    enum class Delivery { Immediate, Queued };

    explicit ScriptedHostServices(Storage storage = Storage::Memory, QObject *parent = nullptr);
    ~ScriptedHostServices() override;

    void setDelivery(Delivery delivery);

    // --- the script
    void queueConfirmation(bool accept);
    void queueChoice(int chosen);
    void queueOpenFiles(const QList<PickedFile> &files); // an empty list is a cancel
    void queueSavePath(const std::optional<QString> &path);
    // The next write fails with this error and writes nothing.
    void queueWriteError(const QString &error);
    // A file readBytesFile finds before it looks on disk (Memory storage).
    void setFile(const QString &path, const QByteArray &bytes);
    // Makes openExternal report failure (as when no browser could be started).
    void setOpenExternalFails(bool fails);

    // --- requests left without a scripted answer, oldest first
    int pendingConfirmations() const { return int(m_pendingConfirmations.size()); }
    int pendingChoices() const { return int(m_pendingChoices.size()); }
    int pendingOpenFiles() const { return int(m_pendingOpenFiles.size()); }
    int pendingSavePaths() const { return int(m_pendingSavePaths.size()); }
    // Each answers the oldest pending request; false when none is pending.
    bool answerConfirmation(bool accept);
    bool answerChoice(int chosen);
    bool answerOpenFiles(const QList<PickedFile> &files);
    bool answerSavePath(const std::optional<QString> &path);

    // --- what happened
    struct OpenRequest
    {
        FileFilter accept;
        bool multiple = false;
    };
    struct SaveRequest
    {
        QString proposedName;
        QList<FileFilter> filters;
    };
    struct Write
    {
        QString path;
        QByteArray bytes;
        bool asText = false;          // through writeTextFile
        std::optional<QString> error; // what the caller was told
    };
    QStringList messages() const { return m_messages; }
    // Confirmations and choices, in the order they were asked.
    QStringList questions() const { return m_questions; }
    // The buttons of each choice asked.
    QList<QStringList> choiceButtons() const { return m_choiceButtons; }
    QList<OpenRequest> openRequests() const { return m_openRequests; }
    QList<SaveRequest> saveRequests() const { return m_saveRequests; }
    QList<Write> writes() const { return m_writes; }
    QList<QUrl> openedUrls() const { return m_openedUrls; }
    QStringList readPaths() const { return m_readPaths; }
    // The current contents of a file written or set in memory.
    std::optional<QByteArray> file(const QString &path) const;
    void clearRecords();

    // --- HostServices
    void showMessage(const QString &text) override;
    void askConfirmation(const QString &text, ConfirmationCallback callback) override;
    void askChoice(const QString &text, const QStringList &buttons, int escapeIndex,
                   ChoiceCallback callback) override;
    void pickOpenFiles(const FileFilter &accept, bool multiple, OpenFilesCallback callback) override;
    void pickSavePath(const QString &proposedName, const QList<FileFilter> &filters,
                      SavePathCallback callback) override;
    void writeTextFile(const QString &path, const QString &text, WriteCallback callback) override;
    void writeBytesFile(const QString &path, const QByteArray &bytes,
                        WriteCallback callback) override;
    // Answers from the event loop, like the real host.
    void readBytesFile(const QString &path, ReadCallback callback) override;
    FileRead readBytesNow(const QString &path);
    bool openExternal(const QUrl &url) override;
    std::optional<QString> preference(const QString &key) const override;
    void setPreference(const QString &key, const QString &value) override;
    QMap<QString, QString> preferences() const { return m_preferences; }

private:
    void deliver(std::function<void()> answer);
    void write(const QString &path, const QByteArray &bytes, bool asText, WriteCallback callback);

    Storage m_storage;
    Delivery m_delivery = Delivery::Immediate;

    QQueue<bool> m_confirmations;
    QQueue<int> m_choices;
    QQueue<QList<PickedFile>> m_openFiles;
    QQueue<std::optional<QString>> m_savePaths;
    QQueue<QString> m_writeErrors;
    bool m_openExternalFails = false;

    QQueue<ConfirmationCallback> m_pendingConfirmations;
    QQueue<ChoiceCallback> m_pendingChoices;
    QQueue<OpenFilesCallback> m_pendingOpenFiles;
    QQueue<SavePathCallback> m_pendingSavePaths;

    QStringList m_messages;
    QStringList m_questions;
    QList<QStringList> m_choiceButtons;
    QList<OpenRequest> m_openRequests;
    QList<SaveRequest> m_saveRequests;
    QList<Write> m_writes;
    QList<QUrl> m_openedUrls;
    QStringList m_readPaths;
    QHash<QString, QByteArray> m_files;
    QMap<QString, QString> m_preferences;
};

} // namespace tf
