#include "KnownFolders.h"

#include <cstdlib>
#include <system_error>

namespace mirab::platform {

namespace fs = std::filesystem;

fs::path ExecutableFile() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe;
}

std::optional<fs::path> PathFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return fs::path(value);
}

namespace {

// An XDG base folder: the variable when it holds an absolute path (the rules say to
// ignore a relative one), else the fallback under the home folder.
fs::path XdgHome(const char* variable, const fs::path& underHome) {
    if (auto xdg = PathFromEnvironment(variable); xdg && xdg->is_absolute()) {
        return *xdg;
    }
    return PathFromEnvironment("HOME").value_or("/tmp") / underHome;
}

} // namespace

fs::path UserDataHome() {
    return XdgHome("XDG_DATA_HOME", fs::path(".local") / "share");
}

fs::path UserConfigHome() {
    return XdgHome("XDG_CONFIG_HOME", ".config");
}

} // namespace mirab::platform
