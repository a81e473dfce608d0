/*
 * Turns one request from the pages into the reports that carry it out. Counting runs the same path
 * over a channel that only counts, so the number follows any change to what is sent.
 */
#include "ApplyRequest.h"

namespace mirab::device {

namespace {

// Takes every report and sends none.
class CountingChannel : public ReportChannel {
public:
    std::int32_t SetFeature(const std::uint8_t*, std::int32_t) override {
        // The return value is nonzero because 0 stands for a failed report.
        ++count;
        return 1;
    }
    int count = 0;
};

void SendProfileSettings(SettingsReports& reports, const SettingsBlock& block, int p) {
    reports.SendDpiReport(block, p);
    reports.SendLightingReport(block, p);
    reports.SendPollingRateReport(block, p);
}

void SendAllButtons(SettingsReports& reports, const SettingsBlock& block) {
    reports.SendMacroReports(block);
    for (int p = 0; p < kProfileCount; ++p) {
        reports.SendButtonReport(block, p);
    }
}

// A reset sends the settings of each profile, an import only those of the current one; both then
// send the macros and every profile's buttons. Another argument sends nothing here, leaving just
// the profile report.
void SendProfiles(SettingsReports& reports, const SettingsBlock& block, std::int32_t argument) {
    if (argument == kResetArgument) {
        for (int p = 0; p < kProfileCount; ++p) {
            SendProfileSettings(reports, block, p);
        }
        SendAllButtons(reports, block);
    } else if (argument == kImportArgument) {
        SendProfileSettings(reports, block, block.CurrentIndex());
        SendAllButtons(reports, block);
    }
}

} // namespace

void SendApplyReports(SettingsReports& reports, const SettingsBlock& block, ApplyRequest request) {
    switch (request.code) {
    case kApplyProfiles:
        SendProfiles(reports, block, request.argument);
        break;
    case kApplyButtons:
        SendAllButtons(reports, block);
        break;
    case kApplyDpi:
        reports.SendDpiReport(block, request.argument);
        break;
    case kApplyLighting:
        reports.SendLightingReport(block, request.argument);
        break;
    case kApplyPollingRate:
        reports.SendPollingRateReport(block, request.argument);
        break;
    default:
        break;
    }
    // Also reached by an unknown code, so the count is taken over at least this call.
    reports.SendProfileReport(block);
}

int CountApplyReports(const SettingsBlock& block, ApplyRequest request) {
    CountingChannel counter;
    // No pause between reports, since no mouse has to keep up.
    SettingsReports reports(counter, std::chrono::milliseconds(0));
    SendApplyReports(reports, block, request);
    return counter.count;
}

} // namespace mirab::device
