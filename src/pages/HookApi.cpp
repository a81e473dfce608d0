/*
 * Opens the hook library, binds its functions by name and forwards calls through pointers that may
 * be null. Load begins with Unload, so no pointer from an earlier library outlives a failed or
 * partial second Load.
 */
#include "HookApi.h"

namespace mirab::pages {

bool HookApi::Load(const std::filesystem::path& file) {
    Unload();
    // The result tells only whether the library opened. The bindings below are not checked here;
    // the forwarding methods test their own pointer at each call instead.
    if (!module_.Open(file)) {
        return false;
    }
    installmousehook_ = module_.Bind<installmousehook_Fn>("installmousehook");
    removemousehook_ = module_.Bind<removemousehook_Fn>("removemousehook");
    enablemousehook_ = module_.Bind<enablemousehook_Fn>("enablemousehook");
    installhook_ = module_.Bind<installhook_Fn>("installhook");
    removehook_ = module_.Bind<removehook_Fn>("removehook");
    enablehook_ = module_.Bind<enablehook_Fn>("enablehook");
    mousewheelenable_ = module_.Bind<mousewheelenable_Fn>("mousewheelenable");
    return true;
}

void HookApi::Unload() {
    // The pointers are cleared before the module closes, because they lead into code that may be
    // unmapped with it.
    installmousehook_ = nullptr;
    removemousehook_ = nullptr;
    enablemousehook_ = nullptr;
    installhook_ = nullptr;
    removehook_ = nullptr;
    enablehook_ = nullptr;
    mousewheelenable_ = nullptr;
    module_.Close();
}

bool HookApi::installhook(const MirabWindowHandle* window) const {
    // The null test comes first, so an unbound function reads as a refusal.
    return installhook_ && installhook_(window) != 0;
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
