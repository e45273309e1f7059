/*
 * Builds the page toolbar: undo and redo, zoom controls, the exclusive tool choice, page
 * navigation and a go-to-page field, each as a named group placed in a wrapping layout. Buttons
 * pass clicks on to PageViewer, ZoneEditor or AppState, and the signals of those objects come back
 * to refresh the enabled states, labels and checked tool, so the toolbar holds no state of its own
 * beyond its widgets. Groups are recorded in m_groups in the order they are added to the layout,
 * and paintEvent relies on that order to draw dividers between neighbours on one row. Tooltips and
 * accessible names are bound by object name once every button exists.
 */
#include "viewer/canvas/CanvasToolbar.h"

#include "viewer/canvas/CanvasParts.h"
#include "viewer/canvas/JumpField.h"
#include "viewer/canvas/PageViewer.h"

#include "ui/AccessibleRoles.h"
#include "ui/Icons.h"
#include "ui/Localizer.h"
#include "ui/Theme.h"
#include "ui/WrapLayout.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace tf {

namespace {
constexpr int kIconSize = 16;
// Each zoom click passes this amount to changeZoom as a signed step.
constexpr double kZoomStep = 0.2;
constexpr int kDividerGap = 6; // space each side of the divider between groups
} // namespace

CanvasToolbar::CanvasToolbar(PageViewer &viewer, ZoneEditor &editor, QWidget *parent)
    : QWidget(parent)
    , m_viewer(viewer)
    , m_editor(editor)
{
    setObjectName(QStringLiteral("canvas-toolbar"));
    setAccessibleName(QStringLiteral("Page toolbar"));
    accessibility::exposeWithRole(this, QAccessible::ToolBar);
    // As wide as the panel, as high as its rows need (the layout's height for
    // the width; a fixed vertical policy would cap it at one row).
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);

    m_wrap = new WrapLayout(this);
    // Room for the dividers painted between neighbouring groups.
    m_wrap->setContentsMargins(theme::spacing, 4, theme::spacing, 4);
    // A 6-pixel gap on each side plus one pixel for the divider gives 13 pixels between groups, so
    // a divider drawn midway clears both groups.
    m_wrap->setSpacing(2 * kDividerGap + 1);
    m_wrap->setRowSpacing(2);
    setMinimumHeight(theme::toolbarHeight);

    AppState &state = m_viewer.state();
    // group() points row at the inner layout of the group it creates; each section below adds its
    // widgets to that row.
    QHBoxLayout *row = nullptr;

    // History
    group(QStringLiteral("history-group"), &row);
    // The buttons are created without a parent; adding them to the row reparents them to the
    // group's widget.
    m_undo = iconButton(QStringLiteral("btn-undo"), QStringLiteral("undo-2"), QStringLiteral("Undo"));
    m_redo = iconButton(QStringLiteral("btn-redo"), QStringLiteral("redo-2"), QStringLiteral("Redo"));
    connect(m_undo, &QToolButton::clicked, &state, &AppState::undo);
    connect(m_redo, &QToolButton::clicked, &state, &AppState::redo);
    row->addWidget(m_undo);
    row->addWidget(m_redo);

    // Zoom
    QWidget *zoom = group(QStringLiteral("zoom-group"), &row);
    auto *zoomOut = iconButton(QStringLiteral("btn-zoom-out"), QStringLiteral("minus"),
                               QStringLiteral("Zoom out"));
    m_zoomLabel = new QLabel(zoom);
    m_zoomLabel->setObjectName(QStringLiteral("zoom-level"));
    m_zoomLabel->setAlignment(Qt::AlignCenter);
    // The width of the text "400%" plus 12 pixels of padding is reserved.
    m_zoomLabel->setMinimumWidth(m_zoomLabel->fontMetrics().horizontalAdvance(QStringLiteral("400%")) + 12);
    auto *zoomIn = iconButton(QStringLiteral("btn-zoom-in"), QStringLiteral("plus"),
                              QStringLiteral("Zoom in"));
    // Each click changes the zoom by one step, down for zoom out and up for zoom in.
    connect(zoomOut, &QToolButton::clicked, this, [this] { m_viewer.changeZoom(-kZoomStep); });
    connect(zoomIn, &QToolButton::clicked, this, [this] { m_viewer.changeZoom(kZoomStep); });
    auto *fitWidth = iconButton(QStringLiteral("btn-fit-width"), QStringLiteral("arrow-left-right"),
                                QStringLiteral("Fit Width (Ctrl+2)"));
    auto *fitPage = iconButton(QStringLiteral("btn-fit-page"), QStringLiteral("file"), QStringLiteral("Fit Page (Ctrl+1)"));
    connect(fitWidth, &QToolButton::clicked, this, [this] { m_viewer.fitTo(PageViewer::Fit::Width); });
    connect(fitPage, &QToolButton::clicked, this, [this] { m_viewer.fitTo(PageViewer::Fit::Page); });
    row->addWidget(zoomOut);
    row->addWidget(m_zoomLabel);
    row->addWidget(zoomIn);
    row->addWidget(fitWidth);
    row->addWidget(fitPage);

    // Tools: one choice of three, read as a radio group.
    QWidget *tools = group(QStringLiteral("tool-group"), &row);
    accessibility::exposeWithRole(tools, QAccessible::Grouping);
    m_tools = new QButtonGroup(this);
    // Exclusive: checking one tool button unchecks the other two.
    m_tools->setExclusive(true);
    // Each tool button joins m_tools with the tool's value as its id.
    row->addWidget(toolButton(ZoneEditor::Tool::Select, QStringLiteral("tool-select"),
                              QStringLiteral("mouse-pointer-2"), QStringLiteral("Select")));
    row->addWidget(toolButton(ZoneEditor::Tool::Draw, QStringLiteral("tool-draw"),
                              QStringLiteral("square-dashed"), QStringLiteral("Box Tool")));
    row->addWidget(toolButton(ZoneEditor::Tool::Hand, QStringLiteral("tool-hand"),
                              QStringLiteral("hand"), QStringLiteral("Hand")));

    // Navigation
    QWidget *navigation = group(QStringLiteral("page-navigation"), &row);
    auto *previous = iconButton(QStringLiteral("btn-prev-page"), QStringLiteral("chevron-left"),
                                QStringLiteral("Previous page"));
    auto *pageWord = new QLabel(QStringLiteral("Page"), navigation);
    pageWord->setObjectName(QStringLiteral("page-label"));
    Localizer::instance().bindText(pageWord, "cv_page");
    m_pageNumber = new QLabel(navigation);
    m_pageNumber->setObjectName(QStringLiteral("current-page-num"));
    auto *slash = new QLabel(QStringLiteral(" / "), navigation);
    m_pageCount = new QLabel(navigation);
    m_pageCount->setObjectName(QStringLiteral("total-page-num"));
    auto *next = iconButton(QStringLiteral("btn-next-page"), QStringLiteral("chevron-right"),
                            QStringLiteral("Next page"));
    // changePage takes a relative step: -1 goes back one page, 1 goes forward one.
    connect(previous, &QToolButton::clicked, this, [this] { m_viewer.changePage(-1); });
    connect(next, &QToolButton::clicked, this, [this] { m_viewer.changePage(1); });
    row->addWidget(previous);
    row->addWidget(pageWord);
    row->addSpacing(4);
    row->addWidget(m_pageNumber);
    row->addWidget(slash);
    row->addWidget(m_pageCount);
    row->addWidget(next);

    // Go to page
    QWidget *jumpGroup = group(QStringLiteral("jump-group"), &row);
    auto *jump = iconButton(QStringLiteral("btn-jump"), QStringLiteral("search"),
                            QStringLiteral("Go to page"));
    m_jumpField = new JumpField(jumpGroup);
    // Stays hidden until the viewer reports through jumpInputOpenChanged that the jump input is
    // open.
    m_jumpField->hide();
    QLineEdit *field = m_jumpField->lineEdit();
    // The search button, Return and focus loss each hand the field's current text to the viewer,
    // which decides what happens to it.
    connect(jump, &QToolButton::clicked, this, [this, field] { m_viewer.toggleJumpInput(field->text()); });
    connect(field, &QLineEdit::returnPressed, this, [this, field] { m_viewer.executeJump(field->text()); });
    connect(m_jumpField, &JumpField::focusLost, this, [this, field] { m_viewer.closeJumpInput(field->text()); });
    connect(&m_viewer, &PageViewer::jumpInputOpenChanged, this, &CanvasToolbar::showJumpOpen);
    // An accepted jump empties the field; a rejected one also empties it, shakes it and puts the
    // focus back into it for another try.
    connect(&m_viewer, &PageViewer::jumpAccepted, field, &QLineEdit::clear);
    connect(&m_viewer, &PageViewer::jumpRejected, this, [this, field] {
        field->clear();
        m_jumpField->shake();
        field->setFocus(Qt::OtherFocusReason);
    });
    row->addWidget(jump);
    row->addWidget(m_jumpField);

    // These connections keep the buttons and labels in step with later changes in the history, the
    // page, the document, the zoom and the tool.
    connect(&state, &AppState::historyChanged, this, &CanvasToolbar::refreshHistory);
    connect(&m_viewer, &PageViewer::pageChanged, this, &CanvasToolbar::refreshPageLabels);
    connect(&m_viewer, &PageViewer::documentChanged, this, &CanvasToolbar::refreshPageLabels);
    connect(&m_viewer, &PageViewer::zoomChanged, this, &CanvasToolbar::refreshZoom);
    connect(&m_editor, &ZoneEditor::toolChanged, this, &CanvasToolbar::showTool);

    // Tooltips and names of the icon buttons in the interface language.
    Localizer &localizer = Localizer::instance();
    localizer.bindAccessibleName(this, "cv_toolbar");
    // Each pair names a button made above and its localization key; findChild searches every
    // descendant, and a name with no matching button is skipped.
    for (const auto &[name, key] : {std::pair{"btn-undo", "ks_undo"}, std::pair{"btn-redo", "ks_redo"},
                                    std::pair{"btn-zoom-out", "cv_zoom_out"}, std::pair{"btn-zoom-in", "cv_zoom_in"},
                                    std::pair{"btn-fit-width", "cv_fit_width"}, std::pair{"btn-fit-page", "cv_fit_page"},
                                    std::pair{"tool-select", "cv_tool_select"}, std::pair{"tool-draw", "cv_tool_box"},
                                    std::pair{"tool-hand", "cv_tool_hand"}, std::pair{"btn-prev-page", "cv_prev_page"},
                                    std::pair{"btn-next-page", "cv_next_page"}, std::pair{"btn-jump", "cv_go_to_page"}}) {
        if (auto *button = findChild<QToolButton *>(QLatin1String(name)))
            localizer.bindToolTipAndName(button, key);
    }

    // The connected signals fire only on later changes, so the first undo and redo states and the
    // checked tool are set here.
    refreshHistory();
    showTool(m_editor.tool());
    // The page and zoom labels read as sentences ("Page 1 of 2"), in the
    // interface language.
    Localizer::instance().bind(this, [this] {
        refreshPageLabels();
        refreshZoom();
    });
}

