#pragma once

#include <QColor>
#include <QString>

// Colours and measures shared by every widget, so that panels, buttons and
// dialogs read as one application.
namespace tf::theme {

inline const QColor brand{0x25, 0x63, 0xeb};       // buttons, selection, active states
inline const QColor brandHover{0x1d, 0x4e, 0xd8};
inline const QColor brandSoft{0xef, 0xf6, 0xff};   // selected backgrounds
inline const QColor accent{0x3b, 0x82, 0xf6};      // gutters, focus outlines
inline const QColor text{0x0f, 0x17, 0x2a};        // primary text
inline const QColor textMuted{0x64, 0x74, 0x8b};   // secondary text
inline const QColor textFaint{0x94, 0xa3, 0xb8};   // placeholders, disabled
inline const QColor border{0xe2, 0xe8, 0xf0};
inline const QColor panel{0xff, 0xff, 0xff};        // sidebars, cards
inline const QColor canvas{0xf1, 0xf5, 0xf9};       // the page area behind the page
inline const QColor header{0xff, 0xff, 0xff};
inline const QColor danger{0xef, 0x44, 0x44};
inline const QColor success{0x16, 0xa3, 0x4a};

inline constexpr int radius = 8;
inline constexpr int radiusSmall = 6;
inline constexpr int spacing = 8;
inline constexpr int headerHeight = 56;
inline constexpr int toolbarHeight = 44;

// The application-wide style sheet: plain, light, with the brand colour for
// primary buttons (objectName or property "variant" = "primary").
QString styleSheet();

} // namespace tf::theme
