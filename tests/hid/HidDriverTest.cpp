/*
 * Drives the two driver libraries against a simulated mouse and checks both directions: reports
 * sent with setFeature must show up in the simulator's log, and simulator commands must come back
 * as window messages. The fixture ties a simulator process, a message log and one library per link
 * together; a test gives a command, then waits for the message it causes before relying on the new
 * state. A link carries reports and status words after openFeatureDevice has succeeded on it. The
 * last tests do without the simulator process: one plays a scripted peer on the socket, one checks
 * the line reader alone, and one runs with no mouse at all.
 */
#include "DriverLibrary.h"
#include "LineChannel.h"
#include "MessageLog.h"
#include "SimProcess.h"
#include "SimProtocol.h"
#include "TempDataDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace mirab::test {
namespace {

constexpr std::int32_t kVendor = 0x1D57;
constexpr std::int32_t kReceiverProduct = 0xFA60;
constexpr std::int32_t kCableProduct = 0xFA61;
// Each link has its own pair of message ids, so a test can tell which library posted a message to
// the shared window.
constexpr std::uint32_t kReceiverStatus = 1329;
constexpr std::uint32_t kReceiverArrival = 1330;
constexpr std::uint32_t kCableStatus = 1331;
constexpr std::uint32_t kCableArrival = 1332;
// The top byte 0x40 marks a battery word, 0x08 is the charge and the lowest byte is 1 while the
// mouse is awake.
constexpr std::uint32_t kAwakeBattery8 = 0x40000801;

// Puts a status word together from its two halves: a wParam of 0x4000 and an lParam of 0x0801 give
// 0x40000801. The mask keeps higher bits of lParam out of the upper half.
std::uint32_t StatusWord(const platform::Message& message) {
    return static_cast<std::uint32_t>(message.wParam << 16) |
           static_cast<std::uint32_t>(message.lParam & 0xFFFF);
}

// Builds a report whose bytes differ from their neighbours, so that a shifted or dropped byte
// shows up in a comparison. Id and length overwrite the first two bytes, hence length must be at
// least 2. Report(12, 4) gives 12, 4, 85, 122.
std::vector<std::uint8_t> Report(std::uint8_t id, std::size_t length) {
    std::vector<std::uint8_t> report(length);
    for (std::size_t i = 0; i < length; ++i) {
        report[i] = static_cast<std::uint8_t>(i * 37 + 11);
    }
    report[0] = id;
    report[1] = static_cast<std::uint8_t>(length);
    return report;
}

// Passes on what setFeature returns: 1 for a report that was taken, 0 for one that was refused or
// failed.
int Send(DriverLibrary& library, const std::vector<std::uint8_t>& report) {
    return library.setFeature(report.data(), static_cast<std::int32_t>(report.size()));
}

// Both libraries against a running simulated mouse, set up as the program starts them.
class SimDriverTest : public ::testing::Test {
protected:
    // The socket variable is set before the first call into either library. A failed assertion
    // here keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(sim_->IsReady());
        ::setenv("MIRAB_SIM_SOCKET", sim_->Socket().c_str(), 1);
        ASSERT_TRUE(receiver_.IsLoaded());
        ASSERT_TRUE(cable_.IsLoaded());
        ASSERT_EQ(receiver_.setVidPid(kVendor, kReceiverProduct), 1);
        ASSERT_EQ(cable_.setVidPid(kVendor, kCableProduct), 1);
        ASSERT_EQ(receiver_.openDevMonitor(messages_.Window(), kReceiverStatus, kReceiverArrival),
                  1);
        ASSERT_EQ(cable_.openDevMonitor(messages_.Window(), kCableStatus, kCableArrival), 1);
    }

    // The environment belongs to the whole process, so a value left behind would reach the tests
    // that run without this simulator.
    void TearDown() override { ::unsetenv("MIRAB_SIM_SOCKET"); }

