#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mirab::platform {

// The Windows ANSI code page that goes with the user's locale (LC_ALL, LC_CTYPE, LANG),
// as an iconv name; "CP1252" when the locale is unset or unknown.
std::string UserAnsiCodePage();
std::string AnsiCodePageForLocale(std::string_view locale);

// The text precomposed (NFC) and encoded in the code page, characters it cannot encode
// as '?'. Stops before the first character that would take the result past maxBytes, so
// no character is ever cut in half.
std::string ToAnsiText(std::u16string_view text, std::string_view codePage, std::size_t maxBytes);

} // namespace mirab::platform