QWidget *CanvasToolbar::group(const QString &objectName, QHBoxLayout **row)
{
    auto *box = new QWidget(this);
    // Each group is a plain widget with its own horizontal row, added to the wrapping layout as a
    // single item.
    box->setObjectName(objectName);
    *row = new QHBoxLayout(box);
    (*row)->setContentsMargins(0, 0, 0, 0);
    (*row)->setSpacing(4);
    m_wrap->addWidget(box);
    // Groups are the only items added to m_wrap, so a group's index in m_groups is also its index
    // in the layout, which paintEvent passes to rowOf.
    m_groups.append(box);
    return box;
}

int CanvasToolbar::rowCount() const
{
    // The highest row index among the items plus one; an empty layout gives 0.
    int rows = 0;
    for (int i = 0; i < m_wrap->count(); ++i)
        rows = std::max(rows, m_wrap->rowOf(i) + 1);
    return rows;
}

void CanvasToolbar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), theme::panel);
    // A one-pixel border line along the bottom edge.
    p.fillRect(QRect(0, height() - 1, width(), 1), theme::border);
    // A thin divider between neighbouring groups of one row.
    QWidget *previous = nullptr;
    int previousRow = -1;
    for (int i = 0; i < m_groups.size(); ++i) {
        QWidget *box = m_groups[i];
        const int row = m_wrap->rowOf(i);
        // A group for which the layout reports no row is skipped and does not become the previous
        // group.
        if (row < 0)
            continue;
        if (previous && row == previousRow) {
            const int x = (previous->geometry().right() + box->geometry().left() + 1) / 2;
            const int centre = box->geometry().center().y();
            p.fillRect(QRect(x, centre - 10, 1, 20), theme::border);
        }
        previous = box;
        previousRow = row;
    }
}

