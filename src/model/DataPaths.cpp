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

fs::path ChooseDataFolder() {
    if (auto dir = platform::PathFromEnvironment("MIRAB_DATA_DIR")) {
        return *dir;
    }
    // An installed copy may sit in a folder its user (even root) could write: never there.
    std::error_code ec;
    if (fs::exists(ExecutableFolder() / "installed", ec)) {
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

fs::path ConfigFolder() {
    if (auto xdg = platform::PathFromEnvironment("XDG_CONFIG_HOME")) {
        return *xdg / "mirab-mouse";
    }
    return platform::PathFromEnvironment("HOME").value_or("/tmp") / ".config" / "mirab-mouse";
}

fs::path SettingsFilePath() {
    return SettingsFolder() / "Config_1.data";
}

fs::path MacroLibraryFilePath() {
    return SettingsFolder() / "macro.data";
}

} // namespace mirab
