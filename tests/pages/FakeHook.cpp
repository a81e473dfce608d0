// A stand-in for Hook.so: it remembers every call in order, so page tests can check what
// they asked of the hook. Built twice; the partial one lacks two entry points.
#include "mirab_hook.h"

#include <string>

namespace {
std::string calls;
const MirabWindowHandle* window = nullptr;

void Record(const std::string& call) {
    calls += call;
    calls += ';';
}
} // namespace

extern "C" {

// The calls so far as "name(arg);..."; reading clears them.
__attribute__((visibility("default"))) const char* FakeHookTakeCalls() {
    static std::string taken;
    taken = calls;
    calls.clear();
    return taken.c_str();
}

// Posts an event to the installed window as the real hook would.
__attribute__((visibility("default"))) void FakeHookPost(uintptr_t wParam, intptr_t lParam) {
    if (window) {
        window->post(window->context, MIRAB_HOOK_EVENT_MESSAGE, wParam, lParam);
    }
}

int32_t installhook(const MirabWindowHandle* w) {
    window = w;
    Record("installhook");
    return 1;
}
int32_t removehook(void) {
    Record("removehook");
    return 1;
}
int32_t installmousehook(const MirabWindowHandle*) {
    Record("installmousehook");
    return 1;
}
int32_t enablemousehook(int32_t on) {
    Record("enablemousehook(" + std::to_string(on) + ")");
    return 1;
}
int32_t removemousehook(void) {
    Record("removemousehook");
    return 1;
}
#ifndef FAKE_HOOK_PARTIAL
int32_t enablehook(int32_t on) {
    Record("enablehook(" + std::to_string(on) + ")");
    return 1;
}
int32_t mousewheelenable(int32_t on) {
    Record("mousewheelenable(" + std::to_string(on) + ")");
    return 1;
}
#endif
}
