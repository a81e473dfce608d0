// The program natively in a Wayland session (a headless sway with a status-notifier
// panel and a notification service): its window, a recording typed into it, its tray
// menu and the DPI notice.
#include "MacroPagePlaces.h"
#include "Rig.h"
#include "SavedFiles.h"
#include "WaylandDesktop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace mirab::e2e {
namespace {

using namespace std::chrono_literals;

constexpr int kKeyA = 30; // evdev codes
constexpr int kKeyB = 48;

// A desktop with the program on it, its window shown and the start-up report sent.
struct WaylandRun {
    Rig rig;
    std::unique_ptr<WaylandDesktop> desktop;
    Process* app = nullptr;
    std::optional<WaylandView> main;

    void Start() {
        desktop = std::make_unique<WaylandDesktop>(rig);
        ASSERT_TRUE(desktop->Running()) << "no headless compositor; see " << rig.Folder();
        ASSERT_TRUE(rig.StartMouse());
        app = &desktop->StartApp();
        main = desktop->WaitForMain();
        ASSERT_TRUE(main) << app->Output();
        ASSERT_TRUE(WaitUntil([&] { return !rig.ReportLog().empty(); }, kStartTimeout));
    }
};

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(WaylandTest, TheWindowMapsUnderItsDesktopNameAtItsOwnSize) {
    WaylandRun run;
    ASSERT_NO_FATAL_FAILURE(run.Start());
    EXPECT_EQ(run.main->appId, "com.mirab.WirelessMouse");
    // Equal minimum and maximum sizes: the tiling compositor floats it as it is.
    EXPECT_TRUE(run.main->floating);
    EXPECT_EQ(run.main->width, 800);
    EXPECT_EQ(run.main->height, 572);
}

TEST(WaylandTest, AMacroRecordedWithKeysTypedIntoTheWindowIsStored) {
    WaylandRun run;
    ASSERT_NO_FATAL_FAILURE(run.Start());
    WaylandDesktop& desktop = *run.desktop;
    // With no macro, the record box makes one (and saves the library); its click is not
    // recorded, nor the one that stops. The page is built when it is first shown, which
    // may take a while: until the new macro is saved, tab and box are clicked again.
    const auto startRecording = [&] {
        run.main = desktop.WaitForMain();
        if (!run.main || !desktop.ClickIn(*run.main, kMacroPageTab)) {
            return false;
        }
        std::this_thread::sleep_for(300ms);
        return desktop.ClickIn(*run.main, kRecordBox) &&
               WaitUntil([&] { return StoredMacros(run.rig).size() == 1; }, 3s);
    };
    const bool recording = WaitUntil(startRecording, kStartTimeout);
    ASSERT_TRUE(recording) << run.app->Output();
    ASSERT_TRUE(desktop.Key(kKeyA));
    ASSERT_TRUE(desktop.Key(kKeyB));
    ASSERT_TRUE(desktop.ClickIn(*run.main, kRecordBox));
    ASSERT_TRUE(desktop.ClickIn(*run.main, kSaveButton));

    std::vector<MacroRecord> macros;
    ASSERT_TRUE(WaitUntil(
        [&] {
            macros = StoredMacros(run.rig);
            return macros.size() == 1 && macros[0].actionCount == 4;
        },
        kEventTimeout))
        << run.app->Output();
    const MacroRecord& macro = macros[0];
    const std::vector<std::pair<int, int>> expected{{0x04, 1}, {0x04, 2}, {0x05, 1}, {0x05, 2}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(macro.actions[i].key, expected[i].first) << i;
        EXPECT_EQ(macro.actions[i].direction, expected[i].second) << i;
        EXPECT_EQ(macro.actions[i].delay, 10) << i; // the default delay
    }
}

TEST(WaylandTest, TheTrayItemExportsAMenuWhoseExitEndsTheProgram) {
    WaylandRun run;
    ASSERT_NO_FATAL_FAILURE(run.Start());
    WaylandDesktop& desktop = *run.desktop;
    ASSERT_TRUE(WaitUntil([&] { return Contains(desktop.Panel(), "end"); }, kEventTimeout))
        << run.rig.Folder();
    const std::vector<std::string> panel = desktop.Panel();
    EXPECT_TRUE(Contains(panel, "title MIRAB Wireless Mouse"));
    EXPECT_FALSE(Contains(panel, "menu /NO_DBUSMENU"));
    const std::vector<std::string> entries{"entry Open configuration",
                                           "entry Profile 1 [radio]",
                                           "entry Profile 5 [radio]",
                                           "entry Battery in the tray icon [checkmark]",
                                           "entry Battery notifications [checkmark]",
                                           "entry Exit"};
    for (const std::string& entry : entries) {
        EXPECT_TRUE(Contains(panel, entry)) << entry;
    }
    ASSERT_TRUE(desktop.ClickTrayEntry("Exit"));
    EXPECT_EQ(run.app->WaitExit(kEventTimeout), 0) << run.app->Output();
}

TEST(WaylandTest, ADpiLevelFromTheMouseGivesOneReplacingNotification) {
    WaylandRun run;
    ASSERT_NO_FATAL_FAILURE(run.Start());
    // Both at once: the second must still replace the first, not come beside it.
    ASSERT_TRUE(run.rig.MouseCommands({"dpi-level 3", "dpi-level 5"}));
    std::vector<std::string> served;
    ASSERT_TRUE(WaitUntil(
        [&] {
            served = run.rig.NotificationsServed();
            return served.size() >= 2;
        },
        kEventTimeout))
        << run.app->Output();
    ASSERT_FALSE(WaitUntil([&] { return run.rig.NotificationsServed().size() > 2; }, 1s));
    EXPECT_NE(served[0].find(" DPI :"), std::string::npos) << served[0];
    EXPECT_NE(served[0].find("| id=1 replaces=0 timeout=2000 transient=1 "
                             "desktop-entry=com.mirab.WirelessMouse"),
              std::string::npos)
        << served[0];
    EXPECT_NE(served[1].find("| id=2 replaces=1 timeout=2000 transient=1 "), std::string::npos)
        << served[1];
    // No window of its own: the compositor shows the main window alone.
    EXPECT_EQ(run.desktop->Views().size(), 1u);
}

} // namespace
} // namespace mirab::e2e
