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

fs::path UserDataHome() {
    if (auto xdg = PathFromEnvironment("XDG_DATA_HOME")) {
        return *xdg;
    }
    return PathFromEnvironment("HOME").value_or("/tmp") / ".local" / "share";
}

} // namespace mirab::platform
