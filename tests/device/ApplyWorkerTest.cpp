#include "DeviceFixture.h"

#include "device/ApplyWorker.h"
#include "device/DeviceMessages.h"
#include "platform/EventLoop.h"

#include <chrono>

namespace mirab::test {
namespace {

using namespace std::chrono_literals;

// A report by id and its third byte (profile number, macro number or current profile).
struct Sent {
    std::uint8_t id, third;
    bool operator==(const Sent&) const = default;
};
using SentList = std::vector<Sent>;

std::ostream& operator<<(std::ostream& out, const Sent& sent) {
    return out << '(' << int(sent.id) << ',' << int(sent.third) << ')';
}

SentList ProfileSettings(std::uint8_t number) {
    return {{4, number}, {5, number}, {6, number}};
}
SentList Buttons() {
    return {{8, 1}, {8, 2}, {8, 3}, {8, 4}, {8, 5}};
}
SentList Join(std::initializer_list<SentList> parts) {
    SentList all;
    for (const SentList& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// The worker on the fake link, with a main window run by a plain loop that counts the
// ring messages.
class ApplyWorkerTest : public DeviceFixture {
protected:
    explicit ApplyWorkerTest(std::chrono::milliseconds pause = 0ms)
        : worker(settings, link, mainWindow, pause, "CP1252", 50ms) {
        loop.Attach(mainWindow);
        link.SetReadyCallback([this] { worker.Queue().Post(device::kResendMessage); });
        worker.Start();
    }

    void OnOtherMessage(const platform::Message& message) override {
        if (message.id == device::kApplyRingMessage) {
            ring.push_back(static_cast<int>(message.wParam));
            if (message.wParam == 0) {
                reached.push_back(message.lParam == 1);
            }
        } else if (message.id == device::kUnsentMessage) {
            unsent.push_back(static_cast<int>(message.wParam));
        } else if (message.id == device::kApplyProgressMessage) {
            progress.emplace_back(static_cast<int>(message.wParam),
                                  static_cast<int>(message.lParam));
        }
    }

    void Post(std::int32_t code, std::int32_t argument) {
        worker.Queue().Post(device::kApplyMessage, static_cast<std::uintptr_t>(code), argument);
    }
    // Runs the main window until the worker has hidden the ring after `requests` requests.
    bool WaitForRequests(std::size_t requests) {
        return loop.RunUntil([&] { return ring.size() >= 2 * requests; }, 20000);
    }
    SentList SentReports() const {
        SentList list;
        for (const DriverCall& call : log.Sent()) {
            list.push_back({call.bytes[0], call.bytes[2]});
        }
        return list;
    }

    platform::EventLoop loop;
    std::vector<int> ring;
    std::vector<int> unsent;                   // kUnsentMessage in order
    std::vector<std::pair<int, int>> progress; // (sending, of) in order
    std::vector<bool> reached;                 // per request: all reports reached the mouse
    device::ApplyWorker worker;
};

struct RequestCase {
    const char* name;
    std::int32_t code, argument;
    SentList reports;
};

TEST_F(ApplyWorkerTest, SendsTheReportsOfEachRequestThenTheProfileReportAndSaves) {
    Start(0, 1);
    link.OnReceiverStatus(0x40000000 | 0x0A01); // awake, full battery
    // Macro buttons on profiles 0 and 4, current profile index 2.
    {
        auto s = settings.Lock();
        s->profiles[0].buttons[1].functionCode = kFunctionMacro;
        s->profiles[4].buttons[23].functionCode = kFunctionMacro;
        s->currentProfile = 2;
    }
    const SentList macros = {{9, 1}, {9, 2}};
    const SentList profile = {{12, 3}};

    const RequestCase cases[] = {
        {"reset", 0, 1,
         Join({ProfileSettings(1), ProfileSettings(2), ProfileSettings(3), ProfileSettings(4),
               ProfileSettings(5), macros, Buttons(), profile})},
        {"import", 0, 2, Join({ProfileSettings(3), macros, Buttons(), profile})},
        {"profile switch", 0, 0, profile},
        {"buttons", 1, 0, Join({macros, Buttons(), profile})},
        {"dpi of profile index 3", 2, 3, Join({{{4, 4}}, profile})},
        {"lighting", 3, 2, Join({{{5, 3}}, profile})},
        {"polling rate", 4, 0, Join({{{6, 1}}, profile})},
        {"unknown code", 7, 1, profile},
        {"dpi of a profile that does not exist", 2, 9, profile},
    };
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        ring.clear();
        progress.clear();
        reached.clear();
        std::filesystem::remove(dir.SettingsFile());
        Post(c.code, c.argument);
        ASSERT_TRUE(WaitForRequests(1));
        EXPECT_EQ(SentReports(), c.reports);
        EXPECT_EQ(ring, (std::vector<int>{1, 0}));
        // 1 of N as the first report goes, and so on.
        const int total = static_cast<int>(c.reports.size());
        std::vector<std::pair<int, int>> steps;
        for (int sending = 1; sending <= total; ++sending) {
            steps.emplace_back(sending, total);
        }
        EXPECT_EQ(progress, steps);
        EXPECT_EQ(reached, std::vector<bool>{true});
        EXPECT_TRUE(Saved());
    }
}

// What cannot reach the mouse (no link, asleep, a failed report) is saved at once,
// kept, merged with what comes after, and sent when the mouse is ready again.
TEST_F(ApplyWorkerTest, RequestsThatCannotBeSentAreSavedAndSentMergedOnceTheMouseIsReady) {
    Start(0, 0);
    settings.Lock()->profiles[0].lightMode = 4;
    Post(3, 0);
    Post(2, 0);
    worker.Stop(); // everything queued has been taken
    EXPECT_TRUE(log.Sent().empty());
    EXPECT_TRUE(SavedFileIsCurrent()) << "saved although not sent";
    worker.Start();
    link.OnReceiverArrival(1); // up, but the mouse has not said it is awake
    Drain();
    Post(3, 0); // the same again: merged
    Post(4, 1);
    worker.Stop();
    worker.Start();
    Drain();
    EXPECT_EQ(unsent, std::vector<int>{1});
    EXPECT_TRUE(log.Sent().empty());

    link.OnReceiverStatus(0x40000000 | 0x0301); // awake: the ready callback asks to resend
    ASSERT_TRUE(loop.RunUntil([&] { return unsent == std::vector<int>{1, 0}; }, 5000));
    EXPECT_EQ(SentReports(), (SentList{{4, 1}, {12, 1}, {5, 1}, {12, 1}, {6, 2}, {12, 1}}));
}

TEST_F(ApplyWorkerTest, AFullResetTakesThePlaceOfEverythingPending) {
    Start(0, 1); // the receiver, asleep
    Post(2, 0);
    Post(0, 1);
    Post(3, 4);    // a reset sends it anyway
    worker.Stop(); // everything queued has been taken
    worker.Start();
    ASSERT_TRUE(loop.RunUntil([&] { return unsent == std::vector<int>{1}; }, 5000));
    link.OnReceiverStatus(0x40000000 | 0x0301);
    ASSERT_TRUE(loop.RunUntil([&] { return unsent == std::vector<int>{1, 0}; }, 5000));
    EXPECT_EQ(SentReports(), Join({ProfileSettings(1),
                                   ProfileSettings(2),
                                   ProfileSettings(3),
                                   ProfileSettings(4),
                                   ProfileSettings(5),
                                   Buttons(),
                                   {{12, 1}}}));
}

// A report that fails keeps its request pending while the link stays up; it goes again
// with the retry and reaches the mouse.
TEST_F(ApplyWorkerTest, AFailedReportIsSentAgain) {
    Start(1, 0);
    drivers.FailNextSends(2, 1);
    Post(2, 3);
    ASSERT_TRUE(loop.RunUntil([&] { return unsent == std::vector<int>{1, 0}; }, 5000));
    EXPECT_EQ(SentReports(), (SentList{{4, 4}, {12, 1}, {4, 4}, {12, 1}}));
    ASSERT_TRUE(loop.RunUntil([&] { return reached.size() == 2; }, 5000));
    EXPECT_EQ(reached, (std::vector<bool>{false, true})) << "the failed try is not called saved";
}

class ApplyWorkerQueueTest : public ApplyWorkerTest {
protected:
    ApplyWorkerQueueTest() : ApplyWorkerTest(20ms) {}
};

// Requests wait their turn: neither merged nor run side by side, the ring hidden between.
TEST_F(ApplyWorkerQueueTest, RunsBackToBackRequestsOneAfterTheOther) {
    Start(1, 0);
    Post(0, 2);
    Post(2, 4);
    Post(2, 4);
    ASSERT_TRUE(WaitForRequests(3));
    EXPECT_EQ(SentReports(),
              Join({ProfileSettings(1), Buttons(), {{12, 1}, {4, 5}, {12, 1}, {4, 5}, {12, 1}}}));
    EXPECT_EQ(ring, (std::vector<int>{1, 0, 1, 0, 1, 0}));
}

// The UI thread keeps editing while the worker builds reports: every report comes from
// one consistent state of the block.
TEST_F(ApplyWorkerTest, BuildsEachRequestFromAConsistentCopy) {
    Start(1, 0);
    constexpr int kRequests = 40;
    for (int i = 0; i < kRequests; ++i) {
        {
            auto s = settings.Lock();
            std::fill(std::begin(s->profiles[0].dpiValues), std::end(s->profiles[0].dpiValues),
                      1 + i);
        }
        Post(2, 0);
    }
    ASSERT_TRUE(WaitForRequests(kRequests));
    for (const DriverCall& call : log.Sent()) {
        if (call.bytes[0] == 4) {
            EXPECT_TRUE(std::equal(call.bytes.begin() + 9, call.bytes.begin() + 16,
                                   call.bytes.begin() + 8));
        }
    }
    worker.Stop();
    EXPECT_TRUE(SavedFileIsCurrent());
}

} // namespace
} // namespace mirab::test
