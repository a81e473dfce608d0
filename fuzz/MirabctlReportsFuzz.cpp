// `mirabctl reports FILE --code C --arg A` for any settings image and request: it
// succeeds and prints one line of lower-case hex a report, each no longer than the
// longest report, the last one the profile report. The first eight input bytes are C
// and A, the rest lies over a factory block.
#include "FuzzSupport.h"

#include "Commands.h"
#include "device/MouseProtocol.h"
#include "model/AtomicFile.h"

#include <cstring>
#include <sstream>
#include <string>
#include <string_view>

using namespace mirab;

namespace {

bool IsReportLine(const std::string& line) {
    return !line.empty() && line.size() % 2 == 0 &&
           line.size() <= 2 * static_cast<std::size_t>(device::kMacroReportLength) &&
           line.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// Report id 12, four bytes long.
constexpr std::string_view kProfileReportStart = "0c04";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::int32_t request[2] = {};
    if (size < sizeof request) {
        return 0;
    }
    std::memcpy(request, data, sizeof request);
    const auto block = fuzz::BlockOver(fuzz::Bytes(data + sizeof request, size - sizeof request));
    const auto file = fuzz::Scratch() / "reports.data";
    fuzz::WriteFile(file, BytesOf(*block));

    const std::string path = file.string();
    const std::string code = std::to_string(request[0]);
    const std::string argument = std::to_string(request[1]);
    const std::string_view args[] = {path, "--code", code, "--arg", argument};
    const fuzz::CommandRun run = fuzz::RunCaptured(cli::RunReports, args);
    fuzz::Require(run.status == 0 && run.err.empty(), "any request on a settings image succeeds");

    std::istringstream lines(run.out);
    std::string line;
    std::string last;
    while (std::getline(lines, line)) {
        fuzz::Require(IsReportLine(line), "each line is one report in lower-case hex");
        last = line;
    }
    fuzz::Require(last.starts_with(kProfileReportStart), "the profile report comes last");
    return 0;
}
