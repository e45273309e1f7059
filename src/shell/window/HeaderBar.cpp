#include "HeaderBar.h"

#include "shell/AppIdentity.h"
#include "ui/AccessibleRoles.h"
#include "ui/Icons.h"
#include "ui/Localizer.h"
#include "ui/Theme.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVariantAnimation>

#include <algorithm>

namespace tf {

namespace {

// Runs of this many pages or more show how far the extraction has come.
constexpr int kProgressFromPages = 5;
// Extract Data keeps at least this width while its label changes.
constexpr int kExtractMinWidth = 124;

QToolButton *iconButton(const QString &icon, const QString &name, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setIcon(icons::icon(icon));
    b->setIconSize(QSize(18, 18));
    b->setToolTip(name);
    b->setAccessibleName(name);
    b->setProperty("flat", true);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

QPixmap rotated(const QIcon &icon, qreal degrees, qreal dpr)
{
    const int size = 16;
    QPixmap pm(QSize(size, size) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.translate(size / 2.0, size / 2.0);
    p.rotate(degrees);
    p.translate(-size / 2.0, -size / 2.0);
    icon.paint(&p, QRect(0, 0, size, size));
    return pm;
}

} // namespace

HeaderBar::HeaderBar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("app-header"));
    setFixedHeight(theme::headerHeight);
    // The header adapts its labels to the width it gets (see
    // updateBoundsLabel) instead of holding the window wide.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 8, 14, 8);
    row->setSpacing(8);

    m_brand = new QToolButton(this);
    m_brand->setObjectName(QStringLiteral("brand"));
    m_brand->setIcon(AppIdentity::applicationIcon());
    m_brand->setIconSize(QSize(28, 28));
    m_brand->setText(QStringLiteral("Tallyfold"));
    m_brand->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_brand->setAutoRaise(true);
    m_brand->setToolTip(QStringLiteral("Manage Documents"));
    m_brand->setAccessibleName(QStringLiteral("Manage Documents"));
    m_brand->setCursor(Qt::PointingHandCursor);
    m_brand->setStyleSheet(QStringLiteral(
        "QToolButton { border: none; background: transparent; font-size: 16px; font-weight: 700; color: %1; }")
                               .arg(theme::text.name()));
    connect(m_brand, &QToolButton::clicked, this, &HeaderBar::brandClicked);
    row->addWidget(m_brand);

    m_subtitle = new QLabel(this);
    m_subtitle->setObjectName(QStringLiteral("header-subtitle"));
    m_subtitle->setStyleSheet(QStringLiteral("color: %1; font-size: 13px;").arg(theme::textMuted.name()));
    // With documents loaded the count reads like a menu: a click opens the drawer.
    m_subtitle->installEventFilter(this);
    row->addWidget(m_subtitle);
    row->addSpacing(12);

    m_autoSnap = new QCheckBox(QStringLiteral("Auto Snap"), this);
    m_autoSnap->setObjectName(QStringLiteral("auto-detect-mode"));
    m_autoSnap->setToolTip(QStringLiteral("Fit new zones to the words they cover"));
    connect(m_autoSnap, &QCheckBox::toggled, this, &HeaderBar::autoSnapToggled);
    row->addWidget(m_autoSnap);

    m_textBounds = new QCheckBox(QStringLiteral("Show Text Bounds"), this);
    m_textBounds->setObjectName(QStringLiteral("debug-mode"));
    m_textBounds->setAccessibleName(QStringLiteral("Show Text Bounds"));
    connect(m_textBounds, &QCheckBox::toggled, this, &HeaderBar::textBoundsToggled);
    row->addWidget(m_textBounds);

    row->addStretch(1);

    QToolButton *shortcuts = iconButton(QStringLiteral("keyboard"), QStringLiteral("Keyboard Shortcuts"), this);
    shortcuts->setObjectName(QStringLiteral("header-shortcuts"));
    Localizer::instance().bindToolTipAndName(shortcuts, "ks_title");
    connect(shortcuts, &QToolButton::clicked, this, &HeaderBar::shortcutsClicked);
    row->addWidget(shortcuts);
    QToolButton *settings = iconButton(QStringLiteral("settings"), QStringLiteral("Settings"), this);
    settings->setObjectName(QStringLiteral("header-settings"));
    Localizer::instance().bindToolTipAndName(settings, "head_settings");
    connect(settings, &QToolButton::clicked, this, &HeaderBar::settingsClicked);
    row->addWidget(settings);
    row->addSpacing(4);