    // The order matters: members are destroyed from last to first. The libraries go first and stop
    // their monitors while the message window still exists, then the simulator goes, and its
    // folder last.
    TempDataDir folder_;
    std::unique_ptr<SimProcess> sim_ = std::make_unique<SimProcess>(folder_.Root());
    MessageLog messages_;
    DriverLibrary receiver_{"hiddriver_1.so"};
    DriverLibrary cable_{"hiddriver_2.so"};
};

TEST_F(SimDriverTest, ReportsThroughEachLinkReachTheMouseByteForByte) {
    ASSERT_EQ(sim_->Command("plug cable"), "ok");
    // The arrival shows that the cable library knows of the plug, so opening its device next does
    // not race with it.
    ASSERT_EQ(messages_.Next(kCableArrival)->wParam, 1u);
    ASSERT_EQ(receiver_.openFeatureDevice(), 1);
    ASSERT_EQ(cable_.openFeatureDevice(), 1);

    const auto dpi = Report(4, 50);
    const auto macro = Report(9, 129);
    // Id 12, length 4, profile 3. The log shows it as 0c040305, and the status below must name
    // profile 3.
    const std::vector<std::uint8_t> profile{12, 4, 3, 5};
    EXPECT_EQ(Send(receiver_, dpi), 1);
    EXPECT_EQ(Send(cable_, macro), 1);
    EXPECT_EQ(Send(cable_, profile), 1);

    // The simulator keeps one log for both links, so this also checks the order of sending across
    // them.
    const std::vector<std::string> expected{"receiver " + hid::sim::ToHex(dpi),
                                            "cable " + hid::sim::ToHex(macro), "cable 0c040305"};
    EXPECT_EQ(sim_->LogLines(), expected);
    EXPECT_NE(sim_->Command("status").find("\"profile\":3,"), std::string::npos);
}

TEST_F(SimDriverTest, TheMouseKeepsWhatTheReportsSet) {
    ASSERT_EQ(receiver_.openFeatureDevice(), 1);
    std::vector<std::uint8_t> dpi(50);
    dpi[0] = 4;
    dpi[1] = 50;
    dpi[2] = 2;
    // Shows up in the status as "enabled":255.
    dpi[5] = 0xFF;
    // Shows up as "level":3. The three bytes from 25 on, FF 00 80, are the first colour, "ff0080".
    dpi[24] = 3;
    dpi[25] = 0xFF;
    dpi[27] = 0x80;
    std::vector<std::uint8_t> macro(129);
    macro[0] = 9;
    macro[1] = 129;
    // The macro's number; its name starts at byte 8.
    macro[2] = 1;
    const std::string name = "Reload";
    std::copy(name.begin(), name.end(), macro.begin() + 8);
    // Two pairs follow, in the four bytes 00 04 80 04, which the status prints as "00048004".
    macro[28] = 2;
    macro[29] = 0x00;
    macro[30] = 0x04;
    macro[31] = 0x80;
    macro[32] = 0x04;
    EXPECT_EQ(Send(receiver_, dpi), 1);
    EXPECT_EQ(Send(receiver_, macro), 1);
    ASSERT_EQ(sim_->Command("dpi-level 6"), "ok") << "a button press changes profile 1";

    const std::string state = sim_->Command("status");
    EXPECT_NE(state.find("\"enabled\":255,\"high\":0,\"level\":3,\"codes\":[0,0,0,0,0,0,0,0],"
                         "\"colours\":[\"ff0080\""),
              std::string::npos)
        << state;
    // Level 6 from the command and level 3 from the report must both be there, so the command has
    // not overwritten what the report set.
    EXPECT_NE(state.find("\"level\":6,"), std::string::npos) << state;
    EXPECT_NE(state.find("\"number\":1,\"runMode\":0,\"fill\":0,\"repeat\":0,\"name\":\"Reload\","
                         "\"pairCount\":2,\"pairs\":\"00048004\""),
              std::string::npos)
        << state;
}

