/*
 * Keeps the mouse's state by decoding feature reports into it, and prints that state as JSON.
 * ApplyReport takes the kind from byte 0 and the profile or macro number from byte 2, and checks
 * the length before it calls a decoder. The decoders index the report without checks of their own,
 * so they must be reached through it. Values are stored as raw bytes and come out in ToJson
 * unchanged.
 */
#include "MouseState.h"

#include "JsonLine.h"
#include "SimProtocol.h"

#include "device/MouseProtocol.h"

#include <algorithm>

namespace mirab::sim {

namespace {

using Bytes = std::span<const std::uint8_t>;

// The name fills bytes 8 to 27, the pair count is byte 28 and the pairs start right after it.
constexpr std::size_t kMacroNameAt = 8;
constexpr std::size_t kMacroNameBytes = 20;
constexpr std::size_t kMacroPairsAt = 29;

// The least length ApplyReport accepts for a report id; 0 marks an id it does not know.
std::size_t ReportLength(std::uint8_t id) {
    switch (id) {
    case device::kDpiReportId:
        return device::kDpiReportLength;
    case device::kLightingReportId:
        return device::kLightingReportLength;
    case device::kPollingRateReportId:
        return device::kPollingRateReportLength;
    case device::kButtonReportId:
        return device::kButtonReportLength;
    case device::kMacroReportId:
        return device::kMacroReportLength;
    case device::kProfileReportId:
        return device::kProfileReportLength;
    default:
        return 0;
    }
}

Rgb RgbAt(Bytes report, std::size_t at) {
    return {report[at], report[at + 1], report[at + 2]};
}

// Reads up to byte 48: codes at 8 to 15, the level at 24, then eight colours of three bytes, the
// last at 25 + 3 * 7 = 46.
void ApplyDpi(ProfileState& p, Bytes r) {
    p.dpiByte3 = r[3];
    p.dpiByte4 = r[4];
    p.dpiEnabled = r[5];
    p.dpiHigh = r[6];
    for (std::size_t i = 0; i < 8; ++i) {
        p.dpiCodes[i] = r[8 + i];
        p.dpiColours[i] = RgbAt(r, 25 + 3 * i);
    }
    p.dpiLevel = r[24];
}

void ApplyLighting(ProfileState& p, Bytes r) {
    p.lightMode = r[3];
    p.lightSpeed = r[4];
    p.lightBrightness = r[5];
    p.lightColour = RgbAt(r, 6);
    p.lightAux = r[9];
    p.lightDirection = r[10];
}

// Button j starts at byte 3 + 3 * j, so the 24th ends at byte 74, the highest one read.
void ApplyButtons(ProfileState& p, Bytes r) {
    for (std::size_t j = 0; j < p.buttons.size(); ++j) {
        p.buttons[j] = {r[3 + 3 * j], r[4 + 3 * j], r[5 + 3 * j]};
    }
}

MacroState DecodeMacro(Bytes r) {
    MacroState macro;
    macro.runMode = r[3];
    macro.fill = r[4];
    macro.repeat = r[7];
    const auto name = r.subspan(kMacroNameAt, kMacroNameBytes);
    // The name ends at its first zero byte, or takes all 20 bytes when there is none.
    const auto end = std::find(name.begin(), name.end(), 0);
    macro.name.assign(name.begin(), end);
    macro.pairCount = r[28];
    // The count byte can claim more pairs than the report has room for, so the copy is capped at
    // the whole pairs present. With 64 bytes, (64 - 29) / 2 gives at most 17 pairs. pairCount
    // keeps the claimed number. The subtraction is unsigned and needs at least 29 bytes.
    const std::size_t carried =
        std::min<std::size_t>(macro.pairCount, (r.size() - kMacroPairsAt) / 2);
    macro.pairs.assign(r.begin() + kMacroPairsAt, r.begin() + kMacroPairsAt + 2 * carried);
    return macro;
}

std::string Hex(Bytes bytes) {
    return hid::sim::ToHex(bytes);
}

// Writes one keyless object, so it must be called inside an open array, and closes every bracket
// it opens.
void ProfileJson(JsonLine& json, const ProfileState& p) {
    json.BeginObject().BeginObject("dpi");
    json.Number("byte3", p.dpiByte3).Number("byte4", p.dpiByte4);
    json.Number("enabled", p.dpiEnabled).Number("high", p.dpiHigh).Number("level", p.dpiLevel);
    json.BeginArray("codes");
    for (const std::uint8_t code : p.dpiCodes) {
        json.Number({}, code);
    }
    json.EndArray().BeginArray("colours");
    for (const Rgb& colour : p.dpiColours) {
        json.Text({}, Hex(colour));
    }
    json.EndArray().EndObject().BeginObject("lighting");
    json.Number("mode", p.lightMode).Number("speed", p.lightSpeed);
    json.Number("brightness", p.lightBrightness).Text("colour", Hex(p.lightColour));
    json.Number("aux", p.lightAux).Number("direction", p.lightDirection).EndObject();
    json.Number("polling", p.pollingCode).BeginArray("buttons");
    for (const auto& button : p.buttons) {
        json.Text({}, Hex(button));
    }
    json.EndArray().EndObject();
}

} // namespace

std::string_view LinkName(Link link) {
    return link == Link::kReceiver ? hid::sim::kReceiver : hid::sim::kCable;
}

std::optional<Link> ParseLink(std::string_view name) {
    if (name == hid::sim::kReceiver) {
        return Link::kReceiver;
    }
    if (name == hid::sim::kCable) {
        return Link::kCable;
    }
    return std::nullopt;
}

std::uint32_t MouseState::BatteryWord() const {
    // The level sits above the low byte and bit 0 says awake: level 8 gives 0x801 awake and 0x800
    // asleep.
    return device::MakeStatusWord(device::kSleepBatteryKind,
                                  static_cast<std::uint32_t>(battery) << 8 | (awake ? 1u : 0u));
}

void MouseState::ApplyReport(Bytes report) {
    // The size test comes first because the id and the number are read from the report. Longer
    // reports than needed are accepted.
    if (report.size() < 3 || ReportLength(report[0]) == 0 ||
        report.size() < ReportLength(report[0])) {
        return;
    }
    const std::uint8_t id = report[0];
    const int number = report[2];
    if (id == device::kProfileReportId) {
        // Current() indexes with profile - 1, so a number outside 1 to 5 must not be stored.
        if (number >= 1 && number <= kProfiles) {
            profile = number;
        }
        return;
    }
    if (id == device::kMacroReportId) {
        if (number >= 1) {
            // A macro sent again under the same number replaces the earlier one whole.
            macros[number] = DecodeMacro(report);
        }
        return;
    }
    if (number < 1 || number > kProfiles) {
        return;
    }
    ProfileState& p = profiles[static_cast<std::size_t>(number - 1)];
    if (id == device::kDpiReportId) {
        ApplyDpi(p, report);
    } else if (id == device::kLightingReportId) {
        ApplyLighting(p, report);
    } else if (id == device::kPollingRateReportId) {
        p.pollingCode = report[3];
    } else {
        // Just the button report is left here, as unknown ids have already returned; a new id in
        // ReportLength needs its own branch above.
        ApplyButtons(p, report);
    }
}

std::string MouseState::ToJson() const {
    JsonLine json;
    json.BeginObject().BeginObject("links");
    json.Bool(LinkName(Link::kReceiver), IsPlugged(Link::kReceiver));
    json.Bool(LinkName(Link::kCable), IsPlugged(Link::kCable)).EndObject();
    json.Bool("awake", awake).Number("battery", battery).Number("profile", profile);
    json.Number("failNext", failNext).BeginArray("profiles");
    for (const ProfileState& p : profiles) {
        ProfileJson(json, p);
    }
    json.EndArray().BeginArray("macros");
    for (const auto& [number, macro] : macros) {
        json.BeginObject().Number("number", number).Number("runMode", macro.runMode);
        json.Number("fill", macro.fill).Number("repeat", macro.repeat).Text("name", macro.name);
        json.Number("pairCount", macro.pairCount).Text("pairs", Hex(macro.pairs)).EndObject();
    }
    json.EndArray().EndObject();
    return json.Str();
}

} // namespace mirab::sim
