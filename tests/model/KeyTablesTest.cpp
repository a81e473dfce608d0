/*
 * Checks the lookup tables for button functions and keys, and the texts shown for them. A function
 * code leads to device bytes and a text, a virtual key leads through the keyboard layout to a key
 * usage, and a usage leads to its text id. Inputs without an entry are tested too and must give an
 * empty result.
 */
#include "model/DisplayText.h"
#include "model/FunctionTable.h"
#include "model/KeyUsageTable.h"
#include "model/Utf16.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace mirab {
namespace {

TEST(FunctionTable, RowsTextsAndDeviceBytes) {
    std::set<int> codes;
    int withBytes = 0;
    int withText = 0;
    for (const FunctionRow& row : FunctionTable) {
        codes.insert(row.code);
        withBytes += row.hasDeviceBytes ? 1 : 0;
        withText += row.textId.empty() ? 0 : 1;
    }
    // The set drops repeated codes, so equal sizes mean that no code occurs twice.
    EXPECT_EQ(codes.size(), FunctionTable.size());
    EXPECT_EQ(withBytes, 61);
    EXPECT_EQ(withText, 55);
}

TEST(FunctionTable, DeviceBytesByCode) {
    // Codes 117 and 119 have a text in ButtonFunctionText, yet their device bytes are all zero, as
    // are those of 255.
    const std::pair<int, DeviceBytes> cases[] = {
        {0, {1, 0, 0}},    {5, {5, 0, 0}},   {16, {17, 0, 0}},  {17, {18, 0, 0}},
        {21, {43, 0, 0}},  {23, {41, 0, 0}}, {32, {17, 1, 27}}, {40, {5, 1, 4}},
        {42, {17, 4, 61}}, {44, {17, 8, 7}}, {49, {17, 1, 45}}, {56, {54, 0, 0}},
        {88, {29, 0, 0}},  {89, {35, 0, 0}}, {115, {20, 0, 0}}, {117, {0, 0, 0}},
        {119, {0, 0, 0}},  {15, {0, 0, 0}},  {255, {0, 0, 0}},
    };
    for (const auto& [code, bytes] : cases) {
        EXPECT_EQ(FunctionDeviceBytes(static_cast<FunctionCode>(code)), bytes) << "code " << code;
    }
}

// The casts keep only the low eight bits, so codes and usages must lie between 0 and 255.
ButtonEntry Button(int functionCode, int keyUsage = 0, std::u16string_view macroName = {}) {
    ButtonEntry entry{};
    entry.functionCode = static_cast<std::uint8_t>(functionCode);
    entry.keyUsage = static_cast<std::uint8_t>(keyUsage);
    SetFieldText(entry.macroName, macroName);
    return entry;
}

TEST(ButtonFunctionText, ByFunctionCode) {
    struct Case {
        ButtonEntry entry;
        std::u16string text;
        bool isTextId;
    };
    // Code 16 takes its text from the key usage, so usage 4 gives key_A and usage 102 gives
    // nothing. Code 17 shows the macro name as it is: a macro named left_click_text must not be
    // looked up as a text id. Other codes ignore a macro name left in the entry.
    const Case cases[] = {
        {Button(1), u"left_click_text", true},
        {Button(23), u"", true},
        {Button(117), u"power_text", true},
        {Button(119), u"wake_up_text", true},
        {Button(200), u"", true},
        {Button(16, 4), u"key_A", true},
        {Button(16, 102), u"", true},
        {Button(17, 0, u"left_click_text"), u"left_click_text", false},
        {Button(1, 0, u"Macro1"), u"left_click_text", true},
    };
    for (const Case& c : cases) {
        const FunctionText shown = ButtonFunctionText(c.entry);
        // A std::uint8_t would be printed as a character, so the code is widened to int first.
        EXPECT_EQ(shown.text, c.text) << "code " << int{c.entry.functionCode};
        EXPECT_EQ(shown.isTextId, c.isTextId) << "code " << int{c.entry.functionCode};
    }
}

TEST(ButtonFunctionText, MacroNameWithoutNulEndsAtTheField) {
    ButtonEntry entry = Button(17);
    // Fills the field to its last unit, so a reader that looks only for a NUL would run past it.
    std::fill(std::begin(entry.macroName), std::end(entry.macroName), u'm');
    EXPECT_EQ(ButtonFunctionText(entry).text, std::u16string(kMacroNameUnits, u'm'));
}

TEST(KeyUsageTable, ScanCodesBelongToThePositionalKeysAndAreUnique) {
    std::set<int> scanCodes;
    for (std::size_t i = 0; i < KeyUsageTable.size(); ++i) {
        const KeyUsageRow& row = KeyUsageTable[i];
        const bool positional = row.usage >= 4 && row.usage <= 69;
        EXPECT_EQ(row.scanCode != 0, positional) << "row " << i;
        // insert reports false for a code already seen. Rows with code 0 skip the insert, since
        // several may share it.
        EXPECT_TRUE(row.scanCode == 0 || scanCodes.insert(row.scanCode).second) << "row " << i;
    }
    // Usages 4 to 69 are 66 numbers, so with 65 codes at least one of them has no row of its own.
    EXPECT_EQ(scanCodes.size(), 65u);
}

// A German-style layout: the keys labelled Y and Z trade places.
class SwappedYzLayout : public KeyboardLayout {
public:
    // An override wins, even when it is 0. Other keys report the scan code of their own row, as on
    // an unchanged layout, and a key without a row gives 0.
    std::int32_t ScanCodeOf(std::int32_t virtualKey) const override {
        const auto special = overrides.find(virtualKey);
        if (special != overrides.end()) {
            return special->second;
        }
        const KeyUsageRow* row = FindKeyRow(virtualKey);
        return row == nullptr ? 0 : row->scanCode;
    }

