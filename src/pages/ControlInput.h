#pragma once

#include <cstdint>
#include <functional>

class QAbstractButton;
class QWidget;

namespace mirab::pages {

// A check box drawn as a button reacts to a click anywhere on it, not only on its text.
void MakeWholeAreaClickable(QAbstractButton* button);

// Keys typed into the widget go to take as virtual-key codes, as the input hook reports
// them, instead of into the widget: a key capture works even where the hook sees nothing.
void TakeTypedKeys(QWidget* widget, std::function<void(std::uint32_t)> take);

} // namespace mirab::pages
