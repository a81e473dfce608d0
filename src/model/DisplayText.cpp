/*
 * Turns a button entry or a stored DPI value into label text, with a flag that tells language ids
 * from literal macro names.
 */
#include "DisplayText.h"

#include "FunctionTable.h"
#include "KeyUsageTable.h"
#include "Utf16.h"

namespace mirab {

FunctionText ButtonFunctionText(const ButtonEntry& entry) {
    if (entry.functionCode == kFunctionKey) {
        return {std::u16string(UsageTextId(entry.keyUsage)), true};
    }
    if (entry.functionCode == kFunctionMacro) {
        return {std::u16string(FieldText(entry.macroName)), false};
    }
    const FunctionRow* row = FindFunction(entry.functionCode);
    // A code without a row gives an empty id.
    return {row != nullptr ? std::u16string(row->textId) : std::u16string(), true};
}

std::int64_t DpiShownValue(std::int32_t value) {
    // The highest level is labelled 12000, not the 10000 the rule gives.
    constexpr std::int32_t kTopLevel = 100;
    // Widening first avoids 32-bit overflow; 8 gives 800.
    return value == kTopLevel ? 12000 : std::int64_t{value} * 100;
}

std::u16string DpiDisplayText(std::int32_t value) {
    return DecimalText(DpiShownValue(value));
}

} // namespace mirab
