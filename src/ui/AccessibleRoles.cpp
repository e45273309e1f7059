#include "AccessibleRoles.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QWidget>

namespace tf::accessibility {

namespace {

constexpr char kRoleProperty[] = "tfAccessibleRole";
constexpr char kRadioProperty[] = "tfAccessibleRadio";

// A checkable button read as one option of a radio group. Name, state and
// actions are those of the button; only the role differs from Qt's own.
class RadioButtonAccessible final : public QAccessibleWidget
{
public:
    explicit RadioButtonAccessible(QAbstractButton *button)
        : QAccessibleWidget(button, QAccessible::RadioButton)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && button()->accessibleName().isEmpty())
            return QString(button()->text()).remove(QLatin1Char('&'));
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = button()->isChecked();
        s.pressed = button()->isDown();
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (button()->isEnabled())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction() || actionName == toggleAction()) {
            if (button()->isEnabled())
                button()->click();
            return;
        }
        QAccessibleWidget::doAction(actionName);
    }

private:
    QAbstractButton *button() const { return static_cast<QAbstractButton *>(widget()); }
};

QAccessibleInterface *roleFactory(const QString &, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (object->property(kRadioProperty).toBool()) {
        if (auto *button = qobject_cast<QAbstractButton *>(object))
            return new RadioButtonAccessible(button);
    }
    const QVariant role = object->property(kRoleProperty);
    if (role.isValid())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Role(role.toInt()));
    return nullptr;
}

void installFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(roleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

// Qt builds (and keeps) a widget's interface as soon as the widget reports
// a change, often while it is being set up; one built before the role was
// set is dropped so that the next query builds it anew.
void rebuildInterface(QWidget *widget, QAccessible::Role role)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    if (iface && iface->role() != role)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

} // namespace

void exposeAsRadioButton(QAbstractButton *button)
{
    installFactory();
    button->setProperty(kRadioProperty, true);
    rebuildInterface(button, QAccessible::RadioButton);
}

void exposeWithRole(QWidget *widget, QAccessible::Role role)
{
    installFactory();
    widget->setProperty(kRoleProperty, int(role));
    rebuildInterface(widget, role);
}

} // namespace tf::accessibility
