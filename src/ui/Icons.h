#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

namespace tf::icons {

// An icon of the application's line icon set (Lucide, ISC licence; the files
// live in resources/lucide), drawn in the colour given; name is the file name
// without ".svg", e.g. "undo-2". Icons are crisp at any device pixel ratio.
// A disabled variant in a faint grey comes with it.
QIcon icon(const QString &name, const QColor &color = QColor(0x47, 0x55, 0x69));

// An icon that draws nothing: it keeps an icon's room in a list where some
// entries have none, so that every entry's text starts at the same place.
QIcon blank();

// The raw SVG text with its stroke colour set; empty for an unknown name.
QByteArray svg(const QString &name, const QColor &color);

} // namespace tf::icons
