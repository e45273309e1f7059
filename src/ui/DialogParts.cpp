/*
 * Builds the parts that the in-window dialog cards are made of. Form dialogs start from
 * makeContent, which puts a styled content widget into an overlay's card and returns its layout;
 * labels, fields, choices and the heading row are then added to it. Most form widgets get their
 * look from object names or the variant property matching rules in the shared style sheet. Notice
 * cards use cardLayout with the circle badge, title and body builders, whose labels carry inline
 * style sheets. IconBadge paints its own tinted shape and icon.
 */
#include "DialogParts.h"

#include "Icons.h"
#include "Localizer.h"
#include "ModalOverlay.h"
#include "Theme.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSignalBlocker>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace tf::dialogparts {

namespace {

QString dialogStyleSheet()
{
    // Rules select widgets by object name, by the tfDialog property or by the variant property.
    // Arguments fill %1 to %6 in the order text, muted text, border, brand tint, accent, danger.
    const auto c = [](const QColor &color) { return color.name(); };
    return QStringLiteral(R"(
QWidget[tfDialog="true"] { background: transparent; }
QLabel#dialog-title { font-size: 16px; font-weight: 600; color: %1; }
QLabel#dialog-desc { color: %2; }
QLabel#field-label { font-size: 12px; font-weight: 600; color: %1; }
QLabel#field-help { font-size: 11px; color: %2; }
QLabel#choice-title { font-weight: 600; color: %1; background: transparent; }
QLabel#choice-detail { font-size: 12px; color: %2; background: transparent; }
QLabel#range-word { color: %2; }
QPushButton#template-choice {
    border: 1px solid %3; border-radius: 10px; background: #ffffff; padding: 0;
}
QPushButton#template-choice:hover { border-color: #bfdbfe; background: %4; }
QPushButton#template-choice:pressed { background: #dbeafe; }
QPushButton#template-choice:focus { border-color: %5; }
QFrame#range-choice { border: 1px solid %3; border-radius: 10px; background: #ffffff; }
QPushButton#scope-option {
    border: none; border-radius: 6px; background: transparent; padding: 6px 8px; color: %2;
}
QPushButton#scope-option:hover { color: %1; }
QPushButton#scope-option:checked {
    background: #ffffff; color: %1; border: 1px solid %3;
}
QFrame#scope-selector { background: #f1f5f9; border-radius: 8px; }
QPushButton[variant="danger"] { background: %6; color: #ffffff; border: 1px solid %6; font-weight: 600; }
QPushButton[variant="danger"]:hover { background: #dc2626; border-color: #dc2626; }
QPushButton[variant="primary"], QPushButton[variant="danger"], QPushButton#dialog-cancel {
    padding: 7px 16px;
}
QToolButton#dialog-close { border: none; background: transparent; border-radius: 6px; padding: 4px; }
QToolButton#dialog-close:hover { background: #f1f5f9; }
QLineEdit, QSpinBox { padding: 6px 10px; }
)")
        .arg(c(theme::text), c(theme::textMuted), c(theme::border), c(theme::brandSoft), c(theme::accent),
             c(theme::danger));
}

// The side length in pixels of a notice card's round badge.
constexpr int kNoticeBadge = 56;

} // namespace

QVBoxLayout *makeContent(ModalOverlay *overlay, const QString &objectName)
{
    // The outer layout has no margins, so the content widget fills the whole card, and the padding
    // comes from the inner layout.
    auto *outer = new QVBoxLayout(overlay->card());
    outer->setContentsMargins(0, 0, 0, 0);
    auto *content = new QWidget(overlay->card());
    content->setObjectName(objectName);
    // This property is what the sheet's transparent-background rule selects on, so the card's own
    // background shows through.
    content->setProperty("tfDialog", true);
    content->setStyleSheet(dialogStyleSheet());
    outer->addWidget(content);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(24, 22, 24, 20);
    layout->setSpacing(0);
    return layout;
}

// The colour is stored before setIconName runs, because the icon is built in that colour.
IconBadge::IconBadge(const QString &iconName, const QColor &color, const QColor &background, int size,
                     QWidget *parent, Shape shape)
    : QWidget(parent)
    , m_color(color)
    , m_background(background)
    , m_shape(shape)
{
    setFixedSize(size, size);
    setIconName(iconName);
}

void IconBadge::setIconName(const QString &iconName)
{
    // The icon is rebuilt in the badge's colour; update schedules a repaint with the new icon.
    m_icon = icons::icon(iconName, m_color);
    update();
}

void IconBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    if (m_shape == Shape::Circle)
        path.addEllipse(QRectF(rect()));
    else
        path.addRoundedRect(QRectF(rect()), theme::radius + 2, theme::radius + 2);
    painter.fillPath(path, m_background);
    // The notices' round badge holds a slightly smaller icon.
    const int inset = m_shape == Shape::Circle ? width() * 15 / 56 : width() / 4;
    m_icon.paint(&painter, rect().adjusted(inset, inset, -inset, -inset));
}

