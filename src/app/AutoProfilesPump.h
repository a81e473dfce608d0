#pragma once

#include "AutoProfiles.h"

#include "ui/NotifyPump.h"

namespace mirab::ui {
class WindowImplBase;
}

namespace mirab::app {

// The automatic profiles as the main window offers them: the virtual window
// "AutoProfiles" (the side bar's link) and the tray menu's item open the dialog.
class AutoProfilesPump : public ui::CNotifyPump {
public:
    static constexpr const char* kVirtualWnd = "AutoProfiles";
    static constexpr const char* kMenuItem = "auto_profiles";

    AutoProfilesPump(ui::WindowImplBase& window, AutoProfileTarget target);

    AutoProfiles& Profiles() { return profiles_; }
    // Runs the dialog modally and takes its rules when confirmed.
    void OpenDialog();

private:
    ui::WindowImplBase& window_;
    AutoProfiles profiles_;
    bool dialogOpen_ = false;
};

} // namespace mirab::app
