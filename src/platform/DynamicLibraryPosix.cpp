#include "DynamicLibrary.h"

#include <dlfcn.h>
#include <string>

namespace mirab::platform {

std::filesystem::path LibraryFileName(std::string_view name) {
    return std::string(name) + ".so";
}

bool DynamicLibrary::Open(const std::filesystem::path& file) {
    Close();
    handle_ = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    return handle_ != nullptr;
}

void DynamicLibrary::Close() {
    if (handle_ != nullptr) {
        ::dlclose(handle_);
        handle_ = nullptr;
    }
}

void* DynamicLibrary::Symbol(const char* name) const {
    return handle_ != nullptr ? ::dlsym(handle_, name) : nullptr;
}

} // namespace mirab::platform
