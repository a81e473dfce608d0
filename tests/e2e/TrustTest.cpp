// A window a user can trust, walked under openbox and trayer against the simulated mouse:
// a reset undone from the side bar, which counts what it sends; the window staying
// without the mouse; a recording that ends with the window and keeps its keys; a rename
// kept when another page is chosen; the battery while charging; the window at 200 %.
#include "MacroPagePlaces.h"
#include "Rig.h"
#include "SavedFiles.h"

#include "RunCommand.h"
#include "TempDataDir.h"
#include "model/FactoryDefaults.h"
#include "model/MacroRecord.h"
#include "model/SettingsBlock.h"
#include "model/Utf16.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

namespace mirab::e2e {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Places inside the main window, read off screenshots of the main skin at 100 %.
constexpr Offset kUndoButton{104, 415};
constexpr Offset kLightingTab{272, 78};
constexpr Offset kMacroNameBox{470, 142};

// Factory settings with profile 1's first DPI level and colour changed, profile 3 current.
std::unique_ptr<SettingsBlock> OwnSettings() {
    auto block = std::make_unique<SettingsBlock>();
    ApplyFactoryDefaults(*block);
    block->currentProfile = 2;
    block->profiles[0].dpiValues[0] += 3;
    block->profiles[0].lightColour = 0x00123456;
    block->profiles[0].lightColourIsDefault = 0;
    return block;
}

std::string Bytes(const SettingsBlock& block) {
    return std::string(reinterpret_cast<const char*>(&block), sizeof block);
}

bool Says(const Process& app, const std::string& text) {
    return app.Output().find("side bar: " + text) != std::string::npos;
}

std::vector<std::string> Since(const std::vector<std::string>& log, std::size_t first) {
    return first < log.size() ? std::vector<std::string>(
                                    log.begin() + static_cast<std::ptrdiff_t>(first), log.end())
                              : std::vector<std::string>();
}

// The rig under a window manager and a tray; Start shows the program on the stored
// settings.
class Trust : public ::testing::Test {
protected:
    bool Start() {
        if (!rig.X().Running() || !rig.X().StartWindowManager() || !rig.X().StartTray()) {
            return false;
        }
        app = rig.StartShown();
        const auto window = rig.MainWindow();
        main = window.value_or(std::string());
        return app != nullptr && window.has_value();
    }

    Rig rig;
    Process* app = nullptr;
    std::string main; // the main window
};
using TrustUndo = Trust;
using TrustOffline = Trust;
using TrustRecording = Trust;
using TrustRename = Trust;
using TrustBattery = Trust;
using TrustScale = Trust;

TEST_F(TrustUndo, AResetIsCountedInWordsAndUndoneFromTheSideBar) {
    const auto own = OwnSettings();
    rig.StoreSettings(*own);
    ASSERT_TRUE(Start());
    const auto stored = rig.Folder() / "own.data";
    test::WriteAll(stored, Bytes(*own));
    const std::vector<std::string> undoReports = ReceiverReports(stored, 0, 1);
    ASSERT_EQ(undoReports.size(), 21u);

    const std::size_t before = rig.ReportLog().size();
    const Clock::time_point clicked = Clock::now();
    rig.ClickInMain(kResetButton);
    ASSERT_TRUE(
        WaitUntil([&] { return Says(*app, "Sending to the mouse… 1 of 21"); }, kEventTimeout));
    EXPECT_LT(Clock::now() - clicked, 3s) << "the count starts with the first report";
    rig.Screenshot("reset-sending");
    rig.ClickInMain(kUndoButton); // well within the ten seconds
    // The reset's 21 reports, then the undo's: every profile as it was.
    ASSERT_TRUE(WaitUntil([&] { return rig.ReportLog().size() >= before + 42; }, 40s));
    EXPECT_EQ(Since(rig.ReportLog(), before + 21), undoReports);
    EXPECT_TRUE(
        WaitUntil([&] { return test::ReadAll(rig.SettingsFile()) == Bytes(*own); }, kEventTimeout));
    EXPECT_TRUE(Says(*app, "Sending to the mouse… 21 of 21"));
    EXPECT_TRUE(WaitUntil([&] { return Says(*app, "Saved on the mouse"); }, kEventTimeout));
}

// The receiver goes while the window is up: the window stays, says so, and keeps what is
// changed meanwhile; it reaches the mouse once the receiver is back.
TEST_F(TrustOffline, TheWindowStaysWithoutTheMouseAndSendsWhenItIsBack) {
    ASSERT_TRUE(Start());
    ASSERT_EQ(rig.Mouse("unplug receiver"), "ok");
    ASSERT_TRUE(WaitUntil([&] { return Says(*app, "Mouse not connected"); }, kEventTimeout));
    EXPECT_TRUE(rig.IsViewable(main)) << "the window stays";

    const std::size_t before = rig.ReportLog().size();
    rig.ClickInMain(ProfileButton(4));
    EXPECT_TRUE(WaitUntil([&] { return SavedCurrentProfile(rig) == 3; }, kEventTimeout))
        << "saved at once";
    rig.Screenshot("offline");
    ASSERT_EQ(rig.Mouse("plug receiver"), "ok");
    EXPECT_TRUE(WaitUntil(
        [&] {
            const auto log = Since(rig.ReportLog(), before);
            return !log.empty() && log.back() == "receiver 0c040405";
        },
        kEventTimeout))
        << "profile 4 reaches the mouse";
    EXPECT_TRUE(rig.IsViewable(main));
}

// Started without a mouse (from the menu), the window opens in the offline state.
TEST_F(TrustOffline, AStartWithoutTheMouseOpensTheWindow) {
    ASSERT_TRUE(rig.X().Running() && rig.X().StartWindowManager() && rig.X().StartTray());
    ASSERT_TRUE(rig.StartMouse(true));
    Process& program = rig.StartApp();
    ASSERT_TRUE(rig.WaitForShownMain()) << program.Output();
    EXPECT_TRUE(WaitUntil([&] { return Says(program, "Mouse not connected"); }, kEventTimeout));
}

// Keys typed while recording are recorded and do nothing to the window (a Space would
// have stopped it); the window going (minimised here, as no click or key of the test's
// own may land in the recording) ends the recording, and nothing typed after that is
// recorded.
TEST_F(TrustRecording, KeysGoToTheRecordingAndHidingTheWindowEndsIt) {
    ASSERT_TRUE(Start());
    rig.ClickInMain(kMacroPageTab);
    rig.ClickInMain(kNewMacroButton);
    rig.ClickInMain(kRecordBox);
    rig.KeyToMain("a");
    rig.KeyToMain("space"); // the record box has the focus
    rig.KeyToMain("b");
    rig.Screenshot("recording-keys");
    rig.X().Run("xdotool windowminimize " + main);
    ASSERT_TRUE(WaitUntil([&] { return !rig.IsViewable(main); }, kEventTimeout));
    rig.X().Run("xdotool key c");
    const auto icon = rig.WaitForTrayIcon(*app);
    ASSERT_TRUE(icon.has_value());
    rig.ClickIn(*icon); // the tray brings it back
    ASSERT_TRUE(WaitUntil([&] { return rig.IsViewable(main); }, kEventTimeout));
    rig.ClickInMain(kSaveButton);
    ASSERT_TRUE(WaitUntil(
        [&] {
            const auto macros = StoredMacros(rig);
            return macros.size() == 1 && macros[0].actionCount > 0;
        },
        kEventTimeout));
    const MacroRecord macro = StoredMacros(rig)[0];
    const std::uint8_t keys[] = {0x04, 0x04, 0x2C, 0x2C, 0x05, 0x05}; // a, Space, b
    ASSERT_EQ(macro.actionCount, 6) << "nothing after the window went";
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(macro.actions[i].key, keys[i]) << i;
    }
}

