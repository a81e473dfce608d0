/*
 * Loads a driver library at run time and fills the function pointers that callers then use
 * directly. It stays loaded only if every entry point was found, so check IsLoaded before calling
 * through them.
 */
#include "DriverLibrary.h"

#include <dlfcn.h>

namespace mirab::test {

namespace {

template <typename Fn> bool Bind(void* handle, const char* name, Fn& entry) {
    entry = reinterpret_cast<Fn>(::dlsym(handle, name));
    return entry != nullptr;
}

} // namespace

DriverLibrary::DriverLibrary(const std::string& fileName) {
    handle_ =
        ::dlopen((std::string(MIRAB_BIN_DIR) + "/" + fileName).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        return;
    }
    // The chain stops at the first missing name, so the pointers after it stay null.
    const bool bound = Bind(handle_, "Set_VIDPID", setVidPid) &&
                       Bind(handle_, "Open_DevMonitor", openDevMonitor) &&
                       Bind(handle_, "Close_DevMonitor", closeDevMonitor) &&
                       Bind(handle_, "Open_FeatureDevice", openFeatureDevice) &&
                       Bind(handle_, "Close_FeatureDevice", closeFeatureDevice) &&
                       Bind(handle_, "SetFeature", setFeature) &&
                       Bind(handle_, "GetFeature", getFeature);
    if (!bound) {
        ::dlclose(handle_);
        handle_ = nullptr;
    }
}

DriverLibrary::~DriverLibrary() {
    if (handle_ != nullptr) {
        // Both closes must come before dlclose, which may unmap the code they run.
        closeFeatureDevice();
        closeDevMonitor();
        ::dlclose(handle_);
    }
}

} // namespace mirab::test
