/*
 * Builds the application-wide Qt style sheet by filling numbered placeholders in one template with
 * the theme's colour constants. Each colour enters as its #rrggbb name, so widgets styled here and
 * those painted from the constants share one palette. Some colours are written as literals in the
 * template and do not follow the constants.
 */
#include "Theme.h"

namespace tf::theme {

QString styleSheet()
{
    // QColor::name() gives #rrggbb without alpha, so a translucent constant would lose its
    // transparency here.
    const auto c = [](const QColor &color) { return color.name(); };
    // Placeholders are filled in order by the arg call below: %1 text, %2 border, %3 textFaint, %4
    // brand, %5 brandHover, %6 brandSoft, %7 accent, %8 textMuted. A new colour needs the next
    // number and its own arg appended at the matching position. Primary buttons are matched here
    // by the variant property selector, and flat tool buttons by the flat property.
    return QStringLiteral(R"(
QWidget { color: %1; }
QToolTip { color: %1; background: #ffffff; border: 1px solid %2; padding: 4px 6px; border-radius: 4px; }
QPushButton, QToolButton {
    border: 1px solid %2; border-radius: 6px; background: #ffffff; padding: 5px 10px;
}
QPushButton:hover, QToolButton:hover { background: #f8fafc; border-color: #cbd5e1; }
QPushButton:pressed, QToolButton:pressed { background: #f1f5f9; }
QPushButton:disabled, QToolButton:disabled { color: %3; background: #f8fafc; border-color: %2; }
QPushButton[variant="primary"] { background: %4; color: #ffffff; border: 1px solid %4; font-weight: 600; }
QPushButton[variant="primary"]:hover { background: %5; border-color: %5; }
QPushButton[variant="primary"]:disabled { background: #93c5fd; border-color: #93c5fd; color: #ffffff; }
QToolButton[flat="true"] { border: 1px solid transparent; background: transparent; padding: 4px; }
QToolButton[flat="true"]:hover { background: #f1f5f9; border-color: transparent; }
QToolButton[flat="true"]:checked { background: %6; border-color: #bfdbfe; }
QLineEdit, QSpinBox {
    border: 1px solid %2; border-radius: 6px; padding: 4px 8px; background: #ffffff;
    selection-background-color: %7;
}
QLineEdit:focus, QSpinBox:focus { border-color: %7; }
QScrollBar:vertical { width: 10px; background: transparent; margin: 2px; }
QScrollBar:horizontal { height: 10px; background: transparent; margin: 2px; }
QScrollBar::handle { background: #cbd5e1; border-radius: 3px; min-height: 24px; min-width: 24px; }
QScrollBar::handle:hover { background: #94a3b8; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }
QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }
QHeaderView::section {
    background: #f8fafc; color: %8; border: none; border-bottom: 1px solid %2;
    border-right: 1px solid %2; padding: 6px 8px; font-weight: 600;
}
QTableView { border: none; gridline-color: %2; selection-background-color: %6; selection-color: %1; }
)")
        .arg(c(text), c(border), c(textFaint), c(brand), c(brandHover), c(brandSoft), c(accent),
             c(textMuted));
}

} // namespace tf::theme
