/*
 * Implements the host services on Qt Widgets. Each dialog is created on the heap, opened with
 * open() so the call returns at once, and deletes itself on close; answers of questions and
 * pickers reach the caller's callback from a finished handler, and only when a callback was given.
 * File reads and writes run through QtConcurrent and report back through a QFutureWatcher parented
 * to this object. Writes are serialized on the one-thread m_writer pool. Preferences go through
 * one QSettings chosen at construction, and the folder of the last chosen file is kept in memory
 * as the next dialog's start.
 */
#include "QtHostServices.h"

#include "AppIdentity.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>

// Failed reads, failed writes, unstored preferences and refused or failed address openings are
// logged under this category.
Q_LOGGING_CATEGORY(lcShell, "tallyfold.shell")

namespace tf {

namespace {

QString boxTitle()
{
    return QString::fromLatin1(AppIdentity::productName);
}

} // namespace

// An empty preferencesFile selects the platform's native per-user store named by identifier and
// productName; any other value is used as an INI file path.
QtHostServices::QtHostServices(QWidget *dialogParent, const QString &preferencesFile,
                               QObject *parent)
    : HostServices(parent)
    , m_dialogParent(dialogParent)
    , m_settings(preferencesFile.isEmpty()
                     ? std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                                   QString::fromLatin1(AppIdentity::identifier),
                                                   QString::fromLatin1(AppIdentity::productName))
                     : std::make_unique<QSettings>(preferencesFile, QSettings::IniFormat))
{
    // With one thread, a later write to the same path cannot finish before an earlier one.
    m_writer.setMaxThreadCount(1);
    // The default openers are the real ones; setUrlOpeners replaces both at once.
    m_openers.desktopService = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
    m_openers.openerProgram = [](const QUrl &url) {
        const OpenerCommand command = openerCommand(url);
        return QProcess::startDetached(command.program, command.arguments);
    };
}

QtHostServices::~QtHostServices()
{
    // Writes already queued on m_writer still run to the end before the pool and the settings go
    // away.
    m_writer.waitForDone();
}

void QtHostServices::setDialogParent(QWidget *dialogParent)
{
    m_dialogParent = dialogParent;
}

