#pragma once

#include "ControlTarget.h"

namespace mirab::app {

class CMainWnd;

// The changes callers from outside make (the session bus, the tray menu), on the main
// window's controller: each is stored, sent and shown on the pages as the click that
// makes it in the window; a new profile or DPI level is also shown in the notice, as
// one chosen on the mouse is.
class MouseControl : public ControlTarget {
public:
    explicit MouseControl(CMainWnd& window) : window_(window) {}

    ControlState State() const override;
    void SetProfile(int index) override;
    void SetDpiLevel(int level) override;
    void SetDpi(int profile, int level, std::int32_t stored) override;
    void SetPollingRate(int index) override;
    void SetLighting(const LightingChange& change) override;
    std::string SetButton(int profile, int button, std::string_view function) override;
    std::string ImportProfile(const std::filesystem::path& file) override;
    std::string ExportProfile(const std::filesystem::path& file) override;
    void ResetProfiles() override;
    void Show() override;

private:
    CMainWnd& window_;
};

} // namespace mirab::app
