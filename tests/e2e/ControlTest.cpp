// The program controlled from outside: mirabctl and other callers on a private session
// bus, D-Bus activation, and the tray menu's profiles.
#include "Rig.h"

#include "RunCommand.h"
#include "TempDataDir.h"
#include "model/SettingsBlock.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <thread>
#include <unistd.h>

namespace mirab::e2e {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The number goes in as one decimal digit after a fixed 0, so only 0 to 9 give a line of the right
// length: 3 gives "receiver 0c040305".
std::string ProfileReport(int number) {
    return "receiver 0c04" + std::string("0") + std::to_string(number) + "05";
}

// Searches the whole log from the start of the rig, not from a mark, and wants the complete line.
// A test that waits for a report here must therefore use a profile that has not been sent before.
bool Logged(const Rig& rig, const std::string& report) {
    const std::vector<std::string> log = rig.ReportLog();
    return std::find(log.begin(), log.end(), report) != log.end();
}

// A command line run with the rig's session bus.
test::CommandRun OnBus(const Rig& rig, const std::string& command) {
    // The address is set for this one command and inherited by whatever it launches, such as
    // setpriv and then gdbus. Standard error is folded into the output so that tests can look for
    // D-Bus error names there.
    return test::RunCommand("DBUS_SESSION_BUS_ADDRESS='" + rig.BusAddress() + "' " + command +
                            " 2>&1");
}

test::CommandRun Mirabctl(const Rig& rig, const std::string& args) {
    return OnBus(rig, Binary("mirabctl") + " " + args);
}

// The number after "key": in one line of JSON; -1 when it is not there.
int JsonNumber(const std::string& json, const std::string& key) {
    const std::size_t at = json.find("\"" + key + "\":");
    // The 3 skips the two quotes and the colon; atoi then passes over a space if there is one, so
    // both the spaced JSON of mirabctl and the compact JSON of the simulator can be read. A value
    // that is not a number gives 0, not -1.
    return at == std::string::npos ? -1 : std::atoi(json.c_str() + at + key.size() + 3);
}

// Needs a space after the colon, as mirabctl prints it, and returns the raw value with a string's
// quotes still on; empty when the key is not found.
std::string JsonText(const std::string& json, const std::string& key) {
    const std::size_t at = json.find("\"" + key + "\": ");
    if (at == std::string::npos) {
        return {};
    }
    // The 4 stands for two quotes, the colon and the space. For "link": "receiver", found at 0,
    // the value starts at 8 and the comma is at 18, so 18 - 0 - 4 - 4 = 10 characters are taken,
    // quotes included. A comma inside a value would end it early.
    return json.substr(at + key.size() + 4, json.find_first_of(",\n}", at) - at - key.size() - 4);
}

// A file that is absent or not exactly one block long yields a block of zeros, so a wait for a
// nonzero field simply goes on until a complete file is there.
SettingsBlock SavedSettings(const Rig& rig) {
    SettingsBlock block{};
    const std::string bytes = test::ReadAll(rig.SettingsFile());
    if (bytes.size() == sizeof block) {
        std::memcpy(&block, bytes.data(), sizeof block);
    }
    return block;
}

// Each test calls StartProgram first: the helpers and the mark in sent rely on a running program
// with its main window up.
class ControlTest : public testing::Test {
protected:
    // The program, shown, against the simulated mouse with a private session bus.
    void StartProgram(bool busForAnyUser = false) {
        // The bus has to be up before the program, which takes its name on it and is then reached
        // there by mirabctl.
        ASSERT_TRUE(busForAnyUser ? rig.StartPrivateBus({{}, true}) : rig.StartSessionBus(false));
        ASSERT_TRUE(rig.StartShown());
        // The name comes once the window is built.
        ASSERT_TRUE(WaitUntil([&] { return Mirabctl(rig, "status").status == 0; }, kStartTimeout));
        // Taken last, so reports logged during the start lie below the mark and tests compare only
        // what follows it.
        sent = rig.ReportLog().size();
    }