void QtHostServices::showMessage(const QString &text)
{
    auto box = new QMessageBox(QMessageBox::Information, boxTitle(), text, QMessageBox::Ok,
                               m_dialogParent);
    // Messages carry file names and error texts: show them as they are, never as HTML.
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void QtHostServices::askConfirmation(const QString &text, ConfirmationCallback callback)
{
    auto box = new QMessageBox(QMessageBox::Question, boxTitle(), text,
                               QMessageBox::Ok | QMessageBox::Cancel, m_dialogParent);
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The box is the connection's context, so the handler is dropped together with the box.
    connect(box, &QDialog::finished, box, [box, callback = std::move(callback)](int result) {
        // A click names its button; a dialog closed otherwise (accept(), reject(),
        // Escape, the close button) answers through its result.
        QAbstractButton *clicked = box->clickedButton();
        const bool accepted = clicked ? clicked == box->button(QMessageBox::Ok)
                                      : result == QDialog::Accepted;
        if (callback)
            callback(accepted);
    });
    box->open();
}

void QtHostServices::askChoice(const QString &text, const QStringList &buttons, int escapeIndex,
                               ChoiceCallback callback)
{
    auto box = new QMessageBox(QMessageBox::Question, boxTitle(), text, QMessageBox::NoButton,
                               m_dialogParent);
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QList<QAbstractButton *> added;
    // Example: buttons {"Save", "Discard", "Cancel"} with escapeIndex 2 get the roles Accept,
    // Destructive and Reject. If escapeIndex is 0, button 0 stays AcceptRole because the first
    // test wins.
    for (int i = 0; i < buttons.size(); ++i) {
        // Roles only place the buttons; the answer is the index.
        const QMessageBox::ButtonRole role = i == 0 ? QMessageBox::AcceptRole
                                             : i == escapeIndex ? QMessageBox::RejectRole
                                                                : QMessageBox::DestructiveRole;
        QPushButton *button = box->addButton(buttons.at(i), role);
        button->setAccessibleName(buttons.at(i));
        added.append(button);
    }
    // The first button is the default one, whatever escapeIndex is.
    if (!added.isEmpty())
        box->setDefaultButton(qobject_cast<QPushButton *>(added.first()));
    // An escapeIndex outside the buttons (for example -1) sets no escape button, but it is still
    // reported when no button was clicked.
    if (escapeIndex >= 0 && escapeIndex < added.size())
        box->setEscapeButton(added.at(escapeIndex));
    connect(box, &QDialog::finished, box, [box, added, escapeIndex, callback = std::move(callback)](int) {
        // indexOf gives -1 when no button was clicked, and the answer then falls back to
        // escapeIndex.
        const qsizetype clicked = added.indexOf(box->clickedButton());
        if (callback)
            callback(clicked >= 0 ? int(clicked) : escapeIndex);
    });
    box->open();
}

void QtHostServices::pickOpenFiles(const FileFilter &accept, bool multiple,
                                   OpenFilesCallback callback)
{
    auto dialog = new QFileDialog(m_dialogParent, QString(), startDirectory());
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    // The user may still choose any file; callers check the type.
    dialog->setNameFilters({nameFilterString(accept), QStringLiteral("All files (*)")});
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::finished, this,
            [this, dialog, callback = std::move(callback)](int result) {
                // A cancelled dialog yields no paths. It still passes through the worker and calls
                // back with an empty list.
                const QStringList paths = result == QDialog::Accepted ? dialog->selectedFiles()
                                                                      : QStringList();
                if (!paths.isEmpty())
                    rememberDirectoryOf(paths.constFirst());
                // The chosen files are read on a worker: large statements or a
                // slow share must not freeze the window.
                using Watcher = QFutureWatcher<QList<FileRead>>;
                // The watcher belongs to this object, so a read still running when the services
                // are destroyed has its watcher deleted with them.
                auto watcher = new Watcher(this);
                connect(watcher, &Watcher::finished, this, [this, watcher, paths, callback] {
                    const QList<FileRead> reads = watcher->result();
                    watcher->deleteLater();
                    QList<PickedFile> files;
                    QStringList unreadable;
                    // readFileBytes is called once per path, in order, so reads.at(i) belongs to
                    // paths.at(i).
                    for (qsizetype i = 0; i < reads.size(); ++i) {
                        if (!reads.at(i).ok()) {
                            qCWarning(lcShell).noquote() << reads.at(i).error;
                            unreadable.append(reads.at(i).error);
                            continue;
                        }
                        // Only the file name is passed on, and the MIME type is guessed from that
                        // name, not from the content.
                        const QString name = QFileInfo(paths.at(i)).fileName();
                        files.append({name, mimeTypeForFileName(name), reads.at(i).bytes});
                    }
                    // A chosen file that cannot be read is said so, not silently dropped.
                    if (!unreadable.isEmpty())
                        showMessage(unreadable.join(QLatin1Char('\n')));
                    if (callback)
                        callback(files);
                });
                // Reads use the global thread pool, not m_writer, so they do not wait behind
                // queued writes.
                watcher->setFuture(QtConcurrent::run([paths] {
                    QList<FileRead> reads;
                    for (const QString &path : paths)
                        reads.append(readFileBytes(path));
                    return reads;
                }));
            });
    dialog->open();
}

void QtHostServices::pickSavePath(const QString &proposedName, const QList<FileFilter> &filters,
                                  SavePathCallback callback)
{
    auto dialog = new QFileDialog(m_dialogParent, QString(), startDirectory());
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    if (!filters.isEmpty())
        dialog->setNameFilters(nameFilterStrings(filters));
    dialog->setDefaultSuffix(defaultSuffix(filters));
    dialog->selectFile(safeProposedFileName(proposedName));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::finished, this,
            [this, dialog, callback = std::move(callback)](int result) {
                std::optional<QString> path;
                // The selection is read before the result is checked, and it is used only when the
                // dialog was accepted and has at least one entry.
                const QStringList chosen = dialog->selectedFiles();
                if (result == QDialog::Accepted && !chosen.isEmpty()) {
                    path = chosen.constFirst();
                    rememberDirectoryOf(*path);
                }
                if (callback)
                    callback(path);
            });
    dialog->open();
}

