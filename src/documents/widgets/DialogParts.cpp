/*
 * Factory functions, each creating one widget with its styling and parenting it to the given
 * widget, which then owns it. A dialog takes its column from cardLayout and adds these pieces with
 * its own spacings, as AccessDeniedDialog does.
 */
#include "DialogParts.h"

#include "ui/Icons.h"
#include "ui/Theme.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tf::dialogparts {

namespace {
// The badge is a 56-pixel square. A radius of half that, 28, makes it a circle, with the 26-pixel
// icon centred inside.
constexpr int kBadge = 56;
constexpr int kBadgeIcon = 26;
} // namespace

QLabel *iconBadge(const QString &iconName, const QColor &color, const QColor &tint, QWidget *parent)
{
    auto *badge = new QLabel(parent);
    badge->setFixedSize(kBadge, kBadge);
    badge->setAlignment(Qt::AlignCenter);
    badge->setPixmap(icons::icon(iconName, color).pixmap(kBadgeIcon, kBadgeIcon));
    badge->setStyleSheet(QStringLiteral("background: %1; border-radius: %2px;").arg(tint.name()).arg(kBadge / 2));
    return badge;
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

QPushButton *primaryButton(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    // No style sheet is set here. The button's look comes from whatever style matches the
    // "variant" property set to "primary".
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
    // The two-argument arg fills %1 with the muted colour for the resting text and %2 with the
    // normal text colour for hover.
    button->setStyleSheet(QStringLiteral(
        "QPushButton { border: none; background: transparent; color: %1; padding: 6px; font-size: 13px; }"
        "QPushButton:hover { color: %2; text-decoration: underline; }")
                              .arg(theme::textMuted.name(), theme::text.name()));
    return button;
}

QVBoxLayout *cardLayout(QWidget *card)
{
    auto *layout = new QVBoxLayout(card);
    // The margins are 28 on the left, top and right, and 22 at the bottom. Spacing is 0, so the
    // gaps between pieces come only from the callers' addSpacing calls.
    layout->setContentsMargins(28, 28, 28, 22);
    layout->setSpacing(0);
    return layout;
}

} // namespace tf::dialogparts