    // How much of a region of the main window is in the side bar's orange.
    int OrangePixels(Offset centre) {
        // Read afresh on each call, so a window that has moved is still sampled in the right
        // place.
        const auto geometry = rig.Geometry(*rig.MainWindow());
        if (!geometry) {
            return 0;
        }
        // The crop is 24 by 20 around the centre, hence the 12 and 10 taken off. The txt: format
        // prints a line with the hex colour for each pixel, so counting the colour's occurrences
        // counts pixels, 480 at most.
        const std::string out = rig.X().Run(
            "import -window root -crop 24x20+" + std::to_string(geometry->x + centre.dx - 12) +
            "+" + std::to_string(geometry->y + centre.dy - 10) + " -depth 8 txt:- 2>/dev/null");
        int count = 0;
        for (std::size_t at = out.find("#F08300"); at != std::string::npos;
             at = out.find("#F08300", at + 1)) {
            ++count;
        }
        return count;
    }

    Rig rig;
    std::size_t sent = 0;
};

TEST_F(ControlTest, ControlProfileCommandSendsTheProfileReportAndTheSideBarShowsIt) {
    StartProgram();
    const test::CommandRun run = Mirabctl(rig, "profile 3");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(WaitUntil([&] { return Logged(rig, ProfileReport(3)); }, kEventTimeout));
    EXPECT_TRUE(WaitUntil([&] { return OrangePixels(ProfileButton(3)) > 100; }, kEventTimeout));
    // Needs no wait of its own because the line above has already waited for the side bar to
    // repaint with profile 3.
    EXPECT_LT(OrangePixels(ProfileButton(1)), 50) << "profile 1 no longer selected";
    EXPECT_TRUE(WaitUntil([&] { return SavedSettings(rig).currentProfile == 2; }, kEventTimeout));
}

TEST_F(ControlTest, ControlDpiCommandSendsWhatTheDpiSliderWouldForTheSavedFile) {
    StartProgram();
    const test::CommandRun run = Mirabctl(rig, "dpi -p 2 4 4000");
    ASSERT_EQ(run.status, 0) << run.out;
    // The DPI report of profile 2 and the profile report of the current one, as saved.
    ASSERT_TRUE(WaitUntil([&] { return rig.ReportLog().size() >= sent + 2; }, kEventTimeout));
    // The file must hold the new value before the expected reports are worked out from it. Profile
    // 2, level 4 is profiles[1].dpiValues[3], and values are in steps of 100 DPI: 4000 is stored
    // as 40.
    ASSERT_TRUE(WaitUntil([&] { return SavedSettings(rig).profiles[1].dpiValues[3] == 40; },
                          kEventTimeout));
    const std::vector<std::string> log = rig.ReportLog();
    // The whole tail of the log is compared, so an extra report fails the test as much as a wrong
    // one. The last argument is the profile counted from 0.
    EXPECT_EQ(std::vector<std::string>(log.begin() + static_cast<std::ptrdiff_t>(sent), log.end()),
              ReceiverReports(rig.SettingsFile(), 2, 1));
    EXPECT_EQ(SavedSettings(rig).profiles[0].dpiValues[3], 64) << "profile 1 keeps its level 4";
    EXPECT_EQ(SavedSettings(rig).currentProfile, 0);
}

TEST_F(ControlTest, ControlStatusJsonMatchesTheSimulatorAndChangesAreSignalled) {
    StartProgram();
    Process monitor({"dbus-monitor", "--address", rig.BusAddress(),
                     "type='signal',interface='org.freedesktop.DBus.Properties'"},
                    {}, rig.Folder() / "properties.log");
    // The first output shows that the monitor is up; changes made before that could be signalled
    // without being recorded.
    ASSERT_TRUE(WaitUntil([&] { return !monitor.Output().empty(); }, kEventTimeout));
    // The DPI level comes last, so the wait below for level 3 also gives the battery and profile
    // changes before it time to arrive.
    ASSERT_TRUE(rig.MouseCommands({"battery 7 awake", "profile 2", "dpi-level 3"}));
    ASSERT_TRUE(
        WaitUntil([&] { return JsonNumber(Mirabctl(rig, "status --json").out, "dpiLevel") == 3; },
                  kEventTimeout));

    const std::string json = Mirabctl(rig, "status --json").out;
    const std::string mouse = rig.Mouse("status");
    EXPECT_EQ(JsonNumber(json, "profile"), JsonNumber(mouse, "profile")) << json << mouse;
    // Pins the value itself: two outputs that both lacked the key would compare equal above, as -1
    // and -1.
    EXPECT_EQ(JsonNumber(json, "profile"), 2);
    // The simulator counts the battery in tenths and the program reports percent: 7 becomes 70.
    EXPECT_EQ(JsonNumber(json, "battery"), 10 * JsonNumber(mouse, "battery"));
    EXPECT_EQ(JsonText(json, "link"), "\"receiver\"");
    // The simulator's JSON has no space after the colon, so JsonText cannot read it and the text
    // is searched directly.
    EXPECT_NE(mouse.find("\"receiver\":true"), std::string::npos) << mouse;
    EXPECT_EQ(JsonText(json, "asleep"), "false");
    EXPECT_NE(mouse.find("\"awake\":true"), std::string::npos) << mouse;
    EXPECT_EQ(JsonText(json, "connected"), "true");
    EXPECT_TRUE(
        WaitUntil([&] { return monitor.Output().find("CurrentProfile") != std::string::npos; },
                  kEventTimeout))
        << monitor.Output();
}

TEST_F(ControlTest, ControlOutOfRangeCallIsInvalidArgsAndChangesNothing) {
    StartProgram();
    const std::string before = test::ReadAll(rig.SettingsFile());
    // gdbus calls the method without mirabctl in between, so the error name and message come
    // straight from the reply. The same level given to mirabctl shows up as exit status 2.
    const test::CommandRun call =
        OnBus(rig, "gdbus call --session --dest com.mirab.WirelessMouse --object-path "
                   "/com/mirab/WirelessMouse --method com.mirab.WirelessMouse1.SetDpiLevel 9");
    EXPECT_NE(call.status, 0);
    EXPECT_NE(call.out.find("org.freedesktop.DBus.Error.InvalidArgs"), std::string::npos)
        << call.out;
    EXPECT_NE(call.out.find("DPI level 9"), std::string::npos) << call.out;
    const test::CommandRun cli = Mirabctl(rig, "dpi-level 9");
    EXPECT_EQ(cli.status, 2) << cli.out;
    EXPECT_EQ(Mirabctl(rig, "light disco").status, 2);
    EXPECT_EQ(Mirabctl(rig, "button 1 right_click_text").status, 2) << "the only left click";
    // An absence cannot be waited for, so a stray report or save gets a second to appear before
    // the log and the file are compared with their earlier state.
    std::this_thread::sleep_for(1s);
    EXPECT_EQ(rig.ReportLog().size(), sent) << "nothing went to the mouse";
    EXPECT_EQ(test::ReadAll(rig.SettingsFile()), before);
}

// Each command's reports are those of its page's request for the file saved after it.
TEST_F(ControlTest, ControlLightPollingAndButtonCommandsSendWhatTheirPagesWould) {
    StartProgram();
    struct Case {
        const char* command;
        int code;
    };
    for (const Case& c : {Case{"light wave --speed 3 --colour 00ff00 --reverse", 3},
                          Case{"polling 1000", 4}, Case{"button 5 key:B", 1}}) {
        const std::size_t before = rig.ReportLog().size();
        const test::CommandRun run = Mirabctl(rig, c.command);
        ASSERT_EQ(run.status, 0) << c.command << ": " << run.out;
        // Compared once the worker has saved what it sent.
        std::vector<std::string> expected;
        std::vector<std::string> sentNow;
        // The result is dropped on purpose: after a timeout the comparison below fails and prints
        // both lists. An empty expectation does not end the wait.
        WaitUntil(
            [&] {
                // Worked out again on every poll, since the reports can reach the log before the
                // file they belong to is saved.
                expected = ReceiverReports(rig.SettingsFile(), c.code, 0);
                const std::vector<std::string> log = rig.ReportLog();
                sentNow.assign(log.begin() + static_cast<std::ptrdiff_t>(before), log.end());
                return !expected.empty() && sentNow == expected;
            },
            kEventTimeout);
        EXPECT_EQ(sentNow, expected) << c.command;
    }
    // The commands count from 1 and the file from 0, so button 5 is buttons[4]. Key B is stored as
    // its HID usage, 5.
    const SettingsBlock block = SavedSettings(rig);
    EXPECT_EQ(block.profiles[0].lightMode, 4);
    EXPECT_EQ(block.profiles[0].lightDirection, 1);
    EXPECT_EQ(block.profiles[0].pollingRateIndex, 3);
    EXPECT_EQ(block.profiles[0].buttons[4].functionCode, 16);
    EXPECT_EQ(block.profiles[0].buttons[4].keyUsage, 5);
}

TEST_F(ControlTest, ControlChangeWithoutALinkIsSavedAndSentOnceTheMouseIsBack) {
    StartProgram();
    // The program must have noticed the loss before the profile command goes out, or the report
    // could still be sent over the old link.
    ASSERT_EQ(rig.Mouse("unplug receiver"), "ok");
    ASSERT_TRUE(WaitUntil(
        [&] { return JsonText(Mirabctl(rig, "status --json").out, "connected") == "false"; },
        kEventTimeout));
    const test::CommandRun run = Mirabctl(rig, "profile 2");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(WaitUntil([&] { return SavedSettings(rig).currentProfile == 1; }, kEventTimeout));
    EXPECT_FALSE(Logged(rig, ProfileReport(2)));
    ASSERT_EQ(rig.Mouse("plug receiver"), "ok");
    EXPECT_TRUE(WaitUntil([&] { return Logged(rig, ProfileReport(2)); }, kEventTimeout));
}

// The bus lets every user in here: the program itself turns other users away.
TEST_F(ControlTest, ControlCallerOfAnotherUserIsRefused) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to call as another user";
    }
    StartProgram(true);
    // Changes user, group and supplementary groups together, so nothing of root's identity is left
    // for the call; 65534 is the usual id of nobody.
    const std::string asNobody = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    const test::CommandRun call = OnBus(
        rig, asNobody + "gdbus call --session --dest com.mirab.WirelessMouse --object-path "
                        "/com/mirab/WirelessMouse --method com.mirab.WirelessMouse1.SetProfile 3");
    EXPECT_NE(call.out.find("org.freedesktop.DBus.Error.AccessDenied"), std::string::npos)
        << call.out;
    const test::CommandRun status = OnBus(rig, asNobody + Binary("mirabctl") + " status");
    EXPECT_NE(status.status, 0);
    EXPECT_EQ(status.out.find("profile:"), std::string::npos) << status.out;
    std::this_thread::sleep_for(1s);
    EXPECT_FALSE(Logged(rig, ProfileReport(3)));
    // The same request from the right user succeeds, which shows that the caller was the reason
    // for the refusal and that the missing report would have been seen.
    EXPECT_EQ(Mirabctl(rig, "profile 3").status, 0) << "the program's own user is served";
    EXPECT_TRUE(WaitUntil([&] { return Logged(rig, ProfileReport(3)); }, kEventTimeout));
}

