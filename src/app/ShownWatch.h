#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace mirab::app {

// Tells when a window is shown or hidden, so that what only the eye needs (the charging
// animation) runs only while someone can see it. Its owner destroys it before whatever
// the callback reaches; the window may go first or later.
class ShownWatch : public QObject {
public:
    ShownWatch(QWidget* window, std::function<void(bool shown)> changed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(bool)> changed_;
};

} // namespace mirab::app
