#pragma once

#include "ReportBuilders.h"
#include "ReportChannel.h"

#include <chrono>
#include <string>

namespace mirab::device {

// Sends the settings reports of a block through a channel, pausing after every report
// that went out, and keeps the macro numbering between the macro and button reports.
class SettingsReports {
public:
    explicit SettingsReports(ReportChannel& channel,
                             std::chrono::milliseconds pause = std::chrono::milliseconds(400),
                             std::string codePage = {});

    std::int32_t SendReport(const Report& report);

    // p outside 0..4 sends nothing and gives 0.
    std::int32_t SendDpiReport(const SettingsBlock& block, int p);
    std::int32_t SendLightingReport(const SettingsBlock& block, int p);
    std::int32_t SendPollingRateReport(const SettingsBlock& block, int p);
    std::int32_t SendButtonReport(const SettingsBlock& block, int p);

    // Numbers the macro buttons of all five profiles (1, 2, ... in profile and position
    // order) into macroSlots and sends one report per macro button. Must come before
    // the button reports that carry those numbers.
    void SendMacroReports(const SettingsBlock& block);

    std::int32_t SendProfileReport(const SettingsBlock& block);

    const MacroSlots& macroSlots() const { return macroSlots_; }

private:
    ReportChannel& channel_;
    std::chrono::milliseconds pause_;
    std::string codePage_;
    MacroSlots macroSlots_{};
};

} // namespace mirab::device
