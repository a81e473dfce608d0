#pragma once

#include "Process.h"
#include "XServer.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mirab::e2e {

// Generous bounds: the sanitizer build is several times slower than the plain one.
inline constexpr std::chrono::seconds kStartTimeout{30};
inline constexpr std::chrono::seconds kEventTimeout{15};

// A program of this build.
std::string Binary(const std::string& name);

struct Offset {
    int dx;
    int dy;
};

// Places inside the main window, read off a screenshot of the main skin; the side bar
// has a fixed width and its buttons sit at fixed heights.
inline constexpr Offset kExportButton{104, 453};
inline constexpr Offset kImportButton{104, 495};
inline constexpr Offset kResetButton{104, 537};
constexpr Offset ProfileButton(int number) {
    return {33 + 35 * (number - 1), 307};
}

struct WindowGeometry {
    std::string id;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// One run of the real program against the simulated mouse on a private X display. Each
// rig has its own folder with an owner-only runtime folder (the single-instance socket),
// a data folder, the simulator's socket and every log, so that runs never meet each
// other or a developer's program. The folder is kept when the test failed, or always
// with MIRAB_E2E_KEEP set.
class Rig {
public:
    Rig();
    ~Rig();
    Rig(const Rig&) = delete;
    Rig& operator=(const Rig&) = delete;

    const std::filesystem::path& Folder() const { return folder_; }
    std::filesystem::path SettingsFile() const {
        return folder_ / "data" / "ms_1" / "Config_1.data";
    }
    XServer& X() { return *x_; }

    bool StartMouse(bool unplugged = false);
    // Sends one command to the simulator and returns its answer line.
    std::string Mouse(const std::string& command);
    // Sends all the commands at once; true once all are answered.
    bool MouseCommands(const std::vector<std::string>& commands);
    // Kills the simulator as a crash would (its socket stays behind).
    void KillMouse();
    std::vector<std::string> ReportLog() const;

    Process& StartApp(std::vector<std::string> args = {});

    std::optional<std::string> MainWindow() const;
    // The main window once it is mapped, or nothing after the start timeout.
    std::optional<std::string> WaitForShownMain() const;
    bool IsViewable(const std::string& window) const;
    std::optional<WindowGeometry> Geometry(const std::string& window) const;
    std::vector<WindowGeometry> VisibleWindows(const Process& app) const;
    // The DPI or profile notice: 200 x 50 at the bottom right of the screen.
    std::optional<WindowGeometry> Notice(const Process& app) const;
    // The app's icon inside trayer's panel.
    std::optional<WindowGeometry> TrayIcon(const Process& app) const;
    void ClickAt(int x, int y, int button = 1) const;
    void ClickIn(const WindowGeometry& window, int button = 1) const;
    void ClickInMain(Offset offset) const;
    // Answers the file dialog titled title with a full path: the dialog opens with its
    // file-name field focused. True once the dialog has gone.
    bool AnswerFileDialog(const std::string& title, const std::string& path) const;
    void Screenshot(const std::string& name) const;

private:
    std::filesystem::path folder_;
    std::unique_ptr<XServer> x_;
    std::unique_ptr<Process> mouse_;
    std::vector<std::unique_ptr<Process>> apps_;
    std::size_t answers_ = 0;
};

} // namespace mirab::e2e
