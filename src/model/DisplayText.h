#pragma once

#include "ButtonEntry.h"

#include <cstdint>
#include <string>

namespace mirab {

struct FunctionText {
    std::u16string text;
    bool isTextId; // false: shown as it stands, never looked up in the language file
};

// What a button's label says about its function.
FunctionText ButtonFunctionText(const ButtonEntry& entry);

// The DPI a stored DPI value (units of 100) stands for, as the pages label it.
std::int64_t DpiShownValue(std::int32_t value);
// A stored DPI value as the pages show it.
std::u16string DpiDisplayText(std::int32_t value);

} // namespace mirab
