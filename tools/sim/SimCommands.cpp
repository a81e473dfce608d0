/*
 * Runs control lines against the server: a line is split into words, the first is looked up in
 * kCommands and that entry's function gets the rest. RunCommand checks the argument count
 * beforehand, so the functions index their arguments directly. Each checks its arguments before it
 * touches the state, then changes it and, for most settings, has the server report the new value.
 * An empty answer is the sign for bad arguments and becomes the usage line.
 */
#include "SimCommands.h"

#include "SimServer.h"

#include "device/MouseProtocol.h"

#include <charconv>
#include <optional>
#include <span>
#include <vector>

namespace mirab::sim {

namespace {

using Args = std::span<const std::string_view>;

using device::kDpiLevelKind;
using device::kLightingModeKind;
using device::kPollingRateKind;
using device::kProfileKind;
constexpr int kMaxFailNext = 1000000;

constexpr std::string_view kOk = "ok";

// The words are views into the line, so the line's text must outlive them. Runs of blanks and tabs
// count as one gap, and a blank line gives no words.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    while (!line.empty()) {
        const auto start = line.find_first_not_of(" \t");
        if (start == std::string_view::npos) {
            break;
        }
        line.remove_prefix(start);
        // For the last word find_first_of returns npos, which min turns into the length of what is
        // left.
        const auto end = std::min(line.find_first_of(" \t"), line.size());
        words.push_back(line.substr(0, end));
        line.remove_prefix(end);
    }
    return words;
}

std::optional<int> ParseNumber(std::string_view text, int low, int high) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole word must be a number in range: "5x" stops before the end, "+5" does not parse,
    // and a value too large for int sets the error.
    if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

std::uint32_t Word(std::uint32_t kind, int value) {
    return device::MakeStatusWord(kind, static_cast<std::uint32_t>(value));
}

std::string Plug(Args args, SimServer& server, bool plugged) {
    const auto link = ParseLink(args[0]);
    if (!link) {
        return "";
    }
    // Plugging a link that is already plugged changes nothing and is still answered with "ok".
    server.SetPlugged(*link, plugged);
    return std::string(kOk);
}

std::string RunPlug(Args args, SimServer& server) {
    return Plug(args, server, true);
}
std::string RunUnplug(Args args, SimServer& server) {
    return Plug(args, server, false);
}

// The buttons that change one byte of the current profile and report it.
std::string SetProfileByte(Args args, SimServer& server, int low, int high, std::uint32_t kind,
                           std::uint8_t ProfileState::*field) {
    const auto value = ParseNumber(args[0], low, high);
    if (!value) {
        return "";
    }
    // The callers' upper bounds are 7 and 8, so the cast to a byte loses nothing.
    server.State().Current().*field = static_cast<std::uint8_t>(*value);
    server.Report(Word(kind, *value));
    return std::string(kOk);
}

std::string RunDpiLevel(Args args, SimServer& server) {
    return SetProfileByte(args, server, 1, 8, kDpiLevelKind, &ProfileState::dpiLevel);
}

std::string RunLightMode(Args args, SimServer& server) {
    return SetProfileByte(args, server, 0, 7, kLightingModeKind, &ProfileState::lightMode);
}

std::string RunPolling(Args args, SimServer& server) {
    return SetProfileByte(args, server, 1, 8, kPollingRateKind, &ProfileState::pollingCode);
}

std::string RunProfile(Args args, SimServer& server) {
    // The range keeps State().profile valid as an index for Current().
    const auto profile = ParseNumber(args[0], 1, MouseState::kProfiles);
    if (!profile) {
        return "";
    }
    server.State().profile = *profile;
    server.Report(Word(kProfileKind, *profile));
    return std::string(kOk);
}

std::string RunBattery(Args args, SimServer& server) {
    const auto level = ParseNumber(args[0], 1, 10);
    // Both words are checked before either is stored, so "battery 5 sleepy" leaves the level as it
    // was.
    if (!level || (args[1] != "awake" && args[1] != "asleep")) {
        return "";
    }
    MouseState& state = server.State();
    state.battery = *level;
    state.awake = args[1] == "awake";
    server.Report(state.BatteryWord());
    return std::string(kOk);
}

std::string RunFailNext(Args args, SimServer& server) {
    const auto count = ParseNumber(args[0], 0, kMaxFailNext);
    if (!count) {
        return "";
    }
    // Replaces what is left of an earlier count rather than adding to it; 0 ends the failures.
    server.State().failNext = *count;
    return std::string(kOk);
}

std::string RunStatus(Args, SimServer& server) {
    return server.State().ToJson();
}
std::string RunQuit(Args, SimServer&) {
    return std::string(kOk);
}

// The ranges in usage are plain text that repeats the bounds in the run functions, so the two must
// be changed together.
struct Command {
    std::string_view name;
    std::size_t argCount;
    std::string_view usage;
    std::string (*run)(Args, SimServer&);
};

// A run function answers "" when its arguments do not fit; the usage line says why.
constexpr Command kCommands[] = {
    {"plug", 1, "plug receiver|cable", RunPlug},
    {"unplug", 1, "unplug receiver|cable", RunUnplug},
    {"dpi-level", 1, "dpi-level N (1..8)", RunDpiLevel},
    {"profile", 1, "profile N (1..5)", RunProfile},
    {"battery", 2, "battery LEVEL awake|asleep (LEVEL 1..10)", RunBattery},
    {"light-mode", 1, "light-mode M (0..7)", RunLightMode},
    {"polling", 1, "polling R (1..8)", RunPolling},
    {"fail-next", 1, "fail-next N (0..1000000)", RunFailNext},
    {"status", 0, "status", RunStatus},
    {"quit", 0, "quit", RunQuit},
};

} // namespace

CommandResult RunCommand(std::string_view line, SimServer& server) {
    const std::vector<std::string_view> words = Words(line);
    if (words.empty()) {
        return {"error empty command"};
    }
    for (const Command& command : kCommands) {
        if (words[0] != command.name) {
            continue;
        }
        const Args args = std::span(words).subspan(1);
        // A wrong argument count takes the same way as bad arguments: "polling" and "polling 9"
        // both answer with the usage of polling. A run function must therefore not return an empty
        // string on success.
        std::string answer = args.size() == command.argCount ? command.run(args, server) : "";
        if (answer.empty()) {
            return {"error usage: " + std::string(command.usage)};
        }
        // RunQuit only answers; comparing the function pointer is what tells the server to stop.
        return {std::move(answer), command.run == RunQuit};
    }
    return {"error unknown command '" + std::string(words[0]) + "'"};
}

} // namespace mirab::sim
