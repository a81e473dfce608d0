#pragma once

#include "Process.h"
#include "XServer.h"

#include "model/SettingsBlock.h"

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

// What `mirabctl reports FILE --code C --arg A` prints, one "receiver HEX" line per report
// as the simulator logs what the receiver took; empty when mirabctl failed.
std::vector<std::string> ReceiverReports(const std::filesystem::path& settings, int code, int arg);

// Up from the tray menu's bottom edge: inside its last item, "exit".
inline constexpr int kLastMenuItem = 12;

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
// The title bar: the about button, and a spot with nothing on it.
inline constexpr Offset kAboutButton{700, 24};
inline constexpr Offset kTitleBarSpot{500, 24};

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
    // The programs' $XDG_CONFIG_HOME/mirab-mouse.
    std::filesystem::path ConfigFolder() const { return folder_ / "config" / "mirab-mouse"; }
    std::filesystem::path SettingsFile() const {
        return folder_ / "data" / "ms_1" / "Config_1.data";
    }
    XServer& X() { return *x_; }

    bool StartMouse(bool unplugged = false);
    // Writes the settings image the program starts from.
    void StoreSettings(const SettingsBlock& block) const;
    // Starts the mouse and the program on the stored settings, and waits until the window
    // is up and the start-up profile report has gone out; the program, or none. The
    // environment is StartApp's with envChanges.
    Process* StartShown(const std::map<std::string, std::string>& envChanges = {});
    // Sends one command to the simulator and returns its answer line.
    std::string Mouse(const std::string& command);
    // Sends all the commands at once; true once all are answered.
    bool MouseCommands(const std::vector<std::string>& commands);
    // Kills the simulator as a crash would (its socket stays behind).
    void KillMouse();
    std::vector<std::string> ReportLog() const;

    Process& StartApp(std::vector<std::string> args = {});
    // Another command line (an installed copy, a wrapper around the program), with changes to the
    // environment StartApp gives (an empty value blanks a variable).
    Process& StartProgram(std::vector<std::string> argv,
                          const std::map<std::string, std::string>& envChanges);

    // A private session bus for the programs started after it, watched by dbus-monitor
    // for calls to the notification service; with a notification service on it when
    // asked. True once all of it is up.
    bool StartSessionBus(bool withNotificationService);
    // A private session bus of a configuration of the test's: it starts the programs of
    // servicesFolder's D-Bus activation files (in the environment StartApp gives), and
    // with anyUser it lets every user connect; true once it is up.
    struct BusOptions {
        std::filesystem::path servicesFolder;
        bool anyUser = false;
    };
    bool StartPrivateBus(const BusOptions& options);
    const std::string& BusAddress() const { return busAddress_; }
    // The Notify calls dbus-monitor has seen so far, each as dbus-monitor prints it.
    std::vector<std::string> NotifyCalls() const;
    // What the notification service printed of each call ("notify ..."), in order.
    std::vector<std::string> NotificationsServed() const;
    // The picture of a window, as a hash of its pixels.
    std::string PictureHash(const WindowGeometry& window) const;
    // The same of a part of the main window.
    std::string MainPictureHash(Offset from, Offset size) const;

    std::optional<std::string> MainWindow() const;
    // A main window on the screen now (a hidden start makes none until it is shown).
    bool MainShown() const;
    // The main window once it is mapped, or nothing after the start timeout.
    std::optional<std::string> WaitForShownMain() const;
    bool IsViewable(const std::string& window) const;
    std::optional<WindowGeometry> Geometry(const std::string& window) const;
    std::vector<WindowGeometry> VisibleWindows(const Process& app) const;
    // The DPI or profile notice: 200 x 50 at the bottom right of the screen.
    std::optional<WindowGeometry> Notice(const Process& app) const;
    // The app's icon inside trayer's panel.
    std::optional<WindowGeometry> TrayIcon(const Process& app) const;
    std::optional<WindowGeometry> WaitForTrayIcon(const Process& app) const;
    // The app's visible windows that are neither its main window nor its tray icon.
    std::vector<WindowGeometry> Popups(const Process& app) const;
    // Opens the tray menu; the menu once it shows.
    std::optional<WindowGeometry> OpenTrayMenu(const Process& app) const;
    // Opens the tray menu and chooses "exit" (its last item).
    bool ChooseExitFromTray(const Process& app) const;
    void ClickAt(int x, int y, int button = 1) const;
    void ClickIn(const WindowGeometry& window, int button = 1) const;
    void ClickInMain(Offset offset) const;
    // Presses the left button at offset in the main window, moves by (dx, dy) in steps
    // and lets go.
    void DragInMain(Offset offset, int dx, int dy) const;
    // Keys (xdotool's names, "alt+F4") to the main window, activated first.
    void KeyToMain(const std::string& keys) const;
    // Answers the file dialog titled title with a full path: the dialog opens with its
    // file-name field focused. True once the dialog has gone.
    bool AnswerFileDialog(const std::string& title, const std::string& path) const;
    void Screenshot(const std::string& name) const;

private:
    Process& Launch(std::vector<std::string> args,
                    const std::map<std::string, std::string>& envChanges);
    std::map<std::string, std::string> ProgramEnvironment() const;
    bool StartBus(std::vector<std::string> argv, std::map<std::string, std::string> env,
                  const std::string& address);

    std::filesystem::path folder_;
    std::unique_ptr<XServer> x_;
    std::unique_ptr<Process> mouse_;
    std::vector<std::unique_ptr<Process>> apps_;
    std::string busAddress_; // none: the programs see no session bus
    std::unique_ptr<Process> bus_;
    std::unique_ptr<Process> busMonitor_;
    std::unique_ptr<Process> notificationService_;
    std::size_t answers_ = 0;
};

} // namespace mirab::e2e
