// The automatic profiles dialog with its delivered skin.
#include "UiFixture.h"

#include "dialogs/AutoProfilesWnd.h"
#include "ui/ButtonsUI.h"
#include "ui/ComboUI.h"
#include "ui/EditUI.h"
#include "ui/ListUI.h"
#include "ui/ResourceManager.h"

#include <QAbstractButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace mirab::dialogs {
namespace {

using ui::test::ResourceFolder;

// Fixture with three rules and a default profile, set on the dialog before it is created. Tests
// that call Run work the open dialog through its controls and then read the outcome from
// dialog.rules.
class AutoProfilesDialogTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ui::CResourceManager::Instance().LoadLanguage());
        dialog.rules.rules = {{"game", 3}, {"editor", 2}, {"browser", 4}};
        dialog.rules.defaultProfile = 1;
        dialog.runningApplications = {"firefox", "xterm"};
    }

    // Gives null when the name is unknown and also when the control is of another type, so both
    // must match the skin; the callers use the result directly.
    template <typename Control> Control* Find(const char* name) {
        return dynamic_cast<Control*>(dialog.GetPaintManager().FindControl(QString(name)));
    }
    // Clicks the Qt button behind the control, so the control's widget must be a QAbstractButton.
    void Click(const char* name) {
        qobject_cast<QAbstractButton*>(Find<ui::CControlUI>(name)->GetWidget())->click();
    }
    std::vector<QString> Rows() {
        std::vector<QString> rows;
        auto* list = Find<ui::CListUI>("auto_profiles_rule_list");
        for (int i = 0; i < list->GetCount(); ++i) {
            rows.push_back(list->GetItemAt(i)->GetText());
        }
        return rows;
    }
    // Runs the dialog modally with the steps done inside its loop.
    int Run(const std::function<void()>& steps) {
        // EXPECT rather than ASSERT, because a gtest ASSERT can only be used in a function that
        // returns void.
        EXPECT_TRUE(dialog.Create(nullptr, QString(), ui::kDialogStyle, ui::kWsExToolWindow));
        // The timer is set before ShowModal blocks and fires inside its loop. The steps must end
        // by closing the dialog, or Run does not return.
        QTimer::singleShot(20, steps);
        return dialog.ShowModal();
    }

    ResourceFolder folder{ui::test::ProgramResFolder()};
    CAutoProfilesWnd dialog;
};

TEST_F(AutoProfilesDialogTest, AddMoveRemoveChangeAndConfirm) {
    const int result = Run([this] {
        EXPECT_EQ(Rows(), (std::vector<QString>{"game — profile 3", "editor — profile 2",
                                                "browser — profile 4"}));
        // A running application fills the name; Add takes the profile the combo shows.
        Find<ui::CComboUI>("auto_profiles_running_combo")->SelectItem(1);
        EXPECT_EQ(Find<ui::CEditUI>("auto_profiles_name_edit")->GetText(), "xterm");
        // Items count from 0, so item 4 is profile 5. The choice also changes the selected rule,
        // game, from 3 to 5, and Add then gives xterm 5 as well.
        Find<ui::CComboUI>("auto_profiles_profile_combo")->SelectItem(4); // the game's, now 5
        Click("auto_profiles_add_btn");
        // The list is now game, editor, browser, xterm. Moving item 1 up puts editor first, which
        // leaves browser as item 2 for the removal below.
        Find<ui::CListUI>("auto_profiles_rule_list")->SelectItem(1);
        Click("auto_profiles_up_btn");
        Click("auto_profiles_up_btn"); // already first: stays
        Find<ui::CListUI>("auto_profiles_rule_list")->SelectItem(2);
        Click("auto_profiles_remove_btn");
        // Item 0 stands for no default profile, so defaultProfile goes from 1 to nullopt.
        Find<ui::CComboUI>("auto_profiles_default_combo")->SelectItem(0);
        Find<ui::CCheckBoxUI>("auto_profiles_enabled_check")->SetCheck(false);
        Click("confirm_btn");
    });
    EXPECT_EQ(result, 1);
    const std::vector<AutoProfileRule> expected = {{"editor", 2}, {"game", 5}, {"xterm", 5}};
    EXPECT_EQ(dialog.rules.rules, expected);
    EXPECT_EQ(dialog.rules.defaultProfile, std::nullopt);
    EXPECT_FALSE(dialog.rules.enabled);
}

TEST_F(AutoProfilesDialogTest, EnterInTheNameBoxKeepsTheTypedApplication) {
    const int result = Run([this] {
        QWidget* edit = Find<ui::CEditUI>("auto_profiles_name_edit")->GetWidget();
        edit->setFocus();
        // The outer spaces must not reach the rule, which is expected as "steam".
        QTest::keyClicks(edit, "  steam ");
        // Enter both adds the rule and confirms the dialog: the result is 1 without a click on
        // either button.
        QTest::keyClick(edit, Qt::Key_Return);
    });
    EXPECT_EQ(result, 1);
    ASSERT_EQ(dialog.rules.rules.size(), 4u);
    EXPECT_EQ(dialog.rules.rules.back(), (AutoProfileRule{"steam", 3})) << "the game's profile";
}

TEST_F(AutoProfilesDialogTest, CancelKeepsTheRulesAsTheyWere) {
    const AutoProfileRules given = dialog.rules;
    const int result = Run([this] {
        // The removal happens in the open dialog only; after Escape the rules must equal the copy
        // taken before, with game still in them.
        Find<ui::CListUI>("auto_profiles_rule_list")->SelectItem(0);
        Click("auto_profiles_remove_btn");
        QTest::keyClick(dialog.GetWidget(), Qt::Key_Escape);
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dialog.rules, given);
}

TEST_F(AutoProfilesDialogTest, SaysWhenTheDesktopDoesNotTellTheActiveWindow) {
    for (const bool available : {true, false}) {
        // A window of its own rather than the fixture's dialog, so no running applications are
        // set.
        CAutoProfilesWnd window;
        window.available = available;
        ASSERT_TRUE(window.Create(nullptr, QString(), ui::kDialogStyle, ui::kWsExToolWindow));
        // In Qt a child of a hidden window never counts as visible, so the window has to be shown
        // before the checks below mean anything.
        window.ShowWindow(true);
        ui::CControlUI* note = window.GetPaintManager().FindControl("auto_profiles_unavailable");
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->GetWidget()->isVisible(), !available);
        EXPECT_FALSE(window.GetPaintManager()
                         .FindControl("auto_profiles_running_combo")
                         ->GetWidget()
                         ->isVisible())
            << "no running applications given";
        window.Close(0);
    }
}

} // namespace
} // namespace mirab::dialogs