    // The page-mode switch: two adjoining buttons, the chosen one raised.
    auto *modes = new QWidget(this);
    modes->setObjectName(QStringLiteral("page-mode"));
    modes->setStyleSheet(QStringLiteral(
        "#page-mode { background: #f1f5f9; border-radius: 8px; }"
        "#page-mode QPushButton { border: none; background: transparent; padding: 5px 10px; color: %1; border-radius: 6px; }"
        "#page-mode QPushButton:checked { background: #ffffff; color: %2; font-weight: 600; }")
                             .arg(theme::textMuted.name(), theme::brand.name()));
    auto *modeRow = new QHBoxLayout(modes);
    modeRow->setContentsMargins(3, 3, 3, 3);
    modeRow->setSpacing(2);
    m_modeAll = new QPushButton(QStringLiteral("All Pages"), modes);
    m_modeAll->setObjectName(QStringLiteral("mode-all"));
    m_modeCurrent = new QPushButton(QStringLiteral("Current"), modes);
    m_modeCurrent->setObjectName(QStringLiteral("mode-current"));
    // One choice of two: read as a radio group, whatever it looks like.
    accessibility::exposeWithRole(modes, QAccessible::Grouping);
    auto *group = new QButtonGroup(this);
    for (QPushButton *b : {m_modeAll, m_modeCurrent}) {
        accessibility::exposeAsRadioButton(b);
        // The chosen button turns bold: leave room for that from the start.
        QFont bold = b->font();
        bold.setBold(true);
        b->setCheckable(true);
        b->setCursor(Qt::PointingHandCursor);
        group->addButton(b);
        modeRow->addWidget(b);
    }
    m_modeAll->setToolTip(QStringLiteral("Extract every page"));
    m_modeCurrent->setToolTip(QStringLiteral("Extract the page shown"));
    Localizer::instance().bindToolTip(m_modeAll, "mode_all_tip");
    Localizer::instance().bindToolTip(m_modeCurrent, "mode_curr_tip");
    m_modeCurrent->setChecked(true);
    connect(m_modeAll, &QPushButton::clicked, this, [this] { emit pageModeChosen(PageMode::All); });
    connect(m_modeCurrent, &QPushButton::clicked, this, [this] { emit pageModeChosen(PageMode::Current); });
    row->addWidget(modes);

    m_upload = new QPushButton(icons::icon(QStringLiteral("upload")), QStringLiteral("Upload PDF"), this);
    m_upload->setObjectName(QStringLiteral("upload-btn"));
    m_upload->setAccessibleName(QStringLiteral("Upload PDF"));
    m_upload->setCursor(Qt::PointingHandCursor);
    connect(m_upload, &QPushButton::clicked, this, &HeaderBar::uploadClicked);
    row->addWidget(m_upload);

    m_extract = new QPushButton(this);
    m_extract->setObjectName(QStringLiteral("extract-btn"));
    m_extract->setProperty("variant", QStringLiteral("primary"));
    m_extract->setCursor(Qt::PointingHandCursor);
    connect(m_extract, &QPushButton::clicked, this, &HeaderBar::extractClicked);
    row->addWidget(m_extract);

    // A click leaves the focus where it was (usually the page, where Space
    // pans); Tab still reaches every control, and Space or Enter presses it.
    for (QAbstractButton *b : findChildren<QAbstractButton *>())
        b->setFocusPolicy(Qt::TabFocus);

