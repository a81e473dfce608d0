#pragma once

#include <QObject>

namespace mirab::pages {

// While a recording runs no key reaches any window of the program: a typed Space would
// toggle the focused record box and a Tab move the focus into the delay box. The
// recording takes its keys from the hook.
class MacroPageGuard : public QObject {
public:
    explicit MacroPageGuard(QObject* parent) : QObject(parent) {}
    ~MacroPageGuard() override;

    void TrapKeys(bool on);
    bool TrapsKeys() const { return trapping_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool trapping_ = false;
};

} // namespace mirab::pages
