/*
 * Stands in for a user when HostServices requests are driven by a test. Each dialog request is
 * recorded and its callback queued as pending. If the matching script queue holds an entry, the
 * oldest pending request is answered at once; otherwise the test answers it later. Every answer
 * and write result goes through deliver, which either calls it now or on a later event-loop turn,
 * depending on Delivery. With Memory storage, files live in a hash keyed by cleaned path; with
 * Disk storage, writes go through writeFileAtomically. Reads look in memory first, then on disk.
 */
#include "ScriptedHostServices.h"

#include <QDir>
#include <QTimer>

namespace tf {

ScriptedHostServices::ScriptedHostServices(Storage storage, QObject *parent)
    : HostServices(parent)
    , m_storage(storage)
{
}

ScriptedHostServices::~ScriptedHostServices() = default;

void ScriptedHostServices::setDelivery(Delivery delivery)
{
    m_delivery = delivery;
}

void ScriptedHostServices::queueConfirmation(bool accept)
{
    m_confirmations.enqueue(accept);
}

void ScriptedHostServices::queueChoice(int chosen)
{
    m_choices.enqueue(chosen);
}

void ScriptedHostServices::queueOpenFiles(const QList<PickedFile> &files)
{
    m_openFiles.enqueue(files);
}

void ScriptedHostServices::queueSavePath(const std::optional<QString> &path)
{
    m_savePaths.enqueue(path);
}

void ScriptedHostServices::queueWriteError(const QString &error)
{
    m_writeErrors.enqueue(error);
}

void ScriptedHostServices::setFile(const QString &path, const QByteArray &bytes)
{
    // Keys are cleaned paths, so "/tmp/a/../b.csv" and "/tmp/b.csv" name the same entry here, in
    // file() and in write().
    m_files.insert(QDir::cleanPath(path), bytes);
}

void ScriptedHostServices::setOpenExternalFails(bool fails)
{
    m_openExternalFails = fails;
}

bool ScriptedHostServices::answerConfirmation(bool accept)
{
    if (m_pendingConfirmations.isEmpty())
        return false;
    // The callback leaves the pending queue before it runs, so a callback that asks again adds a
    // new pending request and is never answered twice.
    const ConfirmationCallback callback = m_pendingConfirmations.dequeue();
    deliver([callback, accept] { callback(accept); });
    return true;
}

bool ScriptedHostServices::answerChoice(int chosen)
{
    if (m_pendingChoices.isEmpty())
        return false;
    const ChoiceCallback callback = m_pendingChoices.dequeue();
    deliver([callback, chosen] { callback(chosen); });
    return true;
}

bool ScriptedHostServices::answerOpenFiles(const QList<PickedFile> &files)
{
    if (m_pendingOpenFiles.isEmpty())
        return false;
    const OpenFilesCallback callback = m_pendingOpenFiles.dequeue();
    deliver([callback, files] { callback(files); });
    return true;
}

bool ScriptedHostServices::answerSavePath(const std::optional<QString> &path)
{
    if (m_pendingSavePaths.isEmpty())
        return false;
    const SavePathCallback callback = m_pendingSavePaths.dequeue();
    deliver([callback, path] { callback(path); });
    return true;
}

std::optional<QByteArray> ScriptedHostServices::file(const QString &path) const
{
    const auto it = m_files.constFind(QDir::cleanPath(path));
    if (it == m_files.constEnd())
        return std::nullopt;
    return *it;
}

// Only the records are cleared; pending callbacks, the script queues, in-memory files and
// preferences all stay.
void ScriptedHostServices::clearRecords()
{
    m_messages.clear();
    m_questions.clear();
    m_choiceButtons.clear();
    m_openRequests.clear();
    m_saveRequests.clear();
    m_writes.clear();
    m_openedUrls.clear();
    m_readPaths.clear();
}

void ScriptedHostServices::showMessage(const QString &text)
{
    m_messages.append(text);
}

void ScriptedHostServices::askConfirmation(const QString &text, ConfirmationCallback callback)
{
    m_questions.append(text);
    // An empty callback is replaced by a no-op, so a later answer never calls an empty
    // std::function.
    if (!callback)
        callback = [](bool) {};
    m_pendingConfirmations.enqueue(std::move(callback));
    // The scripted answer goes to the oldest pending request, which is this one only when no
    // earlier request was left unanswered.
    if (!m_confirmations.isEmpty())
        answerConfirmation(m_confirmations.dequeue());
}

// escapeIndex is ignored: the script gives the chosen index directly.
void ScriptedHostServices::askChoice(const QString &text, const QStringList &buttons, int,
                                     ChoiceCallback callback)
{
    m_questions.append(text);
    m_choiceButtons.append(buttons);
    if (!callback)
        callback = [](int) {};
    m_pendingChoices.enqueue(std::move(callback));
    if (!m_choices.isEmpty())
        answerChoice(m_choices.dequeue());
}

void ScriptedHostServices::pickOpenFiles(const FileFilter &accept, bool multiple,
                                         OpenFilesCallback callback)
{
    m_openRequests.append({accept, multiple});
    if (!callback)
        callback = [](const QList<PickedFile> &) {};
    m_pendingOpenFiles.enqueue(std::move(callback));
    if (!m_openFiles.isEmpty())
        answerOpenFiles(m_openFiles.dequeue());
}

void ScriptedHostServices::pickSavePath(const QString &proposedName,
                                        const QList<FileFilter> &filters,
                                        SavePathCallback callback)
{
    m_saveRequests.append({proposedName, filters});
    if (!callback)
        callback = [](const std::optional<QString> &) {};
    m_pendingSavePaths.enqueue(std::move(callback));
    if (!m_savePaths.isEmpty())
        answerSavePath(m_savePaths.dequeue());
}

void ScriptedHostServices::writeTextFile(const QString &path, const QString &text,
                                         WriteCallback callback)
{
    write(path, text.toUtf8(), true, std::move(callback));
}

void ScriptedHostServices::writeBytesFile(const QString &path, const QByteArray &bytes,
                                          WriteCallback callback)
{
    write(path, bytes, false, std::move(callback));
}

void ScriptedHostServices::write(const QString &path, const QByteArray &bytes, bool asText,
                                 WriteCallback callback)
{
    std::optional<QString> error;
    // A queued error takes precedence: nothing is written and the caller gets that error.
    // Otherwise Disk storage writes for real and passes on any failure, while Memory storage
    // always succeeds.
    if (!m_writeErrors.isEmpty())
        error = m_writeErrors.dequeue();
    else if (m_storage == Storage::Disk)
        error = writeFileAtomically(path, bytes);
    else
        m_files.insert(QDir::cleanPath(path), bytes);
    // Records the path as given, not the cleaned one, together with exactly the error the caller
    // receives.
    m_writes.append({path, bytes, asText, error});
    if (callback)
        deliver([callback, error] { callback(error); });
}

void ScriptedHostServices::readBytesFile(const QString &path, ReadCallback callback)
{
    // The read and its record happen now; only the callback waits for the event loop, whatever the
    // Delivery setting.
    FileRead read = readBytesNow(path);
    QMetaObject::invokeMethod(
        this, [read = std::move(read), callback = std::move(callback)] { if (callback) callback(read); },
        Qt::QueuedConnection);
}

FileRead ScriptedHostServices::readBytesNow(const QString &path)
{
    m_readPaths.append(path);
    // In Memory storage, a file that was set or written hides the disk copy; a path not found in
    // memory still falls back to reading from disk.
    if (m_storage == Storage::Memory) {
        if (const std::optional<QByteArray> bytes = file(path))
            return {*bytes, QString()};
    }
    return readFileBytes(path);
}

bool ScriptedHostServices::openExternal(const QUrl &url)
{
    // The same refusal as the real host, so callers see it in their tests.
    if (!isOpenableWebAddress(url) || m_openExternalFails)
        return false;
    m_openedUrls.append(url);
    return true;
}

std::optional<QString> ScriptedHostServices::preference(const QString &key) const
{
    const auto it = m_preferences.constFind(key);
    if (it == m_preferences.constEnd())
        return std::nullopt;
    return *it;
}

void ScriptedHostServices::setPreference(const QString &key, const QString &value)
{
    m_preferences.insert(key, value);
}

void ScriptedHostServices::deliver(std::function<void()> answer)
{
    // Immediate runs the answer inside the request or answer call; Queued posts it through a
    // zero-delay timer bound to this object, so it never runs if the object is destroyed first.
    if (m_delivery == Delivery::Immediate)
        answer();
    else
        QTimer::singleShot(0, this, std::move(answer));
}

} // namespace tf
