#pragma once

#include <QString>

#include <cstdint>

namespace mirab::ui {

class CControlUI;

// One named notification: what happened ("click", "itemselect", ...), to which control,
// with two numbers whose meaning depends on the type.
struct TNotifyUI {
    QString sType;
    CControlUI* pSender = nullptr;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
    // The virtual window the sender belongs to (its own "virtualwnd" skin property or the
    // nearest ancestor's); empty when none.
    QString sVirtualWnd;
};

// Receives every notification of a paint manager, synchronously.
class INotifyUI {
public:
    virtual void Notify(TNotifyUI& msg) = 0;

protected:
    ~INotifyUI() = default;
};

// Makes the controls for custom skin elements ("WirelessButton", ...).
class IControlFactory {
public:
    // nullptr for a name it does not know.
    virtual CControlUI* CreateControl(const QString& name) = 0;
    // true: the builder leaves the control's DoInit to its window, which runs it once the
    // control is needed (a page that is not shown first).
    virtual bool InitLater(const CControlUI& /*control*/) { return false; }

protected:
    ~IControlFactory() = default;
};

} // namespace mirab::ui
