/*
 * Extends a horizontal QHeaderView with a per-section copy button that shows only in the hovered
 * section and behaves like a push button. Hover is tracked from mouse moves and cleared on leave
 * or hide. The button's rectangle is recomputed from the section's current geometry each time it
 * is needed, so painting, hit tests and tooltips agree after scrolling or resizing. A left press
 * on the button is kept from the base class and remembered; the release emits copyRequested only
 * over that same section's button. Other input goes to QHeaderView.
 */
#include "CopyColumnHeader.h"

#include "ui/Icons.h"
#include "ui/Localizer.h"
#include "ui/Theme.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

namespace tf {

namespace {

// With a 22 px button, 4 px margins and 16 px for text, a section needs 22 + 8 + 16 = 46 px to
// show the button.
constexpr int kButtonSize = 22;
constexpr int kButtonMargin = 4;
constexpr int kIconInset = 4;
// The narrowest section that still shows the button beside some text.
constexpr int kMinSectionForButton = kButtonSize + 2 * kButtonMargin + 16;

} // namespace

CopyColumnHeader::CopyColumnHeader(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    // Tracking is turned on for the viewport as well, because the viewport receives the mouse
    // moves; without it, hover would only update while a button is held.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    setSectionsClickable(true);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setTextElideMode(Qt::ElideRight);
}

QString CopyColumnHeader::copyButtonText()
{
    return trKey("rs_copy_column", QStringLiteral("Copy Column"));
}

QRect CopyColumnHeader::buttonRectIn(const QRect &sectionRect) const
{
    if (sectionRect.width() < kMinSectionForButton)
        return {};
    // Example: a section at x 100, width 120, height 30 has right() 219, so the button spans x 194
    // to 215 and y 4 to 25, leaving 4 px on the right and above and below.
    return QRect(sectionRect.right() + 1 - kButtonMargin - kButtonSize,
                 sectionRect.center().y() - kButtonSize / 2 + 1, kButtonSize, kButtonSize);
}

QRect CopyColumnHeader::copyButtonRect(int logicalIndex) const
{
    // An empty rectangle contains no point, so invalid or hidden sections never register a button
    // hit.
    if (logicalIndex < 0 || logicalIndex >= count() || isSectionHidden(logicalIndex))
        return {};
    // sectionViewportPosition accounts for horizontal scrolling, so the rectangle is in the same
    // viewport coordinates as mouse positions.
    const QRect section(sectionViewportPosition(logicalIndex), 0, sectionSize(logicalIndex),
                        viewport()->height());
    return buttonRectIn(section);
}

int CopyColumnHeader::buttonSectionAt(const QPoint &pos) const
{
    const int section = logicalIndexAt(pos);
    if (section < 0)
        return -1;
    return copyButtonRect(section).contains(pos) ? section : -1;
}

void CopyColumnHeader::setHovered(int logicalIndex)
{
    // Repaints only when the hovered section actually changes, not on every mouse move.
    if (logicalIndex == m_hovered)
        return;
    m_hovered = logicalIndex;
    viewport()->update();
}

void CopyColumnHeader::clearHover()
{
    // Dropping the pending press means a release after leaving goes to the base class and copies
    // nothing.
    m_pressedButton = -1;
    setHovered(-1);
}

void CopyColumnHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    // The style-sheet style leaves the painter clipped to nothing after a
    // section; the button is painted with the painter as it was before.
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    // The button is drawn only on the hovered section and only while the header is enabled.
    if (logicalIndex != m_hovered || !isEnabled())
        return;
    const QRect button = buttonRectIn(rect);
    if (button.isEmpty())
        return;

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The half-pixel inset puts the 1 px outline on pixel centres, so the antialiased border stays
    // sharp.
    shape.addRoundedRect(QRectF(button).adjusted(0.5, 0.5, -0.5, -0.5), theme::radiusSmall,
                         theme::radiusSmall);
    const bool pressed = m_pressedButton == logicalIndex;
    painter->fillPath(shape, pressed ? theme::brandSoft : theme::panel);
    painter->setPen(QPen(pressed ? theme::accent : theme::border, 1));
    painter->drawPath(shape);
    const QRect iconRect = button.adjusted(kIconInset, kIconInset, -kIconInset, -kIconInset);
    icons::icon(QStringLiteral("copy"), pressed ? theme::brand : theme::textMuted).paint(painter, iconRect);
    painter->restore();
}

