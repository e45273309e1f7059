/*
 * Shows a looping picture of how a row tolerance joins the pieces of one statement line into table
 * rows. RowToleranceAnimation paints everything from one phase value: the phase sets the
 * tolerance, the tolerance decides which pieces join the first piece's row, and that decides both
 * the colours on the page strip and the rows in the table below. The loop runs only while the
 * widget is visible and follows Motion's settings; with motion off it shows the final frame.
 * RowToleranceDemo wraps the animation in a card with a title, close button and caption, adds a
 * shadow when effects are on, and places itself beside a drawer card or under a button.
 */
#include "RowToleranceDemo.h"

#include "ui/Motion.h"
#include "ui/Localizer.h"
#include "ui/Theme.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVariantAnimation>

#include <algorithm>
#include <array>
#include <cmath>

namespace tf {

namespace {

// The loop length before Motion::duration adjusts it.
constexpr int kLoopMs = 4800;
// Larger than the largest piece offset, 7, so by the end of the growth every piece has joined.
constexpr qreal kMaxTolerance = 9;   // page units at the end of the growth
// For example, an offset of -7 units is drawn 16.8 pixels above the baseline.
constexpr qreal kUnit = 2.4;         // pixels per page unit in the picture

// One piece of the statement line: its text, column and baseline offset
// from the first piece (page units, downwards).
struct Piece
{
    const char *text;
    int column;
    qreal offset;
};
// The date sits on the baseline, the description 4 units below it and the amount 7 units above, so
// the description joins at tolerance 4 and the amount at 7.
constexpr std::array<Piece, 3> kPieces{{{"03/12", 0, 0}, {"Coffee Shop", 1, 4}, {"-4.50", 2, -7}}};
constexpr std::array<const char *, 3> kColumns{"DATE", "DESCRIPTION", "AMOUNT"};
// Left edges of the three columns as shares of the inner width, used both on the page strip and in
// the table.
constexpr std::array<qreal, 3> kColumnX{0.0, 0.27, 0.74}; // share of the width

const QColor kJoined = theme::brand;
const QColor kApart(0xea, 0x58, 0x0c);

// The loop: a short rest, the band grows, a longer rest on the joined row.
qreal easeInOut(qreal t)
{
    // Cubic ease-in-out: t 0.25 gives 0.0625, 0.5 gives 0.5, 0.75 gives 0.9375.
    return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
}

bool joins(const Piece &piece, qreal tolerance)
{
    // Inclusive: a piece 4 units off joins at a tolerance of exactly 4.
    return std::abs(piece.offset) <= tolerance;
}

} // namespace

// ------------------------------------------------------- RowToleranceAnimation

RowToleranceAnimation::RowToleranceAnimation(QWidget *parent)
    : QWidget(parent)
    , m_loop(new QVariantAnimation(this))
{
    Localizer::instance().bindAccessibleName(this, "set_row_example");
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Only the height is fixed; the width follows the card's layout.
    setFixedHeight(sizeHint().height());
    m_loop->setStartValue(0.0);
    m_loop->setEndValue(1.0);
    // A loop count of -1 repeats without end until stop().
    m_loop->setLoopCount(-1);
    connect(m_loop, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { setPhase(value.toReal()); });
    // A hidden animation is left stopped; showEvent starts it with the new settings.
    connect(&Motion::instance(), &Motion::lowSpecChanged, this, [this] {
        if (isVisible())
            startOrStill();
    });
}

void RowToleranceAnimation::setPhase(qreal phase)
{
    // Phases outside 0..1 are clamped, so a caller cannot ask for a tolerance beyond the loop's
    // range.
    m_phase = std::clamp(phase, 0.0, 1.0);
    update();
}

bool RowToleranceAnimation::isRunning() const
{
    return m_loop->state() == QAbstractAnimation::Running;
}

qreal RowToleranceAnimation::toleranceAt(qreal phase)
{
    const qreal growFrom = 0.12;
    const qreal growTo = 0.62;
    // Flat at 0 for the first 12% of the loop, grows until 62%, then holds at 9: phase 0.37 gives
    // t 0.5 and a tolerance of 4.5.
    const qreal t = std::clamp((phase - growFrom) / (growTo - growFrom), 0.0, 1.0);
    return kMaxTolerance * easeInOut(t);
}

int RowToleranceAnimation::rowCountAt(qreal tolerance)
{
    // The first piece sits at offset 0 and always joins, because toleranceAt never returns a
    // negative value; each piece that does not join adds a row. Tolerance 0 gives 3 rows, 4 gives
    // 2, and 7 or more gives 1.
    int rows = 1; // the first piece's row
    for (const Piece &piece : kPieces) {
        if (!joins(piece, tolerance))
            ++rows;
    }
    return rows;
}

void RowToleranceAnimation::startOrStill()
{
    // Stopping first means a change of motion settings restarts the loop from phase 0 with the new
    // duration, and leaves it stopped when motion is off.
    m_loop->stop();
    const int ms = Motion::duration(kLoopMs);
    if (ms == 0) {
        // A zero duration means no motion, so the final frame is drawn still.
        setPhase(1); // everything joined
        return;
    }
    m_loop->setDuration(ms);
    m_loop->start();
}

void RowToleranceAnimation::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    startOrStill();
}

