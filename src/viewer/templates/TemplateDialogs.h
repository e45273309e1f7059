#pragma once

#include <QObject>

class QWidget;

namespace tf {

class AdvancedCleanupDialog;
class SaveTemplateDialog;
class TemplateController;
class TemplateDialog;

// The three dialogs of the template controller, created over the window:
// the template dialog, Save Template and Advanced Cleanup. They open and
// close as the controller's state says; the overlays are children of the
// window and go with it.
class TemplateDialogs : public QObject
{
    Q_OBJECT
public:
    TemplateDialogs(TemplateController &controller, QWidget *windowHost);

    TemplateDialog *templateDialog() const { return m_template; }
    SaveTemplateDialog *saveDialog() const { return m_save; }
    AdvancedCleanupDialog *cleanupDialog() const { return m_cleanup; }

private:
    TemplateDialog *m_template;
    SaveTemplateDialog *m_save;
    AdvancedCleanupDialog *m_cleanup;
};

} // namespace tf
