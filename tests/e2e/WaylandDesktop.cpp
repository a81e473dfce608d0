/*
 * Brings up a private Wayland session in the constructor, one stage on top of the other: the
 * compositor, the session bus, then the panel stub and the virtual input client, whose "ready"
 * lines set running_. Clicks and keys go out as text lines on a helper's stdin, and progress is
 * read by polling that helper's whole output for answers. Window geometry takes another path:
 * sway's tree is piped through a Python script and parsed back from tab-separated lines.
 * StartCompositor must come first, since it finds the display name and IPC path that the rest
 * depends on.
 */
#include "WaylandDesktop.h"

#include "RunCommand.h"
#include "TempDataDir.h"

#include <algorithm>
#include <sstream>
#include <unistd.h>

namespace mirab::e2e {

namespace {

// No input devices, so there is no cursor to draw; floating windows take no border.
constexpr const char* kSwayConfig = "xwayland disable\n"
                                    "default_border none\n"
                                    "default_floating_border none\n"
                                    "output HEADLESS-1 resolution 1280x800\n";

// One line a toplevel: app id, title, floating (0/1), x, y, width, height, tab-separated.
constexpr const char* kViewsScript =
    "import json, sys\n"
    "def walk(n, floating):\n"
    "    if n.get('pid'):\n"
    "        r, w = n['rect'], n['window_rect']\n"
    "        print('\\t'.join(str(v) for v in (n.get('app_id'), n.get('name'), int(floating),\n"
    "              r['x'] + w['x'], r['y'] + w['y'], w['width'], w['height'])))\n"
    "    for c in n.get('nodes', []): walk(c, floating)\n"
    "    for c in n.get('floating_nodes', []): walk(c, True)\n"
    "walk(json.load(sys.stdin), False)\n";

// Returns the first entry that starts with prefix and does not contain not_, in whatever order the
// directory lists them.
std::optional<std::filesystem::path> FindIn(const std::filesystem::path& folder,
                                            const std::string& prefix, const std::string& not_) {
    // With an error code, a folder that cannot be opened gives an empty loop instead of an
    // exception, so a polling caller simply tries again.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0 && name.find(not_) == std::string::npos) {
            return entry.path();
        }
    }
    return std::nullopt;
}

// Empty fields between two tabs are kept, so an empty title does not shift the numbers after it.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) {
        fields.push_back(field);
    }
    return fields;
}

} // namespace

WaylandDesktop::WaylandDesktop(Rig& rig) : rig_(rig) {
    // On failure panel_ and input_ stay null while Panel(), Key() and the click methods
    // dereference them, so callers must check Running() first.
    if (!StartCompositor() || !rig_.StartSessionBus(true)) {
        return;
    }
    panel_ = std::make_unique<Process>(
        std::vector<std::string>{Binary("mirab-tray-host-stub")},
        std::map<std::string, std::string>{{"DBUS_SESSION_BUS_ADDRESS", rig_.BusAddress()}},
        rig_.Folder() / "panel.log");
    // The size passed here has to match the output line in kSwayConfig, 1280x800.
    input_ = std::make_unique<Process>(
        std::vector<std::string>{Binary("mirab-wl-input"), std::to_string(kWidth),
                                 std::to_string(kHeight)},
        std::map<std::string, std::string>{{"WAYLAND_DISPLAY", display_},
                                           {"XDG_RUNTIME_DIR", (rig_.Folder() / "run").string()}},
        rig_.Folder() / "input.log");
    const auto said = [](const Process& process) {
        const std::vector<std::string> lines = Lines(process.Output());
        return !lines.empty() && lines.front() == "ready";
    };
    // Both helpers share one timeout; either of them missing it leaves running_ false.
    running_ = WaitUntil([&] { return said(*panel_) && said(*input_); }, kStartTimeout);
}

WaylandDesktop::~WaylandDesktop() {
    // The input client is a client of the compositor, so it goes first and the compositor last.
    input_.reset();
    panel_.reset();
    compositor_.reset();
}

bool WaylandDesktop::StartCompositor() {
    const std::filesystem::path config = rig_.Folder() / "sway.conf";
    test::WriteAll(config, kSwayConfig);
    test::WriteAll(rig_.Folder() / "views.py", kViewsScript);
    std::vector<std::string> argv{"sway", "--config", config.string()};
    if (::geteuid() == 0) {
        // Gives "unshare --user sway --config ...". Without a fork option unshare execs its
        // command, so compositor_ still holds sway itself.
        argv.insert(argv.begin(), {"unshare", "--user"});
    }
    const std::filesystem::path runtime = rig_.Folder() / "run";
    // The headless backend and the pixman software renderer need neither screen nor GPU, and
    // WLR_LIBINPUT_NO_DEVICES lets sway start without input devices.
    compositor_ = std::make_unique<Process>(
        argv,
        std::map<std::string, std::string>{{"XDG_RUNTIME_DIR", runtime.string()},
                                           {"WLR_BACKENDS", "headless"},
                                           {"WLR_LIBINPUT_NO_DEVICES", "1"},
                                           {"WLR_RENDERER", "pixman"},
                                           {"WAYLAND_DISPLAY", ""},
                                           {"DISPLAY", ""}},
        rig_.Folder() / "sway.log");
    std::optional<std::filesystem::path> socket;
    std::optional<std::filesystem::path> ipc;
    // sway picks both socket names itself, so they are found by prefix. Next to "wayland-1" lies
    // "wayland-1.lock", which the ".lock" filter passes over.
    const bool up = WaitUntil(
        [&] {
            socket = FindIn(runtime, "wayland-", ".lock");
            ipc = FindIn(runtime, "sway-ipc.", ".lock");
            return socket && ipc;
        },
        kStartTimeout);
    if (!up) {
        return false;
    }
    // Clients resolve WAYLAND_DISPLAY against XDG_RUNTIME_DIR, so the bare name is enough; swaymsg
    // -s wants the full path.
    display_ = socket->filename().string();
    ipcSocket_ = ipc->string();
    return true;
}

