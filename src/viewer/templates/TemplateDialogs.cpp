/*
 * Builds the three template dialogs over the window host; the host is also this holder's QObject
 * parent, so the holder goes with the window.
 */
#include "TemplateDialogs.h"

#include "AdvancedCleanupDialog.h"
#include "SaveTemplateDialog.h"
#include "TemplateDialog.h"

#include <QWidget>

namespace tf {

TemplateDialogs::TemplateDialogs(TemplateController &controller, QWidget *windowHost)
    : QObject(windowHost)
    , m_template(new TemplateDialog(controller, windowHost))
    , m_save(new SaveTemplateDialog(controller, windowHost))
    , m_cleanup(new AdvancedCleanupDialog(controller, windowHost))
{
}

} // namespace tf
