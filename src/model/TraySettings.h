#pragma once

#include <filesystem>

namespace mirab {

// The tray's two switches, kept in "tray.conf" in the config folder as text lines
// "battery_icon=1" and "notifications=1". Both are on unless the file says 0.
struct TraySettings {
    bool batteryIcon = true;   // the battery gauge over the tray icon
    bool notifications = true; // desktop notifications for a low or a full battery

    bool operator==(const TraySettings&) const = default;
};

// ConfigFolder()/tray.conf.
std::filesystem::path TraySettingsFilePath();

// Earlier versions kept tray.conf beside Config_1.data: moves such a file to the config
// folder, unless one is there already (that one is newer and stays; the old one is left
// alone). Says so on stderr; true when a file was moved.
bool MoveTraySettingsFromDataFolder();

// A missing or unreadable file, or a line it does not know, leaves the defaults.
TraySettings LoadTraySettings(const std::filesystem::path& file);
// Replaces the file atomically, creating its folder; false when it could not be written.
bool SaveTraySettings(const std::filesystem::path& file, const TraySettings& settings);

} // namespace mirab
