/*
 * Builds the search-and-replace strip around a search field handed in by its owner and keeps its
 * look in step with focus and text. Focus events from the six inner controls reach eventFilter. It
 * re-evaluates at once on focus-in, but on focus-out only after a short single-shot delay, so the
 * result depends on where focus ends up. evaluate() derives the active flag, applyLook() shows or
 * hides the replace part and picks the outline colour, and relabelCount() refreshes the count. A
 * second timer briefly turns the outline green after a replace.
 */
#include "SearchReplaceBox.h"

#include "ui/Localizer.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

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
    // Reparents the handed-in field into this frame, so from now on it is owned and deleted with
    // the box.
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
    // A plain QWidget paints a stylesheet background only with this attribute, so without it the
    // one-pixel divider would not show.
    m_divider->setAttribute(Qt::WA_StyledBackground);
    m_divider->setStyleSheet(QStringLiteral("background: #cbd5e1;"));

    // makeButton set the visible text to the English name; the toggles then swap in a short glyph,
    // while their tooltip and accessible name keep the full name.
    m_matchCase = makeButton(QStringLiteral("grid-match-case"), "ed_match_case", QStringLiteral("Match case"), true);
    m_matchCase->setText(QStringLiteral("Aa"));
    m_wholeWord = makeButton(QStringLiteral("grid-whole-word"), "ed_whole_word", QStringLiteral("Whole word"), true);
    m_wholeWord->setText(QStringLiteral("\u201cab\u201d"));
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("grid-match-count"));
    m_count->setStyleSheet(QStringLiteral("color: #64748b; font-size: 11px; padding: 0 4px;"));
    m_replaceNext = makeButton(QStringLiteral("grid-replace-next"), "ed_replace_next", QStringLiteral("Replace"), false);
    // The two replace buttons show words rather than a glyph, so their visible text is bound to
    // the localizer as well.
    Localizer::instance().bindText(m_replaceNext, "ed_replace_next");
    m_replaceAll = makeButton(QStringLiteral("grid-replace-all"), "ed_replace_all", QStringLiteral("Replace All"), false);
    Localizer::instance().bindText(m_replaceAll, "ed_replace_all");

    // The row order puts the count directly after the search field, and the divider separates the
    // search part from the replace part.
    row->addWidget(m_search);
    row->addWidget(m_count);
    row->addWidget(m_matchCase);
    row->addWidget(m_wholeWord);
    row->addWidget(m_divider);
    row->addWidget(m_replace);
    row->addWidget(m_replaceNext);
    row->addWidget(m_replaceAll);

    m_blurTimer->setSingleShot(true);
    m_blurTimer->setInterval(kBlurCheckMs);
    connect(m_blurTimer, &QTimer::timeout, this, &SearchReplaceBox::evaluate);
    m_flashTimer->setSingleShot(true);
    m_flashTimer->setInterval(kFlashMs);
    // Clears the flag before redrawing, so applyLook falls back to the blue or grey outline.
    connect(m_flashTimer, &QTimer::timeout, this, [this] {
        m_flashing = false;
        applyLook();
    });
    // Focus in or out of any of these controls reaches eventFilter; the count label and the
    // divider are not in the list.
    for (QWidget *part : {static_cast<QWidget *>(m_search), static_cast<QWidget *>(m_replace),
                          static_cast<QWidget *>(m_matchCase), static_cast<QWidget *>(m_wholeWord),
                          static_cast<QWidget *>(m_replaceNext), static_cast<QWidget *>(m_replaceAll)})
        part->installEventFilter(this);
    connect(m_search, &QLineEdit::textChanged, this, &SearchReplaceBox::evaluate);
    // Enter in the replace field and Replace All emit the same signal; only the Replace button
    // asks for the next match alone.
    connect(m_replace, &QLineEdit::returnPressed, this, &SearchReplaceBox::replaceRequested);
    connect(m_replaceAll, &QToolButton::clicked, this, &SearchReplaceBox::replaceRequested);
    connect(m_replaceNext, &QToolButton::clicked, this, &SearchReplaceBox::replaceNextRequested);
    for (QToolButton *toggle : {m_matchCase, m_wholeWord})
        connect(toggle, &QToolButton::toggled, this, [this] { emit optionsChanged(options()); });
    // Re-runs the count wording when the localizer calls back, so the label text follows it.
    Localizer::instance().bind(this, [this] { relabelCount(); });
    // Sets the initial visibility; with an empty search field and focus elsewhere the box starts
    // inactive, with the replace part hidden.
    evaluate();
}

