// Every report built from a settings block as loading leaves it (clamped): each has the
// length, id and profile the mouse expects, a macro name that ends inside its field, no
// more pairs than it carries, and button reports that name the macro numbers the macro
// reports went out under. The first input byte picks the code page of the macro names,
// the rest lies over a factory block.
#include "FuzzSupport.h"

#include "device/SettingsReports.h"
#include "model/RecordClamp.h"

#include <array>
#include <string_view>
#include <vector>

using namespace mirab;
using namespace mirab::device;

namespace {

// The first input byte modulo 6 picks the entry, so a byte of 8 gives index 2, CP936.
constexpr std::array<std::string_view, 6> kCodePages = {"CP1252", "CP932",  "CP936",
                                                        "CP1251", "CP1258", "CP949"};

// Keeps a copy of each report in the order sent, so that the checks can find a report by its index
// once the send call has returned.
class RecordingChannel : public ReportChannel {
public:
    std::int32_t SetFeature(const std::uint8_t* report, std::int32_t length) override {
        sent.emplace_back(report, report + length);
        return 1;
    }
    std::vector<Report> sent;
};

// The size is compared first: the && chain stops there for a report of the wrong size, before
// bytes 0 to 2 are read. third counts from 1, so callers pass their index plus one.
void RequireFrame(const Report& report, std::uint8_t id, int length, int third) {
    fuzz::Require(report.size() == static_cast<std::size_t>(length) && report[0] == id &&
                      report[1] == length && report[2] == third,
                  "a report has its id, its length and its profile or macro number");
}

// Needs an empty channel, as report k is looked up at index k. It runs before CheckProfileReports,
// which compares the button reports with the numbers that SendMacroReports leaves in macroSlots().
void CheckMacroReports(const SettingsBlock& block, SettingsReports& reports,
                       RecordingChannel& channel) {
    reports.SendMacroReports(block);
    int n = 0;
    for (int p = 0; p < kProfileCount; ++p) {
        for (int j = 0; j < kButtonCount; ++j) {
            const bool macro = block.profiles[p].buttons[j].functionCode == kFunctionMacro;
            // The count runs on across profiles. With two macro buttons in profile 0, the first
            // one in profile 1 gets 3, while a button without a macro must hold 0.
            n += macro ? 1 : 0;
            fuzz::Require(reports.macroSlots()[p][j] == (macro ? n : 0),
                          "macro buttons are numbered 1, 2, ... in profile and button order");
        }
    }
    fuzz::Require(channel.sent.size() == static_cast<std::size_t>(n), "one report a macro button");
    for (int k = 0; k < n; ++k) {
        const Report& report = channel.sent[static_cast<std::size_t>(k)];
        RequireFrame(report, kMacroReportId, kMacroReportLength, k + 1);
        // Byte 27 is the last of the name field, bytes 8 to 27; a zero there ends even the longest
        // name before the pair count in byte 28.
        fuzz::Require(report[27] == 0, "a macro name ends inside its 20 bytes");
        fuzz::Require(report[28] <= kMaxMacroPairs,
                      "a macro report claims no more pairs than it holds");
    }
}

void CheckProfileReports(const SettingsBlock& block, SettingsReports& reports,
                         RecordingChannel& channel, int p) {
    // Drops what earlier checks recorded, so that indexes 0 to 3 below match the order of the four
    // sends.
    channel.sent.clear();
    reports.SendDpiReport(block, p);
    reports.SendLightingReport(block, p);
    reports.SendPollingRateReport(block, p);
    reports.SendButtonReport(block, p);
    fuzz::Require(channel.sent.size() == 4, "each profile report is sent");
    RequireFrame(channel.sent[0], kDpiReportId, kDpiReportLength, p + 1);
    RequireFrame(channel.sent[1], kLightingReportId, kLightingReportLength, p + 1);
    RequireFrame(channel.sent[2], kPollingRateReportId, kPollingRateReportLength, p + 1);
    const Report& buttons = channel.sent[3];
    RequireFrame(buttons, kButtonReportId, kButtonReportLength, p + 1);
    for (std::size_t j = 0; j < kButtonCount; ++j) {
        if (block.profiles[p].buttons[j].functionCode == kFunctionMacro) {
            // Each button takes three bytes from offset 5 on, so button 2 is looked up at byte 11.
            // Only macro buttons are compared.
            fuzz::Require(buttons[5 + 3 * j] == reports.macroSlots()[p][j],
                          "a macro button sends the number its macro report went out under");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Without a first byte there is no code page to pick, and size - 1 below would wrap round to a
    // huge length.
    if (size == 0) {
        return 0;
    }
    const auto block = fuzz::BlockOver(fuzz::Bytes(data + 1, size - 1));
    ClampSettings(*block);

    RecordingChannel channel;
    SettingsReports reports(channel, std::chrono::milliseconds(0),
                            std::string(kCodePages[data[0] % kCodePages.size()]));
    CheckMacroReports(*block, reports, channel);
    for (int p = 0; p < kProfileCount; ++p) {
        CheckProfileReports(*block, reports, channel, p);
    }
    channel.sent.clear();
    reports.SendProfileReport(*block);
    fuzz::Require(channel.sent.size() == 1, "the profile report is sent");
    // CurrentIndex() counts from 0 and the report from 1, hence the added one.
    RequireFrame(channel.sent[0], kProfileReportId, kProfileReportLength,
                 block->CurrentIndex() + 1);
    return 0;
}
