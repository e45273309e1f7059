/*
 * Shows the categorizer's financial summary in a centred overlay. It has a search field that
 * filters a four-column table, totals for debit, credit and net, and Copy and CSV buttons. The
 * dialog keeps no summary data of its own. Each summaryChanged signal runs showState, which closes
 * the overlay once the categorizer reports the summary closed, or else refills the totals and rows
 * and opens it. Close, dismissal, Copy and CSV go back to the categorizer, and summaryCopied
 * briefly relabels the Copy button.
 */
#include "FinancialSummaryDialog.h"

#include "editor/SmartCategorizer.h"

#include "core/Amounts.h"
#include "ui/FieldButtons.h"
#include "ui/DialogParts.h"
#include "ui/Icons.h"
#include "ui/Localizer.h"

#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tf {

using dialogparts::makeLabel;

namespace {

// Shared by the table's cell painting and the totals below it, so a column and its total have the
// same colour.
const QColor kRed{0xdc, 0x26, 0x26};
const QColor kRedSoft{0xfe, 0xf2, 0xf2};
const QColor kGreen{0x05, 0x96, 0x69};
const QColor kGreenSoft{0xec, 0xfd, 0xf5};

// Plain text, so the amount strings are shown as they are and never read as rich text.
QLabel *figure(const QString &objectName, QWidget *parent)
{
    QLabel *label = makeLabel(objectName, QString(), parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Each call replaces the whole style sheet, so repainting the net on every refresh drops its
// previous colour.
void paintFigure(QLabel *label, const QColor &color)
{
    label->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: 700; color: %1;").arg(color.name()));
}

} // namespace

// The summary rows as a read-only table with the painting of each column:
// debits red on pale red, credits green on pale green, the net in bold red or
// green by its sign.
class SummaryTableModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The reset makes the proxy and the view drop every old row and ask for the counts again.
    void setRows(const QList<QStringList> &rows)
    {
        beginResetModel();
        m_rows = rows;
        endResetModel();
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        // A flat table: only the invalid root index has rows.
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : 4; }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        static const QStringList titles{QStringLiteral("Category / Concept"), QStringLiteral("Debit (Out)"),
                                        QStringLiteral("Credit (In)"), QStringLiteral("Net Result")};
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return titles.value(section);
        if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole)
            return int((section == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_rows.size())
            return QVariant();
        // value() gives an empty string for a column a row lacks, so a short row shows blank cells
        // instead of failing.
        const QString text = m_rows.at(index.row()).value(index.column());
        const int column = index.column();
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return text;
        case Qt::TextAlignmentRole:
            return int((column == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
        case Qt::ForegroundRole:
            // A "-" marks an empty amount and keeps the default colours. For the row {"Rent",
            // "1,200.00", "-", "-1,200.00"}, the debit cell is red on pale red, the credit cell is
            // plain, and the net is bold red.
            if ((column == 1 || column == 2) && text != QLatin1String("-"))
                return column == 1 ? kRed : kGreen;
            // The net is coloured only by a leading minus sign: any other text, empty text
            // included, is green.
            if (column == 3)
                return text.startsWith(u'-') ? kRed : kGreen;
            return QVariant();
        case Qt::BackgroundRole:
            if ((column == 1 || column == 2) && text != QLatin1String("-"))
                return column == 1 ? kRedSoft : kGreenSoft;
            return QVariant();
        case Qt::FontRole:
            if (column == 3) {
                QFont font;
                font.setBold(true);
                return font;
            }
            return QVariant();
        default:
            return QVariant();
        }
    }

private:
    QList<QStringList> m_rows;
};

FinancialSummaryDialog::FinancialSummaryDialog(SmartCategorizer &categorizer, QWidget *host)
    : ModalOverlay(host, Placement::Center)
    , m_categorizer(categorizer)
{
    setObjectName(QStringLiteral("summary-modal"));
    setCardWidth(720);
    // A press on the backdrop leaves the dialog open; only the paths connected below end it.
    setDismissOnBackdrop(false);
    QVBoxLayout *layout = dialogparts::makeContent(this, QStringLiteral("summary-dialog"));
    QWidget *content = card();

    auto *badge = new dialogparts::IconBadge(QStringLiteral("file-text"), QColor(0x25, 0x63, 0xeb),
                                             QColor(0xdb, 0xea, 0xfe), 36, content);
    QLabel *title = makeLabel(QStringLiteral("dialog-title"), QStringLiteral("Financial Summary"), content);
    Localizer::instance().bindText(title, "sum_title");
    QLabel *subtitle = makeLabel(QStringLiteral("dialog-desc"), QStringLiteral("Net balance per category"), content);
    Localizer::instance().bindText(subtitle, "sum_desc");
    const dialogparts::Heading top = dialogparts::makeHeading(content, badge, title, subtitle);
    m_close = top.close;
    QHBoxLayout *heading = top.layout;

    m_search = new QLineEdit(content);
    m_search->setObjectName(QStringLiteral("summary-search"));
    m_search->setPlaceholderText(QStringLiteral("Search..."));
    m_search->setAccessibleName(QStringLiteral("Search"));
    m_search->setClearButtonEnabled(true);
    nameFieldButtons(m_search);

    m_model = new SummaryTableModel(this);
    m_proxy = new QSortFilterProxyModel(this);
    m_proxy->setSourceModel(m_model);
    // Column -1 makes the filter match text in any column, ignoring case. Typing "rent" keeps a
    // row whose category reads "Rent", and a typed amount keeps the rows showing it.
    m_proxy->setFilterKeyColumn(-1);
    m_proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_table = new QTableView(content);
    m_table->setObjectName(QStringLiteral("summary-grid"));
    m_table->setAccessibleName(QStringLiteral("Financial Summary"));
    m_table->setModel(m_proxy);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setContextMenuPolicy(Qt::NoContextMenu);
    m_table->verticalHeader()->hide();
    m_table->setMinimumHeight(260);
    const int widths[] = {300, 120, 120, 120};
    for (int i = 0; i < 4; ++i)
        m_table->setColumnWidth(i, widths[i]);
    // The fixed widths add up to 660 of the 720-wide card, and the last column stretches to take
    // what is left.
    m_table->horizontalHeader()->setStretchLastSection(true);

    const auto caption = [content](const QString &text) {
        QLabel *label = makeLabel(QStringLiteral("field-label"), text, content);
        return label;
    };
    m_debit = figure(QStringLiteral("summary-total-debit"), content);
    m_credit = figure(QStringLiteral("summary-total-credit"), content);
    m_net = figure(QStringLiteral("summary-net"), content);
    paintFigure(m_debit, kRed);
    paintFigure(m_credit, kGreen);
    QLabel *netCaption = caption(QStringLiteral("Net Result"));
    Localizer::instance().bindText(netCaption, "sum_net_total");
    auto *figures = new QHBoxLayout;
    figures->setSpacing(24);
    // Each caption is stacked above its figure and set as its buddy, so the caption is tied to the
    // value it labels.
    for (const auto &[label, value] : {std::pair{caption(QStringLiteral("Total Debit")), m_debit},
                                       std::pair{caption(QStringLiteral("Total Credit")), m_credit},
                                       std::pair{netCaption, m_net}}) {
        auto *box = new QVBoxLayout;
        box->setSpacing(0);
        box->addWidget(label);
        box->addWidget(value);
        label->setBuddy(value);
        figures->addLayout(box);
    }
    figures->addStretch(1);
    m_copy = new QPushButton(icons::icon(QStringLiteral("copy")), QStringLiteral("Copy"), content);
    m_copy->setObjectName(QStringLiteral("summary-copy"));
    m_copy->setCursor(Qt::PointingHandCursor);
    Localizer::instance().bindText(m_copy, "btn_copy");
    m_csv = new QPushButton(icons::icon(QStringLiteral("download")), QStringLiteral("CSV"), content);
    m_csv->setObjectName(QStringLiteral("summary-csv"));
    Localizer::instance().bindText(m_csv, "rs_csv");
    // The editor window writes the file: it listens to csvExportRequested.
    figures->addWidget(m_copy);
    figures->addWidget(m_csv);

    layout->addLayout(heading);
    layout->addSpacing(12);
    layout->addWidget(m_search);
    layout->addWidget(m_table, 1);
    layout->addSpacing(8);
    layout->addLayout(figures);
    setInitialFocus(m_search);

    // The filter takes the typed text as a fixed string, so characters such as "." or "*" match
    // themselves.
    connect(m_search, &QLineEdit::textChanged, m_proxy, &QSortFilterProxyModel::setFilterFixedString);
    // Close and dismissal only ask the categorizer to close the summary. The overlay itself is
    // hidden in showState once isSummaryOpen is false.
    connect(m_close, &QToolButton::clicked, &m_categorizer, &SmartCategorizer::closeSummary);
    connect(this, &ModalOverlay::dismissed, &m_categorizer, &SmartCategorizer::closeSummary);
    connect(m_copy, &QPushButton::clicked, &m_categorizer, &SmartCategorizer::copySummaryClipboard);
    connect(m_csv, &QPushButton::clicked, this, [this] {
        // The categorizer's export result is tested before use; when it is empty, nothing is
        // emitted and no file is asked for.
        if (const auto table = m_categorizer.summaryExport())
            emit m_categorizer.csvExportRequested(*table);
    });
    connect(&m_categorizer, &SmartCategorizer::summaryCopied, this, &FinancialSummaryDialog::showCopied);
    connect(&m_categorizer, &SmartCategorizer::summaryChanged, this, &FinancialSummaryDialog::showState);
}

void FinancialSummaryDialog::showState()
{
    // With the summary closed, the overlay is closed if it is showing, and nothing else is
    // refreshed.
    if (!m_categorizer.isSummaryOpen()) {
        if (isOpen())
            close();
        return;
    }
    const FinancialSummary &summary = m_categorizer.summary();
    m_debit->setText(formatAmount(summary.totalDebit, 2, 3));
    m_credit->setText(formatAmount(summary.totalCredit, 2, 3));
    // Net is credit minus debit. Credit 500 and debit 1,200 give -700, painted red, while a net of
    // zero is painted green.
    const double net = summary.totalCredit - summary.totalDebit;
    m_net->setText(formatAmount(net, 2, 3));
    paintFigure(m_net, net < 0 ? kRed : kGreen);
    // The accessible names follow the shown amounts, so assistive tools read the current figures.
    for (QLabel *label : {m_debit, m_credit, m_net})
        label->setAccessibleName(label->text());
    // Clearing the search resets the proxy filter through the textChanged connection, so a new
    // summary opens unfiltered.
    m_search->clear();
    m_model->setRows(m_categorizer.summaryRows());
    // Opened only when hidden, so a refresh while the dialog is showing just updates it in place.
    if (!isOpen())
        open();
}

void FinancialSummaryDialog::showCopied()
{
    // The original label is saved only when none is held. A second press before the timer fires
    // therefore keeps the real label and does not save "Copied!".
    if (m_copyLabel.isEmpty())
        m_copyLabel = m_copy->text();
    m_copy->setText(QStringLiteral("Copied!"));
    // The timer uses the button as its context, so the restore is dropped if the button is
    // destroyed first. Whichever pending timer fires first restores the label and clears the saved
    // copy.
    QTimer::singleShot(kCopiedMs, m_copy, [this] {
        m_copy->setText(m_copyLabel);
        m_copyLabel.clear();
    });
}

} // namespace tf