void RowToleranceAnimation::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // No animation timer runs while the widget cannot be seen.
    m_loop->stop();
}

void RowToleranceAnimation::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal tolerance = toleranceAt(m_phase);
    const qreal w = width();

    // The page: a strip of a statement with the pieces on their baselines.
    const QRectF page(0.5, 0.5, w - 1, 92);
    p.setPen(QPen(theme::border, 1));
    p.setBrush(QColor(0xf8, 0xfa, 0xfc));
    p.drawRoundedRect(page, 6, 6);

    QFont small = font();
    small.setPixelSize(9);
    small.setBold(true);
    small.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
    p.setFont(small);
    p.setPen(theme::textFaint);
    p.drawText(QRectF(page.left() + 8, page.top() + 4, 120, 14), Qt::AlignLeft | Qt::AlignVCenter,
               trKey("set_example_page", QStringLiteral("ON THE PAGE")));
    // The shown tolerance is rounded: 4.5 shows as 5.
    p.drawText(QRectF(page.right() - 128, page.top() + 4, 120, 14), Qt::AlignRight | Qt::AlignVCenter,
               trKey("set_example_tolerance", QStringLiteral("tolerance {n}"))
                   .replace(QLatin1String("{n}"), QString::number(qRound(tolerance))));

    // Every piece's y position is measured from this baseline, 60 pixels below the page top.
    const qreal baseline = page.top() + 60;
    // The band: every baseline inside it joins the first piece's row.
    if (tolerance > 0.05) {
        // Centred on the baseline and reaching tolerance units each way: at 9 it is 43.2 pixels
        // tall. It is left out while the tolerance is near zero, at the start of the loop.
        const QRectF band(page.left() + 4, baseline - tolerance * kUnit, page.width() - 8, 2 * tolerance * kUnit);
        QColor fill = theme::brand;
        fill.setAlpha(34);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(band, 3, 3);
        QColor edge = theme::brand;
        edge.setAlpha(120);
        p.setPen(QPen(edge, 1, Qt::DashLine));
        p.drawLine(QPointF(band.left(), band.top()), QPointF(band.right(), band.top()));
        p.drawLine(QPointF(band.left(), band.bottom()), QPointF(band.right(), band.bottom()));
    }

    QFont word = font();
    word.setPixelSize(12);
    p.setFont(word);
    const QFontMetricsF metrics(word);
    for (const Piece &piece : kPieces) {
        // The amount, at offset -7, is drawn 16.8 pixels above the baseline and so sits inside the
        // band only once the tolerance reaches 7.
        const qreal y = baseline + piece.offset * kUnit;
        const qreal x = page.left() + 8 + kColumnX[piece.column] * (page.width() - 16);
        const QString text = QString::fromLatin1(piece.text);
        const bool joined = joins(piece, tolerance);
        const QColor color = joined ? kJoined : kApart;
        // Its baseline, drawn faintly across the piece.
        QColor line = color;
        line.setAlpha(110);
        p.setPen(QPen(line, 1));
        // The baseline runs 2 pixels past each side of the text.
        p.drawLine(QPointF(x - 2, y + 0.5), QPointF(x + metrics.horizontalAdvance(text) + 2, y + 0.5));
        p.setPen(joined ? theme::text : kApart);
        p.drawText(QPointF(x, y - 2), text);
    }

    // The rows the extraction makes of them.
    const qreal top = page.bottom() + 10;
    p.setFont(small);
    p.setPen(theme::textFaint);
    // The same count also decides how many row separators are drawn in the table below.
    const int rows = rowCountAt(tolerance);
    p.drawText(QRectF(8, top, 120, 14), Qt::AlignLeft | Qt::AlignVCenter, trKey("set_example_result", QStringLiteral("ROWS")));
    p.setPen(rows == 1 ? theme::success : kApart);
    p.drawText(QRectF(w - 128, top, 120, 14), Qt::AlignRight | Qt::AlignVCenter,
               rows == 1 ? trKey("set_example_one_row", QStringLiteral("1 row"))
                         : trKey("set_example_rows", QStringLiteral("{n} rows"))
                               .replace(QLatin1String("{n}"), QString::number(rows)));

    // The table takes all the height left below the result line.
    const QRectF table(0.5, top + 16, w - 1, height() - top - 17);
    p.setPen(QPen(theme::border, 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(table, 6, 6);
    const qreal headerHeight = 17;
    // Three slots, because three pieces can make at most three rows.
    const qreal rowHeight = (table.height() - headerHeight) / 3;
    p.setPen(theme::textMuted);
    for (int c = 0; c < 3; ++c) {
        const qreal x = table.left() + 8 + kColumnX[c] * (table.width() - 16);
        p.drawText(QRectF(x, table.top() + 2, 100, headerHeight - 2), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromLatin1(kColumns[c]));
    }
    p.setPen(QPen(theme::border, 1));
    p.drawLine(QPointF(table.left(), table.top() + headerHeight), QPointF(table.right(), table.top() + headerHeight));

    // Pieces in baseline order: the first piece's row holds every piece that
    // joined it; each other piece makes a row of its own.
    std::array<int, 3> rowOf{};
    std::array<const Piece *, 3> order{&kPieces[0], &kPieces[1], &kPieces[2]};
    // Ascending offset gives amount (-7), date (0), description (4), the order in which the rows
    // are filled.
    std::sort(order.begin(), order.end(), [](const Piece *a, const Piece *b) { return a->offset < b->offset; });
    int next = 0;
    int firstRow = -1;
    for (const Piece *piece : order) {
        // The pointer's distance from the array start is the piece's index in kPieces.
        const int index = int(piece - kPieces.data());
        if (joins(*piece, tolerance)) {
            // Trace at tolerance 5: the amount does not join and takes row 0; the date joins,
            // opens the shared row as row 1, and the description joins it too, so there are 2
            // rows.
            if (firstRow < 0)
                firstRow = next++;
            rowOf[index] = firstRow;
        } else {
            rowOf[index] = next++;
        }
    }
    p.setFont(word);
    for (int i = 0; i < 3; ++i) {
        const Piece &piece = kPieces[i];
        // Each piece is drawn in the slot of its row, the first slot right under the header.
        const qreal y = table.top() + headerHeight + rowOf[i] * rowHeight;
        const qreal x = table.left() + 8 + kColumnX[piece.column] * (table.width() - 16);
        p.setPen(joins(piece, tolerance) ? theme::text : kApart);
        p.drawText(QRectF(x, y, 110, rowHeight), Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(piece.text));
    }
    p.setPen(QPen(QColor(0xf1, 0xf5, 0xf9), 1));
    // Separators are drawn only between rows in use, so unused slots show no lines.
    for (int r = 1; r < rows; ++r) {
        const qreal y = table.top() + headerHeight + r * rowHeight;
        p.drawLine(QPointF(table.left() + 1, y), QPointF(table.right() - 1, y));
    }
}

// ------------------------------------------------------------- RowToleranceDemo

RowToleranceDemo::RowToleranceDemo(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("tolerance-demo"));
    Localizer::instance().bindAccessibleName(this, "set_row_example");
    // The card's width is fixed, and adjustSize() in placeBeside works out its height.
    setFixedWidth(kWidth);
    setAttribute(Qt::WA_NoMousePropagation); // a click inside stays inside

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 14);
    column->setSpacing(8);

    auto *top = new QHBoxLayout;
    auto *title = new QLabel(QStringLiteral("Example"), this);
    Localizer::instance().bindText(title, "set_example");
    title->setStyleSheet(QStringLiteral("font-weight: 700; font-size: 13px;"));
    top->addWidget(title);
    top->addStretch(1);
    m_close = new QPushButton(QStringLiteral("CLOSE"), this);
    m_close->setObjectName(QStringLiteral("demo-close"));
    Localizer::instance().bindAccessibleName(m_close, "set_close_example");
    // The text is the translated word for Close, in capitals.
    Localizer::instance().bind(m_close, [this] { m_close->setText(trKey("ed_close", QStringLiteral("Close")).toUpper()); });
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setStyleSheet(QStringLiteral(
        "QPushButton { border: none; background: transparent; color: %1; font-size: 11px; font-weight: 700;"
        " padding: 2px 4px; } QPushButton:hover { color: %2; }")
                               .arg(theme::textMuted.name(), theme::brand.name()));
    // The card does not hide itself; it only reports the click.
    connect(m_close, &QPushButton::clicked, this, &RowToleranceDemo::closeClicked);
    top->addWidget(m_close);
    column->addLayout(top);

    m_animation = new RowToleranceAnimation(this);
    column->addWidget(m_animation);

    auto *caption = new QLabel(QStringLiteral("A wider tolerance joins pieces of one line into one row."), this);
    Localizer::instance().bindText(caption, "set_example_caption");
    caption->setWordWrap(true);
    caption->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(theme::textMuted.name()));
    column->addWidget(caption);

    connect(&Motion::instance(), &Motion::lowSpecChanged, this, &RowToleranceDemo::applyEffects);
    applyEffects();
    // Starts hidden until it is placed and shown.
    hide();
}

