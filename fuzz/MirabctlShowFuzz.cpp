// `mirabctl show FILE` on any file: what it shows is a file of a record's size, printed
// as one JSON document in valid UTF-8; what it refuses prints only a message.
#include "FuzzSupport.h"
#include "JsonCheck.h"

#include "Commands.h"
#include "model/SettingsBlock.h"

using namespace mirab;

namespace {

bool IsKnownSize(std::size_t size) {
    return size == sizeof(SettingsBlock) || size == sizeof(ProfileRecord) ||
           size % sizeof(MacroRecord) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = fuzz::Scratch() / "show.data";
    fuzz::WriteFile(file, fuzz::Bytes(data, size));
    const std::string path = file.string();
    const std::string_view args[] = {path};
    const fuzz::CommandRun run = fuzz::RunCaptured(cli::RunShow, args);
    if (run.status != 0) {
        fuzz::Require(run.out.empty() && !run.err.empty(), "a refused file prints only a message");
        return 0;
    }
    fuzz::Require(IsKnownSize(size), "only a file of a record's size shows");
    fuzz::Require(fuzz::IsJsonDocument(run.out), "show prints one JSON document in UTF-8");
    return 0;
}