// Qt's Wayland platform and Mesa keep a little until exit; their stacks are taken
// whole (slow unwinding) so that the suppressions see past the unloaded driver.
Process& WaylandDesktop::StartApp() {
    return rig_.StartProgram(
        {Binary("mirab-mouse")},
        {{"QT_QPA_PLATFORM", "wayland"},
         {"WAYLAND_DISPLAY", display_},
         {"DISPLAY", ""},
         {"LSAN_OPTIONS", "fast_unwind_on_malloc=0:suppressions=" MIRAB_E2E_DIR "/lsan.supp"}});
}

std::vector<WaylandView> WaylandDesktop::Views() const {
    // If swaymsg gives no JSON, the script prints nothing and the result is an empty list, which
    // looks the same as a desktop without windows.
    const test::CommandRun run =
        test::RunCommand("swaymsg -s '" + ipcSocket_ + "' -t get_tree | python3 '" +
                         (rig_.Folder() / "views.py").string() + "'");
    std::vector<WaylandView> views;
    for (const std::string& line : Lines(run.out)) {
        const std::vector<std::string> f = Fields(line);
        // Must match the seven columns kViewsScript prints; the check also keeps the indexing
        // below in range. A floating 800x572 window might arrive as app id, title, 1, 240, 114,
        // 800, 572.
        if (f.size() == 7) {
            views.push_back({f[0], f[1], f[2] == "1", std::stoi(f[3]), std::stoi(f[4]),
                             std::stoi(f[5]), std::stoi(f[6])});
        }
    }
    return views;
}

// Once it holds still: a slow start may still be moved or resized when first seen.
std::optional<WaylandView> WaylandDesktop::WaitForMain() const {
    const auto main = [&]() -> std::optional<WaylandView> {
        for (const WaylandView& view : Views()) {
            if (view.title == "MIRAB Wireless Mouse" && view.width > 0) {
                return view;
            }
        }
        return std::nullopt;
    };
    std::optional<WaylandView> last;
    std::optional<WaylandView> seen;
    // Still means two successive polls with equal position and size, so the first sighting never
    // ends the wait. The result of WaitUntil is not used: after a timeout the last poll's view is
    // returned even if it was still changing.
    WaitUntil(
        [&] {
            seen = main();
            const bool still = seen && last && seen->x == last->x && seen->y == last->y &&
                               seen->width == last->width && seen->height == last->height;
            last = seen;
            return still;
        },
        kStartTimeout);
    return seen;
}

// Answers carry no command id, so they are counted over the helper's whole output: the third
// command waits for three "ok" lines. Any other answer is not counted and the wait runs into
// kEventTimeout.
bool WaylandDesktop::Input(const std::string& command) {
    input_->WriteLine(command);
    ++inputAnswers_;
    return WaitUntil(
        [&] {
            const std::vector<std::string> lines = Lines(input_->Output());
            return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), "ok")) >=
                   inputAnswers_;
        },
        kEventTimeout);
}

bool WaylandDesktop::ClickAt(int x, int y) {
    // The click is sent only after the move was acknowledged; otherwise it could land at the
    // pointer's former place.
    return Input("move " + std::to_string(x) + " " + std::to_string(y)) && Input("click left");
}

// Offsets count from the top left of the window's content, so the view must be current: with x 240
// and dx 10 the click goes to 250 wherever the window is by then.
bool WaylandDesktop::ClickIn(const WaylandView& view, Offset offset) {
    return ClickAt(view.x + offset.dx, view.y + offset.dy);
}

bool WaylandDesktop::Key(int evdevCode) {
    return Input("key " + std::to_string(evdevCode));
}

std::vector<std::string> WaylandDesktop::Panel() const {
    return Lines(panel_->Output());
}

// Counts "clicked" lines as Input() counts "ok". True means the panel has sent the event, not that
// the program has acted on it; an unknown label is answered with an error line and ends in false
// after the timeout.
bool WaylandDesktop::ClickTrayEntry(const std::string& label) {
    panel_->WriteLine("click " + label);
    ++panelClicks_;
    return WaitUntil(
        [&] {
            const std::vector<std::string> lines = Panel();
            return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), "clicked")) >=
                   panelClicks_;
        },
        kEventTimeout);
}

} // namespace mirab::e2e
