/*
 * Turns device subcommands into calls to the running program over the bus. A setter parses its
 * arguments, passes them to CallProgram in the order the method expects, and lets Finish turn the
 * answer into a message and an exit status. The status command instead reads all properties at
 * once and prints them as text or JSON. Bad syntax ends in a usage error before any call is made.
 */
#include "Commands.h"
#include "JsonWriter.h"
#include "ProgramBus.h"

#include <charconv>
#include <iostream>
#include <optional>
#include <string>

namespace mirab::cli {

namespace {

// Exit statuses of the device commands.
constexpr int kDone = 0;
constexpr int kFailed = 1;
// Kept apart from kFailed, so that a script can tell "not running" from "refused".
constexpr int kNoProgram = 4;
// -p 0 (or none): the profile that is current when the program takes the call.
constexpr std::int32_t kCurrentProfile = 0;
// Sent for a lighting option that was not given.
constexpr std::int32_t kKeep = -1;
// No parsed colour can equal it, since six hex digits reach only 0xFFFFFF.
constexpr std::uint32_t kKeepColour = 0xFFFFFFFF;

// A successful call prints nothing. Rejected arguments take the same path as usage errors, with
// the program's own message.
int Finish(const BusAnswer& answer) {
    switch (answer.kind) {
    case BusAnswer::Kind::kDone:
        return kDone;
    case BusAnswer::Kind::kInvalidArguments:
        return Fail(answer.message);
    case BusAnswer::Kind::kFailed:
        std::cerr << "mirabctl: " << answer.message << '\n';
        return kFailed;
    case BusAnswer::Kind::kNoProgram:
        break;
    }
    std::cerr << "mirabctl: " << answer.message << '\n';
    return kNoProgram;
}

// One whole-number argument, or a usage error.
int CallWithNumber(std::span<const std::string_view> args, std::string_view method,
                   std::string_view usage) {
    // An empty optional covers both a wrong argument count and text that is not a number, so one
    // usage check is enough.
    const auto number = args.size() == 1 ? ParseInt(args[0]) : std::nullopt;
    if (!number) {
        return Fail(usage);
    }
    return Finish(CallProgram(method, {*number}));
}

// "-p P" at the front, taken off args; none leaves the current profile.
std::optional<std::int32_t> TakeProfile(std::span<const std::string_view>& args) {
    // An empty result means a bad profile, not a missing one: without "-p" the result is 0.
    if (args.empty() || args[0] != "-p") {
        return kCurrentProfile;
    }
    const auto profile = args.size() >= 2 ? ParseInt(args[1]) : std::nullopt;
    // A lone "-p" as the last argument is removed too; the min keeps subspan within its bounds.
    args = args.subspan(std::min<std::size_t>(2, args.size()));
    return profile;
}

// "RRGGBB" or "#RRGGBB".
std::optional<std::uint32_t> ParseColour(std::string_view text) {
    if (text.starts_with('#')) {
        text.remove_prefix(1);
    }
    std::uint32_t colour = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, colour, 16);
    // from_chars stops quietly at the first character that is not a hex digit and accepts shorter
    // numbers, so length and end are both checked: "#FF8000" gives 0xFF8000, while "12G456" stops
    // at the G and "FFF" is too short.
    if (text.size() != 6 || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return colour;
}

// Gives null both for a missing property and for one holding another type, so callers need only
// one fallback. The pointer refers into the map.
template <typename T> const T* Get(const BusProperties& properties, std::string_view name) {
    const auto found = properties.find(name);
    return found == properties.end() ? nullptr : std::get_if<T>(&found->second);
}

template <typename T> T Value(const BusProperties& properties, std::string_view name, T otherwise) {
    const T* value = Get<T>(properties, name);
    return value ? *value : otherwise;
}

// Writes every field even when the program did not supply it, so readers can rely on the keys; a
// battery of -1 then stands for unknown.
void PrintJson(const BusProperties& p) {
    JsonWriter json(std::cout);
    json.BeginObject();
    json.Flag("connected", Value(p, "Connected", false));
    json.Field("link", Value<std::string>(p, "Link", ""));
    json.Field("battery", Value<std::int32_t>(p, "Battery", -1));
    json.Flag("charging", Value(p, "Charging", false));
    json.Flag("asleep", Value(p, "Asleep", true));
    json.Field("profile", Value<std::int32_t>(p, "CurrentProfile", 0));
    json.Field("dpiLevel", Value<std::int32_t>(p, "DpiLevel", 0));
    json.BeginArray("dpi");
    for (const std::int32_t dpi : Value<std::vector<std::int32_t>>(p, "Dpi", {})) {
        json.Element(dpi);
    }
    json.EndArray();
    json.Field("pollingRate", Value<std::int32_t>(p, "PollingRate", 0));
    json.Field("lightingMode", Value<std::string>(p, "LightingMode", ""));
    json.EndObject();
    std::cout << '\n';
}

void PrintText(const BusProperties& p) {
    const std::string link = Value<std::string>(p, "Link", "");
    const std::int32_t battery = Value<std::int32_t>(p, "Battery", -1);
    const auto level = Value<std::int32_t>(p, "DpiLevel", 0);
    const auto dpi = Value<std::vector<std::int32_t>>(p, "Dpi", {});
    std::cout << "link: " << (link.empty() ? "none" : link) << '\n'
              << "battery: " << (battery < 0 ? "unknown" : std::to_string(battery) + "%")
              << (Value(p, "Charging", false) ? ", charging" : "")
              << (Value(p, "Asleep", true) && !link.empty() ? ", asleep" : "") << '\n'
              << "profile: " << Value<std::int32_t>(p, "CurrentProfile", 0) << '\n'
              << "DPI level: " << level;
    // The level counts from 1: with dpi {800, 1600}, level 2 prints 1600. Level 0, or one beyond
    // the list, prints the bare number.
    if (level >= 1 && static_cast<std::size_t>(level) <= dpi.size()) {
        std::cout << " (" << dpi[static_cast<std::size_t>(level - 1)] << " DPI)";
    }
    std::cout << '\n'
              << "polling rate: " << Value<std::int32_t>(p, "PollingRate", 0) << " Hz\n"
              << "lighting: " << Value<std::string>(p, "LightingMode", "") << '\n';
}

} // namespace

int RunStatus(std::span<const std::string_view> args) {
    const bool json = args.size() == 1 && args[0] == "--json";
    if (!args.empty() && !json) {
        return Fail("usage: mirabctl status [--json]");
    }
    BusProperties properties;
    if (const BusAnswer answer = ReadProgramProperties(properties);
        answer.kind != BusAnswer::Kind::kDone) {
        return Finish(answer);
    }
    json ? PrintJson(properties) : PrintText(properties);
    // Output may fail only when it is flushed, for instance on a full disk, so the stream's state
    // after the flush decides the status.
    return std::cout.flush() ? kDone : kFailed;
}

int RunProfile(std::span<const std::string_view> args) {
    // The range in the usage text is not checked here: a number outside it is still sent, and the
    // program's answer decides.
    return CallWithNumber(args, "SetProfile", "usage: mirabctl profile N (1..5)");
}

int RunDpiLevel(std::span<const std::string_view> args) {
    return CallWithNumber(args, "SetDpiLevel", "usage: mirabctl dpi-level N (1..8)");
}

int RunPolling(std::span<const std::string_view> args) {
    return CallWithNumber(args, "SetPollingRate",
                          "usage: mirabctl polling HZ (125, 250, 500, 1000)");
}

int RunDpi(std::span<const std::string_view> args) {
    constexpr std::string_view kUsage = "usage: mirabctl dpi [-p P] LEVEL VALUE";
    // Must run before the size checks, because it shortens args: "-p 2 3 1600" leaves "3 1600" and
    // sends {2, 3, 1600}.
    const auto profile = TakeProfile(args);
    const auto level = args.size() == 2 ? ParseInt(args[0]) : std::nullopt;
    const auto value = args.size() == 2 ? ParseInt(args[1]) : std::nullopt;
    if (!profile || !level || !value) {
        return Fail(kUsage);
    }
    return Finish(CallProgram("SetDpi", {*profile, *level, *value}));
}

int RunButton(std::span<const std::string_view> args) {
    constexpr std::string_view kUsage = "usage: mirabctl button [-p P] N FUNCTION";
    const auto profile = TakeProfile(args);
    const auto button = args.size() == 2 ? ParseInt(args[0]) : std::nullopt;
    if (!profile || !button) {
        return Fail(kUsage);
    }
    // args[1] exists here, since button is set only when exactly two arguments remain. The
    // function name goes on as text for the program to judge.
    return Finish(CallProgram("SetButton", {*profile, *button, std::string(args[1])}));
}

int RunLight(std::span<const std::string_view> args) {
    constexpr std::string_view kUsage =
        "usage: mirabctl light MODE [--brightness B] [--speed S] [--colour RRGGBB] [--reverse]";
    if (args.empty()) {
        return Fail(kUsage);
    }
    // These start with the keep values, so that an empty optional can only mean text that failed
    // to parse.
    std::optional<std::int32_t> brightness = kKeep;
    std::optional<std::int32_t> speed = kKeep;
    std::optional<std::uint32_t> colour = kKeepColour;
    bool reverse = false;
    // Starts after the mode. Each ++i below consumes an option's value; an option at the end
    // without one falls through to the usage error, and a repeated option takes its last value.
    for (std::size_t i = 1; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--reverse") {
            reverse = true;
        } else if (args[i] == "--brightness" && hasValue) {
            brightness = ParseInt(args[++i]);
        } else if (args[i] == "--speed" && hasValue) {
            speed = ParseInt(args[++i]);
        } else if ((args[i] == "--colour" || args[i] == "--color") && hasValue) {
            colour = ParseColour(args[++i]);
        } else {
            return Fail(kUsage);
        }
    }
    if (!brightness || !speed || !colour) {
        return Fail(kUsage);
    }
    return Finish(
        CallProgram("SetLighting", {std::string(args[0]), *brightness, *speed, *colour, reverse}));
}

} // namespace mirab::cli