    std::map<std::int32_t, std::int32_t> overrides = {
        {'Y', 44}, {'Z', 21}, {44, 30}, // Print Screen claims the A key: it must never be asked
        {241, 30},                      // nor must a mouse button
        {'Q', 0},                       // a key the layout does not have
        {'W', 86},                      // the extra ISO key, which has no row
    };
};

TEST(VirtualKeyToUsage, FollowsThePhysicalKey) {
    const SwappedYzLayout layout;
    // 'Z' is at scan code 21, whose row has usage 28, so it gives 28 and 'Y' gives 29. 'Q' has no
    // scan code and 'W' has one without a row, so both fall back to their own usages, 20 and 26.
    // Print Screen and mouse button 241 keep 70 and 241 although the layout claims the A key for
    // them.
    const std::tuple<int, bool, int> cases[] = {
        {'A', true, 4},   {'Z', true, 28}, {'Y', true, 29},  {'0', true, 39}, {'Q', true, 20},
        {'W', true, 26},  {13, true, 40},  {192, true, 53},  {123, true, 69}, {44, true, 70},
        {103, true, 95},  {102, true, 94}, {160, true, 225}, {92, true, 231}, {241, true, 241},
        {248, true, 248}, {124, false, 0}, {245, false, 0},  {0, false, 0},   {-1, false, 0},
    };
    for (const auto& [virtualKey, found, usage] : cases) {
        const UsageLookup result = VirtualKeyToUsage(virtualKey, layout);
        EXPECT_EQ(result.found, found) << "virtual key " << virtualKey;
        EXPECT_EQ(result.usage, usage) << "virtual key " << virtualKey;
    }
}

TEST(UsageTextId, KeyNames) {
    const std::pair<int, std::u16string_view> cases[] = {
        {4, u"key_A"},
        {29, u"key_Z"},
        {30, u"key_1"},
        {39, u"key_0"},
        {42, u"key_BackSpace"},
        {49, u"key_xiexian"},
        {50, u"\uFFE5"},
        {57, u"key_Caplk"},
        {69, u"key_F12"},
        {70, u"key_Print Scr"},
        {83, u"key_Num Lock"},
        {88, u"key_Num_Enter"},
        {95, u"key_Num_7"},
        {99, u"key_Num_."},
        {100, u"key_\\"},
        {101, u"key_APP"},
        {130, u"Sleep"},
        {136, u"Kana/Roma"},
        {221, u"`"},
        {224, u"key_LCtrl"},
        {231, u"key_RWin"},
        {241, u"L_Button"},
        {245, u"Forward_Button"},
        {0, u""},
        {3, u""},
        {102, u""},
        {246, u""},
        {-1, u""},
    };
    for (const auto& [usage, textId] : cases) {
        EXPECT_EQ(UsageTextId(usage), textId) << "usage " << usage;
    }
}

TEST(DpiDisplayText, HundredsWithTheTopLevelAsTwelveThousand) {
    // The value is multiplied by 100, except that exactly 100 gives 12000. It is no threshold: 101
    // gives 10100 again.
    const std::pair<int, std::u16string_view> cases[] = {
        {8, u"800"}, {99, u"9900"}, {100, u"12000"}, {101, u"10100"}, {1, u"100"}, {0, u"0"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(DpiDisplayText(value), text) << "value " << value;
    }
}

} // namespace
} // namespace mirab
