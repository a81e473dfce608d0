#include "DataPaths.h"

#include "platform/FileSystem.h"
#include "platform/KnownFolders.h"

#include <system_error>

namespace mirab {

namespace fs = std::filesystem;

namespace {

fs::path UserDataFolder() {
    return platform::UserDataHome() / "mirab-mouse" / "Data";
}

// An installed copy has the marker file "installed" beside it.
bool IsInstalledCopy() {
    std::error_code ec;
    return fs::exists(ExecutableFolder() / "installed", ec);
}

fs::path ChooseDataFolder() {
    if (auto dir = platform::PathFromEnvironment("MIRAB_DATA_DIR")) {
        return *dir;
    }
    // An installed copy may sit in a folder its user (even root) could write: never there.
    if (IsInstalledCopy()) {
        return UserDataFolder();
    }
    const fs::path beside = ExecutableFolder() / "Data";
    EnsureFolder(beside);
    if (platform::IsWritableFolder(beside)) {
        return beside;
    }
    return UserDataFolder();
}

} // namespace

fs::path ExecutableFolder() {
    const fs::path exe = platform::ExecutableFile();
    std::error_code ec;
    return exe.empty() ? fs::current_path(ec) : exe.parent_path();
}

fs::path ResourceFolder() {
    // Decided by the marker, so that a res/ an older install left beside it is not used.
    if (IsInstalledCopy()) {
        return (ExecutableFolder() / MIRAB_RES_FROM_PRIVATE_DIR).lexically_normal();
    }
    return ExecutableFolder() / "res";
}

void EnsureFolder(const fs::path& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        fs::create_directories(folder, ec);
    }
}

fs::path DataFolder() {
    fs::path folder = ChooseDataFolder();
    EnsureFolder(folder);
    return folder;
}

fs::path SettingsFolder() {
    fs::path folder = DataFolder() / "ms_1";
    EnsureFolder(folder);
    return folder;
}

fs::path SettingsFilePath() {
    return SettingsFolder() / "Config_1.data";
}

fs::path MacroLibraryFilePath() {
    return SettingsFolder() / "macro.data";
}

fs::path ConfigFolder() {
    return platform::UserConfigHome() / "mirab-mouse";
}

} // namespace mirab