QSize CopyColumnHeader::sectionSizeFromContents(int logicalIndex) const
{
    // Room for the copy button, so that it does not cover the name.
    QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    // Widens each fitted section by the button and one margin; the height becomes at least 22 + 8
    // = 30 px.
    size.rwidth() += kButtonSize + kButtonMargin;
    size.rheight() = qMax(size.height(), kButtonSize + 2 * kButtonMargin);
    return size;
}

void CopyColumnHeader::mouseMoveEvent(QMouseEvent *event)
{
    // The base handler runs first, so section resizing and dragging keep working.
    QHeaderView::mouseMoveEvent(event);
    const QPoint pos = event->position().toPoint();
    setHovered(logicalIndexAt(pos));
    // The cursor is changed only with no button held, leaving the base class's resize cursor alone
    // during a drag; it is reset only when it is this class's hand cursor.
    if (event->buttons() == Qt::NoButton) {
        if (buttonSectionAt(pos) >= 0)
            viewport()->setCursor(Qt::PointingHandCursor);
        else if (viewport()->cursor().shape() == Qt::PointingHandCursor)
            viewport()->unsetCursor();
    }
}

void CopyColumnHeader::mousePressEvent(QMouseEvent *event)
{
    // Only a left press on a visible button is taken over; any other press goes to the base class
    // unchanged.
    const int section = event->button() == Qt::LeftButton
        ? buttonSectionAt(event->position().toPoint())
        : -1;
    if (section < 0) {
        QHeaderView::mousePressEvent(event);
        return;
    }
    // The button works like a push button: it acts on release over itself.
    m_pressedButton = section;
    // Hover is set directly so the pressed look is painted even if no mouse move has arrived yet.
    m_hovered = section;
    viewport()->update();
    // Not calling the base class means the press starts no sort click, selection or section drag.
    event->accept();
}

void CopyColumnHeader::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_pressedButton < 0 || event->button() != Qt::LeftButton) {
        QHeaderView::mouseReleaseEvent(event);
        return;
    }
    // The pending press is cleared and repainted before emitting, so the button is back to its
    // normal look when handlers run.
    const int section = m_pressedButton;
    m_pressedButton = -1;
    viewport()->update();
    event->accept();
    // Releasing outside the button, or over another section's button, cancels without copying.
    if (buttonSectionAt(event->position().toPoint()) == section)
        emit copyRequested(section);
}

void CopyColumnHeader::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A quick second click on the button is a second press, not a resize.
    if (event->button() == Qt::LeftButton && buttonSectionAt(event->position().toPoint()) >= 0)
        mousePressEvent(event);
    else
        QHeaderView::mouseDoubleClickEvent(event);
}

bool CopyColumnHeader::viewportEvent(QEvent *event)
{
    switch (event->type()) {
    // Clears hover and any pending press, so no button stays drawn once the pointer is gone.
    case QEvent::Leave:
    case QEvent::Hide:
        clearHover();
        break;
    // Over a button, the tooltip is shown and the event is consumed; elsewhere the base class
    // handles section tooltips.
    case QEvent::ToolTip: {
        const auto help = static_cast<QHelpEvent *>(event);
        const int section = buttonSectionAt(help->pos());
        if (section >= 0) {
            // Passing the button's rectangle makes Qt hide the tooltip once the pointer leaves the
            // button.
            QToolTip::showText(help->globalPos(), copyButtonText(), viewport(),
                               copyButtonRect(section));
            return true;
        }
        break;
    }
    default:
        break;
    }
    // Every event, Leave and Hide included, still reaches the base class unless a button tooltip
    // was shown.
    return QHeaderView::viewportEvent(event);
}

} // namespace tf
