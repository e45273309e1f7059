#pragma once

#include <QColor>
#include <QIcon>
#include <QWidget>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace tf {

class ModalOverlay;

// Pieces shared by the template and clean-up dialogs, so the three read as
// one family: the card's content area, the icon badge next to a heading, the
// number fields and the style sheet.
namespace dialogparts {

// The widget inside an overlay's card that holds a dialog's content, styled
// with the dialogs' style sheet; its layout is returned.
QVBoxLayout *makeContent(ModalOverlay *overlay, const QString &objectName);

// An icon drawn on a rounded, softly tinted square.
class IconBadge : public QWidget
{
public:
    IconBadge(const QString &iconName, const QColor &color, const QColor &background, int size,
              QWidget *parent);
    void setIconName(const QString &iconName);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    QColor m_background;
    QIcon m_icon;
};

// A page number field: whole numbers from 1, no spin arrows.
QLineEdit *makePageField(const QString &objectName, const QString &accessibleName, QWidget *parent);

// Shows a field's text in a page field without reporting it back as an
// edit; a text that is no number leaves the field as it is.
void showPageNumber(QLineEdit *field, const QString &text);

// A label of the given role (dialog-title, dialog-desc, field-label, ...).
QLabel *makeLabel(const QString &objectName, const QString &text, QWidget *parent);

} // namespace dialogparts
} // namespace tf
