/*
 * Checks the device link against fake drivers: which driver calls it makes, what it shows, what it
 * posts to the main window and what it saves. Typically a test calls Start(), empties the records
 * that the start left behind, sends events in and compares the recorded lists whole, so an extra
 * entry fails as surely as a missing one. Link 1 is the receiver and link 2 the cable. The last
 * two tests exercise the settings store and the job thread without the fixture.
 */
#include "DeviceFixture.h"

#include "device/DeviceMessages.h"
#include "device/LinkThread.h"

#include <cctype>
#include <chrono>
#include <cstring>
#include <mutex>
#include <numeric>
#include <thread>

namespace mirab::test {
namespace {

using device::kLinkNever;
using device::kLinkRemoved;
using device::kLinkUp;
using Calls = std::vector<DriverCall>;
using Shown = std::vector<std::string>;

// Packs an event as the drivers send it, kind in the upper 16 bits and value in the lower 16, so v
// must stay below 0x10000. Status(0x1000, 3) is 0x10000003, which the fake splits back into 0x1000
// and 3.
constexpr std::uint32_t Status(std::uint32_t kind, std::uint32_t v) {
    return kind << 16 | v;
}

std::vector<std::uint32_t> Ids(const std::vector<platform::Message>& messages) {
    std::vector<std::uint32_t> ids;
    for (const platform::Message& message : messages) {
        ids.push_back(message.id);
    }
    return ids;
}

class DeviceLinkTest : public DeviceFixture {};

TEST_F(DeviceLinkTest, StartsCableFirstAndStopsReceiverFirst) {
    Start(1, 1);
    // Each library is told its ids and gets its monitor before its device is opened. The monitors
    // use different message numbers, 1331 and 1332 against 1329 and 1330, which keeps the two
    // links apart in one window.
    const Calls start = {
        {2, "Set_VIDPID", {0x1D57, 0xFA61}, {}},  {2, "Open_DevMonitor", {1331, 1332}, {}},
        {2, "Open_FeatureDevice", {}, {}},        {1, "Set_VIDPID", {0x1D57, 0xFA60}, {}},
        {1, "Open_DevMonitor", {1329, 1330}, {}}, {1, "Open_FeatureDevice", {}, {}},
    };
    EXPECT_EQ(log.Calls(), start);
    EXPECT_EQ(link.cableLink(), kLinkUp);
    EXPECT_EQ(link.receiverLink(), kLinkUp);
    EXPECT_EQ(link.mouseAsleep(), 0);
    EXPECT_EQ(link.deviceShown(), 1);
    EXPECT_EQ(view.shown, (Shown{"sleep label shown", "sleep label hidden",
                                 "power text id 'charging_text'", "charging timer started"}));
    EXPECT_EQ(Ids(Drain()), (std::vector<std::uint32_t>{device::kLinkChangedMessage}));

    log.Clear();
    link.StopDeviceLink();
    const Calls stop = {
        {1, "Close_FeatureDevice", {}, {}},
        {1, "Close_DevMonitor", {}, {}},
        {2, "Close_FeatureDevice", {}, {}},
        {2, "Close_DevMonitor", {}, {}},
    };
    EXPECT_EQ(log.Calls(), stop);
}

TEST_F(DeviceLinkTest, NoDeviceAtStartLeavesTheMouseAsleepAndPostsNothing) {
    Start(0, 0);
    // A failed open at the start leaves kLinkNever; kLinkRemoved takes a removal message.
    EXPECT_EQ(link.cableLink(), kLinkNever);
    EXPECT_EQ(link.receiverLink(), kLinkNever);
    EXPECT_EQ(link.mouseAsleep(), 1);
    EXPECT_EQ(link.deviceShown(), 0);
    EXPECT_FALSE(link.Ready());
    EXPECT_EQ(view.shown, Shown{"sleep label shown"});
    EXPECT_TRUE(Drain().empty());
}

class MissingDriverTest : public DeviceFixture {
protected:
    MissingDriverTest() : DeviceFixture(PartialFakeDriverFolder()) {}
};

// Link 2's library is missing, link 1's lacks SetFeature: whatever is unbound is skipped.
TEST_F(MissingDriverTest, SkipsEveryEntryPointThatIsNotBound) {
    ASSERT_FALSE(drivers.Loaded(2));
    Start(1, 1);
    EXPECT_EQ(link.cableLink(), kLinkNever);
    EXPECT_EQ(link.receiverLink(), kLinkUp);
    for (const DriverCall& call : log.Calls()) {
        EXPECT_EQ(call.link, 1) << call.call;
    }
    const std::uint8_t report[4] = {12, 4, 1, 5};
    // The receiver link is up, so the 0 comes from the missing entry point and not from a link
    // that is down.
    EXPECT_EQ(link.SetFeature(report, 4), 0);
    EXPECT_TRUE(log.Sent().empty());
}

// One link change each, from a given start; what is called, shown and posted.
struct LinkChangeCase {
    const char* name;
    std::int32_t cableOpen, receiverOpen; // at start
    int changedLink;
    std::uintptr_t flag; // arrival message: 1 arrived, 0 removed, else ignored
    std::int32_t cableAfter, receiverAfter, asleepAfter;
    Calls calls;
    Shown shown;
    // True in the rows where the change is acted on while the other link is not up; with the other
    // link up there is nothing to tell the window.
    bool postsLinkChanged;
    std::int32_t deviceShownAfter;

    // GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
    // instead of its raw bytes.
    friend void PrintTo(const LinkChangeCase& c, std::ostream* out) { *out << c.name; }
};

// clang-format off
const LinkChangeCase kLinkChanges[] = {
    {"receiver arrives while the cable is up", 1, 0, 1, 1, kLinkUp, kLinkUp, 0,
     {{1, "Open_FeatureDevice", {}, {}}}, {}, false, 1},
    {"receiver arrives alone", 0, 0, 1, 1, kLinkNever, kLinkUp, 1,
     {{1, "Open_FeatureDevice", {}, {}}}, {}, true, 1},
    {"second arrival on a link that is up", 0, 1, 1, 1, kLinkNever, kLinkUp, 1,
     {}, {}, false, 1},
    {"removal of a link never up", 0, 0, 1, 0, kLinkNever, kLinkRemoved, 1,
     {{1, "Close_FeatureDevice", {}, {}}}, {}, true, 0},
    {"receiver removed while the cable is up", 1, 1, 1, 0, kLinkUp, kLinkRemoved, 0,
     {{1, "Close_FeatureDevice", {}, {}}}, {}, false, 1},
    {"cable arrives while the receiver is up", 0, 1, 2, 1, kLinkUp, kLinkUp, 0,
     {{2, "Open_FeatureDevice", {}, {}}},
     {"sleep label hidden", "power text id 'charging_text'", "charging timer started"}, false, 1},
    {"cable removed alone", 1, 0, 2, 0, kLinkRemoved, kLinkNever, 1,
     {{2, "Close_FeatureDevice", {}, {}}},
     {"sleep label shown", "power text plain ''", "charging timer stopped"}, true, 0},
    {"arrival flag other than 0 or 1", 0, 1, 1, 5, kLinkNever, kLinkUp, 1,
     {}, {}, false, 1},
};
// clang-format on

class LinkChangeTest : public DeviceFixture,
                       public ::testing::WithParamInterface<LinkChangeCase> {};

TEST_P(LinkChangeTest, CallsShowsAndPosts) {
    const LinkChangeCase& c = GetParam();
    Start(c.cableOpen, c.receiverOpen);
    // The start may have posted, called and shown things already; all three records are emptied so
    // that only the arrival below counts.
    Drain();
    log.Clear();
    view.shown.clear();

    drivers.PostArrival(c.changedLink, c.flag);
    const auto posted = Drain();

    EXPECT_EQ(link.cableLink(), c.cableAfter);
    EXPECT_EQ(link.receiverLink(), c.receiverAfter);
    EXPECT_EQ(link.mouseAsleep(), c.asleepAfter);
    EXPECT_EQ(log.Calls(), c.calls);
    EXPECT_EQ(view.shown, c.shown);
    EXPECT_EQ(Ids(posted), c.postsLinkChanged
                               ? std::vector<std::uint32_t>{device::kLinkChangedMessage}
                               : std::vector<std::uint32_t>{});
    EXPECT_EQ(link.deviceShown(), c.deviceShownAfter);
}

INSTANTIATE_TEST_SUITE_P(DeviceLink, LinkChangeTest, ::testing::ValuesIn(kLinkChanges),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 // Test names may hold only letters, digits and underscores, so
                                 // "receiver arrives alone" becomes receiver_arrives_alone. The
                                 // cast is needed because isalnum is undefined for negative char
                                 // values.
                                 ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             }
                             return name;
                         });

