/*
 * Edits a fixed array whose first count_ entries are the macro, kept without gaps by Insert and
 * Erase. Load and StoreInto copy the whole array, entries past the count included.
 */
#include "MacroWorkingCopy.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace mirab::pages {

void MacroWorkingCopy::Load(const MacroRecord* macro) {
    if (!macro) {
        Clear();
        return;
    }
    std::memcpy(actions_.data(), macro->actions, sizeof macro->actions);
    count_ = std::clamp(macro->actionCount, 0, kMaxMacroActions);
}

void MacroWorkingCopy::Clear() {
    actions_ = {};
    count_ = 0;
}

void MacroWorkingCopy::StoreInto(MacroRecord& macro) const {
    std::memcpy(macro.actions, actions_.data(), sizeof macro.actions);
    macro.actionCount = count_;
}

bool MacroWorkingCopy::Insert(int index, const MacroAction& action) {
    if (IsFull() || index < -1 || index > count_) {
        return false;
    }
    const auto at = actions_.begin() + (index == -1 ? count_ : index);
    // Moving from the back keeps the overlapping entries intact: with count 3 and index 1, entry 2
    // goes to 3, then 1 to 2. The IsFull test guarantees the extra slot.
    std::move_backward(at, actions_.begin() + count_, actions_.begin() + count_ + 1);
    *at = action;
    ++count_;
    return true;
}

bool MacroWorkingCopy::Erase(int index) {
    if (!Holds(index)) {
        return false;
    }
    std::move(actions_.begin() + index + 1, actions_.begin() + count_, actions_.begin() + index);
    --count_;
    // The freed slot is cleared because StoreInto would otherwise copy the stale action into the
    // record.
    actions_[static_cast<std::size_t>(count_)] = {};
    return true;
}

bool MacroWorkingCopy::Swap(int a, int b) {
    if (!Holds(a) || !Holds(b)) {
        return false;
    }
    std::swap(At(a), At(b));
    return true;
}

} // namespace mirab::pages
