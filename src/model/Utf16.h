#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace mirab {

// Length of a NUL-terminated text inside a fixed field; a field without a NUL ends at
// its end.
std::size_t FieldLength(const char16_t* field, std::size_t units);

template <std::size_t N> std::u16string_view FieldText(const char16_t (&field)[N]) {
    return {field, FieldLength(field, N)};
}

// Zeroes the field, then copies at most N - 1 units of text so the NUL always fits.
void SetFieldText(char16_t* field, std::size_t units, std::u16string_view text);

template <std::size_t N> void SetFieldText(char16_t (&field)[N], std::u16string_view text) {
    SetFieldText(field, N, text);
}

// The first unit of a surrogate pair.
bool IsHighSurrogate(char16_t unit);

// The decimal digits of the value, with a minus sign when it is negative.
std::u16string DecimalText(std::int64_t value);

std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view text);

} // namespace mirab