TEST_F(DeviceLinkTest, SecondRemovalAndUnknownLinkValuesDoNothing) {
    Start(0, 1);
    // This first removal takes the link from up to removed, and its effects are cleared below. The
    // repeat must do nothing, unlike the removal of a link never up, which does close the device.
    link.OnReceiverArrival(0);
    Drain();
    log.Clear();
    view.shown.clear();
    link.OnReceiverArrival(0);
    link.OnReceiverStatus(Status(0x7F00, 3));
    link.OnCableStatus(Status(0x7F00, 0));
    EXPECT_TRUE(log.Calls().empty());
    EXPECT_TRUE(view.shown.empty());
    EXPECT_TRUE(Drain().empty());
}

// Device events: what changes, what is shown, what is posted, whether it is saved.
struct EventCase {
    const char* name;
    // DPI levels and profiles count from 1 in v and from 0 inside, so level 3 shows as 2 and
    // profile 3 as button 2, while polling rate and lighting mode keep their number. For kind
    // 0x4000 the low byte is 1 when awake and the high byte is the charge in tens: 0x0701 is awake
    // at 70%. High bytes 0 and 11 change only the sleep label.
    std::uint32_t kind, v;
    Shown shown;
    std::uint32_t posted; // 0: nothing
    std::intptr_t postedParam;
    // True only for accepted changes to a stored setting; battery events and rejected values write
    // no file.
    bool saved;
};

// clang-format off
const EventCase kEvents[] = {
    {"dpi level 3", 0x1000, 3, {"dpi level 2"}, device::kDpiNoticeMessage, 32, true},
    {"dpi level 9", 0x1000, 9, {}, 0, 0, false},
    {"dpi level 0", 0x1000, 0, {}, 0, 0, false},
    {"polling rate 4", 0x2000, 4, {}, 0, 0, true},
    {"polling rate 9", 0x2000, 9, {}, 0, 0, false},
    {"asleep at 70%", 0x4000, 0x0700,
     {"sleep label shown", "progress 70", "power text plain '70%'"}, 0, 0, false},
    {"awake at 70%", 0x4000, 0x0701,
     {"sleep label hidden", "progress 70", "power text plain '70%'"}, 0, 0, false},
    {"battery level 0", 0x4000, 0x0001, {"sleep label hidden"}, 0, 0, false},
    {"battery level 11", 0x4000, 0x0B00, {"sleep label shown"}, 0, 0, false},
    {"kind 0x6000", 0x6000, 5, {}, 0, 0, false},
    {"lighting mode 0", 0x7000, 0, {"lighting mode 0"}, 0, 0, true},
    {"lighting mode 7", 0x7000, 7, {"lighting mode 7"}, 0, 0, true},
    {"lighting mode 8", 0x7000, 8, {}, 0, 0, false},
    {"profile 3", 0x8000, 3, {"profile button 2", "pages refreshed"},
     device::kProfileNoticeMessage, 2, true},
    {"profile 6", 0x8000, 6, {}, 0, 0, false},
    {"kind 0x9000", 0x9000, 1, {}, 0, 0, false},
    {"kind 0xA000", 0xA000, 1, {}, 0, 0, false},
};
// clang-format on

TEST_F(DeviceLinkTest, DeviceEvents) {
    Start(0, 1);
    Drain();
    // The cases share one fixture and run in table order, so state carries over: after "profile 3"
    // the current profile is index 2 for the rest.
    for (const EventCase& c : kEvents) {
        SCOPED_TRACE(c.name);
        // Without this, a file saved by an earlier case would make Saved() true for a case that
        // saves nothing.
        std::filesystem::remove(dir.SettingsFile());
        view.shown.clear();
        link.OnReceiverStatus(Status(c.kind, c.v));
        const auto posted = Drain();
        settings.SaveIfAsked();
        EXPECT_EQ(view.shown, c.shown);
        if (c.posted == 0) {
            EXPECT_TRUE(posted.empty());
        } else {
            // ASSERT because posted[0] is read next; a failure here also ends the cases that
            // follow.
            ASSERT_EQ(posted.size(), 1u);
            EXPECT_EQ(posted[0].id, c.posted);
            EXPECT_EQ(posted[0].wParam, 0u);
            EXPECT_EQ(posted[0].lParam, c.postedParam);
        }
        EXPECT_EQ(Saved(), c.saved);
    }
}

