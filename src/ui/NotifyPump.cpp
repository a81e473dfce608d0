/*
 * Routes a notification to one handler, chosen first by virtual window name and then by type. The
 * registered pumps are raw pointers that this class doesn't own, so a pump has to be removed
 * before it is destroyed.
 */
#include "NotifyPump.h"

namespace mirab::ui {

bool CNotifyPump::AddVirtualWnd(const QString& name, CNotifyPump* pump) {
    if (name.isEmpty() || !pump || virtualWnds_.count(name) != 0) {
        return false;
    }
    virtualWnds_[name] = pump;
    return true;
}

bool CNotifyPump::RemoveVirtualWnd(const QString& name) {
    return virtualWnds_.erase(name) != 0;
}

bool CNotifyPump::NotifyPump(TNotifyUI& msg) {
    const auto target = virtualWnds_.find(msg.sVirtualWnd);
    if (!msg.sVirtualWnd.isEmpty() && target != virtualWnds_.end()) {
        // Calls the target's Dispatch, not its NotifyPump, so routing goes one level deep. If the
        // target has no handler the result is false, with no second try in this pump's own map.
        return target->second->Dispatch(msg);
    }
    return Dispatch(msg);
}

void CNotifyPump::SetHandler(const QString& type, Handler handler) {
    // A second handler for the same type replaces the first, and an empty one turns the type off,
    // since Dispatch treats it as not found.
    handlers_[type] = std::move(handler);
}

bool CNotifyPump::Dispatch(TNotifyUI& msg) {
    const auto handler = handlers_.find(msg.sType);
    if (handler == handlers_.end() || !handler->second) {
        return false;
    }
    handler->second(msg);
    return true;
}

} // namespace mirab::ui
