// The program in the user's language: the locale picks the language file, an unknown one
// gives English, and Qt's own dialogs follow.
#include "Rig.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace mirab::e2e {
namespace {

using Environment = std::map<std::string, std::string>;

// The page tabs, and the side bar's buttons.
constexpr Offset kTabsFrom{228, 60};
constexpr Offset kTabsSize{552, 40};
constexpr Offset kSideButtonsFrom{0, 430};
constexpr Offset kSideButtonsSize{208, 130};

struct Seen {
    std::string tabs;
    std::string sideBar;
    std::string log;
};

Seen StartIn(const Environment& environment) {
    Rig rig;
    Process* app = rig.StartShown(environment);
    EXPECT_NE(app, nullptr);
    if (!app) {
        return {};
    }
    return {rig.MainPictureHash(kTabsFrom, kTabsSize),
            rig.MainPictureHash(kSideButtonsFrom, kSideButtonsSize), app->Output()};
}

TEST(LanguageTest, LanguageOfTheLocaleInTheTabsAndSideBarAndEnglishForAnUnknownOne) {
    const Seen german = StartIn({{"LANG", "de_DE.UTF-8"}});
    const Seen forced = StartIn({{"MIRAB_LANGUAGE", "de"}});
    const Seen unknown = StartIn({{"LANG", "xx_YY.UTF-8"}});
    const Seen english = StartIn({});

    EXPECT_NE(german.log.find("language de (Deutsch)"), std::string::npos) << german.log;
    EXPECT_NE(unknown.log.find("language en (English)"), std::string::npos) << unknown.log;
    ASSERT_FALSE(german.tabs.empty());
    EXPECT_EQ(german.tabs, forced.tabs) << "the locale gives what MIRAB_LANGUAGE=de gives";
    EXPECT_EQ(german.sideBar, forced.sideBar);
    EXPECT_NE(german.tabs, english.tabs);
    EXPECT_NE(german.sideBar, english.sideBar);
    EXPECT_EQ(unknown.tabs, english.tabs);
    EXPECT_EQ(unknown.sideBar, english.sideBar);
}

// Qt's file dialog speaks German too: its title ("Save As") is Qt's own text.
TEST(LanguageTest, LanguageGermanAlsoInQtsFileDialog) {
    for (const auto& [locale, title] : std::map<std::string, std::string>{
             {"de_DE.UTF-8", "Speichern unter"}, {"C.UTF-8", "Save As"}}) {
        Rig rig;
        ASSERT_NE(rig.StartShown({{"LANG", locale}}), nullptr);
        rig.ClickInMain(kExportButton);
        EXPECT_TRUE(WaitUntil(
            [&] {
                return rig.X().Run("xdotool getwindowfocus getwindowname 2>/dev/null") ==
                       title + "\n";
            },
            kEventTimeout))
            << locale;
    }
}

} // namespace
} // namespace mirab::e2e
