#pragma once

class QString;
class QWidget;

namespace mirab::ui {

// Gives widget the role a screen reader announces, by the skin attribute
// "accessiblerole": pagetablist, pagetab, radiogroup, radio, swatch, alert, button,
// checkbox, combo, colorchooser. Qt's
// own interfaces serve every other widget, but they name a combo box by its current
// value and know neither page tabs nor radio buttons made of push buttons. Must run
// before anything asks for the widget's interface (that is, while its skin is built);
// false for an unknown role.
bool SetAccessibleRole(QWidget* widget, const QString& role);
// The value a widget in one of those roles has for a screen reader (a colour chooser's
// colour), announced when it changes.
void SetAccessibleValue(QWidget* widget, const QString& value);

} // namespace mirab::ui
