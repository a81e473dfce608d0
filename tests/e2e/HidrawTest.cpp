// The program on the real driver path: libudev and hidapi find an emulated receiver
// (umockdev), the program talks to it by feature reports and follows its input reports
// and its removal.
#include "MockHidraw.h"
#include "Rig.h"
#include "SavedFiles.h"

#include "TempDataDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace mirab::e2e {
namespace {

using Bytes = std::vector<std::uint8_t>;

bool Received(const test::MockHidraw& bed, const std::string& node, const Bytes& report) {
    for (const Bytes& each : bed.Reports(node)) {
        if (each == report) {
            return true;
        }
    }
    return false;
}

TEST(HidrawTest, TheProgramDrivesAnEmulatedReceiverAndFollowsItsReportsAndRemoval) {
    Rig rig; // the X server starts before the test bed exists, so it sees the real machine
    test::MockHidraw bed;
    const std::string receiver = bed.Add({0x1D57, 0xFA60, 1, true}, false);
    // The program inherits the preload library and the test bed's folder.
    Process& app = rig.StartProgram({Binary("mirab-mouse")}, {{"MIRAB_SIM_SOCKET", ""}});
    ASSERT_TRUE(rig.WaitForShownMain()) << app.Output();

    // The mouse wakes with a full battery; the profile of the start reaches it.
    ASSERT_TRUE(bed.SendInput(receiver, {0x07, 0x01, 0x08, 0x00, 0x40}));
    EXPECT_TRUE(WaitUntil(
        [&] {
            return Received(bed, receiver, {12, 4, 1, 5});
        },
        kEventTimeout))
        << app.Output();

    // Profile 3 chosen on the mouse is stored.
    ASSERT_TRUE(bed.SendInput(receiver, {0x07, 0x03, 0x00, 0x00, 0x80}));
    EXPECT_TRUE(WaitUntil([&] { return SavedCurrentProfile(rig) == 2; }, kEventTimeout));

    const std::string window = *rig.MainWindow();
    bed.Remove(receiver);
    // The removal is seen: the window stays and says so.
    EXPECT_TRUE(WaitUntil(
        [&] { return app.Output().find("side bar: Mouse not connected") != std::string::npos; },
        kEventTimeout));
    EXPECT_TRUE(rig.IsViewable(window));
}

} // namespace
} // namespace mirab::e2e
