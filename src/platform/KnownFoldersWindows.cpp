/*
 * Finds the executable and the user's folders from the module name and the environment, with the
 * temporary folder as fallback for a variable that is unset or empty.
 */
#include "KnownFolders.h"

#include <cwchar>
#include <string>
#include <system_error>
#include <windows.h>

namespace mirab::platform {

namespace fs = std::filesystem;

fs::path ExecutableFile() {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) {
            return {};
        }
        // A name that does not fit is cut and the returned length equals the buffer size, so only
        // a smaller length is complete. Otherwise the buffer doubles, from 260 to 520 and so on.
        if (length < name.size()) {
            name.resize(length);
            return fs::path(name);
        }
        name.resize(name.size() * 2);
    }
}

std::optional<fs::path> PathFromEnvironment(const char* name) {
    // Widens character by character, which is right for ASCII names only.
    const std::wstring wide(name, name + std::char_traits<char>::length(name));
    const wchar_t* value = ::_wgetenv(wide.c_str());
    if (value == nullptr || *value == L'\0') {
        return std::nullopt;
    }
    return fs::path(value);
}

namespace {

fs::path FolderFromEnvironment(const char* variable) {
    if (auto folder = PathFromEnvironment(variable)) {
        return *folder;
    }
    std::error_code ec;
    return fs::temp_directory_path(ec);
}

} // namespace

fs::path UserDataHome() {
    return FolderFromEnvironment("LOCALAPPDATA");
}

fs::path UserConfigHome() {
    return FolderFromEnvironment("APPDATA");
}

} // namespace mirab::platform
