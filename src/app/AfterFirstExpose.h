#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace mirab::app {

// Runs a callback once, from the event loop: after the window's first expose (it is on
// the screen and drawn) when it is shown but not exposed yet, otherwise as soon as the
// loop runs. Destroying the watch first cancels it.
class AfterFirstExpose : public QObject {
public:
    AfterFirstExpose(QWidget* window, std::function<void()> then);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RunSoon();

    std::function<void()> then_;
};

} // namespace mirab::app
