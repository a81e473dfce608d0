// The button page, walked with the pointer and the keyboard: one button per function
// group is changed and applied; the settings file and the reports the mouse took follow.
#include "ButtonPagePlaces.h"
#include "PageDriver.h"
#include "Rig.h"
#include "SavedFiles.h"

#include "TempDataDir.h"
#include "model/FactoryDefaults.h"
#include "model/MacroRecord.h"
#include "model/SettingsBlock.h"
#include "model/Utf16.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace mirab::e2e {
namespace {

constexpr int kKeyboardGroup = 4;
constexpr int kMacroGroup = 7;

struct Step {
    const char* name;
    int button; // as numbered on the page, 1..24
    int group;
    int item;         // in the group's combo; for the keyboard group unused
    const char* keys; // typed once the group is shown (keyboard group), else empty
    std::uint8_t code;
    std::uint8_t usage; // keyboard group only
};

class ButtonPage : public PageDriver {
public:
    using PageDriver::PageDriver;

    // A combo is opened by the click; Escape closes its list and leaves it focused, and
    // the arrow keys then pick items as the user's choice.
    void PickItem(Offset combo, int item) const {
        Click(combo);
        Keys("Escape Home" + Repeat(" Down", item));
    }
    // Arrowing over the keyboard group only shows it; Enter chooses the group shown, and
    // the keyboard group's key box then takes the next key.
    void PickGroup(int group) const {
        PickItem(kGroupCombo, group);
        Keys("Return");
    }

private:
    static std::string Repeat(const std::string& key, int times) {
        std::string keys;
        for (int i = 0; i < times; ++i) {
            keys += key;
        }
        return keys;
    }
};

void StoreMacros(const Rig& rig) {
    const std::filesystem::path file = rig.Folder() / "data" / "ms_1" / "macro.data";
    std::filesystem::create_directories(file.parent_path());
    std::string bytes;
    for (const char16_t* name : {u"Alpha", u"Burst"}) {
        MacroRecord macro{};
        SetFieldText(macro.name, name);
        macro.actionCount = 2;
        macro.actions[0] = {4, kMacroPress, 30};
        macro.actions[1] = {4, kMacroRelease, 30};
        bytes.append(reinterpret_cast<const char*>(&macro), sizeof macro);
    }
    test::WriteAll(file, bytes);
}

// The program up with its settings saved, showing the button page.
bool StartOnButtonPage(Rig& rig) {
    if (!rig.X().Running() || !rig.StartMouse()) {
        return false;
    }
    rig.StartApp();
    if (!rig.WaitForShownMain() ||
        !WaitUntil([&] { return ReadSettings(rig).has_value(); }, kStartTimeout)) {
        return false;
    }
    ButtonPage(rig).Click(kButtonPageTab);
    return true;
}

// Waits until the saved entry of button index satisfies done.
bool WaitForStored(const Rig& rig, int index, const std::function<bool(const ButtonEntry&)>& done) {
    return WaitUntil(
        [&] {
            const auto block = ReadSettings(rig);
            return block && done(block->profiles[0].buttons[index]);
        },
        kEventTimeout);
}

TEST(ButtonPageTest, OneButtonPerGroupIsStoredAndSentAsTheSavedFileSays) {
    Rig rig;
    StoreMacros(rig);
    ASSERT_TRUE(StartOnButtonPage(rig));
    ButtonPage page(rig);

    const Step steps[] = {
        {"mouse", 7, 1, 8, "", 9, 0}, // double click
        {"DPI", 13, 2, 1, "", 7, 0},  // DPI +
        {"profile", 14, 3, 2, "", 56, 0},    {"keyboard", 15, 4, 0, "y", 16, 28},
        {"multimedia", 16, 5, 7, "", 71, 0}, // mute
        {"system", 17, 6, 1, "", 118, 0},    // sleep
        {"macro", 18, 7, 1, "", 17, 0},      // the second macro
        {"shortcut", 19, 8, 2, "", 34, 0},   // paste
        {"default", 7, 0, 0, "", 44, 0},     // back to show desktop
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const std::size_t before = rig.ReportLog().size();
        page.Click(ButtonControl(step.button));
        page.PickGroup(step.group);
        if (step.group == kKeyboardGroup) {
            page.Keys(step.keys);
        } else if (step.group == kMacroGroup) {
            page.PickItem(kMacroCombo, step.item);
            page.Click(kRepeatEdit);
            page.Keys("ctrl+a 3");
        } else if (step.group != 0) {
            page.PickItem(kFunctionCombo, step.item);
        }
        rig.Screenshot(std::string("before-apply-") + step.name);
        page.Click(kApplyButton);

        const int index = step.button - 1;
        ASSERT_TRUE(WaitForStored(
            rig, index, [&](const ButtonEntry& e) { return e.functionCode == step.code; }));
        const ButtonEntry entry = ReadSettings(rig)->profiles[0].buttons[index];
        EXPECT_EQ(entry.functionGroup, step.group);
        if (step.group == kKeyboardGroup) {
            EXPECT_EQ(entry.keyUsage, step.usage);
        }
        if (step.group == kMacroGroup) {
            EXPECT_EQ(FieldText(entry.macroName), std::u16string_view(u"Burst"));
            EXPECT_EQ(entry.macroRepeatCount, 3);
            EXPECT_EQ(entry.macroActionCount, 2);
        }
        const std::vector<std::string> expected = ExpectedButtonReports(rig);
        ASSERT_FALSE(expected.empty());
        ASSERT_TRUE(WaitUntil([&] { return rig.ReportLog().size() >= before + expected.size(); },
                              kEventTimeout));
        const std::vector<std::string> log = rig.ReportLog();
        EXPECT_EQ(
            std::vector<std::string>(log.begin() + static_cast<std::ptrdiff_t>(before), log.end()),
            expected);
    }
}

// With no input hook at all, a key typed into the window while the key edit waits is the
// button's key. (Single keys: with the hook, the last key released of a chord wins.)
TEST(ButtonPageTest, KeysTypedIntoTheWindowAreTakenWithoutAHook) {
    Rig rig;
    ASSERT_TRUE(StartOnButtonPage(rig));
    ButtonPage page(rig);
    constexpr int kButton = 20;
    page.Click(ButtonControl(kButton));
    page.PickGroup(kKeyboardGroup);
    struct Case {
        const char* keys;
        std::uint8_t usage;
    };
    const Case cases[] = {
        {"a", 4},   {"shift+2", 31},     {"Control_R", 228}, {"KP_Divide", 84},
        {"F5", 62}, {"bracketleft", 47}, {"Return", 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        if (std::string(c.keys).starts_with("setxkbmap")) {
            rig.X().Run(c.keys);
            Settle();
            continue;
        }
        page.Keys(c.keys);
        rig.Screenshot(std::string("before-apply-") + c.keys);
        page.Click(kApplyButton);
        EXPECT_TRUE(WaitForStored(rig, kButton - 1, [&](const ButtonEntry& e) {
            return e.functionCode == 16 && e.functionGroup == 4 && e.keyUsage == c.usage;
        }));
        page.Click(ButtonControl(kButton)); // a keyboard button waits for its key at once
    }
}

} // namespace
} // namespace mirab::e2e
