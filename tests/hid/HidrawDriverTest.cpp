// The real driver libraries on the real hidraw path (libudev, hidapi) against devices that
// umockdev emulates; MIRAB_SIM_SOCKET is unset, as for a user with the mouse.
#include "DriverLibrary.h"
#include "MessageLog.h"
#include "MockHidraw.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <future>
#include <thread>

namespace mirab::test {
namespace {

using namespace std::chrono_literals;

// These are the ids the emulated devices carry; a device must match in both vendor and product to
// be taken for the mouse.
constexpr std::int32_t kVendor = 0x1D57;
constexpr std::uint16_t kReceiver = 0xFA60;
constexpr std::uint16_t kCable = 0xFA61;
constexpr std::uint32_t kStatus = 1329;
constexpr std::uint32_t kArrival = 1330;

using Bytes = std::vector<std::uint8_t>;

// Joins the two halves of a status word: a wParam of 0x1000 and an lParam of 3 give 0x10000003.
std::uint32_t StatusWord(const platform::Message& message) {
    return static_cast<std::uint32_t>(message.wParam << 16) |
           static_cast<std::uint32_t>(message.lParam & 0xFFFF);
}

// Fills the report with a pattern that makes shifted bytes visible; only the id is set apart, so
// length must be at least 1. Report(12, 4) gives 12, 48, 85, 122.
Bytes Report(std::uint8_t id, std::size_t length) {
    Bytes report(length);
    for (std::size_t i = 0; i < length; ++i) {
        report[i] = static_cast<std::uint8_t>(i * 37 + 11);
    }
    report[0] = id;
    return report;
}

int Send(DriverLibrary& library, const Bytes& report) {
    return library.setFeature(report.data(), static_cast<std::int32_t>(report.size()));
}

class HidrawDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::unsetenv("MIRAB_SIM_SOCKET");
        ASSERT_TRUE(receiver_.IsLoaded());
    }
    // Returns no value when nothing came in time, which keeps silence apart from a removal, whose
    // value is 0. EXPECT_FALSE on the result therefore checks for silence.
    std::optional<std::uintptr_t> NextArrival(int timeoutMs = 5000) {
        const auto message = messages_.Next(kArrival, timeoutMs);
        return message ? std::optional(message->wParam) : std::nullopt;
    }
    // The receiver library watching, as the program starts it.
    void Start(std::uint16_t product = kReceiver) {
        ASSERT_EQ(receiver_.setVidPid(kVendor, product), 1);
        ASSERT_EQ(receiver_.openDevMonitor(messages_.Window(), kStatus, kArrival), 1);
    }

    // Declared first so that it is destroyed last: the library closes its device and monitor while
    // the emulated devices still exist.
    MockHidraw bed_;
    MessageLog messages_;
    DriverLibrary receiver_{"hiddriver_1.so"};
};

TEST_F(HidrawDriverTest, OpensTheVendorInterfaceOfItsProductAndSendsByteForByte) {
    bed_.Add({0x046D, kReceiver, 1, true}, false); // another vendor's device
    bed_.Add({kVendor, kCable, 1, true}, false);   // the other link
    // The same product's other interface, without the vendor part. It is added before the right
    // one, so taking the first match would fail the test.
    const std::string mouse = bed_.Add({kVendor, kReceiver, 0, false}, false);
    const std::string config = bed_.Add({kVendor, kReceiver, 1, true}, false);
    Start();
    ASSERT_EQ(receiver_.openFeatureDevice(), 1);

    const Bytes dpi = Report(4, 50);
    const Bytes macro = Report(9, 129);
    const Bytes profile{12, 4, 3, 5};
    for (const Bytes& report : {dpi, macro, profile}) {
        EXPECT_EQ(Send(receiver_, report), 1);
    }
    // The order and the exact bytes count, and the mouse interface below must have got nothing.
    EXPECT_EQ(bed_.Reports(config), (std::vector<Bytes>{dpi, macro, profile}));
    EXPECT_TRUE(bed_.Reports(mouse).empty());
}

TEST_F(HidrawDriverTest, AFailedIoctlIsAFailedSend) {
    const std::string config = bed_.Add({kVendor, kReceiver, 1, true}, false);
    Start();
    ASSERT_EQ(receiver_.openFeatureDevice(), 1);
    // Makes one ioctl fail. The report it carried is not recorded, and the next one goes through
    // on the device that is still open.
    bed_.FailNext(1);
    EXPECT_EQ(Send(receiver_, Report(5, 40)), 0);
    EXPECT_EQ(Send(receiver_, Report(6, 40)), 1);
    EXPECT_EQ(bed_.Reports(config), std::vector<Bytes>{Report(6, 40)});
}

TEST_F(HidrawDriverTest, WithoutAVendorInterfaceTheFirstOneIsOpenedAndNotRead) {
    const std::string mouse = bed_.Add({kVendor, kReceiver, 0, false}, false);
    Start();
    ASSERT_EQ(receiver_.openFeatureDevice(), 1);
    EXPECT_EQ(Send(receiver_, Report(12, 4)), 1);
    EXPECT_EQ(bed_.Reports(mouse).size(), 1u);
    // On the vendor interface these same bytes would be the status word for DPI level 3, so the
    // silence shows that this interface is not read.
    bed_.SendInput(mouse, {0x07, 0x03, 0x00, 0x00, 0x10}); // a plain mouse says nothing to us
    EXPECT_FALSE(messages_.Next(kStatus, 300));
}

