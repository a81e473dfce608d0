#include "DataPaths.h"

#include <cstdlib>
#include <system_error>
#include <unistd.h>

namespace mirab {

namespace fs = std::filesystem;

namespace {

bool IsWritableFolder(const fs::path& folder) {
    std::error_code ec;
    return fs::is_directory(folder, ec) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

fs::path UserDataHome() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return fs::path(xdg);
    }
    const char* home = std::getenv("HOME");
    return fs::path(home != nullptr ? home : "/tmp") / ".local" / "share";
}

fs::path ChooseDataFolder() {
    if (const char* dir = std::getenv("MIRAB_DATA_DIR"); dir != nullptr && *dir != '\0') {
        return fs::path(dir);
    }
    // An installed copy may sit in a folder its user (even root) could write: never there.
    std::error_code ec;
    if (fs::exists(ExecutableFolder() / "installed", ec)) {
        return UserDataHome() / "mirab-mouse" / "Data";
    }
    const fs::path beside = ExecutableFolder() / "Data";
    EnsureFolder(beside);
    if (IsWritableFolder(beside)) {
        return beside;
    }
    return UserDataHome() / "mirab-mouse" / "Data";
}

} // namespace

fs::path ExecutableFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path(ec) : exe.parent_path();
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

} // namespace mirab
