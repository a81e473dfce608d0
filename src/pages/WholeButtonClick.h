#pragma once

class QAbstractButton;

namespace mirab::pages {

// A check box drawn as a button reacts to a click anywhere on it, not only on its text.
void MakeWholeAreaClickable(QAbstractButton* button);

} // namespace mirab::pages