// The commands cover an unknown verb, a missing, extra or malformed argument, values out of range
// and an empty line. Comparing the whole status before and after shows that none took effect even
// in part.
TEST_F(SimDriverTest, MalformedCommandsAreRefusedAndChangeNothing) {
    const std::string before = sim_->Command("status");
    for (const char* command :
         {"jump", "dpi-level", "dpi-level 9", "dpi-level 3x", "dpi-level 3 4", "profile 0",
          "battery 11 awake", "battery 5 dozing", "plug mouse", "unplug", "light-mode 8",
          "polling 0", "fail-next -1", "status now", ""}) {
        // rfind with position 0 can match only at the start, so this asks whether the answer
        // begins with "error ".
        EXPECT_EQ(sim_->Command(command).rfind("error ", 0), 0u) << command;
    }
    EXPECT_EQ(sim_->Command("status"), before);
    EXPECT_TRUE(messages_.TakeAll().empty());
}

TEST_F(SimDriverTest, SetFeatureRefusesWhatTheContractExcludes) {
    ASSERT_EQ(receiver_.openFeatureDevice(), 1);
    // One byte below and one byte above the lengths that other tests send with success, 4 and 129.
    const auto tooShort = Report(12, 3);
    const auto tooLong = Report(9, 130);
    EXPECT_EQ(Send(receiver_, tooShort), 0);
    EXPECT_EQ(Send(receiver_, tooLong), 0);
    EXPECT_EQ(receiver_.setFeature(nullptr, 4), 0);
    EXPECT_EQ(cable_.openFeatureDevice(), 0) << "the cable is not plugged";
    // This report is well formed; it fails because the cable's device was never opened.
    EXPECT_EQ(Send(cable_, Report(12, 4)), 0);
    // Refused reports must not have reached the simulator either.
    EXPECT_TRUE(sim_->LogLines().empty());
}

TEST_F(SimDriverTest, PlugAndUnplugPostArrivalToTheirLinkOnly) {
    // The receiver starts out plugged and the cable does not, so each of these four commands is a
    // real change.
    ASSERT_TRUE(
        sim_->CommandsOk({"plug cable", "unplug receiver", "unplug cable", "plug receiver"}));
    // A wParam of 1 is an arrival and 0 a removal.
    EXPECT_EQ(messages_.Next(kCableArrival)->wParam, 1u);
    EXPECT_EQ(messages_.Next(kReceiverArrival)->wParam, 0u);
    EXPECT_EQ(messages_.Next(kCableArrival)->wParam, 0u);
    EXPECT_EQ(messages_.Next(kReceiverArrival)->wParam, 1u);
    // Two commands that change nothing come first and a real removal last. Once that removal has
    // arrived, a wrong message for the receiver would already be in the queue.
    ASSERT_EQ(sim_->Command("plug receiver"), "ok");
    ASSERT_EQ(sim_->Command("unplug cable"), "ok");
    ASSERT_EQ(sim_->Command("unplug receiver"), "ok");
    EXPECT_EQ(messages_.Next(kReceiverArrival)->wParam, 0u);
    EXPECT_TRUE(messages_.TakeAll().empty()) << "plugging what is plugged is no change";
}

TEST_F(SimDriverTest, OpeningPostsTheBatteryBeforeItReturns) {
    ASSERT_EQ(receiver_.openFeatureDevice(), 1);
    // Nothing is waited for here: the word must be in the queue by the time openFeatureDevice
    // returns.
    const auto queued = messages_.TakeAll();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].id, kReceiverStatus);
    EXPECT_EQ(StatusWord(queued[0]), kAwakeBattery8);
}

