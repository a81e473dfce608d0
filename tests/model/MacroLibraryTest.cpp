/*
 * Checks the macro library in memory and its file. The first tests cover access by index and the
 * search for free names, which ignores case and respects the length of the name field. The others
 * save and load through a temporary data folder, where the file is a plain row of records without
 * a header. Damaged, foreign or oversized files must still leave a usable library.
 */
#include "TempDataDir.h"
#ifndef _WIN32
#include "Fifo.h"
#endif

#include "model/MacroLibrary.h"
#include "model/Utf16.h"

#include <gtest/gtest.h>

#include <cstring>

namespace mirab {
namespace {

using test::ReadAll;
using test::TempDataDir;
using test::WriteAll;

MacroRecord Named(std::u16string_view name) {
    MacroRecord record{};
    SetFieldText(record.name, name);
    return record;
}

MacroLibrary LibraryOf(std::initializer_list<std::u16string_view> names) {
    MacroLibrary library;
    for (const std::u16string_view name : names) {
        library.Append(Named(name));
    }
    return library;
}

// Builds the expected file content from the records' raw bytes, independently of SaveMacroLibrary.
std::string FileOf(std::initializer_list<MacroRecord> records) {
    std::string bytes;
    for (const MacroRecord& record : records) {
        bytes.append(reinterpret_cast<const char*>(&record), sizeof record);
    }
    return bytes;
}

TEST(MacroLibrary, MacroAtOnlyInsideTheLibrary) {
    MacroLibrary library = LibraryOf({u"a", u"b"});
    EXPECT_EQ(MacroLibrary().MacroAt(0), nullptr);
    EXPECT_EQ(library.MacroAt(-1), nullptr);
    EXPECT_EQ(library.MacroAt(2), nullptr);
    MacroRecord* second = library.MacroAt(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(FieldText(second->name), u"b");
    // Removing an earlier record shifts the index, not the record.
    EXPECT_TRUE(library.Remove(0));
    // After the removal one record is left at index 0, so index 1 is refused.
    EXPECT_FALSE(library.Remove(1));
    // The pointer taken before the removal still points to the same record, so code may hold on to
    // a record while an earlier one is deleted.
    EXPECT_EQ(library.MacroAt(0), second);
}

TEST(MacroLibrary, UniqueNameAddsTheFirstFreeSuffix) {
    MacroLibrary library = LibraryOf({u"Macro1", u"macro2"});
    EXPECT_EQ(UniqueMacroName(library, u"Other"), u"Other");
    // The result keeps the spelling that was asked for, not that of the macro it clashes with.
    EXPECT_EQ(UniqueMacroName(library, u"MACRO2"), u"MACRO2_1");
    library.Append(Named(u"Macro2_1"));
    // Macro2_1 blocks the first suffix although its case differs, so the search goes on to _2.
    EXPECT_EQ(UniqueMacroName(library, u"MACRO2"), u"MACRO2_2");
    EXPECT_TRUE(MacroNameExists(library, u"MACRO1"));
    // The whole name has to match; the start of Macro1 is not enough.
    EXPECT_FALSE(MacroNameExists(library, u"Macro"));
    EXPECT_EQ(FindMacroByName(library, u"mAcRo2_1"), 2);
}

TEST(MacroLibrary, UniqueNameAtTheLengthLimitShortensBeforeTheSuffix) {
    const std::u16string full(23, u'a');
    const std::u16string base21(21, u'a');
    MacroLibrary library = LibraryOf({full});
    // The name already fills its 23 units, so two of them go to make room for the suffix.
    EXPECT_EQ(UniqueMacroName(library, full), base21 + u"_1");
    // Longer than a name field: the fitting start counts, not the whole wish.
    EXPECT_EQ(UniqueMacroName(library, full + u"bbbb"), base21 + u"_1");
    // This name also has 23 units but differs in the last one, so there is no clash and nothing is
    // cut.
    EXPECT_EQ(UniqueMacroName(library, std::u16string(22, u'a') + u"b"), full.substr(0, 22) + u"b");
    // Takes the suffixes _1 to _9. The next one, _10, is three units long, so the start shrinks to
    // 20: 20 + 3 = 23.
    for (int n = 1; n <= 9; ++n) {
        library.Append(Named(base21 + u"_" + DecimalText(n)));
    }
    EXPECT_EQ(UniqueMacroName(library, full), std::u16string(20, u'a') + u"_10");
    // A surrogate pair is never split.
    EXPECT_EQ(UniqueMacroName(library, std::u16string(22, u'x') + u"\U0001F600"),
              std::u16string(22, u'x'));
}

class MacroLibraryFile : public ::testing::Test {
protected:
    TempDataDir dir;
};

TEST_F(MacroLibraryFile, AddNewMacroNamesByCountAndSaves) {
    MacroLibrary library;
    const MacroRecord& first = AddNewMacro(library, u"Macro");
    EXPECT_EQ(FieldText(first.name), u"Macro1");
    // The test never calls SaveMacroLibrary, so the file must have been written by AddNewMacro
    // itself.
    EXPECT_EQ(ReadAll(dir.MacroFile()), FileOf({Named(u"Macro1")}));

    // The number is the count plus one. With one macro in the library that gives Macro2, which
    // clashes with macro2 and so gets a suffix.
    MacroLibrary taken = LibraryOf({u"macro2"});
    EXPECT_EQ(FieldText(AddNewMacro(taken, u"Macro").name), u"Macro2_1");
    // Two records of 240 bytes: the save replaced the earlier file with its single record instead
    // of adding to it.
    EXPECT_EQ(std::filesystem::file_size(dir.MacroFile()), 480u);
}

TEST_F(MacroLibraryFile, LoadTakesWholeRecordsInFileOrder) {
    MacroRecord second = Named(u"Second");
    second.repeatCount = 3;
    second.actionCount = 2;
    second.actions[0] = {4, kMacroPress, 50};
    second.actions[1] = {4, kMacroRelease, 10};
    const std::string file = FileOf({Named(u"First"), second});
    WriteAll(dir.MacroFile(), file);

    MacroLibrary library;
    LoadMacroLibrary(library);
    ASSERT_EQ(library.Count(), 2);
    EXPECT_EQ(FieldText(library.MacroAt(0)->name), u"First");
    EXPECT_EQ(std::memcmp(library.MacroAt(1), &second, sizeof second), 0);

    ASSERT_TRUE(SaveMacroLibrary(library));
    // Loading and saving again must reproduce the file byte for byte.
    EXPECT_EQ(ReadAll(dir.MacroFile()), file);
}

TEST_F(MacroLibraryFile, EmptyMissingAndShortFiles) {
    MacroLibrary missing;
    LoadMacroLibrary(missing);
    EXPECT_EQ(missing.Count(), 0);

    WriteAll(dir.MacroFile(), "");
    MacroLibrary empty;
    LoadMacroLibrary(empty);
    EXPECT_EQ(empty.Count(), 0);
    ASSERT_TRUE(SaveMacroLibrary(empty));
    // Saving an empty library gives an empty file, which loads as an empty library again.
    EXPECT_EQ(std::filesystem::file_size(dir.MacroFile()), 0u);

    // The 100 extra bytes are less than one record, so they are dropped while the whole record
    // before them is kept.
    WriteAll(dir.MacroFile(), FileOf({Named(u"Whole")}) + std::string(100, 'x'));
    MacroLibrary shortLast;
    LoadMacroLibrary(shortLast);
    ASSERT_EQ(shortLast.Count(), 1);
    EXPECT_EQ(FieldText(shortLast.MacroAt(0)->name), u"Whole");
}

TEST_F(MacroLibraryFile, ForeignValuesAreMadeSafe) {
    MacroRecord tooMany = Named(u"TooMany");
    tooMany.actionCount = 99;
    MacroRecord negative = Named(u"Negative");
    negative.actionCount = -5;
    MacroRecord noNul{};
    std::fill(std::begin(noNul.name), std::end(noNul.name), u'n');
    // The records are written directly, so the loader meets the bad values as they stand: 99
    // actions are cut to the maximum, -5 becomes 0, and the name without a NUL ends after 23
    // units.
    WriteAll(dir.MacroFile(), FileOf({tooMany, negative, noNul}));

    MacroLibrary library;
    LoadMacroLibrary(library);
    ASSERT_EQ(library.Count(), 3);
    EXPECT_EQ(library.MacroAt(0)->actionCount, kMaxMacroActions);
    EXPECT_EQ(library.MacroAt(1)->actionCount, 0);
    EXPECT_EQ(FieldText(library.MacroAt(2)->name), std::u16string(23, u'n'));
}

TEST_F(MacroLibraryFile, DataThatIsAFileFailsQuietly) {
    // A plain file stands where the data folder belongs, so nothing can be read or created below
    // it. The save must report failure and leave that file as it was.
    WriteAll(dir.Data(), "not a folder");
    MacroLibrary library;
    LoadMacroLibrary(library);
    EXPECT_EQ(library.Count(), 0);
    EXPECT_FALSE(SaveMacroLibrary(LibraryOf({u"a"})));
    EXPECT_EQ(ReadAll(dir.Data()), "not a folder");
}

#ifndef _WIN32
// Opening a FIFO to read normally blocks until someone opens it to write, which would hang the
// load. It is expected under the .bad name afterwards, still as a FIFO.
TEST_F(MacroLibraryFile, FifoIsKeptAsideNotWaitedOn) {
    test::MakeFifo(dir.MacroFile());
    MacroLibrary library;
    ASSERT_TRUE(
        test::FinishesWithoutWaitingOn(dir.MacroFile(), [&] { LoadMacroLibrary(library); }));
    EXPECT_EQ(library.Count(), 0);
    EXPECT_TRUE(std::filesystem::is_fifo(dir.MacroFile().string() + ".bad"));
}
#endif

// Reading stops at the largest library: its first records are taken and the whole
// file stays beside for the user.
TEST_F(MacroLibraryFile, AFileLongerThanTheLargestLibraryIsCutAndKept) {
    // Zeroed records fill the file up to the limit. The last one within it is then overwritten
    // with a named record, and one more is added past the limit, so an error of one record either
    // way shows.
    std::string file(kMaxMacroLibraryBytes, '\0');
    const std::string last = FileOf({Named(u"Last")});
    file.replace(file.size() - last.size(), last.size(), last);
    file += FileOf({Named(u"Beyond")});
    WriteAll(dir.MacroFile(), file);

    MacroLibrary library;
    LoadMacroLibrary(library);
    ASSERT_EQ(library.Count(), kMaxLibraryMacros);
    EXPECT_EQ(FieldText(library.MacroAt(kMaxLibraryMacros - 1)->name), u"Last");
    // The copy kept beside still includes the record that was not loaded.
    EXPECT_EQ(ReadAll(dir.MacroFile().string() + ".bad"), file);
}

} // namespace
} // namespace mirab
