/*
 * Turns stored settings into the byte reports that the mouse takes. Each builder starts from
 * Frame, which gives a zeroed buffer with its three header bytes, and then fills fixed offsets
 * from a profile, a button entry or the block. The builders keep no state and send nothing;
 * SettingsReports calls them and passes the result on. Button and macro reports are tied together
 * by the macro numbers, which the caller supplies to both.
 */
#include "ReportBuilders.h"

#include "model/FunctionTable.h"
#include "model/Utf16.h"
#include "platform/AnsiText.h"

#include <algorithm>

namespace mirab::device {

const std::array<std::uint8_t, 50> DpiLevelCodeTable = {
    4,  4,  6,  8,  11, 13, 15, 18, 20, 22,  25,  27,  29,  32,  34,  36,  39,
    41, 43, 46, 48, 50, 52, 55, 57, 59, 62,  64,  66,  69,  71,  73,  76,  78,
    80, 83, 85, 87, 90, 92, 94, 97, 99, 101, 104, 106, 108, 111, 113, 115,
};

namespace {

constexpr int kMinDpiValue = 1;
constexpr int kMaxDpiValue = 101;
constexpr int kLowRangeTop = 50;

constexpr int kMacroNameOffset = 8;
// Bytes 8 to 26 hold the name and byte 27 stays zero, just before the pair count in byte 28.
constexpr std::size_t kMacroNameBytes = 19; // and the NUL
constexpr int kPairCountOffset = 28;
constexpr int kFirstPairOffset = 29;
constexpr int kMaxLongDelayPairs = 10;
// Delays are sent halved in seven bits: 254 >> 1 is 127, the largest value that leaves kReleaseBit
// free.
constexpr int kLongDelayLimit = 254;
constexpr int kLongDelayStep = 200;
constexpr std::uint8_t kLongDelayMarker = 3;
constexpr std::uint8_t kReleaseBit = 0x80;

std::uint8_t LowByte(std::int32_t value) {
    return static_cast<std::uint8_t>(value & 0xFF);
}

// The zero fill matters: the DPI builder ORs bits into bytes 5 to 7, and the macro name relies on
// it for its ending NUL. The length must fit in one byte, as it is also sent in byte 1.
Report Frame(std::uint8_t id, int length, int third) {
    Report report(static_cast<std::size_t>(length), 0);
    report[0] = id;
    report[1] = static_cast<std::uint8_t>(length);
    report[2] = static_cast<std::uint8_t>(third);
    return report;
}

// Lowest byte first, so 0x112233 goes out as 33 22 11 in hex; the top eight bits are dropped.
void PutColour(Report& report, std::size_t at, std::uint32_t colour) {
    report[at] = static_cast<std::uint8_t>(colour);
    report[at + 1] = static_cast<std::uint8_t>(colour >> 8);
    report[at + 2] = static_cast<std::uint8_t>(colour >> 16);
}

struct DpiLevelCode {
    std::uint8_t code;
    bool high;
};

// A value only a foreign file can hold is brought into the encodable range first.
DpiLevelCode EncodeDpiLevel(std::int32_t stored) {
    const std::int32_t value = std::clamp(stored, kMinDpiValue, kMaxDpiValue);
    // Values up to 50 index the table directly, larger ones by half, with the flag telling them
    // apart: 30 and 60 both reach index 29, the second with high set. Halving drops the odd step,
    // so 61 encodes like 60. The clamp keeps the index within 0 to 49, since 101 gives 50 - 1.
    const bool high = value > kLowRangeTop;
    const int index = high ? (LowByte(value) >> 1) - 1 : LowByte(value) - 1;
    return {DpiLevelCodeTable[static_cast<std::size_t>(index)], high};
}

bool ForcesFullBrightness(std::int32_t lightMode) {
    switch (lightMode) {
    case 2:
    case 3:
    case 4:
    case 7:
    case 8:
        return true;
    default:
        return false;
    }
}

std::uint8_t PollingIntervalCode(std::int32_t index) {
    switch (index) {
    case 0:
        return 8;
    case 1:
        return 4;
    case 3:
        return 1;
    default:
        return 2;
    }
}

// Writes the action pairs from byte 29 on, never past the report; returns how many
// pairs the macro needs, whether or not they all fitted.
int PutMacroPairs(Report& report, const ButtonEntry& entry) {
    const int count = std::min<int>(entry.macroActionCount, kMaxMacroActions);
    int pairs = 0;
    int longDelayPairs = 0;
    const auto put = [&](std::uint8_t first, std::uint8_t second) {
        // The last pair that fits, number 49, fills bytes 127 and 128, the end of the report.
        // Later pairs are counted but not written.
        if (pairs < kMaxMacroPairs) {
            const std::size_t at = kFirstPairOffset + 2 * static_cast<std::size_t>(pairs);
            report[at] = first;
            report[at + 1] = second;
        }
        ++pairs;
    };
    // Each action is sent with the delay stored in the one before it, so the delay of the last
    // action is never sent.
    for (int k = 0; k < count; ++k) {
        // The stored delay follows its action; the device wants it before the next one.
        int delay = k == 0 ? 1 : entry.macroActions[k - 1].delay;
        // A long delay is split in two: 650 becomes a marker pair with 3 steps of 200, and the
        // remaining 50 goes with the action as 25. Once ten marker pairs are used, only the
        // remainder is kept, so 650 then counts as 50.
        if (delay > kLongDelayLimit) {
            const int steps = delay / kLongDelayStep;
            delay %= kLongDelayStep;
            if (longDelayPairs < kMaxLongDelayPairs) {
                put(LowByte(steps), kLongDelayMarker);
                ++longDelayPairs;
            }
        }
        // A remainder of 0, as from 400, becomes 1 and is sent as 0 after halving. The lower bound
        // also keeps a negative delay from setting the release bit.
        delay = std::max(delay, 1);
        const MacroAction& action = entry.macroActions[k];
        const std::uint8_t release = action.direction != kMacroPress ? kReleaseBit : 0;
        put(static_cast<std::uint8_t>((delay >> 1) | release), action.key);
    }
    return pairs;
}

} // namespace

Report BuildDpiReport(const ProfileRecord& profile, int p) {
    Report report = Frame(kDpiReportId, kDpiReportLength, p + 1);
    report[3] = LowByte(profile.dpiReportByte3);
    report[4] = LowByte(profile.dpiReportByte4);
    for (int i = 0; i < kDpiLevelCount; ++i) {
        const DpiLevelCode level = EncodeDpiLevel(profile.dpiValues[i]);
        const auto bit = static_cast<std::uint8_t>(1u << i);
        // Only an exact 1 enables a level; another non-zero value leaves its bit clear.
        if (profile.dpiLevelEnabled[i] == 1) {
            report[5] |= bit;
        }
        if (level.high) {
            report[6] |= bit;
            report[7] |= bit;
        }
        // The same code goes into two runs, bytes 8 to 15 and 16 to 23, ahead of the current level
        // in byte 24 and the colours from byte 25.
        report[8 + i] = level.code;
        report[16 + i] = level.code;
        PutColour(report, 25 + 3 * static_cast<std::size_t>(i), profile.dpiColours[i]);
    }
    report[24] = static_cast<std::uint8_t>(LowByte(profile.currentDpiLevel) + 1);
    report[49] = 1;
    return report;
}

// The speed is sent reversed, as 9 minus the stored value: 3 goes out as 6.
Report BuildLightingReport(const ProfileRecord& profile, int p) {
    Report report = Frame(kLightingReportId, kLightingReportLength, p + 1);
    report[3] = LowByte(profile.lightMode);
    // Unsigned, so a value no page makes cannot overflow; the low byte is the same.
    report[4] = static_cast<std::uint8_t>(9U - static_cast<std::uint32_t>(profile.breathingSpeed));
    // These modes ignore the stored brightness, which stays in the profile for the modes that use
    // it.
    report[5] = ForcesFullBrightness(profile.lightMode) ? 8 : LowByte(profile.lightBrightness);
    PutColour(report, 6, profile.lightColour);
    report[9] = LowByte(profile.lightAux);
    report[10] = LowByte(profile.lightDirection);
    return report;
}

Report BuildPollingRateReport(const ProfileRecord& profile, int p) {
    Report report = Frame(kPollingRateReportId, kPollingRateReportLength, p + 1);
    report[3] = PollingIntervalCode(profile.pollingRateIndex);
    return report;
}

Report BuildButtonReport(const ProfileRecord& profile, int p,
                         const std::array<std::uint8_t, kButtonCount>& slots) {
    Report report = Frame(kButtonReportId, kButtonReportLength, p + 1);
    for (std::size_t j = 0; j < kButtonCount; ++j) {
        const ButtonEntry& entry = profile.buttons[j];
        const DeviceBytes bytes = FunctionDeviceBytes(entry.functionCode);
        // The function's own bytes go in first; a key or macro then overwrites the second and
        // third of its group and keeps the first. Button 2 has bytes 9 to 11.
        std::copy(bytes.begin(), bytes.end(), report.begin() + 3 + 3 * static_cast<long>(j));
        if (entry.functionCode == kFunctionKey) {
            report[4 + 3 * j] = entry.keyModifiers;
            report[5 + 3 * j] = entry.keyUsage;
        } else if (entry.functionCode == kFunctionMacro) {
            report[4 + 3 * j] = 0;
            report[5 + 3 * j] = slots[j];
        }
    }
    return report;
}

Report BuildMacroReport(const ButtonEntry& entry, int n, std::string_view codePage) {
    Report report = Frame(kMacroReportId, kMacroReportLength, n);
    report[3] = LowByte(entry.macroRunMode);
    std::fill_n(report.begin() + 4, 3, entry.macroFillByte);
    const std::uint8_t repeat = LowByte(entry.macroRepeatCount);
    // Zero is never sent as a repeat count. The test is on the low byte, so a stored 256 also
    // becomes 1.
    report[7] = repeat == 0 ? 1 : repeat;
    const std::string name =
        platform::ToAnsiText(FieldText(entry.macroName), codePage, kMacroNameBytes);
    std::copy(name.begin(), name.end(), report.begin() + kMacroNameOffset);
    // Never announce more pairs than the report carries.
    report[kPairCountOffset] =
        static_cast<std::uint8_t>(std::min(PutMacroPairs(report, entry), kMaxMacroPairs));
    return report;
}

Report BuildProfileReport(const SettingsBlock& block) {
    Report report = Frame(kProfileReportId, kProfileReportLength, block.CurrentIndex() + 1);
    report[3] = 5;
    return report;
}

} // namespace mirab::device
