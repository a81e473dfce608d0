#pragma once

#include "platform/DynamicLibrary.h"

#include "mirab_hook.h"

#include <array>
#include <cstdint>
#include <filesystem>

namespace mirab::pages {

// Who receives the input hook's events (message 1034). A user starting a capture clears
// all four bytes and sets its own.
using HookCaptureFlags = std::array<std::uint8_t, 4>;
inline constexpr std::size_t kButtonKeyFlag = 0; // the button page's key capture
inline constexpr std::size_t kRecordFlag = 1;    // macro recording
inline constexpr std::size_t kActionKeyFlag = 2; // the macro page's action-key capture

// The input-hook library and its seven entry points, bound by name. Whatever is not bound
// is skipped, so a missing library only means that no events arrive.
class HookApi {
public:
    // Binds what the file offers; false when it cannot be loaded at all.
    bool Load(const std::filesystem::path& file);
    void Unload();

    // true when the hook took the window: false without a library, a display or RECORD.
    bool installhook(const MirabWindowHandle* window) const;
    void enablehook(std::int32_t on) const;
    void removehook() const;
    void enablemousehook(std::int32_t on) const;
    void removemousehook() const;
    void mousewheelenable(std::int32_t on) const;

private:
    platform::DynamicLibrary module_;
    installhook_Fn installhook_ = nullptr;
    enablehook_Fn enablehook_ = nullptr;
    removehook_Fn removehook_ = nullptr;
    installmousehook_Fn installmousehook_ = nullptr; // bound like the others, never called
    enablemousehook_Fn enablemousehook_ = nullptr;
    removemousehook_Fn removemousehook_ = nullptr;
    mousewheelenable_Fn mousewheelenable_ = nullptr;
};

} // namespace mirab::pages
