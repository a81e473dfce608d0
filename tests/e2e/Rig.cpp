/*
 * Sets up a private desktop for a test and works the program in it: an X server, a simulated
 * mouse, an optional message bus and the programs under test, with their logs and data in one
 * temporary folder. Programs find the rest through the variables from ProgramEnvironment, so a bus
 * must be started before the programs that are to use it. What happened is read back from log
 * files and from the output of X tools such as xdotool and xwininfo, mostly by polling. Windows
 * are looked up afresh at each call, and clicks and keys build on those lookups.
 */
#include "Rig.h"

#include "RunCommand.h"
#include "TempDataDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <sstream>

namespace mirab::e2e {

namespace {

// mkdtemp fills in the X's in place and makes a folder that only its owner can enter. The run
// folder serves as XDG_RUNTIME_DIR, which has to be the owner's alone. The path is empty when no
// folder could be made.
std::filesystem::path MakeFolder() {
    std::string name = (std::filesystem::temp_directory_path() / "mirab-e2e-XXXXXX").string();
    if (::mkdtemp(name.data()) == nullptr) {
        return {};
    }
    const std::filesystem::path folder(name);
    std::filesystem::create_directory(folder / "run");
    std::filesystem::permissions(folder / "run", std::filesystem::perms::owner_all);
    std::filesystem::create_directory(folder / "data");
    return folder;
}

} // namespace

std::string Binary(const std::string& name) {
    return std::string(MIRAB_BIN_DIR) + "/" + name;
}

// Puts "receiver " before each report that mirabctl prints, the form it has in the simulator's
// log, so the two lists compare directly. A failed run gives an empty list.
std::vector<std::string> ReceiverReports(const std::filesystem::path& settings, int code, int arg) {
    const test::CommandRun run =
        test::RunCommand(Binary("mirabctl") + " reports '" + settings.string() + "' --code " +
                         std::to_string(code) + " --arg " + std::to_string(arg));
    std::vector<std::string> reports;
    if (run.status != 0) {
        return reports;
    }
    for (const std::string& line : Lines(run.out)) {
        reports.push_back("receiver " + line);
    }
    return reports;
}

Rig::Rig() : folder_(MakeFolder()), x_(std::make_unique<XServer>(folder_)) {}

// The programs end first, while their display, bus and mouse are still there; the bus goes after
// its two clients, and the X server last.
Rig::~Rig() {
    apps_.clear();
    notificationService_.reset();
    busMonitor_.reset();
    bus_.reset();
    mouse_.reset();
    x_.reset();
    // MIRAB_E2E_KEEP, set to anything, keeps the files of a passing test too.
    if (::testing::Test::HasFailure() || std::getenv("MIRAB_E2E_KEEP") != nullptr) {
        std::fprintf(stderr, "e2e: logs and screenshots kept in %s\n", folder_.c_str());
        return;
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

// The file is the block's memory image, byte for byte. Store it before starting the program that
// is to read it.
void Rig::StoreSettings(const SettingsBlock& block) const {
    std::filesystem::create_directories(SettingsFile().parent_path());
    test::WriteAll(SettingsFile(),
                   std::string(reinterpret_cast<const char*>(&block), sizeof block));
}

// Shown means a viewable window and at least one line in the simulator's log, so the program has
// reached the mouse as well. After a null result the program may still be running; it ends with
// the rig.
Process* Rig::StartShown(const std::map<std::string, std::string>& envChanges) {
    if (!x_->Running() || !StartMouse()) {
        return nullptr;
    }
    Process& app = Launch({Binary("mirab-mouse")}, envChanges);
    const bool shown =
        WaitForShownMain() && WaitUntil([&] { return !ReportLog().empty(); }, kStartTimeout);
    return shown ? &app : nullptr;
}

// answers_ is the number of lines the simulator should have printed so far. It starts over here
// because a new simulator begins with an emptied output file.
bool Rig::StartMouse(bool unplugged) {
    std::vector<std::string> argv{Binary("mirab-mouse-sim"), (folder_ / "sim.sock").string(),
                                  "--log", (folder_ / "reports.log").string()};
    if (unplugged) {
        argv.push_back("--unplugged");
    }
    mouse_ =
        std::make_unique<Process>(argv, std::map<std::string, std::string>{}, folder_ / "sim.out");
    answers_ = 1; // "ready"
    return WaitUntil([&] { return Lines(mouse_->Output()).size() >= answers_; }, kStartTimeout);
}

// Needs StartMouse first. Each command is answered by one line, so after "ready" the first
// command's answer is lines[1]. On a timeout the count stays raised, and a late answer isn't taken
// for the next command's.
std::string Rig::Mouse(const std::string& command) {
    mouse_->WriteLine(command);
    ++answers_;
    std::vector<std::string> lines;
    WaitUntil(
        [&] {
            lines = Lines(mouse_->Output());
            return lines.size() >= answers_;
        },
        kEventTimeout);
    return lines.size() >= answers_ ? lines[answers_ - 1] : std::string();
}

// Writes the commands back to back, so they reach the simulator close together, as the race tests
// need. True means that as many lines came as were due; what they say isn't looked at.
bool Rig::MouseCommands(const std::vector<std::string>& commands) {
    for (const std::string& command : commands) {
        mouse_->WriteLine(command);
    }
    answers_ += commands.size();
    return WaitUntil([&] { return Lines(mouse_->Output()).size() >= answers_; }, kEventTimeout);
}

void Rig::KillMouse() {
    ::kill(mouse_->Pid(), SIGKILL);
    // Reaps it, so the destructor finds a status and sends no signal to an old pid.
    mouse_->WaitExit(std::chrono::seconds(5));
}

std::vector<std::string> Rig::ReportLog() const {
    return Lines(test::ReadAll(folder_ / "reports.log"));
}

Process& Rig::StartApp(std::vector<std::string> args) {
    args.insert(args.begin(), Binary("mirab-mouse"));
    return Launch(std::move(args), {});
}

Process& Rig::StartProgram(std::vector<std::string> argv,
                           const std::map<std::string, std::string>& envChanges) {
    return Launch(std::move(argv), envChanges);
}

// Process lays these over the environment of the test run, so a variable that must not be
// inherited is set to empty here, not left out.
std::map<std::string, std::string> Rig::ProgramEnvironment() const {
    return {
        {"DISPLAY", x_->Display()},
        {"QT_QPA_PLATFORM", "xcb"},
        {"XDG_RUNTIME_DIR", (folder_ / "run").string()},
        {"MIRAB_DATA_DIR", (folder_ / "data").string()},
        {"XDG_CONFIG_HOME", (folder_ / "config").string()},
        {"XDG_SESSION_TYPE", "x11"},
        {"MIRAB_SIM_SOCKET", (folder_ / "sim.sock").string()},
        {"MIRAB_DEBUG", "1"},
        // A developer's Wayland session must not leak in: the program would take it for
        // its own.
        {"WAYLAND_DISPLAY", ""},
        // No session bus unless the test starts one; either way no tray service is on
        // it, so the tray icon is the X one that trayer holds.
        {"DBUS_SESSION_BUS_ADDRESS", busAddress_},
        {"LSAN_OPTIONS", "suppressions=" MIRAB_E2E_DIR "/lsan.supp"},
        // English, whatever the developer's locale; language tests change these.
        {"LANG", "C.UTF-8"},
        {"LANGUAGE", ""},
        {"LC_ALL", ""},
        {"LC_MESSAGES", ""},
        {"MIRAB_LANGUAGE", ""},
    };
}

Process& Rig::Launch(std::vector<std::string> args,
                     const std::map<std::string, std::string>& envChanges) {
    std::map<std::string, std::string> env = ProgramEnvironment();
    for (const auto& [name, value] : envChanges) {
        env[name] = value;
    }
    const auto log = folder_ / ("app" + std::to_string(apps_.size() + 1) + ".log");
    // Held by pointer, so references handed out earlier stay valid when another start makes the
    // vector grow.
    apps_.push_back(std::make_unique<Process>(std::move(args), env, log));
    return *apps_.back();
}

// busAddress_ changes only once the daemon listens; programs launched before that get the earlier
// value, empty at first.
bool Rig::StartBus(std::vector<std::string> argv, std::map<std::string, std::string> env,
                   const std::string& address) {
    argv.push_back("--address=" + address);
    argv.push_back("--print-address");
    // An environment from ProgramEnvironment still holds the old busAddress_ here, and programs
    // that the bus activates need the new one.
    env["DBUS_SESSION_BUS_ADDRESS"] = address;
    bus_ = std::make_unique<Process>(argv, env, folder_ / "bus.log");
    // It prints the address, with its guid, once it listens.
    if (!WaitUntil([&] { return bus_->Output().find("guid=") != std::string::npos; },
                   kStartTimeout)) {
        return false;
    }
    busAddress_ = address;
    return true;
}

// Writes a configuration under which any name can be owned and calls can be overheard. The address
// given on the command line takes the place of the listen element. With anyUser the socket must
// lie outside the rig's folder, which other users can't enter.
bool Rig::StartPrivateBus(const BusOptions& options) {
    const auto config = folder_ / "bus.conf";
    std::string xml = "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration "
                      "1.0//EN\"\n \"http://www.freedesktop.org/standards/dbus/1.0/"
                      "busconfig.dtd\">\n<busconfig>\n  <type>session</type>\n"
                      "  <listen>unix:tmpdir=/tmp</listen>\n";
    if (!options.servicesFolder.empty()) {
        xml += "  <servicedir>" + options.servicesFolder.string() + "</servicedir>\n";
    }
    xml += "  <policy context=\"default\">\n"
           "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
           "    <allow eavesdrop=\"true\"/>\n    <allow own=\"*\"/>\n";
    if (options.anyUser) {
        xml += "    <allow user=\"*\"/>\n";
    }
    xml += "  </policy>\n</busconfig>\n";
    test::WriteAll(config, xml);
    // Any user reaches an abstract socket; the rig's folder is its own.
    const std::string address = options.anyUser ? "unix:abstract=" + folder_.filename().string()
                                                : "unix:path=" + (folder_ / "bus").string();
    // An activated program takes the bus's environment: the rig's.
    return StartBus({"dbus-daemon", "--nofork", "--config-file=" + config.string()},
                    ProgramEnvironment(), address);
}

// Brings up the bus, the monitor and, if wanted, the stub, in that order, so that the monitor sees
// even the earliest Notify call. Without the stub, calls still show in NotifyCalls.
bool Rig::StartSessionBus(bool withNotificationService) {
    if (!StartBus({"dbus-daemon", "--session", "--nofork"}, {},
                  "unix:path=" + (folder_ / "bus").string())) {
        return false;
    }
    const std::string& address = busAddress_;
    busMonitor_ = std::make_unique<Process>(
        std::vector<std::string>{"dbus-monitor", "--address", address,
                                 "type='method_call',interface='org.freedesktop.Notifications'"},
        std::map<std::string, std::string>{}, folder_ / "bus-monitor.log");
    // It says it has become a monitor by losing its own name.
    if (!WaitUntil([&] { return Lines(busMonitor_->Output()).size() >= 2; }, kStartTimeout)) {
        return false;
    }
    if (!withNotificationService) {
        return true;
    }
    notificationService_ = std::make_unique<Process>(
        std::vector<std::string>{Binary("mirab-notify-stub")},
        std::map<std::string, std::string>{{"DBUS_SESSION_BUS_ADDRESS", address}},
        folder_ / "notifications.log");
    return WaitUntil([&] { return !Lines(notificationService_->Output()).empty(); }, kStartTimeout);
}

// Picks the header line that dbus-monitor prints for a call; the arguments stand on lines of their
// own and are left out. Empty when no monitor was started.
std::vector<std::string> Rig::NotifyCalls() const {
    std::vector<std::string> calls;
    if (!busMonitor_) {
        return calls;
    }
    for (const std::string& line : Lines(busMonitor_->Output())) {
        if (line.find("member=Notify") != std::string::npos) {
            calls.push_back(line);
        }
    }
    return calls;
}

std::vector<std::string> Rig::NotificationsServed() const {
    std::vector<std::string> served;
    if (!notificationService_) {
        return served;
    }
    for (const std::string& line : Lines(notificationService_->Output())) {
        if (line.rfind("notify ", 0) == 0) {
            served.push_back(line);
        }
    }
    return served;
}

// Hashes raw pixels without a file header, so equal pictures give equal hashes. If import fails,
// the result is the hash of no input, not an empty string.
std::string Rig::PictureHash(const WindowGeometry& window) const {
    return x_->Run("import -window " + window.id + " rgba:- 2>/dev/null | md5sum");
}

std::string Rig::MainPictureHash(Offset from, Offset size) const {
    const std::optional<std::string> main = MainWindow();
    if (!main) {
        return {};
    }
    // An area of 200 by 50 at 10,20 becomes 200x50+10+20.
    const std::string crop = std::to_string(size.dx) + "x" + std::to_string(size.dy) + "+" +
                             std::to_string(from.dx) + "+" + std::to_string(from.dy);
    return x_->Run("import -window " + *main + " -crop " + crop + " rgba:- 2>/dev/null | md5sum");
}

std::optional<std::string> Rig::MainWindow() const {
    std::istringstream ids(x_->Run("xdotool search --name '^MIRAB Wireless Mouse$' 2>/dev/null"));
    // By its class too: Qt names untitled windows of its own (the tray watcher) after the
    // program.
    for (std::string id; ids >> id;) {
        if (x_->Run("xprop -id " + id + " WM_CLASS 2>/dev/null").find("\"mirab-mouse\"") !=
            std::string::npos) {
            return id;
        }
    }
    return std::nullopt;
}

bool Rig::MainShown() const {
    const auto window = MainWindow();
    return window && IsViewable(*window);
}

std::optional<std::string> Rig::WaitForShownMain() const {
    std::optional<std::string> window;
    WaitUntil(
        [&] {
            window = MainWindow();
            return window && IsViewable(*window);
        },
        kStartTimeout);
    // Asked again because after a timeout window may hold one that exists but isn't viewable.
    return window && IsViewable(*window) ? window : std::nullopt;
}

// xwininfo reports IsViewable only when the window and its ancestors are mapped; being covered by
// another window doesn't matter. A window that is gone gives false.
bool Rig::IsViewable(const std::string& window) const {
    return x_->Run("xwininfo -id " + window + " 2>/dev/null").find("IsViewable") !=
           std::string::npos;
}

// Takes four values from lines such as WIDTH=640 and skips the others. Unless all four came, as
// when the window has just gone, there is no result rather than one with zeroes.
std::optional<WindowGeometry> Rig::Geometry(const std::string& window) const {
    std::istringstream shell(
        x_->Run("xdotool getwindowgeometry --shell " + window + " 2>/dev/null"));
    WindowGeometry geometry{window};
    int fields = 0;
    for (std::string line; std::getline(shell, line);) {
        const auto equals = line.find('=');
        if (equals == std::string::npos) {
            continue;
        }
        const std::string key = line.substr(0, equals);
        const int value = std::atoi(line.c_str() + equals + 1);
        for (auto [name, field] : {std::pair{"X", &geometry.x},
                                   {"Y", &geometry.y},
                                   {"WIDTH", &geometry.width},
                                   {"HEIGHT", &geometry.height}}) {
            if (key == name) {
                *field = value;
                ++fields;
            }
        }
    }
    if (fields != 4) {
        return std::nullopt;
    }
    return geometry;
}

std::vector<WindowGeometry> Rig::VisibleWindows(const Process& app) const {
    std::istringstream ids(x_->Run("xdotool search --onlyvisible --pid " +
                                   std::to_string(app.Pid()) + " 2>/dev/null"));
    std::vector<WindowGeometry> windows;
    for (std::string id; ids >> id;) {
        if (auto geometry = Geometry(id)) {
            windows.push_back(*geometry);
        }
    }
    return windows;
}

// The notice is known by its size alone.
std::optional<WindowGeometry> Rig::Notice(const Process& app) const {
    for (const WindowGeometry& window : VisibleWindows(app)) {
        if (window.width == 200 && window.height == 50) {
            return window;
        }
    }
    return std::nullopt;
}

std::optional<WindowGeometry> Rig::TrayIcon(const Process& app) const {
    // trayer's panel: WM_CLASS "panel", "trayer".
    std::istringstream panels(
        x_->Run("xdotool search --onlyvisible --classname '^panel$' 2>/dev/null"));
    std::string panelId;
    const auto panel = panels >> panelId ? Geometry(panelId) : std::nullopt;
    if (!panel) {
        return std::nullopt;
    }
    for (const WindowGeometry& window : VisibleWindows(app)) {
        // The window must lie wholly inside the panel, edges included: with a panel at 0,0 of 100
        // by 24, one at 2,2 of 20 by 20 ends at 22,22 and counts.
        if (window.x >= panel->x && window.y >= panel->y &&
            window.x + window.width <= panel->x + panel->width &&
            window.y + window.height <= panel->y + panel->height) {
            return window;
        }
    }
    return std::nullopt;
}

std::optional<WindowGeometry> Rig::WaitForTrayIcon(const Process& app) const {
    std::optional<WindowGeometry> icon;
    WaitUntil(
        [&] {
            icon = TrayIcon(app);
            return icon.has_value();
        },
        kStartTimeout);
    return icon;
}

// Whatever the program shows besides the main window and the tray icon, so dialogs and notices
// count as well as menus.
std::vector<WindowGeometry> Rig::Popups(const Process& app) const {
    const auto main = MainWindow();
    const auto icon = TrayIcon(app);
    std::vector<WindowGeometry> popups;
    for (const WindowGeometry& window : VisibleWindows(app)) {
        if ((!main || window.id != *main) && (!icon || window.id != icon->id)) {
            popups.push_back(window);
        }
    }
    return popups;
}

std::optional<WindowGeometry> Rig::OpenTrayMenu(const Process& app) const {
    const auto icon = TrayIcon(app);
    if (!icon) {
        return std::nullopt;
    }
    // Taken before the click, so a popup that is already open isn't mistaken for the menu.
    const std::vector<WindowGeometry> before = Popups(app);
    ClickIn(*icon, 3);
    std::optional<WindowGeometry> menu;
    WaitUntil(
        [&] {
            for (const WindowGeometry& popup : Popups(app)) {
                const bool seen = std::any_of(before.begin(), before.end(),
                                              [&](const auto& w) { return w.id == popup.id; });
                if (!seen) {
                    menu = popup;
                }
            }
            return menu.has_value();
        },
        kEventTimeout);
    return menu;
}

// Clicks halfway across the menu, kLastMenuItem pixels above its lower edge, so it relies on the
// exit entry being the last. For a menu at x 40 and 120 wide, that is x 100. True means the click
// was sent, not that the program has ended.
bool Rig::ChooseExitFromTray(const Process& app) const {
    const auto menu = OpenTrayMenu(app);
    if (!menu) {
        return false;
    }
    ClickAt(menu->x + menu->width / 2, menu->y + menu->height - kLastMenuItem);
    return true;
}

void Rig::ClickAt(int x, int y, int button) const {
    x_->Run("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " click " +
            std::to_string(button));
}

void Rig::ClickIn(const WindowGeometry& window, int button) const {
    ClickAt(window.x + window.width / 2, window.y + window.height / 2, button);
}

// ASSERT_TRUE leaves this function only: the test is marked as failed but goes on in the caller.
void Rig::ClickInMain(Offset offset) const {
    const auto window = MainWindow();
    const auto geometry = window ? Geometry(*window) : std::nullopt;
    ASSERT_TRUE(geometry) << "no main window to click in";
    ClickAt(geometry->x + offset.dx, geometry->y + offset.dy);
}

// Moves in four steps with pauses, so the program sees movement under a held button and not a
// single jump. The division drops remainders: -120 by 80 makes steps of -30 by 20, while 150 makes
// steps of 37 and ends at 148.
void Rig::DragInMain(Offset offset, int dx, int dy) const {
    const auto window = MainWindow();
    const auto geometry = window ? Geometry(*window) : std::nullopt;
    ASSERT_TRUE(geometry) << "no main window to drag";
    const std::string step =
        " mousemove_relative -- " + std::to_string(dx / 4) + " " + std::to_string(dy / 4);
    x_->Run("xdotool mousemove " + std::to_string(geometry->x + offset.dx) + " " +
            std::to_string(geometry->y + offset.dy) + " mousedown 1" + step + " sleep 0.1" + step +
            " sleep 0.1" + step + " sleep 0.1" + step + " sleep 0.2 mouseup 1");
}

// windowactivate goes through the window manager, so one must be running; --sync waits for the
// window to become active before the keys are sent.
void Rig::KeyToMain(const std::string& keys) const {
    const auto window = MainWindow();
    ASSERT_TRUE(window) << "no main window for keys";
    x_->Run("xdotool windowactivate --sync " + *window + " key --clearmodifiers " + keys);
}

// Types the path, then presses Return until the dialog loses the focus. Waiting for the focus
// first keeps the text out of another window. True means the focus has left, not that the file was
// read or written.
bool Rig::AnswerFileDialog(const std::string& title, const std::string& path) const {
    const auto focused = [&] {
        return x_->Run("xdotool getwindowfocus getwindowname 2>/dev/null") == title + "\n";
    };
    if (!WaitUntil(focused, kEventTimeout)) {
        return false;
    }
    x_->Run("xdotool type --delay 5 '" + path + "'");
    // The completer may take the first Return; the dialog takes the next.
    return WaitUntil(
        [&] {
            // Looked at before each Return, as one too many would go to whichever window has the
            // focus next.
            if (!focused()) {
                return true;
            }
            x_->Run("xdotool key Return");
            return WaitUntil([&] { return !focused(); }, std::chrono::seconds(1));
        },
        kEventTimeout);
}

// Goes to the rig's folder, so it is deleted with a passing test unless the files are kept.
void Rig::Screenshot(const std::string& name) const {
    x_->Run("import -window root '" + (folder_ / (name + ".png")).string() + "'");
}

} // namespace mirab::e2e
