#pragma once

#include <string_view>

namespace mirab {

// Unicode simple case folding of one UTF-16 unit; surrogates and characters outside
// the Basic Multilingual Plane are left as they are.
char16_t FoldCase(char16_t unit);

// Equality without regard to letter case, as macro names compare.
bool EqualIgnoringCase(std::u16string_view a, std::u16string_view b);

} // namespace mirab
