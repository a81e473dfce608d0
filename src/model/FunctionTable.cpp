/*
 * Translates a button's function code into its label id and the three bytes the device takes for
 * it. FunctionTable holds both, and FunctionDeviceBytes looks its row up through FindFunction, so
 * label and device bytes come from the same row. The table is constant, so lookups need no set-up
 * call and share no changing state.
 */
#include "FunctionTable.h"

#include <algorithm>

namespace mirab {

namespace {

// Builds a row with device bytes; a function without parameters leaves both at 0, so code 1
// becomes 2, 0, 0.
constexpr FunctionRow Row(FunctionCode code, std::u16string_view textId, std::uint8_t function,
                          std::uint8_t parameter1 = 0, std::uint8_t parameter2 = 0) {
    return {code, textId, true, {function, parameter1, parameter2}};
}

// The zeros only fill the field; hasDeviceBytes is what marks the row as having nothing for the
// device.
constexpr FunctionRow TextOnly(FunctionCode code, std::u16string_view textId) {
    return {code, textId, false, {0, 0, 0}};
}

// Device shortcut modifiers, in HID modifier bit order.
constexpr std::uint8_t kCtrl = 1;
constexpr std::uint8_t kAlt = 4;
constexpr std::uint8_t kWindows = 8;
// Function number of a keyboard shortcut: parameter 1 holds the modifier bits, parameter 2 the HID
// usage of the key. Cut is 17, 1, 27, which is Ctrl with X; closing a window is 17, 4, 61, which
// is Alt with F4.
constexpr std::uint8_t kDeviceKeyboard = 17;

} // namespace

// kFunctionRowCount must change with the rows: too many do not compile, while too few leave zeroed
// rows at the end.
const std::array<FunctionRow, kFunctionRowCount> FunctionTable = {{
    Row(0, u"button_off_text", 1),
    Row(1, u"left_click_text", 2),
    Row(2, u"right_click_text", 3),
    Row(3, u"wheel_click_text", 4),
    Row(4, u"forward_text", 6),
    Row(5, u"backward_text", 5),
    Row(6, u"dpi_cycle_text", 13),
    Row(7, u"dpi_up_text", 14),
    Row(8, u"dpi_down_text", 15),
    Row(9, u"double_click_text", 7),
    Row(10, u"fire_button_text", 8),
    Row(11, u"scroll_up_text", 9),
    Row(12, u"scroll_down_text", 10),
    Row(13, u"titl_right_text", 11),
    Row(14, u"titl_left_text", 12),
    Row(16, u"", kDeviceKeyboard),
    Row(17, u"", 18),
    Row(19, u"", 19),
    Row(21, u"", 43),
    Row(22, u"easy_aim_text", 16),
    Row(23, u"", 41),
    Row(32, u"cut_text", kDeviceKeyboard, kCtrl, 27),
    Row(33, u"copy_text", kDeviceKeyboard, kCtrl, 6),
    Row(34, u"paste_text", kDeviceKeyboard, kCtrl, 25),
    Row(35, u"open_text", kDeviceKeyboard, kCtrl, 18),
    Row(36, u"save_text", kDeviceKeyboard, kCtrl, 22),
    Row(37, u"find_text", kDeviceKeyboard, kCtrl, 9),
    Row(38, u"redo_text", kDeviceKeyboard, kCtrl, 28),
    Row(39, u"undo_text", kDeviceKeyboard, kCtrl, 29),
    Row(40, u"select_all_text", 5, kCtrl, 4), // the device expects 5 here, not 17
    Row(41, u"print_text", kDeviceKeyboard, kCtrl, 19),
    Row(42, u"close_window_text", kDeviceKeyboard, kAlt, 61),
    Row(43, u"swap_windows_text", kDeviceKeyboard, kAlt, 43),
    Row(44, u"show_desktop_text", kDeviceKeyboard, kWindows, 7),
    Row(45, u"run_command_text", kDeviceKeyboard, kWindows, 21),
    Row(46, u"lock_pc_text", kDeviceKeyboard, kWindows, 15),
    Row(47, u"", kDeviceKeyboard, kCtrl, 17),
    Row(48, u"", kDeviceKeyboard, kCtrl, 46),
    Row(49, u"", kDeviceKeyboard, kCtrl, 45),
    Row(54, u"profile_cycle_text", 52),
    Row(55, u"profile_up_text", 53),
    Row(56, u"profile_down_text", 54),
    Row(64, u"media_player_text", 21),
    Row(65, u"play_pause_text", 24),
    Row(66, u"media_stop_text", 25),
    Row(67, u"previous_track_text", 22),
    Row(68, u"next_track_text", 23),
    Row(69, u"volume_up_text", 27),
    Row(70, u"volume_down_text", 28),
    Row(71, u"mute_text", 26),
    Row(80, u"browser_home_text", 37),
    Row(81, u"browser_favorites_text", 31),
    Row(82, u"browser_forward_text", 32),
    Row(83, u"browser_backward_text", 33),
    Row(84, u"browser_stop_text", 34),
    Row(85, u"browser_refresh_text", 36),
    Row(86, u"browser_search_text", 38),
    Row(87, u"email_text", 30),
    Row(88, u"caculator_text", 29),
    Row(89, u"my_computer_text", 35),
    Row(115, u"", 20),
    TextOnly(117, u"power_text"),
    TextOnly(118, u"sleep_text"),
    TextOnly(119, u"wake_up_text"),
}};

// The pointer leads into the constant table, so it stays valid and is not the caller's to free.
// Callers must check for null, since the codes have gaps, such as 15.
const FunctionRow* FindFunction(FunctionCode code) {
    const auto row = std::find_if(FunctionTable.begin(), FunctionTable.end(),
                                  [code](const FunctionRow& r) { return r.code == code; });
    return row == FunctionTable.end() ? nullptr : &*row;
}

DeviceBytes FunctionDeviceBytes(FunctionCode code) {
    const FunctionRow* row = FindFunction(code);
    // An unknown code and a text-only row both give zeros. Code 0, the switched-off button, does
    // have bytes: 1, 0, 0.
    return row != nullptr && row->hasDeviceBytes ? row->deviceBytes : DeviceBytes{0, 0, 0};
}

} // namespace mirab
