/*
 * Presents AppState's extracted rows as a read-only Qt table. On each previewChanged the model
 * resets itself, recomputes the preview columns, copies the rows that isRowShown keeps, and works
 * out the page-break marking from the preferences. data() then answers every role from that copy:
 * flattened display text, full-value tooltips with a low-confidence note, backgrounds for doubtful
 * cells and coloured break rows, and the mark and colour the delegate reads to draw lines.
 */
#include "PreviewTableModel.h"

#include "core/AppState.h"
#include "core/OcrText.h"
#include "core/PreviewTable.h"
#include "ui/Localizer.h"

namespace tf {

namespace {

// The colour text of the preferences, or the style's default when it is empty
// or not a colour at all (painting an invalid colour gives black).
QColor breakColor(const QString &text, const QColor &fallback)
{
    // Trimming lets " red " or "#3366ff " still parse; text that is not a colour gives an invalid
    // QColor and so the fallback.
    const QColor color = QColor::fromString(text.trimmed());
    return color.isValid() ? color : fallback;
}

// Cells are one line high: line breaks inside a value show as spaces; the
// tooltip keeps the value as it is.
QString singleLine(QString text)
{
    // For example "Acme\nLtd" is shown as "Acme Ltd"; the text keeps its length, because each
    // break becomes exactly one space.
    for (QChar &c : text) {
        if (c == u'\n' || c == u'\r' || c == u'\t' || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator)
            c = u' ';
    }
    return text;
}

QString lowConfidenceNote(double confidence)
{
    // The confidence is rounded for display: 62.4 shows as 62%.
    return trKey("prev_low_conf", QStringLiteral("Read from the page image with low confidence (%1%). Please check it."))
        .arg(qRound(confidence));
}

} // namespace

PreviewTableModel::PreviewTableModel(AppState &state, QObject *parent)
    : QAbstractTableModel(parent)
    , m_state(state)
{
    // Filled once here, so a view attached right after construction already sees the rows and
    // columns.
    connect(&m_state, &AppState::previewChanged, this, &PreviewTableModel::rebuild);
    rebuild();
}

void PreviewTableModel::rebuild()
{
    // Every member change sits between begin and end of the reset, so views drop their indexes
    // before the row list and columns change.
    beginResetModel();
    const ExtractionPrefs &prefs = m_state.prefs;
    m_columns = previewColumns(m_state.extractedData, m_state.zonesMap, prefs);
    m_rows.clear();
    for (const ExtractedRow &row : std::as_const(m_state.extractedData)) {
        if (isRowShown(row, m_columns))
            m_rows.append(row);
    }

    // Cleared on every rebuild, so switching page breaks off, or to a style other than "line" or
    // "color", leaves no mark from before.
    m_breakMark = PageBreakMark::None;
    m_breakColor = QColor();
    if (prefs.showPageBreaks()) {
        const QString style = prefs.pageBreakStyle();
        if (style == QLatin1String("line")) {
            m_breakMark = PageBreakMark::Line;
            m_breakColor = breakColor(prefs.pageBreakColor(), kDefaultLineColor);
        } else if (style == QLatin1String("color")) {
            m_breakMark = PageBreakMark::Color;
            m_breakColor = breakColor(prefs.pageBreakColor(), kDefaultRowColor);
        }
    }
    endResetModel();
}

PageBreakMark PreviewTableModel::markOf(const ExtractedRow &row) const
{
    // Only page-break rows carry a mark; every other row reads as None whatever the style.
    return row.isPageBreak() ? m_breakMark : PageBreakMark::None;
}

std::optional<double> PreviewTableModel::doubtOf(const ExtractedRow &row, const QString &column) const
{
    const double confidence = row.confidence(column);
    // An empty cell is never flagged, however low its confidence, since there is no text to check.
    if (confidence < kLowOcrConfidence && !row.value(column).isEmpty())
        return confidence;
    return std::nullopt;
}

int PreviewTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int PreviewTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant PreviewTableModel::data(const QModelIndex &index, int role) const
{
    // Rejects indexes outside the current rows and columns, such as ones held from before a reset.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const ExtractedRow &row = m_rows.at(index.row());
    const QString &column = m_columns.at(index.column());
    const PageBreakMark mark = markOf(row);
    switch (role) {
    case Qt::DisplayRole:
        return singleLine(row.value(column));
    case Qt::ToolTipRole:
        // The note follows the full value on a line of its own.
        if (const auto doubt = doubtOf(row, column))
            return row.value(column) + u'\n' + lowConfidenceNote(*doubt);
        return row.value(column);
    case Qt::AccessibleTextRole:
        return row.value(column);
    case Qt::AccessibleDescriptionRole:
        if (const auto doubt = doubtOf(row, column))
            return lowConfidenceNote(*doubt);
        return {};
    case ConfidenceRole:
        // Set only for fields the row lists as uncertain, so text-layer cells leave the role
        // empty.
        if (row.uncertainFields().contains(column))
            return row.confidence(column);
        return {};
    case Qt::BackgroundRole:
        // A doubtful cell keeps its warning colour even in a coloured page-break row.
        if (doubtOf(row, column))
            return kLowConfidenceColor;
        if (mark == PageBreakMark::Color)
            return m_breakColor;
        return {};
    case Qt::ForegroundRole:
        // Keeps the text readable on a dark page-break colour.
        if (mark == PageBreakMark::Color && m_breakColor.lightness() < 128)
            return QColor(Qt::white);
        return {};
    case PageBreakMarkRole:
        return int(mark);
    case PageBreakColorRole:
        // Unmarked rows answer with an invalid colour, so the delegate falls back to its plain
        // border.
        return mark == PageBreakMark::None ? QColor() : m_breakColor;
    default:
        return {};
    }
}

QVariant PreviewTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    if (section < 0 || section >= m_columns.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole || role == Qt::AccessibleTextRole)
        return m_columns.at(section);
    return {};
}

Qt::ItemFlags PreviewTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Cells can be selected for copying but are never editable.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

} // namespace tf
