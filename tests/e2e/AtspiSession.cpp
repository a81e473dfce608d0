/*
 * Brings up the program under test with its accessibility interface reachable, and runs helper
 * scripts against it. Start goes from display and session bus to the accessibility launcher, the
 * mouse and then the program, and gives up at the first step that reports failure. Scripts take
 * the rig's bus address and display, so they come after Start or another start of the session bus.
 */
#include "AtspiSession.h"

#include <sstream>

namespace mirab::e2e {

bool AtspiSession::Start() {
    if (!rig_.X().Running() || !rig_.StartSessionBus(false)) {
        return false;
    }
    // The launcher starts the accessibility bus and says where it is (org.a11y.Bus).
    launcher_ = std::make_unique<Process>(
        std::vector<std::string>{"/usr/libexec/at-spi-bus-launcher", "--launch-immediately",
                                 "--a11y=1"},
        std::map<std::string, std::string>{{"DBUS_SESSION_BUS_ADDRESS", rig_.BusAddress()},
                                           {"DISPLAY", rig_.X().Display()}},
        rig_.Folder() / "at-spi.log");
    if (!rig_.StartMouse()) {
        return false;
    }
    // Qt otherwise waits for a sign of assistive technology before it exposes its controls. app_
    // is null until this point, so App() may be used only afterwards.
    app_ = &rig_.StartProgram({Binary("mirab-mouse")}, {{"QT_ACCESSIBILITY", "1"},
                                                        {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1"}});
    return rig_.WaitForShownMain().has_value();
}

std::unique_ptr<Process> TestScript(Rig& rig, const std::string& script,
                                    std::vector<std::string> args, const std::string& log) {
    // Debian's own python3, which has pyatspi (another one first on PATH may not).
    args.insert(args.begin(), {"/usr/bin/python3", MIRAB_E2E_DIR "/" + script});
    return std::make_unique<Process>(
        args,
        std::map<std::string, std::string>{{"DBUS_SESSION_BUS_ADDRESS", rig.BusAddress()},
                                           {"DISPLAY", rig.X().Display()}},
        rig.Folder() / log);
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // A final newline yields no empty last line, but blank lines in between are kept.
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

} // namespace mirab::e2e
