#pragma once

#include <chrono>
#include <optional>

namespace mirab {

// When a change of the active window becomes a profile switch: only once the focus has
// stayed 300 ms (a flicker switches nothing), only to a profile other than the current
// one, and never while the user is editing (the switch then waits for the edit to end).
// A switch by hand drops what is pending, so it holds until the next focus change.
class FocusDebounce {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kSettle{300};

    // A window became active; target: the profile (1..5) it wants, none to stay.
    void Focused(std::optional<int> target, Clock::time_point now);
    void SwitchedByHand();

    // When to ask Due next; none while nothing is pending.
    std::optional<Clock::time_point> Deadline() const;
    // The profile to switch to now, at most once per focus change: none before the
    // deadline, while editing (it stays pending), or when current is already it.
    std::optional<int> Due(Clock::time_point now, int current, bool editing);

private:
    void Drop();

    std::optional<int> target_;
    std::optional<Clock::time_point> deadline_;
};

} // namespace mirab
