/*
 * Implements the small custom widgets of the settings drawer: a page stack that slides one page
 * out while the next slides in, a round colour preset, a whole-number field with clamped stepping,
 * and two push buttons laid out from child labels for navigation and language choice. SlidingStack
 * derives all page geometry from one progress value, so page changes, resizes and animation ticks
 * all pass through placePages. The labels inside the buttons ignore the mouse, so presses reach
 * the button. Visible texts are bound to the Localizer, so they follow a language change.
 */
#include "SettingsWidgets.h"

#include "ui/Icons.h"
#include "ui/Localizer.h"
#include "ui/Motion.h"
#include "ui/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QVariantAnimation>

#include <algorithm>

namespace tf {

namespace {

// Full slide length in milliseconds; Motion::duration scales it, and a result of 0 makes the
// change instant.
constexpr int kSlideMs = 260;

QLabel *passiveLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    // Mouse events pass through, so a press on a badge, title or flag lands on the owning button.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

// ---------------------------------------------------------------- SlidingStack

SlidingStack::SlidingStack(QWidget *parent)
    : QWidget(parent)
    , m_slide(new QVariantAnimation(this))
{
    m_slide->setStartValue(0.0);
    m_slide->setEndValue(1.0);
    m_slide->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_slide, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { placePages(value.toReal()); });
    // The final placement at progress 1 hides the leaving page and clears m_leaving, even if the
    // last value tick did not land exactly on 1.
    connect(m_slide, &QVariantAnimation::finished, this, [this] { placePages(1); });
}

int SlidingStack::addPage(QWidget *page)
{
    page->setParent(this);
    m_pages.append(page);
    // Only the page at the current index (0 at first) starts visible; later pages stay hidden
    // until chosen.
    page->setVisible(m_pages.size() - 1 == m_current);
    placePages(1);
    return int(m_pages.size()) - 1;
}

void SlidingStack::setCurrentIndex(int index)
{
    // The same index or an index outside the pages is ignored.
    if (index == m_current || index < 0 || index >= m_pages.size())
        return;
    m_slide->stop();
    // A slide still running is cut short: its leaving page is hidden now, because the page that
    // was entering becomes the new leaving page.
    if (m_leaving >= 0)
        m_pages[m_leaving]->hide();
    m_leaving = m_current;
    // From page 0 to 2 this gives 1 (the new page enters from the right); from 2 back to 0 it
    // gives -1.
    m_direction = index > m_current ? 1 : -1;
    m_current = index;
    m_pages[m_current]->show();
    m_pages[m_current]->raise();
    const int ms = Motion::duration(kSlideMs);
    // With motion turned off, or while the stack is not shown, the change completes at once.
    if (ms == 0 || !isVisible()) {
        placePages(1);
        return;
    }
    m_slide->setDuration(ms);
    // Pages are set at their start positions before the animation begins, so no frame shows the
    // new page already in place.
    placePages(0);
    m_slide->start();
}

void SlidingStack::placePages(qreal progress)
{
    const int w = width();
    for (int i = 0; i < m_pages.size(); ++i) {
        QWidget *page = m_pages[i];
        if (i == m_current) {
            // With width 300 and direction 1: progress 0 puts the page at x 300 (off to the
            // right), 0.5 at x 150, 1 at x 0.
            page->setGeometry(int(m_direction * w * (1 - progress)), 0, w, height());
        } else if (i == m_leaving && progress < 1) {
            // The leaving page moves the opposite way: width 300, direction 1, progress 0.5 gives
            // x -150.
            page->setGeometry(int(-m_direction * w * progress), 0, w, height());
        } else {
            // Every other page is hidden, including the leaving one once progress reaches 1.
            page->hide();
        }
    }
    if (progress >= 1)
        m_leaving = -1;
}

QSize SlidingStack::sizeHint() const
{
    QSize size(0, 0);
    // The hint is the largest width and the largest height over all pages, so switching pages
    // needs no new size.
    for (const QWidget *page : m_pages)
        size = size.expandedTo(page->sizeHint());
    return size;
}

void SlidingStack::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A resize during a slide re-places the pages at the animation's current progress; at rest it
    // uses progress 1.
    placePages(m_slide->state() == QAbstractAnimation::Running ? m_slide->currentValue().toReal() : 1);
}

