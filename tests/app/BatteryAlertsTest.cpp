/*
 * Plays short histories of battery reports to the alert rule and checks the answer after each
 * report. The histories sit in a table, and one loop feeds each to a BatteryAlerts of its own,
 * since an answer depends on the reports before it: charging at level 10 gives Full after a
 * charging 9, but None as the very first report.
 */
#include "app/BatteryAlerts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mirab::app {
namespace {

using device::BatteryStatus;

// The four helpers fill BatteryStatus by position: link, asleep, charging, level.
BatteryStatus Awake(int level) {
    return {true, false, false, level};
}
BatteryStatus Asleep(int level) {
    return {true, true, false, level};
}
BatteryStatus Charging(int level) {
    return {true, false, true, level};
}
// A lost link also counts as asleep and keeps the last level.
BatteryStatus Gone(int level) {
    return {false, true, false, level};
}

struct Step {
    BatteryStatus status;
    BatteryAlert expected;
    // Rows name this only where the alerts are switched off.
    bool enabled = true;
};

struct Case {
    std::string name;
    std::vector<Step> steps;
};

constexpr auto kNone = BatteryAlert::None;
constexpr auto kLow = BatteryAlert::Low;
constexpr auto kFull = BatteryAlert::Full;

TEST(BatteryAlertsTest, TheRuleStepByStep) {
    // A low report uses up its alert even while switched off: Awake(1) with false gives None, and
    // the next Awake(1), switched on again, still gives None. Only a charge in between makes a
    // second Low possible.
    const std::vector<Case> cases = {
        {"falls to low: one", {{Awake(3), kNone}, {Awake(2), kNone}, {Awake(1), kLow}}},
        {"already low at the first report: one", {{Awake(1), kLow}}},
        {"stays low: none",
         {{Awake(1), kLow}, {Awake(1), kNone}, {Asleep(1), kNone}, {Awake(1), kNone}}},
        {"up and down again without a charge: none",
         {{Awake(1), kLow}, {Awake(2), kNone}, {Awake(1), kNone}}},
        {"link lost and back while low: none",
         {{Awake(1), kLow}, {Gone(1), kNone}, {Awake(1), kNone}}},
        {"charged and low again: one more",
         {{Awake(1), kLow}, {Charging(1), kNone}, {Awake(1), kLow}, {Awake(1), kNone}}},
        {"low while charging: none", {{Charging(1), kNone}, {Charging(1), kNone}}},
        {"asleep at the low level still counts", {{Asleep(1), kLow}}},
        {"switched off: none, and not given later", {{Awake(1), kNone, false}, {Awake(1), kNone}}},
        {"switched off stays off over a charge",
         {{Awake(1), kNone, false}, {Charging(4), kNone, false}, {Awake(1), kNone, false}}},
        {"charge ends full: one",
         {{Charging(8), kNone},
          {Charging(9), kNone},
          {Charging(10), kFull},
          {Charging(10), kNone}}},
        {"plugged in already full: none", {{Charging(10), kNone}, {Charging(10), kNone}}},
        {"a second charge that ends full: one more",
         {{Charging(9), kNone},
          {Charging(10), kFull},
          {Awake(10), kNone},
          {Awake(9), kNone},
          {Charging(9), kNone},
          {Charging(10), kFull}}},
        {"full while switched off: none", {{Charging(9), kNone}, {Charging(10), kNone, false}}},
        {"full without charging: none", {{Awake(9), kNone}, {Awake(10), kNone}}},
        {"no level yet, or no link: none", {{Awake(0), kNone}, {Gone(1), kNone}}},
    };
    for (const Case& c : cases) {
        // A new object for each row, so that an alert already given in one cannot silence the
        // next.
        BatteryAlerts alerts;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            EXPECT_EQ(alerts.Update(step.status, step.enabled), step.expected)
                << c.name << ", step " << i + 1;
        }
    }
}

} // namespace
} // namespace mirab::app
