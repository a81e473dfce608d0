/*
 * Builds the reports for a settings block and hands them to the channel one after another on the
 * calling thread. The single-report methods go through SendReport, which waits after each success,
 * so a full run takes at least the pause times the number of reports sent. The macro numbers are
 * the only state that passes from one call to another.
 */
#include "SettingsReports.h"

#include "platform/AnsiText.h"

#include <thread>
#include <utility>

namespace mirab::device {

namespace {

bool IsProfileIndex(int p) {
    return p >= 0 && p < kProfileCount;
}

} // namespace

SettingsReports::SettingsReports(ReportChannel& channel, std::chrono::milliseconds pause,
                                 std::string codePage)
    : channel_(channel), pause_(pause),
      codePage_(codePage.empty() ? platform::UserAnsiCodePage() : std::move(codePage)) {}

std::int32_t SettingsReports::SendReport(const Report& report) {
    const std::int32_t result =
        channel_.SetFeature(report.data(), static_cast<std::int32_t>(report.size()));
    // A report that did not go out costs no pause, so a link that is down does not hold up the
    // caller; a pause of 0 turns waiting off.
    if (result != 0 && pause_.count() > 0) {
        std::this_thread::sleep_for(pause_);
    }
    return result;
}

std::int32_t SettingsReports::SendDpiReport(const SettingsBlock& block, int p) {
    return IsProfileIndex(p) ? SendReport(BuildDpiReport(block.profiles[p], p)) : 0;
}

std::int32_t SettingsReports::SendLightingReport(const SettingsBlock& block, int p) {
    return IsProfileIndex(p) ? SendReport(BuildLightingReport(block.profiles[p], p)) : 0;
}

std::int32_t SettingsReports::SendPollingRateReport(const SettingsBlock& block, int p) {
    return IsProfileIndex(p) ? SendReport(BuildPollingRateReport(block.profiles[p], p)) : 0;
}

std::int32_t SettingsReports::SendButtonReport(const SettingsBlock& block, int p) {
    // Takes the numbers left by the last SendMacroReports; before the first such call they are all
    // 0.
    return IsProfileIndex(p) ? SendReport(BuildButtonReport(block.profiles[p], p, macroSlots_[p]))
                             : 0;
}

void SettingsReports::SendMacroReports(const SettingsBlock& block) {
    // Cleared so that a button which no longer runs a macro does not keep its old number.
    macroSlots_ = {};
    int n = 0;
    for (int p = 0; p < kProfileCount; ++p) {
        for (int j = 0; j < kButtonCount; ++j) {
            const ButtonEntry& entry = block.profiles[p].buttons[j];
            if (entry.functionCode != kFunctionMacro) {
                continue;
            }
            // Numbering runs on across profiles: with macros on button 2 of profile 0 and button 0
            // of profile 1, they get 1 and 2.
            ++n;
            macroSlots_[p][j] = static_cast<std::uint8_t>(n);
            SendReport(BuildMacroReport(entry, n, codePage_));
        }
    }
}

std::int32_t SettingsReports::SendProfileReport(const SettingsBlock& block) {
    return SendReport(BuildProfileReport(block));
}

} // namespace mirab::device
