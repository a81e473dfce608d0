#include "TraySettings.h"

#include "AtomicFile.h"
#include "DataPaths.h"

#include <iostream>
#include <string>
#include <string_view>
#include <system_error>

namespace mirab {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "tray.conf";
constexpr std::size_t kMaxFileBytes = 4096;
constexpr std::string_view kBatteryIconKey = "battery_icon";
constexpr std::string_view kNotificationsKey = "notifications";

// "key=0" or "key=1"; anything else keeps the value.
void ReadSwitch(std::string_view line, std::string_view key, bool& value) {
    if (line.size() != key.size() + 2 || !line.starts_with(key) || line[key.size()] != '=') {
        return;
    }
    const char digit = line.back();
    if (digit == '0' || digit == '1') {
        value = digit == '1';
    }
}

std::string SwitchLine(std::string_view key, bool value) {
    return std::string(key) + (value ? "=1\n" : "=0\n");
}

bool WriteInFolder(const fs::path& file, std::span<const std::uint8_t> bytes) {
    EnsureFolder(file.parent_path());
    return WriteFileAtomically(file, bytes);
}

} // namespace

fs::path TraySettingsFilePath() {
    return ConfigFolder() / kFileName;
}

bool MoveTraySettingsFromDataFolder() {
    const fs::path from = SettingsFolder() / kFileName;
    const fs::path to = TraySettingsFilePath();
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(from, ec)) || fs::exists(fs::symlink_status(to, ec))) {
        return false;
    }
    // A copy and a removal rather than a rename: the two folders may be on different disks.
    const auto bytes = ReadFileBytes(from, kMaxFileBytes);
    if (!bytes || !WriteInFolder(to, *bytes) || !fs::remove(from, ec)) {
        std::cerr << "mirab: could not move " << from.string() << " to " << to.string() << "\n";
        return false;
    }
    std::cerr << "mirab: moved " << from.string() << " to " << to.string() << "\n";
    return true;
}

TraySettings LoadTraySettings(const fs::path& file) {
    // Saves that a kill cut short leave their temporary files beside the file.
    const fs::path names[] = {file.filename()};
    RemoveStaleTempFiles(file.parent_path(), names);
    TraySettings settings;
    const auto bytes = ReadFileBytes(file, kMaxFileBytes);
    if (!bytes) {
        return settings;
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        end = end == std::string_view::npos ? text.size() : end;
        std::string_view line = text.substr(start, end - start);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        ReadSwitch(line, kBatteryIconKey, settings.batteryIcon);
        ReadSwitch(line, kNotificationsKey, settings.notifications);
        start = end + 1;
    }
    return settings;
}

bool SaveTraySettings(const fs::path& file, const TraySettings& settings) {
    const std::string text = SwitchLine(kBatteryIconKey, settings.batteryIcon) +
                             SwitchLine(kNotificationsKey, settings.notifications);
    return WriteInFolder(file, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

} // namespace mirab