    m_spinner = new QVariantAnimation(this);
    m_spinner->setStartValue(0.0);
    m_spinner->setEndValue(360.0);
    m_spinner->setDuration(900);
    m_spinner->setLoopCount(-1);
    connect(m_spinner, &QVariantAnimation::valueChanged, this, [this](const QVariant &angle) {
        m_extract->setIcon(QIcon(rotated(icons::icon(QStringLiteral("loader-circle"), Qt::white),
                                         angle.toDouble(), devicePixelRatioF())));
    });
    Localizer::instance().bindToolTipAndName(m_brand, "head_docs_tip");
    Localizer::tagKey(m_subtitle, "head_sub");
    Localizer::tagKey(m_autoSnap, "tool_snap");
    Localizer::tagKey(m_textBounds, "tool_bounds");
    Localizer::tagKey(m_modeAll, "mode_all");
    Localizer::tagKey(m_modeCurrent, "mode_curr");
    Localizer::tagKey(m_upload, "btn_upload");
    Localizer::tagKey(m_extract, "btn_extract");
    Localizer::instance().bind(this, [this] { relabel(); });
}

void HeaderBar::relabel()
{
    m_autoSnap->setText(trKey("tool_snap", QStringLiteral("Auto Snap")));
    m_modeAll->setText(trKey("mode_all", QStringLiteral("All Pages")));
    m_modeCurrent->setText(trKey("mode_curr", QStringLiteral("Current")));
    for (QPushButton *b : {m_modeAll, m_modeCurrent}) {
        // The chosen button turns bold: leave room for that from the start.
        QFont bold = b->font();
        bold.setBold(true);
        b->setMinimumWidth(QFontMetrics(bold).horizontalAdvance(b->text()) + 24);
    }
    updateBoundsLabel();
    updateExtractButton();
}

void HeaderBar::setSubtitle(const QString &text, bool withChevron)
{
    m_subtitle->setText(text + (withChevron ? QStringLiteral("  ▾") : QString()));
    m_subtitleOpensDocuments = withChevron;
    m_subtitle->setCursor(withChevron ? Qt::PointingHandCursor : Qt::ArrowCursor);
    m_subtitle->setToolTip(withChevron ? m_brand->toolTip() : QString());
}

bool HeaderBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_subtitle && m_subtitleOpensDocuments && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton
        && m_subtitle->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint())) {
        emit brandClicked();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void HeaderBar::setPageMode(PageMode mode)
{
    (mode == PageMode::All ? m_modeAll : m_modeCurrent)->setChecked(true);
}

void HeaderBar::setExtracting(bool busy)
{
    m_busy = busy;
    m_pagesDone = 0;
    m_pageCount = 0;
    if (busy)
        m_spinner->start();
    else
        m_spinner->stop();
    updateExtractButton();
}

void HeaderBar::setExtractionProgress(int pagesDone, int pageCount)
{
    m_pagesDone = pagesDone;
    m_pageCount = pageCount;
    updateExtractButton();
}

bool HeaderBar::isAutoSnapOn() const
{
    return m_autoSnap->isChecked();
}

void HeaderBar::updateExtractButton()
{
    if (!m_busy) {
        const QString label = trKey("btn_extract", QStringLiteral("Extract Data"));
        m_extract->setText(label);
        m_extract->setIcon(icons::icon(QStringLiteral("zap"), Qt::white));
        m_extract->setAccessibleName(label);
        m_extract->setEnabled(true);
        keepExtractWidth();
        return;
    }
    QString text = trKey("btn_processing", QStringLiteral("Processing..."));
    if (m_pageCount >= kProgressFromPages)
        text += QStringLiteral(" %1/%2").arg(m_pagesDone).arg(m_pageCount);
    m_extract->setText(text);
    m_extract->setAccessibleName(text);
    m_extract->setEnabled(false);
    keepExtractWidth();
}

void HeaderBar::keepExtractWidth()
{
    // A fixed minimum alone would let the header squeeze a long translation
    // below the width its words need.
    const int width = std::max(kExtractMinWidth, m_extract->sizeHint().width());
    if (width == m_extract->minimumWidth())
        return;
    m_extract->setMinimumWidth(width);
    updateBoundsLabel(); // the rest of the row fits itself around it
}

void HeaderBar::updateBoundsLabel()
{
    // Narrow windows (and long translations) keep every control by shortening
    // labels, one step at a time, until the row fits: the documents subtitle
    // steps aside, Upload PDF becomes its icon, the text-bounds switch takes a
    // short label (then its icon), Auto Snap takes its icon, the brand shows
    // its logo alone, and the gaps narrow. The two
    // switches keep their names for screen readers and their tooltips.
    const QString bounds = trKey("tool_bounds", QStringLiteral("Show Text Bounds"));
    const QString snap = trKey("tool_snap", QStringLiteral("Auto Snap"));
    const QString upload = trKey("btn_upload", QStringLiteral("Upload PDF"));
    const QString boundsShort = trKey("tool_bounds_short", QStringLiteral("Bounds"));
    const QString boundsTip = trKey("tool_bounds_tip", QStringLiteral("Outline every run of text on the page"));
    const QString snapTip = trKey("tool_snap_tip", QStringLiteral("Fit new zones to the words they cover"));
    m_textBounds->setAccessibleName(bounds);
    m_autoSnap->setAccessibleName(snap);
    m_upload->setToolTip(upload);
    m_upload->setAccessibleName(upload);

    const auto apply = [&](int step) {
        m_subtitle->setVisible(step < 1);
        m_upload->setText(step < 2 ? upload : QString());
        const bool boundsIcon = step >= 5;
        m_textBounds->setText(boundsIcon ? QString() : step >= 3 ? boundsShort : bounds);
        // A shortened label leaves the whole name to the tooltip.
        m_textBounds->setToolTip(step >= 3 ? bounds + QStringLiteral(": ") + boundsTip : boundsTip);
        m_textBounds->setIcon(boundsIcon ? icons::icon(QStringLiteral("scan-text")) : QIcon());
        m_autoSnap->setText(step >= 4 ? QString() : snap);
        m_autoSnap->setIcon(step >= 4 ? icons::icon(QStringLiteral("magnet")) : QIcon());
        m_autoSnap->setToolTip(step >= 4 ? snap + QStringLiteral(": ") + snapTip : snapTip);
        // Then the brand keeps its logo only (it still opens the documents),
        // and last the controls move closer together.
        m_brand->setToolButtonStyle(step >= 6 ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
        layout()->setSpacing(step >= 7 ? 4 : 8);
        layout()->setContentsMargins(step >= 7 ? 8 : 14, 8, step >= 7 ? 8 : 14, 8);
    };
    constexpr int kLastStep = 7;
    for (int step = 0; step <= kLastStep; ++step) {
        apply(step);
        layout()->invalidate();
        if (layout()->minimumSize().width() <= width())
            break;
    }
}

void HeaderBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateBoundsLabel();
}

void HeaderBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), theme::header);
    p.fillRect(QRect(0, height() - 1, width(), 1), theme::border);
}

} // namespace tf