void RowToleranceDemo::applyEffects()
{
    // Low-spec mode: no shadow.
    if (!Motion::effectsOn()) {
        // Setting no effect deletes any shadow installed before.
        setGraphicsEffect(nullptr);
        return;
    }
    // A shadow already in place is kept, so repeated changes to the mode never stack effects.
    if (graphicsEffect())
        return;
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(28);
    shadow->setOffset(0, 8);
    shadow->setColor(QColor(15, 23, 42, 50));
    setGraphicsEffect(shadow);
}

void RowToleranceDemo::placeBeside(const QWidget *anchor, const QWidget *drawerCard)
{
    QWidget *area = parentWidget();
    if (!area || !anchor || !drawerCard)
        return;
    // The final size is needed before it is used to place the card.
    adjustSize();
    const QPoint anchorTopLeft = anchor->mapTo(area, QPoint(0, 0));
    const int gap = 12;
    const int cardLeft = drawerCard->mapTo(area, QPoint(0, 0)).x();
    QPoint at;
    // For example, with the drawer card's left edge at 700 and a card 340 wide, x becomes 348; if
    // that would leave less than a 12-pixel gap at the left, the card goes under the button
    // instead.
    if (cardLeft - gap - width() >= gap) {
        // Beside the drawer, level with the button.
        at = QPoint(cardLeft - gap - width(), anchorTopLeft.y() + anchor->height() / 2 - 40);
    } else {
        // A narrow window: under the button, inside the drawer.
        at = QPoint(std::max(gap, anchorTopLeft.x() + anchor->width() - width()),
                    anchorTopLeft.y() + anchor->height() + 6);
    }
    // Keeps a 12-pixel gap from the top and bottom; when the area is shorter than the card the
    // upper bound falls back to 12, so the card sits at the top.
    at.setY(std::clamp(at.y(), gap, std::max(gap, area->height() - height() - gap)));
    move(at);
}

void RowToleranceDemo::paintEvent(QPaintEvent *)
{
    // A white card with a border; low-spec mode has no shadows to drop here.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(theme::border, 1));
    p.setBrush(Qt::white);
    // The rectangle is inset by half a pixel so the 1-pixel border is drawn on pixel centres.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

} // namespace tf
