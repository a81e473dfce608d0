// The automatic profiles in the main window: what a settled focus change does.
#include "AppFixture.h"

#include "model/AutoProfileRules.h"

#include "TempDataDir.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTimer>

#include <filesystem>

#include <unistd.h>

namespace mirab::app::test {
namespace {

const WindowIdentity kGame{"", "game", "game", ""};
const WindowIdentity kEditor{"", "editor", "Editor", "editor"};
constexpr long kOtherProcess = 1;

class AutoProfilesTest : public AppTest {
protected:
    void SetUp() override {
        AutoProfileRules rules;
        rules.rules = {{"game", 3}};
        rules.defaultProfile = 1;
        ASSERT_TRUE(SaveAutoProfileRules(AutoProfileRulesFilePath(), rules));
        Start(1);
        WakeMouse();
        ASSERT_TRUE(main->AutoProfilesShown());
        // The start sends the current profile: what follows is the switches' only.
        ASSERT_TRUE(WaitUntil([&] { return !ProfileReports().empty(); }));
    }
    AutoProfiles& Profiles() { return main->AutoProfilesShown()->Profiles(); }
    int Current() { return main->Page().Settings().Lock()->CurrentIndex(); }
    // Lets the 300 ms of a settling focus pass.
    void Settle() {
        WaitUntil([] { return false; }, 500);
    }
};

TEST_F(AutoProfilesTest, ASettledFocusSwitchesAsAClickDoesWithTheNotice) {
    const std::size_t before = ProfileReports().size();
    Profiles().ActiveWindowChanged(kGame, kOtherProcess);
    ASSERT_TRUE(WaitUntil([&] { return Current() == 2; }));
    EXPECT_TRUE(dynamic_cast<ui::COptionUI*>(Control("wireless_profile_3_btn"))->IsSelected());
    ASSERT_TRUE(WaitUntil([&] { return ProfileReports().size() > before; }));
    EXPECT_EQ(ProfileReports().size(), before + 1);
    EXPECT_EQ(ProfileReports().back()[2], 3) << "the profile report names profile 3";
    EXPECT_TRUE(WaitUntil([&] { return main->NoticeOpen(); }));

    // The same profile again sends nothing; the program's own window asks for nothing.
    Profiles().ActiveWindowChanged({"", "other-game", "game", ""}, kOtherProcess);
    Profiles().ActiveWindowChanged(kEditor, ::getpid());
    Settle();
    EXPECT_EQ(Current(), 2);
    EXPECT_EQ(ProfileReports().size(), before + 1);
}

TEST_F(AutoProfilesTest, ASwitchWaitsUntilTheEditEnds) {
    main->buttonPage->selected = 4;
    Profiles().ActiveWindowChanged(kGame, kOtherProcess);
    Settle();
    EXPECT_EQ(Current(), 0) << "a button edit is open";
    main->buttonPage->selected = -1;
    main->macroPage->modified = true;
    main->GetPaintManager().SendNotify(Control("wireless_light_btn"), "click");
    Settle();
    EXPECT_EQ(Current(), 0) << "unsaved macro changes";
    main->macroPage->modified = false;
    main->GetPaintManager().SendNotify(Control("wireless_light_btn"), "click");
    EXPECT_TRUE(WaitUntil([&] { return Current() == 2; }));
}

TEST_F(AutoProfilesTest, AProfileChosenByHandHoldsUntilTheNextFocusChange) {
    Profiles().ActiveWindowChanged(kGame, kOtherProcess);
    Click("wireless_profile_5_btn");
    Settle();
    EXPECT_EQ(Current(), 4);
    // The mouse's own profile button counts as a hand's too.
    main->buttonPage->selected = 2;
    Profiles().ActiveWindowChanged(kEditor, kOtherProcess);
    Settle();
    main->Page().SelectProfileButton(1);
    main->buttonPage->selected = -1;
    main->GetPaintManager().SendNotify(Control("wireless_light_btn"), "click");
    Settle();
    EXPECT_NE(Current(), 0) << "the waiting switch was dropped";
    Profiles().ActiveWindowChanged(kEditor, kOtherProcess);
    EXPECT_TRUE(WaitUntil([&] { return Current() == 0; }));
}

// The side bar's link opens the dialog on the rules in use; OK writes them to the file.
TEST_F(AutoProfilesTest, TheSideBarLinkOpensTheDialogAndOkSavesTheRules) {
    bool opened = false;
    QTimer confirm;
    confirm.setSingleShot(true);
    QObject::connect(&confirm, &QTimer::timeout, [&] {
        QWidget* dialog = TopLevel(QStringLiteral("AutoProfilesWnd"));
        if (!dialog) {
            return;
        }
        opened = true;
        dialog->findChild<QLineEdit*>("auto_profiles_name_edit")->setText("editor");
        dialog->findChild<QAbstractButton*>("confirm_btn")->click();
    });
    confirm.start(50);
    Click("auto_profiles_btn"); // returns once the dialog has closed
    EXPECT_TRUE(opened);
    const auto saved = LoadAutoProfileRules(AutoProfileRulesFilePath());
    // A new application takes the profile the dialog shows, the selected first rule's.
    const std::vector<AutoProfileRule> expected{{"game", 3}, {"editor", 3}};
    EXPECT_EQ(saved.rules.rules, expected);
    EXPECT_EQ(Profiles().Rules().rules, expected);
}

TEST_F(AppTest, AnUnreadableRulesFileIsKeptAsBadAndTheRulesStayOff) {
    const auto file = AutoProfileRulesFilePath();
    mirab::test::WriteAll(file, std::string("game = 3\n\0\0", 11));
    Start(1);
    auto& profiles = main->AutoProfilesShown()->Profiles();
    EXPECT_FALSE(profiles.Rules().enabled);
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".bad"));
    // The move out of the way is a change of the folder too: the rules stay off.
    WaitUntil([] { return false; }, 300);
    EXPECT_FALSE(profiles.Rules().enabled);
    profiles.ActiveWindowChanged(kGame, kOtherProcess);
    WaitUntil([] { return false; }, 500);
    EXPECT_EQ(main->Page().Settings().Lock()->CurrentIndex(), 0);

    AutoProfileRules rules;
    rules.rules = {{"game", 3}};
    ASSERT_TRUE(profiles.Save(rules));
    EXPECT_TRUE(WaitUntil([&] { return profiles.Rules() == rules; }));
}

TEST_F(AutoProfilesTest, ARulesFileWrittenByHandIsTakenAtOnce) {
    // In place, as some editors save.
    mirab::test::WriteAll(AutoProfileRulesFilePath(), "editor = 4\n");
    const std::vector<AutoProfileRule> expected{{"editor", 4}};
    ASSERT_TRUE(WaitUntil([&] { return Profiles().Rules().rules == expected; }));
    Profiles().ActiveWindowChanged(kEditor, kOtherProcess);
    EXPECT_TRUE(WaitUntil([&] { return Current() == 3; }));
}

} // namespace
} // namespace mirab::app::test
