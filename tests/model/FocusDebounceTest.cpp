/*
 * Drives FocusDebounce with made-up times to check when a change of focus becomes a profile
 * switch. Focused notes the wanted profile and starts a wait of 300 ms, Due hands the profile out
 * once the wait is over, and SwitchedByHand drops it. Due is also told the current profile and
 * whether an edit is going on.
 */
#include "model/FocusDebounce.h"

#include <gtest/gtest.h>

namespace mirab {
namespace {

using namespace std::chrono_literals;
using Clock = FocusDebounce::Clock;

// The tests add offsets to this one start time, so none of them has to sleep.
const Clock::time_point t0 = Clock::now();

TEST(FocusDebounceTest, AFocusThatStaysSwitchesOnceAtTheDeadline) {
    FocusDebounce debounce;
    EXPECT_EQ(debounce.Deadline(), std::nullopt);
    debounce.Focused(3, t0);
    EXPECT_EQ(debounce.Deadline(), t0 + 300ms);
    // The deadline itself already counts: 299 ms is too early and 300 ms is enough.
    EXPECT_EQ(debounce.Due(t0 + 299ms, 1, false), std::nullopt);
    EXPECT_EQ(debounce.Due(t0 + 300ms, 1, false), 3);
    EXPECT_EQ(debounce.Due(t0 + 400ms, 1, false), std::nullopt) << "once";
    EXPECT_EQ(debounce.Deadline(), std::nullopt);
}

TEST(FocusDebounceTest, AFlickerSwitchesNothing) {
    FocusDebounce debounce;
    debounce.Focused(1, t0); // game (3) -> editor for 100 ms -> game
    debounce.Focused(3, t0 + 100ms);
    // The newer focus restarts the wait: 100 + 300 = 400 ms.
    EXPECT_EQ(debounce.Deadline(), t0 + 400ms);
    EXPECT_EQ(debounce.Due(t0 + 300ms, 3, false), std::nullopt);
    EXPECT_EQ(debounce.Due(t0 + 400ms, 3, false), std::nullopt) << "already there";
    EXPECT_EQ(debounce.Deadline(), std::nullopt);

    debounce.Focused(2, t0); // through a window that asks for 2 on to one that stays
    debounce.Focused(std::nullopt, t0 + 250ms);
    EXPECT_EQ(debounce.Due(t0 + 550ms, 1, false), std::nullopt);
}

TEST(FocusDebounceTest, ASwitchWaitsForTheEditToEnd) {
    FocusDebounce debounce;
    debounce.Focused(4, t0);
    EXPECT_EQ(debounce.Due(t0 + 300ms, 1, true), std::nullopt);
    EXPECT_EQ(debounce.Deadline(), t0 + 300ms) << "still pending";
    // The wait is long over, but the switch was held back and not lost.
    EXPECT_EQ(debounce.Due(t0 + 5s, 1, false), 4);
}

TEST(FocusDebounceTest, ASwitchByHandDropsWhatIsPending) {
    FocusDebounce debounce;
    debounce.Focused(4, t0);
    EXPECT_EQ(debounce.Due(t0 + 300ms, 1, true), std::nullopt);
    debounce.SwitchedByHand();
    EXPECT_EQ(debounce.Due(t0 + 5s, 2, false), std::nullopt);
    debounce.Focused(4, t0 + 6s); // the next focus change counts again
    EXPECT_EQ(debounce.Due(t0 + 6300ms, 2, false), 4);
}

} // namespace
} // namespace mirab
