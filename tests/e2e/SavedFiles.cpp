/*
 * Reads back the settings and macros saved in the rig's data folder as raw struct images, and has
 * mirabctl turn the settings file into the reports to expect. Each call reads the files anew.
 */
#include "SavedFiles.h"

#include "RunCommand.h"
#include "TempDataDir.h"

#include <cstring>
#include <sstream>

namespace mirab::e2e {

std::optional<SettingsBlock> ReadSettings(const Rig& rig) {
    const std::string bytes = test::ReadAll(rig.SettingsFile());
    // A file caught partly written differs in size and counts as none, so a caller can simply ask
    // again.
    if (bytes.size() != sizeof(SettingsBlock)) {
        return std::nullopt;
    }
    SettingsBlock block;
    std::memcpy(&block, bytes.data(), sizeof block);
    return block;
}

std::int32_t SavedCurrentProfile(const Rig& rig) {
    const auto settings = ReadSettings(rig);
    return settings ? settings->currentProfile : -1;
}

std::vector<std::string> ExpectedButtonReports(const Rig& rig) {
    const test::CommandRun run = test::RunCommand(
        Binary("mirabctl") + " reports " + rig.SettingsFile().string() + " --code 1 --arg 0");
    std::vector<std::string> lines;
    std::istringstream out(run.out);
    for (std::string line; std::getline(out, line);) {
        // Prefixed as the simulator logs it, so the lists compare directly.
        lines.push_back("receiver " + line);
    }
    return lines;
}

std::filesystem::path MacroDataFile(const Rig& rig) {
    return rig.Folder() / "data" / "ms_1" / "macro.data";
}

std::vector<MacroRecord> StoredMacros(const Rig& rig) {
    const std::string bytes = test::ReadAll(MacroDataFile(rig));
    // Rounds down: two and a half records give two. The copy's length comes from this count, not
    // the file's size, so it stays inside the vector.
    std::vector<MacroRecord> macros(bytes.size() / sizeof(MacroRecord));
    if (!macros.empty()) {
        std::memcpy(macros.data(), bytes.data(), macros.size() * sizeof(MacroRecord));
    }
    return macros;
}

} // namespace mirab::e2e
