/*
 * Builds the go-to-page field: a line edit placed kShakeRoom pixels into a holder 2 × kShakeRoom
 * wider than itself, so a position animation can swing it that far either way without moving
 * anything around the holder. shake turns on the red alarm look and restarts the animation. When
 * the animation ends, its handler puts the edit back at rest and restores the normal look. An
 * event filter on the edit turns its focus loss into focusLost.
 */
#include "viewer/canvas/JumpField.h"

#include "viewer/canvas/CanvasParts.h"

#include "ui/Theme.h"

#include "ui/Localizer.h"
#include <QEvent>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QRegularExpressionValidator>

namespace tf {

namespace {
constexpr int kFieldWidth = 118;
constexpr int kShakeRoom = 6;
} // namespace

JumpField::JumpField(QWidget *parent)
    : QWidget(parent)
{
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("jump-input"));
    m_edit->setAccessibleName(QStringLiteral("Go to page number"));
    m_edit->setPlaceholderText(QStringLiteral("Go to page..."));
    Localizer::instance().bindPlaceholder(m_edit, "ac_jump_placeholder");
    Localizer::instance().bindAccessibleName(m_edit, "cv_page_number");
    // Numbers as a numeric field takes them; the page range is checked on Enter.
    m_edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("-?\\d{0,9}(\\.\\d{0,6})?")), m_edit));
    m_edit->setFixedWidth(kFieldWidth);
    m_edit->installEventFilter(this);
    setAlarmLook(false);

    // The holder is 118 + 2 × 6 = 130 px wide and as tall as the edit wants, leaving 6 px free on
    // each side for the swing.
    setFixedSize(kFieldWidth + 2 * kShakeRoom, m_edit->sizeHint().height());
    m_edit->move(kShakeRoom, 0);

    m_shake = new QPropertyAnimation(m_edit, "pos", this);
    m_shake->setDuration(kShakeMs);
    const QPoint rest(kShakeRoom, 0);
    m_shake->setStartValue(rest);
    // These keyframes move the edit's x from its rest of 6 to 12, 0, 9, 3 and back to 6, a shake
    // that dies down.
    m_shake->setKeyValueAt(0.2, rest + QPoint(kShakeRoom, 0));
    m_shake->setKeyValueAt(0.4, rest - QPoint(kShakeRoom, 0));
    m_shake->setKeyValueAt(0.6, rest + QPoint(kShakeRoom / 2, 0));
    m_shake->setKeyValueAt(0.8, rest - QPoint(kShakeRoom / 2, 0));
    m_shake->setEndValue(rest);
    connect(m_shake, &QPropertyAnimation::finished, this, [this] {
        m_edit->move(kShakeRoom, 0);
        setAlarmLook(false);
    });
}

void JumpField::shake()
{
    setAlarmLook(true);
    // A running animation ignores start, so it is stopped first; a second shake during one
    // restarts from rest. Stopping does not emit finished, so the alarm look stays on.
    m_shake->stop();
    m_shake->start();
}

bool JumpField::shaking() const
{
    return m_shake->state() == QAbstractAnimation::Running;
}

bool JumpField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && event->type() == QEvent::FocusOut)
        emit focusLost();
    return QWidget::eventFilter(watched, event);
}

void JumpField::setAlarmLook(bool on)
{
    const QColor color = on ? theme::danger : theme::text;
    const QColor outline = on ? theme::danger : theme::accent;
    m_edit->setStyleSheet(QStringLiteral("QLineEdit { color: %1; border-color: %2; }")
                              .arg(color.name(), outline.name()));
    // The field is emptied at once, so the placeholder carries the red too.
    QPalette palette = m_edit->palette();
    palette.setColor(QPalette::PlaceholderText, on ? theme::danger : theme::textFaint);
    m_edit->setPalette(palette);
}

} // namespace tf
