// Config_1.data as anyone may leave it: loading gives a usable block, repairs a short
// file without losing it, and leaves a whole one as it was.
#include "FuzzSupport.h"

#include "model/AtomicFile.h"
#include "model/RecordClamp.h"
#include "model/SettingsStore.h"

using namespace mirab;

namespace {

// Takes no path: the result depends on what the settings folder holds at the time of the call, so
// a second call reads the repaired file.
std::unique_ptr<SettingsBlock> Loaded() {
    auto block = std::make_unique<SettingsBlock>();
    LoadSettings(*block);
    return block;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::Bytes input(data, size);
    const auto file = fuzz::SettingsFolder() / "Config_1.data";
    // All inputs share this folder. It is reset before the write so that a .bad file from an
    // earlier input can't pass for this one's.
    fuzz::ResetSettingsFolder();
    fuzz::WriteFile(file, input);

    const auto block = Loaded();
    // Clamping a copy that is already in range changes no byte, so equality proves the range
    // check.
    auto clamped = std::make_unique<SettingsBlock>(*block);
    ClampSettings(*clamped);
    fuzz::Require(fuzz::SameBytes(BytesOf(*clamped), BytesOf(*block)),
                  "a loaded block holds only values in range");

    const auto onDisk = fuzz::ReadFile(file);
    // A file longer than the block counts as whole too, and its extra bytes must also survive.
    if (size >= sizeof(SettingsBlock)) {
        fuzz::Require(fuzz::SameBytes(onDisk, input), "a whole settings file is left as it was");
        return 0;
    }
    fuzz::Require(fuzz::SameBytes(onDisk, BytesOf(*block)),
                  "a short file is replaced by the repair");
    fuzz::Require(fuzz::SameBytes(fuzz::ReadFile(file.string() + ".bad"), input),
                  "a short file is kept as Config_1.data.bad");
    fuzz::Require(fuzz::SameBytes(BytesOf(*Loaded()), BytesOf(*block)),
                  "the repaired file loads as the block it came from");
    return 0;
}