// ----------------------------------------------------------------- ColorSwatch

ColorSwatch::ColorSwatch(QWidget *parent)
    : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(trKey("set_preset_color", QStringLiteral("Preset color")));
}

void ColorSwatch::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void ColorSwatch::setRinged(bool ringed)
{
    if (m_ringed == ringed)
        return;
    m_ringed = ringed;
    // A screen reader hears "Selected" only on the ringed swatch.
    setAccessibleDescription(ringed ? trKey("set_selected", QStringLiteral("Selected")) : QString());
    update();
}

void ColorSwatch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by 1.5 so a 2-pixel ring pen stays inside the widget's rectangle.
    const QRectF outer = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    // The ring wins over hover: brand colour when chosen, accent colour when only focused; the
    // grey hover outline shows only when neither applies.
    if (m_ringed || hasFocus()) {
        p.setPen(QPen(m_ringed ? theme::brand : theme::accent, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(outer);
    } else if (underMouse()) {
        p.setPen(QPen(QColor(0xcb, 0xd5, 0xe1), 1.5));
        p.drawEllipse(outer);
    }
    // A thin edge keeps the pale background colours visible on white.
    p.setPen(QPen(QColor(15, 23, 42, 40), 1));
    p.setBrush(m_color);
    // The colour disc sits 4 pixels inside the ring, leaving a gap between them.
    p.drawEllipse(outer.adjusted(4, 4, -4, -4));
}

// ------------------------------------------------------------------ CountField

CountField::CountField(int minimum, int maximum, QWidget *parent)
    : QAbstractSpinBox(parent)
    , m_minimum(minimum)
    , m_maximum(maximum)
{
    setAlignment(Qt::AlignCenter);
    // The owner puts step buttons beside the field.
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // Only user edits fire QLineEdit::textEdited, so stepBy emits this signal itself after setting
    // the text.
    connect(lineEdit(), &QLineEdit::textEdited, this, &CountField::textEdited);
}

QString CountField::text() const
{
    return lineEdit()->text();
}

void CountField::setText(const QString &text)
{
    lineEdit()->setText(text);
    update(); // the arrows' enabled state follows the text
}

QValidator::State CountField::validate(QString &input, int &) const
{
    static const QRegularExpression wholeNumber(QStringLiteral("^-?[0-9]*$"));
    // The pattern also accepts an empty string, a lone "-" and leading zeros such as "007", so
    // text() may not parse as a number.
    return wholeNumber.match(input).hasMatch() ? QValidator::Acceptable : QValidator::Invalid;
}

QAbstractSpinBox::StepEnabled CountField::stepEnabled() const
{
    bool ok = false;
    const int value = text().toInt(&ok);
    // When the text does not parse (empty or "-"), both directions stay enabled; stepBy then
    // counts from the minimum.
    if (!ok)
        return StepUpEnabled | StepDownEnabled;
    StepEnabled enabled = StepNone;
    if (value < m_maximum)
        enabled |= StepUpEnabled;
    if (value > m_minimum)
        enabled |= StepDownEnabled;
    return enabled;
}

void CountField::stepBy(int steps)
{
    bool ok = false;
    int value = text().toInt(&ok);
    if (!ok)
        value = m_minimum;
    // With range 1..10: text "9" and steps 3 gives 10 after clamping; empty text and steps 1 gives
    // 2; a typed "50" stepped down gives 10.
    value = std::clamp(value + steps, m_minimum, m_maximum);
    setText(QString::number(value));
    // Stepping is announced like typing, so listeners handle both the same way.
    emit textEdited(text());
}

// --------------------------------------------------------------------- NavCard

NavCard::NavCard(const QString &iconName, const char *titleKey, const QString &title, const char *descKey,
                 const QString &desc, QWidget *parent)
    : QPushButton(parent)
{
    setObjectName(QStringLiteral("nav-card"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(12);

    auto *badge = passiveLabel(this);
    badge->setObjectName(QStringLiteral("nav-badge"));
    badge->setFixedSize(40, 40);
    badge->setAlignment(Qt::AlignCenter);
    // The badge icon is rendered at the device pixel ratio, so it stays sharp on high-density
    // screens.
    badge->setPixmap(icons::icon(iconName, theme::brand).pixmap(QSize(20, 20), devicePixelRatioF()));
    row->addWidget(badge);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_title = passiveLabel(this);
    m_title->setObjectName(QStringLiteral("nav-title"));
    m_title->setText(title);
    auto *description = passiveLabel(this);
    description->setObjectName(QStringLiteral("nav-desc"));
    description->setText(desc);
    texts->addWidget(m_title);
    texts->addWidget(description);
    row->addLayout(texts, 1);

    auto *chevron = passiveLabel(this);
    chevron->setPixmap(icons::icon(QStringLiteral("chevron-right"), theme::textFaint).pixmap(QSize(18, 18)));
    row->addWidget(chevron);

    Localizer &localizer = Localizer::instance();
    localizer.bindText(m_title, titleKey);
    localizer.bindText(description, descKey);
    // Runs on language changes and copies the bound labels' texts into the accessible name and
    // description.
    localizer.bind(this, [this, description] {
        setAccessibleName(m_title->text());
        setAccessibleDescription(description->text());
    });
}

QSize NavCard::sizeHint() const
{
    // The width hint is always 260; the height is at least 68, or more if the layout needs it.
    return QSize(260, qMax(68, layout()->sizeHint().height()));
}

// -------------------------------------------------------------- LanguageButton

LanguageButton::LanguageButton(const QString &code, const QString &name, const QString &flagIcon,
                               QWidget *parent)
    : QPushButton(parent)
    , m_code(code)
{
    setObjectName(QStringLiteral("lang-button"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(name);
    // A dynamic property mirroring the chosen state, starting false, for style rules that select
    // on it.
    setProperty("chosen", false);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(12);
    auto *flag = passiveLabel(this);
    flag->setObjectName(QStringLiteral("lang-flag"));
    flag->setPixmap(QIcon(flagIcon).pixmap(QSize(28, 20), devicePixelRatioF()));
    flag->setFixedSize(28, 20);
    row->addWidget(flag);
    auto *label = passiveLabel(this);
    label->setObjectName(QStringLiteral("lang-name"));
    label->setText(name);
    row->addWidget(label, 1);
    m_check = passiveLabel(this);
    m_check->setObjectName(QStringLiteral("lang-check"));
    m_check->setPixmap(icons::icon(QStringLiteral("check"), theme::success).pixmap(QSize(18, 18), devicePixelRatioF()));
    m_check->setFixedSize(18, 18);
    row->addWidget(m_check);
    // The mark keeps its place when hidden, so names do not shift.
    QSizePolicy keep = m_check->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_check->setSizePolicy(keep);
    m_check->hide();
}

void LanguageButton::setChosen(bool chosen)
{
    // An unchanged state returns early, so the description and the style sheet are not reset.
    if (m_chosen == chosen)
        return;
    m_chosen = chosen;
    m_check->setVisible(chosen);
    setProperty("chosen", chosen);
    setAccessibleDescription(chosen ? trKey("set_selected", QStringLiteral("Selected")) : QString());
    // The button's own sheet outranks the drawer's rules for every button.
    setStyleSheet(chosen ? QStringLiteral("QPushButton { border: 2px solid #22c55e; background: #f0fdf4; }"
                                          "#lang-name { font-weight: 600; color: #166534; }")
                         : QString());
}

QSize LanguageButton::sizeHint() const
{
    // The width hint is always 240; the height is at least 44, or more if the layout needs it.
    return QSize(240, qMax(44, layout()->sizeHint().height()));
}

} // namespace tf
