#include "keyboard/UsKeyboardLayout.h"

#include "model/KeyUsageTable.h"

#include <gtest/gtest.h>

namespace mirab::keyboard {
namespace {

TEST(UsKeyboardLayout, EveryKeyStaysWhereTheTablePutsIt) {
    const UsKeyboardLayout layout;
    for (const KeyUsageRow& row : KeyUsageTable) {
        const UsageLookup result = VirtualKeyToUsage(row.virtualKey, layout);
        EXPECT_TRUE(result.found) << "virtual key " << row.virtualKey;
        EXPECT_EQ(result.usage, row.usage) << "virtual key " << row.virtualKey;
    }
}

TEST(UsKeyboardLayout, UnknownKeyHasNoScanCode) {
    const UsKeyboardLayout layout;
    EXPECT_EQ(layout.ScanCodeOf(124), 0);
    EXPECT_EQ(layout.ScanCodeOf('Z'), 44);
}

} // namespace
} // namespace mirab::keyboard