// Does without the fixture because the program must not be running: the first mirabctl call has to
// make the bus launch it from the installed service file.
TEST(ControlActivationTest, ControlCallWithTheProgramNotRunningStartsItHiddenAndApplies) {
    Rig rig;
    const fs::path prefix = rig.Folder() / "prefix";
    ASSERT_EQ(test::RunCommand("cmake --install " MIRAB_BUILD_DIR " --prefix " + prefix.string() +
                               " >" + (rig.Folder() / "install.log").string() + " 2>&1")
                  .status,
              0);
    const fs::path services = prefix / "share" / "dbus-1" / "services";
    EXPECT_NE(test::ReadAll(services / "com.mirab.WirelessMouse.service")
                  .find("Exec=\"" + (prefix / "bin" / "mirab-mouse").string() + "\" --tray"),
              std::string::npos);
    // The display and the simulated mouse come before the bus, so both are there whenever a call
    // makes the bus start the program.
    ASSERT_TRUE(rig.X().Running());
    ASSERT_TRUE(rig.StartMouse());
    ASSERT_TRUE(rig.StartPrivateBus({services}));
    EXPECT_EQ(Mirabctl(rig, "status").status, 0) << "the status call starts it";

    const test::CommandRun run = Mirabctl(rig, "profile 4");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(WaitUntil([&] { return Logged(rig, ProfileReport(4)); }, kEventTimeout))
        << test::ReadAll(rig.Folder() / "bus.log");
    EXPECT_FALSE(rig.MainShown()) << "started hidden";

    // The bus started this process, not the rig, so its process id has to be asked for and the
    // test ends it itself.
    const test::CommandRun pid = OnBus(
        rig, "gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus "
             "--method org.freedesktop.DBus.GetConnectionUnixProcessID com.mirab.WirelessMouse");
    // "(uint32 PID,)"
    const std::size_t digits = pid.out.find("uint32 ");
    ASSERT_NE(digits, std::string::npos) << pid.out;
    const int program = std::atoi(pid.out.c_str() + digits + 7);
    // kill treats 0 and negative numbers as groups of processes and 1 is init, so a misread id
    // must stop the test here.
    ASSERT_GT(program, 1);
    ::kill(program, SIGTERM);
    // Signal 0 delivers nothing and only tests whether the process exists; a failing call means it
    // has gone.
    EXPECT_TRUE(WaitUntil([&] { return ::kill(program, 0) != 0; }, kEventTimeout));
}

