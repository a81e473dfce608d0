/*
 * Turns the textual name of a function into the fields of a button entry. AssignButtonFunction
 * picks one of three helpers by the prefix and lets it work on a copy, which replaces the caller's
 * entry only when the helper returns an empty text; any other text is the message for the caller.
 * TakesLastLeftClick is a separate question about a finished entry, and the assignment does not
 * ask it.
 */
#include "ButtonFunctionName.h"
#include "ControlArguments.h"

#include "model/ButtonMacroSync.h"
#include "model/FactoryDefaults.h"
#include "model/FunctionTable.h"
#include "model/KeyUsageTable.h"
#include "model/Utf16.h"
#include "pages/ButtonFunctionGroups.h"

#include <algorithm>
#include <optional>

namespace mirab::app {

namespace {

constexpr FunctionCode kLeftClick = 1;
constexpr std::string_view kKeyPrefix = "key:";
constexpr std::string_view kMacroPrefix = "macro:";
// Usages from here on are the macros' mouse buttons, not keys.
constexpr int kFirstMouseButtonUsage = 240;

// The group of the button page that offers the code, the narrowest first (the mouse
// group offers the DPI functions too); the default group only for the button's own
// factory function.
std::optional<int> GroupOffering(FunctionCode code, int index) {
    // Counts down, so a code listed in several groups gets the highest-numbered one. A group
    // without an item list is skipped.
    for (int group = pages::kGroupCount - 1; group >= 0; --group) {
        const pages::GroupItems* items = pages::ItemsOfGroup(group);
        if (items &&
            std::find(items->codes.begin(), items->codes.end(), code) != items->codes.end()) {
            return group;
        }
    }
    if (code == DefaultButtonFunctions[static_cast<std::size_t>(index)]) {
        return pages::kGroupDefault;
    }
    return std::nullopt;
}

std::string AssignNamedFunction(ButtonEntry& entry, int index, std::string_view name) {
    if (name == "default") {
        entry.functionGroup = pages::kGroupDefault;
        entry.functionCode = DefaultButtonFunctions[static_cast<std::size_t>(index)];
        return {};
    }
    const std::u16string id = FromUtf8(name);
    // Rows with an empty text id are passed over, so an empty name cannot match one of them and
    // ends in the message below.
    const auto row =
        std::find_if(FunctionTable.begin(), FunctionTable.end(),
                     [&](const FunctionRow& r) { return !r.textId.empty() && r.textId == id; });
    if (row == FunctionTable.end()) {
        return "unknown function '" + std::string(name) +
               "' (a function as `mirabctl show` names it, \"default\", \"key:A\" or "
               "\"macro:NAME\")";
    }
    const std::optional<int> group = GroupOffering(row->code, index);
    if (!group) {
        return "function '" + std::string(name) + "' is not offered for button " +
               std::to_string(index + 1);
    }
    entry.functionGroup = static_cast<std::uint8_t>(*group);
    entry.functionCode = row->code;
    return {};
}

std::string AssignKey(ButtonEntry& entry, std::string_view name) {
    // The first match wins. An id "key_A" is found by "key:A", "key:a" and "key:key_A" alike,
    // since the name is compared both with and without the prefix.
    for (int usage = 1; usage < kFirstMouseButtonUsage; ++usage) {
        const std::string id = ToUtf8(UsageTextId(usage));
        const bool named =
            !id.empty() && (SameLetters(id, "key_" + std::string(name)) || SameLetters(id, name));
        if (named) {
            entry.functionCode = kFunctionKey;
            entry.functionGroup = pages::kGroupKeyboard;
            entry.keyUsage = static_cast<std::uint8_t>(usage);
            return {};
        }
    }
    return "unknown key '" + std::string(name) + "' (keys are named as in key_A: \"key:A\")";
}

std::string AssignMacro(ButtonEntry& entry, std::string_view name, const MacroLibrary& library) {
    const int found = FindMacroByName(library, FromUtf8(name));
    // A failed search is not tested by its index: the code relies on MacroAt giving null for it.
    const MacroRecord* macro = library.MacroAt(found);
    if (macro == nullptr) {
        return "no macro is named '" + std::string(name) + "'";
    }
    // A button new to macros starts as the page starts it: played once.
    if (entry.functionGroup != pages::kGroupMacro) {
        // An entry already in the macro group skips this and keeps its run mode and repeat count
        // when only the macro changes.
        entry.macroRunMode = 0;
        entry.macroRepeatCount = 1;
    }
    entry.functionCode = kFunctionMacro;
    entry.functionGroup = pages::kGroupMacro;
    entry.macroLibraryIndex = found;
    CopyMacroToButton(*macro, entry);
    return {};
}

} // namespace

std::string AssignButtonFunction(ButtonEntry& entry, int index, std::string_view function,
                                 const MacroLibrary& library) {
    // Has to come first, because the helpers use index to read DefaultButtonFunctions without a
    // check of their own.
    if (index < 0 || index >= kButtonCount) {
        return "button " + std::to_string(index + 1) + " does not exist";
    }
    ButtonEntry changed = entry;
    std::string problem;
    if (function.starts_with(kKeyPrefix)) {
        problem = AssignKey(changed, function.substr(kKeyPrefix.size()));
    } else if (function.starts_with(kMacroPrefix)) {
        problem = AssignMacro(changed, function.substr(kMacroPrefix.size()), library);
    } else {
        problem = AssignNamedFunction(changed, index, function);
    }
    if (problem.empty()) {
        entry = changed;
    }
    return problem;
}

bool TakesLastLeftClick(const ProfileRecord& profile, int index, const ButtonEntry& entry) {
    if (profile.buttons[index].functionCode != kLeftClick || entry.functionCode == kLeftClick) {
        return false;
    }
    // With left click on buttons 0 and 3, changing 0 finds 3 here and gives false; with it on 0
    // alone the loop finds nothing and the answer is true. The index must already be valid.
    for (int i = 0; i < kButtonCount; ++i) {
        if (i != index && profile.buttons[i].functionCode == kLeftClick) {
            return false;
        }
    }
    return true;
}

} // namespace mirab::app