QToolButton *CanvasToolbar::iconButton(const QString &objectName, const QString &iconName,
                                       const QString &toolTip)
{
    // Created without a parent; the caller adds it to a layout.
    auto *button = new QToolButton;
    button->setObjectName(objectName);
    button->setIcon(icons::icon(iconName));
    button->setIconSize(QSize(kIconSize, kIconSize));
    button->setToolTip(toolTip);
    button->setAccessibleName(toolTip);
    button->setProperty("flat", true);
    button->setAutoRaise(true);
    // Tab focus only, not click focus.
    button->setFocusPolicy(Qt::TabFocus); // a click leaves the focus where it was
    return button;
}

QToolButton *CanvasToolbar::toolButton(ZoneEditor::Tool tool, const QString &objectName,
                                       const QString &iconName, const QString &toolTip)
{
    QToolButton *button = iconButton(objectName, iconName, toolTip);
    // The tool's value is the button's id in the group, which showTool uses to find the button
    // again.
    button->setCheckable(true);
    accessibility::exposeAsRadioButton(button);
    m_tools->addButton(button, int(tool));
    // A click sets the tool in the editor; the checked state follows from showTool once
    // toolChanged is emitted.
    connect(button, &QToolButton::clicked, this, [this, tool] { m_editor.setTool(tool); });
    return button;
}

