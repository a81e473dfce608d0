#include "HookFixture.h"

#include "keyboard/CurrentKeyboardLayout.h"
#include "model/KeyUsageTable.h"

namespace mirab::test {

namespace {

std::int32_t UsageOf(std::int32_t virtualKey) {
    return VirtualKeyToUsage(virtualKey, keyboard::CurrentKeyboardLayout()).usage;
}

constexpr std::int32_t kUsageY = 28;
constexpr std::int32_t kUsageZ = 29;
constexpr std::int32_t kUsage1 = 30;
constexpr std::int32_t kUsageA = 4;
constexpr std::int32_t kUsageQ = 20;

} // namespace

// The display's layout decides where a character key sits, and a change of layout is
// followed without a restart.
TEST_F(HookTest, CharacterKeysFollowTheDisplaysLayout) {
    struct LayoutCase {
        const char* layout;
        std::int32_t virtualKey;
        std::int32_t usage;
    };
    const LayoutCase cases[] = {
        {"us", 'Y', kUsageY}, {"us", 'Z', kUsageZ}, {"de", 'Y', kUsageZ}, {"de", 'Z', kUsageY},
        {"fr", 'A', kUsageQ}, {"fr", '1', kUsage1}, {"us", 'A', kUsageA}, {"us", 44, 70},
    };
    for (const LayoutCase& c : cases) {
        OnDisplay(std::string("setxkbmap ") + c.layout);
        EXPECT_EQ(UsageOf(c.virtualKey), c.usage) << c.layout << " " << c.virtualKey;
    }
}

// Under a German layout the key that types y sits where the US Z is: the hook reports
// Y and the stored usage is the one of the key's own position.
TEST_F(HookTest, TheKeyThatTypesYUnderGermanStoresItsOwnPosition) {
    OnDisplay("setxkbmap de");
    hook_->installhook(log_.Window());
    ExpectEvents("xdotool key y", {{'Y', 0}, {'Y', 1}});
    EXPECT_EQ(UsageOf('Y'), kUsageZ);
    ExpectEvents("xdotool key z", {{'Z', 0}, {'Z', 1}});
    EXPECT_EQ(UsageOf('Z'), kUsageY);
}

} // namespace mirab::test
