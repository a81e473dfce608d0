#pragma once

#include "model/KeyboardLayout.h"
#include "model/MacroRecord.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace mirab::pages {

// The HID usage of a virtual-key code from the hook, 0 for a key the table does not know.
std::uint8_t KeyOfVirtualKey(std::uintptr_t code, const KeyboardLayout& layout);

// How recorded actions get their delays (the page's three delay buttons).
enum class DelayMode : int { Recorded = 0, Default = 1, None = 2 };

// What a recording remembers between events: the previous delivered event, which drops
// a held key's auto-repeat, and the tick of the previous recorded event.
class MacroRecorder {
public:
    // Milliseconds of a steadily running clock; wraps like a 32-bit tick count.
    using TickSource = std::function<std::uint32_t()>;

    static constexpr std::uint16_t kNoDelay = 2;

    explicit MacroRecorder(TickSource ticks = {});
    void SetTickSource(TickSource ticks);

    // Key and direction of a hook event (delay 0); none when it repeats the event just
    // before it. Side buttons: flag 1 forward, 2 back; any other flag makes it a key.
    std::optional<MacroAction> Translate(std::uintptr_t code, std::intptr_t flag,
                                         const KeyboardLayout& layout);

    // The delay of an event now, by mode; measured delays saturate at 65535.
    std::uint16_t Delay(DelayMode mode, std::uint16_t defaultDelay) const;

    // A recording starts: its first interval is measured from now.
    void Start() { lastEventTick_ = ticks_(); }
    // An event was recorded now.
    void Stamp() { lastEventTick_ = ticks_(); }
    // The recording stopped.
    void Stop() { lastEventTick_ = 0; }

private:
    TickSource ticks_;
    std::uint32_t lastEventTick_ = 0;
    std::uintptr_t previousCode_ = 0;
    std::intptr_t previousFlag_ = 0;
};

} // namespace mirab::pages
