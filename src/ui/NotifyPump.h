#pragma once

#include "Notify.h"

#include <QString>

#include <functional>
#include <map>

namespace mirab::ui {

// Dispatches notifications by type to handlers (the notification map), and hands those
// that name a virtual window to the pump registered under that name.
class CNotifyPump {
public:
    using Handler = std::function<void(TNotifyUI&)>;

    virtual ~CNotifyPump() = default;

    // false when the name is empty, the pump is null or the name is taken.
    bool AddVirtualWnd(const QString& name, CNotifyPump* pump);
    bool RemoveVirtualWnd(const QString& name);

    // A notification naming a registered virtual window goes to that pump's map;
    // anything else to this pump's own. true when a handler ran.
    bool NotifyPump(TNotifyUI& msg);

protected:
    // Registers the handler for one notification type ("click", "timer", ...).
    void SetHandler(const QString& type, Handler handler);

private:
    bool Dispatch(TNotifyUI& msg);

    std::map<QString, CNotifyPump*> virtualWnds_;
    std::map<QString, Handler> handlers_;
};

} // namespace mirab::ui
