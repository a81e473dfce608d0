#pragma once

#include "model/MacroRecord.h"

#include <array>

namespace mirab::pages {

// The actions of the macro being edited, in the layout of MacroRecord.actions. The
// record itself changes only when the copy is stored into it.
class MacroWorkingCopy {
public:
    // The record's 46 actions and its count (clamped to 0..46); none gives an empty copy.
    void Load(const MacroRecord* macro);
    void Clear();
    void StoreInto(MacroRecord& macro) const;

    int Count() const { return count_; }
    bool IsFull() const { return count_ >= kMaxMacroActions; }
    // True for 0 <= index < Count().
    bool Holds(int index) const { return index >= 0 && index < count_; }
    // Any of the 46 entries; the index must lie in 0..45.
    const MacroAction& At(int index) const { return actions_[static_cast<std::size_t>(index)]; }
    MacroAction& At(int index) { return actions_[static_cast<std::size_t>(index)]; }

    // Inserts at index (-1 or Count(): at the end), shifting later actions up; false
    // when full or the index lies outside.
    bool Insert(int index, const MacroAction& action);
    // Shifts the later actions down; false when there is no such action.
    bool Erase(int index);
    // Exchanges two whole actions, delays included; false unless both exist.
    bool Swap(int a, int b);

private:
    std::array<MacroAction, kMaxMacroActions> actions_{};
    int count_ = 0;
};

} // namespace mirab::pages