TEST_F(HidrawDriverTest, StatusReportsPostTheirWordAndWhatCannotBeParsedIsSkipped) {
    const std::string config = bed_.Add({kVendor, kReceiver, 1, true}, false);
    Start();
    ASSERT_EQ(receiver_.openFeatureDevice(), 1);
    struct Case {
        Bytes report;
        std::optional<std::uint32_t> word;
    };
    // After the report id 0x07 come four bytes with the lowest first: 03 00 00 10 is 0x10000003.
    const std::vector<Case> cases{
        {{0x07, 0x03, 0x00, 0x00, 0x10}, 0x10000003},             // DPI level 3
        {{0x07, 0x01, 0x08, 0x00, 0x40, 0xEE, 0xEE}, 0x40000801}, // longer: extra ignored
        {{0x07, 0x03, 0x00}, std::nullopt},                       // truncated
        {{0x01, 0x03, 0x00, 0x00, 0x10}, std::nullopt},           // another report id
        {{0x07, 0x02, 0x00, 0x00, 0x30}, 0x30000002},             // profile 2
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(bed_.SendInput(config, c.report));
        // A word that is due gets 3 seconds. One that must not come can only be waited for, so
        // that wait is kept to 300 ms.
        const auto message = messages_.Next(kStatus, c.word ? 3000 : 300);
        ASSERT_EQ(message.has_value(), c.word.has_value());
        if (message) {
            EXPECT_EQ(StatusWord(*message), *c.word);
        }
    }
}

TEST_F(HidrawDriverTest, PlugAndUnplugPostArrivalAndRemoval) {
    Start();
    // Starting the watch with no device present posts nothing, not even a removal.
    EXPECT_FALSE(NextArrival(300));
    EXPECT_EQ(receiver_.openFeatureDevice(), 0); // nothing there yet
    bed_.Add({0x046D, kReceiver, 1, true});      // not ours: no arrival
    EXPECT_FALSE(NextArrival(300));
    const std::string config = bed_.Add({kVendor, kReceiver, 1, true});
    ASSERT_EQ(NextArrival(), 1u);
    ASSERT_EQ(receiver_.openFeatureDevice(), 1);
    EXPECT_EQ(Send(receiver_, Report(12, 4)), 1);
    // The device is still open on our side when it is removed; both closes after that must return
    // 1.
    bed_.Remove(config);
    EXPECT_EQ(NextArrival(), 0u);
    EXPECT_EQ(receiver_.closeFeatureDevice(), 1);
    EXPECT_EQ(receiver_.closeDevMonitor(), 1);
}

// A receiver plugged in after the watch started is read as one present at the start is:
// its first status word arrives, replug after replug.
TEST_F(HidrawDriverTest, EachReplugReportsItsStatusWords) {
    Start();
    for (int round = 0; round < 20; ++round) {
        const std::string config = bed_.Add({kVendor, kReceiver, 1, true});
        ASSERT_EQ(NextArrival(), 1u) << "round " << round;
        // The program opens the device a while after the arrival; at once, its open would
        // race the watch's for umockdev's ioctl socket, which refuses one of them.
        std::this_thread::sleep_for(300ms);
        ASSERT_EQ(receiver_.openFeatureDevice(), 1) << "round " << round;
        // The level changes from round to round, from 1 in round 0 to 8 in round 7 and then 1
        // again, so a word left over from the round before would not match.
        const auto level = static_cast<std::uint8_t>(round % 8 + 1);
        ASSERT_TRUE(bed_.SendInput(config, {0x07, level, 0x00, 0x00, 0x10}));
        const auto message = messages_.Next(kStatus, 3000);
        ASSERT_TRUE(message) << "round " << round << ": the status word was lost";
        EXPECT_EQ(StatusWord(*message), 0x10000000u | level);
        bed_.Remove(config);
        ASSERT_EQ(NextArrival(), 0u) << "round " << round;
        // Closes our side of the removed device, so that the next round starts with a fresh open.
        receiver_.closeFeatureDevice();
    }
    EXPECT_EQ(receiver_.closeDevMonitor(), 1);
}

TEST_F(HidrawDriverTest, ADeviceRemovedWhileAReportIsInFlightIsACleanFailure) {
    Start();
    const std::string config = bed_.Add({kVendor, kReceiver, 1, true});
    ASSERT_EQ(NextArrival(), 1u);
    ASSERT_EQ(receiver_.openFeatureDevice(), 1);
    bed_.HoldNext();
    // The send blocks while the report is held, so it needs a thread of its own.
    auto sending = std::async(std::launch::async, [&] { return Send(receiver_, Report(4, 50)); });
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    // Waits until the report is really in flight; removing the device earlier would test a send to
    // a device already gone.
    while (!bed_.Held() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(10ms);
    }
    ASSERT_TRUE(bed_.Held());
    bed_.Remove(config);
    // The held ioctl now ends with ENODEV, after the removal, as it would for a device pulled out
    // in the middle of a transfer.
    bed_.Release(ENODEV);
    // get also waits for the sending thread to finish.
    EXPECT_EQ(sending.get(), 0);
    EXPECT_EQ(NextArrival(), 0u);
    EXPECT_EQ(Send(receiver_, Report(12, 4)), 0);
}

TEST_F(HidrawDriverTest, ANodeThatVanishesMidReadCountsAsGoneOnceUdevSaysSo) {
    Start();
    const std::string config = bed_.Add({kVendor, kReceiver, 1, true});
    ASSERT_EQ(NextArrival(), 1u);
    ASSERT_EQ(receiver_.openFeatureDevice(), 1);
    // Two bytes are too few for a status word, and the input then closes without the rest. That
    // must not post a word made from the fragment.
    ASSERT_TRUE(bed_.SendInput(config, {0x07, 0x03}));
    bed_.CloseInput(config);
    EXPECT_FALSE(messages_.Next(kStatus, 300));
    bed_.Remove(config);
    // The removal is posted once the device itself is gone and the watch hears of it.
    EXPECT_EQ(NextArrival(), 0u);
}

} // namespace
} // namespace mirab::test
