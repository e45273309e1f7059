#include "SearchReplaceBox.h"

#include <QEvent>
#include "ui/Localizer.h"
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTimer>

namespace tf {

SearchReplaceBox::SearchReplaceBox(QLineEdit *searchField, QWidget *parent)
    : QFrame(parent)
    , m_search(searchField)
    , m_replace(new QLineEdit(this))
    , m_divider(new QWidget(this))
    , m_blurTimer(new QTimer(this))
    , m_flashTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("search-replace-box"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(2, 1, 2, 1);
    row->setSpacing(2);
    m_search->setParent(this);
    m_search->setFrame(false);
    m_replace->setObjectName(QStringLiteral("grid-replace"));
    m_replace->setPlaceholderText(QStringLiteral("Replace..."));
    m_replace->setAccessibleName(QStringLiteral("Replace"));
    Localizer::instance().bindPlaceholder(m_replace, "ed_replace_ph");
    Localizer::instance().bindAccessibleName(m_replace, "ed_replace");
    m_replace->setFrame(false);
    m_replace->setMinimumWidth(130);
    m_divider->setFixedSize(1, 16);
    m_divider->setAttribute(Qt::WA_StyledBackground);
    m_divider->setStyleSheet(QStringLiteral("background: #cbd5e1;"));
    row->addWidget(m_search);
    row->addWidget(m_divider);
    row->addWidget(m_replace);

    m_blurTimer->setSingleShot(true);
    m_blurTimer->setInterval(kBlurCheckMs);
    connect(m_blurTimer, &QTimer::timeout, this, &SearchReplaceBox::evaluate);
    m_flashTimer->setSingleShot(true);
    m_flashTimer->setInterval(kFlashMs);
    connect(m_flashTimer, &QTimer::timeout, this, [this] {
        m_flashing = false;
        applyLook();
    });
    m_search->installEventFilter(this);
    m_replace->installEventFilter(this);
    connect(m_search, &QLineEdit::textChanged, this, &SearchReplaceBox::evaluate);
    connect(m_replace, &QLineEdit::returnPressed, this, &SearchReplaceBox::replaceRequested);
    evaluate();
}

bool SearchReplaceBox::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn)
        evaluate();
    else if (event->type() == QEvent::FocusOut)
        m_blurTimer->start();
    return QFrame::eventFilter(watched, event);
}

void SearchReplaceBox::evaluate()
{
    m_active = !m_search->text().isEmpty() || m_search->hasFocus() || m_replace->hasFocus();
    applyLook();
}

void SearchReplaceBox::flashSuccess()
{
    m_flashing = true;
    m_flashTimer->start();
    applyLook();
}

void SearchReplaceBox::applyLook()
{
    m_replace->setVisible(m_active);
    m_divider->setVisible(m_active);
    const QString outline = m_flashing ? QStringLiteral("#22c55e")
                                       : (m_active ? QStringLiteral("#3b82f6") : QStringLiteral("#e2e8f0"));
    setStyleSheet(QStringLiteral("QFrame#search-replace-box { border: 1px solid %1; border-radius: 6px;"
                                 " background: #ffffff; }")
                      .arg(outline));
}

} // namespace tf
