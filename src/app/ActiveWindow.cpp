#include "ActiveWindow.h"

#include <filesystem>
#include <string_view>
#include <system_error>

namespace mirab::app {

std::string ExecutableName(long pid) {
    if (pid <= 0) {
        return {};
    }
    std::error_code ec;
    const std::filesystem::path exe =
        std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec);
    if (ec) {
        return {};
    }
    // An executable replaced since the start (an update) still names the program.
    std::string name = exe.filename().string();
    constexpr std::string_view kDeleted = " (deleted)";
    if (std::string_view(name).ends_with(kDeleted)) {
        name.resize(name.size() - kDeleted.size());
    }
    return name;
}

} // namespace mirab::app