QLineEdit *makePageField(const QString &objectName, const QString &accessibleName, QWidget *parent)
{
    // A text field, not a spin box: an emptied field or a 0 must reach the
    // controller as typed (they mean "nothing" or a default there), where a
    // spin box would quietly put its last value back.
    auto *field = new QLineEdit(parent);
    field->setObjectName(objectName);
    field->setAccessibleName(accessibleName);
    // The pattern takes an optional minus sign and up to six digits, and it also accepts the empty
    // text.
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d{0,6}")), field));
    field->setAlignment(Qt::AlignCenter);
    field->setFixedWidth(56);
    return field;
}

void showPageNumber(QLineEdit *field, const QString &text)
{
    // Skipping equal text avoids setText, which would move the cursor to the end and clear the
    // undo history while the user is typing.
    if (field->text() == text)
        return;
    // The blocker keeps textChanged and textEdited from firing, so a value shown by the program
    // does not come back as an edit.
    const QSignalBlocker blocker(field);
    field->setText(text);
}

QLabel *fieldLabel(const char *key, const QString &english, QWidget *field, QWidget *parent)
{
    QLabel *label = makeLabel(QStringLiteral("field-label"), english, parent);
    // As the buddy, the label's mnemonic moves focus to the field.
    label->setBuddy(field);
    Localizer::instance().bindText(label, key);
    // Whenever this binding runs, the field's accessible name is copied from the label's current
    // text.
    Localizer::instance().bind(field, [label, field] { field->setAccessibleName(label->text()); });
    return label;
}

QComboBox *makeChoice(const QString &objectName, int minimumCharacters, QWidget *parent)
{
    auto *choice = new QComboBox(parent);
    choice->setObjectName(objectName);
    // The width follows minimumCharacters plus the icon, not the longest item.
    choice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    choice->setMinimumContentsLength(minimumCharacters);
    return choice;
}

Heading makeHeading(QWidget *content, IconBadge *badge, QLabel *title, QLabel *subtitle)
{
    Heading heading;
    // The English accessible name stays in place until the localizer binding under its key
    // replaces it.
    heading.close = new QToolButton(content);
    heading.close->setObjectName(QStringLiteral("dialog-close"));
    heading.close->setIcon(icons::icon(QStringLiteral("x")));
    heading.close->setAccessibleName(QStringLiteral("Close"));
    Localizer::instance().bindToolTipAndName(heading.close, "ed_close");
    heading.close->setCursor(Qt::PointingHandCursor);
    // The layout has no parent; the caller adds it to the content layout.
    heading.layout = new QHBoxLayout;
    heading.layout->setSpacing(12);
    heading.layout->addWidget(badge);
    if (subtitle) {
        auto *titles = new QVBoxLayout;
        titles->setSpacing(0);
        titles->addWidget(title);
        titles->addWidget(subtitle);
        // The stretch of 1 on the title column, or on the single title below, pushes the close
        // button to the right edge.
        heading.layout->addLayout(titles, 1);
    } else {
        heading.layout->addWidget(title, 1);
    }
    heading.layout->addWidget(heading.close, 0, Qt::AlignTop);
    return heading;
}

QLabel *makeLabel(const QString &objectName, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(objectName);
    return label;
}

IconBadge *iconBadge(const QString &iconName, const QColor &color, const QColor &tint, QWidget *parent)
{
    return new IconBadge(iconName, color, tint, kNoticeBadge, parent, IconBadge::Shape::Circle);
}

QLabel *title(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 700; color: %1;").arg(theme::text.name()));
    return label;
}

QLabel *bodyText(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("font-size: 13px; color: %1; line-height: 140%;").arg(theme::textMuted.name()));
    return label;
}

// The variant property is what style sheets select on, as the padding rule in dialogStyleSheet
// does.
QPushButton *primaryButton(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setProperty("variant", QStringLiteral("primary"));
    button->setMinimumHeight(38);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QPushButton *linkButton(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    // A flat button with its own sheet, so it has no border or background and on hover turns to
    // the text colour with an underline.
    button->setStyleSheet(QStringLiteral(
        "QPushButton { border: none; background: transparent; color: %1; padding: 6px; font-size: 13px; }"
        "QPushButton:hover { color: %2; text-decoration: underline; }")
                              .arg(theme::textMuted.name(), theme::text.name()));
    return button;
}

QVBoxLayout *cardLayout(QWidget *card)
{
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(28, 28, 28, 22);
    layout->setSpacing(0);
    return layout;
}

} // namespace tf::dialogparts
