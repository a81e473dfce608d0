#include "HookApi.h"

namespace mirab::pages {

namespace {

template <typename Fn> Fn Bind(const platform::DynamicLibrary& module, const char* name) {
    return reinterpret_cast<Fn>(module.Symbol(name));
}

} // namespace

bool HookApi::Load(const std::filesystem::path& file) {
    Unload();
    if (!module_.Open(file)) {
        return false;
    }
    installmousehook_ = Bind<installmousehook_Fn>(module_, "installmousehook");
    removemousehook_ = Bind<removemousehook_Fn>(module_, "removemousehook");
    enablemousehook_ = Bind<enablemousehook_Fn>(module_, "enablemousehook");
    installhook_ = Bind<installhook_Fn>(module_, "installhook");
    removehook_ = Bind<removehook_Fn>(module_, "removehook");
    enablehook_ = Bind<enablehook_Fn>(module_, "enablehook");
    mousewheelenable_ = Bind<mousewheelenable_Fn>(module_, "mousewheelenable");
    return true;
}

void HookApi::Unload() {
    installmousehook_ = nullptr;
    removemousehook_ = nullptr;
    enablemousehook_ = nullptr;
    installhook_ = nullptr;
    removehook_ = nullptr;
    enablehook_ = nullptr;
    mousewheelenable_ = nullptr;
    module_.Close();
}

void HookApi::installhook(const MirabWindowHandle* window) const {
    if (installhook_) {
        installhook_(window);
    }
}

void HookApi::enablehook(std::int32_t on) const {
    if (enablehook_) {
        enablehook_(on);
    }
}

void HookApi::removehook() const {
    if (removehook_) {
        removehook_();
    }
}

void HookApi::enablemousehook(std::int32_t on) const {
    if (enablemousehook_) {
        enablemousehook_(on);
    }
}

void HookApi::removemousehook() const {
    if (removemousehook_) {
        removemousehook_();
    }
}

void HookApi::mousewheelenable(std::int32_t on) const {
    if (mousewheelenable_) {
        mousewheelenable_(on);
    }
}

} // namespace mirab::pages