// The rename runs when the page goes, before its name box's focus loss would arrive.
TEST_F(TrustRename, ARenameIsKeptWhenAnotherPageIsChosen) {
    ASSERT_TRUE(Start());
    rig.ClickInMain(kMacroPageTab);
    rig.ClickInMain(kNewMacroButton);
    ASSERT_TRUE(WaitUntil([&] { return StoredMacros(rig).size() == 1; }, kEventTimeout));
    rig.ClickInMain(kMacroNameBox);
    rig.KeyToMain("ctrl+a");
    rig.KeyToMain("J u m p");
    rig.ClickInMain(kLightingTab);
    EXPECT_TRUE(WaitUntil(
        [&] {
            const auto macros = StoredMacros(rig);
            return macros.size() == 1 && FieldText(macros[0].name) == std::u16string_view(u"Jump");
        },
        kEventTimeout));
}

// Low at 10 %, then the cable: charging, so the banner goes, and the window is back at
// its size.
TEST_F(TrustBattery, TheCableSendsTheLowBannerAwayAndTheWindowKeepsItsSize) {
    ASSERT_TRUE(Start());
    const auto before = rig.Geometry(main);
    ASSERT_TRUE(before.has_value());
    ASSERT_EQ(rig.Mouse("battery 1 awake"), "ok");
    rig.Screenshot("low-battery");
    ASSERT_EQ(rig.Mouse("plug cable"), "ok");
    EXPECT_TRUE(WaitUntil(
        [&] {
            const auto now = rig.Geometry(main);
            return now && now->height == before->height && now->width == before->width;
        },
        kEventTimeout));
    std::this_thread::sleep_for(2s); // the banner's way out
    const auto after = rig.Geometry(main);
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->height, before->height);
    rig.Screenshot("charging");
}

// At 200 % on 1920 x 1080 the window fits the screen; its side bar's actions stay in
// view (Reset at the bottom takes the click) while only the pages scroll.
TEST_F(TrustScale, At200PercentTheSideBarActionsStayInView) {
    ASSERT_TRUE(rig.X().Running() && rig.X().StartWindowManager() && rig.X().StartTray());
    ASSERT_TRUE(rig.StartMouse());
    Process& program = rig.StartProgram({Binary("mirab-mouse")}, {{"QT_SCALE_FACTOR", "2"}});
    const auto window = rig.WaitForShownMain();
    ASSERT_TRUE(window.has_value()) << program.Output();
    const auto shown = rig.Geometry(*window);
    ASSERT_TRUE(shown.has_value());
    EXPECT_LE(shown->y + shown->height, 1080);
    EXPECT_GE(shown->y, 0);
    rig.Screenshot("scale-200");
    // Reset sits 36 (72 on the screen) above the window's bottom edge, in the side bar.
    rig.ClickInMain({104 * 2, shown->height - 72});
    EXPECT_TRUE(
        WaitUntil([&] { return Says(program, "Sending to the mouse… 1 of 21"); }, kEventTimeout));
}

} // namespace
} // namespace mirab::e2e