TEST_F(SimDriverTest, EachStatusCommandPostsItsWord) {
    ASSERT_EQ(receiver_.openFeatureDevice(), 1);
    // Takes the battery word posted by the opening, so that the loop starts with the answer to its
    // own first command.
    ASSERT_EQ(StatusWord(*messages_.Next(kReceiverStatus)), kAwakeBattery8);
    // The top byte tells the kind of word and the low bits carry the value. Battery words use two
    // fields: "battery 10 awake" is 0x40000A01, with 0x0A for the charge and 1 for awake.
    const struct {
        const char* command;
        std::uint32_t word;
    } cases[] = {
        {"dpi-level 3", 0x10000003},      {"dpi-level 8", 0x10000008},
        {"profile 2", 0x80000002},        {"battery 5 asleep", 0x40000500},
        {"battery 10 awake", 0x40000A01}, {"light-mode 0", 0x70000000},
        {"light-mode 7", 0x70000007},     {"polling 8", 0x20000008},
    };
    for (const auto& each : cases) {
        ASSERT_EQ(sim_->Command(each.command), "ok") << each.command;
        const auto message = messages_.Next(kReceiverStatus);
        ASSERT_TRUE(message) << each.command;
        EXPECT_EQ(StatusWord(*message), each.word) << each.command;
    }
    // The status must hold the last value given for each property, so battery 10 and not the
    // earlier 5.
    const std::string state = sim_->Command("status");
    EXPECT_NE(state.find("\"awake\":true,\"battery\":10,\"profile\":2,"), std::string::npos)
        << state;
}

TEST_F(SimDriverTest, StatusGoesThroughTheCableWhilePluggedAndOnlyToAnOpenDevice) {
    ASSERT_EQ(receiver_.openFeatureDevice(), 1);
    ASSERT_EQ(sim_->Command("plug cable"), "ok");
    ASSERT_EQ(messages_.Next(kCableArrival)->wParam, 1u);
    ASSERT_EQ(cable_.openFeatureDevice(), 1);
    // Drops the words posted by the two openings, which would otherwise be read as the answer to
    // dpi-level.
    messages_.TakeAll();
    ASSERT_EQ(sim_->Command("dpi-level 4"), "ok");
    EXPECT_EQ(StatusWord(*messages_.Next(kCableStatus)), 0x10000004u);

    // The cable stays plugged with its device closed, so the profile word has no open device to go
    // to. It must not fall back to the receiver, though that one is still open.
    cable_.closeFeatureDevice();
    ASSERT_TRUE(sim_->CommandsOk({"profile 5", "unplug cable"}));
    // The removal follows the status on the same connection, so it marks the end.
    ASSERT_EQ(messages_.Next(kCableArrival)->wParam, 0u);
    EXPECT_TRUE(messages_.TakeAll().empty()) << "no status while the device is closed";
}

TEST_F(SimDriverTest, FailNextMakesSetFeatureFail) {
    ASSERT_EQ(receiver_.openFeatureDevice(), 1);
    // The count runs down with each report: two sends fail and the third goes through. The failed
    // ones must not appear in the log.
    ASSERT_EQ(sim_->Command("fail-next 2"), "ok");
    const auto report = Report(6, 9);
    EXPECT_EQ(Send(receiver_, report), 0);
    EXPECT_EQ(Send(receiver_, report), 0);
    EXPECT_EQ(Send(receiver_, report), 1);
    EXPECT_EQ(sim_->LogLines(), std::vector<std::string>{"receiver " + hid::sim::ToHex(report)});
}

TEST_F(SimDriverTest, UnplugClosesTheOpenDevice) {
    ASSERT_EQ(receiver_.openFeatureDevice(), 1);
    ASSERT_EQ(sim_->Command("unplug receiver"), "ok");
    // Waiting for the removal makes sure that the library has handled the unplug before the send
    // is tried.
    ASSERT_EQ(messages_.Next(kReceiverArrival)->wParam, 0u);
    EXPECT_EQ(Send(receiver_, Report(12, 4)), 0);
    EXPECT_EQ(receiver_.openFeatureDevice(), 0);
    ASSERT_EQ(sim_->Command("plug receiver"), "ok");
    ASSERT_EQ(messages_.Next(kReceiverArrival)->wParam, 1u);
    // The device is opened again after the replug before anything is sent.
    EXPECT_EQ(receiver_.openFeatureDevice(), 1);
    EXPECT_EQ(Send(receiver_, Report(12, 4)), 1);
}

