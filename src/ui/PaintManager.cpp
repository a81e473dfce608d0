/*
 * Links a window's controls to the code that listens to them. Controls are looked up in the Qt
 * widget tree on demand, so the root pointer is the only control state kept here. SendNotify
 * builds one message and passes it to the registered notifiers in turn; timers use the same path,
 * each tick becoming a "timer" notification. The timers themselves are QTimer children of their
 * control, found again by object name.
 */
#include "PaintManager.h"

#include "ControlUI.h"
#include "ResourceManager.h"

#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace mirab::ui {

namespace {

// The id is part of the object name, so id 3 gives "mirab_timer_3". The name is searched for only
// among one control's children, so two controls can use the same id independently.
QString TimerName(int id) {
    return QStringLiteral("mirab_timer_%1").arg(id);
}

} // namespace

CControlUI* CPaintManagerUI::FindControl(const QString& name) const {
    if (!root_ || name.isEmpty()) {
        return nullptr;
    }
    QWidget* top = root_->GetWidget();
    // findChildren returns descendants only, so the root has to be compared separately.
    if (top->objectName() == name) {
        return root_;
    }
    for (QWidget* widget : top->findChildren<QWidget*>(name)) {
        // A plain widget can carry the same object name without having a control; the search then
        // goes on to the next match.
        if (CControlUI* control = CControlUI::FromWidget(widget)) {
            return control;
        }
    }
    return nullptr;
}

void CPaintManagerUI::AddNotifier(INotifyUI* notifier) {
    if (notifier && std::find(notifiers_.begin(), notifiers_.end(), notifier) == notifiers_.end()) {
        notifiers_.push_back(notifier);
    }
}

void CPaintManagerUI::RemoveNotifier(INotifyUI* notifier) {
    notifiers_.erase(std::remove(notifiers_.begin(), notifiers_.end(), notifier), notifiers_.end());
}

void CPaintManagerUI::SendNotify(CControlUI* sender, const QString& type, std::uintptr_t wParam,
                                 std::intptr_t lParam) {
    // All notifiers get this same object by reference, so a change one of them makes is seen by
    // those after it.
    TNotifyUI msg{type, sender, wParam, lParam, sender ? sender->GetVirtualWnd() : QString()};
    // A notifier may add or remove notifiers (or close the window) while it runs; only
    // those still registered are called.
    const std::vector<INotifyUI*> snapshot = notifiers_;
    for (INotifyUI* notifier : snapshot) {
        if (std::find(notifiers_.begin(), notifiers_.end(), notifier) != notifiers_.end()) {
            notifier->Notify(msg);
        }
    }
}

bool CPaintManagerUI::SetTimer(CControlUI* control, int id, int ms) {
    if (!control || ms < 0) {
        return false;
    }
    auto* timer = control->findChild<QTimer*>(TimerName(id), Qt::FindDirectChildrenOnly);
    if (!timer) {
        timer = new QTimer(control);
        timer->setObjectName(TimerName(id));
        // Connected only when the timer is first made; a later SetTimer with the same id reuses
        // it, so a tick still sends one notification. With control as the context object, the
        // connection ends when the control does.
        QObject::connect(timer, &QTimer::timeout, control, [this, control, id] {
            SendNotify(control, QStringLiteral("timer"), static_cast<std::uintptr_t>(id));
        });
    }
    // start() on a running timer begins the interval again. An ms of 0 is accepted and fires
    // whenever the event loop has handled its pending events.
    timer->start(ms);
    return true;
}

void CPaintManagerUI::KillTimer(CControlUI* control, int id) {
    if (!control) {
        return;
    }
    // Stopped, not deleted: this may run inside the timer's own notification.
    if (auto* timer = control->findChild<QTimer*>(TimerName(id), Qt::FindDirectChildrenOnly)) {
        timer->stop();
    }
}

void CPaintManagerUI::KillTimer(CControlUI* control) {
    if (!control) {
        return;
    }
    // Matches by type and not by name, so every QTimer that is a direct child of the control
    // stops, whatever its id.
    for (QTimer* timer : control->findChildren<QTimer*>(Qt::FindDirectChildrenOnly)) {
        timer->stop();
    }
}

QString CPaintManagerUI::GetText(const QString& id) const {
    return CResourceManager::Instance().GetText(id);
}

void CPaintManagerUI::ForgetControl(CControlUI* control) {
    // Other controls need no clean-up here. Once root_ is null, FindControl returns nullptr until
    // SetRoot is called again.
    if (root_ == control) {
        root_ = nullptr;
    }
}

} // namespace mirab::ui
