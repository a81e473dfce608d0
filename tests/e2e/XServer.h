#pragma once

#include "Process.h"

#include <memory>
#include <string>

namespace mirab::e2e {

// A private Xvfb for one test suite, optionally with a tray (trayer) and a window
// manager (openbox) on it.
class XServer {
public:
    explicit XServer(const std::filesystem::path& workDir);
    ~XServer();

    bool Running() const { return !display_.empty(); }
    const std::string& Display() const { return display_; }
    bool StartTray();
    // openbox with its default key bindings (Alt+F4 closes); true once it manages the
    // display.
    bool StartWindowManager();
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
