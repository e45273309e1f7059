/*
 * Builds the keyboard shortcuts card from four fixed tables of rows, each an action label followed
 * by its key caps. Every label starts with English text and is bound to a translation key so the
 * localizer can replace it; caps without a key keep their text. The column helper turns one table
 * into a titled section, and the constructor puts two sections in each of two equal columns under
 * a heading with icon, title, description and close button. Opening uses a spring transition gated
 * by the animations callback, and the close button and dismissal both call closeShortcuts.
 */
#include "ShortcutsDialog.h"

#include "ui/DialogParts.h"
#include "ui/Icons.h"
#include "ui/Localizer.h"
#include "ui/Theme.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace tf {

namespace {

// A key cap: fixed text ("Ctrl", "A") or a translated one (key given).
struct Cap
{
    const char *key;  // translation key, or null for fixed text
    const char *text; // fixed text, or the English fallback
};

// One shortcut line: key is the translation key of the action text, english its fallback, and caps
// the keys in the order they are shown.
struct Row
{
    const char *key;
    const char *english;
    QList<Cap> caps;
};

QLabel *capLabel(const Cap &cap, QWidget *parent)
{
    // The fallback text is set first and is then bound for translation only when the cap has a
    // key, such as Space or Del; Ctrl, Shift, letters and digits keep their fixed text.
    auto *label = new QLabel(QString::fromUtf8(cap.text), parent);
    label->setObjectName(QStringLiteral("key-cap"));
    if (cap.key)
        Localizer::instance().bindText(label, cap.key);
    return label;
}

// Lays out one section: a translated heading, then one row per entry, with the action label
// stretched so the caps are pushed to the right.
QWidget *column(const char *titleKey, const char *titleEnglish, const QList<Row> &rows, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    auto *heading = dialogparts::makeLabel(QStringLiteral("ks-section"), QString::fromUtf8(titleEnglish), box);
    Localizer::instance().bindText(heading, titleKey);
    layout->addWidget(heading);
    for (const Row &row : rows) {
        auto *line = new QHBoxLayout;
        line->setSpacing(4);
        auto *action = new QLabel(QString::fromUtf8(row.english), box);
        action->setObjectName(QStringLiteral("ks-action"));
        Localizer::instance().bindText(action, row.key);
        line->addWidget(action, 1);
        for (qsizetype i = 0; i < row.caps.size(); ++i) {
            // A plus label goes only between caps: Ctrl, Shift, Z gives three caps and two plus
            // signs, while Del alone gives one cap and none.
            if (i > 0) {
                auto *plus = new QLabel(QStringLiteral("+"), box);
                plus->setObjectName(QStringLiteral("ks-plus"));
                line->addWidget(plus);
            }
            line->addWidget(capLabel(row.caps.at(i), box));
        }
        layout->addLayout(line);
    }
    // The stretch keeps a short section's rows at the top when its column is taller than it.
    layout->addStretch(1);
    return box;
}

} // namespace