TEST_F(DeviceLinkTest, EventsChangeTheCurrentProfileAndTheSavedFile) {
    Start(0, 1);
    settings.Lock()->currentProfile = 1;
    link.OnDeviceEvent(0x1000, 4);
    link.OnDeviceEvent(0x2000, 6);
    link.OnDeviceEvent(0x7000, 3);
    // The profile change comes last, since the events before it write to whichever profile is
    // current. Value 5 becomes index 4.
    link.OnDeviceEvent(0x8000, 5);

    const auto block = settings.Snapshot();
    EXPECT_EQ(block->currentProfile, 4);
    EXPECT_EQ(block->profiles[1].currentDpiLevel, 3);
    EXPECT_EQ(block->profiles[1].pollingRateIndex, 6);
    EXPECT_EQ(block->profiles[1].lightMode, 3);
    EXPECT_EQ(block->profiles[0].lightMode, 7);
    settings.SaveIfAsked();
    EXPECT_TRUE(SavedFileIsCurrent());
}

TEST_F(DeviceLinkTest, BatteryEventReplacesTheChargingTextWhileTheAnimationRuns) {
    Start(1, 0);
    view.shown.clear();
    // 0x0501 is awake with a charge of 5 tens. The timer tick after it sets the bar to step 0 but
    // leaves the 50% text in place.
    link.OnCableStatus(Status(0x4000, 0x0501));
    link.OnChargingTimer();
    EXPECT_EQ(view.shown,
              (Shown{"sleep label hidden", "progress 50", "power text plain '50%'", "progress 0"}));
}

TEST_F(DeviceLinkTest, ChargingAnimationStepsByTenAndWrapsAfterOneHundred) {
    Start(1, 0);
    std::vector<int> steps;
    for (int tick = 0; tick < 12; ++tick) {
        // The step is noted before the tick; a tick shows the current step and then advances it.
        // The eleventh tick shows 100 and wraps to 0, and the twelfth shows 0, so "progress 100"
        // is the last line but one.
        steps.push_back(link.chargeStep());
        link.OnChargingTimer();
    }
    EXPECT_EQ(steps[1], 10);
    EXPECT_EQ(steps[10], 100);
    EXPECT_EQ(steps[11], 0);
    EXPECT_EQ(view.shown[view.shown.size() - 2], "progress 100");
}

class DriverMessages : public DeviceFixture {};

// The libraries post from threads of their own; the main window drains in order.
TEST_F(DriverMessages, FromOtherThreadsArriveDecodedAndInOrder) {
    Start(0, 1);
    Drain();
    std::thread monitor([&] {
        // This order matters: DPI value 2 must be stored as level 1 in profile 0 before the next
        // word makes profile 1 current.
        drivers.PostStatus(1, Status(0x1000, 2));
        drivers.PostStatus(1, Status(0x8000, 2));
        drivers.PostArrival(2, 1);
    });
    monitor.join();
    const auto posted = Drain();
    EXPECT_EQ(Ids(posted), (std::vector<std::uint32_t>{device::kDpiNoticeMessage,
                                                       device::kProfileNoticeMessage}));
    EXPECT_EQ(settings.Snapshot()->currentProfile, 1);
    EXPECT_EQ(settings.Snapshot()->profiles[0].currentDpiLevel, 1);
    EXPECT_EQ(link.cableLink(), kLinkUp);
}

// Links that come and go quickly: the UI thread never sleeps or waits on a driver, and
// only the last state of the link counts once the arrival delay has passed.
class LinkFlapTest : public DeviceFixture {
protected:
    LinkFlapTest() : DeviceFixture(FakeDriverFolder(), std::chrono::milliseconds(200)) {}

    // Counts by name over both links, so a test must clear the log after Start(), which opens
    // devices too.
    int CallsOf(const char* name) const {
        int count = 0;
        for (const DriverCall& call : log.Calls()) {
            count += call.call == name ? 1 : 0;
        }
        return count;
    }
};

TEST_F(LinkFlapTest, TwentyFlapsOpenOnceAfterTheDelayAndNothingOnTheUiThread) {
    Start(0, 1);
    Drain();
    log.Clear();
    // The receiver starts up, so the first removal closes it and the later ones find it removed
    // already. The twenty arrivals must end in a single open.
    for (int flap = 0; flap < 20; ++flap) {
        drivers.PostArrival(1, 0);
        drivers.PostArrival(1, 1);
    }
    while (mainWindow.DrainPending() > 0) {
    }
    EXPECT_EQ(link.receiverLink(), kLinkRemoved) << "not up before the delay has passed";
    const auto posted = Drain(); // waits for the link thread
    EXPECT_EQ(link.receiverLink(), kLinkUp);
    EXPECT_EQ(CallsOf("Open_FeatureDevice"), 1);
    EXPECT_EQ(CallsOf("Close_FeatureDevice"), 1);
    EXPECT_EQ(Ids(posted), (std::vector<std::uint32_t>{device::kLinkChangedMessage,
                                                       device::kLinkChangedMessage}));
    EXPECT_FALSE(log.CalledOn(std::this_thread::get_id()));
}

