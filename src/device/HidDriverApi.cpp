/*
 * Loads one driver library at run time and forwards calls to the functions found in it by name.
 * Load fills the pointers, each wrapper tests its own pointer before calling through it, and
 * Unload puts the object back in its unbound state. Nothing is locked here, so loading and
 * unloading must not run while another thread is inside a wrapper.
 */
#include "HidDriverApi.h"

#include <string>

namespace mirab::device {

std::filesystem::path DriverFileName(int link) {
    return platform::LibraryFileName("hiddriver_" + std::to_string(link));
}

bool HidDriverApi::Load(const std::filesystem::path& file) {
    // Dropping the old library first means that a failed load leaves nothing bound, rather than
    // the previous driver's functions.
    Unload();
    if (!module_.Open(file)) {
        return false;
    }
    setVidPid_ = module_.Bind<Set_VIDPID_Fn>("Set_VIDPID");
    openDevMonitor_ = module_.Bind<Open_DevMonitor_Fn>("Open_DevMonitor");
    closeDevMonitor_ = module_.Bind<Close_DevMonitor_Fn>("Close_DevMonitor");
    openFeatureDevice_ = module_.Bind<Open_FeatureDevice_Fn>("Open_FeatureDevice");
    closeFeatureDevice_ = module_.Bind<Close_FeatureDevice_Fn>("Close_FeatureDevice");
    setFeature_ = module_.Bind<SetFeature_Fn>("SetFeature");
    getFeature_ = module_.Bind<GetFeature_Fn>("GetFeature");
    return true;
}

void HidDriverApi::Unload() {
    // The pointers lead into the module's code, so they are cleared before it is closed; a later
    // call through a wrapper then gives 0.
    setVidPid_ = nullptr;
    openDevMonitor_ = nullptr;
    closeDevMonitor_ = nullptr;
    openFeatureDevice_ = nullptr;
    closeFeatureDevice_ = nullptr;
    setFeature_ = nullptr;
    getFeature_ = nullptr;
    module_.Close();
}

std::int32_t HidDriverApi::Set_VIDPID(std::int32_t vendorId, std::int32_t productId) const {
    return setVidPid_ ? setVidPid_(vendorId, productId) : 0;
}

std::int32_t HidDriverApi::Open_DevMonitor(const MirabWindowHandle* window,
                                           std::int32_t statusMessage,
                                           std::int32_t arrivalMessage) const {
    return openDevMonitor_ ? openDevMonitor_(window, statusMessage, arrivalMessage) : 0;
}

std::int32_t HidDriverApi::Close_DevMonitor() const {
    return closeDevMonitor_ ? closeDevMonitor_() : 0;
}

std::int32_t HidDriverApi::Open_FeatureDevice() const {
    return openFeatureDevice_ ? openFeatureDevice_() : 0;
}

std::int32_t HidDriverApi::Close_FeatureDevice() const {
    return closeFeatureDevice_ ? closeFeatureDevice_() : 0;
}

std::int32_t HidDriverApi::SetFeature(const std::uint8_t* report, std::int32_t length) const {
    return setFeature_ ? setFeature_(report, length) : 0;
}

} // namespace mirab::device
