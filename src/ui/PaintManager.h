#pragma once

#include "Notify.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace mirab::ui {

class CControlUI;
class WindowImplBase;

// One per window: finds its controls by skin name, delivers their notifications to every
// notifier, runs control timers and answers language texts.
class CPaintManagerUI {
public:
    explicit CPaintManagerUI(WindowImplBase* window = nullptr) : window_(window) {}
    CPaintManagerUI(const CPaintManagerUI&) = delete;
    CPaintManagerUI& operator=(const CPaintManagerUI&) = delete;

    WindowImplBase* GetWindow() const { return window_; }
    // The skin's root control; lookups search below it.
    void SetRoot(CControlUI* root) { root_ = root; }
    CControlUI* GetRoot() const { return root_; }

    // The first control of that skin name in the window, or nullptr.
    CControlUI* FindControl(const QString& name) const;

    // Notifiers are called in the order they were added; adding one twice is ignored.
    void AddNotifier(INotifyUI* notifier);
    void RemoveNotifier(INotifyUI* notifier);
    // Builds the notification and hands it to every notifier before returning.
    void SendNotify(CControlUI* sender, const QString& type, std::uintptr_t wParam = 0,
                    std::intptr_t lParam = 0);

    // A "timer" notification from control with wParam = id every ms milliseconds until
    // killed. Setting a running timer again restarts it.
    bool SetTimer(CControlUI* control, int id, int ms);
    void KillTimer(CControlUI* control, int id);
    void KillTimer(CControlUI* control);

    QString GetText(const QString& id) const;

    // Called by a control that goes away.
    void ForgetControl(CControlUI* control);

private:
    WindowImplBase* window_;
    CControlUI* root_ = nullptr;
    std::vector<INotifyUI*> notifiers_;
};

} // namespace mirab::ui
