#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mirab::platform {

// The Windows ANSI code page of the user: on Windows the system's (GetACP), elsewhere the
// one that goes with the locale (LC_ALL, LC_CTYPE, LANG), as "CPnnn"; "CP1252" when the
// locale is unset or unknown.
std::string UserAnsiCodePage();
std::string AnsiCodePageForLocale(std::string_view locale);

// The text precomposed (NFC) and encoded in the code page as Windows' table for the page
// has it (WideCharToMultiByte without best fit): a character the table lacks, or has no
// exact form for, becomes '?', as do C1 controls and private-use characters. Stops before
// the first character that would take the result past maxBytes, so no character is ever
// cut in half. Both systems give the same bytes.
std::string ToAnsiText(std::u16string_view text, std::string_view codePage, std::size_t maxBytes);

// The text as the mouse gets it: precomposed, each character the code page cannot hold
// (as ToAnsiText sends it) replaced by '?'.
std::u16string AsSentText(std::u16string_view text, std::string_view codePage);

} // namespace mirab::platform
