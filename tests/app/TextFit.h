#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace mirab::app::test {

// Every visible control under root whose text does not fit its room with its own font:
// labels (wrapped ones by height), buttons, check boxes, every item of a combo, line
// edits. A control that elides on purpose ("…") passes when its tooltip carries the whole
// text. Each entry names the control, the text and the room it lacks.
QStringList UnfittingTexts(const QWidget* root);

} // namespace mirab::app::test
