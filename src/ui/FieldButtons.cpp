#include "FieldButtons.h"

#include "Localizer.h"

#include <QAction>
#include <QLineEdit>
#include <QToolButton>

namespace tf {

namespace {

// Qt's own name for the action behind a field's clear button.
constexpr char kClearActionName[] = "_q_qlineeditclearaction";

} // namespace

void nameFieldButtons(QLineEdit *field)
{
    Localizer::instance().bind(field, [field] {
        for (QToolButton *button : field->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly)) {
            const QAction *action = button->defaultAction();
            if (!action)
                continue;
            if (action->objectName() == QLatin1String(kClearActionName))
                button->setAccessibleName(trKey("field_clear", QStringLiteral("Clear")));
            else if (!action->text().isEmpty())
                button->setAccessibleName(action->text());
            else if (!field->accessibleName().isEmpty())
                button->setAccessibleName(field->accessibleName()); // an icon that only marks the field
        }
    });
}

} // namespace tf
