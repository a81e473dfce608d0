// What callers from outside the window may ask for, and what they are refused.
#include "app/ControlArguments.h"
#include "app/ButtonFunctionName.h"

#include "model/ButtonMacroSync.h"
#include "model/FactoryDefaults.h"
#include "model/Utf16.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace mirab::app::test {
namespace {

TEST(ControlArgumentsTest, NumbersOutsideTheirRangesAreRefused) {
    struct Case {
        // A check returns an empty string for a good value and otherwise the message for the
        // caller.
        std::string (*check)(std::int32_t);
        std::int32_t value;
        bool fine;
    };
    // Each range is tried at or just past an end. DPI has more to it: 4050 is refused for lying
    // between two hundreds, and 10000 for lying in the gap between 9900 and 12000.
    for (const Case& c :
         {Case{CheckProfileNumber, 1, true}, Case{CheckProfileNumber, 5, true},
          Case{CheckProfileNumber, 0, false}, Case{CheckProfileNumber, 6, false},
          Case{CheckDpiLevelNumber, 8, true}, Case{CheckDpiLevelNumber, 9, false},
          Case{CheckDpiLevelNumber, -1, false}, Case{CheckButtonNumber, 24, true},
          Case{CheckButtonNumber, 25, false}, Case{CheckDpi, 100, true}, Case{CheckDpi, 9900, true},
          Case{CheckDpi, 12000, true}, Case{CheckDpi, 10000, false}, Case{CheckDpi, 4050, false},
          Case{CheckDpi, 0, false}, Case{CheckPollingRate, 1000, true},
          Case{CheckPollingRate, 125, true}, Case{CheckPollingRate, 2000, false}}) {
        EXPECT_EQ(c.check(c.value).empty(), c.fine) << c.value;
    }
    EXPECT_EQ(CheckDpiLevelNumber(9), "DPI level 9 does not exist: it is 1 to 8");
}

TEST(ControlArgumentsTest, DpiAndPollingRatesTranslateAsThePagesShowThem) {
    EXPECT_EQ(StoredDpi(4000), 40);
    // DPI is stored in hundreds, so 4000 becomes 40, but 12000 is stored as 100 and not 120. A
    // plain division would turn 10000 into that same 100, and ShownDpi could not tell the two
    // apart.
    EXPECT_EQ(StoredDpi(12000), 100);
    EXPECT_EQ(ShownDpi(100), 12000);
    EXPECT_EQ(ShownDpi(StoredDpi(9900)), 9900);
    EXPECT_EQ(PollingRateIndex(500), 2);
    EXPECT_EQ(PollingRateHz(3), 1000);
    EXPECT_EQ(PollingRateHz(7), 500) << "a choice the report does not know goes as 500 Hz";
}

TEST(ControlArgumentsTest, LightingIsCheckedWholeAndStoredAsThePageStoresIt) {
    // Each of these has a single fault: an unknown mode, brightness 9, speed 10, and a colour one
    // above 0xFFFFFF. The accepted one after them also shows that upper and lower case do not
    // matter in a mode name.
    EXPECT_NE(CheckLighting({"disco"}), "");
    EXPECT_NE(CheckLighting({"wave", 9}), "");
    EXPECT_NE(CheckLighting({"wave", kKeep, 10}), "");
    EXPECT_NE(CheckLighting({"wave", kKeep, kKeep, 0x1000000}), "");
    EXPECT_EQ(CheckLighting({"Colour-Cycle", 1, 0, 0xFFFFFF, true}), "");

    ProfileRecord profile{};
    // Values unlike those applied below, so that a field kept by kKeep can be told from one that
    // was overwritten.
    profile.lightBrightness = 3;
    profile.breathingSpeed = 4;
    profile.lightColour = 0x00112233;
    profile.lightColourIsDefault = 1;
    ApplyLighting({"steady", kKeep, kKeep, 0xFF5400, true}, profile);
    EXPECT_EQ(profile.lightMode, 1);
    EXPECT_EQ(profile.lightBrightness, 3);
    EXPECT_EQ(profile.breathingSpeed, 4);
    // Compared as bytes in memory, because the record holds red first; as a number the field would
    // read differently depending on the machine's byte order.
    const std::uint8_t bytes[4] = {0xFF, 0x54, 0x00, 0x00}; // R, G, B, 0
    EXPECT_EQ(std::memcmp(&profile.lightColour, bytes, 4), 0);
    // Giving a colour also clears the mark that the default one is in use.
    EXPECT_EQ(profile.lightColourIsDefault, 0);
    EXPECT_EQ(profile.lightDirection, 1);

    // The colour is left out here and must survive from the call before. Speed 0 is a real value
    // and is stored, unlike kKeep.
    ApplyLighting({"off", 8, 0}, profile);
    EXPECT_EQ(profile.lightBrightness, 8);
    EXPECT_EQ(profile.breathingSpeed, 0);
    EXPECT_EQ(std::memcmp(&profile.lightColour, bytes, 4), 0) << "the colour is kept";
    EXPECT_EQ(LightingModeName(profile.lightMode), "off");
}

class ButtonFunctionNameTest : public testing::Test {
protected:
    void SetUp() override {
        ApplyProfileDefaults(profile);
        MacroRecord macro{};
        SetFieldText(macro.name, u"Burst");
        macro.actionCount = 2;
        macro.actions[0] = {4, kMacroPress, 10};
        // The empty macro takes index 0, so Burst sits at 1 and a macro index merely left at zero
        // would be noticed.
        library.Append(MacroRecord{});
        library.Append(macro);
    }

