#pragma once

#include <QColor>
#include <QIcon>
#include <QWidget>

QT_BEGIN_NAMESPACE
class QComboBox;
class QHBoxLayout;
class QLabel;
class QToolButton;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
QT_END_NAMESPACE

namespace tf {

class ModalOverlay;

// The builders every in-window dialog card is made of, so that the document,
// template and clean-up dialogs (and those to come) read as one family.
namespace dialogparts {

// An icon drawn on a softly tinted shape: a circle for the centred notices, a
// rounded square beside a heading.
class IconBadge : public QWidget
{
public:
    enum class Shape { Circle, RoundedSquare };

    IconBadge(const QString &iconName, const QColor &color, const QColor &background, int size,
              QWidget *parent, Shape shape = Shape::RoundedSquare);
    void setIconName(const QString &iconName);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    QColor m_background;
    Shape m_shape;
    QIcon m_icon;
};

// --- Centred notice cards (password, access denied, large document) ---

// The round badge at the top of a notice.
IconBadge *iconBadge(const QString &iconName, const QColor &color, const QColor &tint, QWidget *parent);
QLabel *title(const QString &text, QWidget *parent);
QLabel *bodyText(const QString &text, QWidget *parent);
QPushButton *primaryButton(const QString &text, QWidget *parent);
// A quiet text button for the secondary way out.
QPushButton *linkButton(const QString &text, QWidget *parent);
// The card's column with its margins.
QVBoxLayout *cardLayout(QWidget *card);

// --- Form dialogs (templates, clean-up) ---

// The widget inside an overlay's card that holds a dialog's content, styled
// with the dialogs' style sheet; its layout is returned.
QVBoxLayout *makeContent(ModalOverlay *overlay, const QString &objectName);

// A page number field: whole numbers from 1, no spin arrows.
QLineEdit *makePageField(const QString &objectName, const QString &accessibleName, QWidget *parent);

// Shows a field's text in a page field without reporting it back as an
// edit; a text that is no number leaves the field as it is.
void showPageNumber(QLineEdit *field, const QString &text);

// A label of the given role (dialog-title, dialog-desc, field-label, ...).
QLabel *makeLabel(const QString &objectName, const QString &text, QWidget *parent);

// A field's label bound to its key; the field's accessible name follows it.
QLabel *fieldLabel(const char *key, const QString &english, QWidget *field, QWidget *parent);
// A drop-down choice as wide as minimumCharacters.
QComboBox *makeChoice(const QString &objectName, int minimumCharacters, QWidget *parent);

// The top row of a form dialog: its badge, its title (with an optional line
// under it) and the round close button at the right.
struct Heading
{
    QHBoxLayout *layout = nullptr;
    QToolButton *close = nullptr;
};
Heading makeHeading(QWidget *content, IconBadge *badge, QLabel *title, QLabel *subtitle = nullptr);

} // namespace dialogparts
} // namespace tf
