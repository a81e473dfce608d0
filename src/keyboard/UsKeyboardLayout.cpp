/*
 * Looks up scan codes in the shared key table; a key without a row gives 0.
 */
#include "UsKeyboardLayout.h"

#include "model/KeyUsageTable.h"

namespace mirab::keyboard {

std::int32_t UsKeyboardLayout::ScanCodeOf(std::int32_t virtualKey) const {
    const KeyUsageRow* row = FindKeyRow(virtualKey);
    return row == nullptr ? 0 : row->scanCode;
}

} // namespace mirab::keyboard
