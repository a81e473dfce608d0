/*
 * Checks the exchange of single macros through files and their entry into the library. A file is
 * one raw MacroRecord, so its size is the test of its format, and reading repairs the action count
 * and the name before handing the record over. TakeImportedMacro then appends the record under a
 * name that is still free.
 */
#include "TempDataDir.h"

#include "model/MacroFile.h"
#include "model/Utf16.h"

#include <gtest/gtest.h>

#include <cstring>

namespace mirab {
namespace {

using test::TempDataDir;
using test::WriteAll;

// Slot 45 is the last of the 46 and lies far past the count of 3, so a copy of just the valid
// actions would be noticed.
MacroRecord MacroNamed(std::u16string_view name) {
    MacroRecord macro{};
    SetFieldText(macro.name, name);
    macro.actionCount = 3;
    macro.actions[0] = {0x04, kMacroPress, 120};
    macro.actions[1] = {0x04, kMacroRelease, 7};
    macro.actions[2] = {kMacroMouseLeft, kMacroPress, 0};
    macro.actions[45] = {0x99, 0x77, 0x5555}; // past the count, kept as stored
    return macro;
}

class MacroFileTest : public ::testing::Test {
protected:
    TempDataDir dir;
    std::filesystem::path File(const char* name) const { return dir.Root() / name; }
};

TEST_F(MacroFileTest, WriteThenReadGivesTheSameBytes) {
    MacroRecord macro = MacroNamed(u"Combo");
    macro.name[10] = u'x'; // a unit after the NUL travels as stored
    // A negative repeat count is passed on unchanged, unlike a negative action count.
    macro.repeatCount = -9;
    ASSERT_TRUE(WriteMacroFile(File("m.macro"), macro));
    EXPECT_EQ(std::filesystem::file_size(File("m.macro")), sizeof(MacroRecord));
    MacroRecord read{};
    ASSERT_EQ(ReadMacroFile(File("m.macro"), read), MacroFileResult::Ok);
    EXPECT_EQ(std::memcmp(&read, &macro, sizeof read), 0);
}

TEST_F(MacroFileTest, FilesOfAnotherSizeOrUnreadableAreRefusedAndChangeNothing) {
    // A record takes 240 bytes, so these two files miss the size by one byte on either side.
    WriteAll(File("short.macro"), std::string(239, '\x11'));
    WriteAll(File("long.macro"), std::string(241, '\x11'));
    WriteAll(File("empty.macro"), "");
    std::filesystem::create_directory(File("folder.macro"));
    const MacroRecord before = MacroNamed(u"Kept");
    struct Case {
        const char* name;
        MacroFileResult result;
    };
    for (const Case& c : {Case{"short.macro", MacroFileResult::WrongSize},
                          Case{"long.macro", MacroFileResult::WrongSize},
                          Case{"empty.macro", MacroFileResult::WrongSize},
                          Case{"missing.macro", MacroFileResult::Unreadable}}) {
        // Each case starts from a fresh copy, so a failed read that wrote to the record shows up
        // in its own case.
        MacroRecord macro = before;
        EXPECT_EQ(ReadMacroFile(File(c.name), macro), c.result) << c.name;
        EXPECT_EQ(std::memcmp(&macro, &before, sizeof macro), 0) << c.name;
    }
    MacroRecord macro = before;
    // For a folder the test leaves open which error comes back, as long as the read does not
    // succeed.
    EXPECT_NE(ReadMacroFile(File("folder.macro"), macro), MacroFileResult::Ok);
    EXPECT_EQ(std::memcmp(&macro, &before, sizeof macro), 0);
}

TEST_F(MacroFileTest, HostileCountsAndNamesAreMadeSafe) {
    struct Case {
        std::int32_t count;
        std::int32_t expected;
    };
    // Counts are clamped to the range 0 to 46: -5 becomes 0, 47 becomes 46, and 46 itself stays.
    for (const Case& c : {Case{-5, 0}, Case{47, 46}, Case{0x7fffffff, 46}, Case{46, 46}}) {
        MacroRecord hostile = MacroNamed(u"");
        hostile.actionCount = c.count;
        std::fill(std::begin(hostile.name), std::end(hostile.name), u'W'); // no NUL
        ASSERT_TRUE(WriteMacroFile(File("h.macro"), hostile));
        MacroRecord read{};
        ASSERT_EQ(ReadMacroFile(File("h.macro"), read), MacroFileResult::Ok);
        EXPECT_EQ(read.actionCount, c.expected) << c.count;
        // The field was filled without a NUL, and 23 units of it remain as the name.
        EXPECT_EQ(FieldText(read.name), std::u16string(23, u'W'));
    }
}

TEST(TakeImportedMacro, ClashesGetTheFirstFreeSuffixThatFitsTheField) {
    MacroLibrary library;
    library.Append(MacroNamed(u"Combo"));
    library.Append(MacroNamed(std::u16string(23, u'L')));
    struct Case {
        std::u16string name;
        std::u16string expected;
    };
    // The cases run in order against one growing library. The first adds Combo_1, so COMBO then
    // clashes with both names and gets _2. The 23-unit name gives up two units for its suffix: 21
    // + 2 = 23.
    const Case cases[] = {
        {u"Combo", u"Combo_1"},
        {u"COMBO", u"COMBO_2"}, // letter case alone is a clash
        {u"Fresh", u"Fresh"},
        {std::u16string(23, u'L'), std::u16string(21, u'L') + u"_1"},
    };
    for (const Case& c : cases) {
        const MacroRecord file = MacroNamed(c.name);
        const MacroRecord& taken = TakeImportedMacro(library, file);
        EXPECT_EQ(FieldText(taken.name), c.expected);
        // The returned reference is the library's own last record, not a copy of it.
        EXPECT_EQ(&taken, library.MacroAt(library.Count() - 1));
        // Compares all bytes from repeatCount to the end of the record, since only the name may
        // change on import.
        EXPECT_EQ(std::memcmp(&taken.repeatCount, &file.repeatCount,
                              sizeof file - offsetof(MacroRecord, repeatCount)),
                  0);
    }
}

} // namespace
} // namespace mirab
