#pragma once

class QVariant;
class QWidget;

namespace mirab::ui {

// Tell assistive technology of a change the user did not make here (the mouse switched
// profile, a banner came in): Qt raises nothing for changes made from code but a new name.
void AnnounceValue(QWidget* widget, const QVariant& value);
// The widget (a banner, a message window) has just come in and must be read at once.
void AnnounceAlert(QWidget* widget);

} // namespace mirab::ui
