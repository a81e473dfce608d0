#include "AutoProfileRules.h"

#include "AtomicFile.h"
#include "CaseFold.h"
#include "DataPaths.h"
#include "Utf16.h"

#include <charconv>
#include <iostream>
#include <system_error>

namespace mirab {

namespace fs = std::filesystem;

namespace {

// Far more than any hand-written list; a bigger file is not one of ours.
constexpr std::size_t kMaxFileBytes = 64 * 1024;
constexpr std::string_view kDefaultKey = "default";
constexpr std::string_view kEnabledKey = "enabled";
constexpr std::string_view kStay = "stay";
constexpr std::string_view kDesktopSuffix = ".desktop";

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kBlank = " \t\r";
    const std::size_t first = text.find_first_not_of(kBlank);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kBlank) - first + 1);
}

bool SameName(std::string_view a, std::string_view b) {
    return !a.empty() && EqualIgnoringCase(FromUtf8(a), FromUtf8(b));
}

std::optional<int> ProfileNumber(std::string_view value) {
    int number = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (ec != std::errc() || end != value.data() + value.size() || number < kFirstRuleProfile ||
        number > kLastRuleProfile) {
        return std::nullopt;
    }
    return number;
}

// false when the line is neither blank, a comment nor a line this format knows.
bool ParseLine(std::string_view line, AutoProfileRules& rules) {
    line = Trimmed(line);
    if (line.empty() || line.front() == '#') {
        return true;
    }
    const std::size_t equals = line.rfind('=');
    if (equals == std::string_view::npos) {
        return false;
    }
    const std::string_view key = Trimmed(line.substr(0, equals));
    const std::string_view value = Trimmed(line.substr(equals + 1));
    if (SameName(key, kEnabledKey)) {
        if (value != "0" && value != "1") {
            return false;
        }
        rules.enabled = value == "1";
        return true;
    }
    if (SameName(key, kDefaultKey) && SameName(value, kStay)) {
        rules.defaultProfile.reset();
        return true;
    }
    const std::optional<int> profile = ProfileNumber(value);
    if (!profile) {
        return false;
    }
    if (SameName(key, kDefaultKey)) {
        rules.defaultProfile = profile;
        return true;
    }
    if (!IsRuleName(key)) {
        return false;
    }
    rules.rules.push_back({std::string(key), *profile});
    return true;
}

// Text this program wrote or a person typed: UTF-8 without NUL bytes.
bool IsText(std::string_view text) {
    return text.find('\0') == std::string_view::npos && ToUtf8(FromUtf8(text)) == text;
}

void ReportGarbled(const fs::path& file, const std::vector<GarbledLine>& garbled) {
    for (const GarbledLine& line : garbled) {
        std::cerr << file.string() << ':' << line.number << ": not a rule, ignored: " << line.text
                  << '\n';
    }
}

} // namespace

bool IsRuleName(std::string_view name) {
    if (name.empty() || Trimmed(name) != name || name.front() == '#' ||
        name.find('=') != std::string_view::npos || SameName(name, kDefaultKey) ||
        SameName(name, kEnabledKey) || !IsText(name)) {
        return false;
    }
    for (const char c : name) {
        if (static_cast<unsigned char>(c) < 0x20) {
            return false;
        }
    }
    return true;
}

ParsedAutoProfileRules ParseAutoProfileRules(std::string_view text) {
    ParsedAutoProfileRules parsed;
    int number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        end = end == std::string_view::npos ? text.size() : end;
        const std::string_view line = text.substr(start, end - start);
        ++number;
        if (!ParseLine(line, parsed.rules)) {
            parsed.garbled.push_back({number, std::string(Trimmed(line))});
        }
        start = end + 1;
    }
    return parsed;
}

std::string FormatAutoProfileRules(const AutoProfileRules& rules) {
    std::string text =
        "# Automatic profiles: APPLICATION = PROFILE (1..5), the first match wins.\n";
    text += std::string(kEnabledKey) + (rules.enabled ? " = 1\n" : " = 0\n");
    text += std::string(kDefaultKey) + " = " +
            (rules.defaultProfile ? std::to_string(*rules.defaultProfile) : std::string(kStay)) +
            '\n';
    for (const AutoProfileRule& rule : rules.rules) {
        text += rule.application + " = " + std::to_string(rule.profile) + '\n';
    }
    return text;
}

fs::path AutoProfileRulesFilePath() {
    return ConfigFolder() / "automatic-profiles.conf";
}

LoadedAutoProfileRules LoadAutoProfileRules(const fs::path& file) {
    LoadedAutoProfileRules loaded;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(file, ec))) {
        return loaded;
    }
    const auto bytes = ReadFileBytes(file, kMaxFileBytes + 1);
    const std::string_view text =
        bytes ? std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size())
              : std::string_view();
    if (!bytes || bytes->size() > kMaxFileBytes || !IsText(text)) {
        KeepAsBad(file);
        std::cerr << file.string() << ": not a rules file; kept as .bad, automatic profiles off\n";
        loaded.rules.enabled = false;
        loaded.state = RulesFileState::kKeptAsBad;
        return loaded;
    }
    ParsedAutoProfileRules parsed = ParseAutoProfileRules(text);
    ReportGarbled(file, parsed.garbled);
    loaded.rules = std::move(parsed.rules);
    loaded.state = RulesFileState::kRead;
    return loaded;
}

bool SaveAutoProfileRules(const fs::path& file, const AutoProfileRules& rules) {
    EnsureFolder(file.parent_path());
    const std::string text = FormatAutoProfileRules(rules);
    return WriteFileAtomically(file,
                               {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

bool RuleMatches(const AutoProfileRule& rule, const WindowIdentity& window) {
    const std::string_view name = rule.application;
    std::string_view desktopId = window.desktopId;
    const bool sameDesktopId = SameName(name, desktopId);
    if (desktopId.ends_with(kDesktopSuffix)) {
        desktopId.remove_suffix(kDesktopSuffix.size());
    }
    return sameDesktopId || SameName(name, desktopId) || SameName(name, window.instance) ||
           SameName(name, window.className) || SameName(name, window.executable);
}

std::optional<int> ProfileForWindow(const AutoProfileRules& rules, const WindowIdentity& window) {
    if (!rules.enabled) {
        return std::nullopt;
    }
    for (const AutoProfileRule& rule : rules.rules) {
        if (RuleMatches(rule, window)) {
            return rule.profile;
        }
    }
    return rules.defaultProfile;
}

} // namespace mirab
