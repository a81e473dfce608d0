/*
 * Pins the values that ApplyFactoryDefaults writes to a settings block, for the profiles and for
 * their buttons. It also pins what the function leaves alone, by running it over a zeroed block
 * and over one filled with a marker byte. A change to a default has to be made here as well.
 */
#include "model/FactoryDefaults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace mirab {
namespace {

// make_unique zeroes the block before the defaults go in; the checks for untouched reserved areas
// rely on that.
std::unique_ptr<SettingsBlock> DefaultBlock() {
    auto block = std::make_unique<SettingsBlock>();
    ApplyFactoryDefaults(*block);
    return block;
}

// Takes a plain address and a size in bytes, so arrays of different element types can be checked
// the same way.
bool AllZero(const void* start, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(start);
    return std::all_of(bytes, bytes + size, [](std::uint8_t b) { return b == 0; });
}

TEST(FactoryDefaults, ProfileValues) {
    const auto block = DefaultBlock();
    EXPECT_EQ(block->currentProfile, 0);
    // The profiles do not differ: each must hold the same values.
    for (const ProfileRecord& p : block->profiles) {
        EXPECT_EQ(p.reservedTextA[0], u'\0');
        EXPECT_EQ(p.reservedTextB[0], u'\0');
        EXPECT_EQ(p.reserved2200, 420);
        EXPECT_EQ(p.reserved2204, 3);
        EXPECT_EQ(p.reserved2208, 0);
        EXPECT_EQ(p.reserved2212, 6);
        EXPECT_EQ(p.reserved2224, 0);
        EXPECT_EQ(p.dpiReportByte3, 8);
        EXPECT_EQ(p.dpiReportByte4, 8);
        // DPI values count in hundreds, so 8 is shown as 800. The first five levels are on and the
        // last three are off, though those still have a value and a colour.
        const std::int32_t dpi[] = {8, 16, 32, 64, 100, 50, 50, 50};
        const std::int32_t enabled[] = {1, 1, 1, 1, 1, 0, 0, 0};
        const std::uint32_t colours[] = {0x000000FF, 0x00FF0000, 0x0000FF00, 0x00FF00FF,
                                         0x00FFFF00, 0x00FF00FF, 0x000080FF, 0x00FFFFFF};
        const std::uint32_t spare[] = {0x000000FF, 0x0000FF00, 0x00FF0000, 0x00FF00FF,
                                       0x0000FFFF, 0x00FFFFFF, 0x00FFFFFF, 0x000080FF};
        EXPECT_EQ(0, std::memcmp(p.dpiValues, dpi, sizeof dpi));
        // The spare levels repeat the DPI values but have a colour order of their own, hence the
        // second colour table.
        EXPECT_EQ(0, std::memcmp(p.spareDpiValues, dpi, sizeof dpi));
        EXPECT_EQ(0, std::memcmp(p.dpiLevelEnabled, enabled, sizeof enabled));
        EXPECT_EQ(0, std::memcmp(p.dpiColours, colours, sizeof colours));
        EXPECT_EQ(0, std::memcmp(p.spareDpiColours, spare, sizeof spare));
        EXPECT_EQ(p.currentDpiLevel, 0);
        EXPECT_EQ(p.pollingRateIndex, 2);
        EXPECT_EQ(p.lightBrightness, 8);
        EXPECT_EQ(p.breathingSpeed, 5);
        EXPECT_EQ(p.lightAux, 1);
        EXPECT_EQ(p.lightMode, 7);
        EXPECT_EQ(p.lightColourIsDefault, 1);
        EXPECT_EQ(p.lightDirection, 1);
        EXPECT_EQ(p.lightColour, 0x000000FFu);
    }
}

TEST(FactoryDefaults, ButtonEntries) {
    const auto block = DefaultBlock();
    // Indexed by button: button 0 has function 1, button 6 has 44, and buttons 13 and 15 to 21
    // have 0.
    const std::uint8_t expected[kButtonCount] = {1,  2, 3, 4, 5, 6, 44, 0, 68, 67, 70, 69,
                                                 23, 0, 9, 0, 0, 0, 0,  0, 0,  0,  12, 11};
    for (const ProfileRecord& p : block->profiles) {
        for (int k = 0; k < kButtonCount; ++k) {
            const ButtonEntry& e = p.buttons[k];
            // Adds the button number to a failure message, which would otherwise not tell which of
            // the entries was wrong.
            SCOPED_TRACE(k);
            EXPECT_EQ(e.buttonIndex, k);
            EXPECT_EQ(e.functionCode, expected[k]);
            EXPECT_EQ(e.functionGroup, 0);
            // Index 0 is a real place in the library, so an entry without a macro needs -1.
            EXPECT_EQ(e.macroLibraryIndex, -1);
            EXPECT_EQ(e.reserved1076, -1);
            EXPECT_EQ(e.reserved8, 562);
            EXPECT_EQ(e.keyUsage, 0);
            EXPECT_EQ(e.macroRepeatCount, 0);
            EXPECT_EQ(e.macroActionCount, 0);
            EXPECT_EQ(e.macroName[0], u'\0');
            EXPECT_TRUE(AllZero(e.macroActions, sizeof e.macroActions));
            EXPECT_TRUE(AllZero(e.reserved70, sizeof e.reserved70));
        }
    }
}

// Reserved areas without a default keep what was there: zero in a new block, and
// whatever a loaded file held otherwise.
TEST(FactoryDefaults, ReservedAreasWithoutDefaultAreUntouched) {
    const auto fresh = DefaultBlock();
    for (const ProfileRecord& p : fresh->profiles) {
        EXPECT_TRUE(AllZero(p.reserved0, sizeof p.reserved0));
        EXPECT_TRUE(AllZero(p.reserved2209, sizeof p.reserved2209));
        EXPECT_TRUE(AllZero(p.reserved2216, sizeof p.reserved2216));
        EXPECT_TRUE(AllZero(p.reserved2236, sizeof p.reserved2236));
        EXPECT_TRUE(AllZero(p.reserved2365, sizeof p.reserved2365));
        EXPECT_TRUE(AllZero(p.reservedTextA, sizeof p.reservedTextA));
    }

    auto used = std::make_unique<SettingsBlock>();
    // The marker byte plays the part of data from a loaded file. A field that still reads 0xAB
    // afterwards was not written by the defaults.
    std::memset(used.get(), 0xAB, sizeof *used);
    ApplyFactoryDefaults(*used);
    const ProfileRecord& p = used->profiles[4];
    EXPECT_EQ(p.reserved0[199], 0xAB);
    EXPECT_EQ(p.reserved2209[0], 0xAB);
    EXPECT_EQ(p.reserved2216[7], 0xAB);
    EXPECT_EQ(p.reserved2236[0], 0xAB);
    EXPECT_EQ(p.reserved2365[2], 0xAB);
    EXPECT_EQ(p.reservedTextA[0], u'\0');
    EXPECT_EQ(p.reservedTextA[1], 0xABAB); // only the NUL is written
    // The button area is cleared whole before the defaults go in.
    EXPECT_TRUE(AllZero(p.buttons[13].reserved70, sizeof p.buttons[13].reserved70));
    EXPECT_EQ(p.buttons[13].functionCode, 0);
}

} // namespace
} // namespace mirab
