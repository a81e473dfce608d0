#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mirab {

inline constexpr int kFirstRuleProfile = 1;
inline constexpr int kLastRuleProfile = 5;

// One line "NAME = N": windows of the application NAME (a desktop id, a window class or
// an executable's name) want profile N (1..5).
struct AutoProfileRule {
    std::string application;
    int profile = kFirstRuleProfile;

    bool operator==(const AutoProfileRule&) const = default;
};

// The automatic profiles as "automatic-profiles.conf" keeps them.
struct AutoProfileRules {
    std::vector<AutoProfileRule> rules; // the first that matches wins
    std::optional<int> defaultProfile;  // for windows no rule names; none: stay
    bool enabled = true;

    bool operator==(const AutoProfileRules&) const = default;
};

// A line the parser could not take, numbered from 1.
struct GarbledLine {
    int number = 0;
    std::string text;

    bool operator==(const GarbledLine&) const = default;
};

struct ParsedAutoProfileRules {
    AutoProfileRules rules;
    std::vector<GarbledLine> garbled;
};

// Whether a rule can name the application and read back the same: not blank, no "=", no
// leading "#" or blank, no control character, and not one of the keys "default" and
// "enabled".
bool IsRuleName(std::string_view name);

ParsedAutoProfileRules ParseAutoProfileRules(std::string_view text);
std::string FormatAutoProfileRules(const AutoProfileRules& rules);

// ConfigFolder()/automatic-profiles.conf.
std::filesystem::path AutoProfileRulesFilePath();

enum class RulesFileState {
    kMissing,   // no file: nothing to do until one is written
    kRead,      // read; garbled lines were left out, each said once on stderr
    kKeptAsBad, // not a text file this program can read: moved aside as .bad, rules off
};

struct LoadedAutoProfileRules {
    AutoProfileRules rules;
    RulesFileState state = RulesFileState::kMissing;
};

LoadedAutoProfileRules LoadAutoProfileRules(const std::filesystem::path& file);
// Replaces the file atomically, creating its folder; false when it could not be written.
bool SaveAutoProfileRules(const std::filesystem::path& file, const AutoProfileRules& rules);

// What X11 or the compositor tells about the window that became active; any part may be
// empty.
struct WindowIdentity {
    std::string desktopId;  // "org.kde.kate.desktop", or a Wayland app id
    std::string instance;   // WM_CLASS' instance name
    std::string className;  // WM_CLASS' class, or KWin's resource class
    std::string executable; // the file name of the process' executable
};

// Whether the rule's application names this window: its desktop id (with or without
// ".desktop"), its class or instance, or its executable, without regard to case.
bool RuleMatches(const AutoProfileRule& rule, const WindowIdentity& window);

// The profile (1..5) the window wants: the first matching rule's, else the default; none
// to stay on the current one (and always while the rules are off).
std::optional<int> ProfileForWindow(const AutoProfileRules& rules, const WindowIdentity& window);

} // namespace mirab
