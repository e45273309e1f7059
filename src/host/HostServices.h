#pragma once

#include "FileIo.h"
#include "FileTypes.h"

#include <QObject>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace tf {

// The native services the application asks of its desktop host: message boxes
// and confirmations, the Open and Save dialogs, file writes and reads, opening
// web addresses, the per-user preferences store and notice of files dragged
// over the main window.
//
// Everything is called on the user-interface thread and nothing here blocks it:
// results come back through callbacks on that thread, each called once. The real
// host (QtHostServices) calls back from the event loop, never before the request
// returns; callbacks still pending when it is destroyed may never run.
// ScriptedHostServices is the test double.
class HostServices : public QObject
{
    Q_OBJECT
public:
    using ConfirmationCallback = std::function<void(bool accepted)>;
    // The index of the chosen button.
    using ChoiceCallback = std::function<void(int chosen)>;
    using OpenFilesCallback = std::function<void(const QList<PickedFile> &files)>;
    using SavePathCallback = std::function<void(const std::optional<QString> &path)>;
    // Called with nothing on success, with a readable error otherwise.
    using WriteCallback = std::function<void(const std::optional<QString> &error)>;
    using ReadCallback = std::function<void(const FileRead &read)>;

    explicit HostServices(QObject *parent = nullptr);
    ~HostServices() override;

    // A box with the text and one OK button. Returns at once; several messages
    // may be up at the same time.
    virtual void showMessage(const QString &text) = 0;

    // An OK/Cancel question; the callback gets true for OK. The caller does its
    // work in the callback instead of waiting.
    virtual void askConfirmation(const QString &text, ConfirmationCallback callback) = 0;

    // A question with its own buttons, the first one the default (Return).
    // Escape or closing the box answers escapeIndex. Like askConfirmation,
    // the caller acts in the callback.
    virtual void askChoice(const QString &text, const QStringList &buttons, int escapeIndex,
                           ChoiceCallback callback) = 0;

    // The Open dialog, filtered to the accepted type (the user may still choose
    // any file; callers check the type). The callback gets the chosen files with
    // their bytes, or an empty list on cancel.
    virtual void pickOpenFiles(const FileFilter &accept, bool multiple,
                               OpenFilesCallback callback) = 0;

    // The Save dialog with the proposed name and exactly the given filters. The
    // callback gets the chosen path, or nothing on cancel.
    virtual void pickSavePath(const QString &proposedName, const QList<FileFilter> &filters,
                              SavePathCallback callback) = 0;

    // Replaces the whole file by the text as UTF-8 without byte-order mark.
    virtual void writeTextFile(const QString &path, const QString &text, WriteCallback callback);
    // Replaces the whole file by the bytes. A failed write leaves an existing
    // file as it was.
    virtual void writeBytesFile(const QString &path, const QByteArray &bytes,
                                WriteCallback callback) = 0;

    // The bytes of a dropped file, read off the user-interface thread (a large
    // file or a slow share must not freeze the window).
    virtual void readBytesFile(const QString &path, ReadCallback callback) = 0;

    // Opens a web address (http or https only) in the default browser. Returns
    // false when the address was refused or no way of opening it worked.
    virtual bool openExternal(const QUrl &url) = 0;

    // The per-user preferences store: text keys to text values.
    virtual std::optional<QString> preference(const QString &key) const = 0;
    virtual void setPreference(const QString &key, const QString &value) = 0;

    // Reports files dragged over the window or any widget in it through the
    // drag signals below. The window is made to accept drops.
    void installDropTarget(QWidget *window);

signals:
    void dragEntered();
    void dragMoved();
    void dragLeft();
    void dropped(const QStringList &paths);
};

// Whether openExternal opens the address: a valid http or https URL with a host.
bool isOpenableWebAddress(const QUrl &url);

} // namespace tf
