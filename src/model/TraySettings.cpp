#include "TraySettings.h"

#include "AtomicFile.h"
#include "DataPaths.h"

#include <string>
#include <string_view>

namespace mirab {

namespace {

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

} // namespace

std::filesystem::path TraySettingsFilePath() {
    return SettingsFolder() / "tray.conf";
}

TraySettings LoadTraySettings(const std::filesystem::path& file) {
    // Saves that a kill cut short leave their temporary files beside the file.
    const std::filesystem::path names[] = {file.filename()};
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

bool SaveTraySettings(const std::filesystem::path& file, const TraySettings& settings) {
    const std::string text = SwitchLine(kBatteryIconKey, settings.batteryIcon) +
                             SwitchLine(kNotificationsKey, settings.notifications);
    return WriteFileAtomically(file,
                               {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

} // namespace mirab
