/*
 * Fixes the binary layout of the settings file, field by field. Each case names a field, its byte
 * offset and width, and a function that sets it in an otherwise zero block. The loop saves that
 * block with SaveSettings, reads the file back and checks that the value stands at the offset and
 * that no other byte is set. Files already on a user's disk are read by these offsets, so a
 * failure here means that a change to the records also changes the file format.
 */
#include "TempDataDir.h"

#include "model/FactoryDefaults.h"
#include "model/SettingsStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

namespace mirab {
namespace {

// The 4 bytes in front are currentProfile and 32872 is the size of one profile, which puts profile
// 2 at 65748.
constexpr std::size_t kProfile = 4 + 32872 * 2;             // profile 2 in Config_1.data
// The buttons start 2440 bytes into a profile and take 1268 bytes each, so button 5 starts at
// 65748 + 2440 + 6340 = 74528.
constexpr std::size_t kButton = kProfile + 2440 + 1268 * 5; // its button 5

// The offset counts from the start of the file, not of the profile. The setter takes the value as
// 32 bits and narrows it to the type of the field.
struct FieldCase {
    const char* field;
    std::size_t fileOffset;
    std::size_t width;
    std::function<void(SettingsBlock&, std::uint32_t)> set;
};

// Each named field, written through the record, lands at its place in the file,
// little-endian and no wider than its width.
TEST(RecordLayout, EveryFieldAtItsOffsetInTheFile) {
    using B = SettingsBlock;
    // Profile 2 and button 5 are used because a wrong record size would not show at index 0.
    // Several cases take the last element of an array to pin its length: spareDpiColours[7] ends
    // at 2408 + 28 + 4 = 2440, exactly where the buttons begin.
    const FieldCase cases[] = {
        {"currentProfile", 0, 4,
         [](B& b, std::uint32_t v) { b.currentProfile = static_cast<std::int32_t>(v); }},
        {"reservedTextA", kProfile + 200, 2,
         [](B& b, std::uint32_t v) { b.profiles[2].reservedTextA[0] = static_cast<char16_t>(v); }},
        {"reservedTextB", kProfile + 1200, 2,
         [](B& b, std::uint32_t v) { b.profiles[2].reservedTextB[0] = static_cast<char16_t>(v); }},
        {"dpiReportByte3", kProfile + 2228, 4,
         [](B& b, std::uint32_t v) {
             // The test value is negative as an int32_t, but the conversion keeps its bits, and
             // the bits are what the file is compared with.
             b.profiles[2].dpiReportByte3 = static_cast<std::int32_t>(v);
         }},
        {"dpiReportByte4", kProfile + 2232, 4,
         [](B& b, std::uint32_t v) {
             b.profiles[2].dpiReportByte4 = static_cast<std::int32_t>(v);
         }},
        {"dpiValues[7]", kProfile + 2244 + 28, 4,
         [](B& b, std::uint32_t v) { b.profiles[2].dpiValues[7] = static_cast<std::int32_t>(v); }},
        {"spareDpiValues[0]", kProfile + 2276, 4,
         [](B& b, std::uint32_t v) {
             // dpiValues has 8 entries of 4 bytes from 2244, so the spare values follow at 2244 +
             // 32 = 2276.
             b.profiles[2].spareDpiValues[0] = static_cast<std::int32_t>(v);
         }},
        {"dpiLevelEnabled[1]", kProfile + 2308 + 4, 4,
         [](B& b, std::uint32_t v) {
             b.profiles[2].dpiLevelEnabled[1] = static_cast<std::int32_t>(v);
         }},
        {"lightBrightness", kProfile + 2340, 4,
         [](B& b, std::uint32_t v) {
             b.profiles[2].lightBrightness = static_cast<std::int32_t>(v);
         }},
        {"breathingSpeed", kProfile + 2344, 4,
         [](B& b, std::uint32_t v) {
             b.profiles[2].breathingSpeed = static_cast<std::int32_t>(v);
         }},
        {"lightAux", kProfile + 2348, 4,
         [](B& b, std::uint32_t v) { b.profiles[2].lightAux = static_cast<std::int32_t>(v); }},
        {"currentDpiLevel", kProfile + 2352, 4,
         [](B& b, std::uint32_t v) {
             b.profiles[2].currentDpiLevel = static_cast<std::int32_t>(v);
         }},
        {"pollingRateIndex", kProfile + 2356, 4,
         [](B& b, std::uint32_t v) {
             b.profiles[2].pollingRateIndex = static_cast<std::int32_t>(v);
         }},
        {"lightMode", kProfile + 2360, 4,
         [](B& b, std::uint32_t v) { b.profiles[2].lightMode = static_cast<std::int32_t>(v); }},
        {"lightColourIsDefault", kProfile + 2364, 1,
         [](B& b, std::uint32_t v) {
             // A single byte, though the next field starts 4 bytes further on: the three bytes
             // between are not part of either field and must stay zero.
             b.profiles[2].lightColourIsDefault = static_cast<std::uint8_t>(v);
         }},
        {"lightDirection", kProfile + 2368, 4,
         [](B& b, std::uint32_t v) {
             b.profiles[2].lightDirection = static_cast<std::int32_t>(v);
         }},
        {"lightColour", kProfile + 2372, 4,
         [](B& b, std::uint32_t v) { b.profiles[2].lightColour = v; }},
        {"dpiColours[2]", kProfile + 2376 + 8, 4,
         [](B& b, std::uint32_t v) { b.profiles[2].dpiColours[2] = v; }},
        {"spareDpiColours[7]", kProfile + 2408 + 28, 4,
         [](B& b, std::uint32_t v) { b.profiles[2].spareDpiColours[7] = v; }},
        {"buttonIndex", kButton + 0, 1,
         [](B& b, std::uint32_t v) {
             b.profiles[2].buttons[5].buttonIndex = static_cast<std::uint8_t>(v);
         }},
        {"functionCode", kButton + 1, 1,
         [](B& b, std::uint32_t v) {
             b.profiles[2].buttons[5].functionCode = static_cast<std::uint8_t>(v);
         }},
        {"functionGroup", kButton + 2, 1,
         [](B& b, std::uint32_t v) {
             b.profiles[2].buttons[5].functionGroup = static_cast<std::uint8_t>(v);
         }},
        {"keyUsage", kButton + 3, 1,
         [](B& b, std::uint32_t v) {
             b.profiles[2].buttons[5].keyUsage = static_cast<std::uint8_t>(v);
         }},
        {"keyModifiers", kButton + 7, 1,
         [](B& b, std::uint32_t v) {
             b.profiles[2].buttons[5].keyModifiers = static_cast<std::uint8_t>(v);
         }},
        {"macroRunMode", kButton + 12, 4,
         [](B& b, std::uint32_t v) {
             b.profiles[2].buttons[5].macroRunMode = static_cast<std::int32_t>(v);
         }},
        {"macroName", kButton + 16, 2,
         [](B& b, std::uint32_t v) {
             // The first character of the name. From 16 to the next field at 64 there are 48
             // bytes, room for 24 UTF-16 units including the terminator.
             b.profiles[2].buttons[5].macroName[0] = static_cast<char16_t>(v);
         }},
        {"macroRepeatCount", kButton + 64, 4,
         [](B& b, std::uint32_t v) {
             b.profiles[2].buttons[5].macroRepeatCount = static_cast<std::int32_t>(v);
         }},
        {"macroActionCount", kButton + 68, 2,
         [](B& b, std::uint32_t v) {
             // Two bytes wide, unlike the 4-byte repeat count just before it.
             b.profiles[2].buttons[5].macroActionCount = static_cast<std::uint16_t>(v);
         }},
        {"macroLibraryIndex", kButton + 1072, 4,
         [](B& b, std::uint32_t v) {
             b.profiles[2].buttons[5].macroLibraryIndex = static_cast<std::int32_t>(v);
         }},
        {"macroFillByte", kButton + 1080, 1,
         [](B& b, std::uint32_t v) {
             b.profiles[2].buttons[5].macroFillByte = static_cast<std::uint8_t>(v);
         }},
        {"macroActions[45].delay", kButton + 1084 + 45 * 4 + 2, 2,
         [](B& b, std::uint32_t v) {
             // The last of the 46 actions. An action takes 4 bytes with the delay in the upper
             // two, so this field ends at 1084 + 180 + 2 + 2 = 1268, the end of the button entry.
             b.profiles[2].buttons[5].macroActions[45].delay = static_cast<std::uint16_t>(v);
         }},
    };
    test::TempDataDir dir;
    for (const FieldCase& c : cases) {
        // A fresh block for each case: make_unique value-initialises it, and the count of non-zero
        // bytes below relies on all other bytes being zero.
        auto block = std::make_unique<SettingsBlock>();
        // Keeps the top bytes of the pattern: width 4 gives 0xA1B2C3D4, width 2 gives 0xA1B2 and
        // width 1 gives 0xA1. The bytes are all different and none is zero, so a swapped order or
        // a lost byte is noticed.
        const std::uint32_t value = 0xA1B2C3D4u >> (8 * (4 - c.width));
        c.set(*block, value);
        // Many of these values are far outside the range of their field. The test therefore also
        // relies on SaveSettings writing the block as it stands, without clamping.
        ASSERT_TRUE(SaveSettings(*block));
        const std::string image = test::ReadAll(dir.SettingsFile());
        ASSERT_EQ(image.size(), 164364u);
        // Has to start at zero, since memcpy fills only the low bytes for narrow fields. Reading
        // them this way expects a little-endian machine: a width of 2 is stored as B2 A1 and read
        // as 0xA1B2.
        std::uint32_t stored = 0;
        std::memcpy(&stored, image.data() + c.fileOffset, c.width);
        EXPECT_EQ(stored, value) << c.field;
        // Nothing else in the file was touched.
        const auto nonZero =
            std::count_if(image.begin(), image.end(), [](char b) { return b != 0; });
        // The count equals the width only if the field wrote its own bytes and nothing else. A
        // field that is too wide or spills into its neighbour fails here even when the value
        // itself reads back correctly.
        EXPECT_EQ(static_cast<std::size_t>(nonZero), c.width) << c.field;
    }
}

} // namespace
} // namespace mirab
