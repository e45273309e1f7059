// Start-up: the reveal of the window, the first-run welcome and the tour.
#include "MainWindow.h"

#include "AppController.h"
#include "HeaderBar.h"
#include "ShortcutsDialog.h"
#include "WorkspaceLayout.h"

#include "shell/onboarding/StartupReveal.h"
#include "shell/onboarding/TourOverlay.h"
#include "shell/onboarding/TutorialController.h"
#include "shell/onboarding/WelcomeDialog.h"
#include "shell/preview/DataPreviewPanel.h"
#include "ui/Motion.h"
#include "viewer/canvas/PageCanvasView.h"
#include "viewer/zones/ZoneListPanel.h"

#include <QLayout>

namespace tf {

namespace {

// The widgets a layout holds directly, in its order.
QList<QWidget *> layoutWidgets(QWidget *owner)
{
    QList<QWidget *> widgets;
    // A widget without a layout gives an empty list; spacers and nested layouts have no widget and
    // are skipped.
    if (QLayout *layout = owner->layout()) {
        for (int i = 0; i < layout->count(); ++i) {
            if (QWidget *w = layout->itemAt(i)->widget())
                widgets.append(w);
        }
    }
    return widgets;
}

} // namespace

// m_tutorial has to exist before the welcome dialog and the tour, because both take it by
// reference. The animationsOn lambda reads the graphics setting on every call, so a later change
// to that setting reaches all three dialogs.
void MainWindow::installOnboarding()
{
    const auto animationsOn = [this] { return m_app.graphics().animations; };
    m_shortcuts = new ShortcutsDialog(this, animationsOn);
    m_tutorial = new TutorialController(m_app.host(), this);
    m_tutorial->setControlShown([this](const QString &name) {
        // Looks the control up by object name among this window's descendants. A missing control,
        // a hidden one or one with an empty size counts as not shown.
        auto *control = findChild<QWidget *>(name);
        return control && control->isVisible() && !control->size().isEmpty();
    });
    m_welcome = new WelcomeDialog(this, *m_tutorial, animationsOn);
    m_tour = new TourOverlay(this, *m_tutorial, animationsOn);
}

StartupReveal *MainWindow::startupReveal() const
{
    // Gives null while no reveal is held or when the held object is not a StartupReveal.
    return qobject_cast<StartupReveal *>(m_reveal.data());
}

void MainWindow::playHeaderAnimation()
{
    // The welcome card is requested before the early return, so a first run gets it even when
    // animations are off or the machine counts as low-spec.
    const bool moving = m_app.graphics().animations && !Motion::instance().lowSpec();
    // The welcome card comes first; the window is revealed behind it.
    m_tutorial->showWelcomeIfFirstRun();
    if (!moving)
        return;

    using Part = StartupReveal::Part;
    using Group = StartupReveal::Group;
    // Groups are added in the order header, sidebars, header items, panel sections, canvas
    // container. The item groups are built from each widget's direct layout children.
    auto *reveal = new StartupReveal(centralWidget());
    reveal->addGroup(Group{{Part{m_header, false, QPoint(0, -20)}}, 500, 0});
    reveal->addGroup(Group{{Part{m_zoneList, false, QPoint(-20, 0)}, Part{m_preview, false, QPoint(20, 0)}}, 500, 0});
    Group items{{}, 600, 30};
    for (QWidget *item : layoutWidgets(m_header))
        items.parts.append(Part{item, true, QPoint(0, -10)});
    reveal->addGroup(items);
    Group sections{{}, 600, 30};
    // The casts give the braced list one element type, so the loop can walk both panels.
    for (QWidget *panel : {static_cast<QWidget *>(m_zoneList), static_cast<QWidget *>(m_preview)}) {
        for (QWidget *section : layoutWidgets(panel))
            sections.parts.append(Part{section, true, QPoint(0, 10)});
    }
    reveal->addGroup(sections);
    reveal->addGroup(Group{{Part{m_canvas->parentWidget(), true, QPoint(), 0.98}}, 600, 0});
    // Stored so that startupReveal can hand the running reveal to other code.
    m_reveal = reveal;
    reveal->start();
    // The dialogs stay above the reveal.
    if (m_welcome->isVisible())
        m_welcome->raise();
}

} // namespace tf
