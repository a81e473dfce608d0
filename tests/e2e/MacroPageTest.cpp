// The macro page, walked with the pointer and the keyboard: macros made and saved on the
// page, shared as ".macro" files and carried to a button that uses them.
#include "ButtonPagePlaces.h"
#include "MacroPagePlaces.h"
#include "PageDriver.h"
#include "Rig.h"
#include "SavedFiles.h"

#include "RunCommand.h"
#include "TempDataDir.h"
#include "model/MacroRecord.h"
#include "model/SettingsBlock.h"
#include "model/Utf16.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

namespace mirab::e2e {
namespace {

void StoreMacro(const Rig& rig, const MacroRecord& macro) {
    std::filesystem::create_directories(MacroDataFile(rig).parent_path());
    test::WriteAll(MacroDataFile(rig),
                   std::string(reinterpret_cast<const char*>(&macro), sizeof macro));
}

class MacroPage : public PageDriver {
public:
    using PageDriver::PageDriver;
    bool Start() {
        if (!rig_.X().Running() || !rig_.StartMouse()) {
            return false;
        }
        rig_.StartApp();
        return rig_.WaitForShownMain() &&
               WaitUntil([&] { return ReadSettings(rig_).has_value(); }, kStartTimeout);
    }
    // On the button page: button 18 gets the first macro of the list, applied.
    void AssignFirstMacroToButton18() const {
        Click(kButtonPageTab);
        const std::size_t before = rig_.ReportLog().size();
        Click(ButtonControl(18));
        Click(kGroupCombo);
        Keys("Escape End Up"); // the macro group, the one before the last
        Click(kMacroCombo);
        Keys("Escape Home");
        Click(kApplyButton);
        ASSERT_TRUE(WaitUntil(
            [&] {
                const auto block = ReadSettings(rig_);
                return block && block->profiles[0].buttons[17].functionCode == kFunctionMacro;
            },
            kEventTimeout));
        ExpectButtonReportsSince(before);
    }
    // The mouse took, from that log line on, what a button apply of the saved file sends.
    void ExpectButtonReportsSince(std::size_t first) const {
        const std::vector<std::string> expected = ExpectedButtonReports(rig_);
        ASSERT_FALSE(expected.empty());
        ASSERT_TRUE(WaitUntil([&] { return ReportsSince(first).size() >= expected.size(); },
                              kEventTimeout));
        EXPECT_EQ(ReportsSince(first), expected);
    }
    // The log lines from the given one on.
    std::vector<std::string> ReportsSince(std::size_t first) const {
        const std::vector<std::string> log = rig_.ReportLog();
        return first < log.size() ? std::vector<std::string>(
                                        log.begin() + static_cast<std::ptrdiff_t>(first), log.end())
                                  : std::vector<std::string>();
    }
};

// The names and directions mirabctl shows for the first macro of macro.data, in order.
std::vector<std::string> ShownActions(const Rig& rig) {
    const test::CommandRun run =
        test::RunCommand(Binary("mirabctl") + " show " + MacroDataFile(rig).string());
    std::vector<std::string> shown;
    std::istringstream out(run.out);
    std::string name;
    for (std::string line; std::getline(out, line);) {
        const auto value = [&line] {
            const std::size_t colon = line.find(": \"");
            return line.substr(colon + 3, line.rfind('"') - colon - 3);
        };
        if (line.find("\"keyName\"") != std::string::npos) {
            name = value();
        } else if (line.find("\"direction\"") != std::string::npos) {
            shown.push_back(name + " " + value());
        }
    }
    return shown;
}

// Under a window manager, every turn to another page with unsaved changes shows the
// warning, and the keyboard answers it: a warning that stays unmapped would leave a main
// window that takes no input, with nothing on the screen to answer.
TEST(MacroPageTest, UnderAWindowManagerTheSaveFirstWarningShowsEachTimeAndTakesEscape) {
    Rig rig;
    ASSERT_TRUE(rig.X().Running());
    ASSERT_TRUE(rig.X().StartWindowManager());
    ASSERT_TRUE(rig.StartMouse());
    Process& app = rig.StartApp();
    ASSERT_TRUE(rig.WaitForShownMain()) << app.Output();
    MacroPage page(rig);
    page.Click(kMacroPageTab);
    page.Click(kNewMacroButton);
    page.Click(kInsertClicksBox);
    page.Click(kInsertLeftClick); // unsaved now
    constexpr Offset kOtherTabs[] = {{272, 79}, kButtonPageTab, {440, 79}};
    for (int round = 0; round < 6; ++round) {
        rig.ClickInMain(kOtherTabs[round % 3]);
        ASSERT_TRUE(WaitUntil([&] { return rig.Popups(app).size() == 1; }, kEventTimeout))
            << "round " << round << ": no warning on the screen";
        page.Keys("Escape");
        ASSERT_TRUE(WaitUntil([&] { return rig.Popups(app).empty(); }, kEventTimeout))
            << "round " << round << ": Escape did not answer the warning";
    }
    rig.Screenshot("still-on-the-macro-page");
}

TEST(MacroPageTest, ExportThenImportGivesAByteEqualCopyNamedWithASuffix) {
    Rig rig;
    MacroRecord macro{};
    SetFieldText(macro.name, u"Alpha");
    macro.actionCount = 3;
    macro.actions[0] = {0x04, kMacroPress, 80};
    macro.actions[1] = {kMacroMouseLeft, kMacroPress, 20};
    macro.actions[2] = {kMacroMouseLeft, kMacroRelease, 0};
    StoreMacro(rig, macro);
    MacroPage page(rig);
    ASSERT_TRUE(page.Start());
    page.Click(kMacroPageTab);
    page.Click(kFirstMacroRow);

    // Saved under a name without an extension: ".macro" goes on.
    const std::filesystem::path typed = rig.Folder() / "shared";
    page.Click(kExportMacroButton);
    ASSERT_TRUE(rig.AnswerFileDialog("Save As", typed.string()));
    const std::filesystem::path file = rig.Folder() / "shared.macro";
    ASSERT_TRUE(WaitUntil([&] { return test::ReadAll(file).size() == sizeof(MacroRecord); },
                          kEventTimeout));
    EXPECT_EQ(test::ReadAll(file),
              std::string(reinterpret_cast<const char*>(&macro), sizeof macro));

    page.Click(kImportMacroButton);
    ASSERT_TRUE(rig.AnswerFileDialog("Open", file.string()));
    ASSERT_TRUE(WaitUntil([&] { return StoredMacros(rig).size() == 2; }, kEventTimeout));
    const MacroRecord copy = StoredMacros(rig)[1];
    EXPECT_EQ(FieldText(copy.name), u"Alpha_1");
    EXPECT_EQ(std::memcmp(&copy.repeatCount, &macro.repeatCount,
                          sizeof macro - offsetof(MacroRecord, repeatCount)),
              0);
    rig.Screenshot("imported");
}

TEST(MacroPageTest, AMacroMadeOnThePageAndAssignedToAButtonSendsTheSavedReports) {
    Rig rig;
    MacroPage page(rig);
    ASSERT_TRUE(page.Start());
    page.Click(kMacroPageTab);
    page.Click(kNewMacroButton);
    page.Click(kInsertClicksBox);
    page.Click(kInsertLeftClick);
    page.Click(kInsertLeftClick);
    rig.Screenshot("made");
    page.Click(kSaveButton);
    ASSERT_TRUE(WaitUntil(
        [&] {
            const auto macros = StoredMacros(rig);
            return macros.size() == 1 && macros[0].actionCount == 4;
        },
        kEventTimeout));
    const MacroRecord made = StoredMacros(rig)[0];
    EXPECT_EQ(FieldText(made.name), u"Macro 1");
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(made.actions[i].key, kMacroMouseLeft) << i;
        EXPECT_EQ(made.actions[i].direction, i % 2 == 0 ? kMacroPress : kMacroRelease) << i;
        EXPECT_EQ(made.actions[i].delay, 10) << i; // the default delay
    }