ShortcutsDialog::ShortcutsDialog(QWidget *host, std::function<bool()> animationsOn)
    : ModalOverlay(host, Placement::Center)
{
    setObjectName(QStringLiteral("shortcuts-modal"));
    setCardWidth(560);
    Transition transition;
    transition.ms = kOpenMs;
    // cubic-bezier(0.34, 1.56, 0.64, 1): a spring that overshoots a little.
    transition.easing = QEasingCurve(QEasingCurve::BezierSpline);
    transition.easing.addCubicBezierSegment(QPointF(0.34, 1.56), QPointF(0.64, 1), QPointF(1, 1));
    // The card starts at 90 percent of its scale and 15 units lower, then rises into place as it
    // fades in over kOpenMs.
    transition.startScale = 0.9;
    transition.rise = 15;
    transition.fadeCard = true;
    setOpenTransition(transition);
    setMotionAllowed(std::move(animationsOn));

    QVBoxLayout *layout = dialogparts::makeContent(this, QStringLiteral("shortcuts-dialog"));
    QWidget *content = layout->parentWidget();
    // The rules are appended to the content's existing style sheet, so those set by makeContent
    // still apply. The selectors match object names set in capLabel, column and the close button
    // below; %1 gets the border colour, %2 the text colour (used twice), %3 the muted colour and
    // %4 the brand colour.
    content->setStyleSheet(content->styleSheet()
                           + QStringLiteral("QLabel#key-cap { background: #f8fafc; border: 1px solid %1;"
                                            " border-bottom-width: 2px; border-radius: 5px; padding: 2px 7px;"
                                            " font-size: 11px; font-weight: 600; color: %2; }"
                                            "QLabel#ks-plus { color: %3; font-size: 11px; }"
                                            "QLabel#ks-section { font-size: 11px; font-weight: 700; color: %4;"
                                            " text-transform: uppercase; }"
                                            "QLabel#ks-action { color: %2; }"
                                            "QToolButton#dialog-close { border-radius: 14px; background: #f1f5f9; }")
                                 .arg(theme::border.name(), theme::text.name(), theme::textMuted.name(),
                                      theme::brand.name()));

    auto *badge = new dialogparts::IconBadge(QStringLiteral("keyboard"), theme::brand, theme::brandSoft, 36, content);
    auto *title = dialogparts::makeLabel(QStringLiteral("dialog-title"), QStringLiteral("Keyboard Shortcuts"), content);
    Localizer::instance().bindText(title, "ks_title");
    auto *desc = dialogparts::makeLabel(QStringLiteral("dialog-desc"), QStringLiteral("Supercharge your workflow."),
                                        content);
    Localizer::instance().bindText(desc, "ks_desc");
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(title);
    titles->addWidget(desc);
    m_close = new QToolButton(content);
    m_close->setObjectName(QStringLiteral("dialog-close"));
    m_close->setIcon(icons::icon(QStringLiteral("x"), theme::textMuted));
    m_close->setIconSize(QSize(16, 16));
    m_close->setFixedSize(28, 28);
    m_close->setAccessibleName(QStringLiteral("Close"));
    m_close->setToolTip(QStringLiteral("Close"));
    m_close->setCursor(Qt::PointingHandCursor);
    auto *heading = new QHBoxLayout;
    heading->setSpacing(12);
    heading->addWidget(badge, 0, Qt::AlignTop);
    heading->addLayout(titles, 1);
    heading->addWidget(m_close, 0, Qt::AlignTop);
    layout->addLayout(heading);
    layout->addSpacing(20);

    // A shared Ctrl cap with no translation key, so it reads Ctrl in every language.
    const Cap ctrl{nullptr, "Ctrl"};
    const QList<Row> canvas{
        {"ks_multi", "Multi-Select", {ctrl, {"key_click", "Click"}}},
        {"ks_pan", "Pan / Move", {{"key_space", "Space"}, {"key_drag", "Drag"}}},
        {"ks_zoom", "Zoom In/Out", {ctrl, {"key_scroll", "Scroll"}}},
        {"ks_all", "Select All", {ctrl, {nullptr, "A"}}},
    };
    const QList<Row> editing{
        {"ks_del", "Delete Zone", {{"key_del", "Del"}}},
        {"ks_copy", "Copy Zone", {ctrl, {nullptr, "C"}}},
        {"ks_paste", "Paste Zone", {ctrl, {nullptr, "V"}}},
        {"ks_undo", "Undo", {ctrl, {nullptr, "Z"}}},
        {"ks_redo", "Redo", {ctrl, {nullptr, "Shift"}, {nullptr, "Z"}}},
    };
    const Cap plus{nullptr, "+"};
    // The minus cap uses the Unicode minus sign rather than a hyphen.
    const Cap minus{nullptr, "\u2212"};
    const QList<Row> page{
        {"ks_open", "Open PDF", {ctrl, {nullptr, "O"}}},
        {"ks_zoom_in", "Zoom In", {ctrl, plus}},
        {"ks_zoom_out", "Zoom Out", {ctrl, minus}},
        {"ks_zoom_actual", "Actual Size", {ctrl, {nullptr, "0"}}},
        {"ks_fit_page", "Fit Page", {ctrl, {nullptr, "1"}}},
        {"ks_fit_width", "Fit Width", {ctrl, {nullptr, "2"}}},
    };
    // The data editor section reuses the same plus and minus caps for inserting and deleting rows,
    // so the same key pairs appear with different meanings in two sections.
    const QList<Row> editor{
        {"ks_find", "Search", {ctrl, {nullptr, "F"}}},
        {"ks_replace", "Replace", {ctrl, {nullptr, "H"}}},
        {"ks_insert_row", "Insert Row Above", {ctrl, plus}},
        {"ks_delete_rows", "Delete Rows", {ctrl, minus}},
        {"ks_clear_cells", "Clear Cells", {{"key_del", "Del"}}},
    };
    auto *columns = new QHBoxLayout;
    columns->setSpacing(28);
    // The left column holds the canvas and page sections and the right column holds editing and
    // data editor, with equal stretch for both.
    auto *left = new QVBoxLayout;
    left->setSpacing(16);
    left->addWidget(column("ks_sec_canvas", "Canvas & Zones", canvas, content));
    left->addWidget(column("ks_sec_page", "Page View", page, content));
    left->addStretch(1);
    auto *right = new QVBoxLayout;
    right->setSpacing(16);
    right->addWidget(column("ks_sec_edit", "Editing", editing, content));
    right->addWidget(column("ks_sec_editor", "Data Editor", editor, content));
    right->addStretch(1);
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    layout->addLayout(columns);
    // Keyboard focus is set to the close button when the card opens.
    setInitialFocus(m_close);

    connect(m_close, &QToolButton::clicked, this, &ShortcutsDialog::closeShortcuts);
    // A dismissal reported by ModalOverlay goes through the same close path as the cross.
    connect(this, &ModalOverlay::dismissed, this, &ShortcutsDialog::closeShortcuts);
}

} // namespace tf