void CanvasToolbar::refreshHistory()
{
    const AppState &state = m_viewer.state();
    // Undo and redo are enabled only while the history has a step in that direction.
    m_undo->setEnabled(state.canUndo());
    m_redo->setEnabled(state.canRedo());
}

void CanvasToolbar::refreshPageLabels()
{
    // The texts for the current page and the page count come from the viewer.
    const QString number = m_viewer.pageNumberText();
    const QString count = m_viewer.pageCountText();
    m_pageNumber->setText(number);
    m_pageCount->setText(count);
    // Both labels carry the whole sentence: a screen reader that lands on
    // either hears where the page stands.
    const QString spoken = trKey("cv_page_of", QStringLiteral("Page {n} of {count}"))
                               .replace(QLatin1String("{n}"), number)
                               .replace(QLatin1String("{count}"), count);
    // Both labels get the same spoken sentence.
    m_pageNumber->setAccessibleName(spoken);
    m_pageCount->setAccessibleName(spoken);
}

void CanvasToolbar::refreshZoom()
{
    m_zoomLabel->setText(m_viewer.zoomText());
    // The spoken percent is computed from the scale, not read from the label. Example: a scale of
    // 1.25 gives 125, spoken as "Zoom 125 %".
    const QString percent = QString::number(std::lround(m_viewer.state().zoomScale * 100.0));
    m_zoomLabel->setAccessibleName(
        trKey("cv_zoom_of", QStringLiteral("Zoom {n} %")).replace(QLatin1String("{n}"), percent));
}

void CanvasToolbar::showTool(ZoneEditor::Tool tool)
{
    // button() returns null for an id that is not in the group, and then nothing changes; in the
    // exclusive group, checking one button unchecks the previous tool.
    if (QAbstractButton *button = m_tools->button(int(tool)))
        button->setChecked(true);
}

void CanvasToolbar::showJumpOpen(bool open)
{
    // The field is shown or hidden to match the open state reported by the viewer.
    m_jumpField->setVisible(open);
    // Focus moves into the field only when it opens, so typing can begin at once.
    if (open)
        m_jumpField->lineEdit()->setFocus(Qt::OtherFocusReason);
}

} // namespace tf
