#include "viewer/canvas/CanvasToolbar.h"

#include "viewer/canvas/CanvasParts.h"
#include "viewer/canvas/JumpField.h"
#include "viewer/canvas/PageViewer.h"

#include "ui/Icons.h"
#include "ui/Theme.h"

#include "ui/Localizer.h"
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace tf {

namespace {
constexpr int kIconSize = 16;
constexpr double kZoomStep = 0.2;
} // namespace

CanvasToolbar::CanvasToolbar(PageViewer &viewer, ZoneEditor &editor, QWidget *parent)
    : QScrollArea(parent)
    , m_viewer(viewer)
    , m_editor(editor)
{
    setObjectName(QStringLiteral("canvas-toolbar"));
    setAccessibleName(QStringLiteral("Page toolbar"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFixedHeight(theme::toolbarHeight);
    setStyleSheet(QStringLiteral("QScrollArea#canvas-toolbar { background: %1; border: none;"
                                 " border-bottom: 1px solid %2; }")
                      .arg(theme::panel.name(), theme::border.name()));

    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("canvas-toolbar-row"));
    QPalette barPalette = bar->palette();
    barPalette.setColor(QPalette::Window, theme::panel);
    bar->setPalette(barPalette);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(theme::spacing, 4, theme::spacing, 4);
    row->setSpacing(4);
    row->addStretch(1);

    AppState &state = m_viewer.state();

    // History
    m_undo = iconButton(QStringLiteral("btn-undo"), QStringLiteral("undo-2"), QStringLiteral("Undo"));
    m_redo = iconButton(QStringLiteral("btn-redo"), QStringLiteral("redo-2"), QStringLiteral("Redo"));
    connect(m_undo, &QToolButton::clicked, &state, &AppState::undo);
    connect(m_redo, &QToolButton::clicked, &state, &AppState::redo);
    row->addWidget(m_undo);
    row->addWidget(m_redo);
    row->addWidget(separator());

    // Zoom
    auto *zoomOut = iconButton(QStringLiteral("btn-zoom-out"), QStringLiteral("minus"),
                               QStringLiteral("Zoom out"));
    m_zoomLabel = new QLabel(bar);
    m_zoomLabel->setObjectName(QStringLiteral("zoom-level"));
    m_zoomLabel->setAccessibleName(QStringLiteral("Zoom level"));
    m_zoomLabel->setAlignment(Qt::AlignCenter);
    m_zoomLabel->setMinimumWidth(m_zoomLabel->fontMetrics().horizontalAdvance(QStringLiteral("400%")) + 12);
    auto *zoomIn = iconButton(QStringLiteral("btn-zoom-in"), QStringLiteral("plus"),
                              QStringLiteral("Zoom in"));
    connect(zoomOut, &QToolButton::clicked, this, [this] { m_viewer.changeZoom(-kZoomStep); });
    connect(zoomIn, &QToolButton::clicked, this, [this] { m_viewer.changeZoom(kZoomStep); });
    row->addWidget(zoomOut);
    row->addWidget(m_zoomLabel);
    row->addWidget(zoomIn);
    row->addWidget(separator());

    // Tools
    m_tools = new QButtonGroup(this);
    m_tools->setExclusive(true);
    row->addWidget(toolButton(ZoneEditor::Tool::Select, QStringLiteral("tool-select"),
                              QStringLiteral("mouse-pointer-2"), QStringLiteral("Select")));
    row->addWidget(toolButton(ZoneEditor::Tool::Draw, QStringLiteral("tool-draw"),
                              QStringLiteral("square-dashed"), QStringLiteral("Box Tool")));
    row->addWidget(toolButton(ZoneEditor::Tool::Hand, QStringLiteral("tool-hand"),
                              QStringLiteral("hand"), QStringLiteral("Hand")));
    row->addWidget(separator());

    // Navigation
    auto *previous = iconButton(QStringLiteral("btn-prev-page"), QStringLiteral("chevron-left"),
                                QStringLiteral("Previous page"));
    auto *pageWord = new QLabel(QStringLiteral("Page"), bar);
    pageWord->setObjectName(QStringLiteral("page-label"));
    Localizer::instance().bindText(pageWord, "cv_page");
    m_pageNumber = new QLabel(bar);
    m_pageNumber->setObjectName(QStringLiteral("current-page-num"));
    m_pageNumber->setAccessibleName(QStringLiteral("Current page"));
    auto *slash = new QLabel(QStringLiteral(" / "), bar);
    m_pageCount = new QLabel(bar);
    m_pageCount->setObjectName(QStringLiteral("total-page-num"));
    m_pageCount->setAccessibleName(QStringLiteral("Page count"));
    auto *next = iconButton(QStringLiteral("btn-next-page"), QStringLiteral("chevron-right"),
                            QStringLiteral("Next page"));
    connect(previous, &QToolButton::clicked, this, [this] { m_viewer.changePage(-1); });
    connect(next, &QToolButton::clicked, this, [this] { m_viewer.changePage(1); });
    row->addWidget(previous);
    row->addWidget(pageWord);
    row->addSpacing(4);
    row->addWidget(m_pageNumber);
    row->addWidget(slash);
    row->addWidget(m_pageCount);
    row->addWidget(next);
    row->addWidget(separator());

    // Go to page
    auto *jump = iconButton(QStringLiteral("btn-jump"), QStringLiteral("search"),
                            QStringLiteral("Go to page"));
    m_jumpField = new JumpField(bar);
    m_jumpField->hide();
    QLineEdit *field = m_jumpField->lineEdit();
    connect(jump, &QToolButton::clicked, this, [this, field] { m_viewer.toggleJumpInput(field->text()); });
    connect(field, &QLineEdit::returnPressed, this, [this, field] { m_viewer.executeJump(field->text()); });
    connect(m_jumpField, &JumpField::focusLost, this, [this, field] { m_viewer.closeJumpInput(field->text()); });
    connect(&m_viewer, &PageViewer::jumpInputOpenChanged, this, &CanvasToolbar::showJumpOpen);
    connect(&m_viewer, &PageViewer::jumpAccepted, field, &QLineEdit::clear);
    connect(&m_viewer, &PageViewer::jumpRejected, this, [this, field] {
        field->clear();
        m_jumpField->shake();
        field->setFocus(Qt::OtherFocusReason);
    });
    row->addWidget(jump);
    row->addWidget(m_jumpField);

    row->addStretch(1);
    setWidget(bar);

    connect(&state, &AppState::historyChanged, this, &CanvasToolbar::refreshHistory);
    connect(&m_viewer, &PageViewer::pageChanged, this, &CanvasToolbar::refreshPageLabels);
    connect(&m_viewer, &PageViewer::documentChanged, this, &CanvasToolbar::refreshPageLabels);
    connect(&m_viewer, &PageViewer::zoomChanged, this, &CanvasToolbar::refreshZoom);
    connect(&m_editor, &ZoneEditor::toolChanged, this, &CanvasToolbar::showTool);

    refreshHistory();
    refreshPageLabels();
    refreshZoom();
    showTool(m_editor.tool());
}

QToolButton *CanvasToolbar::iconButton(const QString &objectName, const QString &iconName,
                                       const QString &toolTip)
{
    auto *button = new QToolButton;
    button->setObjectName(objectName);
    button->setIcon(icons::icon(iconName));
    button->setIconSize(QSize(kIconSize, kIconSize));
    button->setToolTip(toolTip);
    button->setAccessibleName(toolTip);
    button->setProperty("flat", true);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::TabFocus); // a click leaves the focus where it was
    return button;
}

QToolButton *CanvasToolbar::toolButton(ZoneEditor::Tool tool, const QString &objectName,
                                       const QString &iconName, const QString &toolTip)
{
    QToolButton *button = iconButton(objectName, iconName, toolTip);
    button->setCheckable(true);
    m_tools->addButton(button, int(tool));
    connect(button, &QToolButton::clicked, this, [this, tool] { m_editor.setTool(tool); });
    return button;
}

QWidget *CanvasToolbar::separator()
{
    auto *line = new QWidget;
    line->setFixedSize(1, 20);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, theme::border);
    line->setPalette(palette);
    auto *holder = new QWidget;
    auto *layout = new QHBoxLayout(holder);
    layout->setContentsMargins(6, 0, 6, 0);
    layout->addWidget(line);
    return holder;
}

void CanvasToolbar::refreshHistory()
{
    const AppState &state = m_viewer.state();
    m_undo->setEnabled(state.canUndo());
    m_redo->setEnabled(state.canRedo());
}

void CanvasToolbar::refreshPageLabels()
{
    m_pageNumber->setText(m_viewer.pageNumberText());
    m_pageCount->setText(m_viewer.pageCountText());
}

void CanvasToolbar::refreshZoom()
{
    m_zoomLabel->setText(m_viewer.zoomText());
}

void CanvasToolbar::showTool(ZoneEditor::Tool tool)
{
    if (QAbstractButton *button = m_tools->button(int(tool)))
        button->setChecked(true);
}

void CanvasToolbar::showJumpOpen(bool open)
{
    m_jumpField->setVisible(open);
    if (open)
        m_jumpField->lineEdit()->setFocus(Qt::OtherFocusReason);
}

} // namespace tf
