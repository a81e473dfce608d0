#pragma once

#include "Rig.h"

#include <memory>
#include <string>
#include <vector>

namespace mirab::e2e {

// The program as assistive technology reaches it: on the rig's display, a private session
// bus with at-spi2-core's accessibility bus (its launcher, which starts the registry)
// beside it, and the program started with Qt's accessibility on.
class AtspiSession {
public:
    explicit AtspiSession(Rig& rig) : rig_(rig) {}

    // True once the mouse and the program are up and the window is shown.
    bool Start();
    Process& App() const { return *app_; }

private:
    Rig& rig_;
    std::unique_ptr<Process> launcher_;
    Process* app_ = nullptr;
};

// A python3 script of tests/e2e with args, on the rig's display and session bus, its
// output in log under the rig's folder.
std::unique_ptr<Process> TestScript(Rig& rig, const std::string& script,
                                    std::vector<std::string> args, const std::string& log);

std::vector<std::string> SplitLines(const std::string& text);

} // namespace mirab::e2e
