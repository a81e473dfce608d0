#include "DynamicLibrary.h"

#include <string>
#include <windows.h>

namespace mirab::platform {

std::filesystem::path LibraryFileName(std::string_view name) {
    return std::string(name) + ".dll";
}

bool DynamicLibrary::Open(const std::filesystem::path& file) {
    Close();
    // Only the named file, never a search of the path or a message box about it.
    const UINT previous = ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    handle_ = ::LoadLibraryExW(file.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    ::SetErrorMode(previous);
    return handle_ != nullptr;
}

void DynamicLibrary::Close() {
    if (handle_ != nullptr) {
        ::FreeLibrary(static_cast<HMODULE>(handle_));
        handle_ = nullptr;
    }
}

void* DynamicLibrary::Symbol(const char* name) const {
    if (handle_ == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(handle_), name));
}

} // namespace mirab::platform
