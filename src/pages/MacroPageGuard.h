#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace mirab::pages {

// Keeps the macro page free of surprises: it tells when the page stops being seen (its
// window hidden to the tray, closed or minimised, another page chosen), before anything
// else of the page can be lost; and while keys are trapped (a recording runs), no key
// reaches any window of the program: a typed Space would toggle the record box and a
// Tab move the focus into the delay box. The recording takes its keys from the hook.
class MacroPageGuard : public QObject {
public:
    MacroPageGuard(QWidget* page, std::function<void()> hidden);
    ~MacroPageGuard() override;

    void TrapKeys(bool on);
    bool TrapsKeys() const { return trapping_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* page_;
    std::function<void()> hidden_;
    bool trapping_ = false;
};

} // namespace mirab::pages