TEST_F(SimDriverTest, ASimulatorThatDiesIsARemovalAndOneThatReturnsAnArrival) {
    ASSERT_EQ(receiver_.openFeatureDevice(), 1);
    messages_.TakeAll();
    sim_->Kill();
    // Nobody sent an unplug command; the lost connection alone has to count as a removal.
    ASSERT_EQ(messages_.Next(kReceiverArrival)->wParam, 0u);
    EXPECT_EQ(Send(receiver_, Report(12, 4)), 0);
    EXPECT_EQ(receiver_.openFeatureDevice(), 0);
    EXPECT_TRUE(messages_.TakeAll().empty()) << "the cable was not plugged: no change";

    // The same folder is used because MIRAB_SIM_SOCKET is not set again. The new process is
    // started before the assignment destroys the old object.
    sim_ = std::make_unique<SimProcess>(folder_.Root());
    ASSERT_TRUE(sim_->IsReady());
    ASSERT_EQ(messages_.Next(kReceiverArrival)->wParam, 1u);
    EXPECT_EQ(receiver_.openFeatureDevice(), 1);
}

TEST_F(SimDriverTest, EntryPointsAreSafeInAnyOrderAndTwice) {
    // Ends the monitor that SetUp opened, so the next call closes one that is already closed and
    // must still return 1.
    cable_.closeDevMonitor();
    EXPECT_EQ(cable_.closeDevMonitor(), 1);
    EXPECT_EQ(cable_.closeFeatureDevice(), 1);
    EXPECT_EQ(cable_.closeFeatureDevice(), 1);
    // A null window and a negative vendor id are refused with 0.
    EXPECT_EQ(receiver_.openDevMonitor(nullptr, kReceiverStatus, kReceiverArrival), 0);
    EXPECT_EQ(receiver_.setVidPid(-1, kReceiverProduct), 0);

    // A second Open_DevMonitor replaces the first: messages go to the new window only.
    MessageLog other;
    ASSERT_EQ(receiver_.openDevMonitor(other.Window(), kReceiverStatus, kReceiverArrival), 1);
    ASSERT_EQ(receiver_.openFeatureDevice(), 1);
    ASSERT_EQ(receiver_.openFeatureDevice(), 1);
    ASSERT_EQ(sim_->Command("unplug receiver"), "ok");
    EXPECT_EQ(other.Next(kReceiverArrival)->wParam, 0u);
    EXPECT_TRUE(messages_.TakeAll().empty());
    // The log named other is a local and is destroyed before the fixture's library, so the monitor
    // must stop here or it could post to a window that is gone.
    EXPECT_EQ(receiver_.closeDevMonitor(), 1) << "before the other window goes";
}

TEST_F(SimDriverTest, OtherProductsAreNoLinkOfTheSimulatedMouse) {
    // First the product differs and then the vendor, so a match on just one of the two ids is not
    // enough to open.
    ASSERT_EQ(receiver_.setVidPid(kVendor, 0x1234), 1);
    EXPECT_EQ(receiver_.openFeatureDevice(), 0);
    ASSERT_EQ(receiver_.setVidPid(0x046D, kReceiverProduct), 1);
    EXPECT_EQ(receiver_.openFeatureDevice(), 0);
}

// Monitors open and close while the mouse streams status words and the worker sends.
TEST_F(SimDriverTest, ClosingTheMonitorWhileEventsStreamIsClean) {
    ASSERT_EQ(receiver_.openFeatureDevice(), 1);
    // Both flags are written by one thread and read by another, hence atomic.
    std::atomic<bool> done{false};
    std::thread worker([&] {
        const auto report = Report(12, 4);
        while (!done) {
            // The result is ignored: this thread is here to keep reports going while the monitor
            // opens and closes.
            Send(receiver_, report);
        }
    });
    std::vector<std::string> stream;
    for (int i = 0; i < 2000; ++i) {
        // The levels run from 1 to 8 and start over, so every command is a valid one.
        stream.push_back("dpi-level " + std::to_string(i % 8 + 1));
    }
    std::atomic<bool> streamed{false};
    std::thread mouse([&] {
        EXPECT_TRUE(sim_->CommandsOk(stream));
        streamed = true;
    });
    // Goes on for at least 30 rounds and until the stream has ended, so that the monitor opens and
    // closes for as long as events are coming.
    for (int round = 0; round < 30 || !streamed; ++round) {
        ASSERT_EQ(receiver_.openDevMonitor(messages_.Window(), kReceiverStatus, kReceiverArrival),
                  1);
        // Pauses of 0, 1 and 2 ms in turn move the close to different points of the stream.
        std::this_thread::sleep_for(std::chrono::milliseconds(round % 3));
        receiver_.closeDevMonitor();
    }
    // Discards what was posted while a monitor was open. The worker keeps sending until it is
    // joined, and a message that turns up after this line was posted too late.
    messages_.TakeAll();
    mouse.join();
    done = true;
    worker.join();
    EXPECT_TRUE(messages_.TakeAll().empty()) << "nothing is posted after Close_DevMonitor";
}