    page.AssignFirstMacroToButton18();
    const ButtonEntry entry = ReadSettings(rig)->profiles[0].buttons[17];
    EXPECT_EQ(FieldText(entry.macroName), u"Macro 1");
    EXPECT_EQ(entry.macroActionCount, 4);
    EXPECT_EQ(std::memcmp(entry.macroActions, made.actions, sizeof made.actions), 0);

    // A change saved on the macro page reaches the button and the mouse.
    page.Click(kMacroPageTab);
    const std::size_t beforeEdit = rig.ReportLog().size();
    page.Click(kInsertLeftClick);
    page.Click(kSaveButton);
    ASSERT_TRUE(WaitUntil(
        [&] {
            const auto block = ReadSettings(rig);
            return block && block->profiles[0].buttons[17].macroActionCount == 6;
        },
        kEventTimeout));
    page.ExpectButtonReportsSince(beforeEdit);
}

TEST(MacroPageTest, RecordedLettersAndClickAreSavedWithTheDefaultDelayAndCarriedToAButton) {
    Rig rig;
    MacroPage page(rig);
    ASSERT_TRUE(page.Start());
    page.Click(kMacroPageTab);
    page.Click(kNewMacroButton);
    page.Click(kRecordBox);
    page.Keys("a b");
    page.PointAt(kEmptyEditor); // away from the record box: mouse buttons count now
    page.Click(kEmptyEditor);
    rig.Screenshot("recording");
    page.PointAt(kRecordBox); // back over the box: the click that stops is not recorded
    page.Click(kRecordBox);
    page.Click(kSaveButton);
    ASSERT_TRUE(WaitUntil(
        [&] {
            const auto macros = StoredMacros(rig);
            return macros.size() == 1 && macros[0].actionCount == 6;
        },
        kEventTimeout));
    EXPECT_EQ(ShownActions(rig),
              (std::vector<std::string>{"key_A press", "key_A release", "key_B press",
                                        "key_B release", "L_Button press", "L_Button release"}));
    const MacroRecord recorded = StoredMacros(rig)[0];
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(recorded.actions[i].delay, 10) << i;
    }

    page.AssignFirstMacroToButton18();
    const ButtonEntry entry = ReadSettings(rig)->profiles[0].buttons[17];
    EXPECT_EQ(entry.macroActionCount, 6);
    EXPECT_EQ(std::memcmp(entry.macroActions, recorded.actions, sizeof recorded.actions), 0);
}

} // namespace
} // namespace mirab::e2e
