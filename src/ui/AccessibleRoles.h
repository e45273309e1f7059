#pragma once

#include <QAccessible>

QT_BEGIN_NAMESPACE
class QAbstractButton;
class QWidget;
QT_END_NAMESPACE

namespace tf::accessibility {

// Assistive technology reads a checkable button as a check box. One choice of
// an exclusive QButtonGroup is a radio button: this tells it so, whatever the
// button looks like.
void exposeAsRadioButton(QAbstractButton *button);

// A plain container read with the given role (a group of radio buttons, a
// tool bar) instead of as an anonymous panel.
void exposeWithRole(QWidget *widget, QAccessible::Role role);

} // namespace tf::accessibility
