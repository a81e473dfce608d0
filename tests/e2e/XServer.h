#pragma once

#include "Process.h"

#include <memory>
#include <string>
#include <vector>

namespace mirab::e2e {

// A private Xvfb for one test suite, optionally with a tray (trayer) and a window
// manager (openbox) on it.
class XServer {
public:
    // extraArgs go to Xvfb as they stand ("-extension", "RECORD", say).
    explicit XServer(const std::filesystem::path& workDir, std::vector<std::string> extraArgs = {});
    ~XServer();

    bool Running() const { return !display_.empty(); }
    const std::string& Display() const { return display_; }
    bool StartTray();
    // openbox with its default key bindings (Alt+F4 closes); true once it manages the
    // display.
    bool StartWindowManager();
    // Ends the server (and its tray and window manager), as a session that goes does.
    void Stop();
    // Runs a shell command against this display and returns its stdout.
    std::string Run(const std::string& command) const;

private:
    std::filesystem::path workDir_;
    std::string display_;
    int xvfbPid_ = -1;
    std::unique_ptr<Process> tray_;
    std::unique_ptr<Process> windowManager_;
};

} // namespace mirab::e2e