    ProfileRecord profile{};
    MacroLibrary library;
};

TEST_F(ButtonFunctionNameTest, NamesGiveTheEntryThePagesGroupAndCode) {
    struct Case {
        int button;
        const char* function;
        int group;
        int code;
    };
    // "default" gives group 0 and the factory code of that very button, hence the lookup with the
    // same index 6. Both keys give the same group and code.
    for (const Case& c : {Case{1, "left_click_text", 1, 1}, Case{3, "dpi_up_text", 2, 7},
                          Case{3, "profile_cycle_text", 3, 54}, Case{8, "mute_text", 5, 71},
                          Case{8, "sleep_text", 6, 118}, Case{8, "copy_text", 8, 33},
                          Case{6, "default", 0, DefaultButtonFunctions[6]},
                          Case{12, "key:A", 4, 16}, Case{12, "key:f1", 4, 16}}) {
        // A copy, so that every case starts from the default profile.
        ButtonEntry entry = profile.buttons[c.button];
        EXPECT_EQ(AssignButtonFunction(entry, c.button, c.function, library), "") << c.function;
        EXPECT_EQ(entry.functionGroup, c.group) << c.function;
        EXPECT_EQ(entry.functionCode, c.code) << c.function;
    }
    ButtonEntry entry = profile.buttons[5];
    ASSERT_EQ(AssignButtonFunction(entry, 5, "key:A", library), "");
    // Which key it is goes into keyUsage, as group and code are alike for A and F1.
    EXPECT_EQ(entry.keyUsage, 4);
}

TEST_F(ButtonFunctionNameTest, AMacroIsCopiedIntoTheButtonByName) {
    // A reference this time: the macro is written into the profile's own button. The name is found
    // although its case differs from the library's.
    ButtonEntry& entry = profile.buttons[9];
    ASSERT_EQ(AssignButtonFunction(entry, 9, "macro:burst", library), "");
    EXPECT_EQ(entry.functionCode, kFunctionMacro);
    EXPECT_EQ(entry.functionGroup, 7);
    EXPECT_EQ(entry.macroLibraryIndex, 1);
    EXPECT_EQ(FieldText(entry.macroName), u"Burst");
    EXPECT_EQ(entry.macroActionCount, 2);
    EXPECT_EQ(entry.macroRepeatCount, 1);
    // Compares the actions themselves, which name and count alone would not vouch for.
    EXPECT_TRUE(CompareButtonMacro(library, entry).actionsEqual);
}

TEST_F(ButtonFunctionNameTest, UnknownNamesChangeNothing) {
    for (const char* function : {"", "left_click", "key:", "key:NoSuchKey", "key:L_Button",
                                 "macro:Missing", "titl_left_text", "button_off"}) {
        ButtonEntry entry = profile.buttons[4];
        EXPECT_NE(AssignButtonFunction(entry, 4, function, library), "") << function;
        // The whole entry is compared, so a name refused only after some field had been written
        // would fail here.
        EXPECT_EQ(std::memcmp(&entry, &profile.buttons[4], sizeof entry), 0) << function;
    }
}

TEST_F(ButtonFunctionNameTest, TheLastLeftClickStays) {
    ButtonEntry entry = profile.buttons[0];
    ASSERT_EQ(AssignButtonFunction(entry, 0, "right_click_text", library), "");
    // The profile still holds the old function; the changed copy is passed beside it, so the
    // question can be asked before anything is stored.
    EXPECT_TRUE(TakesLastLeftClick(profile, 0, entry));
    profile.buttons[3].functionCode = 1; // a second left click elsewhere
    EXPECT_FALSE(TakesLastLeftClick(profile, 0, entry));
    // Button 0 has the only left click again. Giving button 2 one as well takes none away, so that
    // is allowed.
    profile.buttons[3].functionCode = 4;
    ButtonEntry left = profile.buttons[2];
    ASSERT_EQ(AssignButtonFunction(left, 2, "left_click_text", library), "");
    EXPECT_FALSE(TakesLastLeftClick(profile, 2, left));
}

} // namespace
} // namespace mirab::app::test
