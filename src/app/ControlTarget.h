#pragma once

#include "ControlArguments.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace mirab::app {

// What the program shows of the mouse to callers from outside the window.
struct ControlState {
    bool connected = false;
    std::string link; // "receiver", "cable" or "" (none up)
    int battery = -1; // percent, -1 unknown
    bool charging = false;
    bool asleep = true;
    int currentProfile = 1;                         // 1..5
    int dpiLevel = 1;                               // 1..8
    std::array<std::int32_t, kDpiLevelCount> dpi{}; // as the pages show them
    int pollingRate = 500;                          // Hz
    std::string lightingMode;

    bool operator==(const ControlState&) const = default;
};

// The changes a caller from outside may make, each taking the path of the click that
// makes it in the window. Numbers are indexes (from 0) and arguments are checked before;
// a text returned is why the change could not be made (nothing changed then).
class ControlTarget {
public:
    virtual ControlState State() const = 0;
    virtual void SetProfile(int index) = 0;
    virtual void SetDpiLevel(int level) = 0;
    virtual void SetDpi(int profile, int level, std::int32_t stored) = 0;
    virtual void SetPollingRate(int index) = 0;
    virtual void SetLighting(const LightingChange& change) = 0;
    virtual std::string SetButton(int profile, int button, std::string_view function) = 0;
    virtual std::string ImportProfile(const std::filesystem::path& file) = 0;
    virtual std::string ExportProfile(const std::filesystem::path& file) = 0;
    virtual void ResetProfiles() = 0;
    virtual void Show() = 0;

protected:
    ~ControlTarget() = default;
};

} // namespace mirab::app