void QtHostServices::writeBytesFile(const QString &path, const QByteArray &bytes,
                                    WriteCallback callback)
{
    using Watcher = QFutureWatcher<std::optional<QString>>;
    auto watcher = new Watcher(this);
    connect(watcher, &Watcher::finished, this, [watcher, callback = std::move(callback)] {
        const std::optional<QString> error = watcher->result();
        watcher->deleteLater();
        if (error)
            qCWarning(lcShell).noquote() << *error;
        if (callback)
            callback(error);
    });
    // writeFileAtomically returns no value on success and an error text on failure; the callback
    // gets that optional unchanged.
    watcher->setFuture(QtConcurrent::run(&m_writer, writeFileAtomically, path, bytes));
}

void QtHostServices::readBytesFile(const QString &path, ReadCallback callback)
{
    using Watcher = QFutureWatcher<FileRead>;
    auto watcher = new Watcher(this);
    connect(watcher, &Watcher::finished, this, [watcher, callback = std::move(callback)] {
        const FileRead read = watcher->result();
        watcher->deleteLater();
        if (callback)
            callback(read);
    });
    // Single reads also run on the global pool, so two reads may finish in either order.
    watcher->setFuture(QtConcurrent::run(readFileBytes, path));
}

bool QtHostServices::openExternal(const QUrl &url)
{
    // Addresses that fail the web-address check never reach either opener. The log omits user
    // info, so credentials in the address stay out of it.
    if (!isOpenableWebAddress(url)) {
        qCWarning(lcShell) << "Refused to open an address that is not a web address:"
                           << url.toString(QUrl::RemoveUserInfo);
        return false;
    }
    // A missing desktop service and one that returns false both fall through to the opener
    // program.
    if (m_openers.desktopService && m_openers.desktopService(url))
        return true;
    qCWarning(lcShell) << "Shell Error: the desktop service could not open"
                       << url.toString(QUrl::RemoveUserInfo);
    if (m_openers.openerProgram && m_openers.openerProgram(url))
        return true;
    qCWarning(lcShell) << "Opener Error: could not open" << url.toString(QUrl::RemoveUserInfo);
    return false;
}

void QtHostServices::setUrlOpeners(UrlOpeners openers)
{
    m_openers = std::move(openers);
}

QtHostServices::OpenerCommand QtHostServices::openerCommand(const QUrl &url)
{
    // Fully encoded: no spaces or quotes that an opener could split on.
    const QString address = url.toString(QUrl::FullyEncoded);
#if defined(Q_OS_WIN)
    // Not "cmd /c start": cmd would parse "&" in the address as a command separator.
    return {QStringLiteral("rundll32"), {QStringLiteral("url.dll,FileProtocolHandler"), address}};
#elif defined(Q_OS_MACOS)
    return {QStringLiteral("open"), {address}};
#else
    return {QStringLiteral("xdg-open"), {address}};
#endif
}

std::optional<QString> QtHostServices::preference(const QString &key) const
{
    // An absent key gives an invalid QVariant and so nullopt, which keeps it apart from a stored
    // empty string.
    const QVariant value = m_settings->value(key);
    if (!value.isValid())
        return std::nullopt;
    return value.toString();
}

void QtHostServices::setPreference(const QString &key, const QString &value)
{
    // An empty key is not passed to QSettings.
    if (key.isEmpty()) {
        qCWarning(lcShell) << "A preference without a key was not stored";
        return;
    }
    m_settings->setValue(key, value);
    // Written at once, so a crash later in the run does not lose it.
    m_settings->sync();
    // status() is read after sync(), so it covers this write to disk or registry as well.
    if (m_settings->status() != QSettings::NoError)
        qCWarning(lcShell) << "Could not store the preference" << key << "in"
                           << m_settings->fileName();
}

QString QtHostServices::preferencesLocation() const
{
    return m_settings->fileName();
}

QString QtHostServices::startDirectory() const
{
    // The remembered folder is used only while it still exists as a directory; otherwise, and
    // before any file was chosen, the documents location is used.
    if (!m_lastDirectory.isEmpty() && QFileInfo(m_lastDirectory).isDir())
        return m_lastDirectory;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void QtHostServices::rememberDirectoryOf(const QString &path)
{
    // For "/home/u/a.csv" this keeps "/home/u". It lasts only for this object's lifetime.
    m_lastDirectory = QFileInfo(path).absolutePath();
}

} // namespace tf
