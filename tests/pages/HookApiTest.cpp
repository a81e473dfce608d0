#include "FakeHook.h"

#include "platform/WindowHandle.h"

#include <gtest/gtest.h>

#include <vector>

namespace mirab::pages::test {
namespace {

void CallAll(const HookApi& api, const MirabWindowHandle* window) {
    api.installhook(window);
    api.enablehook(1);
    api.mousewheelenable(0);
    api.enablemousehook(1);
    api.enablemousehook(0);
    api.removemousehook();
    api.enablehook(0);
    api.removehook();
}

TEST(HookApi, BindsByNameAndSkipsWhatIsMissing) {
    platform::WindowHandle window;
    struct Case {
        bool partial;
        const char* calls;
    };
    const std::vector<Case> cases{
        {false, "installhook;enablehook(1);mousewheelenable(0);enablemousehook(1);"
                "enablemousehook(0);removemousehook;enablehook(0);removehook;"},
        {true, "installhook;enablemousehook(1);enablemousehook(0);removemousehook;removehook;"},
    };
    for (const Case& c : cases) {
        FakeHook hook(c.partial);
        CallAll(hook.api, window.CHandle());
        EXPECT_EQ(hook.TakeCalls(), c.calls) << "partial " << c.partial;
    }
}

TEST(HookApi, AMissingLibraryLeavesEveryEntrySkipped) {
    HookApi api;
    EXPECT_FALSE(api.Load("/nonexistent/Hook.so"));
    CallAll(api, nullptr); // nothing bound, nothing called, no crash
    FakeHook hook;
    hook.api.Unload();
    CallAll(hook.api, nullptr);
    EXPECT_EQ(hook.TakeCalls(), "");
}

TEST(HookApi, EventsReachTheInstalledWindowAsMessage1034) {
    FakeHook hook;
    platform::WindowHandle window;
    std::vector<platform::Message> got;
    window.SetHandler([&](const platform::Message& m) { got.push_back(m); });
    hook.api.installhook(window.CHandle());
    hook.Post(0x41, 1);
    window.DrainPending();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].id, 1034u);
    EXPECT_EQ(got[0].wParam, 0x41u);
    EXPECT_EQ(got[0].lParam, 1);
}

} // namespace
} // namespace mirab::pages::test
