/*
 * Checks where the tray's two switches are kept on disk, how a file from the data folder is moved,
 * and how the text is written and read back. Each test makes its TempDataDir first, because
 * TraySettingsFilePath() resolves inside that temporary config home. Results are compared as
 * settings or as file text.
 */
#include "TempDataDir.h"

#include "model/TraySettings.h"

#include <gtest/gtest.h>

namespace mirab {
namespace {

using test::ReadAll;
using test::TempDataDir;
using test::WriteAll;

TEST(TraySettingsTest, LivesInTheConfigFolder) {
    TempDataDir dir;
    EXPECT_EQ(TraySettingsFilePath(), dir.ConfigHome() / "mirab-mouse" / "tray.conf");
}

// Earlier versions kept the file beside the settings.
TEST(TraySettingsTest, AFileInTheDataFolderMovesToTheConfigFolderOnce) {
    TempDataDir dir;
    const auto old = dir.SettingsFile().parent_path() / "tray.conf";
    EXPECT_FALSE(MoveTraySettingsFromDataFolder());
    EXPECT_FALSE(std::filesystem::exists(dir.ConfigHome())) << "nothing to move, nothing made";

    WriteAll(old, "battery_icon=0\n");
    EXPECT_TRUE(MoveTraySettingsFromDataFolder());
    EXPECT_FALSE(std::filesystem::exists(old));
    EXPECT_EQ(ReadAll(TraySettingsFilePath()), "battery_icon=0\n");
    // The first move took the source away, so a second call finds nothing to do and returns false.
    EXPECT_FALSE(MoveTraySettingsFromDataFolder());
    EXPECT_EQ(LoadTraySettings(TraySettingsFilePath()), (TraySettings{false, true}));
}

TEST(TraySettingsTest, AFileAlreadyInTheConfigFolderIsNotReplaced) {
    TempDataDir dir;
    const auto old = dir.SettingsFile().parent_path() / "tray.conf";
    WriteAll(old, "notifications=0\n");
    ASSERT_TRUE(SaveTraySettings(TraySettingsFilePath(), TraySettings{false, true}));
    EXPECT_FALSE(MoveTraySettingsFromDataFolder());
    EXPECT_EQ(LoadTraySettings(TraySettingsFilePath()), (TraySettings{false, true}));
    EXPECT_EQ(ReadAll(old), "notifications=0\n");
}

TEST(TraySettingsTest, EverySwitchPairSurvivesASaveAndALoad) {
    TempDataDir dir;
    const auto file = TraySettingsFilePath();
    // The four saves share one path, so each must replace the earlier text; appending would leave
    // eight lines, not the two checked below.
    for (const TraySettings settings : {TraySettings{false, false}, TraySettings{false, true},
                                        TraySettings{true, false}, TraySettings{true, true}}) {
        ASSERT_TRUE(SaveTraySettings(file, settings));
        EXPECT_EQ(LoadTraySettings(file), settings);
    }
    EXPECT_EQ(ReadAll(file), "battery_icon=1\nnotifications=1\n");
}

TEST(TraySettingsTest, WhatTheFileDoesNotSayStaysOn) {
    TempDataDir dir;
    const auto file = TraySettingsFilePath();
    EXPECT_EQ(LoadTraySettings(file), TraySettings{}) << "no file";
    struct Case {
        const char* text;
        TraySettings expected;
    };
    // Only an exact 0 turns a switch off: 2, 00, an empty value or a space before the equals sign
    // leave it on. A CRLF or a missing last newline is accepted, and a later 1 undoes a 0.
    for (const Case& c : {
             Case{"", {true, true}},
             Case{"notifications=0\r\n", {true, false}},
             Case{"battery_icon=0", {false, true}},
             Case{"battery_icon=2\nnotifications=00\nbattery_icon =0\n", {true, true}},
             Case{"battery_icon=\nnotifications\n\n\x01\xff=0\n", {true, true}},
             Case{"battery_icon=0\nbattery_icon=1\n", {true, true}},
         }) {
        WriteAll(file, c.text);
        EXPECT_EQ(LoadTraySettings(file), c.expected) << c.text;
    }
}

TEST(TraySettingsTest, AFailedSaveSaysSoAndLeavesNoFile) {
    TempDataDir dir;
    // A regular file stands in place of the parent folder, so the save fails whatever permissions
    // the test runs with.
    const auto blocker = dir.Root() / "not-a-folder";
    WriteAll(blocker, "x");
    EXPECT_FALSE(SaveTraySettings(blocker / "tray.conf", TraySettings{false, false}));
    EXPECT_EQ(ReadAll(blocker), "x");
}

TEST(TraySettingsTest, TemporaryFilesOfSavesAKillCutShortGoAtTheLoad) {
    TempDataDir dir;
    const auto file = TraySettingsFilePath();
    ASSERT_TRUE(SaveTraySettings(file, TraySettings{false, true}));
    const auto folder = file.parent_path();
    // This leftover says 1 where the saved file says 0, so reading it would change the result. The
    // .bad file shows that the clean-up spares other names.
    WriteAll(folder / "tray.conf.tmp-4242-0", "battery_icon=1\n");
    WriteAll(folder / "tray.conf.bad", "kept");
    EXPECT_EQ(LoadTraySettings(file), (TraySettings{false, true}));
    EXPECT_FALSE(std::filesystem::exists(folder / "tray.conf.tmp-4242-0"));
    EXPECT_TRUE(std::filesystem::exists(folder / "tray.conf.bad"));
}

} // namespace
} // namespace mirab