// Fills the English name into text, tooltip and accessible name as defaults; the binding keeps
// only tooltip and name localized, so callers that want localized text bind it themselves.
QToolButton *SearchReplaceBox::makeButton(const QString &objectName, const char *key, const QString &english,
                                          bool checkable)
{
    auto *button = new QToolButton(this);
    button->setObjectName(objectName);
    button->setText(english);
    button->setToolTip(english);
    button->setAccessibleName(english);
    button->setCheckable(checkable);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    Localizer::instance().bindToolTipAndName(button, key);
    return button;
}

SearchOptions SearchReplaceBox::options() const
{
    // Read from the live check states each time; nothing is cached.
    return SearchOptions{m_matchCase->isChecked(), m_wholeWord->isChecked()};
}

void SearchReplaceBox::setMatchCount(int count)
{
    // A negative count, the initial -1, means no count is known and keeps the label hidden.
    m_matchCount = count;
    relabelCount();
}

void SearchReplaceBox::relabelCount()
{
    // Both conditions must hold: a count of 3 stays hidden once the search field is cleared, so a
    // stale count never shows beside empty text.
    const bool shown = m_matchCount >= 0 && !m_search->text().isEmpty();
    m_count->setVisible(shown);
    if (!shown)
        return;
    // Zero, one and many get separate phrases; a count of 12 fills 12 into the "%1 matches" form.
    if (m_matchCount == 0)
        m_count->setText(trKey("ed_match_none", QStringLiteral("No matches")));
    else if (m_matchCount == 1)
        m_count->setText(trKey("ed_match_one", QStringLiteral("1 match")));
    else
        m_count->setText(trKey("ed_match_many", QStringLiteral("%1 matches")).arg(m_matchCount));
    // The accessible name mirrors whatever text was just set.
    m_count->setAccessibleName(m_count->text());
}

void SearchReplaceBox::focusSearch()
{
    m_search->setFocus(Qt::ShortcutFocusReason);
    m_search->selectAll();
    evaluate();
}

void SearchReplaceBox::focusReplace()
{
    // The replace field may be hidden while the box is inactive and must be shown before it can
    // take focus; evaluate then finds it focused and keeps the box active.
    m_replace->setVisible(true);
    m_replace->setFocus(Qt::ShortcutFocusReason);
    m_replace->selectAll();
    evaluate();
}

bool SearchReplaceBox::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn)
        evaluate();
    else if (event->type() == QEvent::FocusOut)
        m_blurTimer->start();
    // Only watches the events; it never consumes one.
    return QFrame::eventFilter(watched, event);
}

void SearchReplaceBox::evaluate()
{
    // isAncestorOf is false when no widget has focus, so an empty box with focus outside turns
    // inactive.
    m_active = !m_search->text().isEmpty() || isAncestorOf(QApplication::focusWidget()) || m_replace->hasFocus();
    applyLook();
    relabelCount();
}

void SearchReplaceBox::flashSuccess()
{
    m_flashing = true;
    // start() on a running timer restarts it, so a second success within kFlashMs lengthens the
    // green rather than ending it early.
    m_flashTimer->start();
    applyLook();
}

void SearchReplaceBox::applyLook()
{
    // The search field and the count are not in this list, so they stay visible while the box is
    // inactive.
    for (QWidget *part : {static_cast<QWidget *>(m_replace), m_divider, static_cast<QWidget *>(m_matchCase),
                          static_cast<QWidget *>(m_wholeWord), static_cast<QWidget *>(m_replaceNext),
                          static_cast<QWidget *>(m_replaceAll)})
        part->setVisible(m_active);
    // The flash wins over active, and active wins over idle: green, then blue, then grey.
    const QString outline = m_flashing ? QStringLiteral("#22c55e")
                                       : (m_active ? QStringLiteral("#3b82f6") : QStringLiteral("#e2e8f0"));
    // The object-name selector limits the outline to this frame; the whole sheet is reapplied on
    // each call with the chosen colour.
    setStyleSheet(QStringLiteral("QFrame#search-replace-box { border: 1px solid %1; border-radius: 6px;"
                                 " background: #ffffff; }"
                                 " QToolButton { padding: 1px 5px; border-radius: 4px; color: #334155; }"
                                 " QToolButton:checked { background: #dbeafe; color: #1d4ed8; }")
                      .arg(outline));
}

} // namespace tf
