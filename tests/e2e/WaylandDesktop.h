#pragma once

#include "Rig.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mirab::e2e {

// A toplevel window as the compositor lays it out.
struct WaylandView {
    std::string appId;
    std::string title;
    bool floating = false;
    int x = 0; // of its content, in the output's pixels
    int y = 0;
    int width = 0;
    int height = 0;
};

// A Wayland desktop for one test: a headless sway (no input devices, no XWayland) in the
// rig's private runtime folder, a keyboard with the US layout and a pointer of its own
// (mirab-wl-input), and on the rig's private session bus a status-notifier panel
// (mirab-tray-host-stub) and a notification service. sway refuses to run as root, so
// as root it runs in a user namespace of its own.
class WaylandDesktop {
public:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 800;

    explicit WaylandDesktop(Rig& rig);
    ~WaylandDesktop();
    WaylandDesktop(const WaylandDesktop&) = delete;
    WaylandDesktop& operator=(const WaylandDesktop&) = delete;

    // Everything is up.
    bool Running() const { return running_; }
    const std::string& Display() const { return display_; }

    // The program, natively on the compositor (Qt's wayland platform), against the rig's
    // simulated mouse.
    Process& StartApp();
    std::vector<WaylandView> Views() const;
    // The main window once the compositor shows it, or nothing after the start timeout.
    std::optional<WaylandView> WaitForMain() const;

    // Through the virtual devices; true once the compositor has taken it.
    bool ClickAt(int x, int y);
    bool ClickIn(const WaylandView& view, Offset offset);
    bool Key(int evdevCode);

    // The panel's lines so far ("item ...", "title ...", "entry ...").
    std::vector<std::string> Panel() const;
    // Clicks the entry of the item's menu with that label, as a panel does.
    bool ClickTrayEntry(const std::string& label);

private:
    bool StartCompositor();
    bool Input(const std::string& command);

    Rig& rig_;
    std::unique_ptr<Process> compositor_;
    std::unique_ptr<Process> input_;
    std::unique_ptr<Process> panel_;
    std::string display_;
    std::string ipcSocket_;
    std::size_t inputAnswers_ = 0;
    std::size_t panelClicks_ = 0;
    bool running_ = false;
};

} // namespace mirab::e2e
