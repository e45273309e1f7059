#pragma once

#include "host/HostServices.h"

#include <QPointer>
#include <QThreadPool>

#include <memory>

QT_BEGIN_NAMESPACE
class QSettings;
QT_END_NAMESPACE

namespace tf {

// The host services on Qt Widgets: message boxes and file dialogs opened with
// open() over the dialog parent (never exec(), so no nested event loop), files
// written on a worker through QSaveFile, preferences in QSettings.
class QtHostServices : public HostServices
{
    Q_OBJECT
public:
    // Dialogs open over dialogParent (window-modal). Preferences live in the
    // per-user store named by the application identity, or in the given INI
    // file when one is given (tests).
    explicit QtHostServices(QWidget *dialogParent, const QString &preferencesFile = QString(),
                            QObject *parent = nullptr);
    // Waits for writes still in progress, so none is cut short.
    ~QtHostServices() override;

    void setDialogParent(QWidget *dialogParent);

    void showMessage(const QString &text) override;
    void askConfirmation(const QString &text, ConfirmationCallback callback) override;
    void askChoice(const QString &text, const QStringList &buttons, int escapeIndex,
                   ChoiceCallback callback) override;
    void pickOpenFiles(const FileFilter &accept, bool multiple, OpenFilesCallback callback) override;
    void pickSavePath(const QString &proposedName, const QList<FileFilter> &filters,
                      SavePathCallback callback) override;
    void writeBytesFile(const QString &path, const QByteArray &bytes,
                        WriteCallback callback) override;
    void readBytesFile(const QString &path, ReadCallback callback) override;
    bool openExternal(const QUrl &url) override;
    std::optional<QString> preference(const QString &key) const override;
    void setPreference(const QString &key, const QString &value) override;

    // The two ways openExternal tries, in order: the desktop service
    // (QDesktopServices) and the platform's opener program. Replaceable so that
    // tests open no browser.
    struct UrlOpeners
    {
        std::function<bool(const QUrl &)> desktopService;
        std::function<bool(const QUrl &)> openerProgram;
    };
    void setUrlOpeners(UrlOpeners openers);

    // The platform's opener program and its arguments for an address. The
    // address is one argument, never part of a command line a shell parses.
    struct OpenerCommand
    {
        QString program;
        QStringList arguments;
    };
    static OpenerCommand openerCommand(const QUrl &url);

    // Where the preferences are kept (a file path or a registry path).
    QString preferencesLocation() const;

private:
    QString startDirectory() const;
    void rememberDirectoryOf(const QString &path);

    QPointer<QWidget> m_dialogParent;
    std::unique_ptr<QSettings> m_settings;
    UrlOpeners m_openers;
    QString m_lastDirectory;
    // One writer thread, so writes finish in the order they were asked for.
    QThreadPool m_writer;
};

} // namespace tf
