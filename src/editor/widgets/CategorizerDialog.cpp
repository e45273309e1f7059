/*
 * Builds the Smart Categorizer modal as two pages in a stack. The setup page chooses the
 * description, insert-after, debit and credit columns, and a CategorizerWorkView handles the
 * analysis itself. The SmartCategorizer decides which page shows and whether the card is open,
 * through its dialogChanged signal and showState; the dialog never switches pages on its own.
 * Start Analysis reads the four choices and hands them to startCategorizerAnalysis, and closing or
 * dismissal only asks the categorizer to close.
 */
#include "CategorizerDialog.h"

#include "CategorizerWorkView.h"

#include "editor/SmartCategorizer.h"

#include "ui/DialogParts.h"
#include "ui/Icons.h"
#include "ui/Localizer.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tf {

using dialogparts::makeLabel;

namespace {

// Purple of the heading badge, also used at low alpha as its background.
const QColor kPurple{0x8b, 0x5c, 0xf6};

// An empty combo, no current item, or an item without data gives -1; the (None) items carry -1 as
// data and give the same.
int choiceValue(const QComboBox *choice)
{
    return choice->currentData().isValid() ? choice->currentData().toInt() : -1;
}

} // namespace

CategorizerDialog::CategorizerDialog(SmartCategorizer &categorizer, QWidget *host)
    : ModalOverlay(host, Placement::Center)
    , m_categorizer(categorizer)
{
    setObjectName(QStringLiteral("smart-cat-modal"));
    setCardWidth(1100);
    setDismissOnBackdrop(false);
    QVBoxLayout *layout = dialogparts::makeContent(this, QStringLiteral("categorizer-dialog"));
    QWidget *content = card();

    QColor tint = kPurple;
    // Alpha 30 of 255 makes the badge's background a faint wash of the same purple.
    tint.setAlpha(30);
    auto *badge = new dialogparts::IconBadge(QStringLiteral("tags"), kPurple, tint, 36, content);
    QLabel *title = makeLabel(QStringLiteral("dialog-title"), QStringLiteral("Smart Categorizer"), content);
    Localizer::instance().bindText(title, "sc_title");
    QLabel *subtitle = makeLabel(QStringLiteral("dialog-desc"), QStringLiteral("Automated Rules Engine"), content);
    Localizer::instance().bindText(subtitle, "sc_subtitle");
    const dialogparts::Heading top = dialogparts::makeHeading(content, badge, title, subtitle);
    m_close = top.close;
    QHBoxLayout *heading = top.layout;

    m_views = new QStackedWidget(content);
    // buildSetupView parents its page to m_views and sets m_concept, so it must run after m_views
    // exists and before setInitialFocus below.
    m_setup = buildSetupView();
    m_work = new CategorizerWorkView(m_categorizer, m_views);
    m_views->addWidget(m_setup);
    m_views->addWidget(m_work);

    layout->addLayout(heading);
    layout->addSpacing(14);
    layout->addWidget(m_views, 1);
    setInitialFocus(m_concept);

    connect(m_close, &QToolButton::clicked, &m_categorizer, &SmartCategorizer::closeDialog);
    connect(this, &ModalOverlay::dismissed, &m_categorizer, &SmartCategorizer::closeDialog);
    connect(&m_categorizer, &SmartCategorizer::dialogChanged, this, &CategorizerDialog::showState);
}

