#pragma once

#include <QColor>
#include <QString>

QT_BEGIN_NAMESPACE
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;
QT_END_NAMESPACE

namespace tf::dialogparts {

// The pieces the document dialogs share, so that they read as one family: a
// round tinted badge with an icon, a centred title, a centred muted text and
// full-width buttons.
QLabel *iconBadge(const QString &iconName, const QColor &color, const QColor &tint, QWidget *parent);
QLabel *title(const QString &text, QWidget *parent);
QLabel *bodyText(const QString &text, QWidget *parent);
QPushButton *primaryButton(const QString &text, QWidget *parent);
// A quiet text button for the secondary way out.
QPushButton *linkButton(const QString &text, QWidget *parent);
// The card's column with its margins.
QVBoxLayout *cardLayout(QWidget *card);

} // namespace tf::dialogparts
