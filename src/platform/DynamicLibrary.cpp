#include "DynamicLibrary.h"

#include <dlfcn.h>

namespace mirab::platform {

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