QWidget *CategorizerDialog::buildSetupView()
{
    auto *view = new QWidget(m_views);
    view->setObjectName(QStringLiteral("categorizer-setup"));
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    QLabel *mapTitle = makeLabel(QStringLiteral("section-title"), QStringLiteral("Map your Columns"), view);
    mapTitle->setStyleSheet(QStringLiteral("font-weight: 600; color: #0f172a;"));
    Localizer::instance().bindText(mapTitle, "sc_map_title");
    QLabel *mapDesc = makeLabel(QStringLiteral("dialog-desc"),
                                QStringLiteral("Tell us which columns contain the description and amounts to start "
                                               "the auto-categorization."),
                                view);
    mapDesc->setWordWrap(true);
    Localizer::instance().bindText(mapDesc, "sc_map_desc");

    m_concept = dialogparts::makeChoice(QStringLiteral("cat-concept"), 14, view);
    m_insert = dialogparts::makeChoice(QStringLiteral("cat-insert"), 14, view);
    m_debit = dialogparts::makeChoice(QStringLiteral("cat-debit"), 14, view);
    m_credit = dialogparts::makeChoice(QStringLiteral("cat-credit"), 14, view);
    auto *fields = new QGridLayout;
    fields->setHorizontalSpacing(12);
    fields->setVerticalSpacing(4);
    fields->addWidget(dialogparts::fieldLabel("sc_lbl_concept", QStringLiteral("Concepts / Description"), m_concept, view), 0, 0);
    fields->addWidget(dialogparts::fieldLabel("sc_lbl_insert", QStringLiteral("Insert Category After"), m_insert, view), 0, 1);
    fields->addWidget(m_concept, 1, 0);
    fields->addWidget(m_insert, 1, 1);
    fields->setRowMinimumHeight(2, 10);
    fields->addWidget(dialogparts::fieldLabel("sc_lbl_debit", QStringLiteral("Debit Column (Optional)"), m_debit, view), 3, 0);
    fields->addWidget(dialogparts::fieldLabel("sc_lbl_credit", QStringLiteral("Credit Column (Optional)"), m_credit, view), 3, 1);
    fields->addWidget(m_debit, 4, 0);
    fields->addWidget(m_credit, 4, 1);

    m_start = dialogparts::primaryButton(QStringLiteral("Start Analysis"), view);
    m_start->setObjectName(QStringLiteral("cat-start"));
    m_start->setIcon(icons::icon(QStringLiteral("play"), Qt::white));
    Localizer::instance().bindText(m_start, "sc_btn_start");
    // Return in the dialog triggers Start Analysis.
    setDefaultButton(m_start);

    column->addWidget(mapTitle);
    column->addWidget(mapDesc);
    column->addSpacing(14);
    column->addLayout(fields);
    column->addSpacing(18);
    column->addWidget(m_start, 0, Qt::AlignRight);
    column->addStretch(1);
    connect(m_start, &QPushButton::clicked, this, &CategorizerDialog::startAnalysis);
    return view;
}

bool CategorizerDialog::showsWorkView() const
{
    return m_views->currentWidget() == m_work;
}

void CategorizerDialog::showState()
{
    // When the categorizer is closed, the card closes if it is still open, and neither page is
    // touched.
    if (!m_categorizer.isOpen()) {
        if (isOpen())
            close();
        return;
    }
    // The work page is shown as it is, without touching the setup choices; open() is guarded, so
    // repeated state changes do not reopen the card.
    if (m_categorizer.view() == SmartCategorizer::View::Work) {
        m_views->setCurrentWidget(m_work);
        m_work->focusFirstField();
        if (!isOpen())
            open();
        return;
    }
    // Each opening rebuilds the choices from the present columns.
    const CategorizerSetup &setup = m_categorizer.setup();
    for (QComboBox *choice : {m_concept, m_insert, m_debit, m_credit}) {
        choice->clear();
        if (choice == m_debit || choice == m_credit)
            choice->addItem(QStringLiteral("(None)"), -1);
        for (int i = 0; i < setup.columns.size(); ++i)
            choice->addItem(setup.labels.at(i), setup.columns.at(i));
    }
    // A source or insertAfter that is not offered gives index -1 and no selection; a debit or
    // credit of -1 selects (None).
    m_concept->setCurrentIndex(m_concept->findData(setup.source));
    m_insert->setCurrentIndex(m_insert->findData(setup.insertAfter));
    m_debit->setCurrentIndex(m_debit->findData(setup.debit));
    m_credit->setCurrentIndex(m_credit->findData(setup.credit));
    m_views->setCurrentWidget(m_setup);
    // Points the initial focus back at the description choice each time the setup page is shown.
    setInitialFocus(m_concept);
    if (!isOpen())
        open();
}

void CategorizerDialog::startAnalysis()
{
    const std::optional<int> insert =
        m_insert->currentData().isValid() ? std::optional<int>(m_insert->currentData().toInt()) : std::nullopt;
    m_categorizer.startCategorizerAnalysis(choiceValue(m_concept), insert, choiceValue(m_debit),
                                           choiceValue(m_credit));
}

} // namespace tf
