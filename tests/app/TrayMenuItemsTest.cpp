// The tray menu's one list of items, as both menus show it.
#include "app/TrayMenuItems.h"

#include <gtest/gtest.h>

namespace mirab::app::test {
namespace {

// The indexes below follow from the order of the list: configuration at 0, profiles at 1 to 5,
// levels at 6 to 13, the two switches at 14 and 15, auto_profiles at 16 and exit at 17.
// currentProfile and dpiLevel count from 1 here, so profile 2 sits at index 2 and level 3 at 6 + 2
// = 8.
TEST(TrayMenuItemsTest, ProfilesAndTheCurrentProfilesLevelsAreRadioItemsWithTheCurrentChecked) {
    ControlState mouse;
    mouse.currentProfile = 2;
    mouse.dpiLevel = 3;
    mouse.dpi = {800, 1600, 3200, 6400, 12000, 5000, 5000, 5000};
    const auto items = TrayMenuItems(mouse, TraySettings{true, false}, [](const QString& id) {
        return id == QStringLiteral("tray_profile_item_text")     ? QStringLiteral("Profile %1")
               : id == QStringLiteral("tray_dpi_level_item_text") ? QStringLiteral("%1 — %2 DPI")
                                                                  : id;
    });
    ASSERT_EQ(items.size(), 18u);
    EXPECT_EQ(items.front().name, QStringLiteral("configuration"));
    EXPECT_EQ(items.back().name, QStringLiteral("exit"));
    EXPECT_EQ(items[16].name, QStringLiteral("auto_profiles"));
    EXPECT_EQ(items[2].name, QStringLiteral("tray_profile_2"));
    EXPECT_EQ(items[2].text, QStringLiteral("Profile 2"));
    EXPECT_EQ(items[8].text, QStringLiteral("3 — 3200 DPI"));
    EXPECT_EQ(items[10].text, QStringLiteral("5 — 12000 DPI"));
    int checkedRadios = 0;
    for (const TrayMenuItem& item : items) {
        // Counted over the whole list, so a second checked profile or level fails too.
        checkedRadios += item.kind == TrayMenuItem::Kind::kRadio && item.checked ? 1 : 0;
    }
    EXPECT_EQ(checkedRadios, 2);
    EXPECT_TRUE(items[2].checked);
    EXPECT_TRUE(items[8].checked);
    EXPECT_TRUE(items[14].checked) << "battery gauge on";
    EXPECT_FALSE(items[15].checked) << "notifications off";
}

// The names count from 1 and the results from 0; -1 stands for an item that chooses nothing.
TEST(TrayMenuItemsTest, OnlyNumberedItemsInRangeChooseSomething) {
    EXPECT_EQ(ProfileOfItem(QStringLiteral("tray_profile_1")), 0);
    EXPECT_EQ(ProfileOfItem(QStringLiteral("tray_profile_5")), 4);
    EXPECT_EQ(DpiLevelOfItem(QStringLiteral("tray_dpi_level_8")), 7);
    // Every name goes through both functions: tray_dpi_level_9 is out of range for one and the
    // wrong kind of item for the other.
    for (const char* name : {"tray_profile_0", "tray_profile_6", "tray_profile_x", "exit",
                             "tray_dpi_level_9", "tray_profile_"}) {
        EXPECT_EQ(ProfileOfItem(QString::fromLatin1(name)), -1) << name;
        EXPECT_EQ(DpiLevelOfItem(QString::fromLatin1(name)), -1) << name;
    }
}

} // namespace
} // namespace mirab::app::test
