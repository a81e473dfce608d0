/*
 * Translates virtual keys into the usages the device sends, and usages into the ids of their
 * names. VirtualKeyToUsage finds the key's row with FindKeyRow; for a key in the positional range
 * it then asks the layout for the scan code and searches the same table again by that code.
 * UsageTextId works on a separate name list, so a usage can have a row without a name or a name
 * without a row. Both tables are constant, and the layout passed in is the only outside input.
 */
#include "KeyUsageTable.h"

#include <algorithm>

namespace mirab {

// Searched by two columns: virtual key first, then scan code. The nonzero scan codes are unique,
// so a position leads to one usage; a duplicate would hide the later row. Keep kKeyUsageRowCount
// equal to the number of rows, because missing ones become all-zero rows and virtual key 0 would
// then count as found.
const std::array<KeyUsageRow, kKeyUsageRowCount> KeyUsageTable = {{
    // Letters A..Z.
    {65, 4, 30},
    {66, 5, 48},
    {67, 6, 46},
    {68, 7, 32},
    {69, 8, 18},
    {70, 9, 33},
    {71, 10, 34},
    {72, 11, 35},
    {73, 12, 23},
    {74, 13, 36},
    {75, 14, 37},
    {76, 15, 38},
    {77, 16, 50},
    {78, 17, 49},
    {79, 18, 24},
    {80, 19, 25},
    {81, 20, 16},
    {82, 21, 19},
    {83, 22, 31},
    {84, 23, 20},
    {85, 24, 22},
    {86, 25, 47},
    {87, 26, 17},
    {88, 27, 45},
    {89, 28, 21},
    {90, 29, 44},
    // Digits 1..9, 0.
    {49, 30, 2},
    {50, 31, 3},
    {51, 32, 4},
    {52, 33, 5},
    {53, 34, 6},
    {54, 35, 7},
    {55, 36, 8},
    {56, 37, 9},
    {57, 38, 10},
    {48, 39, 11},
    // Return, Escape, Backspace, Tab, Space.
    {13, 40, 28},
    {27, 41, 1},
    {8, 42, 14},
    {9, 43, 15},
    {32, 44, 57},
    // - = [ ] \ ; ' ` , . /
    {189, 45, 12},
    {187, 46, 13},
    {219, 47, 26},
    {221, 48, 27},
    {220, 49, 43},
    {186, 51, 39},
    {222, 52, 40},
    {192, 53, 41},
    {188, 54, 51},
    {190, 55, 52},
    {191, 56, 53},
    // Caps Lock, F1..F12.
    {20, 57, 58},
    {112, 58, 59},
    {113, 59, 60},
    {114, 60, 61},
    {115, 61, 62},
    {116, 62, 63},
    {117, 63, 64},
    {118, 64, 65},
    {119, 65, 66},
    {120, 66, 67},
    {121, 67, 68},
    {122, 68, 87},
    {123, 69, 88},
    // Print Screen, Scroll Lock, Pause; the navigation block; the arrows.
    {44, 70, 0},
    {145, 71, 0},
    {19, 72, 0},
    {45, 73, 0},
    {36, 74, 0},
    {33, 75, 0},
    {46, 76, 0},
    {35, 77, 0},
    {34, 78, 0},
    {39, 79, 0},
    {37, 80, 0},
    {40, 81, 0},
    {38, 82, 0},
    // Num Lock and the keypad; keypad 7 comes before 6.
    {144, 83, 0},
    {111, 84, 0},
    {106, 85, 0},
    {109, 86, 0},
    {107, 87, 0},
    {108, 88, 0},
    {97, 89, 0},
    {98, 90, 0},
    {99, 91, 0},
    {100, 92, 0},
    {101, 93, 0},
    {103, 95, 0},
    {102, 94, 0},
    {104, 96, 0},
    {105, 97, 0},
    {96, 98, 0},
    {110, 99, 0},
    // Applications, then left and right Ctrl, Shift, Alt, Windows.
    {93, 101, 0},
    {162, 224, 0},
    {160, 225, 0},
    {164, 226, 0},
    {91, 227, 0},
    {163, 228, 0},
    {161, 229, 0},
    {165, 230, 0},
    {92, 231, 0},
    // Passed through unchanged: among them the macro mouse-button codes 241..244.
    {240, 240, 0},
    {241, 241, 0},
    {242, 242, 0},
    {243, 243, 0},
    {244, 244, 0},
    {247, 247, 0},
    {248, 248, 0},
}};

namespace {

// Usages from here to kLastPositional name a key by its position on the keyboard.
constexpr std::int32_t kFirstPositional = 4;
// The rows with usages 4 to 69 are exactly those with a nonzero scan code. A row added in this
// range needs its US scan code, or no layout can lead to it.
constexpr std::int32_t kLastPositional = 69;
// The scan code a layout gives for a key it does not have.
constexpr std::int32_t kNoScanCode = 0;

// Pairs a usage, not a virtual key, with its text id.
struct KeyName {
    std::int32_t usage;
    std::u16string_view textId;
};

// Some names belong to usages that no row of KeyUsageTable yields, such as 50, 100 or 245. In the
// other direction 240, 247 and 248 have rows but no name here, so their label text is empty.
constexpr KeyName kKeyNames[] = {
    {4, u"key_A"},
    {5, u"key_B"},
    {6, u"key_C"},
    {7, u"key_D"},
    {8, u"key_E"},
    {9, u"key_F"},
    {10, u"key_G"},
    {11, u"key_H"},
    {12, u"key_I"},
    {13, u"key_J"},
    {14, u"key_K"},
    {15, u"key_L"},
    {16, u"key_M"},
    {17, u"key_N"},
    {18, u"key_O"},
    {19, u"key_P"},
    {20, u"key_Q"},
    {21, u"key_R"},
    {22, u"key_S"},
    {23, u"key_T"},
    {24, u"key_U"},
    {25, u"key_V"},
    {26, u"key_W"},
    {27, u"key_X"},
    {28, u"key_Y"},
    {29, u"key_Z"},
    {30, u"key_1"},
    {31, u"key_2"},
    {32, u"key_3"},
    {33, u"key_4"},
    {34, u"key_5"},
    {35, u"key_6"},
    {36, u"key_7"},
    {37, u"key_8"},
    {38, u"key_9"},
    {39, u"key_0"},
    {40, u"key_Enter"},
    {41, u"key_Esc"},
    {42, u"key_BackSpace"},
    {43, u"key_Tab"},
    {44, u"key_Space"},
    {45, u"key_-"},
    {46, u"key_="},
    {47, u"key_["},
    {48, u"key_]"},
    {49, u"key_xiexian"},
    {50, u"\uFFE5"},
    {51, u"key_;"},
    {52, u"key_'"},
    {53, u"key_`"},
    {54, u"key_,"},
    {55, u"key_."},
    {56, u"key_/"},
    {57, u"key_Caplk"},
    {58, u"key_F1"},
    {59, u"key_F2"},
    {60, u"key_F3"},
    {61, u"key_F4"},
    {62, u"key_F5"},
    {63, u"key_F6"},
    {64, u"key_F7"},
    {65, u"key_F8"},
    {66, u"key_F9"},
    {67, u"key_F10"},
    {68, u"key_F11"},
    {69, u"key_F12"},
    {70, u"key_Print Scr"},
    {71, u"key_Scroll Lock"},
    {72, u"key_Pause"},
    {73, u"key_Insert"},
    {74, u"key_Home"},
    {75, u"key_Page Up"},
    {76, u"key_Delete"},
    {77, u"key_End"},
    {78, u"key_Page Down"},
    {79, u"key_Right"},
    {80, u"key_Left"},
    {81, u"key_Down"},
    {82, u"key_Up"},
    {83, u"key_Num Lock"},
    {84, u"key_Num_/"},
    {85, u"key_Num_*"},
    {86, u"key_Num_-"},
    {87, u"key_Num_+"},
    {88, u"key_Num_Enter"},
    {89, u"key_Num_1"},
    {90, u"key_Num_2"},
    {91, u"key_Num_3"},
    {92, u"key_Num_4"},
    {93, u"key_Num_5"},
    {94, u"key_Num_6"},
    {95, u"key_Num_7"},
    {96, u"key_Num_8"},
    {97, u"key_Num_9"},
    {98, u"key_Num_0"},
    {99, u"key_Num_."},
    {100, u"key_\\"},
    {101, u"key_APP"},
    {130, u"Sleep"},
    {136, u"Kana/Roma"},
    {221, u"`"},
    {224, u"key_LCtrl"},
    {225, u"key_LShift"},
    {226, u"key_LAlt"},
    {227, u"key_LWin"},
    {228, u"key_RCtrl"},
    {229, u"key_RShift"},
    {230, u"key_RAlt"},
    {231, u"key_RWin"},
    {241, u"L_Button"},
    {242, u"R_Button"},
    {243, u"M_Button"},
    {244, u"Backward_Button"},
    {245, u"Forward_Button"},
};

} // namespace

// The generic Shift, Ctrl and Alt keys (16 to 18) have no row; only their left and right codes,
// 160 to 165, are found. The pointer leads into the constant table.
const KeyUsageRow* FindKeyRow(std::int32_t virtualKey) {
    const auto row =
        std::find_if(KeyUsageTable.begin(), KeyUsageTable.end(),
                     [virtualKey](const KeyUsageRow& r) { return r.virtualKey == virtualKey; });
    return row == KeyUsageTable.end() ? nullptr : &*row;
}

// On a German layout the Z key (90) sits where the US layout has Y: its own row says usage 29, the
// layout answers scan code 21, and the row with that scan code gives usage 28.
UsageLookup VirtualKeyToUsage(std::int32_t virtualKey, const KeyboardLayout& layout) {
    const KeyUsageRow* row = FindKeyRow(virtualKey);
    if (row == nullptr) {
        // Callers must look at found, because 0 here is a filler and not a usage.
        return {false, 0};
    }
    // Keys outside the range, such as the arrows, the keypad and the modifiers, do not move
    // between layouts. Their rows hold scan code 0, so they must return before the search by scan
    // code.
    if (row->usage < kFirstPositional || row->usage > kLastPositional) {
        return {true, row->usage};
    }
    // A key the layout cannot place keeps its own usage; matching scan code 0 would
    // turn it into Print Screen.
    const std::int32_t scanCode = layout.ScanCodeOf(virtualKey);
    if (scanCode == kNoScanCode) {
        return {true, row->usage};
    }
    // This search runs over the US scan codes, so the row it finds describes the physical position
    // and may belong to another virtual key than the one asked for.
    const auto placed =
        std::find_if(KeyUsageTable.begin(), KeyUsageTable.end(),
                     [scanCode](const KeyUsageRow& r) { return r.scanCode == scanCode; });
    // A position that no row describes, such as scan code 86, falls back to the key's own usage,
    // so a key with a row is reported as found in every case.
    return {true, placed != KeyUsageTable.end() ? placed->usage : row->usage};
}

// Expects a usage: 48 gives the name of the ] key, whereas that key's virtual key code, 221, would
// pick the unrelated entry for usage 221. The view refers to a string literal and stays valid.
std::u16string_view UsageTextId(std::int32_t usage) {
    const auto name = std::find_if(std::begin(kKeyNames), std::end(kKeyNames),
                                   [usage](const KeyName& k) { return k.usage == usage; });
    return name == std::end(kKeyNames) ? std::u16string_view{} : name->textId;
}

} // namespace mirab
