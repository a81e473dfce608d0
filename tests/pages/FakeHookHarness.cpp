#include "FakeHook.h"

namespace mirab::pages::test {

std::filesystem::path FakeHookFile(bool partial) {
    return std::filesystem::path(MIRAB_FAKE_HOOK_DIR) /
           (partial ? "libfake_hook_partial.so" : "libfake_hook.so");
}

FakeHook::FakeHook(bool partial) {
    api.Load(FakeHookFile(partial));
    module_.Open(FakeHookFile(partial));
    TakeCalls();
}

std::string FakeHook::TakeCalls() const {
    using TakeFn = const char* (*)();
    auto take = reinterpret_cast<TakeFn>(module_.Symbol("FakeHookTakeCalls"));
    return take ? take() : "no fake hook";
}

void FakeHook::Post(std::uintptr_t wParam, std::intptr_t lParam) const {
    using PostFn = void (*)(std::uintptr_t, std::intptr_t);
    if (auto post = reinterpret_cast<PostFn>(module_.Symbol("FakeHookPost"))) {
        post(wParam, lParam);
    }
}

} // namespace mirab::pages::test
