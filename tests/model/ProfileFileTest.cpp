/*
 * Checks that one profile can be written to a file and read back, and that macros carried by an
 * imported profile are added to the macro library. The file tests go through WriteProfileFile and
 * ReadProfileFile in a temporary folder and compare raw bytes, so reserved fields count too. The
 * import tests work in memory: TakeImportedMacros changes both the profile and the library, and
 * the two must agree afterwards.
 */
#include "DefaultBlock.h"
#include "TempDataDir.h"
#ifndef _WIN32
#include "Fifo.h"
#endif

#include "model/ProfileFile.h"
#include "model/Utf16.h"

#include <gtest/gtest.h>

#include <cstring>

namespace mirab {
namespace {

using test::DefaultBlock;
using test::TempDataDir;
using test::WriteAll;

// Turns a button into a macro button with a press and a release of one key. macroLibraryIndex is
// left alone, so an import has to set it.
void GiveMacro(ButtonEntry& entry, std::u16string_view name, std::uint8_t key) {
    entry.functionCode = kFunctionMacro;
    SetFieldText(entry.macroName, name);
    entry.macroRepeatCount = 3;
    entry.macroActionCount = 2;
    entry.macroActions[0] = {key, kMacroPress, 300};
    entry.macroActions[1] = {key, kMacroRelease, 0};
}

// The records carry only a name, all else is zero; that is enough for tests about name clashes.
// Positions follow the order of the list, starting at 0.
MacroLibrary LibraryOf(std::initializer_list<std::u16string_view> names) {
    MacroLibrary library;
    for (const std::u16string_view name : names) {
        MacroRecord record{};
        SetFieldText(record.name, name);
        library.Append(record);
    }
    return library;
}

class ProfileFileTest : public ::testing::Test {
protected:
    TempDataDir dir;
    std::filesystem::path File(const char* name) const { return dir.Root() / name; }
};

TEST_F(ProfileFileTest, ExportThenImportCarriesEveryByte) {
    auto block = DefaultBlock();
    ProfileRecord& source = block->profiles[3];
    // A reserved byte with a value of its own shows that the export copies the whole record and
    // not just the known fields.
    source.reserved0[5] = 0x42;
    source.dpiValues[1] = 22;
    GiveMacro(source.buttons[4], u"Combo", 0x04);
    ASSERT_TRUE(WriteProfileFile(File("p.pro"), source));
    EXPECT_EQ(std::filesystem::file_size(File("p.pro")), sizeof(ProfileRecord));

    // Profile 0 still has factory values and so differs from profile 3; the bytes can only match
    // afterwards if the import filled them in.
    ProfileRecord& target = block->profiles[0];
    ASSERT_EQ(ReadProfileFile(File("p.pro"), target), ProfileFileResult::Ok);
    EXPECT_EQ(std::memcmp(&target, &source, sizeof target), 0);
}

TEST_F(ProfileFileTest, FilesOfAnotherSizeAreRefusedAndChangeNothing) {
    auto block = DefaultBlock();
    // A second factory block serves as the reference for the check that nothing changed.
    const auto before = DefaultBlock();
    WriteAll(File("short.pro"), std::string(100, '\x11'));
    // One byte too many is refused as well: a profile file must have exactly the size of the
    // record.
    WriteAll(File("long.pro"), std::string(sizeof(ProfileRecord) + 1, '\x11'));
    WriteAll(File("empty.pro"), "");
    for (const char* name : {"short.pro", "long.pro", "empty.pro"}) {
        EXPECT_EQ(ReadProfileFile(File(name), block->profiles[0]), ProfileFileResult::WrongSize)
            << name;
    }
    // A file that cannot be read gives a result of its own, apart from a wrong size.
    EXPECT_EQ(ReadProfileFile(File("missing.pro"), block->profiles[0]),
              ProfileFileResult::Unreadable);
#ifndef _WIN32
    test::MakeFifo(File("fifo.pro"));
    EXPECT_TRUE(test::FinishesWithoutWaitingOn(File("fifo.pro"), [&] {
        EXPECT_EQ(ReadProfileFile(File("fifo.pro"), block->profiles[0]),
                  ProfileFileResult::Unreadable);
    }));
#endif
    // Compares the whole block after all the refused reads, so a partial write into any profile
    // would show.
    EXPECT_EQ(std::memcmp(block.get(), before.get(), sizeof *before), 0);
}

TEST_F(ProfileFileTest, ForeignValuesAreClamped) {
    ProfileRecord foreign = DefaultBlock()->profiles[0];
    // Each value lies outside its range: 900 comes back as 101, -4 as 0, 999 as 46 (the number of
    // action slots) and the smallest int as 0.
    foreign.dpiValues[0] = 900;
    foreign.lightMode = -4;
    foreign.buttons[2].macroActionCount = 999;
    // Written as a subtraction because 2147483648 does not fit an int, so the smallest value
    // cannot be a plain int literal.
    foreign.breathingSpeed = -2147483647 - 1;
    ASSERT_TRUE(WriteProfileFile(File("f.pro"), foreign));
    ProfileRecord read{};
    ASSERT_EQ(ReadProfileFile(File("f.pro"), read), ProfileFileResult::Ok);
    EXPECT_EQ(read.dpiValues[0], 101);
    EXPECT_EQ(read.lightMode, 0);
    EXPECT_EQ(read.buttons[2].macroActionCount, 46);
    EXPECT_EQ(read.breathingSpeed, 0);
}

TEST(TakeImportedMacros, KnownNamesGetSuffixesAndButtonsPointAtTheCopies) {
    // "Combo" and the imported "combo" differ only in case and still count as the same name. The
    // copy keeps the spelling from the button and gets the suffix: combo_1.
    MacroLibrary library = LibraryOf({u"Combo", u"other"});
    ProfileRecord profile = DefaultBlock()->profiles[0];
    GiveMacro(profile.buttons[3], u"combo", 0x05);
    GiveMacro(profile.buttons[9], u"Fresh", 0x06);
    profile.buttons[10].functionCode = 1; // a stale name on a non-macro button stays out
    SetFieldText(profile.buttons[10].macroName, u"Stale");

    EXPECT_EQ(TakeImportedMacros(profile, library), 2);
    // Two macros were there and two are added, so the copies sit at positions 2 and 3, in button
    // order.
    ASSERT_EQ(library.Count(), 4);
    EXPECT_EQ(FieldText(library.MacroAt(2)->name), u"combo_1");
    // The name in the button has to follow the renamed copy; with the old name it would point by
    // name at the user's own "Combo".
    EXPECT_EQ(FieldText(profile.buttons[3].macroName), u"combo_1");
    EXPECT_EQ(profile.buttons[3].macroLibraryIndex, 2);
    EXPECT_EQ(library.MacroAt(2)->repeatCount, 3);
    EXPECT_EQ(library.MacroAt(2)->actionCount, 2);
    EXPECT_EQ(library.MacroAt(2)->actions[0].key, 0x05);
    EXPECT_EQ(library.MacroAt(2)->actions[0].delay, 300);
    EXPECT_EQ(FieldText(library.MacroAt(3)->name), u"Fresh");
    EXPECT_EQ(profile.buttons[9].macroLibraryIndex, 3);

    // The same file once more adds copies once more.
    ProfileRecord again = DefaultBlock()->profiles[0];
    GiveMacro(again.buttons[3], u"combo", 0x05);
    EXPECT_EQ(TakeImportedMacros(again, library), 1);
    // combo and combo_1 are both taken by now, so the next free suffix is 2.
    EXPECT_EQ(FieldText(library.MacroAt(4)->name), u"combo_2");
}

TEST(TakeImportedMacros, ProfileWithoutMacroButtonsLeavesTheLibraryAlone) {
    MacroLibrary library = LibraryOf({u"Combo"});
    ProfileRecord profile = DefaultBlock()->profiles[0];
    EXPECT_EQ(TakeImportedMacros(profile, library), 0);
    EXPECT_EQ(library.Count(), 1);
}

} // namespace
} // namespace mirab
