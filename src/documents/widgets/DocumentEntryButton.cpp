/*
 * One drawer entry: a QAbstractButton that paints its own background and lays out child labels in
 * a row of icon box, name and status column, and bin. setRow copies a DocumentRow and derives
 * every text, icon and tint from it. paintEvent picks the background from the row's active flag,
 * the hover flag kept by the enter and leave events, and the pressed state. The bin emits
 * removeRequested with the stored row's id and never the entry's clicked.
 */
#include "DocumentEntryButton.h"

#include "ui/Localizer.h"
#include "ui/ElidedLabel.h"
#include "ui/Icons.h"
#include "ui/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

namespace tf {

namespace {
constexpr int kIconBox = 36;
const QColor kSuccessTint(0xf0, 0xfd, 0xf4);
const QColor kNeutralTint(0xf1, 0xf5, 0xf9);
} // namespace

DocumentEntryButton::DocumentEntryButton(QWidget *parent)
    : QAbstractButton(parent)
    , m_icon(new QLabel(this))
    , m_name(new ElidedLabel(QString(), this))
    , m_statusIcon(new QLabel(this))
    , m_status(new QLabel(this))
    , m_bin(new QToolButton(this))
{
    setObjectName(QStringLiteral("doc-entry"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);

    // The texts and icons belong to the entry: presses on them are the entry's.
    for (QWidget *part : {static_cast<QWidget *>(m_icon), static_cast<QWidget *>(m_name),
                          static_cast<QWidget *>(m_statusIcon), static_cast<QWidget *>(m_status)})
        part->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_icon->setFixedSize(kIconBox, kIconBox);
    m_icon->setAlignment(Qt::AlignCenter);
    m_name->setStyleSheet(QStringLiteral("font-size: 13px; font-weight: 600; color: %1;").arg(theme::text.name()));
    m_statusIcon->setFixedSize(12, 12);
    m_status->setStyleSheet(QStringLiteral("font-size: 11px;"));
    m_status->setObjectName(QStringLiteral("doc-entry-status"));

    m_bin->setObjectName(QStringLiteral("doc-remove"));
    m_bin->setProperty("flat", true);
    m_bin->setAutoRaise(true);
    m_bin->setCursor(Qt::PointingHandCursor);
    m_bin->setIcon(icons::icon(QStringLiteral("trash-2"), theme::textFaint));
    m_bin->setIconSize(QSize(16, 16));
    m_bin->setFixedSize(30, 30);
    m_bin->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 6px; background: transparent; }"
                                        "QToolButton:hover { background: #fef2f2; }"));
    // The id is read at click time, so it is always that of the row set last.
    connect(m_bin, &QToolButton::clicked, this, [this] { emit removeRequested(m_row.id); });
    // The bin shows only an icon: say what it does, and to which document.
    Localizer::instance().bind(m_bin, [this] { nameBin(); });

    auto *statusRow = new QHBoxLayout;
    statusRow->setContentsMargins(0, 0, 0, 0);
    statusRow->setSpacing(4);
    statusRow->addWidget(m_statusIcon);
    statusRow->addWidget(m_status, 1);

    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    texts->addWidget(m_name);
    texts->addLayout(statusRow);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 8, 6, 8);
    layout->setSpacing(10);
    layout->addWidget(m_icon);
    layout->addLayout(texts, 1);
    layout->addWidget(m_bin);
}

DocumentEntryButton::~DocumentEntryButton() = default;

void DocumentEntryButton::setRow(const DocumentRow &row)
{
    m_row = row;
    m_name->setText(row.name);
    setToolTip(row.name);
    // With results, the entry shows a green database icon on the success tint, a check and "Data
    // Extracted". Without them, it shows a muted file-text icon on the neutral tint, with the
    // status icon hidden and "No data yet".
    const QColor iconColor = row.hasRows ? theme::success : theme::textMuted;
    m_icon->setPixmap(
        icons::icon(row.hasRows ? QStringLiteral("database") : QStringLiteral("file-text"), iconColor).pixmap(18, 18));
    m_icon->setStyleSheet(QStringLiteral("background: %1; border-radius: 8px;")
                              .arg((row.hasRows ? kSuccessTint : kNeutralTint).name()));
    if (row.hasRows) {
        m_statusIcon->setPixmap(icons::icon(QStringLiteral("check"), theme::success).pixmap(12, 12));
        m_statusIcon->show();
        m_status->setText(QStringLiteral("Data Extracted"));
        m_status->setStyleSheet(QStringLiteral("font-size: 11px; font-weight: 600; color: %1;").arg(theme::success.name()));
    } else {
        m_statusIcon->hide();
        m_status->setText(QStringLiteral("No data yet"));
        m_status->setStyleSheet(QStringLiteral("font-size: 11px; color: %1;").arg(theme::textFaint.name()));
    }
    // The entry's accessible name and the bin's name are refreshed, since both carry the document
    // name.
    setAccessibleName(row.name);
    nameBin();
    // A repaint is needed because the background depends on the row's active flag.
    update();
}

QSize DocumentEntryButton::sizeHint() const
{
    // The width is always 280. The height is the layout's, but never less than 56.
    return QSize(280, qMax(56, layout()->sizeHint().height()));
}

void DocumentEntryButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The half-pixel inset keeps the 1-pixel outline fully inside the widget.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), theme::radius, theme::radius);
    if (m_row.active) {
        painter.fillPath(path, theme::brandSoft);
        // For the active entry, the left bar is 3 pixels wide and runs from 10 pixels below the
        // top to 10 above the bottom. At a height of 56 it is 36 pixels tall.
        painter.setPen(QPen(QColor(0xbf, 0xdb, 0xfe), 1));
        painter.drawPath(path);
        // A bar on the left edge marks the document in use.
        painter.fillRect(QRectF(0, 10, 3, height() - 20), theme::brand);
    } else if (m_hovered || isDown()) {
        // Hover and press are drawn only for an inactive entry; the active background takes
        // precedence.
        painter.fillPath(path, QColor(0xf8, 0xfa, 0xfc));
        painter.setPen(QPen(theme::border, 1));
        painter.drawPath(path);
    }
    // The focus ring is drawn over either background, but not while the pointer is over the entry.
    if (hasFocus() && !m_hovered) {
        painter.setPen(QPen(theme::accent, 1.5));
        painter.drawPath(path);
    }
}

void DocumentEntryButton::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void DocumentEntryButton::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void DocumentEntryButton::nameBin()
{
    // The "{name}" placeholder in the translated text is replaced by the row's name, giving for
    // example "Remove report.pdf".
    const QString name = trKey("doc_remove_named", QStringLiteral("Remove {name}"))
                             .replace(QLatin1String("{name}"), m_row.name);
    m_bin->setAccessibleName(name);
    m_bin->setToolTip(name);
}

} // namespace tf