// Stands in for the simulator to feed the library what a broken one might send.
class FakeSimulator {
public:
    explicit FakeSimulator(const std::filesystem::path& path) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // snprintf cuts a path that is too long and still terminates it, so the address never
        // overflows.
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
        listenFd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ::bind(listenFd_, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        ::listen(listenFd_, 4);
        // On Linux the receive timeout also bounds accept, so a library that never connects cannot
        // hang the test.
        BoundWaits(listenFd_);
    }
    ~FakeSimulator() { ::close(listenFd_); }

    // Accepts the next connection and returns it after its greeting line.
    int AcceptGreeted() {
        const int fd = ::accept(listenFd_, nullptr, nullptr);
        BoundWaits(fd);
        // The greeting is read and dropped, which leaves the stream at the first line after it.
        ReadLine(fd);
        return fd;
    }
    // Reads a byte at a time so as not to swallow anything behind the newline. At the end of the
    // stream, or after the timeout, it returns what it has so far.
    static std::string ReadLine(int fd) {
        std::string line;
        char c = 0;
        while (::read(fd, &c, 1) == 1 && c != '\n') {
            line += c;
        }
        return line;
    }
    static void Write(int fd, const std::string& text) {
        EXPECT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }

private:
    static void BoundWaits(int fd) {
        // Five seconds for each blocking receive.
        const timeval limit{5, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    }

    int listenFd_ = -1;
};

TEST(SimInputTest, MalformedSimulatorInputIsSkippedOrEndsTheLink) {
    TempDataDir folder;
    const auto socket = folder.Root() / "fake.sock";
    FakeSimulator fake(socket);
    ::setenv("MIRAB_SIM_SOCKET", socket.c_str(), 1);
    // The script relies on the order of connections: the monitor connects first, then each
    // openFeatureDevice makes a connection of its own.
    std::thread peer([&] {
        const int watch = fake.AcceptGreeted();
        FakeSimulator::Write(watch, "plugged\n");
        const int badOpen = fake.AcceptGreeted();
        // The g is not a hex digit, so the first opening must fail.
        FakeSimulator::Write(badOpen, "ok 4000080g\n");
        const int open = fake.AcceptGreeted();
        FakeSimulator::Write(open, "ok 40000801\n");
        // Waits for the report that the test sends, so the lines below arrive while setFeature is
        // waiting for its answer.
        FakeSimulator::ReadLine(open);
        // Just the last line is a valid status. The others have too few digits, no hex digits,
        // nine digits, an unknown word, nothing at all, or text after a known word.
        FakeSimulator::Write(watch, "status 1234\nstatus zzzzzzzz\nstatus 123456789\nbogus\n\n"
                                    "unplugged extra\nstatus 10000002\n");
        FakeSimulator::Write(open, "maybe\n");
        // No newline is sent, and the text is far beyond the 1024 characters a line may have, so
        // the library has to end the link itself.
        FakeSimulator::Write(watch, std::string(3000, 'x'));
        // Blocks until the library closes its end or the timeout passes. Closing the descriptors
        // at once could cause the removal by itself and hide whether the long line did.
        FakeSimulator::ReadLine(watch);
        for (const int fd : {watch, badOpen, open}) {
            ::close(fd);
        }
    });
    MessageLog messages;
    {
        // The library lives in its own block, so it is unloaded before the peer is joined and the
        // messages are counted.
        DriverLibrary receiver("hiddriver_1.so");
        ASSERT_TRUE(receiver.IsLoaded());
        receiver.setVidPid(kVendor, kReceiverProduct);
        EXPECT_EQ(receiver.openDevMonitor(messages.Window(), kReceiverStatus, kReceiverArrival), 1);
        EXPECT_EQ(receiver.openFeatureDevice(), 0) << "a malformed opening status";
        EXPECT_EQ(receiver.openFeatureDevice(), 1);
        EXPECT_EQ(Send(receiver, Report(12, 4)), 0) << "an answer that is not ok";
        // This is the first arrival message read, and it is a removal: the "plugged" at the start
        // of the script is not announced as an arrival.
        EXPECT_EQ(messages.Next(kReceiverArrival)->wParam, 0u) << "an over-long line";
    }
    peer.join();
    ::unsetenv("MIRAB_SIM_SOCKET");
    std::vector<std::uint32_t> words;
    for (const auto& message : messages.TakeAll()) {
        words.push_back(StatusWord(message));
    }
    // Two words are left: the one from the good opening and the one valid status line.
    EXPECT_EQ(words, (std::vector<std::uint32_t>{kAwakeBattery8, 0x10000002}));
}

// Lines up to the limit are taken whole; a longer one ends the link, whatever the
// chunks it arrives in.
TEST(LineChannelTest, LinesLongerThanTheLimitEndTheLink) {
    struct Case {
        std::size_t length;
        bool taken;
    };
    // 1024 is the longest line that is taken and 1025 the shortest that is not. The larger sizes
    // make the excess arrive in different amounts.
    for (const Case c : {Case{1024, true}, Case{1025, false}, Case{1300, false}, Case{1535, false},
                         Case{3000, false}}) {
        int fds[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
        hid::LineChannel reader(fds[0]);
        // The short second line shows that reading goes on at the right place after a line of full
        // length.
        const std::string text = std::string(c.length, 'x') + "\nok\n";
        ASSERT_EQ(::write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
        std::string line;
        const auto first = reader.ReadLine(line, 1000);
        if (c.taken) {
            EXPECT_EQ(first, hid::LineChannel::Read::kLine) << c.length;
            EXPECT_EQ(line.size(), c.length);
            EXPECT_EQ(reader.ReadLine(line, 1000), hid::LineChannel::Read::kLine);
            EXPECT_EQ(line, "ok");
        } else {
            EXPECT_EQ(first, hid::LineChannel::Read::kClosed) << c.length;
        }
        ::close(fds[1]);
    }
}

TEST(HidapiDriverTest, WithoutMouseOrSimulatorNothingOpensAndTheMonitorStops) {
    ::unsetenv("MIRAB_SIM_SOCKET");
    MessageLog messages;
    DriverLibrary receiver("hiddriver_1.so");
    ASSERT_TRUE(receiver.IsLoaded());
    ASSERT_EQ(receiver.setVidPid(kVendor, kReceiverProduct), 1);
    // Watching succeeds with no device present; opening the device is what fails.
    EXPECT_EQ(receiver.openDevMonitor(messages.Window(), kReceiverStatus, kReceiverArrival), 1);
    EXPECT_EQ(receiver.openFeatureDevice(), 0);
    const auto report = Report(12, 4);
    EXPECT_EQ(Send(receiver, report), 0);
    // The first byte holds the report id that getFeature is asked for.
    std::uint8_t buffer[8] = {4};
    EXPECT_EQ(receiver.getFeature(buffer, sizeof buffer), 0);
    EXPECT_EQ(receiver.closeDevMonitor(), 1);
    EXPECT_EQ(receiver.closeFeatureDevice(), 1);
    EXPECT_TRUE(messages.TakeAll().empty());
}

} // namespace
} // namespace mirab::test