TEST(ControlTrayTest, ControlProfileChosenInTheTrayMenuIsSent) {
    Rig rig;
    ASSERT_TRUE(rig.X().Running());
    ASSERT_TRUE(rig.X().StartTray());
    ASSERT_TRUE(rig.StartMouse());
    Process& app = rig.StartApp({"--tray"});
    const auto icon = rig.WaitForTrayIcon(app);
    ASSERT_TRUE(icon) << app.Output();
    // Once the start-up report of profile 1 is out, the later report of profile 3 can only follow
    // from the menu.
    ASSERT_TRUE(WaitUntil([&] { return Logged(rig, ProfileReport(1)); }, kStartTimeout));

    const auto menu = rig.OpenTrayMenu(app);
    ASSERT_TRUE(menu);
    rig.Screenshot("tray-menu");
    // Eighteen items of one height: the window, five profiles, eight DPI levels, two
    // switches, the automatic profiles and "exit"; the fourth is profile 3.
    const double item = (menu->height - 8) / 18.0;
    // Allows 4 pixels of border above and below the items; 3.5 item heights down is the middle of
    // the fourth. A menu 440 high has items of 24, so the click lands 4 + 84 = 88 below its top.
    rig.ClickAt(menu->x + menu->width / 2, menu->y + 4 + static_cast<int>(item * 3.5));
    EXPECT_TRUE(WaitUntil([&] { return Logged(rig, ProfileReport(3)); }, kEventTimeout));
    EXPECT_TRUE(WaitUntil([&] { return SavedSettings(rig).currentProfile == 2; }, kEventTimeout));
}

} // namespace
} // namespace mirab::e2e
