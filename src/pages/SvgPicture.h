#pragma once

#include <QString>

class QWidget;

namespace mirab::pages {

// Fills holder with the SVG file, drawn at the screen's device pixel ratio whenever it is
// painted (sharp at any scale), centred and with its aspect ratio kept.
void AddSvgPicture(QWidget* holder, const QString& file);

} // namespace mirab::pages
