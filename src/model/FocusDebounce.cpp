/*
 * Keeps the latest focus change until its settling time has passed, then hands its profile out
 * once.
 */
#include "FocusDebounce.h"

namespace mirab {

void FocusDebounce::Focused(std::optional<int> target, Clock::time_point now) {
    // Replaces any pending change and restarts the wait, even with no target.
    target_ = target;
    deadline_ = now + kSettle;
}

void FocusDebounce::SwitchedByHand() {
    Drop();
}

void FocusDebounce::Drop() {
    target_.reset();
    deadline_.reset();
}

std::optional<FocusDebounce::Clock::time_point> FocusDebounce::Deadline() const {
    return deadline_;
}

std::optional<int> FocusDebounce::Due(Clock::time_point now, int current, bool editing) {
    if (!deadline_ || now < *deadline_ || editing) {
        return std::nullopt;
    }
    // Copied first because Drop clears it.
    const std::optional<int> target = target_;
    Drop();
    if (target == current) {
        return std::nullopt;
    }
    return target;
}

} // namespace mirab
