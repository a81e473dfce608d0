#include "TempDataDir.h"

#include "model/AutoProfileRules.h"
#include "model/DataPaths.h"

#include <gtest/gtest.h>

namespace mirab {
namespace {

using test::ReadAll;
using test::TempDataDir;
using test::WriteAll;

AutoProfileRules SomeRules() {
    AutoProfileRules rules;
    rules.rules = {{"game", 3}, {"org.kde.kate.desktop", 2}, {"Steam Game", 5}};
    rules.defaultProfile = 1;
    return rules;
}

TEST(AutoProfileRulesTest, TheFileIsInTheConfigFolder) {
    TempDataDir dir;
    EXPECT_EQ(AutoProfileRulesFilePath(), ConfigFolder() / "automatic-profiles.conf");
    EXPECT_EQ(ConfigFolder(), dir.ConfigHome() / "mirab-mouse");
}

TEST(AutoProfileRulesTest, RulesSurviveASaveAndALoad) {
    TempDataDir dir;
    const auto file = dir.Root() / "new-folder" / "automatic-profiles.conf";
    AutoProfileRules stay = SomeRules();
    stay.defaultProfile.reset();
    stay.enabled = false;
    for (const AutoProfileRules& rules : {SomeRules(), stay, AutoProfileRules{}}) {
        ASSERT_TRUE(SaveAutoProfileRules(file, rules));
        const LoadedAutoProfileRules loaded = LoadAutoProfileRules(file);
        EXPECT_EQ(loaded.state, RulesFileState::kRead);
        EXPECT_EQ(loaded.rules, rules) << ReadAll(file);
    }
    ASSERT_TRUE(SaveAutoProfileRules(file, SomeRules()));
    EXPECT_NE(ReadAll(file).find("\nenabled = 1\ndefault = 1\ngame = 3\n"), std::string::npos);
}

TEST(AutoProfileRulesTest, GarbledLinesAreLeftOutAndTheRestKept) {
    struct Case {
        const char* text;
        std::vector<AutoProfileRule> rules;
        std::optional<int> defaultProfile;
        bool enabled;
        std::vector<int> garbled;
    };
    const std::vector<Case> cases = {
        {"", {}, std::nullopt, true, {}},
        {"# only a comment\n\n   \r\n", {}, std::nullopt, true, {}},
        {"  Game=3\r\nenabled=0\ndefault = stay", {{"Game", 3}}, std::nullopt, false, {}},
        {"DEFAULT = 4\nEnabled = 1\n", {}, 4, true, {}},
        {"game\n= 3\ngame = 6\ngame = 0\ngame = 3x\ngame = -1\n",
         {},
         std::nullopt,
         true,
         {1, 2, 3, 4, 5, 6}},
        {"default = 9\ndefault = never\nenabled = yes\nenabled = 2\n",
         {},
         std::nullopt,
         true,
         {1, 2, 3, 4}},
        {"a = 1\n\xff\xfe = 2\nb = 2", {{"a", 1}, {"b", 2}}, std::nullopt, true, {2}},
        {"a = 1\nnonsense\nb = 2\na = 4\n",
         {{"a", 1}, {"b", 2}, {"a", 4}},
         std::nullopt,
         true,
         {2}},
    };
    for (const Case& c : cases) {
        const ParsedAutoProfileRules parsed = ParseAutoProfileRules(c.text);
        EXPECT_EQ(parsed.rules.rules, c.rules) << c.text;
        EXPECT_EQ(parsed.rules.defaultProfile, c.defaultProfile) << c.text;
        EXPECT_EQ(parsed.rules.enabled, c.enabled) << c.text;
        std::vector<int> garbled;
        for (const GarbledLine& line : parsed.garbled) {
            garbled.push_back(line.number);
        }
        EXPECT_EQ(garbled, c.garbled) << c.text;
    }
}

TEST(AutoProfileRulesTest, AFileThatIsNoTextIsKeptAsBadWithTheRulesOff) {
    TempDataDir dir;
    const auto file = dir.Root() / "automatic-profiles.conf";
    EXPECT_EQ(LoadAutoProfileRules(file).state, RulesFileState::kMissing);
    for (const std::string& bytes :
         {std::string("game = 3\n\0\1\2", 12), std::string("game = 3\n\xc3(", 11),
          std::string(70 * 1024, 'a')}) {
        WriteAll(file, bytes);
        const LoadedAutoProfileRules loaded = LoadAutoProfileRules(file);
        EXPECT_EQ(loaded.state, RulesFileState::kKeptAsBad);
        EXPECT_FALSE(loaded.rules.enabled);
        EXPECT_TRUE(loaded.rules.rules.empty());
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_EQ(ReadAll(dir.Root() / "automatic-profiles.conf.bad"), bytes);
        std::filesystem::remove(dir.Root() / "automatic-profiles.conf.bad");
    }
    // A folder in its place cannot be read either.
    std::filesystem::create_directory(file);
    EXPECT_EQ(LoadAutoProfileRules(file).state, RulesFileState::kKeptAsBad);
    EXPECT_TRUE(std::filesystem::is_directory(dir.Root() / "automatic-profiles.conf.bad"));
}

TEST(AutoProfileRulesTest, OnlyNamesThatReadBackTheSameAreRuleNames) {
    for (const char* name : {"game", "Steam Game", "org.kde.kate.desktop", "jeu-été"}) {
        EXPECT_TRUE(IsRuleName(name)) << name;
        AutoProfileRules rules;
        rules.rules = {{name, 2}};
        EXPECT_EQ(ParseAutoProfileRules(FormatAutoProfileRules(rules)).rules, rules) << name;
    }
    for (const char* name : {"", " game", "game ", "#game", "a=b", "Default", "ENABLED",
                             "tab\tname", "line\nbreak", "\xff"}) {
        EXPECT_FALSE(IsRuleName(name)) << name;
    }
}

TEST(AutoProfileRulesTest, TheFirstRuleThatNamesTheWindowInAnyWayWins) {
    AutoProfileRules rules;
    rules.rules = {
        {"kate", 2}, {"GAME", 3}, {"steam_app_42", 4}, {"game", 5}, {"wine64-preloader", 1}};
    rules.defaultProfile = 1;
    struct Case {
        WindowIdentity window;
        std::optional<int> profile;
    };
    const std::vector<Case> cases = {
        {{"org.kde.kate.desktop", "", "", ""}, 1}, // a desktop id names no class
        {{"kate.desktop", "", "", ""}, 2},
        {{"kate", "", "", ""}, 2},
        {{"", "kate", "Kate", "kate"}, 2},
        {{"", "", "Game", ""}, 3}, // case does not count; the first match wins
        {{"", "game", "", ""}, 3},
        {{"", "", "", "game"}, 3},
        {{"", "Steam_App_42", "", "wine64-preloader"}, 4}, // by order, not by kind
        {{"", "", "", "WINE64-PRELOADER"}, 1},
        {{"", "", "", "kate.desktop"}, 1}, // ".desktop" only comes off a desktop id
        {{"", "", "", ""}, 1},
        {{"gamer", "gam", "games", "agame"}, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProfileForWindow(rules, c.window), c.profile)
            << c.window.desktopId << "/" << c.window.instance << "/" << c.window.className << "/"
            << c.window.executable;
    }
    rules.defaultProfile.reset();
    EXPECT_EQ(ProfileForWindow(rules, {"", "", "", "other"}), std::nullopt) << "stay";
    rules.enabled = false;
    EXPECT_EQ(ProfileForWindow(rules, {"", "", "game", ""}), std::nullopt) << "off";
}

} // namespace
} // namespace mirab
