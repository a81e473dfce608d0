#pragma once

#include "pages/HookApi.h"

#include <filesystem>
#include <string>

namespace mirab::pages::test {

// The fake hook library built beside the tests: full, or lacking enablehook and
// mousewheelenable.
std::filesystem::path FakeHookFile(bool partial = false);

// A HookApi bound to the fake library, with access to what it was asked.
class FakeHook {
public:
    explicit FakeHook(bool partial = false);
    HookApi api;
    // The calls since the last time, as "installhook;enablehook(1);...".
    std::string TakeCalls() const;
    // Posts message 1034 to the window the page installed, as the real hook does.
    void Post(std::uintptr_t wParam, std::intptr_t lParam) const;

private:
    platform::DynamicLibrary module_;
};

} // namespace mirab::pages::test
