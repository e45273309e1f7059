/*
 * Widgets of the page area beneath the zone overlay: the rendered page image, its hand-painted
 * frame and shadow, an icon that can be rotated, the no-document message and the loading screen.
 * PageSurface and EmptyWorkspace let mouse events through to what lies below them. The loader's
 * spinner is an IconView turned by an endless animation that runs only while the loader is shown.
 * Labels are bound to localization keys so that they follow the interface language.
 */
#include "viewer/canvas/CanvasParts.h"

#include "ui/Icons.h"
#include "ui/Theme.h"

#include "ui/Localizer.h"
#include "ui/Motion.h"
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace tf {

PageSurface::PageSurface(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pdf-render"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Qt does not clear the background before painting; paintEvent covers the whole rectangle with
    // white first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PageSurface::setPage(const QImage &image, const QSize &logicalSize)
{
    m_image = image;
    // The widget takes the logical size passed in rather than the image's size, so an image of
    // another size is stretched to fit.
    setFixedSize(logicalSize);
    update();
}

void PageSurface::clear()
{
    m_image = {};
    update();
}

void PageSurface::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The white fill also stands for the page when no image has been delivered yet.
    painter.fillRect(rect(), Qt::white);
    if (m_image.isNull())
        return;
    // Exact at the screen's ratio; smoothed only while a render for a new
    // ratio or size is still on its way.
    const QSizeF imageLogical = QSizeF(m_image.size()) / m_image.devicePixelRatio();
    // Example: a 1600 x 2000 image at ratio 2 is 800 x 1000 logical; on a widget of that size on a
    // ratio-2 screen it is drawn without smoothing.
    if (imageLogical != QSizeF(size()) || !qFuzzyCompare(m_image.devicePixelRatio(), devicePixelRatioF()))
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(rect()), m_image);
}

PageFrame::PageFrame(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("canvas-wrapper"));
    // The shadow depends on low-spec mode, so the frame repaints whenever that mode changes.
    connect(&Motion::instance(), &Motion::lowSpecChanged, this, qOverload<>(&QWidget::update));
}

QRect PageFrame::pageRect() const
{
    // Example: a 616 x 816 frame gives a 600 x 800 page whose top-left corner is at (8, 8).
    return rect().adjusted(kShadow, kShadow, -kShadow, -kShadow);
}

void PageFrame::paintEvent(QPaintEvent *)
{
    const QRectF page = pageRect();
    if (page.isEmpty())
        return; // no page delivered yet: no frame floating in the page area
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Layers of faint rounded rectangles make a soft shadow, a little lower
    // than the page, as if lit from above; none in low-spec mode.
    for (int i = Motion::effectsOn() ? kShadow : 0; i >= 1; --i) {
        QPainterPath path;
        path.addRoundedRect(page.adjusted(-i, -i + 2, i, i + 2), i, i);
        painter.fillPath(path, QColor(15, 23, 42, 5));
    }
    painter.setPen(QPen(theme::border, 1));
    painter.setBrush(Qt::white);
    // Growing the rectangle by half a pixel centres the one-pixel pen just outside the page, so
    // the border lands on whole pixels around it.
    painter.drawRect(page.adjusted(-0.5, -0.5, 0.5, 0.5));
}

IconView::IconView(const QIcon &icon, int size, QWidget *parent)
    : QWidget(parent)
    , m_icon(icon)
{
    setFixedSize(size, size);
}

void IconView::setRotation(qreal degrees)
{
    m_rotation = degrees;
    update();
}

void IconView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Translate, rotate and translate back turn the painting about a point near the widget's
    // centre instead of its top-left corner.
    if (m_rotation != 0) {
        painter.translate(rect().center() + QPointF(0.5, 0.5));
        painter.rotate(m_rotation);
        painter.translate(-(rect().center() + QPointF(0.5, 0.5)));
    }
    // The icon is painted across the whole widget, so the size given to the constructor is its
    // size.
    m_icon.paint(&painter, rect());
}

namespace {

// Builds a centred, word-wrapped label whose text is bound to a localization key; the text passed
// in is what it holds when created.
QLabel *keyedLabel(const QString &text, const char *key, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    Localizer::instance().bindText(label, key);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace

EmptyWorkspace::EmptyWorkspace(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("empty-workspace"));
    setAttribute(Qt::WA_TransparentForMouseEvents);

    auto *icon = new IconView(icons::icon(QStringLiteral("file-text"), theme::textFaint), 72, this);
    auto *title = keyedLabel(QStringLiteral("Upload a Bank Statement"), "cv_empty_title", this);
    title->setObjectName(QStringLiteral("empty-title"));
    title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 600; color: %1;")
                             .arg(theme::text.name()));
    auto *description = keyedLabel(QStringLiteral("Open a PDF (Ctrl+O) or drop one here."),
                                   "cv_empty_desc", this);
    description->setObjectName(QStringLiteral("empty-desc"));
    description->setStyleSheet(QStringLiteral("color: %1;").arg(theme::textMuted.name()));

    auto *layout = new QVBoxLayout(this);
    // Equal stretches above and below keep the icon and the texts centred vertically.
    layout->addStretch(1);
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    layout->addSpacing(12);
    layout->addWidget(title);
    layout->addWidget(description);
    layout->addStretch(1);
}

LoaderOverlay::LoaderOverlay(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("loader"));
    m_spinner = new IconView(icons::icon(QStringLiteral("loader-circle"), theme::brand), 36, this);
    auto *label = keyedLabel(QStringLiteral("RENDERING PDF..."), "cv_rendering", this);
    label->setObjectName(QStringLiteral("loader-text"));
    label->setStyleSheet(QStringLiteral("font-weight: 600; letter-spacing: 1px; color: %1;")
                             .arg(theme::textMuted.name()));

    auto *layout = new QVBoxLayout(this);
    layout->addStretch(1);
    layout->addWidget(m_spinner, 0, Qt::AlignHCenter);
    layout->addSpacing(10);
    layout->addWidget(label);
    layout->addStretch(1);

    // One full turn every 900 ms, repeated without end (a loop count of -1); each value sets the
    // spinner's angle.
    m_turn = new QVariantAnimation(this);
    m_turn->setStartValue(0.0);
    m_turn->setEndValue(360.0);
    m_turn->setDuration(900);
    m_turn->setLoopCount(-1);
    connect(m_turn, &QVariantAnimation::valueChanged, m_spinner,
            [this](const QVariant &value) { m_spinner->setRotation(value.toReal()); });
}

bool LoaderOverlay::spinning() const
{
    return m_turn->state() == QAbstractAnimation::Running;
}

void LoaderOverlay::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Starting the animation on show and stopping it on hide keeps it idle while the loader is
    // hidden; spinning() reads that state.
    m_turn->start();
}

void LoaderOverlay::hideEvent(QHideEvent *event)
{
    m_turn->stop();
    QWidget::hideEvent(event);
}

void LoaderOverlay::paintEvent(QPaintEvent *)
{
    // Opaque: nothing of what lies below should show while a document is read.
    QPainter painter(this);
    // The canvas colour covers the whole rectangle.
    painter.fillRect(rect(), theme::canvas);
}

} // namespace tf
