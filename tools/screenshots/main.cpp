// Renders the main window in a few states to PNG files, without a display:
//   tallyfold-screenshots OUTPUT_DIR
// (run with QT_QPA_PLATFORM=offscreen). States: the empty workspace, and the
// sample statement opened with its template's zones and rows extracted, each
// at the start size (800 x 600) and at a large, maximised-like size.
#include "core/ZoneTemplate.h"
#include "pdf/PdfEngine.h"
#include "shell/AppIdentity.h"
#include "shell/ScriptedHostServices.h"
#include "shell/window/AppController.h"
#include "shell/window/MainWindow.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

namespace {

bool waitFor(const std::function<bool()> &condition, int timeoutMs = 20000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

void settle()
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 400)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

bool shoot(QWidget &window, const QSize &size, const QString &path)
{
    window.resize(size);
    settle();
    const bool ok = window.grab().save(path);
    QTextStream(stdout) << (ok ? "wrote " : "could not write ") << path << '\n';
    return ok;
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    tf::AppIdentity::applyToApplication();
    app.setStyleSheet(tf::theme::styleSheet());
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots"));
    QDir().mkpath(out.path());
    const QDir samples(QStringLiteral(TALLYFOLD_SAMPLES_DIR));

    tf::ScriptedHostServices host;
    tf::AppController controller(host, tf::createPopplerEngine());
    tf::MainWindow window(controller);
    window.show();

    bool ok = shoot(window, {800, 600}, out.filePath(QStringLiteral("empty-800x600.png")));
    ok = shoot(window, {1440, 900}, out.filePath(QStringLiteral("empty-1440x900.png"))) && ok;

    const QByteArray pdf = readFile(samples.filePath(QStringLiteral("statement.pdf")));
    controller.documents().handleMultiUpload({{QStringLiteral("statement.pdf"), QStringLiteral("application/pdf"), pdf}});
    if (!waitFor([&] { return controller.state().activePdf && !controller.viewer().renderPending(); })) {
        QTextStream(stderr) << "the sample statement did not open\n";
        return 1;
    }
    const tf::TemplateFile zonesFile = tf::parseTemplate(readFile(samples.filePath(QStringLiteral("statement_zones.json"))));
    tf::AppState &state = controller.state();
    state.pageZones() = tf::copiesForPages(tf::usableZones(zonesFile.array).zones, {1}).value(1);
    state.saveState();
    state.selectedZoneIds = {state.pageZones().at(1).id};
    emit state.zoneListChanged();
    emit state.overlayChanged();
    controller.extract();
    if (!waitFor([&] { return !controller.extraction().isBusy() && !state.extractedData.isEmpty(); })) {
        QTextStream(stderr) << "the extraction gave no rows\n";
        return 1;
    }
    if (qEnvironmentVariableIsSet("TALLYFOLD_SHOT_PARTS")) {
        for (const char *name : {"pdf-render", "draw-layer", "canvas-wrapper"}) {
            if (auto *w = window.findChild<QWidget *>(QLatin1String(name)))
                w->grab().save(out.filePath(QLatin1String(name) + QStringLiteral(".png")));
        }
    }
    ok = shoot(window, {800, 600}, out.filePath(QStringLiteral("extracted-800x600.png"))) && ok;
    ok = shoot(window, {1440, 900}, out.filePath(QStringLiteral("extracted-1440x900.png"))) && ok;
    return ok ? 0 : 1;
}