TEST_F(LinkFlapTest, ARemovalWithinTheDelayCancelsTheArrival) {
    Start(1, 0);
    Drain();
    log.Clear();
    // This arrival is still waiting for its delay when the removal comes, so the device must not
    // be opened at all.
    drivers.PostArrival(1, 1);
    drivers.PostArrival(1, 0);
    const auto posted = Drain();
    EXPECT_EQ(CallsOf("Open_FeatureDevice"), 0);
    EXPECT_EQ(link.receiverLink(), kLinkRemoved);
    EXPECT_TRUE(posted.empty()) << "the cable is up: nothing to tell";
}

TEST_F(LinkFlapTest, StartOpensOffTheUiThread) {
    Start(1, 1);
    EXPECT_EQ(link.cableLink(), kLinkUp);
    EXPECT_EQ(link.receiverLink(), kLinkUp);
    EXPECT_FALSE(log.CalledOn(std::this_thread::get_id()));
}

// A stream of DPI-level words is one save after the stream, never one per word.
TEST_F(DeviceLinkTest, AFloodOfStatusWordsIsSavedOnceItStops) {
    Start(0, 1);
    Drain();
    std::filesystem::remove(dir.SettingsFile());
    // Values run from 1 to 8 over and over. The last comes from word 1999: 1 + 1999 % 8 = 8,
    // stored as level 7.
    for (int word = 0; word < 2000; ++word) {
        link.OnReceiverStatus(Status(0x1000, 1 + word % 8));
    }
    EXPECT_FALSE(Saved()) << "no save while the words stream";
    EXPECT_EQ(settings.Snapshot()->profiles[0].currentDpiLevel, 7);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Compares the content rather than waiting for the file to exist. The five seconds only limit
    // a failing run; a save that arrives sooner ends the loop.
    while (!SavedFileIsCurrent() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(SavedFileIsCurrent());
}

TEST(SharedSettingsTest, WhatWasAskedToBeSavedIsSavedAtTheEnd) {
    TempDataDir dir;
    {
        // With both delays at an hour, no timed save can happen within the test, so the file must
        // come from the destructor at the end of this block. dir is declared outside it and still
        // exists then.
        device::SharedSettings settings({std::chrono::hours(1), std::chrono::hours(1)});
        settings.Lock()->profiles[3].lightMode = 5;
        settings.SaveSoon();
        EXPECT_FALSE(std::filesystem::exists(dir.SettingsFile()));
    }
    const std::string saved = ReadAll(dir.SettingsFile());
    ASSERT_EQ(saved.size(), sizeof(SettingsBlock));
    SettingsBlock block;
    std::memcpy(&block, saved.data(), sizeof block);
    EXPECT_EQ(block.profiles[3].lightMode, 5);
}

// Jobs run in the order they fall due, whatever the order of posting; jobs posted while
// the thread waits for a later one (enough to move the queue in memory) run first.
TEST(LinkThreadTest, JobsRunInTheOrderTheyFallDue) {
    std::mutex mutex;
    std::vector<int> ran;
    const auto record = [&](int id) {
        // id is copied because it is a parameter that is gone when the job runs; mutex and ran are
        // shared by reference and outlive the thread.
        return [&, id] {
            std::lock_guard guard(mutex);
            ran.push_back(id);
        };
    };
    {
        device::LinkThread thread;
        thread.Post(record(1000), std::chrono::milliseconds(300));
        thread.Post(record(999), std::chrono::milliseconds(150));
        std::this_thread::sleep_for(std::chrono::milliseconds(50)); // it waits now
        // Posted without a delay, these fall due before the 150 ms job and must keep their posting
        // order among themselves.
        for (int id = 0; id < 100; ++id) {
            thread.Post(record(id));
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!thread.Idle() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    std::vector<int> expected(100);
    std::iota(expected.begin(), expected.end(), 0);
    expected.push_back(999);
    expected.push_back(1000);
    // The list has 102 entries: 0 to 99, then 999, then 1000. ran is read without the mutex
    // because the thread object was destroyed with the block above.
    EXPECT_EQ(ran, expected);
}

} // namespace
} // namespace mirab::test
