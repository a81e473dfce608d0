#pragma once

#include <string>
#include <string_view>
#include <vector>

// What each system's twin of AnsiText provides to the shared part (AnsiText.cpp).
namespace mirab::platform::ansi {

// The text precomposed (NFC); unchanged when it cannot be.
std::u16string Precomposed(std::u16string_view text);

// Each character in the code page, exactly as the page's table has it, or empty where
// the page has no exact form for it (no best fit, no decomposition). An unknown page
// counts as CP1252.
std::vector<std::string> EncodeCharacters(const std::vector<std::u16string_view>& characters,
                                          std::string_view codePage);

} // namespace mirab::platform::ansi
