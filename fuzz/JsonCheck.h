#pragma once

#include <string_view>

namespace mirab::fuzz {

// Whether the text is exactly one JSON value (RFC 8259) in valid UTF-8, with nothing but
// white space around it.
bool IsJsonDocument(std::string_view text);

} // namespace mirab::fuzz
