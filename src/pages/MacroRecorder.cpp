/*
 * Turns the hook's code and flag pairs into macro actions and measures the time between them.
 * Delay only reads the clock, while Start and Stamp move the reference tick on. A caller therefore
 * has to ask for Delay before it calls Stamp, or the measured interval would be about zero.
 */
#include "MacroRecorder.h"

#include "model/KeyUsageTable.h"

#include <algorithm>
#include <chrono>
#include <limits>

namespace mirab::pages {

namespace {

std::uint32_t SteadyTicks() {
    using namespace std::chrono;
    // The cut to 32 bits wraps after about 49.7 days, which the unsigned subtraction in Delay
    // allows for.
    return static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

struct MouseEvent {
    std::uintptr_t code;
    std::uint8_t key;
    std::uint8_t direction;
};

constexpr MouseEvent kMouseEvents[] = {
    {0x201, kMacroMouseLeft, kMacroPress},   {0x202, kMacroMouseLeft, kMacroRelease},
    {0x204, kMacroMouseRight, kMacroPress},  {0x205, kMacroMouseRight, kMacroRelease},
    {0x207, kMacroMouseMiddle, kMacroPress}, {0x208, kMacroMouseMiddle, kMacroRelease},
};

constexpr std::uintptr_t kSideDown = 0x20B;
constexpr std::uintptr_t kSideUp = 0x20C;
constexpr std::intptr_t kForwardFlag = 1;
constexpr std::intptr_t kBackFlag = 2;

// The side buttons share one pair of codes and differ by flag: 0x20B with flag 2 is a press of
// kMacroMouseBack. With another flag the result is empty, and Translate goes on to treat the code
// as a key.
std::optional<MacroAction> MouseAction(std::uintptr_t code, std::intptr_t flag) {
    for (const MouseEvent& e : kMouseEvents) {
        if (e.code == code) {
            return MacroAction{e.key, e.direction, 0};
        }
    }
    if ((code != kSideDown && code != kSideUp) || (flag != kForwardFlag && flag != kBackFlag)) {
        return std::nullopt;
    }
    const std::uint8_t key = flag == kForwardFlag ? kMacroMouseForward : kMacroMouseBack;
    return MacroAction{key, code == kSideDown ? kMacroPress : kMacroRelease, 0};
}

} // namespace

// The code is capped before it is narrowed, since narrowing alone could turn a large code into a
// valid small one: 0x100000041 would become 0x41.
std::uint8_t KeyOfVirtualKey(std::uintptr_t code, const KeyboardLayout& layout) {
    // Virtual-key codes are small; a larger code has no usage, like any unknown key.
    const auto virtualKey = static_cast<std::int32_t>(std::min<std::uintptr_t>(code, 0xFFFF));
    return static_cast<std::uint8_t>(VirtualKeyToUsage(virtualKey, layout).usage);
}

MacroRecorder::MacroRecorder(TickSource ticks) {
    SetTickSource(std::move(ticks));
}

void MacroRecorder::SetTickSource(TickSource ticks) {
    // An empty source is replaced here because calling an empty std::function throws, and ticks_
    // is called without a test.
    ticks_ = ticks ? std::move(ticks) : TickSource(SteadyTicks);
}

std::optional<MacroAction> MacroRecorder::Translate(std::uintptr_t code, std::intptr_t flag,
                                                    const KeyboardLayout& layout) {
    if (code == previousCode_ && flag == previousFlag_) {
        return std::nullopt;
    }
    previousCode_ = code;
    previousFlag_ = flag;
    if (const auto mouse = MouseAction(code, flag)) {
        return mouse;
    }
    return MacroAction{KeyOfVirtualKey(code, layout), flag == 0 ? kMacroPress : kMacroRelease, 0};
}

std::uint16_t MacroRecorder::Delay(DelayMode mode, std::uint16_t defaultDelay) const {
    switch (mode) {
    case DelayMode::Recorded: {
        // Unsigned arithmetic gives the right interval across a wrap: from 0xFFFFFFF0 to 0x10 is
        // 32. The cap then keeps 70000 from being cut down to 4464.
        const std::uint32_t elapsed = ticks_() - lastEventTick_;
        return static_cast<std::uint16_t>(
            std::min<std::uint32_t>(elapsed, std::numeric_limits<std::uint16_t>::max()));
    }
    case DelayMode::Default:
        return defaultDelay;
    case DelayMode::None:
        return kNoDelay;
    }
    return kNoDelay;
}

} // namespace mirab::pages
