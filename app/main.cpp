#include "pdf/PdfEngine.h"
#include "shell/AppIdentity.h"
#include "shell/QtHostServices.h"
#include "shell/window/AppController.h"
#include "shell/window/MainWindow.h"
#include "ui/Theme.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    tf::AppIdentity::applyToApplication();
    app.setStyleSheet(tf::theme::styleSheet());

    tf::QtHostServices host(nullptr);
    tf::AppController controller(host, tf::createPopplerEngine());
    tf::MainWindow window(controller);
    host.setDialogParent(&window);
    controller.applyStoredLanguage();
    controller.loadPreferences();
    window.show();
    return app.exec();
}
