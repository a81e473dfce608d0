#pragma once

#include "MessageLog.h"
#include "XServer.h"

#include "platform/DynamicLibrary.h"

#include "mirab_hook.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace mirab::test {

// Hook.so of this build, loaded as the program loads it; unloading it stops its thread.
struct HookLibrary {
    HookLibrary();

    platform::DynamicLibrary module;
    installhook_Fn installhook = nullptr;
    enablehook_Fn enablehook = nullptr;
    removehook_Fn removehook = nullptr;
    installmousehook_Fn installmousehook = nullptr;
    enablemousehook_Fn enablemousehook = nullptr;
    removemousehook_Fn removemousehook = nullptr;
    mousewheelenable_Fn mousewheelenable = nullptr;
};

// One event as message 1034 carries it.
struct HookEvent {
    std::uintptr_t wParam;
    std::intptr_t lParam;
    bool operator==(const HookEvent&) const = default;
};
void PrintTo(const HookEvent& event, std::ostream* out);

// A private Xvfb for the whole test binary ($DISPLAY points at it), a fresh Hook.so and
// a window to receive its messages for each test.
class HookTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    static std::filesystem::path WorkDir();
    static const e2e::XServer& Server() { return *server_; }
    // Runs a command (xdotool, setxkbmap) against the display and waits for it.
    static void OnDisplay(const std::string& command);

    // Runs the command, then types the sentinel key (Escape); expects exactly `events`
    // up to the sentinel's press and release, so that nothing else came between.
    void ExpectEvents(const std::string& command, const std::vector<HookEvent>& events);
    // The next n events, waiting for each; fewer when they do not come.
    std::vector<HookEvent> NextEvents(std::size_t n);

    MessageLog log_;
    std::unique_ptr<HookLibrary> hook_; // goes first: its thread may post until unloaded

private:
    static std::unique_ptr<e2e::XServer> server_;
};

// Threads of this process.
std::size_t ThreadCount();

// What fd 2 receives while the object lives.
class StderrCapture {
public:
    explicit StderrCapture(const std::filesystem::path& file);
    ~StderrCapture();
    std::string Text() const;

private:
    std::filesystem::path file_;
    int saved_ = -1;
};

} // namespace mirab::test
