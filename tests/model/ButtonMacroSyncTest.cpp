/*
 * Checks how the macro copies held in button entries follow the macro library. Entries are tied to
 * macros by name, so the tests build a library and a settings block, change one side and look at
 * the other. A sync is expected to give back the factory function where the name is gone and to
 * refresh the copy where it is still found. A rename must reach the library and the buttons
 * together, or the next sync would treat those buttons as orphans. Comparisons of raw bytes show
 * that nothing else in an entry or block moved.
 */
#include "DefaultBlock.h"

#include "model/ButtonMacroSync.h"
#include "model/FactoryDefaults.h"
#include "model/Utf16.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string_view>

namespace mirab {
namespace {

using test::DefaultBlock;

// The first field of the actions counts up from 4 and each delay is 20, so two macros with the
// same count have the same actions whatever their names. The loop does not check the count against
// the size of the action array; the caller must keep it in range.
MacroRecord Macro(std::u16string_view name, int actions) {
    MacroRecord record{};
    SetFieldText(record.name, name);
    record.actionCount = actions;
    for (int i = 0; i < actions; ++i) {
        record.actions[i] = {static_cast<std::uint8_t>(4 + i), kMacroPress, 20};
    }
    return record;
}

// Gives the assignment fields values that differ from a cleared entry, so that a full reset can be
// told from a sync that replaces only the macro copy. The library index 9 lies outside the
// libraries used here, so a lookup that trusted it instead of the name would fail.
void Assign(ButtonEntry& entry, const MacroRecord& macro) {
    entry.functionCode = kFunctionMacro;
    entry.functionGroup = 7;
    entry.macroRunMode = 2;
    entry.macroRepeatCount = 5;
    entry.macroLibraryIndex = 9;
    CopyMacroToButton(macro, entry);
}

bool SameBytes(const ButtonEntry& a, const ButtonEntry& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(CompareButtonMacro, MatchesByNameAndComparesTheValidActions) {
    MacroLibrary library;
    ButtonEntry entry{};
    SetFieldText(entry.macroName, u"Macro1");
    EXPECT_EQ(CompareButtonMacro(library, entry).index, -1);

    // The unrelated macro goes in first so that the match has to be at index 1.
    library.Append(Macro(u"Other", 0));
    library.Append(Macro(u"MACRO1", 2));
    ButtonMacroMatch match = CompareButtonMacro(library, entry);
    EXPECT_EQ(match.index, 1);
    // The entry has only a name so far: its action count is 0 against 2 in the library, so the
    // macro is found but the actions differ.
    EXPECT_FALSE(match.actionsEqual);

    CopyMacroToButton(*library.MacroAt(1), entry);
    entry.macroActions[5] = {9, 9, 9}; // beyond the count: not compared
    match = CompareButtonMacro(library, entry);
    EXPECT_TRUE(match.actionsEqual);
    // Index 1 is the last action inside the count of 2, so changing its delay from 20 to 21 must
    // be noticed.
    entry.macroActions[1].delay = 21;
    EXPECT_FALSE(CompareButtonMacro(library, entry).actionsEqual);
}

TEST(SyncButtonMacros, DeletingTheOnlyMacroGivesTheFactoryFunctionsBack) {
    MacroLibrary library;
    library.Append(Macro(u"Macro1", 3));
    auto block = DefaultBlock();
    Assign(block->profiles[0].buttons[3], *library.MacroAt(0));
    Assign(block->profiles[4].buttons[12], *library.MacroAt(0));
    // Changed away from the macro, but still named: taken along.
    block->profiles[2].buttons[5].functionCode = 1;
    SetFieldText(block->profiles[2].buttons[5].macroName, u"Macro1");
    const auto untouched = DefaultBlock();

    // With the library empty, all three names are orphans.
    library.Remove(0);
    EXPECT_TRUE(SyncButtonMacros(*block, library));

    for (const auto& [profile, k] : {std::pair{0, 3}, {4, 12}, {2, 5}}) {
        // The reset entry is a cleared one with just these two fields set. It is not the full
        // factory entry, which also carries its button index and reserved values.
        ButtonEntry expected{};
        expected.functionCode = DefaultButtonFunctions[k];
        expected.macroLibraryIndex = -1;
        EXPECT_TRUE(SameBytes(block->profiles[profile].buttons[k], expected)) << profile << k;
        // Putting the factory entry back lets the comparison after the loop cover the rest of the
        // block in one go.
        block->profiles[profile].buttons[k] = untouched->profiles[profile].buttons[k];
    }
    EXPECT_EQ(std::memcmp(block.get(), untouched.get(), sizeof(SettingsBlock)), 0);
}

TEST(SyncButtonMacros, NoButtonWithAMacroChangesNothing) {
    MacroLibrary library;
    library.Append(Macro(u"Macro1", 1));
    auto block = DefaultBlock();
    EXPECT_FALSE(SyncButtonMacros(*block, library));
    EXPECT_EQ(std::memcmp(block.get(), DefaultBlock().get(), sizeof(SettingsBlock)), 0);
}

TEST(SyncButtonMacros, NameMatchesWithoutCaseAndTakesTheLibraryCopy) {
    MacroLibrary library;
    library.Append(Macro(u"MACRO1", 4));
    auto block = DefaultBlock();
    ButtonEntry& entry = block->profiles[1].buttons[7];
    // The button's copy has one action and the library's has four, so a stale copy shows in the
    // count as well as in the spelling of the name.
    Assign(entry, Macro(u"Macro1", 1));
    // A snapshot taken before the sync. Copying the library macro into it later must give the
    // synced entry byte for byte, so a sync that touched a field CopyMacroToButton leaves alone
    // would fail.
    ButtonEntry before = entry;

    EXPECT_TRUE(SyncButtonMacros(*block, library));
    EXPECT_EQ(FieldText(entry.macroName), u"MACRO1");
    EXPECT_EQ(entry.macroActionCount, 4);
    EXPECT_EQ(
        std::memcmp(entry.macroActions, library.MacroAt(0)->actions, sizeof entry.macroActions), 0);
    // Only the copy changes: the assignment stays as the button page made it.
    CopyMacroToButton(*library.MacroAt(0), before);
    EXPECT_TRUE(SameBytes(entry, before));
}

// Two macros and three buttons: two buttons use the first macro, one of them spelled in capitals,
// and a third uses the second macro to show that a rename leaves other macros' buttons alone. The
// block is created with the fixture, before SetUp writes to it.
class RenameMacroTest : public ::testing::Test {
protected:
    void SetUp() override {
        library.Append(Macro(u"Macro1", 2));
        library.Append(Macro(u"Macro2", 1));
        Assign(block->profiles[1].buttons[0], *library.MacroAt(0));
        Assign(block->profiles[3].buttons[9], *library.MacroAt(0));
        SetFieldText(block->profiles[3].buttons[9].macroName, u"MACRO1");
        Assign(block->profiles[3].buttons[10], *library.MacroAt(1));
    }

    MacroLibrary library;
    std::unique_ptr<SettingsBlock> block = DefaultBlock();
};

TEST_F(RenameMacroTest, ButtonsKeepTheRenamedMacro) {
    ASSERT_EQ(RenameMacro(library, 0, u"Fire", *block), RenameResult::Renamed);
    EXPECT_EQ(FieldText(library.MacroAt(0)->name), u"Fire");
    // Had the rename left the old name in the buttons, this sync would find no Macro1 and reset
    // both to their factory functions.
    EXPECT_TRUE(SyncButtonMacros(*block, library));
    for (const ButtonEntry* entry :
         {&block->profiles[1].buttons[0], &block->profiles[3].buttons[9]}) {
        EXPECT_EQ(entry->functionCode, kFunctionMacro);
        EXPECT_EQ(FieldText(entry->macroName), u"Fire");
        EXPECT_EQ(entry->macroActionCount, 2);
    }
    EXPECT_EQ(FieldText(block->profiles[3].buttons[10].macroName), u"Macro2");
}

TEST_F(RenameMacroTest, RefusedRenamesChangeNothing) {
    const auto before = std::make_unique<SettingsBlock>(*block);
    // The name differs from Macro2 only in case, which still counts as taken.
    EXPECT_EQ(RenameMacro(library, 0, u"MACRO2", *block), RenameResult::NameTaken);
    EXPECT_EQ(RenameMacro(library, 0, u"", *block), RenameResult::EmptyName);
    // With two macros, index 2 is the first one past the end.
    EXPECT_EQ(RenameMacro(library, 2, u"New", *block), RenameResult::NoSuchMacro);
    EXPECT_EQ(RenameMacro(library, -1, u"New", *block), RenameResult::NoSuchMacro);
    EXPECT_EQ(FieldText(library.MacroAt(0)->name), u"Macro1");
    EXPECT_EQ(std::memcmp(block.get(), before.get(), sizeof(SettingsBlock)), 0);
}

TEST_F(RenameMacroTest, CaseChangeAndOverlongNames) {
    // The macro being renamed does not clash with itself, so changing only the case is allowed.
    // The button follows without a separate sync.
    EXPECT_EQ(RenameMacro(library, 1, u"MACRO2", *block), RenameResult::Renamed);
    EXPECT_EQ(FieldText(block->profiles[3].buttons[10].macroName), u"MACRO2");
    const std::u16string longName(30, u'L');
    EXPECT_EQ(RenameMacro(library, 1, longName, *block), RenameResult::Renamed);
    // Of 30 units, 23 are kept. Library and button must cut at the same place, or the names would
    // no longer match.
    EXPECT_EQ(FieldText(library.MacroAt(1)->name), longName.substr(0, 23));
    EXPECT_EQ(FieldText(block->profiles[3].buttons[10].macroName), longName.substr(0, 23));
}

// A NUL ends a name where the name field will end it, so the checks see that name: a
// rename past it must neither take a name another macro has nor leave an empty one.
TEST_F(RenameMacroTest, ANulEndsTheNewName) {
    using namespace std::literals;
    const auto before = std::make_unique<SettingsBlock>(*block);
    // The sv suffix keeps the units after the NUL in the view; a plain literal would already end
    // there and test nothing. What counts here is "macro2", which the second macro has.
    EXPECT_EQ(RenameMacro(library, 0, u"macro2\0x"sv, *block), RenameResult::NameTaken);
    EXPECT_EQ(RenameMacro(library, 0, u"\0Fire"sv, *block), RenameResult::EmptyName);
    EXPECT_EQ(FieldText(library.MacroAt(0)->name), u"Macro1");
    EXPECT_EQ(std::memcmp(block.get(), before.get(), sizeof(SettingsBlock)), 0);
    EXPECT_EQ(UniqueMacroName(library, u"MACRO2\0x"sv), u"MACRO2_1");
}

// The editor may hand back the name it shows, which is the record's own field.
TEST_F(RenameMacroTest, RenamingToTheNameItHasKeepsIt) {
    // This view points into the field that the rename writes, so a rename that cleared the field
    // before reading the new name would lose it.
    const std::u16string_view own = FieldText(library.MacroAt(0)->name);
    EXPECT_EQ(RenameMacro(library, 0, own, *block), RenameResult::Renamed);
    EXPECT_EQ(FieldText(library.MacroAt(0)->name), u"Macro1");
    SyncButtonMacros(*block, library);
    EXPECT_EQ(block->profiles[1].buttons[0].functionCode, kFunctionMacro);
}

} // namespace
} // namespace mirab
