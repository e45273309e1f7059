/*
 * Starts the desktop application. Queries that need no display are answered before the application
 * object exists, and files are handed to an already running instance before any window is built.
 * Otherwise the host services, the controller with a Poppler engine and the main window are
 * joined, the stored language and preferences are applied, and files from this launch, or from
 * later launches through the single-instance signal, are opened once the window shows.
 */
#include "pdf/PdfEngine.h"
#include "shell/AppIdentity.h"
#include "shell/QtHostServices.h"
#include "shell/launch/ActivateWindow.h"
#include "shell/launch/CommandLineFiles.h"
#include "shell/launch/LaunchOptions.h"
#include "shell/launch/SingleInstance.h"
#include "shell/window/AppController.h"
#include "shell/window/MainWindow.h"
#include "ui/Theme.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // --help and --version need no display.
    tf::LaunchOptions::answerEarly(argc, argv);
    QApplication app(argc, argv);
    tf::AppIdentity::applyToApplication();
    const tf::LaunchOptions options = tf::LaunchOptions::fromApplication();

    // A window already running takes the files and comes to the front.
    tf::SingleInstance instance;
    // On hand-over the running process owns the files, so this one exits with success and builds
    // no window.
    if (instance.claim(options.files) == tf::SingleInstance::Role::HandedOver)
        return 0;

    app.setStyleSheet(tf::theme::styleSheet());
    tf::QtHostServices host(nullptr);
    tf::AppController controller(host, tf::createPopplerEngine());
    tf::MainWindow window(controller);
    // The host is made without a dialog parent because the window needs the controller, which
    // needs the host; the parent is set once the window exists.
    host.setDialogParent(&window);
    controller.applyStoredLanguage();
    controller.loadPreferences();

    tf::CommandLineFiles files(controller.dragDrop(), controller.documents());
    QObject::connect(&instance, &tf::SingleInstance::activationRequested, &window,
                     [&window, &files](const QStringList &paths) {
                         tf::activateWindow(&window);
                         files.add(paths);
                     });
    window.show();
    window.playHeaderAnimation();
    files.add(options.files);
    return app.exec();
}
