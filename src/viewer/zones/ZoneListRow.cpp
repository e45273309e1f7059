#include "ZoneListRow.h"

#include "core/ZoneTemplate.h"

#include "ui/Icons.h"
#include "ui/Localizer.h"
#include "ui/Theme.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

namespace tf {

namespace {

constexpr int kRowHeight = 38;
constexpr int kDotSize = 12;
constexpr int kButtonSize = 26;
// The overlay fills zones at 20 %, which is barely visible on a 12 px dot
// against the white row; the dot uses the same colour at a stronger alpha
// with a ring in the outline colour.
constexpr double kDotFillAlpha = 0.45;

const QColor kStrictIconRed = theme::danger;
const QColor kPlainIconGrey = theme::textFaint;

QToolButton *makeIconButton(const QString &objectName, const QString &accessibleName,
                            const QString &toolTip, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setAccessibleName(accessibleName);
    button->setToolTip(toolTip);
    button->setProperty("flat", true);
    button->setFixedSize(kButtonSize, kButtonSize);
    button->setIconSize(QSize(15, 15));
    button->setCursor(Qt::PointingHandCursor);
    // Taking the focus on a click commits a name being typed in the list
    // before the button acts, as leaving the field would.
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

} // namespace

// The zone's colour as a small filled circle; clicks fall through to the row.
class ZoneDot : public QWidget
{
public:
    explicit ZoneDot(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(kDotSize, kDotSize);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    void setColorIndex(int colorIdx)
    {
        if (colorIdx == m_colorIdx)
            return;
        m_colorIdx = colorIdx;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PaletteColor c = zoneStrokeColor(m_colorIdx);
        QColor fill(c.red, c.green, c.blue);
        fill.setAlphaF(float(kDotFillAlpha));
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(c.red, c.green, c.blue), 1));
        p.setBrush(fill);
        p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }

private:
    int m_colorIdx = -1;
};

ZoneListRow::ZoneListRow(const Zone &zone, bool selected, QWidget *parent)
    : QWidget(parent)
    , m_zoneId(zone.id)
{
    setObjectName(QStringLiteral("zone-row"));
    setFixedHeight(kRowHeight);

    m_dot = new ZoneDot(this);

    m_nameEdit = new QLineEdit(this);
    m_nameEdit->setObjectName(QStringLiteral("zone-name-edit"));
    m_nameEdit->setFrame(false);
    // As long a name as a template keeps.
    m_nameEdit->setMaxLength(int(kMaxZoneNameLength));
    connect(m_nameEdit, &QLineEdit::editingFinished, this, &ZoneListRow::commitName);

    m_strictButton = makeIconButton(QStringLiteral("zone-strict-btn"), QStringLiteral("Hard Crop"),
                                    QStringLiteral("Hard Crop (scissors)"), this);
    m_strictButton->setCheckable(true);
    connect(m_strictButton, &QToolButton::clicked, this, [this] {
        // The button shows the zone's state, not its own: the state comes
        // back through showZone once the editor has flipped it.
        m_strictButton->setChecked(m_strictShown.value_or(false));
        emit strictToggled(m_zoneId);
    });

    m_removeButton = makeIconButton(QStringLiteral("zone-remove-btn"), QStringLiteral("Remove zone"),
                                    QStringLiteral("Remove zone"), this);
    m_removeButton->setIcon(icons::icon(QStringLiteral("x"), theme::textMuted));
    connect(m_removeButton, &QToolButton::clicked, this, [this] { emit removeRequested(m_zoneId); });

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 4, 6, 4);
    layout->setSpacing(6);
    layout->addWidget(m_dot);
    layout->addSpacing(2);
    layout->addWidget(m_nameEdit, 1);
    layout->addWidget(m_strictButton);
    layout->addWidget(m_removeButton);

    showZone(zone, selected);
    Localizer::instance().bind(this, [this] {
        nameTheField();
        labelTheButtons();
    });
}

void ZoneListRow::showZone(const Zone &zone, bool selected)
{
    m_dot->setColorIndex(zone.colorIdx);
    // Text being typed wins over the stored name; it is committed on Enter
    // or when the field loses the focus.
    const bool typing = m_nameEdit->hasFocus() && m_nameEdit->isModified();
    if (!typing && m_nameEdit->text() != zone.name) {
        m_nameEdit->setText(zone.name);
        m_nameEdit->setCursorPosition(0);
    }
    if (m_name != zone.name) {
        m_name = zone.name;
        nameTheField();
    }
    showStrict(zone.strict());
    if (selected != m_selected) {
        m_selected = selected;
        update();
    }
}

void ZoneListRow::showStrict(bool strict)
{
    if (m_strictShown == strict)
        return;
    m_strictShown = strict;
    m_strictButton->setChecked(strict);
    m_strictButton->setIcon(
        icons::icon(QStringLiteral("scissors"), strict ? kStrictIconRed : kPlainIconGrey));
}

void ZoneListRow::retire()
{
    for (QObject *child : findChildren<QObject *>())
        child->blockSignals(true);
    blockSignals(true);
}

void ZoneListRow::commitName()
{
    m_nameEdit->setModified(false);
    const QString text = m_nameEdit->text();
    if (text == m_name)
        return;
    m_name = text;
    nameTheField();
    emit renamed(m_zoneId, text);
}

void ZoneListRow::nameTheField()
{
    setAccessibleName(trKey("ls_zone_of", QStringLiteral("Zone {name}")).replace(QLatin1String("{name}"), m_name));
    // Every row holds a name field: a screen reader tells them apart by zone.
    m_nameEdit->setAccessibleName(
        trKey("ls_zone_name_of", QStringLiteral("Name of zone {name}")).replace(QLatin1String("{name}"), m_name));
}

void ZoneListRow::labelTheButtons()
{
    m_strictButton->setAccessibleName(trKey("ls_hard_crop", QStringLiteral("Hard Crop")));
    m_strictButton->setToolTip(trKey("ls_hard_crop_tip", QStringLiteral("Hard Crop (scissors)")));
    const QString remove = trKey("ls_remove_zone", QStringLiteral("Remove zone"));
    m_removeButton->setAccessibleName(remove);
    m_removeButton->setToolTip(remove);
}

void ZoneListRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double penWidth = m_selected ? 2 : 1;
    const QRectF box = QRectF(rect()).adjusted(penWidth / 2, penWidth / 2, -penWidth / 2,
                                               -penWidth / 2);
    p.setPen(QPen(m_selected ? theme::brand : theme::border, penWidth));
    p.setBrush(m_selected ? theme::brandSoft : theme::panel);
    p.drawRoundedRect(box, theme::radius, theme::radius);
}

void ZoneListRow::mousePressEvent(QMouseEvent *event)
{
    // Presses on the name field and the buttons never reach the row.
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void ZoneListRow::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton
                       && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click)
        emit clicked(m_zoneId);
}

} // namespace tf
