#include "Commands.h"

#include "device/ApplyRequest.h"
#include "model/AtomicFile.h"
#include "model/RecordClamp.h"

#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

namespace mirab::cli {

namespace {

constexpr std::string_view kReportsUsage = "usage: mirabctl reports FILE --code C --arg A";

// Prints each report as one line of lower-case hex instead of sending it.
class PrintingChannel : public device::ReportChannel {
public:
    std::int32_t SetFeature(const std::uint8_t* report, std::int32_t length) override {
        static constexpr char kDigits[] = "0123456789abcdef";
        std::string line;
        for (std::int32_t i = 0; i < length; ++i) {
            line += kDigits[report[i] >> 4];
            line += kDigits[report[i] & 0xF];
        }
        std::cout << line << '\n';
        return 1;
    }
};

struct ReportsArgs {
    std::string file;
    std::optional<std::int32_t> code;
    std::optional<std::int32_t> argument;
};

std::optional<ReportsArgs> ParseArgs(std::span<const std::string_view> args) {
    if (args.size() != 5) {
        return std::nullopt;
    }
    ReportsArgs parsed{std::string(args[0]), {}, {}};
    for (std::size_t i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == "--code") {
            parsed.code = ParseInt(args[i + 1]);
        } else if (args[i] == "--arg") {
            parsed.argument = ParseInt(args[i + 1]);
        }
    }
    if (!parsed.code || !parsed.argument) {
        return std::nullopt;
    }
    return parsed;
}

} // namespace

int RunReports(std::span<const std::string_view> args) {
    const auto parsed = ParseArgs(args);
    if (!parsed) {
        return Fail(kReportsUsage);
    }
    const auto bytes = ReadFileBytes(parsed->file, sizeof(SettingsBlock) + 1);
    if (!bytes) {
        return Fail("cannot read " + parsed->file);
    }
    if (bytes->size() != sizeof(SettingsBlock)) {
        return Fail(parsed->file + " is not a settings image (" + std::to_string(bytes->size()) +
                    " bytes, expected " + std::to_string(sizeof(SettingsBlock)) + ")");
    }
    auto block = std::make_unique<SettingsBlock>();
    std::memcpy(block.get(), bytes->data(), sizeof(SettingsBlock));
    ClampSettings(*block);

    PrintingChannel channel;
    device::SettingsReports reports(channel, std::chrono::milliseconds(0));
    device::SendApplyReports(reports, *block, {*parsed->code, *parsed->argument});
    return std::cout.flush() ? 0 : 1;
}

} // namespace mirab::cli
